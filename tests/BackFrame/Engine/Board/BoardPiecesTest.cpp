// Pieces and their properties outside of combat.

#include <gtest/gtest.h>

#include <limits>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/Object/BaseProperty.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Engine/Board/BoardTestSupport.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "BackFrame/Common/DataErrors.h"
#include "Config/ResourceConfigMgr.h"

namespace BoardTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;

// Serves as the saturation value expected from the properties and, widened to 64 bits, as the base
// for inputs that no 32-bit variable could hold.
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// A property keeps its value between 0 and the maximum and stores what was cut off as a
// non-negative amount on the side where it fell. With a maximum of 10, assigning 15 leaves 10 and
// a positive overflow of 5, while -5 leaves 0 and a negative overflow of 5. An amount too large
// for 32 bits is held at the largest int32_t instead of wrapping.
TEST(BoardPropertyTest, ClampsAndRecordsTheOverflowOfTheLastAssignment) {
    struct Case {
        const char* name;
        int64_t value;
        int32_t max;
        int32_t final, negative, positive;
    };
    // The last two rows multiply in int64_t. Three times the largest int32_t is still far above 32
    // bits after the 10 is taken off, so the recorded overflow has to saturate at kIntMax.
    const std::vector<Case> cases = {
        {"below zero", -5, 10, 0, 5, 0},
        {"above the maximum", 15, 10, 10, 0, 5},
        {"inside", 7, 10, 7, 0, 0},
        {"at the maximum", 10, 10, 10, 0, 0},
        {"an excess beyond 32 bits", int64_t{kIntMax} * 3, 10, 10, 0, kIntMax},
        {"a shortfall beyond 32 bits", -int64_t{kIntMax} * 3, 10, 0, kIntMax, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The constructor and the setter are held to the same expected numbers, so both ways of
        // giving a value must clamp and record alike.
        const BaseProperty built(c.value, c.max);
        EXPECT_EQ(built.FinalValue(), c.final);
        EXPECT_EQ(built.NegativeOverflow(), c.negative);
        EXPECT_EQ(built.PositiveOverflow(), c.positive);
        BaseProperty set(3, c.max);
        // This leaves a negative overflow of 1. The value 7 in the "inside" row expects 0
        // afterwards, so an assignment has to reset both overflow fields even when it cuts nothing
        // itself.
        set.SetFinalValue(-1);
        set.SetFinalValue(c.value);  // the earlier shortfall is forgotten
        EXPECT_EQ(set.FinalValue(), c.final);
        EXPECT_EQ(set.NegativeOverflow(), c.negative);
        EXPECT_EQ(set.PositiveOverflow(), c.positive);
    }
}

// ResetMaxValue takes a change, not a new maximum, and keeps the result between 1 and the cap. On
// a rise the value grows by the requested change: 7 of 10 with +5 and a cap of 12 becomes 12 of
// 12, although the maximum itself rose by just 2. On a fall the value is touched only if it
// exceeds the new maximum, so 4 of 10 with -3 stays 4 of 7.
TEST(BoardPropertyTest, ResettingTheMaximumHealsOnARiseAndOnlyCutsOnAFall) {
    struct Case {
        const char* name;
        int32_t value, max, change, cap;
        int32_t newValue, newMax;
    };
    // The last row adds kIntMax to numbers near two billion. Both sums leave the 32-bit range, so
    // they must be formed in a wider type before the cap is applied, or they would overflow.
    const std::vector<Case> cases = {
        {"a cut below one stops at one", 7, 10, -20, 100, 1, 1},
        {"a rise heals by as much", 7, 10, 5, 100, 12, 15},
        {"a rise stops at the cap", 7, 10, 5, 12, 12, 12},
        {"a small cut leaves a lower value", 4, 10, -3, 100, 4, 7},
        {"no change", 7, 10, 0, 100, 7, 10},
        {"a rise past 32 bits stops at the cap", 1999999990, 1999999995, kIntMax, BattleEngine::MaxPptValue,
         BattleEngine::MaxPptValue, BattleEngine::MaxPptValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseProperty property(c.value, c.max);
        property.SetFinalValue(c.max + int64_t{3});  // an overflow the reset leaves alone
        property.SetFinalValue(c.value);
        // The assignment just above has already zeroed the overflow, so a marker is written
        // straight into the field. A reset that went through SetFinalValue would replace the 9,
        // for instance with the excess of 6 when 7 is cut to a maximum of 1.
        property.positiveOverflow = 9;
        property.ResetMaxValue(c.change, c.cap);
        EXPECT_EQ(property.FinalValue(), c.newValue);
        EXPECT_EQ(property.MaxValue(), c.newMax);
        EXPECT_EQ(property.PositiveOverflow(), 9);
    }
}

// A new fixture is built for each test, so the tables exist before a test body starts and stay
// until it ends. Fixtures derived from this one can rely on them in their own member initializers,
// because base members are constructed first.
class BoardPiecesTest : public ::testing::Test {
protected:
    BoardTables tables;
    // Both lookups return references, not copies. Tests below compare the address of a piece's
    // Cfg() with the address of the row found here.
    const CharaConfig& Chara(int32_t id) { return CharaConfigMgr::Instance().Get(id); }
    const ResourceConfig& Rsrc(int32_t id) { return ResourceConfigMgr::Instance().Get(id); }
};

// Attack and hit points start from the larger of the row's value and the given one, are then
// multiplied by the factor and cut to a whole number: 300 times the widened 1.3f is just under 390
// and gives 389. Speed takes the larger value too but adds the random draw instead of the factor,
// so 50 against the row's 100 with a draw of 3 gives 103.
TEST_F(BoardPiecesTest, ACharacterMakesOneSpeedDrawAndTakesTheMergeFactorInDouble) {
    auto owned = std::make_unique<ScriptedRandomSource>();
    // The engine takes ownership of the source in the next line. This plain pointer is kept to go
    // on scripting it and is valid only as long as the engine lives.
    ScriptedRandomSource* script = owned.get();
    TestEngine engine(2, 2, std::move(owned));
    struct Case {
        const char* name;
        double intensify;
        int32_t atk, hp, spd, jitter;
        int32_t wantAtk, wantHP, wantSpeed;
    };
    // The float is widened before multiplying, so its small shortfall against 1.3 survives: 100
    // times it is about 129.999995 and truncates to 129. A product formed in float would round to
    // 130.
    const double factor = static_cast<double>(BaseEngine::CharaMultiValue);
    const std::vector<Case> cases = {
        {"row values", 1.0, 0, 0, 0, -10, 100, 1000, 90},
        {"1.3f widened: 100 gives 129", factor, 0, 0, 0, 10, 129, 1299, 110},
        {"given values above the row's; speed takes no factor", factor, 300, 2000, 150, 0, 389, 2599, 150},
        {"given values below the row's", 1.0, 50, 500, 50, 3, 100, 1000, 103},
        {"a set-up merge can come out below the row", 1.0 / factor, 0, 0, 0, 0, 76, 769, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One draw is scripted for each construction, with the bounds -10 and 11. Together with
        // ExpectAllUsed after the loop, this pins the number of draws, which must not change if
        // scripted or seeded sequences are to stay aligned.
        script->Expect(-10, 11, c.jitter);
        const CheChara chara(Chara(110), 1, 0, c.intensify, c.atk, c.hp, c.spd, &engine);
        EXPECT_EQ(chara.Atk(), c.wantAtk);
        EXPECT_EQ(chara.HP(), c.wantHP);
        EXPECT_EQ(chara.MaxHP(), c.wantHP);
        EXPECT_EQ(chara.Speed(), c.wantSpeed);
        EXPECT_EQ(chara.Armor(), 0);
        EXPECT_EQ(chara.State(), CharaState::Alive);
        EXPECT_EQ(chara.LockWay(), LockChara::RandomEnemy);
        EXPECT_EQ(chara.Name(), "Piece");
        EXPECT_EQ(chara.Des(), "A piece");
        EXPECT_EQ(chara.Rank(), 1);
        EXPECT_EQ(chara.attack.MaxValue(), BattleEngine::MaxPptValue);
        EXPECT_EQ(chara.speed.MaxValue(), BattleEngine::MaxSpdValue);
    }
    script->ExpectAllUsed();
    // Constructing a character announces nothing; whoever puts it into play has to raise the
    // events.
    EXPECT_TRUE(engine.Events.empty());
}

// Numeric properties raise their refresh event even for a change of 0, and the event carries the
// clamped result: attack 100 with -500 reports 0. The targeting rule, the stealth hold, the skill
// rate and an unknown type raise none, and the unknown type does not throw either.
TEST_F(BoardPiecesTest, ChangePropertyAnnouncesEachChangeEvenOfZero) {
    struct Case {
        PropertyType type;
        int32_t change;
        std::vector<std::string> events;
    };
    // A change of maximum HP reports the requested change, then two equal figures after it: -400
    // on 1000 gives -400, 600, 600. Stealth differs from the numeric types, since 0 on an
    // unstealthed piece and the value 2 are both silent.
    const std::vector<Case> cases = {
        {PropertyType::Atk, 25, {"AtkRefresh [125]"}},
        {PropertyType::Atk, 0, {"AtkRefresh [100]"}},
        {PropertyType::Atk, -500, {"AtkRefresh [0]"}},
        {PropertyType::Atk, kIntMax, {"AtkRefresh [2000000000]"}},
        {PropertyType::MaxHP, 300, {"HPRefresh [300, 1300, 1300, false]"}},
        {PropertyType::MaxHP, 0, {"HPRefresh [0, 1000, 1000, false]"}},
        {PropertyType::MaxHP, -400, {"HPRefresh [-400, 600, 600, false]"}},
        {PropertyType::Speed, -5, {"SpdRefresh [95]"}},
        {PropertyType::Speed, 20000, {"SpdRefresh [10000]"}},
        {PropertyType::Armor, 40, {"ArmorRefresh [40, 40]"}},
        {PropertyType::Armor, 0, {"ArmorRefresh [0, 0]"}},
        {PropertyType::LockWay, 3, {}},
        {PropertyType::StealthHold, 60, {}},
        {PropertyType::Stealth, 1, {"CharaStealth [true]"}},
        {PropertyType::Stealth, 0, {}},
        {PropertyType::Stealth, 2, {}},
        {PropertyType::SklRate, 5, {}},
        {static_cast<PropertyType>(77), 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int32_t>(c.type)) + " by " + std::to_string(c.change));
        // Each row gets its own engine and character, so no change carries over. The draw of 0
        // leaves speed at exactly 100, which makes -5 come out as 95.
        auto owned = std::make_unique<ScriptedRandomSource>();
        owned->Answer(0);
        TestEngine engine(1, 1, std::move(owned));
        CheChara chara(Chara(110), 0, 0, 1.0, 0, 0, 0, &engine);
        chara.ChangeProperty(c.change, c.type);
        std::vector<std::string> texts;
        for (const BattleEvent& event : engine.Events) {
            EXPECT_EQ(event.Source(), &chara);
            texts.push_back(BtlEvtTypeName(event.Type()) + " " + event.ExtrasText());
        }
        EXPECT_EQ(texts, c.events);
    }
}

// Three stealth calls yield two events, because the second 1 finds the flag already set. The rule
// fields are checked by reading them back, as they leave no event to look at.
TEST_F(BoardPiecesTest, ChangePropertySetsTheRuleFieldsAndStealthOnlyOnAChange) {
    auto owned = std::make_unique<ScriptedRandomSource>();
    owned->Answer(0);
    TestEngine engine(1, 1, std::move(owned));
    CheChara chara(Chara(110), 0, 0, 1.0, 0, 0, 0, &engine);
    chara.ChangeProperty(3, PropertyType::LockWay);
    chara.ChangeProperty(60, PropertyType::StealthHold);
    chara.ChangeProperty(1, PropertyType::Stealth);
    chara.ChangeProperty(1, PropertyType::Stealth);
    chara.ChangeProperty(0, PropertyType::Stealth);
    EXPECT_EQ(chara.LockWay(), LockChara::MostAtkEnemy);
    EXPECT_EQ(chara.stealthHold, 60);
    EXPECT_FALSE(chara.Stealth());
    EXPECT_EQ(EventTexts(engine.Events),
              (std::vector<std::string>{"CharaStealth #110@(0,0) [true]", "CharaStealth #110@(0,0) [false]"}));
}

// Ranking up replaces attack and hit points with the next row's values, so the added 999 attack is
// lost, while armour and stealth stay. Speed becomes the larger of the current value and the
// row's.
TEST_F(BoardPiecesTest, RankUpTakesTheNextRowsValuesButKeepsAHigherSpeed) {
    auto owned = std::make_unique<ScriptedRandomSource>();
    // The answers are used in the order of construction: 10 for fast, -10 for slow and 0 for the
    // top-rank piece made near the end.
    owned->Answer(10).Answer(-10).Answer(0);
    TestEngine engine(2, 2, std::move(owned));
    CheChara* fast = PutChara(engine, 120, 0, 0);
    CheChara* slow = PutChara(engine, 120, 0, 1);
    fast->ChangeProperty(50, PropertyType::Speed);
    fast->ChangeProperty(999, PropertyType::Atk);
    fast->ChangeProperty(40, PropertyType::Armor);
    fast->ChangeProperty(1, PropertyType::Stealth);
    // The pointer is used again after the removal, so taking a piece off the board must not
    // destroy it. It also keeps its square, as the (0,1) in its later events shows, and its
    // InfoRefresh then carries false.
    engine.RemoveChess(slow);  // now on neither side
    engine.Events.clear();

    fast->RankUp();
    slow->RankUp();
    EXPECT_EQ(fast->ID(), 130);
    EXPECT_EQ(fast->Rank(), 3);
    EXPECT_EQ(fast->Atk(), 400);
    EXPECT_EQ(fast->HP(), 4000);
    EXPECT_EQ(fast->MaxHP(), 4000);
    EXPECT_EQ(fast->Speed(), 170);  // 110 + 10 + 50 beats the row's 120
    EXPECT_EQ(slow->Speed(), 120);  // 110 - 10 does not
    EXPECT_EQ(fast->Armor(), 40);
    EXPECT_TRUE(fast->Stealth());
    // The rank-up event already names row 130, so the new row is in place before anything is
    // announced, and InfoRefresh follows it.
    EXPECT_EQ(EventTexts(engine.Events),
              (std::vector<std::string>{"CharaRankUp #130@(0,0)", "InfoRefresh #130@(0,0) [true, 4000]",
                                        "CharaRankUp #130@(0,1)", "InfoRefresh #130@(0,1) [false, 4000]"}));

    // The top rank has no next row: nothing changes and nothing is announced.
    CheChara* top = engine.NewPiece<CheChara>(Chara(150), 1, 0, 1.0, 0, 0, 0, &engine);
    engine.Events.clear();
    // The next row has to be looked up before any field is written or event raised. Otherwise the
    // exception would leave a half-changed piece.
    EXPECT_THROW(top->RankUp(), MissingIdError);
    EXPECT_EQ(top->ID(), 150);
    EXPECT_TRUE(engine.Events.empty());
}

// The row passed in selects the class, not the rank: a rank 2 piece given row 111 ends on row 121.
// The attack of 205 still carries the earlier raise of 5, unlike after RankUp, and a single
// InfoRefresh is sent without a rank-up event.
TEST_F(BoardPiecesTest, ChangeServiceBecomesTheOtherClassAtTheSameRank) {
    auto owned = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback);
    TestEngine engine(2, 2, std::move(owned));
    CheChara* chara = PutChara(engine, 120, 0, 0);
    chara->ChangeProperty(5, PropertyType::Atk);
    engine.Events.clear();
    chara->ChangeService(Chara(111));
    EXPECT_EQ(chara->ID(), 121);
    EXPECT_EQ(&chara->Cfg(), &Chara(121));
    EXPECT_EQ(chara->Rank(), 2);
    EXPECT_EQ(chara->Atk(), 205);
    EXPECT_EQ(chara->HP(), 2000);
    EXPECT_EQ(EventTexts(engine.Events), (std::vector<std::string>{"InfoRefresh #121@(0,0) [true, 2000]"}));

    // A row of the same class at another rank leads to this character's own rank.
    chara->ChangeService(Chara(131));
    EXPECT_EQ(chara->ID(), 121);
}

// Revive sets the state back to Alive and fills hit points up to the maximum of 1000. It raises no
// event, so a caller that wants the change shown must announce it.
TEST_F(BoardPiecesTest, ReviveRestoresLifeSilently) {
    auto owned = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback);
    TestEngine engine(1, 1, std::move(owned));
    CheChara chara(Chara(110), 0, 0, 1.0, 0, 0, 0, &engine);
    chara.hitPoint.SetFinalValue(0);
    chara.state = CharaState::Dead;
    chara.Revive();
    EXPECT_EQ(chara.State(), CharaState::Alive);
    EXPECT_EQ(chara.HP(), 1000);
    EXPECT_TRUE(engine.Events.empty());
}

