/*
 * Renders layout files to PNG pictures by running the app for a while on each, and can gather the
 * pictures on one contact sheet. RenderGallery resets the app and clears the layout cache before
 * each file, so that one file's objects do not show up in the next picture. A file that throws a
 * standard exception yields an entry with an error text and no picture, and the run goes on.
 * SaveContactSheet reads the pictures back from disk, so they must be saved first; it starts the
 * app anew with a screen of the sheet's shape and afterwards with the earlier configuration.
 */
#include "Platform/Layout/Gallery.h"

#include <algorithm>
#include <cmath>

#include "Platform/App/App.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Templates.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"

namespace Platform::Layout {

namespace {

constexpr Color kBackdrop{0.16f, 0.17f, 0.2f, 1.0f};

// Flattens the path so that all pictures land in one directory: "UI/Shop" becomes "UI_Shop.png".
std::string FileName(std::string iPath) {
    std::replace(iPath.begin(), iPath.end(), '/', '_');
    return iPath + ".png";
}

GameObject* MakeCanvas() {
    GameObject* canvas = GameObject::Create("GalleryCanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->SetReference(1080, 2160);
    return canvas;
}

void Show(const std::string& iPath, float iSeconds) {
    const DocumentPtr doc = Load(iPath);
    if (doc->IsScene()) {
        const std::string prefix = "Scenes/";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The scene is then loaded by the rest of the path: "Scenes/Main" loads "Main".
        if (iPath.rfind(prefix, 0) != 0) throw PlatformError("'" + iPath + "' is a scene outside Scenes/");
        SceneManager::LoadScene(iPath.substr(prefix.size()));
    } else {
        GameObject* canvas = MakeCanvas();
        GameObject* backdrop = GameObject::Create("Backdrop", canvas);
        backdrop->GetRect().StretchToParent();
        backdrop->AddComponent<Image>()->SetColor(kBackdrop);
        // A template kept hidden until its owner shows it is shown as it looks then.
        if (GameObject* copy = Layout::Instantiate(*doc, canvas); copy != nullptr && !copy->ActiveSelf()) {
            copy->SetActive(true);
        }
    }
    // Half a second gives 30 frames. Zero or a negative time still gives one, so a frame has run
    // before the picture is saved.
    const int frames = std::max(1, static_cast<int>(std::lround(iSeconds * 60.0f)));
    for (int i = 0; i < frames; ++i) App::Step(1.0f / 60.0f);
}

}  // namespace

std::vector<GalleryEntry> RenderGallery(const GalleryOptions& iOptions, std::vector<std::string> iPaths) {
    if (iPaths.empty()) iPaths = AllFiles();
    std::filesystem::create_directories(iOptions.out);
    std::vector<GalleryEntry> entries;
    for (const std::string& path : iPaths) {
        GalleryEntry entry;
        entry.path = path;
        App::ResetForTesting();
        ClearCache();
        try {
            Show(path, iOptions.seconds);
            entry.png = iOptions.out / FileName(path);
            App::SaveFramePNG(entry.png, iOptions.scale);
        } catch (const std::exception& e) {
            // The path is already set when saving the picture is what failed. An empty one is how
            // the contact sheet tells a failed entry.
            entry.png.clear();
            entry.error = e.what();
        }
        entries.push_back(std::move(entry));
    }
    ClearCache();
    if (iOptions.contactSheet) SaveContactSheet(iOptions, entries);
    App::ResetForTesting();
    return entries;
}

void SaveContactSheet(const GalleryOptions& iOptions, const std::vector<GalleryEntry>& iEntries) {
    std::filesystem::create_directories(iOptions.out);
    // No more columns than entries, so 3 entries with 8 columns allowed make 3. The lower bound of
    // 1 keeps the divisions below from dividing by zero when there are no entries.
    const int columns = std::max(1, std::min(iOptions.sheetColumns, static_cast<int>(iEntries.size())));
    // Rounds up: 10 entries in 4 columns give 13 / 4, which is 3 rows. No entries still give one
    // row.
    const int rows = std::max(1, static_cast<int>((iEntries.size() + columns - 1) / columns));
    // A cell is a 1/5-size screen with its name below, in the sheet's own design units.
    const float cellW = 200, pictureH = 400, labelH = 60, gap = 20;
    // One gap follows each column and one more leads: 4 columns are 4 * 220 + 20 = 900 wide.
    const float width = columns * (cellW + gap) + gap;
    const float height = rows * (pictureH + labelH + gap) + gap;
    // A screen of the sheet's shape for the picture, at most 4096 pixels a side.
    const AppConfig original = App::Config();
    AppConfig sheet = original;
    // One factor for both sides keeps the shape, and the 1.0 stops small sheets from being
    // enlarged. A sheet of 900 by 5780 gets about 0.709, which makes it 637 pixels wide.
    const float fit = std::min({1.0f, 4096.0f / width, 4096.0f / height});
    sheet.headlessWidth = static_cast<int>(width * fit);
    sheet.headlessHeight = static_cast<int>(height * fit);
    App::Init(sheet);
    GameObject* canvas = GameObject::Create("Sheet");
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    // The reference stays at the unshrunk size, so the positions below need no scaling by fit.
    scaler->SetReference(width, height);
    GameObject* back = GameObject::Create("Back", canvas);
    back->GetRect().StretchToParent();
    back->AddComponent<Image>()->SetColor({0.08f, 0.08f, 0.1f, 1.0f});
    for (size_t i = 0; i < iEntries.size(); ++i) {
        const float x = gap + static_cast<float>(i % columns) * (cellW + gap);
        // Whole-number division gives the row and the remainder above gives the column. Entry 5 of
        // a 4-column sheet is in column 1, row 1, at x = 240 and y = 500.
        const float y = gap + static_cast<float>(i / columns) * (pictureH + labelH + gap);
        GameObject* picture = GameObject::Create("Picture", canvas);
        Rect& rect = picture->GetRect();
        rect.SetAnchorPoint({0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({cellW, pictureH});
        // Anchor and pivot are both the top left corner and y grows upwards, so the distance down
        // is negated.
        rect.SetAnchoredPosition({x, -y});
        Image* image = picture->AddComponent<Image>();
        if (!iEntries[i].png.empty()) {
            image->SetSprite(Sprite::FromFile(iEntries[i].png, iEntries[i].path));
        } else {
            // A failed entry keeps its cell as a plain dark red block, so the others stay in place
            // and its label still names the file.
            image->SetColor({0.6f, 0.1f, 0.1f, 1.0f});
        }
        GameObject* label = GameObject::Create("Label", canvas);
        Rect& labelRect = label->GetRect();
        labelRect.SetAnchorPoint({0, 1});
        labelRect.SetPivot({0, 1});
        labelRect.SetSizeDelta({cellW, labelH});
        // Starts where the picture ends, 400 units further down.
        labelRect.SetAnchoredPosition({x, -(y + pictureH)});
        Text* text = label->AddComponent<Text>();
        text->SetText(iEntries[i].path);
        text->SetFontSize(16);
        text->SetAlignment(TextAnchor::MiddleCenter);
    }
    // The sheet's objects are new, so one frame has to run before it is saved.
    App::Step(1.0f / 60.0f);
    App::SaveFramePNG(iOptions.out / "contact-sheet.png", 1.0f);
    App::Init(original);
}

}  // namespace Platform::Layout
