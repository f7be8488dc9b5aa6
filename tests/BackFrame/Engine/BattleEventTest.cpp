/*
 * Pins down the battle event as a value: the numbering of its types, its list of typed extras and
 * the text form of those extras. The tests build events with null source and target, fill them
 * through the Ev builders or EventValue, and read the extras back by position and exact kind. A
 * read that misses in kind or position has to throw a message saying what was found and what was
 * asked. Engine lists passed by address show later changes through an event already built.
 * Compile-time checks at the end make sure the number builders refuse their close neighbours.
 */
#include "BackFrame/Common/BattleEvent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackFrame/Common/EngineError.h"

using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::BtlEvtTypeName;
using Velmont::CellList;
using Velmont::EngineError;
using Velmont::EventExtras;
using Velmont::EventValue;
using Velmont::RsrcType;
using namespace Velmont;  // the Ev* builders

namespace {

// The screens know the event types by these values; a reordered or renumbered member
// breaks every replay.
TEST(BtlEvtTypeTest, KeepsTheFiftySevenValuesInTheirOrder) {
    // The position in this list is the numeric value: None is 0 and WaveRefresh, the last of 57
    // names, is 56.
    const std::vector<std::string> names = {
        "None",         "BattleData",    "CloseEftList", "DramaShow",     "ScreenShake",  "GameAnime",
        "GameAnimeOnChess", "MoveAnime", "GameAudio",    "GameInit",      "GameResult",   "GameStage",
        "UnlockTile",   "UnlockAudio",   "VictoryExp",   "Debug",         "CreateChess",  "CreateEffect",
        "CreateValue",  "ConflateAudio", "ConflateInfo", "BonusInfo",     "MoveChess",    "RemoveChess",
        "RsrcInfo",     "SelectEffect",  "BldingSet",    "BldingRankUp",  "BldObjRfh",    "CharaRankUp",
        "CharaAttack",  "CharaCure",     "CharaStealth", "CharaShake",    "ClearMark",    "EnemyInfo",
        "EnemyPosition", "SkillName",    "Timing",       "Achieve_S_B",   "Achieve_Step", "Achieve_Chara",
        "Achieve_Rsrc", "Achieve_Move",  "SupplyEffect", "SupplyCD",      "ArmorRefresh", "AtkRefresh",
        "HPRefresh",    "SpdRefresh",    "SkillRefresh", "InfoRefresh",   "GoldRefresh",  "IronRefresh",
        "StepRefresh",  "WoodRefresh",   "WaveRefresh"};
    // This has to be an assertion that stops the test, because the loop below indexes the names by
    // value and would read past the end if the enum had grown.
    ASSERT_EQ(static_cast<int32_t>(names.size()), Velmont::BtlEvtTypeCount);
    for (int32_t value = 0; value < Velmont::BtlEvtTypeCount; ++value) {
        EXPECT_EQ(BtlEvtTypeName(static_cast<BtlEvtType>(value)), names[static_cast<size_t>(value)]) << value;
    }
    EXPECT_EQ(static_cast<int32_t>(BtlEvtType::CreateChess), 16);
    EXPECT_EQ(static_cast<int32_t>(BtlEvtType::BldObjRfh), 28);
    EXPECT_EQ(static_cast<int32_t>(BtlEvtType::WaveRefresh), 56);
    // 57 is the first value past the end and -1 lies before the start. Both must give a numbered
    // fallback text instead of indexing the name table.
    EXPECT_EQ(BtlEvtTypeName(static_cast<BtlEvtType>(57)), "BtlEvtType(57)");
    EXPECT_EQ(BtlEvtTypeName(static_cast<BtlEvtType>(-1)), "BtlEvtType(-1)");
}

TEST(BattleEventTest, StoresItsFieldsAndOnlyTheDelayChanges) {
    BattleEvent event(nullptr, nullptr, 0.5f, BtlEvtType::CreateChess, {EvBool(true), EvInt(10), EvInt(20)});
    EXPECT_EQ(event.Source(), nullptr);
    EXPECT_EQ(event.Target(), nullptr);
    EXPECT_EQ(event.Type(), BtlEvtType::CreateChess);
    EXPECT_FLOAT_EQ(event.Delay(), 0.5f);
    event.SetDelay(0.05f);
    EXPECT_FLOAT_EQ(event.Delay(), 0.05f);
    EXPECT_EQ(event.ExtraCount(), 3u);

    BattleEvent none(nullptr, nullptr, 0.0f, BtlEvtType::UnlockAudio);
    EXPECT_TRUE(none.Extras().empty());
    EXPECT_EQ(none.ExtrasText(), "[]");
}

TEST(BattleEventTest, ReadsEachValueByPositionAndExactKind) {
    const CellList cells = {{1, 2}, {3, 4}};
    BattleEvent event(nullptr, nullptr, 0.0f, BtlEvtType::Debug,
                      {EvInt(-3), EvUInt(21u), EvFloat(1.3f), EvBool(false), EvStr("Chess/ChessMove"),
                       EventValue(RsrcType::Wood), EventValue(proto::SD_Hard), EvCells(cells), EvNull()});
    EXPECT_EQ(event.GetInt(0), -3);
    EXPECT_EQ(event.GetUInt(1), 21u);
    // The comparison is exact on purpose: the float is stored and returned unchanged, so no
    // rounding tolerance is needed.
    EXPECT_EQ(event.GetFloat(2), 1.3f);
    EXPECT_FALSE(event.GetBool(3));
    EXPECT_EQ(event.GetString(4), "Chess/ChessMove");
    EXPECT_EQ(event.Get<RsrcType>(5), RsrcType::Wood);
    EXPECT_EQ(event.Get<proto::StageDegree>(6), proto::SD_Hard);
    EXPECT_EQ(event.Get<CellList>(7), cells);
    EXPECT_TRUE(event.Holds<std::monostate>(8));
    // Holds answers false where Get would throw. Position 1 has a uint, which does not count as an
    // int, and position 9 is one past the last of the nine extras.
    EXPECT_FALSE(event.Holds<int32_t>(1));
    EXPECT_FALSE(event.Holds<int32_t>(9));
}

TEST(BattleEventTest, ReadingTheWrongKindOrAMissingPositionThrows) {
    BattleEvent event(nullptr, nullptr, 0.0f, BtlEvtType::VictoryExp, {EvUInt(21u)});
    // The try block is used instead of EXPECT_THROW because the message matters too. It must name
    // the event type and both kinds, so that a mismatch can be traced from the log alone.
    try {
        event.GetInt(0);
        FAIL() << "an int read of a uint must throw";
    } catch (const EngineError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("VictoryExp"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("holds uint, read as int"));
    }
    try {
        event.GetUInt(1);
        FAIL() << "a read past the end must throw";
    } catch (const EngineError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("no extra 1 (of 1) to read as uint"));
    }
    EXPECT_THROW(event.Get<float>(0), EngineError);
    EXPECT_THROW(event.Get<const BuffConfig*>(0), EngineError);
}