// A range of 0 means pinned, and ChangeRange leaves it at 0 whatever the change. Other ranges do
// not drop below 1, so 2 with -3 gives 1, and a rise past the largest int32_t stays there. Because
// SetUnmoveable works by setting the range to 0, a later bonus cannot free the piece.
TEST_F(BoardPiecesTest, RangesDistancesAndPins) {
    struct Case {
        int32_t range, change, result;
    };
    for (const Case& c : std::vector<Case>{{2, -3, 1}, {0, 5, 0}, {0, -5, 0}, {1, 2, 3}, {kIntMax, 1, kIntMax}}) {
        SCOPED_TRACE(std::to_string(c.range) + " by " + std::to_string(c.change));
        TestEngine engine(1, 1, nullptr);
        CheRsrc rsrc(Rsrc(110), 0, 0, &engine);
        rsrc.range = c.range;
        rsrc.ChangeRange(c.change);
        EXPECT_EQ(rsrc.Range(), c.result);
    }

    TestEngine engine(4, 4, nullptr);
    CheRsrc a(Rsrc(110), 0, 3, &engine);
    CheRsrc b(Rsrc(110), 3, 1, &engine);
    // Distance is the sum of the row and column differences: 3 rows plus 2 columns make 5, the
    // same from either end.
    EXPECT_EQ(a.DistanceTo(&b), 5);
    EXPECT_EQ(b.DistanceTo(&a), 5);
    EXPECT_THROW(a.DistanceTo(nullptr), EngineError);
    a.SetUnmoveable();
    EXPECT_EQ(a.Range(), 0);
    EXPECT_EQ(EventTexts(engine.Events), (std::vector<std::string>{"CloseEftList #110@(0,3)"}));
}

