// The two tip panels filled as far as the shipped pieces go (seven-digit attack and hit points
// once upgraded) in the languages with the longest labels: every value stays inside its own box,
// no box of the stat row runs into another one's icon or past the panel, and the description's
// scroll area ends between two lines instead of through one.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../MainMenu/MenuTextsCheck.h"
#include "BoardFixture.h"
#include "Platform/App/App.h"
#include "Platform/UI/ScrollView.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/GameRPG/CharaTipsCtrler.h"

namespace BoardTest {
namespace {

// Puts both tip panels on the fixture's canvas, fills them with the widest values and measures the
// result in world space. The tests walk kLanguages and for each language make a fresh copy of the
// template, fill it through RefreshTips, let frames pass, then run ExpectRowFits on the stat row
// and ExpectWholeLines on the description. The language must be in the record before the copy is
// made, and the panel must be filled before it is measured. A copy is pictured and destroyed
// before the next is made, while the ruler text stays.
constexpr int kBig = 9999999;
// Twelve short lines: more than the scroll area holds.
const std::string kLongDes = [] {
    std::string des;
    // If the scroll area ever grows to hold all twelve lines, ExpectWholeLines stops at its check
    // that the description scrolls, so this count has to grow with it.
    for (int i = 1; i <= 12; ++i) des += "<color=#C2FCFF>Skill " + std::to_string(i) + "</color>\n";
    return des;
}();

// World corners put boxes with different parents into one space, so they can be compared directly.
Platform::RectF Bounds(const Platform::GameObject& iObject) { return iObject.GetRect().WorldCorners().Bounds(); }

struct Leaf {
    std::string name;
    Platform::RectF box;
};

class TipsFitTest : public BoardFixture {
protected:
    Platform::GameObject* NewPanel(const char* iTemplate, proto::Language iLanguage) {
        Record().set_language(iLanguage);
        // The check is an EXPECT because ASSERT macros only compile in functions returning void;
        // callers therefore test the returned pointer again before they use it.
        Platform::GameObject* copy = Platform::Layout::Instantiate(*Platform::Layout::Load(iTemplate), canvas);
        EXPECT_NE(copy, nullptr) << iTemplate;
        return copy;
    }

    // The icons and texts of the shown stats, in world pixels.
    static std::vector<Leaf> Leaves(const Platform::GameObject& iStats) {
        std::vector<Leaf> leaves;
        for (int i = 0; i < iStats.ChildCount(); ++i) {
            const Platform::GameObject* stat = iStats.GetChild(i);
            // A stat that is switched off takes no part in the overlap check, so its box may lie
            // anywhere.
            if (!stat->ActiveSelf()) continue;
            for (int j = 0; j < stat->ChildCount(); ++j) {
                const Platform::GameObject* leaf = stat->GetChild(j);
                leaves.push_back({stat->Name() + "/" + leaf->Name(), Bounds(*leaf)});
            }
        }
        return leaves;
    }

    void ExpectRowFits(const Platform::GameObject& iPanel, const Platform::GameObject* iStats) {
        // A failed ASSERT leaves only this helper; the calling test runs on to its next step.
        ASSERT_NE(iStats, nullptr);
        for (const Platform::Text* text : iStats->GetComponentsInChildren<Platform::Text>()) {
            if (!text->GetGameObject()->ActiveInHierarchy()) continue;
            // FitProblem and RowProblem answer with a text that names the problem, so an empty
            // string is a pass and anything else becomes the failure message.
            const std::string fit = TextsCheck::FitProblem(*text, *Ruler());
            EXPECT_TRUE(fit.empty()) << fit;
            const std::string row = TextsCheck::RowProblem(*text);
            EXPECT_TRUE(row.empty()) << row;
        }
        const std::vector<Leaf> leaves = Leaves(*iStats);
        const Platform::RectF panel = Bounds(iPanel);
        for (size_t a = 0; a < leaves.size(); ++a) {
            EXPECT_GE(leaves[a].box.x, panel.x) << leaves[a].name;
            EXPECT_LE(leaves[a].box.XMax(), panel.XMax()) << leaves[a].name;
            for (size_t b = a + 1; b < leaves.size(); ++b) {
                // The shared width of two boxes: the smaller right edge less the larger left edge,
                // negative when there is a gap. Boxes from 0 to 100 and from 90 to 150 give 100 -
                // 90 = 10 and fail. Only x is compared, so the stats have to stand side by side in
                // one row; half a pixel is let through.
                const float overlap = std::fmin(leaves[a].box.XMax(), leaves[b].box.XMax()) -
                                      std::fmax(leaves[a].box.x, leaves[b].box.x);
                EXPECT_LE(overlap, 0.5f) << leaves[a].name << " runs into " << leaves[b].name;
            }
        }
    }

