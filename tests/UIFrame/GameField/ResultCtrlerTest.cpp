// The shipped result panel over real engines: the settlement of story, wild, role-playing and
// training results read back from the save file, the buttons and cards each result shows, the
// stage-modifier and upgrade offers, continue, retry, quit, giving up, the role-playing reset, the
// advert's second chance, a result replayed twice, and pictures of a victory and a defeat.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameField/ResultFixture.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/ChessFrame/TrainingEngine.h"
#include "Config/StageBuffConfigMgr.h"
#include "PB/QuorvAdCtrler.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/Random.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/UI/Picture.h"
#include "UIFrame/Common/ConfirmBoxCtrler.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameField/Object/StageBuffObj.h"
#include "UIFrame/GameRPG/ResultPptChecker.h"

namespace ResultTest {
namespace {

using Velmont::ChessGame::BaseEngine;
using Velmont::ChessGame::ChessEngine;

// Records the calls of the role-playing entry panel's message.
class EntryPanelProbe : public Platform::Component {
public:
    // Raised by each InitPanel message, so a test can tell one opening from none or from several.
    int opened = 0;

protected:
    // The message is found by its registered name, so the probe can take the real entry panel's
    // place as long as the name stays InitPanel.
    void Awake() override {
        RegisterMethod("InitPanel", [this] { ++opened; });
    }
};

// A test edits Record() in memory, writes it with Save(), builds an engine and calls Active on the
// panel. What the settlement stored is then checked through Saved(), and what the buttons started
// through UIEngine::EngineInfo and the last scene request.
class ResultPanelTest : public ResultFixture {
protected:
    void SetUp() override {
        ResultFixture::SetUp();
        Open("Prefabs/GameField/Result");
    }

    // Swaps the panel for a fresh instance of a template, either the common result or the
    // role-playing one. Pointers taken from the previous panel, its cards included, must not be
    // used afterwards. root has to be null if a scene load has already taken the old panel, since
    // otherwise it would be destroyed here a second time.
    void Open(const std::string& iTemplate) {
        if (root != nullptr) Platform::Destroy(root);
        root = Platform::Layout::Instantiate(*Platform::Layout::Load(iTemplate), canvas);
        ASSERT_NE(root, nullptr);
        panel = root->GetComponent<ResultCtrler>();
        ASSERT_NE(panel, nullptr);
        Frames(1);
    }
    // The screen's event player.
    Velmont::CmnFuncForUI::MethodSimple Player() {
        // Stands in for the callback that replays battle events; it only counts, so a test can see
        // whether and how often the panel asked for a replay.
        return [this] { ++replays; };
    }
    // A missing path is reported with its name. EXPECT is used because the ASSERT forms work only
    // in functions that return void.
    Platform::GameObject* Find(const std::string& iPath) const {
        Platform::GameObject* found = root->Find(iPath);
        EXPECT_NE(found, nullptr) << iPath;
        return found;
    }
    bool Shown(const std::string& iPath) const { return Find(iPath)->ActiveSelf(); }
    std::vector<StageBuffObj*> Cards() const {
        std::vector<StageBuffObj*> cards;
        for (Platform::GameObject* child : panel->BuffList->Children()) {
            // Children without the card component are skipped, so the returned list holds no null
            // and its size is the number of cards.
            if (auto* card = child->GetComponent<StageBuffObj>()) cards.push_back(card);
        }
        return cards;
    }
    // The ids keep the order of the cards, which lets them be compared directly with the order of
    // the draws.
    static std::vector<int32_t> Ids(const std::vector<StageBuffObj*>& iCards) {
        std::vector<int32_t> ids;
        for (const StageBuffObj* card : iCards) ids.push_back(card->source->ID());
        return ids;
    }
    static std::string SpriteName(const Platform::Image* iImage) {
        return iImage != nullptr && iImage->GetSprite() ? iImage->GetSprite()->Name() : "";
    }
    // The open confirm box's question; empty without one.
    ConfirmBoxCtrler* Box() const {
        // Several boxes may be under the canvas; the last one found is taken as the open one.
        const std::vector<ConfirmBoxCtrler*> boxes = canvas->GetComponentsInChildren<ConfirmBoxCtrler>();
        return boxes.empty() ? nullptr : boxes.back();
    }
    // The ASSERT leaves only this helper and not the calling test, which is why the tests check
    // Box() themselves before they call it.
    void Confirm() {
        ConfirmBoxCtrler* box = Box();
        ASSERT_NE(box, nullptr);
        Tap(box->BtnConfirm->GetGameObject());
    }
    // The stage modifiers a draw of iCount cards gives with the framework's generator as it stands.
    static std::vector<int32_t> ExpectedDraws(std::vector<const StageBuffConfig*> ioCandidates, int iCount) {
        std::vector<int32_t> ids;
        // Draws without putting back. The erase keeps the remaining rows in order, because the
        // next random index must point at the same row as in the panel's own draw. The result
        // matches only if the generator starts from the same seed and the candidates are in the
        // same order. Fewer candidates than iCount simply end the loop early.
        for (int i = 0; i < iCount && !ioCandidates.empty(); ++i) {
            const int drawn = Platform::Random::Range(0, static_cast<int>(ioCandidates.size()));
            ids.push_back(ioCandidates[static_cast<size_t>(drawn)]->ID());
            ioCandidates.erase(ioCandidates.begin() + drawn);
        }
        return ids;
    }
    static std::vector<const StageBuffConfig*> ModifiersWithout(const std::vector<uint32_t>& iOwned) {
        std::vector<const StageBuffConfig*> rows = StageBuffConfigMgr::Instance().GetAll(false);
        // Removing rows keeps the order of the rest, which ExpectedDraws depends on. The cast is
        // needed because the configuration has signed ids while the save file stores unsigned
        // ones.
        std::erase_if(rows, [&](const StageBuffConfig* iRow) {
            return std::find(iOwned.begin(), iOwned.end(), static_cast<uint32_t>(iRow->ID())) != iOwned.end();
        });
        return rows;
    }
    // Copies the repeated field into a vector, so that it can be compared with a plain list.
    static std::vector<uint32_t> List(const google::protobuf::RepeatedField<uint32_t>& iList) {
        return {iList.begin(), iList.end()};
    }
    // The hero's values are copied from the current record, so a test has to fill rpg_data before
    // it calls this. The fixed seed keeps runs repeatable.
    static std::unique_ptr<Velmont::ChessGame::RPGEngine> RpgEngine(uint32_t iStage) {
        proto::GameInput input;
        input.set_rand_seed(77u);
        input.set_stage_id(iStage);
        input.set_stage_degree(proto::SD_Hard);
        input.set_avatar_id(440);
        input.set_player_camp(proto::Cp_BloodyKnight);
        *input.mutable_rpg_input() = Record().rpg_data();
        return std::make_unique<Velmont::ChessGame::RPGEngine>(input);
    }
    // Stage 1 is the training stage; the degree is left at its default.
    static std::unique_ptr<Velmont::ChessGame::TrainingEngine> TrainingEngine() {
        proto::GameInput input;
        input.set_rand_seed(77u);
        input.set_stage_id(1);
        return std::make_unique<Velmont::ChessGame::TrainingEngine>(input);
    }

