// The story screen's event player over the shipped scene: crafted events on a real stage's
// screen (its opening replayed), timed with 1 ms frames; and what the handlers show.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/BattleEvent.h"
#include "Config/DramaConfigMgr.h"
#include "Platform/Core/Time.h"
#include "StoryFixture.h"
#include "UIFrame/Animetor/RestStepObj.h"
#include "UIFrame/Animetor/TextAnimator.h"
#include "UIFrame/GameField/Controller/ChessInfoCtrler.h"
#include "UIFrame/GameField/Object/BuildTapObj.h"
#include "UIFrame/GameField/Object/ChessSimpleObj.h"
#include "UIFrame/GameField/Object/WaveObj.h"
#include "BackFrame/ChessFrame/Object/CheChief.h"

namespace StoryTest {
namespace {

using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::EvBool;
using Velmont::EvInt;
using Velmont::EvStr;

// One frame lasts 1 ms, so the 0.0025 s allowed in the timing checks is two and a half frames.
constexpr float kTick = 0.001f;

class StoryPlayerTest : public StoryFixture {
protected:
    // StartStage leaves the board after its opening; the list and the collected errors are then
    // emptied, so a test sees just the events it pushes and the errors they cause.
    void SetUp() override {
        StoryFixture::SetUp();
        StartStage(100, proto::SD_Eazy);
        Engine().Events.clear();
        errors.clear();
    }

    // Events are appended in playing order and stay untouched until a replay is started. Source
    // and target may be left null for events that concern no piece.
    void Push(BtlEvtType iType, float iDelay, Velmont::EventExtras iExtras = {},
              Velmont::ChessGame::CheBase* iSource = nullptr, Velmont::ChessGame::CheBase* iTarget = nullptr) {
        Engine().Events.emplace_back(iSource, iTarget, iDelay, iType, std::move(iExtras));
    }