// The bonus of 6 is added during construction: 1 becomes 7 for the resource and 2 becomes 8 for
// the character. It is not part of the row, which is why a later row update replaces it.
TEST_F(BoardPiecesTest, RolePlayingPiecesMoveSixFurtherAndIgnoreTheirExtraRange) {
    TestEngine rpg(2, 2, std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback), 10000,
                   EngineKind::RPG);
    CheRsrc rsrc(Rsrc(110), 0, 0, &rpg);
    EXPECT_EQ(rsrc.Range(), 7);
    // FinalRange leaves this 4 out of its result and also clears the field, so it cannot leak into
    // a later query.
    rsrc.tempRange = 4;
    EXPECT_EQ(rsrc.FinalRange(), 7);
    EXPECT_EQ(rsrc.TempRange(), 0);
    CheChara chara(Chara(112), 0, 1, 1.0, 0, 0, 0, &rpg);
    EXPECT_EQ(chara.Range(), 8);
    chara.ConfingUpdate(Chara(122));  // a new row brings its own range, without the bonus
    EXPECT_EQ(chara.Range(), 2);
    EXPECT_EQ(chara.Rank(), 1);

    // In a training engine the row's range of 1 stands without the bonus, and the extra range of 4
    // is again not counted.
    TestEngine training(1, 1, nullptr, 1, EngineKind::Training);
    CheRsrc plain(Rsrc(110), 0, 0, &training);
    plain.tempRange = 4;
    EXPECT_EQ(plain.FinalRange(), 1);
    // A piece cannot be built without an engine; the constructor throws instead of keeping a null
    // pointer.
    EXPECT_THROW(CheRsrc(Rsrc(110), 0, 0, nullptr), EngineError);
}