    Platform::GameObject* root = nullptr;
    ResultCtrler* panel = nullptr;
    int replays = 0;
};

TEST_F(ResultPanelTest, AnEasyStoryVictorySettlesShowsTheResultAndContinueStartsTheNextStage) {
    Record().set_stage_id(100);
    Record().set_stage_degree(proto::SD_Eazy);
    Save();
    std::unique_ptr<ChessEngine> engine = StoryEngine(100, proto::SD_Eazy);
    // Drops whatever was recorded so far, so the exact count of two sounds below covers nothing
    // but the showing of the result.
    Audio().ClearRecords();

    panel->Active(true, 100, proto::SD_Eazy, engine.get(), Player());
    Frames(1);
    EXPECT_TRUE(root->ActiveSelf());
    // The run moves on as soon as the result is shown, before a button is pressed; leaving at this
    // point would not lose the victory.
    EXPECT_EQ(Saved().stage_id(), 101u);
    EXPECT_EQ(panel->Result->GetText(), T(115));
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_FALSE(Shown("BuffPanel"));
    EXPECT_TRUE(Cards().empty()) << "an easy victory offers nothing";
    EXPECT_TRUE(panel->BtnNext->GetGameObject()->ActiveSelf());
    EXPECT_EQ(panel->BtnNext->BtnText->GetText(), T(33));
    EXPECT_FALSE(panel->BtnRestart->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Shown("ResultPanel/Extras/BtnCallAd"));
    // Both buttons wear the victory face; the defeat test finds another sprite on its button.
    EXPECT_EQ(SpriteName(panel->BtnNext->BtnImg.Get()), panel->BtnForVictiory->Name());
    EXPECT_EQ(SpriteName(panel->BtnQuit->BtnImg.Get()), panel->BtnForVictiory->Name());

    const Platform::SkeletonGraphic& anime = *panel->ResultAnime;
    EXPECT_EQ(anime.Data(), panel->AnimeVictory);
    ASSERT_NE(anime.Current(0), nullptr);
    EXPECT_EQ(anime.Current(0)->animation, "start");
    EXPECT_FALSE(anime.Current(0)->loop);
    // The opening animation plays once and the looping one waits in the queue behind it, so the
    // figure does not freeze when the first one ends.
    ASSERT_EQ(anime.Queue(0).size(), 1u);
    EXPECT_EQ(anime.Queue(0).front().animation, "stand");
    EXPECT_TRUE(anime.Queue(0).front().loop);

    // The jingle at main x effects, the music at main x music.
    const auto& plays = Audio().Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, panel->AudioVictory->Name());
    EXPECT_FLOAT_EQ(plays[0].volume, 0.4f);
    EXPECT_EQ(plays[1].clip, panel->BGMVictory->Name());
    EXPECT_FLOAT_EQ(plays[1].volume, 0.32f);
    EXPECT_TRUE(plays[1].loop);

    Tap(panel->BtnNext->GetGameObject());
    // EngineInfo is static, which lets the input of the next stage outlast the change of scene.
    // The modifier and roster lists are empty because the record of this run holds none.
    EXPECT_EQ(UIEngine::EngineInfo.stage_id(), 101u);
    EXPECT_EQ(UIEngine::EngineInfo.stage_degree(), proto::SD_Eazy);
    EXPECT_EQ(UIEngine::EngineInfo.stage_buffs_size(), 0);
    EXPECT_EQ(UIEngine::EngineInfo.chara_list_size(), 0);
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "GameField");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultPanelTest, AHardStoryVictoryOffersThreeUnownedModifiersAndThePickedOneJoinsTheRun) {
    Record().set_stage_id(102);
    Record().set_stage_degree(proto::SD_Hard);
    Record().add_stage_buffs(1);
    Record().add_stage_buffs(2);
    Save();
    std::unique_ptr<ChessEngine> engine = StoryEngine(102, proto::SD_Hard, {1, 2});
    // Seeding twice is the point here: the expected draws use up random numbers, so the generator
    // is set back to the same seed before the panel draws. Any other random draw made by the panel
    // before its cards would break the match.
    Platform::Random::SeedForTest(4242);
    const std::vector<int32_t> expected = ExpectedDraws(ModifiersWithout({1, 2}), 3);
    Platform::Random::SeedForTest(4242);

    panel->Active(true, 102, proto::SD_Hard, engine.get(), Player());
    Frames(1);
    EXPECT_EQ(Saved().stage_id(), 103u) << "settled before the offer";
    EXPECT_FALSE(Shown("ResultPanel"));
    EXPECT_TRUE(Shown("BuffPanel"));
    EXPECT_FALSE(Shown("BuffPanel/RPGInfo"));
    const std::vector<StageBuffObj*> cards = Cards();
    // The comparison includes the order and leaves out modifiers 1 and 2, which the run already
    // owns.
    ASSERT_EQ(Ids(cards), expected);
    for (const StageBuffObj* card : cards) {
        EXPECT_EQ(card->BuffName->GetText(), card->source->Name());
        EXPECT_EQ(card->BuffDes->GetText(), card->source->Des());
    }

    // The pressed card darkens until it is let go; the release takes it.
    Platform::GameObject* picked = cards[1]->GetGameObject();
    // The position is taken before the press and used for the release as well, so both land on the
    // same card.
    const Platform::Vec3 at = picked->GetRect().Position();
    Audio().ClearRecords();
    Platform::Input::InjectDown(at.x, at.y);
    // Press and release are a frame apart; without the frame between them the darkened picture
    // could not be observed.
    Frames(1);
    EXPECT_EQ(SpriteName(cards[1]->CardImg.Get()), "StgBuff_E");
    Platform::Input::InjectUp(at.x, at.y);
    Frames(1);
    EXPECT_EQ(SpriteName(cards[1]->CardImg.Get()), "StgBuff");
    // The picked modifier is appended behind the owned ones and is already in the save file when
    // the offer closes.
    EXPECT_EQ(List(Saved().stage_buffs()), (std::vector<uint32_t>{1, 2, static_cast<uint32_t>(expected[1])}));
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_FALSE(Shown("BuffPanel"));
    EXPECT_EQ(panel->ResultAnime->Current(0)->animation, "start");
    const std::vector<std::string> clips = PlayedClips();
    // The card's sounds are searched for anywhere in the list, since the result panel plays its
    // own sounds in the same stretch.
    EXPECT_NE(std::find(clips.begin(), clips.end(), cards[1]->EnterClip->Name()), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), cards[1]->PressClip->Name()), clips.end());

    Tap(panel->BtnNext->GetGameObject());
    EXPECT_EQ(UIEngine::EngineInfo.stage_id(), 103u);
    EXPECT_EQ(UIEngine::EngineInfo.stage_degree(), proto::SD_Hard);
    // The next stage gets the list with the new modifier in it, and not the one the finished
    // engine was built with.
    EXPECT_EQ(List(UIEngine::EngineInfo.stage_buffs()), List(Saved().stage_buffs()));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// What a hard victory shows, by how much of the run is left and how many modifiers are owned.
