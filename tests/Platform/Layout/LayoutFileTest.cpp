// Layout files: building trees with wired fields, strict errors, copies of templates and of live
// objects, scenes from files.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Templates.h"
#include "Platform/Core/World.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace {

using namespace Platform;
using Layout::LayoutError;

// A controller with one field of each kind a file can bind.
class WiredCtrler : public Component {
public:
    Handle<GameObject> Panel;
    Handle<Text> Info;
    Image* Icon = nullptr;
    std::vector<Handle<Image>> Icons;
    // A TemplateRef has two forms: Item names an object of the same file and fills object,
    // ItemFile names another file and fills path.
    TemplateRef Item;
    TemplateRef ItemFile;
    // The defaults differ from the values in kBoxTemplate, so a field that was never bound shows
    // up in the checks.
    int Count = 7;
    float Rate = 0.0f;
    bool Flag = false;
    std::string Label = "default";
    Color Tint;
    Vec2 Offset;
    SpritePtr Picture;
    std::vector<int> Ids;

    // Two different markers tell the failures apart: this one stays if Awake never ran, while
    // <unbound> means it ran before Info was wired.
    std::string infoAtAwake = "<not awake>";
    int confirms = 0;

    void OnClickConfirm() { ++confirms; }

    // Ties the keys of a file to members, and a method name to a function that on_click can call.
    // A key that a component does not list is an error at load, so a new member that files should
    // set has to be added here; infoAtAwake and confirms are left out and belong to the tests
    // alone.
    static void Fields(Layout::FieldList<WiredCtrler>& f) {
        f.Bind("Panel", &WiredCtrler::Panel)
            .Bind("Info", &WiredCtrler::Info)
            .Bind("Icon", &WiredCtrler::Icon)
            .Bind("Icons", &WiredCtrler::Icons)
            .Bind("Item", &WiredCtrler::Item)
            .Bind("ItemFile", &WiredCtrler::ItemFile)
            .Bind("Count", &WiredCtrler::Count)
            .Bind("Rate", &WiredCtrler::Rate)
            .Bind("Flag", &WiredCtrler::Flag)
            .Bind("Label", &WiredCtrler::Label)
            .Bind("Tint", &WiredCtrler::Tint)
            .Bind("Offset", &WiredCtrler::Offset)
            .Bind("Picture", &WiredCtrler::Picture)
            .Bind("Ids", &WiredCtrler::Ids)
            .Method("OnClickConfirm", &WiredCtrler::OnClickConfirm);
    }

protected:
    void Awake() override { infoAtAwake = Info ? Info->GetText() : "<unbound>"; }
};

// A component type nobody registered.
class Unregistered : public Component {};

// Gives each test its own asset folder on disk and points the resource root at it, so a test
// writes the files it needs and then loads them by path without the extension.
class LayoutFileTest : public PlatformTest::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        base = std::filesystem::temp_directory_path() /
               ("velmont-layout-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "assets");
        oldRoot = Resources::Root();
        Resources::SetRoot(base / "assets");
        Resources::ClearCache();
        // Several tests write a Prefabs/Button file under the same path; without clearing, a
        // document cached by path could come from an earlier test's folder.
        Layout::ClearCache();
        Layout::RegisterComponentType<WiredCtrler>("WiredCtrler");
        // A small picture for sprite fields.
        SavePicture(base / "assets/UI/Dot.png");
    }
    void TearDown() override {
        Layout::ClearCache();
        Resources::SetRoot(oldRoot);
        Resources::ClearCache();
        // The error code overload keeps a folder that cannot be removed from throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
        HeadlessFixture::TearDown();
    }

    void Write(const std::string& iPath, const std::string& iText) const {
        const auto file = base / "assets" / iPath;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be loaded right after. Binary mode keeps the bytes as given, without
        // newline translation on platforms that do it.
        std::ofstream(file, std::ios::binary) << iText;
    }
    static void SavePicture(const std::filesystem::path& iFile);

    // Counts the direct children of the world's template holder. The test of bad files compares it
    // before and after a load: a failed one must leave nothing there.
    static int HeldTemplates() { return Platform::Detail::World::Instance().TemplateHolder().ChildCount(); }

    std::filesystem::path base;
    std::filesystem::path oldRoot;
};