// Ranks are separate rows, 110 to 112, and a step swaps the piece's row along with its id and
// rank. Stepping down from rank 1 is a silent no-op, whereas stepping up from the top throws.
TEST_F(BoardPiecesTest, AResourceWalksItsRanks) {
    TestEngine engine(1, 1, nullptr);
    CheRsrc rsrc(Rsrc(110), 0, 0, &engine);
    rsrc.RankDown();  // rank 1: nothing, not even an event
    EXPECT_EQ(rsrc.ID(), 110);
    EXPECT_TRUE(engine.Events.empty());

    rsrc.RankUp();
    EXPECT_EQ(rsrc.ID(), 111);
    EXPECT_EQ(rsrc.Rank(), 2);
    EXPECT_EQ(&rsrc.Cfg(), &Rsrc(111));
    rsrc.RankUp();
    EXPECT_EQ(rsrc.Rank(), 3);
    rsrc.RankDown();
    EXPECT_EQ(rsrc.ID(), 111);
    EXPECT_EQ(rsrc.Rank(), 2);
    // Each step up sends two events and the step down sends only InfoRefresh, which gives five in
    // all.
    EXPECT_EQ(EventTypes(engine.Events), (std::vector<std::string>{"CharaRankUp", "InfoRefresh", "CharaRankUp",
                                                                     "InfoRefresh", "InfoRefresh"}));
    EXPECT_EQ(engine.Events.back().ExtrasText(), "[true]");

    // Past the top there is no row: the piece stays.
    CheRsrc top(Rsrc(112), 0, 0, &engine);
    engine.Events.clear();
    EXPECT_THROW(top.RankUp(), MissingIdError);
    EXPECT_EQ(top.ID(), 112);
    EXPECT_TRUE(engine.Events.empty());
}