TEST_F(ResultPanelTest, AHardVictoryOffersWhatIsLeftOrGoesStraightToTheResult) {
    std::vector<uint32_t> allIds;
    for (const StageBuffConfig* row : StageBuffConfigMgr::Instance().GetAll(false)) {
        allIds.push_back(static_cast<uint32_t>(row->ID()));
    }
    ASSERT_GE(allIds.size(), 3u);
    // Leaving out the last two ids makes the remaining offer known in advance without fixing the
    // random seed.
    const std::vector<uint32_t> allButTwo(allIds.begin(), allIds.end() - 2);
    struct Case {
        const char* name;
        uint32_t stage;
        proto::StageDegree degree;
        std::vector<uint32_t> owned;
        size_t cards;
        bool next;
    };
    // An offer needs a hard stage, a run that goes on and at least one modifier not yet owned.
    // Each row after the first drops one of these conditions.
    const Case cases[] = {
        {"all but two owned", 101, proto::SD_Hard, allButTwo, 2, true},
        // Nothing to choose: the result and its buttons at once, never an empty offer.
        {"all owned", 101, proto::SD_Hard, allIds, 0, true},
        {"the campaign's last stage", 105, proto::SD_Hard, {}, 0, false},
        {"an easy stage", 101, proto::SD_Eazy, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record().set_stage_id(c.stage);
        Record().set_stage_degree(c.degree);
        // The record is shared by the cases, so the previous case's modifiers are removed before
        // this case's are added.
        Record().clear_stage_buffs();
        for (uint32_t id : c.owned) Record().add_stage_buffs(id);
        Save();
        std::unique_ptr<ChessEngine> engine = StoryEngine(c.stage, c.degree, c.owned);
        // A new panel per case carries over neither cards nor button states.
        Open("Prefabs/GameField/Result");
        panel->Active(true, static_cast<int32_t>(c.stage), c.degree, engine.get(), Player());
        Frames(1);
        const bool offer = c.cards > 0;
        EXPECT_EQ(Cards().size(), c.cards);
        EXPECT_EQ(Shown("BuffPanel"), offer);
        EXPECT_EQ(Shown("ResultPanel"), !offer);
        EXPECT_EQ(panel->BtnNext->GetGameObject()->ActiveSelf(), c.next);
        if (c.cards == 2) {
            const std::vector<int32_t> ids = Ids(Cards());
            // The two cards may come in either order, so they are compared as sets.
            EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()),
                      (std::set<int32_t>{static_cast<int32_t>(allIds[allIds.size() - 2]),
                                         static_cast<int32_t>(allIds.back())}));
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultPanelTest, WinningTheCampaignsLastStageEndsTheRunAndQuitCelebratesOnlyAVictory) {
    struct Case {
        const char* name;
        uint32_t stage;
        proto::StageDegree degree;
        bool victory;
        bool celebrate;
    };
    // Stages 105 and 205 each end a campaign. The other two rows show that neither a defeat on a
    // last stage nor a victory on an earlier one celebrates.
    const Case cases[] = {
        {"won 105", 105, proto::SD_Hard, true, true},
        {"won 205", 205, proto::SD_Hard, true, true},
        {"lost 205", 205, proto::SD_Hard, false, false},
        {"won 104", 104, proto::SD_Eazy, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Winning a last stage marks the campaign's first victory in the record. Starting each
        // case from a new record keeps that mark, and the cleared run, out of the next case.
        Record() = UserManager::NewPlayerRecord("en-US");
        Record().set_stage_id(c.stage);
        Record().set_stage_degree(c.degree);
        Record().add_stage_buffs(4);
        Save();
        // The flag starts at the opposite of what is expected, so the check after quitting proves
        // that it was written, to false as well as to true.
        GameParameter::Instance().BGMStageClear = !c.celebrate;
        std::unique_ptr<ChessEngine> engine = StoryEngine(c.stage, c.degree, {4});
        Open("Prefabs/GameField/Result");
        panel->Active(c.victory, static_cast<int32_t>(c.stage), c.degree, engine.get(), Player());
        Frames(1);
        const proto::UserData saved = Saved();
        // The last stage of a campaign has the number 5 within its hundred: 105 % 100 = 5, while
        // 104 % 100 = 4.
        if (c.victory && c.stage % 100 == 5) {
            EXPECT_EQ(saved.stage_id(), 0u);
            EXPECT_EQ(saved.stage_degree(), proto::SD_Eazy);
            EXPECT_EQ(saved.stage_buffs_size(), 0);
            // Each campaign has its own mark: stage 105 sets first_for_bk and stage 205 sets
            // first_for_dg.
            EXPECT_EQ(c.stage == 105 ? saved.first_for_bk() : saved.first_for_dg(), true);
            EXPECT_FALSE(panel->BtnNext->GetGameObject()->ActiveSelf());
            EXPECT_TRUE(Shown("ResultPanel")) << "no modifier is offered once the run is over";
        }
        // Quitting asks first; the scene is requested once the question is confirmed.
        Tap(panel->BtnQuit->GetGameObject());
        ConfirmBoxCtrler* box = Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Info->GetText(), T(117));
        Confirm();
        EXPECT_EQ(GameParameter::Instance().BGMStageClear, c.celebrate);
        EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "MainMenu");
        // The scene load took the canvas: a new one for the next case.
        canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        canvas->AddComponent<Platform::CanvasScaler>();
        // The old panel went with its canvas, so Open must not try to destroy it.
        root = nullptr;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultPanelTest, AStoryDefeatOffersRetryAndTheAdvertAndGivingUpEndsTheRun) {
    Record().set_stage_id(101);
    Record().set_stage_degree(proto::SD_Hard);
    Record().add_stage_buffs(3);
    Save();
    std::unique_ptr<ChessEngine> engine = StoryEngine(101, proto::SD_Hard, {3});
    LoseBattle(*engine);
    // The engine must report exactly one result, a defeat, before the panel is shown; otherwise
    // the rest would test a different situation.
    ASSERT_EQ(Results(*engine), std::vector<bool>{false});
    Audio().ClearRecords();

    panel->Active(false, 101, proto::SD_Hard, engine.get(), Player());
    Frames(1);
    EXPECT_EQ(Saved().stage_id(), 101u) << "a defeat leaves the run where it was";
    EXPECT_EQ(panel->Result->GetText(), T(116));
    // The degree is hard and modifiers are still to be had, so the missing offer is due to the
    // defeat alone.
    EXPECT_TRUE(Shown("ResultPanel")) << "a hard defeat offers nothing";
    EXPECT_FALSE(panel->BtnNext->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(panel->BtnRestart->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Shown("ResultPanel/Extras/BtnCallAd"));
    EXPECT_EQ(SpriteName(panel->BtnRestart->BtnImg.Get()), panel->BtnForFailed->Name());
    EXPECT_EQ(panel->ResultAnime->Data(), panel->AnimeFailed);
    // The full list is compared, which fixes the order, the jingle before the music, and rules out
    // further sounds.
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{panel->AudioFailed->Name(), panel->BGMFailed->Name()}));

    // Giving up goes through a confirm box with its own question, different from the one for
    // quitting.
    Tap(Find("ResultPanel/Extras/BtnGiveUp"));
    ConfirmBoxCtrler* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Info->GetText(), T(168));
    Confirm();
    const proto::UserData saved = Saved();
    // The whole run is reset together: stage, degree and modifiers. A degree or modifier left
    // behind would leak into the next run.
    EXPECT_EQ(saved.stage_id(), 0u);
    EXPECT_EQ(saved.stage_degree(), proto::SD_Eazy);
    EXPECT_EQ(saved.stage_buffs_size(), 0);
    EXPECT_FALSE(GameParameter::Instance().BGMStageClear);
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "MainMenu");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultPanelTest, RetryAfterAStoryDefeatStartsTheSameStageWithItsModifiers) {
    Record().set_stage_id(103);
    Record().set_stage_degree(proto::SD_Hard);
    Record().add_stage_buffs(3);
    Record().add_stage_buffs(9);
    Save();
    std::unique_ptr<ChessEngine> engine = StoryEngine(103, proto::SD_Hard, {3, 9});
    // The outcome comes from the first argument; no battle is fought here, and the engine serves
    // only as the panel's source.
    panel->Active(false, 103, proto::SD_Hard, engine.get(), Player());
    Frames(1);
    Tap(panel->BtnRestart->GetGameObject());
    EXPECT_EQ(UIEngine::EngineInfo.stage_id(), 103u);
    EXPECT_EQ(UIEngine::EngineInfo.stage_degree(), proto::SD_Hard);
    // A retry keeps both the stage and the modifiers it was played with, in their order.
    EXPECT_EQ(List(UIEngine::EngineInfo.stage_buffs()), (std::vector<uint32_t>{3, 9}));
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "GameField");
}