void LayoutFileTest::SavePicture(const std::filesystem::path& iFile) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    // The colour is in ARGB order: full alpha and full red, so the picture is opaque red.
    SDL_FillRect(surface, nullptr, 0xFFFF0000u);
    std::filesystem::create_directories(iFile.parent_path());
    IMG_SavePNG(surface, iFile.string().c_str());
    SDL_FreeSurface(surface);
}

// Two objects, Button and Label. Other files nest this template and change parts of it, so its
// size of 300 by 100 and its font size of 40 are what the tests look for where nothing was
// overridden.
constexpr const char* kButtonTemplate = R"(root:
  name: Button
  rect: {anchor: center, size: [300, 100]}
  components:
    - Image: {color: "#336699"}
    - Button: {}
  children:
    - name: Label
      rect: {anchor: stretch, size: [0, 0]}
      components: [{Text: {text: "OK", size: 40, align: center}}]
)";

// Binds a value to each field of WiredCtrler. Paths start at the object that carries the
// component: Panel/Info is read from Box, and the click target ../.. climbs from BtnConfirm over
// Panel to Box, where the controller sits. Item is a path inside this file, while ItemFile uses
// the template key to name another file. The last child nests the button template, moves it, adds
// a click target and changes only the text of its Label.
constexpr const char* kBoxTemplate = R"(root:
  name: Box
  rect: {anchor: stretch, size: [0, 0]}
  components:
    - Image: {color: "#000000B0"}
    - WiredCtrler:
        Panel: Panel
        Info: Panel/Info
        Icon: Panel/Icons/A
        Icons: [Panel/Icons/A, Panel/Icons/B]
        Item: Panel/ItemModel
        ItemFile: {template: Prefabs/Button}
        Count: 3
        Rate: 0.25
        Flag: true
        Label: "hello"
        Tint: "#FF000080"
        Offset: [10, -20]
        Picture: UI/Dot
        Ids: [5, 6, 7]
  children:
    - name: Panel
      rect: {anchor: top, pivot: [0.5, 1], pos: [0, -150], size: [860, 520], rotation: 15, scale: [2, 3]}
      children:
        - name: Info
          components: [{Text: {text: "info text"}}]
        - name: Icons
          children:
            - {name: A, components: [{Image: {sprite: UI/Dot}}]}
            - {name: B, components: [{Image: {}}]}
        - name: ItemModel
          active: false
          components: [{Image: {}}]
        - template: Prefabs/Button
          name: BtnConfirm
          rect: {pos: [-200, 90]}
          components: [{Button: {on_click: [{target: ../.., method: OnClickConfirm}]}}]
          overrides: {Label: {components: [{Text: {text: "Confirm"}}]}}
)";

