// The piece tip panel and the avatar stat panel on their shipped templates: the values each
// caller passes, the "no value" mark, the hit-point and speed formats and which rows show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/GameRPG/CharaTipsCtrler.h"

namespace BoardTest {
namespace {

// Runs tables of values through RefreshTips of the two panels and compares the texts and rows that
// come out. Both take -1 as "not given" but treat it differently: the piece tip rewrites its texts
// on every call and hides the row, while the avatar panel keeps what it showed before and appends
// to its description. Each test keeps one panel for its whole table, so the avatar steps build on
// one another and can't be reordered alone. The speed format is checked apart, without a panel.
const std::string kNone = "\u2014\u2014";

class TipsPanelTest : public BoardFixture {
protected:
    template <class T>
    T* NewPanel(const char* iTemplate) {
        Platform::GameObject* copy = Platform::Layout::Instantiate(*Platform::Layout::Load(iTemplate), canvas);
        EXPECT_NE(copy, nullptr);
        return copy->GetComponent<T>();
    }
};

TEST_F(TipsPanelTest, ThePieceTipShowsTheValuesItIsGivenAndHidesTheRowsItIsNot) {
    struct Case {
        const char* what;
        int atk, hp, maxHP, spd;
        bool onlyMax;
        std::string atkText, hpText, spdText;
        bool atkRow, hpRow, spdRow;
    };
    // Zero is a value and only -1 hides a row: the wounded character shows "0" for attack and
    // speed. Hit points read "0 / 90" with both values, "80" when the maximum is -1, and the
    // maximum alone when onlyMax is set, which is why the held resource has the text "-1" in a row
    // that stays hidden.
    const std::vector<Case> cases{
        {"a building", -1, -1, -1, -1, false, kNone, kNone, kNone, false, false, false},
        {"a held character", 120, 30, 50, 1240, true, "120", "50", "1.2", true, true, true},
        {"a held resource", -1, -1, -1, -1, true, kNone, "-1", kNone, false, false, false},
        {"a roster character", 15, 80, -1, 1250, false, "15", "80", "1.3", true, true, true},
        {"a wounded character", 0, 0, 90, 0, false, "0", "0 / 90", "0", true, true, true},
        {"a speed alone", -1, -1, -1, 2000, false, kNone, kNone, "2", false, false, true},
    };
    auto* tips = NewPanel<ChessTipsCtrler>("Prefabs/GameField/ChessTips");
    ASSERT_NE(tips, nullptr);
    // Before the first refresh the panel shows its default side; RefreshTips swaps the two, and
    // later calls keep them swapped.
    EXPECT_TRUE(tips->DefualtInfo->ActiveSelf());
    EXPECT_FALSE(tips->Property->ActiveSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same panel is refreshed for every case, so rows hidden for the building have to come
        // back for the held character that follows.
        tips->RefreshTips(std::string("Name of ") + c.what, std::string("About ") + c.what, 3, c.atk, c.hp, c.maxHP,
                          c.spd, c.onlyMax);
        EXPECT_FALSE(tips->DefualtInfo->ActiveSelf());
        EXPECT_TRUE(tips->Property->ActiveSelf());
        EXPECT_EQ(tips->ChessName->GetText(), std::string("Name of ") + c.what);
        // The description is replaced, not added to.
        EXPECT_EQ(tips->ChessDes->GetText(), std::string("About ") + c.what);
        EXPECT_EQ(tips->ChessRank->GetText(), "3");
        EXPECT_EQ(tips->ChessAtk->GetText(), c.atkText);
        EXPECT_EQ(tips->ChessHP->GetText(), c.hpText);
        EXPECT_EQ(tips->ChessSpd->GetText(), c.spdText);
        EXPECT_EQ(tips->AtkObj->ActiveSelf(), c.atkRow);
        EXPECT_EQ(tips->HPObj->ActiveSelf(), c.hpRow);
        EXPECT_EQ(tips->SpdObj->ActiveSelf(), c.spdRow);
    }
}

TEST_F(TipsPanelTest, TheAvatarPanelAddsToItsDescriptionAndKeepsWhatItIsNotGiven) {
    auto* tips = NewPanel<CharaTipsCtrler>("Prefabs/GameField/CharaTips");
    ASSERT_NE(tips, nullptr);
    // The starting values for the table below; the description ends in a line break so that
    // appended text starts on its own line.
    tips->RefreshTips("skills\n", 5, 100, 50, 80, 1240);
    EXPECT_EQ(tips->ChessDes->GetText(), "skills\n");
    EXPECT_EQ(tips->ChessRank->GetText(), "5%");
    EXPECT_EQ(tips->ChessAtk->GetText(), "100");
    EXPECT_EQ(tips->ChessHP->GetText(), "50 / 80");
    EXPECT_EQ(tips->ChessSpd->GetText(), "1.24");

    struct Step {
        const char* des;
        int rate, atk, hp, maxHP, spd;
        std::string desText, rateText, atkText, hpText, spdText;
    };
    // The expected texts add up from step to step: a value given once stays until another replaces
    // it. An empty description appends nothing, and a rate of 0 counts as given and reads "0%".
    const std::vector<Step> steps{
        {"", -1, -1, -1, -1, -1, "skills\n", "5%", "100", "50 / 80", "1.24"},
        {"more\n", -1, -1, -1, -1, -1, "skills\nmore\n", "5%", "100", "50 / 80", "1.24"},
        {"", -1, 140, -1, -1, -1, "skills\nmore\n", "5%", "140", "50 / 80", "1.24"},
        // Hit points change only with both values.
        {"", -1, -1, 70, -1, -1, "skills\nmore\n", "5%", "140", "50 / 80", "1.24"},
        {"", -1, -1, -1, 99, -1, "skills\nmore\n", "5%", "140", "50 / 80", "1.24"},
        {"", -1, -1, 70, 99, -1, "skills\nmore\n", "5%", "140", "70 / 99", "1.24"},
        {"", 0, -1, -1, -1, 1255, "skills\nmore\n", "0%", "140", "70 / 99", "1.26"},
        {"", -1, -1, -1, -1, 3000, "skills\nmore\n", "0%", "140", "70 / 99", "3"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        tips->RefreshTips(s.des, s.rate, s.atk, s.hp, s.maxHP, s.spd);
        EXPECT_EQ(tips->ChessDes->GetText(), s.desText);
        EXPECT_EQ(tips->ChessRank->GetText(), s.rateText);
        EXPECT_EQ(tips->ChessAtk->GetText(), s.atkText);
        EXPECT_EQ(tips->ChessHP->GetText(), s.hpText);
        EXPECT_EQ(tips->ChessSpd->GetText(), s.spdText);
    }
}

// The format drops trailing zeros, so 1000 reads "1" and 999, which rounds to 1.0, does too. The
// ties are 1250 and 50 at one decimal: 1.25 becomes "1.3" and 0.05 becomes "0.1", where rounding
// to the even digit would give 1.2 and 0.
TEST(TipsSpeedTest, SpeedIsShownInThousandthsRoundedHalfAwayFromZero) {
    struct Case {
        int spd;
        const char* oneDecimal;
        const char* twoDecimals;
    };
    const std::vector<Case> cases{{0, "0", "0"},         {1000, "1", "1"},       {1240, "1.2", "1.24"},
                                  {1250, "1.3", "1.25"}, {1249, "1.2", "1.25"},  {999, "1", "1"},
                                  {50, "0.1", "0.05"},   {10000, "10", "10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spd);
        EXPECT_EQ(CharaTipsCtrler::SpeedText(c.spd, "0.#"), c.oneDecimal);
        EXPECT_EQ(CharaTipsCtrler::SpeedText(c.spd, "0.##"), c.twoDecimals);
    }
}

}  // namespace
}  // namespace BoardTest