TEST_F(ResultPanelTest, AWildVictoryOffersModifiersTheWildRunLacksAndContinuesWithTheRoster) {
    std::vector<uint32_t> allIds;
    for (const StageBuffConfig* row : StageBuffConfigMgr::Instance().GetAll(false)) {
        allIds.push_back(static_cast<uint32_t>(row->ID()));
    }
    // The wild run owns all but one modifier; the story run's own list must not count.
    const uint32_t missing = allIds[allIds.size() / 2];
    Record().set_wild_stage_id(1003);
    for (uint32_t id : allIds) {
        if (id != missing) Record().add_wild_stage_buffs(id);
    }
    // The one modifier missing from the wild run is put into the story run. A panel that looked at
    // the wrong list would hold it for owned and offer others instead.
    Record().add_stage_buffs(missing);
    for (uint32_t chara : {110u, 211u, 112u}) Record().add_wild_chara_list(chara);
    for (uint32_t building : {100u, 101u, 102u, 201u, 202u}) Record().add_wild_building_list(building);
    Save();
    std::unique_ptr<ChessEngine> engine = StoryEngine(1003, proto::SD_Hard);

    panel->Active(true, 1003, proto::SD_Hard, engine.get(), Player());
    Frames(1);
    EXPECT_EQ(Saved().wild_stage_id(), 1004u);
    // Only one candidate is left, so the offer holds one card and no seed is needed.
    ASSERT_EQ(Ids(Cards()), std::vector<int32_t>{static_cast<int32_t>(missing)});
    Tap(Cards().front()->GetGameObject());
    const proto::UserData saved = Saved();
    // The list has its full size again and the new modifier stands last, so it was appended once
    // and nothing was dropped.
    EXPECT_EQ(saved.wild_stage_buffs_size(), static_cast<int>(allIds.size()));
    EXPECT_EQ(saved.wild_stage_buffs(saved.wild_stage_buffs_size() - 1), missing);
    EXPECT_EQ(List(saved.stage_buffs()), std::vector<uint32_t>{missing}) << "the story run is untouched";

    Tap(panel->BtnNext->GetGameObject());
    const proto::GameInput& input = UIEngine::EngineInfo;
    EXPECT_EQ(input.stage_id(), 1004u);
    EXPECT_EQ(input.stage_degree(), proto::SD_Hard);
    EXPECT_EQ(List(input.stage_buffs()), List(saved.wild_stage_buffs()));
    // The wild roster, characters and buildings alike, goes to the next stage in the order in
    // which it was saved.
    EXPECT_EQ(List(input.chara_list()), (std::vector<uint32_t>{110, 211, 112}));
    EXPECT_EQ(List(input.building_list()), (std::vector<uint32_t>{100, 101, 102, 201, 202}));
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "GameField");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Giving up clears the run of the stage's mode, saves and leaves for the main menu.
TEST_F(ResultPanelTest, GivingUpClearsOnlyTheRunOfTheStagesMode) {
    struct Case {
        const char* name;
        int32_t stage;
        bool storyCleared;
        bool wildCleared;
    };
    // The mode follows from the stage number alone: 104 is a story stage, 1005 a wild one, 10003 a
    // role-playing one and 1 the training. The last two clear neither run.
    const Case cases[] = {
        {"story", 104, true, false},
        {"wild", 1005, false, true},
        {"role-playing", 10003, false, false},
        {"training", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both runs are filled again for each case, because the case before may have cleared one
        // of them. The lists are emptied first so that repeated adds do not pile up and spoil the
        // counts.
        Record().set_stage_id(104);
        Record().set_stage_degree(proto::SD_Hard);
        Record().clear_stage_buffs();
        Record().add_stage_buffs(5);
        Record().set_wild_stage_id(1005);
        Record().clear_wild_stage_buffs();
        Record().add_wild_stage_buffs(6);
        Record().clear_wild_chara_list();
        Record().add_wild_chara_list(110);
        Save();
        Open("Prefabs/GameField/Result");
        // SetID is all that giving up needs from a shown result. Calling ExecuteGiveUp directly
        // skips the confirm box, which the defeat test covers.
        panel->SetID(c.stage);
        panel->ExecuteGiveUp();
        const proto::UserData saved = Saved();
        EXPECT_EQ(saved.stage_id(), c.storyCleared ? 0u : 104u);
        EXPECT_EQ(saved.stage_buffs_size(), c.storyCleared ? 0 : 1);
        EXPECT_EQ(saved.wild_stage_id(), c.wildCleared ? 0u : 1005u);
        EXPECT_EQ(saved.wild_stage_buffs_size(), c.wildCleared ? 0 : 1);
        EXPECT_EQ(saved.wild_chara_list_size(), c.wildCleared ? 0 : 1);
        // The main menu is requested in each mode, even where there was no run to clear.
        EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "MainMenu");
        // A frame passes before the new canvas is made, so that the scene load requested above
        // does not take it along.
        Frames(1);
        canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        canvas->AddComponent<Platform::CanvasScaler>();
        root = nullptr;
    }
}

TEST_F(ResultPanelTest, ARolePlayingVictorySpendsItsPointsFiveCardsAtATimeThenSummarises) {
    proto::RPGData& rpg = *Record().mutable_rpg_data();
    rpg.set_stage_id(10002);
    // The saved point and the one earned by this victory make two, enough for two rounds of cards.
    rpg.set_points(1);
    rpg.set_comfort_step(0);
    Save();
    std::unique_ptr<Velmont::ChessGame::RPGEngine> engine = RpgEngine(10002);
    Open("Prefabs/GameField/ResultRPG");
    // The probe takes the place of the entry panel, so the test can see the continue button's
    // message without building the real one.
    Platform::GameObject* entry = Platform::GameObject::Create("RPGPanel", canvas);
    auto* probe = entry->AddComponent<EntryPanelProbe>();
    panel->RPGPanel = entry;

    panel->Active(true, 10002, proto::SD_Hard, engine.get(), Player());
    Frames(1);
    EXPECT_EQ(Saved().rpg_data().stage_id(), 10003u);
    EXPECT_EQ(Saved().rpg_data().points(), 2u);
    EXPECT_TRUE(Shown("BuffPanel"));
    EXPECT_TRUE(Shown("BuffPanel/RPGInfo"));
    EXPECT_FALSE(Shown("ResultPanel/Extras/BtnCallAd"));
    EXPECT_EQ(panel->Rest->GetText(), "Points left: 2");

    std::vector<std::pair<int32_t, int32_t>> chosen;
    // The values are the points left after each pick. The cards are fetched anew in each round
    // because a pick replaces them.
    for (uint32_t left : {1u, 0u}) {
        SCOPED_TRACE(left);
        const std::vector<StageBuffObj*> cards = Cards();
        ASSERT_EQ(cards.size(), 5u);
        const std::vector<int32_t> ids = Ids(cards);
        EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), 5u) << "five different upgrades";
        // Upgrades have ids from 100 on; a lower id would be a stage modifier that does not belong
        // in this offer.
        for (int32_t id : ids) EXPECT_GE(id, 100);
        const StageBuffObj* pick = cards.front();
        // Id and value are copied out before the tap, since the card may be gone once it has been
        // picked.
        const int32_t id = pick->source->ID();
        const int32_t value = pick->source->Paras().front();
        chosen.emplace_back(id, value);
        // The expected record is worked out before the tap from the current one: one point less
        // and one upgrade applied. Comparing the serialized data as a whole also catches a change
        // to a field that the card should not touch.
        proto::RPGData expected = Record().rpg_data();
        expected.set_points(left);
        ASSERT_TRUE(StageBuffObj::ApplyUpgrade(expected, id, value));
        Tap(pick->GetGameObject());
        EXPECT_EQ(Saved().rpg_data().SerializeAsString(), expected.SerializeAsString()) << "card " << id;
        if (left > 0) {
            EXPECT_EQ(panel->Rest->GetText(), "Points left: 1");
            EXPECT_TRUE(Shown("BuffPanel")) << "five fresh cards while points are left";
        }
    }
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_FALSE(Shown("BuffPanel"));
    EXPECT_EQ(panel->onSelEftList.size(), 2u);

    // The summary marks exactly the values the two cards raised, by their amounts.
    const ResultPptChecker& summary = *panel->FanSl;
    // Pairs each upgrade id with the line of the summary that shows its value.
    const std::vector<std::pair<int32_t, const Platform::Text*>> lines = {
        {100, summary.Atk.Get()},    {101, summary.HP.Get()},     {102, summary.Spd.Get()},
        {103, summary.SklRate.Get()}, {104, summary.PSklCt.Get()}, {105, summary.StepCt.Get()},
        {106, summary.CheAtk.Get()}, {107, summary.CheHp.Get()},  {108, summary.CheSpd.Get()}};
    for (const auto& [id, text] : lines) {
        int32_t added = 0;
        // Both picks can be the same upgrade, so the amounts are summed: two cards of 10 have to
        // read +20 and not +10 twice.
        for (const auto& [chosenId, value] : chosen) added += chosenId == id ? value : 0;
        const bool marked = text->GetText().find("<color=#82EF88>") != std::string::npos;
        EXPECT_EQ(marked, added != 0) << id << ": " << text->GetText();
        // Upgrade 102 is left out because its line is written in thousandths: an amount of 50
        // shows as 0.05, so a search for +50 would fail. That format has its own test further
        // down.
        if (added != 0 && id != 102) {
            EXPECT_NE(text->GetText().find("+" + std::to_string(added) + " </color>"), std::string::npos) << text->GetText();
        }
    }
    // The record holds no rest steps and a victory adds none, so the line is a bare zero.
    EXPECT_EQ(summary.ExStepCt->GetText(), "0");

    EXPECT_TRUE(panel->BtnNext->GetGameObject()->ActiveSelf());
    Tap(panel->BtnNext->GetGameObject());
    EXPECT_EQ(probe->opened, 1) << "the entry panel opens";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultPanelTest, ARolePlayingDefeatSavesNothingAndShowsTheRestStepsGained) {
    proto::RPGData& rpg = *Record().mutable_rpg_data();
    rpg.set_stage_id(10004);
    rpg.set_points(3);
    rpg.set_comfort_step(10);
    Save();
    // The save is kept as serialized bytes, so that the comparison after the defeat covers the
    // whole record and not just the role-playing part.
    const std::string before = Saved().SerializeAsString();
    std::unique_ptr<Velmont::ChessGame::RPGEngine> engine = RpgEngine(10004);
    Open("Prefabs/GameField/ResultRPG");
    panel->Active(false, 10004, proto::SD_Hard, engine.get(), Player());
    Frames(1);
    EXPECT_EQ(Saved().SerializeAsString(), before);
    EXPECT_TRUE(Shown("ResultPanel"));
    EXPECT_FALSE(Shown("ResultPanel/Extras/BtnCallAd")) << "no second chance outside story and wild";
    EXPECT_FALSE(Shown("ResultPanel/Extras/BtnGiveUp"));
    EXPECT_TRUE(panel->BtnRestart->GetGameObject()->ActiveSelf());
    // The record's 10 rest steps already include the defeat's 10, so the line reads as 0 before
    // and 10 gained.
    EXPECT_EQ(panel->FanSl->ExStepCt->GetText(), "0\t<color=#82EF88> +10 </color>");
    EXPECT_EQ(panel->FanSl->Atk->GetText(), std::to_string(rpg.atk()));
}