TEST_F(LayoutFileTest, TemplateWithWiredFieldsIsBuiltAndEachInstanceIsItsOwn) {
    Write("Prefabs/Button.yaml", kButtonTemplate);
    Write("Prefabs/Box.yaml", kBoxTemplate);
    GameObject* canvas = MakeCanvas();
    GameObject* first = Instantiate("Prefabs/Box", canvas);
    GameObject* second = Instantiate("Prefabs/Box", canvas);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Name(), "Box");
    EXPECT_EQ(first->Parent(), canvas);

    auto* ctrl = first->GetComponent<WiredCtrler>();
    ASSERT_NE(ctrl, nullptr);
    GameObject* panel = first->Find("Panel");
    ASSERT_NE(panel, nullptr);
    // Each reference must lead into this instance's own tree; one that pointed into the loaded
    // template or the other copy would still be non-null.
    EXPECT_EQ(ctrl->Panel.Get(), panel);
    EXPECT_EQ(ctrl->Info.Get(), panel->Find("Info")->GetComponent<Text>());
    EXPECT_EQ(ctrl->Icon, panel->Find("Icons/A")->GetComponent<Image>());
    ASSERT_EQ(ctrl->Icons.size(), 2u);
    EXPECT_EQ(ctrl->Icons[1].Get(), panel->Find("Icons/B")->GetComponent<Image>());
    EXPECT_EQ(ctrl->Item.object.Get(), panel->Find("ItemModel"));
    EXPECT_EQ(ctrl->ItemFile.path, "Prefabs/Button");
    EXPECT_EQ(ctrl->Count, 3);
    EXPECT_FLOAT_EQ(ctrl->Rate, 0.25f);
    EXPECT_TRUE(ctrl->Flag);
    EXPECT_EQ(ctrl->Label, "hello");
    // The last two digits of #FF000080 are alpha: hexadecimal 80 is 128, so 128 / 255, about
    // 0.502.
    EXPECT_NEAR(ctrl->Tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(ctrl->Offset, Vec2(10, -20));
    ASSERT_NE(ctrl->Picture, nullptr);
    EXPECT_EQ(ctrl->Picture->Name(), "Dot");
    EXPECT_EQ(ctrl->Ids, (std::vector<int>{5, 6, 7}));
    // Awake ran after the whole copy was wired.
    EXPECT_EQ(ctrl->infoAtAwake, "info text");

    const Rect& rect = panel->GetRect();
    EXPECT_EQ(rect.AnchorMin(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(rect.Pivot(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(0, -150));
    EXPECT_EQ(rect.SizeDelta(), Vec2(860, 520));
    EXPECT_FLOAT_EQ(rect.RotationZ(), 15.0f);
    EXPECT_EQ(rect.LocalScale(), Vec3(2, 3, 1));
    EXPECT_FALSE(panel->Find("ItemModel")->ActiveSelf());

    // The nested instance keeps the template's tree and takes the changes.
    GameObject* confirm = panel->Find("BtnConfirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->GetRect().AnchoredPosition(), Vec2(-200, 90));
    // The nested rect gives only pos, so the size still comes from the button's own file.
    EXPECT_EQ(confirm->GetRect().SizeDelta(), Vec2(300, 100));
    EXPECT_EQ(confirm->Find("Label")->GetComponent<Text>()->GetText(), "Confirm");
    // The override names only text; the font size of 40 survives, so an override changes single
    // fields and does not replace the component.
    EXPECT_EQ(confirm->Find("Label")->GetComponent<Text>()->FontSize(), 40);

    // Two instances share nothing.
    auto* other = second->GetComponent<WiredCtrler>();
    EXPECT_EQ(other->Info.Get(), second->Find("Panel/Info")->GetComponent<Text>());
    ctrl->Info->SetText("changed");
    EXPECT_EQ(other->Info->GetText(), "info text");

    // The click calls the method wired in the file, on the instance's own controller.
    Frames(1);
    confirm->GetComponent<Button>()->OnPointerClick(PointerEvent{});
    // The nested entry names Button again only to add on_click. That the click arrives through the
    // Button found first shows that the entry went into the existing component, not into a second
    // one.
    EXPECT_EQ(ctrl->confirms, 1);
    EXPECT_EQ(other->confirms, 0);
}

TEST_F(LayoutFileTest, ScopedTemplateOfTheFileCopiesWithItsOwnReferences) {
    Write("Prefabs/Button.yaml", kButtonTemplate);
    Write("Prefabs/Box.yaml", kBoxTemplate);
    GameObject* box = Instantiate("Prefabs/Box");
    auto* ctrl = box->GetComponent<WiredCtrler>();
    // A TemplateRef that holds an object copies that object; it must give a new one and leave the
    // model in the box as it is.
    GameObject* item = Instantiate(ctrl->Item, box->Find("Panel"));
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item, ctrl->Item.object.Get());
    EXPECT_EQ(item->Name(), "ItemModel");
    EXPECT_NE(item->GetComponent<Image>(), nullptr);
    GameObject* button = Instantiate(ctrl->ItemFile, box);
    ASSERT_NE(button, nullptr);
    // The text is OK, not Confirm: the override in the box belongs to its nested instance and does
    // not reach the button's file.
    EXPECT_EQ(button->Find("Label")->GetComponent<Text>()->GetText(), "OK");
}

TEST_F(LayoutFileTest, LiveObjectCopyRepointsReferencesInsideTheTree) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    auto* text = child->AddComponent<Text>();
    text->SetText("child");
    auto* ctrl = root->AddComponent<WiredCtrler>();
    // Panel and Info point inside the tree being copied, Item and Icons to an object outside it;
    // the copy has to treat the two kinds differently.
    ctrl->Panel = child;
    ctrl->Info = text;
    ctrl->Item.object = outside;
    ctrl->Icons = {Handle<Image>(outside->AddComponent<Image>())};
    ctrl->Label = "copied";
    root->GetRect().SetAnchoredPosition({12, 34});
    child->SetActive(false);

    GameObject* copy = Instantiate(static_cast<const GameObject*>(root));
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<WiredCtrler>();
    ASSERT_NE(copied, nullptr);
    GameObject* copiedChild = copy->Find("Child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(copiedChild, child);
    EXPECT_FALSE(copiedChild->ActiveSelf());
    EXPECT_EQ(copied->Panel.Get(), copiedChild);
    EXPECT_EQ(copied->Info.Get(), copiedChild->GetComponent<Text>());
    EXPECT_EQ(copied->Info->GetText(), "child");
    // References to objects outside the copied tree stay.
    EXPECT_EQ(copied->Item.object.Get(), outside);
    EXPECT_EQ(copied->Icons[0].Get(), outside->GetComponent<Image>());
    EXPECT_EQ(copied->Label, "copied");
    EXPECT_EQ(copy->GetRect().AnchoredPosition(), Vec2(12, 34));

    // A copy into its own tree copies the original as it was.
    GameObject* nested = Instantiate(static_cast<const GameObject*>(root), child);
    EXPECT_EQ(nested->Parent(), child);
    // Child had no children when the copy began. Had the new object been attached before the walk,
    // the walk would have met it under Child and copied it in turn.
    EXPECT_EQ(nested->Find("Child")->ChildCount(), 0);

    // A component without a registered type cannot be copied, and nothing of the copy stays.
    const int roots = SceneManager::Current().RootCount();
    root->AddComponent<Unregistered>();
    EXPECT_THROW(Instantiate(static_cast<const GameObject*>(root)), PlatformError);
    // Destruction waits for the frame, so the roots are counted only after one has passed.
    Frames(1);
    EXPECT_EQ(SceneManager::Current().RootCount(), roots);
}

// One text that must be refused. The name only labels the output, problem is a part of the
// expected message, and a line of 0 means that the line is not checked.
struct BadCase {
    const char* name;
    const char* text;
    int line;
    const char* problem;
};

TEST_F(LayoutFileTest, BadFilesFailWithLineAndNothingBuilt) {
    Write("Prefabs/Button.yaml", kButtonTemplate);
    Write("Prefabs/Loop/A.yaml", "root:\n  name: A\n  children:\n    - template: Prefabs/Loop/B\n");
    Write("Prefabs/Loop/B.yaml", "root:\n  name: B\n  children:\n    - template: Prefabs/Loop/A\n");
    // Builds a chain of 82 objects, each the child of the one before: L0, then L1 to L80, then
    // Leaf. It must be refused with a message about depth.
    std::string deep = "root:\n  name: L0\n  children:\n";
    std::string indent = "    ";
    for (int i = 1; i <= 80; ++i) {
        deep += indent + "- name: L" + std::to_string(i) + "\n" + indent + "  children:\n";
        indent += "    ";
    }
    deep += indent + "- name: Leaf\n";
    // Aliases would multiply: ten levels of ten copies each.
    std::string bomb = "root:\n  name: R\n  children:\n";
    bomb += "    - &a0 {name: X}\n";
    // Each level holds ten aliases of the level before it, so its size is one more than ten times
    // the last: 1, 11, 111 and so on. The entry a8 alone would unfold to 111,111,111 objects from
    // nine short lines, so a limit helps only if it acts while the aliases are being followed, not
    // afterwards.
    for (int i = 1; i <= 8; ++i) {
        bomb += "    - &a" + std::to_string(i) + " {name: Y" + std::to_string(i) + ", children: [";
        for (int j = 0; j < 10; ++j) bomb += std::string(j ? ", " : "") + "*a" + std::to_string(i - 1);
        bomb += "]}\n";
    }
    // The depth here lies in plain lists, not in objects, and must be refused as nesting rather
    // than as a wrong value for pos.
    const std::string deepText = "root: {name: A, rect: {pos: " + std::string(3000, '[') + std::string(3000, ']') + "}}\n";
    const BadCase cases[] = {
        {"nested past the reader", deepText.c_str(), 0, "nests deeper"},
        {"does not parse", "root:\n  name: [unclosed\n", 3, ""},
        {"no root", "objects: []\n", 1, "unknown key 'objects'"},
        {"root and roots", "root: {name: A}\nroots: []\n", 1, "either 'root'"},
        {"unknown object key", "root:\n  name: A\n  colour: red\n", 3, "unknown key 'colour'"},
        {"no name", "root:\n  active: true\n", 2, "needs a 'name'"},
        {"unknown component", "root:\n  name: A\n  components:\n    - Imagee: {}\n", 4, "unknown component 'Imagee'"},
        {"unknown field", "root:\n  name: A\n  components:\n    - Image: {colour: red}\n", 4, "Image has no field 'colour'"},
        {"wrong kind", "root:\n  name: A\n  components:\n    - WiredCtrler:\n        Count: many\n", 5,
         "expected a whole number"},
        {"bad colour", "root:\n  name: A\n  components: [{Image: {color: \"#12345\"}}]\n", 3, "colour"},
        {"path to nothing", "root:\n  name: A\n  components:\n    - WiredCtrler: {Info: Panel/Missing}\n", 4,
         "has no child 'Panel'"},
        {"object without the component", "root:\n  name: A\n  components:\n    - WiredCtrler: {Info: B}\n  children: [{name: B}]\n", 4,
         "has no Text component"},
        {"path out of the file", "root:\n  name: A\n  components:\n    - WiredCtrler: {Panel: ..}\n", 4, "out of the file"},
        {"unknown anchor", "root:\n  name: A\n  rect: {anchor: middle}\n", 3, "unknown anchor 'middle'"},
        {"huge size", "root:\n  name: A\n  rect: {size: [1e30, 5]}\n", 3, "out of range"},
        {"not a number", "root:\n  name: A\n  rect: {pos: [nan, 0]}\n", 3, "not a finite number"},
        {"missing sprite", "root:\n  name: A\n  components:\n    - Image: {sprite: UI/Nothing}\n", 4, "no sprite at 'UI/Nothing'"},
        {"missing template", "root:\n  name: A\n  children:\n    - template: Prefabs/Nothing\n", 4, "no template at"},
        {"missing template field", "root:\n  name: A\n  components:\n    - WiredCtrler: {ItemFile: {template: X}}\n", 4,
         "no template at 'X'"},
        {"templates in a cycle", "root:\n  name: Top\n  children:\n    - template: Prefabs/Loop/A\n", 4, "include each other"},
        {"too deep", deep.c_str(), 0, "deeper than"},
        {"alias bomb", bomb.c_str(), 0, "more than"},
        {"unknown method", "root:\n  name: A\n  components:\n    - Button: {on_click: [{method: Nope}]}\n", 4,
         "has a method 'Nope'"},
        {"two components in one entry", "root:\n  name: A\n  components:\n    - {Image: {}, Button: {}}\n", 4, "one key"},
        {"bad override path", "root:\n  name: A\n  children:\n    - template: Prefabs/Button\n      overrides: {Nope: {active: false}}\n", 5,
         "has no child 'Nope'"},
    };
    Layout::Load("Prefabs/Button");  // stays loaded: the cases below that use it add nothing
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int held = HeldTemplates();
        const int roots = SceneManager::Current().RootCount();
        try {
            Layout::LoadText(c.text, "Prefabs/Bad");
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const LayoutError& e) {
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
            if (c.line > 0) {
                EXPECT_EQ(e.Line(), c.line) << e.what();
            }
            EXPECT_GE(e.Column(), 1);
        }
        // Objects of the failed load may be waiting for destruction, which the frame carries out
        // before the counts are compared.
        Frames(1);
        EXPECT_EQ(HeldTemplates(), held);
        EXPECT_EQ(SceneManager::Current().RootCount(), roots);
    }
}

TEST_F(LayoutFileTest, ErrorsOfANestedFileNameThatFile) {
    Write("Prefabs/Broken.yaml", "root:\n  name: B\n  rect: {size: [1, 2, 3, 4]}\n");
    Write("Prefabs/Outer.yaml", "root:\n  name: O\n  children:\n    - template: Prefabs/Broken\n");
    try {
        Instantiate("Prefabs/Outer");
        FAIL() << "loaded";
    } catch (const LayoutError& e) {
        EXPECT_NE(e.File().find("Broken.yaml"), std::string::npos) << e.what();
        EXPECT_EQ(e.Line(), 3);
    }
    // A file too large is refused before it is parsed.
    Write("Prefabs/Huge.yaml", "root: {name: H}\n" + std::string(Layout::kMaxFileBytes, '#'));
    // The filler is a YAML comment, so the content is valid and only the size can be the reason;
    // the first line, 16 bytes, puts it over kMaxFileBytes.
    EXPECT_THROW(Layout::Load("Prefabs/Huge"), LayoutError);
}

TEST_F(LayoutFileTest, LoadedFilesAreCachedUntilCleared) {
    Write("Prefabs/Button.yaml", kButtonTemplate);
    const Layout::DocumentPtr first = Layout::Load("Prefabs/Button");
    // The cache hands out the same document, so the pointers are equal; after ClearCache the file
    // is read again into a new one.
    EXPECT_EQ(Layout::Load("Prefabs/Button"), first);
    EXPECT_EQ(first->ObjectCount(), 2);
    Layout::ClearCache();
    EXPECT_NE(Layout::Load("Prefabs/Button"), first);
}

TEST_F(LayoutFileTest, ScenesLoadFromFilesAndABadFileKeepsTheCurrentScene) {
    Write("Prefabs/Button.yaml", kButtonTemplate);
    Write("Scenes/Menu.yaml", R"(roots:
  - name: Canvas
    components: [{Canvas: {}}, {CanvasScaler: {reference: [1080, 2160]}}]
    children:
      - template: Prefabs/Button
        name: BtnStart
  - name: Music
    components: [{AudioSource: {loop: true, volume: 0.5}}]
)");
    Write("Scenes/Broken.yaml", "roots:\n  - name: Canvas\n    components: [{Nope: {}}]\n");
    // No builder was registered: a file under Scenes with this name is enough to make the scene
    // known.
    EXPECT_TRUE(SceneManager::HasScene("Menu"));
    SceneManager::LoadScene("Menu");
    Frames(1);
    EXPECT_EQ(SceneManager::Current().Name(), "Menu");
    ASSERT_EQ(SceneManager::Current().RootCount(), 2);
    EXPECT_NE(SceneManager::Current().Find("Canvas/BtnStart/Label"), nullptr);

    // The file is read at the request, not at the end of the frame, so the error reaches the
    // caller and no load is left pending that would unload the current scene.
    EXPECT_THROW(SceneManager::LoadScene("Broken"), LayoutError);
    Frames(1);
    EXPECT_EQ(SceneManager::Current().Name(), "Menu");
    EXPECT_NE(SceneManager::Current().Find("Canvas/BtnStart"), nullptr);
    EXPECT_THROW(SceneManager::LoadScene("Nothing"), PlatformError);
}

TEST_F(LayoutFileTest, TextIdsResolveInTheLanguageOfTheMomentAndAgainInCopies) {
    std::string language = "en";
    // The resolver is global and holds a reference to a local, so it must be removed before the
    // test returns, as the last line does. An unknown id gives no text, and the load turns that
    // into an error.
    Text::SetTextResolver([&language](int iId) -> std::optional<std::string> {
        if (iId != 12) return std::nullopt;
        return language == "en" ? std::string("Start") : std::string("Start!");
    });
    Write("Prefabs/Label.yaml", "root:\n  name: L\n  components: [{Text: {text_id: 12}}]\n");
    GameObject* first = Instantiate("Prefabs/Label");
    EXPECT_EQ(first->GetComponent<Text>()->GetText(), "Start");
    // The template is already loaded at this point and its cache is not cleared, so the new text
    // shows that the id is looked up for each copy, not once at load.
    language = "de";
    GameObject* second = Instantiate("Prefabs/Label");
    EXPECT_EQ(second->GetComponent<Text>()->GetText(), "Start!");
    EXPECT_THROW(Layout::LoadText("root:\n  name: L\n  components: [{Text: {text_id: 13}}]\n", "X"), LayoutError);
    Text::SetTextResolver(nullptr);
}

}  // namespace

namespace {

TEST_F(LayoutFileTest, FrameworkComponentsTakeTheirFieldsFromFiles) {
    Write("Prefabs/Widgets.yaml", R"(root:
  name: Widgets
  rect: {anchor: stretch, size: [0, 0]}
  components:
    - Canvas: {override_sorting: true, sorting_order: 5}
    - CanvasGroup: {alpha: 0.5, interactable: false, blocks_raycasts: false}
  children:
    - name: List
      rect: {anchor_min: [0, 0], anchor_max: [1, 0.5], size: [-20, 0]}
      components:
        - ScrollView: {content: Content, horizontal: false, movement: elastic, elasticity: 0.2, inertia: false, scroll_sensitivity: 40}
      children:
        - name: Content
          components:
            - VerticalLayoutGroup: {spacing: -8, padding: [1, 2, 3, 4], child_alignment: upper_center}
            - ContentSizeFitter: {vertical_fit: preferred}
    - name: Field
      components:
        - InputField: {text_component: Label, character_limit: 6, text: "abcdefgh", caret_width: 5}
      children:
        - name: Label
          components: [{Text: {size: 30, align: middle_right, wrap: false, outline_color: "#FF0000", outline: false, shadow_color: "#00FF00"}}]
    - name: Grid
      components: [{GridLayoutGroup: {cell_size: [90, 120], spacing: [4, 6], constraint: rows, constraint_count: 2}}]
    - name: Frame
      components:
        - Image: {sprite: UI/Dot, type: sliced, border: [1, 2, 1, 2], fill_center: false}
        - RectMask: {}
      children:
        - name: Bar
          components: [{Image: {type: filled, fill_method: radial360, fill_origin: 2, fill_amount: 0.3, fill_clockwise: false}}]
        - name: Caption
          components: [{Text: {text: "a long caption", clip_to_rect: true}}]
)");
    GameObject* widgets = Instantiate("Prefabs/Widgets", MakeCanvas());
    ASSERT_NE(widgets, nullptr);
    auto* canvas = widgets->GetComponent<Canvas>();
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 5);
    auto* group = widgets->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());

    GameObject* list = widgets->Find("List");
    EXPECT_EQ(list->GetRect().AnchorMax(), Vec2(1, 0.5f));
    auto* scroll = list->GetComponent<ScrollView>();
    EXPECT_EQ(scroll->Content(), list->Find("Content"));
    EXPECT_FALSE(scroll->Horizontal());
    EXPECT_EQ(scroll->GetMovementType(), ScrollView::MovementType::Elastic);
    EXPECT_FLOAT_EQ(scroll->Elasticity(), 0.2f);
    EXPECT_FALSE(scroll->Inertia());
    EXPECT_FLOAT_EQ(scroll->ScrollSensitivity(), 40.0f);
    auto* column = list->Find("Content")->GetComponent<VerticalLayoutGroup>();
    EXPECT_FLOAT_EQ(column->Spacing(), -8.0f);
    // The third number of [1, 2, 3, 4] is the top. The spacing checked above may be negative,
    // which lets the children overlap.
    EXPECT_FLOAT_EQ(column->GetPadding().top, 3.0f);
    EXPECT_EQ(column->GetChildAlignment(), TextAnchor::UpperCenter);
    EXPECT_EQ(list->Find("Content")->GetComponent<ContentSizeFitter>()->VerticalFit(),
              ContentSizeFitter::FitMode::PreferredSize);

    auto* field = widgets->Find("Field")->GetComponent<InputField>();
    // The file gives a path to an object, and the load turns it into the component that the field
    // wants, here the Text of Label.
    EXPECT_EQ(field->TextComponent(), widgets->Find("Field/Label")->GetComponent<Text>());
    EXPECT_EQ(field->GetText(), "abcdef");  // the limit came first
    EXPECT_FLOAT_EQ(field->CaretWidth(), 5.0f);
    auto* label = widgets->Find("Field/Label")->GetComponent<Text>();
    EXPECT_EQ(label->FontSize(), 30);
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleRight);
    EXPECT_FALSE(label->Wrap());
    // The file gives an outline colour and also outline: false. The switch wins and the colour is
    // still kept; a shadow colour without a switch turns the shadow on.
    EXPECT_FALSE(label->HasOutline());
    EXPECT_EQ(label->OutlineColor(), Color(1, 0, 0, 1));
    EXPECT_TRUE(label->HasShadow());

    auto* frame = widgets->Find("Frame")->GetComponent<Image>();
    EXPECT_EQ(frame->Type(), ImageType::Sliced);
    EXPECT_EQ(frame->Border(), (Borders{1, 2, 1, 2}));
    EXPECT_FALSE(frame->FillCenter());
    EXPECT_NE(widgets->Find("Frame")->GetComponent<RectMask>(), nullptr);
    auto* bar = widgets->Find("Frame/Bar")->GetComponent<Image>();
    EXPECT_EQ(bar->Type(), ImageType::Filled);
    EXPECT_EQ(bar->FillMethod(), ImageFillMethod::Radial360);
    EXPECT_EQ(bar->FillOrigin(), 2);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.3f);
    EXPECT_FALSE(bar->FillClockwise());
    EXPECT_TRUE(widgets->Find("Frame/Caption")->GetComponent<Text>()->ClipToRect());

    auto* grid = widgets->Find("Grid")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->CellSize(), Vec2(90, 120));
    EXPECT_EQ(grid->GetConstraint(), GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid->ConstraintCount(), 2);
}

}  // namespace

