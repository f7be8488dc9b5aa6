// The labels of the role-playing screen, its entry panel and the training screen come from the
// Language table: no layout file of theirs holds a fixed word, and every label fits its box in
// all nine languages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RpgFixture.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Text/Utf8.h"
#include "Platform/UI/Text.h"

namespace {

using namespace RpgTest;
namespace fs = std::filesystem;

std::vector<fs::path> CheckedFiles() {
    const fs::path assets(VELMONT_ASSETS);
    std::vector<fs::path> files{assets / "Scenes/GameRPG.yaml", assets / "Scenes/GameTraining.yaml"};
    for (const auto& entry : fs::directory_iterator(assets / "Prefabs/GameRPG")) {
        if (entry.path().extension() == ".yaml") files.push_back(entry.path());
    }
    return files;
}

// Letters of the scripts the game writes in; digits, signs and "?" are not words.
bool HasLetter(const std::string& iText) {
    for (char32_t c : Platform::Utf8::Decode(iText)) {
        if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
        if ((c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F)) return true;
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF)) return true;
    }
    return false;
}

bool IsCjk(const std::string& iText) {
    for (char32_t c : Platform::Utf8::Decode(iText)) {
        if (c >= 0x3000) return true;
    }
    return false;
}

// "line N: text" for each `text:` value of the file that holds a word (comments left out).
std::vector<std::string> FixedWords(const fs::path& iFile) {
    static const std::regex fixedText(R"re(\btext:\s*("([^"]*)"|'([^']*)'|([^,}\s][^,}]*)))re");
    std::vector<std::string> found;
    std::ifstream in(iFile);
    if (!in) return {"missing file"};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A comment starts at a "#" that opens the line or follows a space.
        size_t cut = line.find('#');
        while (cut != std::string::npos && cut > 0 && line[cut - 1] != ' ') cut = line.find('#', cut + 1);
        const std::string code = line.substr(0, cut);
        for (std::sregex_iterator it(code.begin(), code.end(), fixedText), end; it != end; ++it) {
            const std::string value = (*it)[2].matched ? (*it)[2].str() : (*it)[3].matched ? (*it)[3].str() : (*it)[4].str();
            if (HasLetter(value)) found.push_back("line " + std::to_string(number) + ": " + value);
        }
    }
    return found;
}

TEST(RpgTextsFileTest, NoLayoutOfTheseScreensShowsAFixedWord) {
    for (const fs::path& file : CheckedFiles()) {
        SCOPED_TRACE(file.string());
        for (const std::string& word : FixedWords(file)) ADD_FAILURE() << word;
    }
    // The check itself sees a word where there is one.
    const fs::path probe = fs::temp_directory_path() / "rpg-texts-probe.yaml";
    std::ofstream(probe) << "components: [{Text: {text: \"Fight!\", size: 3}}, {Text: {text: \"?\"}}]\n"
                            "# text: \"Only a comment\"\n";
    EXPECT_EQ(FixedWords(probe), std::vector<std::string>{"line 1: Fight!"});
    fs::remove(probe);
}

// Where a text sits and what it says, for messages.
std::string Where(const Platform::Text& iText) {
    const Platform::GameObject* object = iText.GetGameObject();
    const Platform::Rect& rect = iText.GetRect();
    return (object->Parent() != nullptr ? object->Parent()->Name() + "/" : std::string()) + object->Name() + " (" +
           std::to_string(static_cast<int>(rect.Width())) + " x " + std::to_string(static_cast<int>(rect.Height())) +
           "): " + iText.GetText();
}

// Empty when the text fits: one line within its width, or wrapped lines within its height and
// no word wider than the box.
std::string FitProblem(const Platform::Text& iText, Platform::Text& ioRuler) {
    const Platform::Rect& rect = iText.GetRect();
    if (!iText.Wrap()) return iText.PreferredWidth() > rect.Width() + 2.0f ? Where(iText) : std::string();
    if (iText.PreferredHeight() > rect.Height() + 2.0f) return Where(iText);
    ioRuler.SetWrap(false);
    ioRuler.SetFont(iText.GetFont());
    ioRuler.SetFontSize(iText.FontSize());
    std::istringstream words(iText.GetText());
    for (std::string word; words >> word;) {
        if (IsCjk(word)) continue;
        ioRuler.SetText(word);
        if (ioRuler.PreferredWidth() > rect.Width() + 2.0f) return Where(iText) + " (the word " + word + ")";
    }
    return {};
}

using RpgTextsFitTest = RpgFixture;

// The role-playing screen with its settings, its entry panel and its rules window open, in each
// language: every label by text id fits.
TEST_F(RpgTextsFitTest, EveryLabelFitsItsBoxInEveryLanguage) {
    std::set<int> seen;
    for (int language = proto::SL_SChinese; language <= proto::SL_Fa_Yu; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        Record().set_language(static_cast<proto::Language>(language));
        // Layout files keep the texts of the language they were first read in.
        Platform::Layout::ClearCache();
        StartStage(440);
        ASSERT_TRUE(RunUntilIdle());
        Find("Canvas/Screen/Settings")->SendMessage("Open");
        Find("Canvas/Screen/RPGPanel")->SendMessage("InitPanel");
        Frames(2);
        auto* ruler = Platform::GameObject::Create("Ruler")->AddComponent<Platform::Text>();
        int checked = 0;
        for (Platform::Text* text : Find("Canvas")->GetComponentsInChildren<Platform::Text>(true)) {
            if (text->TextId() < 0 || !text->GetGameObject()->ActiveInHierarchy()) continue;
            ++checked;
            seen.insert(text->TextId());
            const std::string problem = FitProblem(*text, *ruler);
            EXPECT_TRUE(problem.empty()) << problem;
        }
        EXPECT_GT(checked, 20);
        Platform::SceneManager::LoadScene("MainMenu");
        Frames(2);
    }
    // The labels of the command row, the entry panel and the settings were among them.
    for (const int id : {47, 177, 200, 203, 214, 300, 301, 302, 303, 304, 305, 309, 313, 314}) {
        EXPECT_TRUE(seen.count(id) == 1) << "text " << id;
    }
}

}  // namespace
