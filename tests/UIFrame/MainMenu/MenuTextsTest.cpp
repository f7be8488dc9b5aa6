// The labels of the menu, the roster, the handbook, the wardrobe, the result panel, the damage
// meter and the piece tips come from the Language table: no layout file of theirs holds a fixed
// word, and every label fits its box in all nine languages.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "MenuTextsCheck.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/UI/Canvas.h"
#include "UIFrame/MainMenu/Ctrler/CareerCtrler.h"

namespace MenuTest {
namespace {

namespace fs = std::filesystem;

// Checks the menu layouts in two ways: as files on disk, where a fixed word is a failure, and as
// live screens, where labels and career values are measured against their boxes. CheckedFiles
// feeds the first way, which needs no app. The fit tests start an app for each language, set the
// record's language before the screen opens, measure, and stop the app, so nothing laid out in one
// language reaches the next. They finish with an app running again.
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

using TextsCheck::HasLetter;

TEST(MenuTextsFileTest, NoLayoutOfTheMenusShowsAFixedWord) {
    for (const fs::path& file : CheckedFiles()) {
        SCOPED_TRACE(file.string());
        // A found word does not end the loop, so one run lists the words of all the files. A file
        // that cannot be opened comes back as a single "missing file" entry and fails too.
        for (const std::string& found : TextsCheck::FixedWords(file)) ADD_FAILURE() << found;
    }
}

// Guards the test above: were HasLetter to answer false for everything, FixedWords would find
// nothing and the layouts would pass whatever they held.
TEST(MenuTextsFileTest, TheCheckSeesWords) {
    EXPECT_TRUE(HasLetter("Back"));
    EXPECT_TRUE(HasLetter("衣橱"));
    EXPECT_TRUE(HasLetter("Назад"));
    EXPECT_FALSE(HasLetter("◀ ▶ × ✓ 100"));
}

// The ids this screen family's labels use; 104 is the rank label of the piece tips.
bool OwnLabel(int iId) { return iId == 104 || iId == 135 || (iId >= 172 && iId <= 196) || (iId >= 200 && iId <= 299); }

using MenuTextsFitTest = MenuFixture;

TEST_F(MenuTextsFitTest, EveryLabelFitsItsBoxInEveryLanguage) {
    StopApp();
    // Steps through the enum as numbers, both ends included; a language given a value outside them
    // would not be measured.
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
        // The ruler has no parent, so the search under the canvas does not meet it. FitProblem
        // rewrites its font, size and text to measure single words.
        auto* ruler = Platform::GameObject::Create("Ruler")->AddComponent<Platform::Text>();
        int checked = 0;
        for (Platform::Text* text : canvas->GetComponentsInChildren<Platform::Text>(true)) {
            // Labels are picked by their text id. One outside OwnLabel is passed over without a
            // failure, so a new label's id needs a place there.
            if (!OwnLabel(text->TextId())) continue;
            ++checked;
            const std::string problem = TextsCheck::FitProblem(*text, *ruler);
            EXPECT_TRUE(problem.empty()) << problem;
            const std::string row = TextsCheck::RowProblem(*text);
            EXPECT_TRUE(row.empty()) << row;
        }
        // The loop fails only on labels it finds; without this floor an empty screen would pass.
        EXPECT_GT(checked, 60) << "the labels were found";
        EXPECT_TRUE(errors.empty()) << errors.front();
        StopApp();
    }
    StartApp(540, 1080);
}

// A long career: every value as wide as a player's record can make it, each with its unit.
TEST_F(MenuTextsFitTest, CareerValuesWithTheirUnitsFitInEveryLanguage) {
    using Setter = void (proto::UserCareer::*)(uint32_t);
    proto::UserCareer career;
    // Pointers to the setters let one loop fill fields of equal width: five digits here, two
    // digits in the loop further down.
    for (Setter set : std::initializer_list<Setter>{&proto::UserCareer::set_supply_count, &proto::UserCareer::set_building_count,
                      &proto::UserCareer::set_effect_count, &proto::UserCareer::set_defeat_bk_count,
                      &proto::UserCareer::set_defeat_dg_count, &proto::UserCareer::set_chara_cps_count,
                      &proto::UserCareer::set_rsrc_cps_count, &proto::UserCareer::set_most_attack,
                      &proto::UserCareer::set_most_armor}) {
        (career.*set)(99999);
    }
    career.set_rsrc_get_count(999999);
    career.set_most_maxhp(999999);
    career.set_most_speed(99900);
    for (Setter set : std::initializer_list<Setter>{&proto::UserCareer::set_most_rest_step, &proto::UserCareer::set_most_compose_count,
                      &proto::UserCareer::set_most_combo_count, &proto::UserCareer::set_most_move_range,
                      &proto::UserCareer::set_most_same_effect_count}) {
        (career.*set)(99);
    }
    StopApp();
    for (int language = proto::SL_SChinese; language <= proto::SL_Fa_Yu; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        StartApp(1080, 2160);
        Record().set_language(static_cast<proto::Language>(language));
        Record().set_trained(true);
        *Record().mutable_career() = career;
        Open();
        ASSERT_TRUE(errors.empty()) << errors.front();
        auto* panel = Get<CareerCtrler>("Panels/Career/Frame");
        ASSERT_NE(panel, nullptr);
        panel->ShowCareer();
        Frames(1);
        auto* ruler = Platform::GameObject::Create("Ruler")->AddComponent<Platform::Text>();
        // Seventeen values for the seventeen fields set above. A new statistic needs both its
        // setter and its handle in this test, or its width goes unmeasured.
        for (const Platform::Handle<Platform::Text>* value :
             {&panel->Supply, &panel->Building, &panel->BtlEft, &panel->DefeatBK, &panel->DefeatDG, &panel->CharaChess,
              &panel->RsrcChess, &panel->RsrcGet, &panel->MostAtk, &panel->MostHP, &panel->MostSpd, &panel->MostArmor,
              &panel->MaxRestStep, &panel->MaxConflate, &panel->MaxCombo, &panel->MaxMoveRange, &panel->MaxSameBtlEft}) {
            ASSERT_NE(value->Get(), nullptr);
            const std::string problem = TextsCheck::FitProblem(*value->Get(), *ruler);
            EXPECT_TRUE(problem.empty()) << problem;
            // The value and its label share the row: they must not run into each other.
            const Platform::GameObject* row = value->Get()->GetGameObject()->Parent();
            const Platform::Text* label = row->Find("Label")->GetComponent<Platform::Text>();
            ASSERT_NE(label, nullptr);
            // Both texts count at their preferred width, with 24 units between them and 48 of the
            // row kept free. In a row 600 wide they may take 528 together: 528 + 24 = 600 - 48.
            EXPECT_LE(label->PreferredWidth() + value->Get()->PreferredWidth() + 24.0f, row->GetRect().Width() - 48.0f)
                << label->GetText() << " | " << value->Get()->GetText();
        }
        EXPECT_TRUE(errors.empty()) << errors.front();
        StopApp();
    }
    StartApp(540, 1080);
}

}  // namespace
}  // namespace MenuTest