namespace {

TEST_F(LayoutFileTest, AnimatorsOfAFilePlayTheirClipsInEachCopy) {
    Write("Prefabs/Pop.yaml", R"(root:
  name: Pop
  components:
    - ParamAnimator:
        parameters: {Show: bool}
        states:
          - name: Show
            when: {Show: true}
            clip:
              length: 1.0
              curves:
                - {target: Icon, property: scale, keys: [[0, [1, 1]], [1, [3, 3]]]}
                - {target: Icon, property: sprite, keys: [[0, ""], [0.5, UI/Dot]]}
  children:
    - {name: Icon, components: [{Image: {}}]}
)");
    GameObject* first = Instantiate("Prefabs/Pop");
    GameObject* second = Instantiate("Prefabs/Pop");
    Frames(1);
    first->GetComponent<ParamAnimator>()->SetBool("Show", true);
    // 30 frames are 0.5 s of a 1 s clip, so the scale is halfway from 1 to 3, that is 2. One frame
    // moves it by about 0.033, so the tolerance of 0.1 leaves room for three frames.
    Frames(30);
    const float scale = first->Find("Icon")->GetRect().LocalScale().x;
    EXPECT_NEAR(scale, 2.0f, 0.1f);
    EXPECT_NE(first->Find("Icon")->GetComponent<Image>()->GetSprite(), nullptr);
    // The other copy has its own animator, still at rest.
    EXPECT_FLOAT_EQ(second->Find("Icon")->GetRect().LocalScale().x, 1.0f);
    // Its Show parameter was never set, so no state has been entered.
    EXPECT_FALSE(second->GetComponent<ParamAnimator>()->CurrentState().has_value());
    // UI/Dot appears only inside the keys of a curve, and the document still has to list it among
    // its resources. The calls to Load must return the same cached document, because begin and end
    // have to come from one container.
    EXPECT_NE(std::find(Layout::Load("Prefabs/Pop")->Resources().begin(), Layout::Load("Prefabs/Pop")->Resources().end(),
                        Layout::ResourceRef{Resources::Kind::Sprite, "UI/Dot"}),
              Layout::Load("Prefabs/Pop")->Resources().end());

    // A clip that animates a child the file does not have fails at its line.
    try {
        Layout::LoadText(R"(root:
  name: Pop
  components:
    - ParamAnimator:
        states:
          - name: Idle
            clip: {length: 1, loop: true, curves: [{target: Glow, property: alpha, keys: [[0, 1]]}]}
)", "Prefabs/BadPop");
        FAIL() << "loaded";
    } catch (const LayoutError& e) {
        EXPECT_EQ(e.Line(), 7) << e.what();
    }
}

}  // namespace