// Member order matters here: the record is handed to the engine's initializer, so it must be
// declared first. That also means it is destroyed after the engine.
class BoardBuildingTest : public BoardPiecesTest {
protected:
    TestRecord record;
    std::unique_ptr<ChessEngine> engine = MakeChessEngine(StageInput(102), record);
    const BuildingConfig& Row(int32_t id) { return BuildingConfigMgr::Instance().Get(id); }
};

// Numbered marks take the effect's parameters by index, so {0} becomes 7 and {1} becomes 8. An
// index past the end, as in {5}, becomes -1, and a mark that is not a number, {x}, is left as
// written. The side comes from the building's square and is filled in even without an effect.
TEST_F(BoardBuildingTest, RealDesFillsMarksFromTheEffectAndTheEffectSquare) {
    CheBldng building(Row(100), 2, BuildingSlotColumn, engine.get());
    EXPECT_EQ(building.RealRange(), 0);
    EXPECT_EQ(building.Rank(), 1);
    EXPECT_EQ(building.Range(), 0);
    // Without an effect only the square's side can be read.
    building.effect = nullptr;
    EXPECT_EQ(building.RealDes(),
              "Side <color=#60FF6B>1</color>, first {0}, second {1}, past {5}, bad {x}, again {0}");
    building.effect = engine->NewEffect<TestBldEffect>(&building, engine.get(), Row(100).Paras());
    EXPECT_EQ(building.RealDes(),
              "Side <color=#60FF6B>1</color>, first <color=#60FF6B>7</color>, second <color=#60FF6B>8</color>, "
              "past <color=#60FF6B>-1</color>, bad {x}, again <color=#60FF6B>7</color>");

    CheBldng wide(Row(101), 3, BuildingSlotColumn, engine.get());
    EXPECT_EQ(wide.RealRange(), 1);
    // Cutting at 26 characters compares just the side number and part of its closing tag, so the
    // rest of this row's text does not matter.
    EXPECT_EQ(wide.RealDes().substr(0, 26), "Side <color=#60FF6B>3</col");
}

