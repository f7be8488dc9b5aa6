// The labels of the menu, the roster, the handbook, the wardrobe, the result panel, the damage
// meter and the piece tips come from the Language table: no layout file of theirs holds a fixed
// word, and every label fits its box in all nine languages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Text/Utf8.h"
#include "Platform/UI/Canvas.h"

namespace MenuTest {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CheckedFiles() {
    const fs::path assets(VELMONT_ASSETS);
    std::vector<fs::path> files{assets / "Scenes/MainMenu.yaml"};
    for (const auto& entry : fs::directory_iterator(assets / "Prefabs/MainMenu")) {
        if (entry.path().extension() == ".yaml") files.push_back(entry.path());
    }
    for (const char* name : {"Result", "ResultRPG", "DpsPanel", "ChessTips"}) {
        files.push_back(assets / "Prefabs/GameField" / (std::string(name) + ".yaml"));
    }
    return files;
}

// Letters of the scripts the game writes in; arrows, crosses and ticks are not words.
bool HasLetter(const std::string& iText) {
    for (char32_t c : Platform::Utf8::Decode(iText)) {
        if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
        if ((c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x52F)) return true;
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF)) return true;
    }
    return false;
}

// Chinese and Japanese lines break between any two characters.
bool IsCjk(const std::string& iText) {
    for (char32_t c : Platform::Utf8::Decode(iText)) {
        if (c >= 0x3000) return true;
    }
    return false;
}

// Texts that stay Chinese in every language on purpose.
bool FixedOnPurpose(const std::string& iText) {
    for (const char* text : {"当前", "解锁", "换肤", "皮肤点数不足！", "升级", "建造", "点击建筑棋子以查看详细信息", "黄金", "木材", "钢铁"}) {
        if (iText == text) return true;
    }
    return false;
}

TEST(MenuTextsFileTest, NoLayoutOfTheMenusShowsAFixedWord) {
    const std::regex fixedText(R"re(\btext:\s*("([^"]*)"|'([^']*)'|([^,}\s][^,}]*)))re");
    for (const fs::path& file : CheckedFiles()) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file);
        ASSERT_TRUE(in) << "missing";
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::string code = line.substr(0, line.find(" #"));
            for (std::sregex_iterator it(code.begin(), code.end(), fixedText), end; it != end; ++it) {
                const std::string value = (*it)[2].matched ? (*it)[2].str() : (*it)[3].matched ? (*it)[3].str() : (*it)[4].str();
                EXPECT_TRUE(!HasLetter(value) || FixedOnPurpose(value)) << "line " << number << ": " << value;
            }
        }
    }
}

TEST(MenuTextsFileTest, TheCheckSeesWords) {
    EXPECT_TRUE(HasLetter("Back"));
    EXPECT_TRUE(HasLetter("衣橱"));
    EXPECT_TRUE(HasLetter("Назад"));
    EXPECT_FALSE(HasLetter("◀ ▶ × ✓ 100"));
}

// The ids this screen family's labels use.
bool OwnLabel(int iId) { return iId == 135 || (iId >= 172 && iId <= 196) || (iId >= 200 && iId <= 299); }

using MenuTextsFitTest = MenuFixture;

TEST_F(MenuTextsFitTest, EveryLabelFitsItsBoxInEveryLanguage) {
    StopApp();
    for (int language = proto::SL_SChinese; language <= proto::SL_Fa_Yu; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        StartApp(1080, 2160);
        Record().set_language(static_cast<proto::Language>(language));
        Record().set_trained(true);
        Open();
        ASSERT_TRUE(errors.empty()) << errors.front();
        Platform::GameObject* canvas = Obj("");
        ASSERT_NE(canvas, nullptr);
        for (const char* prefab : {"Prefabs/GameField/ResultRPG", "Prefabs/GameField/Result", "Prefabs/GameField/DpsPanel",
                                   "Prefabs/GameField/ChessTips"}) {
            const Platform::Layout::DocumentPtr doc = Platform::Layout::Load(prefab);
            ASSERT_NE(Platform::Layout::Instantiate(*doc, canvas), nullptr) << prefab;
        }
        Frames(2);
        // Measures single words.
        auto* ruler = Platform::GameObject::Create("Ruler")->AddComponent<Platform::Text>();
        ruler->SetWrap(false);
        int checked = 0;
        for (Platform::Text* text : canvas->GetComponentsInChildren<Platform::Text>(true)) {
            if (!OwnLabel(text->TextId())) continue;
            ++checked;
            const Platform::Rect& rect = text->GetRect();
            const Platform::GameObject* object = text->GetGameObject();
            const std::string where =
                (object->Parent() != nullptr ? object->Parent()->Name() + "/" : std::string()) + object->Name();
            if (text->Wrap()) {
                EXPECT_LE(text->PreferredHeight(), rect.Height() + 2.0f) << where << ": " << text->GetText();
                // No word is cut in two.
                std::istringstream words(text->GetText());
                for (std::string word; words >> word;) {
                    if (IsCjk(word)) continue;
                    ruler->SetFont(text->GetFont());
                    ruler->SetFontSize(text->FontSize());
                    ruler->SetText(word);
                    EXPECT_LE(ruler->PreferredWidth(), rect.Width() + 2.0f) << where << ": " << word;
                }
            } else {
                EXPECT_LE(text->PreferredWidth(), rect.Width() + 2.0f) << where << ": " << text->GetText();
            }
        }
        EXPECT_GT(checked, 60) << "the labels were found";
        EXPECT_TRUE(errors.empty()) << errors.front();
        StopApp();
    }
    StartApp(540, 1080);
}

}  // namespace
}  // namespace MenuTest