    // Starts a replay and steps 1 ms frames until the list is empty (or iMaxSeconds): the game
    // time at which each event left the list, from the start of the replay.
    std::vector<float> Removals(float iMaxSeconds = 10.0f) {
        auto& events = Engine().Events;
        // Removals are noticed by the list getting shorter than this count, so the result is right
        // only if no event is added during the replay.
        size_t left = events.size();
        // Game time is kept in double and narrowed to float after the subtraction, so a long
        // opening before it does not cost the difference its milliseconds.
        const double start = Platform::Time::GameTimeExact();
        std::vector<float> times;
        const auto note = [&] {
            // Events that leave within one frame get the same time, one entry each: a list going
            // from 5 to 3 adds two equal entries.
            while (events.size() < left) {
                times.push_back(static_cast<float>(Platform::Time::GameTimeExact() - start));
                --left;
            }
        };
        screen->EventAnalysis();
        // Events played inside the call itself are noted here at about 0, before any frame is
        // stepped.
        note();
        // With the default of 10 s this is about 10000 frames. If they run out, the result has
        // fewer entries than events, which the callers' size checks catch.
        for (int i = 0; left > 0 && i < static_cast<int>(iMaxSeconds / kTick); ++i) {
            Platform::App::Step(kTick);
            note();
        }
        return times;
    }
    // The gap at index i is the wait after event i: times 0, 0 and 0.45 give gaps 0 and 0.45.
    // Starting at 1 keeps an empty or single entry from reading out of range.
    static std::vector<float> Gaps(const std::vector<float>& iTimes) {
        std::vector<float> gaps;
        for (size_t i = 1; i < iTimes.size(); ++i) gaps.push_back(iTimes[i] - iTimes[i - 1]);
        return gaps;
    }
    static void ExpectGaps(const std::vector<float>& iGaps, const std::vector<float>& iExpected) {
        // The sizes must agree before both lists are read with one index; the assertion leaves the
        // function if they do not.
        ASSERT_EQ(iGaps.size(), iExpected.size());
        for (size_t i = 0; i < iGaps.size(); ++i) {
            // A delayed call runs on the first frame its time has come.
            EXPECT_NEAR(iGaps[i], iExpected[i], 0.0025f) << "wait " << i;
        }
    }
};

TEST_F(StoryPlayerTest, TheWaitAfterEachEventFollowsTheCreationRule) {
    struct Case {
        const char* name;
        std::vector<std::pair<BtlEvtType, float>> events;
        std::vector<float> waits;
    };
    const BtlEvtType C = BtlEvtType::CreateChess;
    const BtlEvtType N = BtlEvtType::None;
    // Each creation asks for 0.5 s. The first in a row waits 0.5 - 0.05 = 0.45, the second 0.40,
    // the ninth 0.05, and the tenth stays at 0.05 instead of reaching 0. The closing event with no
    // delay is there so that the wait after the last real one can be measured, which is why 12
    // events give 11 waits.
    const std::vector<Case> cases = {
        {"ten creations in a row, each 0.05 s shorter down to 0.05 s",
         {{N, 0.0f}, {C, 0.5f}, {C, 0.5f}, {C, 0.5f}, {C, 0.5f}, {C, 0.5f}, {C, 0.5f}, {C, 0.5f}, {C, 0.5f},
          {C, 0.5f}, {C, 0.5f}, {N, 0.0f}},
         {0.0f, 0.45f, 0.40f, 0.35f, 0.30f, 0.25f, 0.20f, 0.15f, 0.10f, 0.05f, 0.05f}},
        {"another event in between starts again at 0.45 s",
         {{N, 0.0f}, {C, 0.5f}, {C, 0.5f}, {N, 0.2f}, {C, 0.5f}, {C, 0.5f}, {N, 0.0f}},
         {0.0f, 0.45f, 0.40f, 0.2f, 0.45f, 0.40f}},
        {"delays of 0 play in the same call, then the event's own delay",
         {{N, 0.0f}, {N, 0.0f}, {BtlEvtType::CloseEftList, 0.0f}, {N, 0.3f}, {N, 0.0f}},
         {0.0f, 0.0f, 0.0f, 0.3f}},
    };
    // The cases share one screen, and a row of creations is remembered between replays; the None
    // event at both ends of each case stops one from shortening the waits of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [type, delay] : c.events) Push(type, delay);
        ExpectGaps(Gaps(Removals()), c.waits);
        EXPECT_TRUE(Engine().Events.empty());
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoryPlayerTest, TheShorteningCarriesOverToTheNextReplay) {
    Push(BtlEvtType::None, 0.0f);
    Push(BtlEvtType::CreateChess, 0.5f);
    // This replay ends on a creation, so the row is still open when the next one starts. A fresh
    // count would give 0.45 there instead of 0.40.
    Removals();
    // The second creation in a row, in a replay of its own.
    Push(BtlEvtType::CreateChess, 0.5f);
    Push(BtlEvtType::None, 0.0f);
    ExpectGaps(Gaps(Removals()), {0.40f});
}

TEST_F(StoryPlayerTest, TheBoardIsLockedWhileTheListPlaysAndRespondsAFramePastItsEnd) {
    Push(BtlEvtType::None, 0.2f);
    Push(BtlEvtType::None, 0.0f);
    // The first event is played within this call, so one is left at once; its 0.2 s then hold back
    // the second.
    screen->EventAnalysis();
    EXPECT_TRUE(screen->LockScreen->Enabled());
    EXPECT_FALSE(screen->ChessRespond());
    EXPECT_TRUE(screen->Replaying());
    EXPECT_EQ(Engine().Events.size(), 1u);
    // Slightly more than the 0.2 s delay, so the last event has just left. The lock is gone by
    // then, while ChessRespond is checked after a further pause because it may return a little
    // later.
    Wait(0.22f);
    EXPECT_TRUE(Engine().Events.empty());
    EXPECT_FALSE(screen->LockScreen->Enabled()) << "unlocked with the last event";
    EXPECT_FALSE(screen->Replaying());
    Wait(0.06f);
    EXPECT_TRUE(screen->ChessRespond());

    // An empty list only unlocks.
    screen->ExecuteLock(true);
    screen->EventAnalysis();
    EXPECT_FALSE(screen->LockScreen->Enabled());
}

TEST_F(StoryPlayerTest, AStorySceneHaltsTheReplayWithTheBoardUnlockedUntilItsEnd) {
    // The event carries a pointer to this configuration, so it has to be a reference to the
    // manager's object and not a local copy.
    const DramaConfig& scene = DramaConfigMgr::Instance().Get(DramaConfigMgr::Instance().allKeys.front());
    Push(BtlEvtType::None, 0.1f);
    Push(BtlEvtType::DramaShow, 0.0f, {Velmont::EventValue(&scene)});
    Push(BtlEvtType::StepRefresh, 0.1f, {EvInt(7)});
    Push(BtlEvtType::None, 0.0f);
    screen->EventAnalysis();
    // The scene's turn comes at 0.1 s, so after 0.2 s two events have left and two remain. Had the
    // scene not halted the list, both of those would be gone by 0.2 s or soon after.
    Wait(0.2f);
    EXPECT_TRUE(DramaOpen());
    EXPECT_EQ(Engine().Events.size(), 2u) << "the rest waits for the scene";
    EXPECT_FALSE(screen->LockScreen->Enabled());
    EXPECT_FALSE(screen->Replaying());
    EXPECT_TRUE(screen->ChessRespond());
    // Time alone must not move the list on; it takes the end of the scene.
    Wait(2.0f);
    EXPECT_EQ(Engine().Events.size(), 2u);

    ASSERT_TRUE(RunUntilIdle(60.0f));
    EXPECT_FALSE(DramaOpen());
    // The counter shows 7 only if the StepRefresh behind the scene was really played, not just
    // dropped from the list.
    EXPECT_EQ(screen->RestSteps->GetGameObject()->GetComponentInChildren<Platform::Text>(true)->GetText(), "7");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoryPlayerTest, AHandlerThatThrowsIsShownAndTheReplayGoesOnWithoutIt) {
    // A sound without its path: the handler throws.
    Push(BtlEvtType::GameAudio, 0.2f);
    Push(BtlEvtType::StepRefresh, 0.1f, {EvInt(7)});
    Push(BtlEvtType::None, 0.0f);
    const std::vector<float> times = Removals();
    ASSERT_EQ(times.size(), 3u);
    // The failing event leaves at 0 and the next at 0.2 s, so its delay counts although its
    // handler broke off.
    EXPECT_NEAR(times[1], 0.2f, 0.0025f) << "the failed event still paces the replay";
    EXPECT_NE(screen->ErrorInfo->GetText().find("GameAudio"), std::string::npos) << screen->ErrorInfo->GetText();
    EXPECT_EQ(screen->RestSteps->GetGameObject()->GetComponentInChildren<Platform::Text>(true)->GetText(), "7");
    EXPECT_FALSE(screen->LockScreen->Enabled());
    EXPECT_FALSE(screen->Replaying());

    // The last event failing leaves the board unlocked too, and the next replay plays.
    errors.clear();
    // The text where a number is expected makes this handler throw. It is the sole event, so the
    // failure falls on the end of the replay, where the unlocking has to happen all the same.
    Push(BtlEvtType::WaveRefresh, 0.0f, {EvStr("two")});
    Removals();
    EXPECT_NE(screen->ErrorInfo->GetText().find("WaveRefresh"), std::string::npos);
    EXPECT_FALSE(screen->LockScreen->Enabled());
    Wait(0.1f);
    EXPECT_TRUE(screen->ChessRespond());
    Push(BtlEvtType::StepRefresh, 0.0f, {EvInt(4)});
    screen->EventAnalysis();
    // Going from 7 to 4 shows that a replay started after the failure plays its events normally.
    EXPECT_EQ(screen->RestSteps->GetGameObject()->GetComponentInChildren<Platform::Text>(true)->GetText(), "4");
}

TEST_F(StoryPlayerTest, ABuildingSetWaitsForTheSlotsToCountAgainBeforeTheNextEvent) {
    // The wood pays for the building. The refresh this puts on the list is dropped, so that the
    // list starts with the events of the build.
    Engine().SetRsrcWood(50);
    Engine().Events.clear();
    proto::SupplyInput build;
    build.set_supply_id(100);
    proto::Position* slot = build.add_targets();
    slot->set_row_idx(2);
    slot->set_col_idx(static_cast<uint32_t>(Velmont::BuildingSlotColumn));
    Engine().ExecuteBuild(build);
    // Something has to follow the building's last event, or the wait after it could not be
    // measured through times[at + 1].
    Push(BtlEvtType::None, 0.0f);
    std::vector<BtlEvtType> types;
    for (const BattleEvent& event : Engine().Events) types.push_back(event.Type());
    const auto set = std::find(types.begin(), types.end(), BtlEvtType::BldingSet);
    ASSERT_NE(set, types.end());
    const size_t at = static_cast<size_t>(set - types.begin());
    ASSERT_GT(at, 0u);
    // A creation just before would have its wait shortened by the creation rule, and the delay
    // read below would no longer be the time really waited.
    ASSERT_NE(types[at - 1], BtlEvtType::CreateChess);
    // Both delays are read now because the replay removes the events that hold them.
    const float before = Engine().Events[at - 1].Delay();
    const float delay = Engine().Events[at].Delay();

    const std::vector<float> times = Removals();
    ASSERT_EQ(times.size(), types.size());
    // The event stays at the head during the 100 ms refresh, then its own wait follows.
    EXPECT_NEAR(times[at] - times[at - 1], before + 0.1f, 0.0025f);
    EXPECT_NEAR(times[at + 1] - times[at], delay, 0.0025f);
    EXPECT_FALSE(screen->Replaying());
    // The card in row 2 must show the very building object the engine holds for row 2.
    BuildTapObj* card = screen->buildList->GetChild(2)->GetComponent<BuildTapObj>();
    EXPECT_EQ(card->Source(), Engine().BldCheGrp().at(2));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoryPlayerTest, EventsOfAPieceWithoutAViewAreSkippedButPaced) {
    // A piece the screen never showed: a new character off the event list.
    Velmont::ChessGame::CheBase* piece = Engine().allCharas.front();
    const size_t views = screen->chesses.size();
    ChessObj* view = screen->GetChess(piece);
    ASSERT_NE(view, nullptr);
    // Only the screen's list loses the view; the engine keeps the piece, so the events below name
    // a valid piece for which GetChess finds nothing.
    std::erase_if(screen->chesses, [view](const Platform::Handle<ChessObj>& iView) { return iView == view; });
    Push(BtlEvtType::MoveChess, 0.0f, {EvInt(0), EvInt(0), EvBool(true)}, piece);
    // The target here still has its view, so this also covers an attack for which one of the two
    // sides is missing.
    Push(BtlEvtType::CharaAttack, 0.1f, {EvInt(5)}, piece, Engine().allCharas.back());
    Push(BtlEvtType::HPRefresh, 0.0f, {EvInt(-5), EvInt(10), EvInt(20), EvBool(true)}, piece);
    Push(BtlEvtType::RemoveChess, 0.0f, {}, piece);
    const std::vector<float> times = Removals();
    ASSERT_EQ(times.size(), 4u);
    // The third event leaves at 0.1 s: the attack shows nothing, but its delay is kept.
    EXPECT_NEAR(times[2], 0.1f, 0.0025f);
    // One fewer than before means that the skipped events neither made a new view for the piece
    // nor removed another one.
    EXPECT_EQ(screen->chesses.size(), views - 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(screen->ErrorInfo->GetText(), "");
}

TEST_F(StoryPlayerTest, HandlersShowGainsMergesWavesAndStocks) {
    // A merge's resource gain floats up from its cell: gold 3 and iron 2, each with the bonus 1.
    Push(BtlEvtType::RsrcInfo, 0.0f, {EvInt(1), EvInt(1), EvInt(3), EvInt(0), EvInt(2), EvInt(1)});
    screen->EventAnalysis();
    std::string floating;
    for (Platform::GameObject* child : screen->GetGameObject()->Children()) {
        if (auto* text = child->GetComponent<TextAnimator>(); text != nullptr && text->Content) {
            floating = text->Content->GetText();
        }
    }
    // The names come from the game's strings, so the expected text follows whatever language is
    // loaded.
    const std::string gold = Velmont::CmnFuncForUI::GetGameString(102);
    const std::string iron = Velmont::CmnFuncForUI::GetGameString(103);
    EXPECT_EQ(floating, gold + "+4\t\t" + iron + "+3");

    // Combo 1 in a group of 3: one experience point, the combo pop-up shows 2, records saved.
    ChessObj* view = screen->GetChess(Engine().allCharas.front());
    ASSERT_NE(view, nullptr);
    // The two records are set so that one is beaten and one is not: the combo of 2 passes 1, the
    // group of 3 stays below 5.
    Record().mutable_career()->set_most_combo_count(1);
    Record().mutable_career()->set_most_compose_count(5);
    const uint32_t exp = Record().user_exp();
    Push(BtlEvtType::ConflateInfo, 0.0f, {EvInt(1), EvInt(3)}, view->Source());
    screen->EventAnalysis();
    EXPECT_EQ(Record().user_exp(), exp + 1);
    EXPECT_EQ(view->ChessInfo->ConfalteValue->GetText(), "2");
    EXPECT_FALSE(view->ChessInfo->Complex->GetBool("Show")) << "no group pop-up below four";
    EXPECT_EQ(Saved().career().most_combo_count(), 2u);
    EXPECT_EQ(Saved().career().most_compose_count(), 5u) << "a record only rises";

    // Two waves beaten of three: icons 1 and 2 clear.
    Push(BtlEvtType::WaveRefresh, 0.0f, {EvInt(2)});
    screen->EventAnalysis();
    // The flags are gathered in the order of the icons, so a wrong icon marked clear fails just as
    // a wrong number of them does.
    std::vector<bool> clear;
    for (Platform::GameObject* icon : screen->WaveInfo->Children()) {
        clear.push_back(icon->GetComponent<WaveObj>()->clear);
    }
    EXPECT_EQ(clear, (std::vector<bool>{true, true, false}));

    // Stocks: the texts, the supply cards the gold does not pay for dimmed.
    Push(BtlEvtType::GoldRefresh, 0.0f, {EvInt(7), EvInt(4)});
    Push(BtlEvtType::WoodRefresh, 0.0f, {EvInt(12), EvInt(2)});
    screen->EventAnalysis();
    EXPECT_EQ(screen->Gold->GetText(), "7");
    EXPECT_EQ(screen->Wood->GetText(), "12");
    ASSERT_FALSE(screen->supplyCtrlers.empty());
    for (const auto& card : screen->supplyCtrlers) {
        // The cost is compared strictly: with 7 gold a card for 7 keeps its full colour and one
        // for 8 is dimmed to 0.5.
        const bool dear = 7 < card->Source()->Cost();
        EXPECT_EQ(card->SupplyImg->GetColor().r, dear ? 0.5f : 1.0f) << card->Source()->Cfg().ID();
    }
    // The count on disk must match the one in memory, so the refresh may not leave the record
    // unsaved.
    EXPECT_EQ(Saved().career().rsrc_get_count(), Record().career().rsrc_get_count());

    // A player's attack record rises; an enemy's does not count.
    Push(BtlEvtType::AtkRefresh, 0.0f, {EvInt(98765)}, view->Source());
    screen->EventAnalysis();
    EXPECT_EQ(view->Atk->GetText(), "98765");
    EXPECT_EQ(Saved().career().most_attack(), 98765u);
    ASSERT_FALSE(Engine().nextRound.empty());
    // The enemy's value is higher than the player's 98765 on purpose; a handler that counted
    // enemies would raise the saved record to 99999.
    Push(BtlEvtType::AtkRefresh, 0.0f, {EvInt(99999)}, Engine().nextRound.front());
    screen->EventAnalysis();
    EXPECT_EQ(Saved().career().most_attack(), 98765u);

    // The wave's enemies: equal ones share an icon and its count, a leader has its own.
    Push(BtlEvtType::EnemyInfo, 0.0f);
    std::vector<Velmont::ChessGame::CheChara*> wave = Engine().nextRound;
    for (Velmont::ChessGame::CheChara* enemy : wave) Push(BtlEvtType::EnemyInfo, 0.0f, {}, enemy);
    screen->EventAnalysis();
    // Leaders are stored under the negative id, so they match no ordinary enemy and never share.
    // Enemies 7, 7, 9 and a leader 7 give 7, 9 and -7: three icons for four enemies.
    std::vector<int32_t> kinds;
    for (const Velmont::ChessGame::CheChara* enemy : wave) {
        const bool grouped =
            enemy->AsChief() == nullptr && std::find(kinds.begin(), kinds.end(), enemy->id) != kinds.end();
        if (!grouped) kinds.push_back(enemy->AsChief() != nullptr ? -enemy->id : enemy->id);
    }
    EXPECT_EQ(screen->EnemyList->ChildCount(), static_cast<int>(kinds.size()));
    // The counts on the icons must add up to the wave, which shows that no enemy was lost or
    // counted twice while they were grouped.
    int counted = 0;
    for (Platform::GameObject* icon : screen->EnemyList->Children()) {
        counted += icon->GetComponent<ChessSimpleObj>()->count;
    }
    EXPECT_EQ(counted, static_cast<int>(wave.size()));

    // Effects still locked: the effect button goes.
    Push(BtlEvtType::CreateEffect, 0.0f);
    screen->EventAnalysis();
    EXPECT_FALSE(screen->BtnEB->ActiveSelf());

    // Three steps left: the counter, the countdown over the board, the markers pulse.
    Push(BtlEvtType::StepRefresh, 0.0f, {EvInt(3)});
    screen->EventAnalysis();
    EXPECT_EQ(screen->RestSteps->GetGameObject()->GetComponentInChildren<Platform::Text>(true)->GetText(), "3");
    // Exactly one countdown may hang over the board; the earlier refreshes must not have left
    // another behind.
    int countdowns = 0;
    for (Platform::GameObject* child : screen->Board->GetGameObject()->Children()) {
        if (child->GetComponent<RestStepObj>() != nullptr) ++countdowns;
    }
    EXPECT_EQ(countdowns, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace StoryTest