// The extra cost follows the rank, 10 at rank 1 and 30 at rank 3. The effect is told after the
// rank has been raised, so on the step from 2 to 3 it reads 3.
TEST_F(BoardBuildingTest, RankUpRaisesThePriceAndTellsTheEffect) {
    CheBldng building(Row(100), 2, BuildingSlotColumn, engine.get());
    struct RankEffect final : BaseBldEffect {
        using BaseBldEffect::BaseBldEffect;
        std::vector<int32_t> seen;
        void RankUp(CheBldng* iSource) override { seen.push_back(iSource->Rank()); }
    };
    RankEffect* effect = engine->NewEffect<RankEffect>(&building, engine.get(), std::vector<int32_t>{});
    EXPECT_EQ(building.RankUpExtraCost(), 10);
    // This first step happens before the recording effect is attached, so it is missing from the
    // list checked below.
    building.RankUp();
    building.effect = effect;
    building.RankUp();
    EXPECT_EQ(building.Rank(), 3);
    EXPECT_EQ(building.RankUpExtraCost(), 30);
    EXPECT_EQ(effect->seen, (std::vector<int32_t>{3}));

    TestBldEffect* hooks = engine->NewEffect<TestBldEffect>(&building, engine.get(), std::vector<int32_t>{});
    building.effect = hooks;
    // The two arguments reach the effect unchanged, including the -1, which is passed on without a
    // range check.
    building.ExecuteEffect(4, -1);
    ASSERT_EQ(hooks->calls.size(), 1u);
    EXPECT_EQ(hooks->calls[0].row, 4);
    EXPECT_EQ(hooks->calls[0].newIdx, -1);
}