// Producers pass the engine's own lists; the screen must see them as they are when it
// plays the event.
TEST(BattleEventTest, LiveListsAreHeldByPointerAndShowPlayTimeState) {
    std::vector<ChessGame::BaseSupply*> supplies;
    std::vector<const BuildingConfig*> buildings;
    BattleEvent event(nullptr, nullptr, 0.2f, BtlEvtType::GameInit,
                      {EventValue(&supplies), EventValue(&buildings), EvInt(3)});
    EXPECT_EQ(event.Get<const std::vector<ChessGame::BaseSupply*>*>(0), &supplies);
    // The list grows after the event was built. The size of 1 read below can come only from
    // following the pointer, not from a snapshot taken at construction.
    buildings.push_back(nullptr);
    EXPECT_EQ(event.Get<const std::vector<const BuildingConfig*>*>(1)->size(), 1u);
    // The text is also made from the present state: the supplies appear as a count, the buildings
    // one by one, and a null entry prints as null.
    EXPECT_EQ(event.ExtrasText(), "[Supplies(0), Building[null], 3]");
}

TEST(BattleEventTest, ExtrasTextShowsEveryKindDistinctly) {
    const std::vector<const BuffConfig*> emptyOffer;
    // Suffixes and prefixes keep look-alikes apart: 12 is an int, 3u a uint, 0.02f a float. A
    // typed null pointer keeps its kind, as in Drama:null, while EvNull prints a bare null.
    BattleEvent event(nullptr, nullptr, 0.0f, BtlEvtType::None,
                      {EvInt(12), EvUInt(3u), EvFloat(0.02f), EvBool(true), EvStr("a"), EventValue(RsrcType::Gold),
                       EventValue(proto::SD_Eazy), EvCells({{0, 1}, {2, 3}}), EvNull(),
                       EventValue(static_cast<const DramaConfig*>(nullptr)), EventValue(emptyOffer),
                       EventValue(static_cast<const ChessGame::Board*>(nullptr))});
    EXPECT_EQ(event.ExtrasText(),
              "[12, 3u, 0.02f, true, \"a\", RsrcType(1), StageDegree(0), [[0,1],[2,3]], null, Drama:null, Buff[], "
              "Board:null]");
}

// The builders refuse values of a neighbouring kind at compile time.
template <class T>
concept IntBuildable = requires(T value) { EvInt(value); };
template <class T>
concept UIntBuildable = requires(T value) { EvUInt(value); };
template <class T>
concept FloatBuildable = requires(T value) { EvFloat(value); };

static_assert(IntBuildable<int32_t>);
// Without these refusals a bool or double would convert silently to int, and the reader's
// exact-kind check would then fail only at run time.
static_assert(!IntBuildable<uint32_t> && !IntBuildable<bool> && !IntBuildable<double> && !IntBuildable<int64_t>);
static_assert(UIntBuildable<uint32_t>);
static_assert(!UIntBuildable<int32_t>);
static_assert(FloatBuildable<float>);
static_assert(!FloatBuildable<double>);

}  // namespace