TEST_F(ResultPanelTest, TheResetRestoresTheHerosStartingValuesAndReturnsOnePointPerStageWon) {
    proto::RPGData& rpg = *Record().mutable_rpg_data();
    rpg.set_stage_id(10004);
    rpg.set_points(1);
    rpg.set_comfort_step(7);
    // These four values are moved away from the starting ones so that the reset has something to
    // undo; the comparison further down covers them with the rest of the record.
    rpg.set_atk(900);
    rpg.set_spd(1700);
    rpg.set_p_skl_ct(3);
    rpg.set_che_hp(160);
    Save();
    std::unique_ptr<Velmont::ChessGame::RPGEngine> engine = RpgEngine(10004);
    Open("Prefabs/GameField/ResultRPG");
    panel->Active(true, 10004, proto::SD_Hard, engine.get(), Player());
    Frames(1);
    // One point was saved and the victory adds one. The pick below spends one of the two, so the
    // offer stays open and its reset button can still be reached.
    ASSERT_EQ(Saved().rpg_data().points(), 2u);
    Tap(Cards().front()->GetGameObject());
    ASSERT_EQ(panel->onSelEftList.size(), 1u);

    Tap(Find("BuffPanel/RPGInfo/BtnReset"));
    ConfirmBoxCtrler* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Info->GetText(), T(72));
    Confirm();
    // Starts from a new player's values and then puts in what a reset treats differently: the
    // stage reached and the rest steps stay, and the points are worked out again.
    proto::RPGData expected = UserManager::NewPlayerRecord("en-US").rpg_data();
    expected.set_stage_id(10005);
    // Stage 10005 gives five points, one for each stage number past 10000. The point still unspent
    // before the reset is not added on top.
    expected.set_points(5);
    expected.set_comfort_step(7);
    EXPECT_EQ(Saved().rpg_data().SerializeAsString(), expected.SerializeAsString());
    EXPECT_EQ(panel->Rest->GetText(), "Points left: 5");
    // The choice made before the reset is gone with it: the summary shows no gain.
    panel->SwitchPanel(true);
    // The bare starting values, without a green part behind them, show that the list of picked
    // cards was emptied as well.
    EXPECT_EQ(panel->FanSl->Atk->GetText(), "100");
    EXPECT_EQ(panel->FanSl->HP->GetText(), "2000");

    // A record below the first stage gets no points rather than four billion.
    Record().mutable_rpg_data()->set_stage_id(0);
    // Called directly, without the confirm box, because only the calculation matters here.
    panel->ExecuteReset();
    EXPECT_EQ(Saved().rpg_data().points(), 0u);
}