// The result is the piece's own range, plus what the stage building adds to the temporary range,
// plus the modifier for its kind. The resource gets 1 + 4 + 2 = 7 and the character 1 + 3 = 4,
// each without the other's modifier.
TEST_F(BoardBuildingTest, FinalRangeAddsTheStageBuildingAndTheModifierOfTheKind) {
    ClearBoard(*engine);
    CheRsrc* rsrc = PutRsrc(*engine, 110, 1, 1);
    CheChara* chara = PutChara(*engine, 110, 2, 2);
    engine->CheRsrcRangePlus = 2;
    engine->CheCharaRangePlus = 3;
    TestBldEffect* stage = PutBuilding(*engine, 101, 0);
    // The effect is called with the square of the piece whose range is asked for. It answers by
    // adding to that piece's temporary range, not by returning a number.
    stage->OnExecute = [&](int32_t iRow, int32_t iCol) {
        if (iRow == 1 && iCol == 1) {
            rsrc->SetTempRange(rsrc->TempRange() + 4);
        }
    };
    // This leftover must be dropped before the stage building is asked; if it were kept, the
    // resource would reach 16 instead of 7.
    rsrc->tempRange = 9;
    EXPECT_EQ(rsrc->FinalRange(), 1 + 4 + 2);
    EXPECT_EQ(chara->FinalRange(), 1 + 3);
    // One call is made per range query, and the second carries the character's square (2,2). The
    // callback adds nothing there.
    ASSERT_EQ(stage->calls.size(), 2u);
    EXPECT_EQ(stage->calls[1].row, 2);
    EXPECT_EQ(stage->calls[1].newIdx, 2);
}

}  // namespace
}  // namespace BoardTest