    // The scroll area at rest on the top of a long description shows whole lines: its height is
    // a whole number of lines, give or take the gap that the line spacing leaves under each.
    void ExpectWholeLines(Platform::Text* iDes) {
        ASSERT_NE(iDes, nullptr);
        auto* view = iDes->GetGameObject()->Parent()->GetComponent<Platform::ScrollView>();
        ASSERT_NE(view, nullptr);
        const std::string des = iDes->GetText();
        // The line pitch is measured as the height of two lines less the height of one, which
        // leaves out any part that doesn't grow with the line count. The real description is put
        // back before anything else is read.
        iDes->SetText("A");
        const float one = iDes->PreferredHeight();
        iDes->SetText("A\nB");
        const float line = iDes->PreferredHeight() - one;
        iDes->SetText(des);
        Frames(2);
        ASSERT_GT(line, 10.0f);
        const Platform::RectF viewport = Bounds(*view->GetGameObject());
        ASSERT_GT(iDes->PreferredHeight(), viewport.height) << "the description does not scroll";
        EXPECT_NEAR(view->VerticalNormalizedPosition(), 1.0f, 0.001f);
        EXPECT_NEAR(Bounds(*iDes->GetGameObject()).YMax(), viewport.YMax(), 0.5f);
        const float cut = std::fmod(viewport.height, line);
        // The gap is the part of the pitch that the line spacing adds. With a pitch of 30 and a
        // spacing of 1.2 it is 30 - 25 = 5: a viewport of 150 cuts 0 and passes, one of 146 cuts
        // 26 and loses only empty space, one of 160 cuts 10 and slices through a line.
        const float gap = line - line / iDes->LineSpacing();
        EXPECT_TRUE(cut <= 1.0f || cut >= line - gap)
            << viewport.height << " high cuts " << cut << " into a line of " << line;
    }

    // A picture to look at, under <build>/screenshots.
    static void Shot(const std::string& iName) {
        const std::filesystem::path dir = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
        std::filesystem::create_directories(dir);
        Platform::App::SaveFramePNG(dir / (iName + ".png"), 0.5f);
    }

    Platform::Text* Ruler() {
        // Made on first use and shared by the later checks of the same test, since destroying a
        // panel doesn't touch it.
        if (ruler == nullptr) ruler = Platform::GameObject::Create("Ruler", canvas)->AddComponent<Platform::Text>();
        return ruler;
    }

    Platform::Text* ruler = nullptr;
};

const std::vector<proto::Language> kLanguages{proto::SL_SChinese, proto::SL_English, proto::SL_E_Yu, proto::SL_De_Yu};

TEST_F(TipsFitTest, TheAvatarPanelHoldsSevenDigitValuesAndShowsWholeLines) {
    for (proto::Language language : kLanguages) {
        SCOPED_TRACE(language);
        Platform::GameObject* panel = NewPanel("Prefabs/GameField/CharaTips", language);
        ASSERT_NE(panel, nullptr);
        auto* tips = panel->GetComponent<CharaTipsCtrler>();
        ASSERT_NE(tips, nullptr);
        tips->RefreshTips(kLongDes, 100, kBig, kBig, kBig, 9990);
        Frames(2);
        EXPECT_EQ(tips->ChessHP->GetText(), "9999999 / 9999999");
        ExpectRowFits(*panel, panel->Find("Stats"));
        ExpectWholeLines(tips->ChessDes.Get());
        Shot("tips_avatar_" + std::to_string(language));
        Platform::Destroy(panel);
        Frames(1);
    }
}

TEST_F(TipsFitTest, ThePieceTipHoldsSevenDigitValuesAndShowsWholeLines) {
    struct Case {
        const char* what;
        int hp, maxHP;
        bool onlyMax;
    };
    // A wounded piece shows both numbers, the widest text; a held one shows the maximum alone. The
    // -1 of the held case never reaches RefreshTips, because the call passes 1 whenever onlyMax is
    // set.
    const std::vector<Case> cases{{"wounded", kBig, kBig, false}, {"held", -1, kBig, true}};
    for (proto::Language language : kLanguages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(language) + " " + c.what);
            Platform::GameObject* panel = NewPanel("Prefabs/GameField/ChessTips", language);
            ASSERT_NE(panel, nullptr);
            auto* tips = panel->GetComponent<ChessTipsCtrler>();
            ASSERT_NE(tips, nullptr);
            tips->RefreshTips("Name", kLongDes, 5, kBig, c.onlyMax ? 1 : c.hp, c.maxHP, 9990, c.onlyMax);
            Frames(2);
            ExpectRowFits(*panel, panel->Find("Property/Stats"));
            ExpectWholeLines(tips->ChessDes.Get());
            Shot(std::string("tips_piece_") + c.what + "_" + std::to_string(language));
            Platform::Destroy(panel);
            Frames(1);
        }
    }
}

}  // namespace
}  // namespace BoardTest