TEST_F(ResultPanelTest, EachUpgradeRaisesItsOwnValueAndPassivePointsCarryAtAHundred) {
    struct Case {
        int32_t id;
        int32_t value;
        // Reads the one value that the upgrade is meant to change, so that a single loop can check
        // fields with different getters.
        std::function<uint32_t(const proto::RPGData&)> field;
        uint32_t expected;
    };
    proto::RPGData start = UserManager::NewPlayerRecord("en-US").rpg_data();
    // 90 points put the passive progress near its limit: adding 5 stays below 100, and adding 20
    // goes past it.
    start.set_p_skl_pt(90);
    const Case cases[] = {
        {100, 10, [](const proto::RPGData& d) { return d.atk(); }, 110},
        {101, 200, [](const proto::RPGData& d) { return d.hp(); }, 2200},
        {102, 50, [](const proto::RPGData& d) { return d.spd(); }, 550},
        {103, 2, [](const proto::RPGData& d) { return d.skl_rate(); }, 12},
        {105, 1, [](const proto::RPGData& d) { return d.step_ct(); }, 11},
        {106, 10, [](const proto::RPGData& d) { return d.che_atk(); }, 110},
        {107, 10, [](const proto::RPGData& d) { return d.che_hp(); }, 110},
        {108, 10, [](const proto::RPGData& d) { return d.che_spd(); }, 110},
        {104, 5, [](const proto::RPGData& d) { return d.p_skl_pt(); }, 95},
        // 90 + 20 reaches 100: one more passive skill and the points start again.
        {104, 20, [](const proto::RPGData& d) { return d.p_skl_pt(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        proto::RPGData data = start;
        ASSERT_TRUE(StageBuffObj::ApplyUpgrade(data, c.id, c.value));
        EXPECT_EQ(c.field(data), c.expected);
        // Nothing else moved (the passive count only with the carry).
        EXPECT_EQ(data.p_skl_ct(), c.id == 104 && c.expected == 0 ? start.p_skl_ct() + 1 : start.p_skl_ct());
        const proto::RPGData& rest = data;
        const proto::RPGData& origin = start;
        // Counts how many of the nine values differ from the start. The passive count is not among
        // them, since it was checked above; the carry changes the points from 90 to 0 and so still
        // counts as one change.
        int changed = 0;
        for (const auto& f : {&proto::RPGData::atk, &proto::RPGData::hp, &proto::RPGData::spd, &proto::RPGData::skl_rate,
                              &proto::RPGData::p_skl_pt, &proto::RPGData::step_ct, &proto::RPGData::che_atk,
                              &proto::RPGData::che_hp, &proto::RPGData::che_spd}) {
            changed += (rest.*f)() != (origin.*f)() ? 1 : 0;
        }
        EXPECT_EQ(changed, 1);
    }
    proto::RPGData data = start;
    // 99 and 109 lie just outside the known range of 100 to 108. An unknown id has to return false
    // and leave the data as it was, which the comparison of the serialized records confirms.
    EXPECT_FALSE(StageBuffObj::ApplyUpgrade(data, 99, 10));
    EXPECT_FALSE(StageBuffObj::ApplyUpgrade(data, 109, 10));
    EXPECT_EQ(data.SerializeAsString(), start.SerializeAsString());
}

TEST_F(ResultPanelTest, TheTrainingStageIsMarkedTrainedOnceWhateverItsResult) {
    std::unique_ptr<Velmont::ChessGame::TrainingEngine> engine = TrainingEngine();
    Record().set_trained(false);
    // Saved before the counter is hooked in below, so this write is not counted.
    Save();
    int writes = 0;
    UserManager::FileOps& ops = UserManager::Instance().FileOpsForTesting();
    // Counts completed saves by wrapping the rename step. The real function is copied into the
    // lambda before the member is overwritten; calling the member itself from inside would recurse
    // without end.
    ops.rename = [&writes, real = ops.rename](const char* iFrom, const char* iTo) {
        ++writes;
        return real(iFrom, iTo);
    };

    // A defeat is shown first, to prove that the mark does not depend on winning.
    panel->Active(false, 1, proto::SD_Eazy, engine.get(), Player());
    Frames(1);
    EXPECT_TRUE(Saved().trained());
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(Shown("ResultPanel/Extras/BtnCallAd"));

    panel->Active(true, 1, proto::SD_Eazy, engine.get(), Player());
    Frames(1);
    EXPECT_EQ(writes, 1) << "already trained: nothing to save";
    EXPECT_TRUE(panel->BtnNext->GetGameObject()->ActiveSelf());
    // The continue button has another label here than after a story victory, because it leads to
    // the main menu instead of a next stage.
    EXPECT_EQ(panel->BtnNext->BtnText->GetText(), T(73));
    // The flag is still off while the result is showing; the tap on continue is what sets it.
    EXPECT_FALSE(GameParameter::Instance().OpenCampMenu);
    Tap(panel->BtnNext->GetGameObject());
    EXPECT_TRUE(GameParameter::Instance().OpenCampMenu);
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "MainMenu");
}

// The summary's lines: the value alone, or what it was with the gain in green; speeds in
// thousandths with their unit, rates and piece values in percent, the passive skills with their
// progress, and the rest steps a defeat added.
TEST_F(ResultPanelTest, TheSummaryWritesEachValueWithItsGainAndUnit) {
    // These are the values after the upgrades were applied. The summary has to subtract the gains
    // to show what each value was before.
    proto::RPGData& rpg = *Record().mutable_rpg_data();
    rpg.set_atk(130);
    rpg.set_spd(550);
    rpg.set_skl_rate(12);
    rpg.set_p_skl_ct(2);
    rpg.set_p_skl_pt(45);
    rpg.set_step_ct(10);
    rpg.set_che_atk(120);
    rpg.set_che_hp(100);
    rpg.set_che_spd(110);
    rpg.set_hp(2000);
    rpg.set_comfort_step(30);
    // The rows are built by hand: the first text is the id and the last one the amount, so the
    // expected numbers do not depend on the shipped configuration.
    const StageBuffConfig atk({"100", "7100", "7300", "15"});
    const StageBuffConfig spd({"102", "7102", "7302", "50"});
    const StageBuffConfig rate({"103", "7103", "7303", "2"});
    const StageBuffConfig passive({"104", "7104", "7304", "25"});
    const StageBuffConfig pieces({"106", "7106", "7306", "10"});
    const StageBuffConfig modifier({"3", "7003", "7203", "20"});
    Open("Prefabs/GameField/ResultRPG");
    ResultPptChecker& summary = *panel->FanSl;
    const std::string green = "\t<color=#82EF88> +";
    // The attack row is listed twice and has to add up: 2 * 15 = 30, and 130 - 30 leaves 100 as
    // the old value. The row with id 3 is a stage modifier, which must not show in any line.
    summary.SetPanel({&atk, &atk, &spd, &rate, &passive, &pieces, &modifier}, true);
    EXPECT_EQ(summary.Atk->GetText(), "100" + green + "30 </color>");
    EXPECT_EQ(summary.HP->GetText(), "2000");
    // In thousandths, 550 - 50 = 500 reads 0.5 and the gain of 50 reads 0.05; the unit comes once,
    // after the gain.
    EXPECT_EQ(summary.Spd->GetText(), "0.5" + green + "0.05 </color>" + T(108));
    EXPECT_EQ(summary.SklRate->GetText(), "10" + green + "2 </color>%");
    // The count of 2 stands in front of the progress: 45 points less the gained 25 leave 20 of
    // 100.
    EXPECT_EQ(summary.PSklCt->GetText(), "2(20" + green + "25 </color>/100)");
    EXPECT_EQ(summary.StepCt->GetText(), "10");
    EXPECT_EQ(summary.CheAtk->GetText(), "110" + green + "10 </color>%");
    EXPECT_EQ(summary.CheHp->GetText(), "100%");
    EXPECT_EQ(summary.CheSpd->GetText(), "110%");
    // With true as the second argument the 30 rest steps show as they are; with false, further
    // down, the same 30 are split into 20 and a gain of 10.
    EXPECT_EQ(summary.ExStepCt->GetText(), "30");
    // The same panel is filled again with an empty list, so gains from the first call must not
    // linger in the lines.
    summary.SetPanel({}, false);
    EXPECT_EQ(summary.Atk->GetText(), "130");
    EXPECT_EQ(summary.Spd->GetText(), "0.55" + T(108));
    EXPECT_EQ(summary.ExStepCt->GetText(), "20" + green + "10 </color>");
}

// The same result replayed (an event played twice) must not move the run on twice or stack
// a second offer on the first.
TEST_F(ResultPanelTest, AResultShownTwiceSettlesOnceAndOffersOnce) {
    Record().set_stage_id(102);
    Record().set_stage_degree(proto::SD_Hard);
    Record().mutable_rpg_data()->set_stage_id(10001);
    Record().mutable_rpg_data()->set_points(0);
    Save();
    std::unique_ptr<ChessEngine> engine = StoryEngine(102, proto::SD_Hard);
    panel->Active(true, 102, proto::SD_Hard, engine.get(), Player());
    // The second call comes before a frame has run, with the first offer still open: the stage
    // must become 103 and not 104, with three cards and not six.
    panel->Active(true, 102, proto::SD_Hard, engine.get(), Player());
    Frames(1);
    EXPECT_EQ(Saved().stage_id(), 103u);
    EXPECT_EQ(Cards().size(), 3u);

    std::unique_ptr<Velmont::ChessGame::RPGEngine> rpg = RpgEngine(10001);
    Open("Prefabs/GameField/ResultRPG");
    panel->Active(true, 10001, proto::SD_Hard, rpg.get(), Player());
    panel->Active(true, 10001, proto::SD_Hard, rpg.get(), Player());
    Frames(1);
    EXPECT_EQ(Saved().rpg_data().stage_id(), 10002u);
    // One point from one victory; settling twice would have given two.
    EXPECT_EQ(Saved().rpg_data().points(), 1u);
    EXPECT_EQ(Cards().size(), 5u);
    // The summary counts the choice once however often it is shown.
    Tap(Cards().front()->GetGameObject());
    // The single point is spent by the tap, so the summary is open and its lines can be read.
    ASSERT_TRUE(Shown("ResultPanel"));
    // Five lines are joined into one text. Whichever upgrade was drawn, a gain counted twice in
    // any of them would change it.
    const std::string once = panel->FanSl->Atk->GetText() + panel->FanSl->HP->GetText() + panel->FanSl->CheAtk->GetText() +
                             panel->FanSl->CheHp->GetText() + panel->FanSl->PSklCt->GetText();
    panel->SwitchPanel(true);
    EXPECT_EQ(panel->FanSl->Atk->GetText() + panel->FanSl->HP->GetText() + panel->FanSl->CheAtk->GetText() +
                  panel->FanSl->CheHp->GetText() + panel->FanSl->PSklCt->GetText(),
              once);
}

// The second chance over the advert stand-in: a watched video calls the wave back, replays the
// new events and hides the panel; the advert is not counted toward the wardrobe.
class ResultAdvertTest : public ResultPanelTest {
protected:
    // The settings file is written before the base set-up opens the panel, so it is in place
    // whenever the advert code first reads it.
    void SetUp() override {
        // The advert settings are read from $XDG_DATA_HOME/velmont; the save stays where it is.
        UseXdgDataHome(false);
        std::filesystem::create_directories(dataEnv.DataDir() / "velmont");
        std::ofstream(dataEnv.DataDir() / "velmont" / "services.cfg", std::ios::trunc)
            << "ad.media_id=5090001\nad.media_name=Velmont\nad.media_key=Kq2Wm7Lp9Xr4Tn6Vb1Kc8Hd3Fg5Js0A\n"
               "ad.channel=desktop\nad.client_id=qwertyuiopasdfghjk\nad.space_id=946812\n";
        ResultPanelTest::SetUp();
    }
};

TEST_F(ResultAdvertTest, AWatchedAdvertAfterADefeatCallsTheWaveBackAndHidesThePanel) {
    Record().set_stage_id(100);
    Save();
    // Read before the advert, so that the check at the end can show the number unchanged.
    const uint32_t adExp = Saved().ad_exp();
    std::unique_ptr<ChessEngine> engine = StoryEngine(100, proto::SD_Eazy);
    // The battle is really lost here, unlike in the retry test, because calling the wave back
    // works on an engine whose stage is over.
    LoseBattle(*engine);
    ASSERT_EQ(Results(*engine), std::vector<bool>{false});
    Platform::GameObject* holder = Platform::GameObject::Create("Advert", canvas);
    panel->adCtrler = holder->AddComponent<QuorvAdCtrler>();
    panel->Active(false, 100, proto::SD_Eazy, engine.get(), Player());
    Frames(1);
    // The event count and the gold are noted before the tap; the second chance has to raise both.
    const size_t before = engine->Events.size();
    const int32_t gold = engine->RsrcGold();

    Tap(Find("ResultPanel/Extras/BtnCallAd"));
    // The video takes a number of frames that the test does not fix. The loop stops at the first
    // replay and gives up after 120 frames, in which case the check below fails instead of
    // hanging.
    for (int i = 0; i < 120 && replays == 0; ++i) Frames(1);
    EXPECT_EQ(replays, 1);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(engine->stageOver) << "the stage goes on";
    // An ASSERT, because the next line reads the last event and must not do so on an empty list.
    ASSERT_GT(engine->Events.size(), before);
    EXPECT_EQ(engine->Events.back().Type(), Velmont::BtlEvtType::GameStage);
    EXPECT_GT(engine->RsrcGold(), gold);
    EXPECT_EQ(Saved().ad_exp(), adExp) << "the second chance is not counted";

    // A late reward (a second video of the same defeat) must not call the wave back again.
    const size_t after = engine->Events.size();
    // The reward is delivered by hand, without a second video. The defeat has been answered
    // already, so neither the callback nor the event list may move.
    panel->adCtrler->RewardMethod();
    EXPECT_EQ(replays, 1);
    EXPECT_EQ(engine->Events.size(), after);
}

// The result shows over the dimmed board: the panel's gold frame, the result in yellow, and the
// buttons of the result in their faces (gold after a victory, slate after a defeat, the green
// second chance and the red give-up).
TEST_F(ResultPanelTest, PicturesOfAVictoryAndADefeat) {
    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    // A plain green board stands in for the game field and gives the dimming something to work on.
    // It is created after the panel, so the panel is moved to the end of the siblings to be drawn
    // over it.
    Platform::GameObject* board = Platform::GameObject::Create("Board", canvas);
    board->GetRect().SetAnchorPoint({0.5f, 0.5f});
    board->GetRect().SetSize({1080.0f, 2160.0f});
    board->AddComponent<Platform::Image>()->SetColor({0.35f, 0.55f, 0.35f, 1.0f});
    root->SetAsLastSibling();
    Record().set_stage_id(101);
    Save();
    // The same panel shows both results in turn, so faces or buttons left from the victory would
    // show up in the picture of the defeat.
    for (bool victory : {true, false}) {
        SCOPED_TRACE(victory ? "victory" : "defeat");
        std::unique_ptr<ChessEngine> engine = StoryEngine(101, proto::SD_Eazy);
        panel->Active(victory, 101, proto::SD_Eazy, engine.get(), Player());
        Frames(20);
        const std::filesystem::path file = folder / (victory ? "Result_victory.png" : "Result_defeat.png");
        Platform::App::SaveFramePNG(file, 1.0f);
        PlatformTest::Picture picture(file, 1.0f);
        ASSERT_TRUE(picture.Loaded());
        // Builds a colour test for picture.Count. The wanted colour is captured by value because
        // the returned test outlives the call.
        const auto near = [](Platform::Color iWant) {
            return [iWant](Platform::Color c) { return PlatformTest::SameColor(c, iWant, 0.06f); };
        };
        // The inset cuts the given number of pixels off each side, which keeps the edges of a
        // button out of the colour count.
        const auto box = [](const Platform::GameObject* iObject, float iInset = 0.0f) {
            const Platform::RectF bounds = iObject->GetRect().WorldCorners().Bounds();
            return Platform::RectF{bounds.x + iInset, bounds.y + iInset, bounds.width - 2 * iInset,
                                   bounds.height - 2 * iInset};
        };
        // The board shows dimmed around the panel.
        const Platform::Color dimmed = picture.At(20.0f, 20.0f);
        // The board's green of 0.55 has to drop below 0.3, yet stay above its red; plain black
        // would pass the first check but not the second.
        EXPECT_LT(dimmed.g, 0.3f);
        EXPECT_GT(dimmed.g, dimmed.r);
        // The frame's gold edge at the panel's left side.
        const Platform::Vec3 middle = Find("ResultPanel")->GetRect().Position();
        // The panel reaches 460 canvas units to the left of its middle; kScale turns them into
        // pixels of the picture.
        const float left = middle.x - 460.0f * kScale;
        EXPECT_TRUE(PlatformTest::Near(picture.At(left + 1.0f, middle.y), {0xC9 / 255.0f, 0xB0 / 255.0f, 0x7A / 255.0f, 1}));
        EXPECT_GT(picture.Count(box(panel->Result->GetGameObject()),
                                [](Platform::Color c) { return c.r > 0.9f && c.g > 0.8f && c.b < 0.7f; }),
                  300)
            << "the result's yellow letters";
        const Platform::Color gold{0xB8 / 255.0f, 0x89 / 255.0f, 0x2E / 255.0f, 1};
        const Platform::Color slate{0x4A / 255.0f, 0x5A / 255.0f, 0x6E / 255.0f, 1};
        // The first button of the row is the continue button after a victory and the retry button
        // after a defeat.
        Platform::GameObject* first = victory ? panel->BtnNext->GetGameObject() : panel->BtnRestart->GetGameObject();
        const Platform::RectF firstBox = box(first, 4.0f);
        // Only 30 percent of the face has to match, which leaves room for the label on it.
        EXPECT_GT(picture.Count(firstBox, near(victory ? gold : slate)), firstBox.width * firstBox.height * 0.3f);
        const Platform::RectF quitBox = box(panel->BtnQuit->GetGameObject(), 4.0f);
        EXPECT_GT(picture.Count(quitBox, near(victory ? gold : slate)), quitBox.width * quitBox.height * 0.3f)
            << "the quit button wears the result's face";
        const Platform::RectF adBox = box(Find("ResultPanel/Extras/BtnCallAd"), 4.0f);
        const int green = picture.Count(adBox, near({0x2F / 255.0f, 0x7D / 255.0f, 0x4A / 255.0f, 1}));
        if (victory) {
            // After a victory the second chance is hidden, so not one green pixel may be in its
            // place.
            EXPECT_EQ(green, 0);
        } else {
            EXPECT_GT(green, adBox.width * adBox.height * 0.3f) << "the second chance";
        }
        // The two buttons of a row stand apart, inside the panel.
        EXPECT_LT(box(first).XMax(), box(panel->BtnQuit->GetGameObject()).x);
        EXPECT_GT(box(first).x, left);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The offers and the role-playing result laid out on the screen: the cards in rows inside their
// panel, none over another, and the summary between the result and the buttons.
TEST_F(ResultPanelTest, PicturesOfTheOffersAndTheRolePlayingResult) {
    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto bounds = [](const Platform::GameObject* iObject) { return iObject->GetRect().WorldCorners().Bounds(); };
    // Half a pixel of slack on each side absorbs rounding in the layout.
    const auto inside = [](const Platform::RectF& iInner, const Platform::RectF& iOuter) {
        return iInner.x >= iOuter.x - 0.5f && iInner.y >= iOuter.y - 0.5f && iInner.XMax() <= iOuter.XMax() + 0.5f &&
               iInner.YMax() <= iOuter.YMax() + 0.5f;
    };
    // Two boxes are apart if a gap separates them on at least one axis. Boxes that merely touch
    // count as apart too.
    const auto apart = [](const Platform::RectF& a, const Platform::RectF& b) {
        return a.XMax() <= b.x + 0.5f || b.XMax() <= a.x + 0.5f || a.YMax() <= b.y + 0.5f || b.YMax() <= a.y + 0.5f;
    };
    // Checks the open offer as a whole: the number of cards, the frame within the screen, and each
    // card within the frame and clear of those before it. A wrong number ends this check but not
    // the test that called it.
    const auto checkCards = [&](size_t iCount) {
        const std::vector<StageBuffObj*> cards = Cards();
        ASSERT_EQ(cards.size(), iCount);
        const Platform::RectF frame = bounds(Find("BuffPanel"));
        const Platform::RectF screen{0, 0, static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight)};
        EXPECT_TRUE(inside(frame, screen));
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_TRUE(inside(bounds(cards[i]->GetGameObject()), frame)) << "card " << i;
            // Running j only up to i compares each pair once and never a card with itself.
            for (size_t j = 0; j < i; ++j) EXPECT_TRUE(apart(bounds(cards[i]->GetGameObject()), bounds(cards[j]->GetGameObject())));
        }
    };
    Record().set_stage_id(101);
    Record().set_stage_degree(proto::SD_Hard);
    Save();
    std::unique_ptr<ChessEngine> engine = StoryEngine(101, proto::SD_Hard);
    panel->Active(true, 101, proto::SD_Hard, engine.get(), Player());
    Frames(3);
    // The offer pictures are written for a person to look at; the checks themselves use the boxes
    // of the objects.
    Platform::App::SaveFramePNG(folder / "Result_offer.png", 1.0f);
    checkCards(3);

    Record().mutable_rpg_data()->set_stage_id(10003);
    // No points are saved, so the victory's single point allows one pick, and the one tap further
    // down leads straight to the summary.
    Record().mutable_rpg_data()->set_points(0);
    Save();
    std::unique_ptr<Velmont::ChessGame::RPGEngine> rpg = RpgEngine(10003);
    Open("Prefabs/GameField/ResultRPG");
    panel->Active(true, 10003, proto::SD_Hard, rpg.get(), Player());
    Frames(3);
    Platform::App::SaveFramePNG(folder / "Result_rpg_offer.png", 1.0f);
    checkCards(5);
    EXPECT_TRUE(inside(bounds(Find("BuffPanel/RPGInfo")), bounds(Find("BuffPanel"))));
    // The information block is compared with the last card, the one at the end of the rows.
    EXPECT_TRUE(apart(bounds(Find("BuffPanel/RPGInfo")), bounds(Cards().back()->GetGameObject())));

    Tap(Cards().front()->GetGameObject());
    Frames(20);
    Platform::App::SaveFramePNG(folder / "Result_rpg.png", 1.0f);
    const Platform::RectF summary = bounds(Find("ResultPanel/Summary"));
    EXPECT_TRUE(inside(summary, bounds(Find("ResultPanel"))));
    EXPECT_TRUE(apart(summary, bounds(panel->Result->GetGameObject())));
    EXPECT_TRUE(apart(summary, bounds(panel->BtnNext->GetGameObject())));
    EXPECT_TRUE(apart(summary, bounds(panel->BtnQuit->GetGameObject())));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Every modifier's and upgrade's name and text fit the card, in every language.
TEST_F(ResultPanelTest, EveryOfferedCardsTextFitsItsCard) {
    // Starts with the stage modifiers and adds the upgrades, whose ids begin at 100, so one loop
    // covers both kinds of card.
    std::vector<const StageBuffConfig*> rows = StageBuffConfigMgr::Instance().GetAll(false);
    for (const StageBuffConfig* row : StageBuffConfigMgr::Instance().Where([](const StageBuffConfig& r) { return r.ID() >= 100; })) {
        rows.push_back(row);
    }
    Platform::GameObject* list = panel->BuffList.Get();
    // Active is never called in this test, so the panel and its offer are switched on by hand
    // before the card is measured.
    root->SetActive(true);
    Find("BuffPanel")->SetActive(true);
    Platform::GameObject* copy = Platform::Instantiate(panel->BuffObject, list);
    ASSERT_NE(copy, nullptr);
    copy->SetActive(true);
    StageBuffObj& card = *copy->GetComponent<StageBuffObj>();
    // Goes through the language values in order, both ends included. A language added after the
    // last one named here would not be covered until the bound is moved.
    for (int language = proto::SL_SChinese; language <= proto::SL_Fa_Yu; ++language) {
        // Set in memory only; the card takes its texts from the record's language each time it is
        // filled.
        Record().set_language(static_cast<proto::Language>(language));
        for (const StageBuffConfig* row : rows) {
            // One card is filled again for each row. The null arguments stand for parts that only
            // a pick would need; here nothing is tapped.
            card.InitBuffObj(nullptr, *row, nullptr, 101, nullptr);
            // The height the text would need is compared with the height it has, so a line too
            // many after wrapping fails the check and names the language and the row.
            EXPECT_LE(card.BuffName->PreferredHeight(), card.BuffName->GetRect().Height())
                << "language " << language << ", row " << row->ID() << ": " << card.BuffName->GetText();
            EXPECT_LE(card.BuffDes->PreferredHeight(), card.BuffDes->GetRect().Height())
                << "language " << language << ", row " << row->ID() << ": " << card.BuffDes->GetText();
        }
    }
}

}  // namespace
}  // namespace ResultTest
