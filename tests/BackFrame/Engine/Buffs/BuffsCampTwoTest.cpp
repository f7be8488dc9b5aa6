// The class buffs of camp 2: stealth, heals, servants, gold, battle cries and the chained
// replays, over the fixture's rows.

#include <gtest/gtest.h>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Engine/Buffs/BuffsTestSupport.h"

namespace BuffsTest {
namespace {

using Lines = std::vector<std::string>;

// Checks the camp 2 class buffs by their events, scripted draws, statistics and effect on the
// stage. Most tests buy a row or create one with its own parameters, place characters, clear the
// events, script the draws and then trigger the buff by an attack, a newcomer or a direct Execute.
// The order of the scripted draws is part of what is tested, above all for 410 and 412, which fire
// other bought buffs that draw in turn. The tens digit of a character id is its rank, which enters
// the chances and amounts, and the last digit its class.
class BuffsCampTwo : public ::testing::Test {
protected:
    BuffTables tables;
    Stage s;
    BattleEngine& battle = s.battle;
    ScriptedRandomSource& random() { return *s.random; }

    // Takes the stage as a parameter because the table-driven tests create the buff in a local
    // stage rather than in the fixture's own.
    BaseBuff* Custom(Stage& ioStage, int32_t iID, BuffTiming iTiming, std::vector<int32_t> iParas) {
        return ioStage.engine.EffectExecutor()->CreateBuff(nullptr, iID, iTiming, -1, -1, std::move(iParas));
    }
    // The events after the first iSkip ones.
    static Lines After(const Lines& iLines, size_t iSkip) {
        // A log no longer than the part to skip gives an empty list, so a test with too few events
        // fails in its comparison instead of building a range past the end.
        return iSkip < iLines.size() ? Lines(iLines.begin() + static_cast<std::ptrdiff_t>(iSkip), iLines.end())
                                     : Lines{};
    }
};

// The choice runs over the whole side, including the Wizard itself and those already hidden, hence
// the bound of 3. Index 1 hits the hidden Swordsman and is drawn again; index 2 is the Guard, who
// is still in the open.
TEST_F(BuffsCampTwo, Buff400StealthsSomeoneNotStealthedYet) {
    s.Buy(400);
    s.Put(210, 3, 3, Side::Player);
    CheChara* hidden = s.Put(110, 0, 0, Side::Player);
    CheChara* open = s.Put(111, 0, 1, Side::Player);
    hidden->stealth = true;
    s.ClearEvents();
    random().Expect(0, 3, 1).Expect(0, 3, 2);
    s.Start();
    EXPECT_EQ(s.NewEvents(), (Lines{
                                 R"(Timing 0.2 210@(3,3) - ["XianShou"])",
                                 "CharaStealth 0 111@(0,1) - [true]",
                             }));
    EXPECT_TRUE(open->stealth);
    random().ExpectAllUsed();
}

// After nine draws the buff gives up: the label has been shown by then, but nobody gets a stealth
// event. This differs from buff 310 of camp 1, which acts on its ninth pick.
TEST_F(BuffsCampTwo, Buff400DrawsNineTimesWhenEveryoneIsStealthed) {
    BaseBuff* buff = s.Buy(400);
    CheChara* wizard = s.Put(210, 3, 3, Side::Player);
    CheChara* other = s.Put(110, 0, 0, Side::Player);
    wizard->stealth = other->stealth = true;
    s.ClearEvents();
    for (int i = 0; i < 9; ++i) {
        random().Expect(0, 2, i % 2);
    }
    EXPECT_TRUE(buff->Execute(wizard, {}));
    random().ExpectAllUsed();
    EXPECT_EQ(s.NewEvents(), Lines{R"(Timing 0.2 210@(3,3) - ["XianShou"])"});
    // Outside its class: nothing to do.
    CheChara* priest = s.Put(211, 1, 1, Side::Player);
    EXPECT_TRUE(buff->Execute(priest, {}));
    EXPECT_TRUE(s.NewEvents().empty());
}

// The square reaches two columns to each side of the Priest in column 3, so columns 1, 2 and 5
// count and column 6 doesn't, however badly hurt the friend there is. On equal hit points the
// first in board order wins, not the first placed, as the third case shows: 212 in column 1 was
// placed second. A friend at full health is still healed, without going above 1000.
TEST_F(BuffsCampTwo, Buff401HealsTheMostWoundedFriendInItsSquare) {
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> friends;  // column on row 3 and hit points left of 1000
        std::string healed;                                // "" for none
    };
    const std::vector<Case> cases = {
        {"the most wounded", {{1, 700}, {2, 500}, {5, 600}, {6, 100}}, "212@(3,2) - [112, 612, 1000, true]"},
        {"the first on a tie", {{1, 500}, {2, 500}}, "211@(3,1) - [112, 612, 1000, true]"},
        {"nobody hurt: the first in scan order", {{2, 1000}, {1, 1000}}, "212@(3,1) - [112, 1000, 1000, true]"},
        {"nobody near", {{6, 100}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage local;
        local.Buy(401);
        // Hurt worst of all, but a Priest never heals itself.
        CheChara* priest = local.Put(221, 3, 3, Side::Player, {.atk = 10, .hp = 200});
        // The heal is a share of the Priest's full 200 hit points, so having just 1 left doesn't
        // reduce it.
        priest->hitPoint.SetFinalValue(1);
        int32_t id = 211;
        for (const auto& [col, hp] : c.friends) {
            // Ids count up from 211 in the order of the list, which lets the expected text tell
            // the friends apart.
            CheChara* chara = local.Put(id++, 3, col, Side::Player, {.hp = 1000});
            chara->hitPoint.SetFinalValue(hp);
        }
        CheChara* enemy = local.Put(310, 2, 3, Side::Enemy, {.hp = 1000});
        enemy->hitPoint.SetFinalValue(10);  // hurt, but not a friend
        local.ClearEvents();
        priest->DoAttack(enemy, priest->Atk(), false, false);
        // The three skipped events are those of the Priest's own attack. With nobody in reach
        // nothing may follow them, not even the label.
        const Lines events = After(local.NewEvents(), 3);
        if (c.healed.empty()) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        // 50 + 3 x rank 2 = 56 percent of 200 is 112.
        const std::string who = c.healed.substr(0, c.healed.find(' '));
        EXPECT_EQ(events, (Lines{R"(Timing 0.2 221@(3,3) - ["LianJi"])", "CharaCure 0 221@(3,3) " + who + " [112]",
                                 "HPRefresh 0 " + c.healed}));
        EXPECT_EQ(BuffRecord(local.battle, 221, 401)->Cure(), 112);
    }
}

// The servant's middle digit is the Psychic's rank: 222 raises 323, and 212 in the next test
// raises 313. It needs the victim's cell, so the victim is taken off the board first, before its
// own death has run.
TEST_F(BuffsCampTwo, Buff402RaisesAServantOfThePsychicsRankOnTheVictimsCell) {
    s.Buy(402);
    CheChara* psychic = s.Put(222, 3, 3, Side::Player, {.atk = 100});
    CheChara* victim = s.Put(310, 3, 4, Side::Enemy, {.hp = 1});
    s.ClearEvents();
    random().Expect(-10, 11, 0);
    psychic->DoAttack(victim, psychic->Atk(), false, false);
    EXPECT_EQ(After(s.NewEvents(), 3),
              (Lines{
                  "RemoveChess 0 310@(3,4) - []",
                  R"(Timing 0.2 222@(3,3) - ["ZhanSha"])",
                  R"(GameAnime 0.5 - - ["Battle/zhaohuan_SkeletonData", "Skill/Summon", false, 1.1f, true, 0f, 3, 4])",
                  "CreateChess 0.5 323@(3,4) - [true, 10, 50]",
              }));
    random().ExpectAllUsed();
    // The victim's own death later leaves the servant where it stands.
    victim->ExecuteDeath();
    EXPECT_TRUE(s.NewEvents().empty());
    EXPECT_EQ(s.engine.GetChess(3, 4)->id, 323);
    EXPECT_TRUE(s.engine.CheckContain(s.engine.GetChess(3, 4)->AsChara(), true));
}

// Without a victim to replace, the buff has to draw a place for the servant, and it fails when
// there is none. The false matters to buff 412, which replays this one and counts successes.
TEST_F(BuffsCampTwo, Buff402ReplayedWithoutAVictimUsesARandomFreeCell) {
    BaseBuff* buff = s.Buy(402);
    CheChara* psychic = s.Put(212, 0, 0, Side::Player);
    s.ClearEvents();
    // The board has 7 x 7 cells and the Psychic takes one, leaving 48. Index 47 is therefore the
    // last free cell, (6,6).
    random().Expect(0, 48, 47).Expect(-10, 11, 0);
    EXPECT_TRUE(buff->Execute(psychic, {}));
    random().ExpectAllUsed();
    EXPECT_EQ(s.engine.GetChess(6, 6)->id, 313);

    // A full board: no cell, no label, no draw, and no success.
    TestEngine tiny(1, 2);
    BaseBuff* cramped = tiny.EffectExecutor()->CreateBuff(nullptr, 402, BuffTiming::KillOver, -1, -1, {0});
    CheChara* lonely = Make(tiny, 212, 0, 0, Side::Player);
    Make(tiny, 110, 0, 1, Side::Player);
    tiny.Events.clear();
    // Set up after the board has been filled, so the count covers the buff alone.
    ScriptedRandomSource& none = Script(tiny);
    EXPECT_FALSE(cramped->Execute(lonely, {}));
    EXPECT_EQ(none.DrawCount(), 0u);
    EXPECT_TRUE(tiny.Events.empty());
}

// The gold spent is the smaller of the drawn amount and the stock, and each piece deals 10 damage:
// 3 drawn with 10 in stock gives 30, but 3 drawn with 2 in stock gives 20. With an empty stock
// neither the animation nor a gold event follows the label.
TEST_F(BuffsCampTwo, Buff403SpendsTheDrawnGoldUpToTheStock) {
    struct Case {
        const char* name;
        int32_t gold;
        int32_t drawn;
        Lines tail;
    };
    const Lines hit = {"CharaAttack 0 310@(3,4) 213@(3,3) [50]", "CreateValue 0 213@(3,3) 310@(3,4) [50]",
                       "HPRefresh 0 213@(3,3) - [-50, 950, 1000, true]", R"(Timing 0.2 213@(3,3) - ["FanJi"])"};
    const std::string acid =
        R"(GameAnime 0 - - ["ExtraEffect/jisulianjin_SkeletonData", "Skill/Jisulianjin", false, 2f, true, 0f, 3, 4])";
    const std::vector<Case> cases = {
        {"enough gold",
         10,
         3,
         {acid, "GoldRefresh 0.1 - - [7, -3]", "CreateValue 0 310@(3,4) 213@(3,3) [30]",
          "HPRefresh 0 310@(3,4) - [-30, 970, 1000, true]"}},
        {"less gold than drawn",
         2,
         3,
         {acid, "GoldRefresh 0.1 - - [0, -2]", "CreateValue 0 310@(3,4) 213@(3,3) [20]",
          "HPRefresh 0 310@(3,4) - [-20, 980, 1000, true]"}},
        {"no gold: only the label", 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage local;
        local.Buy(403);
        local.engine.rsrcGold = c.gold;
        local.Put(213, 3, 3, Side::Player, {.hp = 1000});
        CheChara* attacker = local.Put(310, 3, 4, Side::Enemy, {.atk = 50, .hp = 1000});
        local.ClearEvents();
        // The amount is drawn from 1 to 3 even when there is no gold, so an empty stock doesn't
        // shift the draws that come later in a battle.
        local.random->Expect(1, 4, c.drawn);
        attacker->DoAttack(local.engine.allCharas.front(), attacker->Atk(), false, false);
        Lines expected = hit;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(local.NewEvents(), expected);
        local.random->ExpectAllUsed();
        EXPECT_EQ(local.engine.RsrcGold(), std::max(0, c.gold - c.drawn));
    }
}

// One trigger with two outcomes: a Reaper in the open goes into hiding, and one already hidden
// gains attack instead and stays hidden. The gain of at least 1 keeps a very weak Reaper from
// getting nothing, as 1 becoming 2 shows.
TEST_F(BuffsCampTwo, Buff404HidesTheReaperOrSharpensItInHiding) {
    struct Case {
        bool stealthed;
        int32_t atk;
        Lines tail;
    };
    const std::vector<Case> cases = {
        {false, 100, {"CharaStealth 0 214@(3,3) - [true]"}},
        // 53 percent of 100 is 52; of 1 it is 0, and the gain is at least 1.
        {true, 100, {"AtkRefresh 0 214@(3,3) - [152]"}},
        {true, 1, {"AtkRefresh 0 214@(3,3) - [2]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stealthed ? "stealthed" : "open") + " with attack " + std::to_string(c.atk));
        Stage local;
        BaseBuff* buff = local.Buy(404);
        CheChara* reaper = local.Put(214, 3, 3, Side::Player, {.atk = c.atk});
        reaper->stealth = c.stealthed;
        local.ClearEvents();
        EXPECT_TRUE(buff->Execute(reaper, {}));
        Lines expected{R"(Timing 0.2 214@(3,3) - ["ZhanSha"])"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(local.NewEvents(), expected);
        EXPECT_TRUE(reaper->stealth);
    }
}

// Run without a character, the buff goes through the whole side and uses the rank of each one it
// finds: 40 for rank 1 and 60 for rank 3. The Knight has the Reaper's last digit but is of camp 1,
// and the last Reaper is an enemy; both stay at 0.
TEST_F(BuffsCampTwo, Buff405SetsTheStealthHoldOfItsClassByEachOnesRank) {
    BaseBuff* reapers = s.Buy(405);
    BaseBuff* wizards = s.Buy(406);
    CheChara* young = s.Put(214, 0, 0, Side::Player);
    CheChara* old = s.Put(234, 0, 1, Side::Player);
    CheChara* wizard = s.Put(220, 0, 2, Side::Player);
    CheChara* knight = s.Put(114, 0, 3, Side::Player);
    CheChara* enemy = s.Put(214, 6, 6, Side::Enemy);
    young->stealthHold = 99;  // set, not added
    s.ClearEvents();
    EXPECT_TRUE(reapers->Execute(nullptr, {}));
    EXPECT_TRUE(wizards->Execute(nullptr, {}));
    EXPECT_EQ(young->stealthHold, 40);
    EXPECT_EQ(old->stealthHold, 60);
    EXPECT_EQ(wizard->stealthHold, 50);
    EXPECT_EQ(knight->stealthHold, 0);
    EXPECT_EQ(enemy->stealthHold, 0);
    EXPECT_TRUE(s.engine.Events.empty());
}

// The damage is drawn directly and is no share of the attack. The range starts at the first
// parameter and ends at the second times the rank: from 5 to 20 for the Priest of rank 2, from 5
// to 10 for the others.
TEST_F(BuffsCampTwo, Buff408StrikesAgainWithTheDrawnDamage) {
    struct Case {
        const char* name;
        int32_t buffID;
        std::vector<int32_t> paras;
        int32_t attacker;
        int32_t upper;  // p1 x rank + 1
        std::string anime;
        // The third parameter decides under which id the damage is reported, not the id of the
        // buff: the Wizard's row is created as 408 and still reports as 409.
        int32_t record;
    };
    const std::vector<Case> cases = {
        {"Priest",
         408,
         {5, 10, 1},
         221,
         21,
         R"("ExtraEffect/shenshengshenpan_SkeletonData", "Skill/Shenshengshenpan")",
         408},
        {"Reaper", 409, {5, 10, 4}, 214, 11, R"("ExtraEffect/zuiechengfa_SkeletonData", "Skill/Zuiechengfa")", 409},
        // Any other line has no picture and reports as the second id.
        {"Wizard", 408, {5, 10, 0}, 210, 11, "", 409},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage local;
        BaseBuff* buff = Custom(local, c.buffID, BuffTiming::DoubleHit, c.paras);
        CheChara* attacker = local.Put(c.attacker, 3, 3, Side::Player);
        CheChara* defender = local.Put(310, 3, 4, Side::Enemy, {.hp = 1000});
        local.ClearEvents();
        local.random->Expect(5, c.upper, 7);
        EXPECT_TRUE(buff->Execute(attacker, {defender}));
        const std::string self = std::to_string(c.attacker) + "@(3,3)";
        Lines expected{"Timing 0.2 " + self + R"( - ["LianJi"])"};
        if (!c.anime.empty()) {
            expected.push_back("GameAnime 0 - - [" + c.anime + ", false, 2f, true, 0f, 3, 4]");
        }
        expected.push_back("CreateValue 0 310@(3,4) " + self + " [7]");
        expected.push_back("HPRefresh 0 310@(3,4) - [-7, 993, 1000, true]");
        EXPECT_EQ(local.NewEvents(), expected);
        local.random->ExpectAllUsed();
        EXPECT_EQ(BuffRecord(local.battle, c.attacker, c.record)->Damage(), 7);
        // Without a defender the buff answers true but neither draws nor shows a label.
        EXPECT_TRUE(buff->Execute(attacker, {}));
        EXPECT_TRUE(local.NewEvents().empty());
    }
}

// Rank 1 gives an upper bound of 10 x 1 + 1 = 11, below the lower bound of 30. Such a row has to
// stop with an exception rather than produce a number.
TEST_F(BuffsCampTwo, Buff408WithAnInvertedRangeIsAnError) {
    BaseBuff* buff = Custom(s, 408, BuffTiming::DoubleHit, {30, 10, 1});
    CheChara* priest = s.Put(211, 3, 3, Side::Player);
    CheChara* defender = s.Put(310, 3, 4, Side::Enemy);
    EXPECT_THROW(buff->Execute(priest, {defender}), EngineError);
    // Too few parameters for what the class reads is just as broken.
    BaseBuff* shortRow = Custom(s, 408, BuffTiming::DoubleHit, {30});
    EXPECT_THROW(shortRow->Execute(priest, {defender}), EngineError);
}

// One hit on the Alchemist sets off a chain: its own flask from 403, then 410, which replays the
// flask and after it the battle cry of 414. The first three labels look alike but come from 403,
// from 410 and from the replayed 403.
TEST_F(BuffsCampTwo, Buff410ReplaysTheAlchemistsFlasksAndBattleCry) {
    s.Buy(403);
    s.Buy(410);
    s.Buy(414);
    s.engine.rsrcGold = 10;
    CheChara* alchemist = s.Put(213, 3, 3, Side::Player, {.hp = 1000});
    s.Put(130, 0, 0, Side::Player);
    CheChara* attacker = s.Put(310, 3, 4, Side::Enemy, {.atk = 50, .hp = 1000});
    s.ClearEvents();
    // In order: the first flask spends 1 gold, the roll of 25 passes, the replayed flask spends 2,
    // and the cry chooses among one veteran, the character 130. A change in the order of the
    // replays shows up here first.
    random().Expect(1, 4, 1).Roll(25).Expect(1, 4, 2).Expect(0, 1, 0);
    attacker->DoAttack(alchemist, attacker->Atk(), false, false);
    EXPECT_EQ(Labels(s.engine), (Lines{R"(["FanJi"])", R"(["FanJi"])", R"(["FanJi"])", R"(["ZhanHou"])"}));
    random().ExpectAllUsed();
    // Ten less the 1 and 2 gold of the two flasks. They cost the attacker 10 and 20 hit points.
    EXPECT_EQ(s.engine.RsrcGold(), 7);
    EXPECT_EQ(attacker->HP(), 1000 - 10 - 20);
    // The veteran gains 40, the amount for an Alchemist of rank 1, on top of a speed of 100.
    EXPECT_EQ(s.engine.allCharas.at(1)->Speed(), 140);
}

// For a Priest, being hit fires its double-hit buffs, though it makes no attack itself. Unlike
// with the Alchemist, 410 adds no label here, so a single label is expected.
TEST_F(BuffsCampTwo, Buff410FiresAPriestsDoubleHitWithoutALabel) {
    s.Buy(410);
    s.Buy(401);
    CheChara* priest = s.Put(211, 3, 3, Side::Player, {.hp = 200});
    CheChara* friendly = s.Put(110, 3, 2, Side::Player, {.hp = 1000});
    friendly->hitPoint.SetFinalValue(500);
    CheChara* attacker = s.Put(310, 3, 4, Side::Enemy, {.atk = 50, .hp = 1000});
    s.ClearEvents();
    random().Roll(25);
    attacker->DoAttack(priest, attacker->Atk(), false, false);
    random().ExpectAllUsed();
    // Only the replayed heal shows a label: 53 percent of the Priest's 200 is 105.
    EXPECT_EQ(Labels(s.engine), Lines{R"(["LianJi"])"});
    EXPECT_EQ(friendly->HP(), 605);
}

// The roll comes before the class is looked at, so these three classes use up a draw without any
// effect. Moving the class check forward would shift the later draws of a battle.
TEST_F(BuffsCampTwo, Buff410DoesNothingForTheOtherClassesButStillRolls) {
    for (int32_t id : {210, 212, 214}) {
        SCOPED_TRACE(id);
        Stage local;
        BaseBuff* buff = local.Buy(410);
        CheChara* defender = local.Put(id, 3, 3, Side::Player);
        CheChara* attacker = local.Put(310, 3, 4, Side::Enemy);
        local.ClearEvents();
        local.random->Roll(1);
        EXPECT_TRUE(buff->Execute(defender, {attacker}));
        local.random->ExpectAllUsed();
        EXPECT_TRUE(local.engine.Events.empty());
        // Without an attacker there is no roll either.
        EXPECT_TRUE(buff->Execute(defender, {}));
    }
}

// A Psychic entering the board lets a random friend, itself included, perform its kill feature
// without a kill. The third parameter is the number of successes wanted and the fourth the class
// served. With no kill feature bought, the roll is the only draw and no label shows.
TEST_F(BuffsCampTwo, Buff412ReplaysKillFeaturesForANewcomer) {
    struct Draw {
        int32_t min, max, value;
    };
    struct Case {
        const char* name;
        std::vector<int32_t> paras;
        std::vector<int32_t> kills;  // kill rows bought
        std::vector<Draw> draws;     // after the roll
        Lines labels;
    };
    // The candidates are the Knight and the newcomer Psychic, in list order.
    const std::vector<Case> cases = {
        // Without a victim the servant rises on a drawn free cell.
        {"the Psychic raises a servant",
         {20, 5, 1, 2},
         {402, 306},
         {{0, 2, 1}, {0, 47, 5}, {-10, 11, 0}},
         {R"(["ZhanHou"])", R"(["ZhanSha"])"}},
        {"the Knight heals everyone", {20, 5, 1, 2}, {402, 306}, {{0, 2, 0}}, {R"(["ZhanHou"])", R"(["ZhanSha"])"}},
        {"no success wanted: one try", {20, 5, 0, 2}, {306}, {{0, 2, 1}}, {R"(["ZhanHou"])"}},
        {"no kill feature bought", {20, 5, 1, 2}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage local;
        Custom(local, 412, BuffTiming::BattleCry, c.paras);
        for (int32_t id : c.kills) {
            local.Buy(id);
        }
        local.Put(114, 0, 0, Side::Player, {.atk = 100});
        CheChara* psychic = local.Put(212, 3, 3, Side::None);
        local.ClearEvents();
        // The chance is 20 + 5 x rank 1, so 25 is the highest roll that passes.
        local.random->Roll(25);
        for (const Draw& d : c.draws) {
            local.random->Expect(d.min, d.max, d.value);
        }
        // The battle cry goes off when the newcomer is added, which is why it was made without a
        // side first. It is already in the list by then and so counts among the candidates.
        local.engine.AddChess(psychic, false, true);
        local.random->ExpectAllUsed();
        EXPECT_EQ(Labels(local.engine), c.labels);
    }
}

// The Psychic is the only candidate and buff 306 refuses it, so the wanted success never comes and
// the limit on tries must end the loop.
TEST_F(BuffsCampTwo, Buff412TriesWithoutSuccessCountTowardTheLimit) {
    Custom(s, 412, BuffTiming::BattleCry, {20, 5, 1, 2});
    s.Buy(306);  // no Knight on the board: the Psychic's tries never succeed
    CheChara* psychic = s.Put(212, 3, 3, Side::None);
    s.ClearEvents();
    ScriptedRandomSource& script = s.Rescript(ScriptedRandomSource::Mode::Fallback);
    script.Roll(25);
    s.engine.AddChess(psychic, false, true);
    // One roll for the chance and 99 tries. The assertion stops the test here if the count is off.
    ASSERT_EQ(script.DrawCount(), 100u);
    // Starts at 1 to leave out the roll; a bound of 1 means a choice among the Psychic alone.
    for (size_t i = 1; i < script.Log().size(); ++i) {
        EXPECT_EQ(script.Log()[i].max, 1);
    }
    EXPECT_EQ(Labels(s.engine), Lines{R"(["ZhanHou"])"});
}

// Veterans are the characters of rank 3 from either camp: 130 and 233 are candidates, 120 and the
// newcomer 223 aren't, hence the bound of 2. The gain follows the Alchemist's rank and not the
// veteran's: rank 2 gives 50, where rank 3 would give 60.
TEST_F(BuffsCampTwo, Buff414SpeedsUpARandomVeteran) {
    s.Buy(414);
    s.Put(130, 0, 0, Side::Player, {.spd = 100});
    CheChara* veteran = s.Put(233, 1, 1, Side::Player, {.spd = 100});
    s.Put(120, 2, 2, Side::Player);
    CheChara* alchemist = s.Put(223, 3, 3, Side::None);
    s.ClearEvents();
    random().Expect(0, 2, 1);
    s.engine.AddChess(alchemist, false, true);
    EXPECT_EQ(
        After(s.NewEvents(), 1),
        (Lines{
            R"(Timing 0.2 223@(3,3) - ["ZhanHou"])",
            R"(GameAnime 0 - - ["ExtraEffect/chundutilian_SkeletonData", "Skill/Chundutilian", false, 2f, true, 0f, 1, 1])",
            "SpdRefresh 0 233@(1,1) - [150]",
        }));
    random().ExpectAllUsed();
    EXPECT_EQ(veteran->Speed(), 150);
}

// Without a veteran on its side the buff answers true with no draw and no label. An Alchemist of
// rank 3 is a veteran itself and here the only one, so it speeds itself up from 100 to 160.
TEST_F(BuffsCampTwo, Buff414SpeedsUpItselfOrNobody) {
    BaseBuff* buff = s.Buy(414);
    CheChara* young = s.Put(213, 0, 0, Side::Player, {.spd = 100});
    s.ClearEvents();
    EXPECT_TRUE(buff->Execute(young, {}));
    EXPECT_TRUE(s.engine.Events.empty());

    CheChara* old = s.Put(233, 1, 1, Side::Player, {.spd = 100});
    random().Expect(0, 1, 0);
    EXPECT_TRUE(buff->Execute(old, {}));
    EXPECT_EQ(old->Speed(), 160);
    // Outside its class it is not its business.
    EXPECT_FALSE(buff->Execute(s.Put(212, 2, 2, Side::Player), {}));
}

}  // namespace
}  // namespace BuffsTest
