// A new player's journey through the shipped game, headless, by presses and drags only: the
// first start (logos, notice, login, the name prompt, the menu), the training, the first camp's
// story on the easy degree stage by stage to its end, and the other camp's first stage on into
// its second; a second start on the same save folder that finds the runs where the first left
// them, a wild run with a roster picked on screen, a role-playing stage with an avatar picked
// on screen, the handbook, the wardrobe, the language and the volumes, and the story run
// continued at its saved stage; a third start over a damaged save. After each step the save
// file on disk is read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/ChessTile.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "JourneyFixture.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/Common/ShabiCtrler.h"
#include "UIFrame/Common/ShabiObj.h"
#include "UIFrame/GameField/Controller/EventPlayer.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameRPG/RPGPanelCtrler.h"
#include "UIFrame/GameTraining/UITrainingEngine.h"
#include "UIFrame/MainMenu/Ctrler/RenameCtrler.h"
#include "UIFrame/MainMenu/Ctrler/SkinMgr.h"
#include "UIFrame/MainMenu/Ctrler/WildSelectCtrler.h"
#include "UIFrame/MainMenu/Object/BuildingObj.h"
#include "UIFrame/MainMenu/Object/CharaObj.h"

namespace JourneyTest {
namespace {

namespace fs = std::filesystem;
using Velmont::ChessGame::CheBase;
using Velmont::CmnFuncForUI::GetGameString;
using Velmont::CmnFuncForUI::ReplaceAll;

// Drives the game's screens by pointer and typed input, and checks each step against the record
// that Saved() reads back from disk. The helpers build on one another: EnterToMenu and PastTitle
// open a start, EnterStage takes hold of a stage's screen, and WinStoryStage plays that screen to
// a victory. They share the inherited screen, play, mismatch and errors, so EnterStage must run
// before anything that calls Result(). A failed ASSERT returns only from the helper it stands in,
// which is why callers test HasFatalFailure() after a helper before they go on.
class JourneyTest : public JourneyFixture {
protected:
    // --- start-up

    // The logos, the notice when it comes (accepted), the login, up to the built menu.
    void EnterToMenu(bool iNoticeExpected) {
        // The controller and its root belong to the start-up scene, so both are used only up to
        // the login press, after which the menu scene takes over.
        EnterCtrler* enter = GameLaunch::FindEnterCtrler();
        ASSERT_NE(enter, nullptr);
        Platform::GameObject* root = enter->GetGameObject();
        // The notice is judged only after the logo sequence is done, because its being hidden
        // during the logos would prove nothing.
        ASSERT_TRUE(StepUntil([&] { return enter->SequenceDone(); }, 30.0f)) << "the logos never end";
        Platform::GameObject* notice = root->Find("PolicyWindow");
        ASSERT_NE(notice, nullptr);
        // The window object has to exist either way; only its being active depends on the save.
        // The equality also catches a notice that comes back although it was accepted before.
        ASSERT_EQ(notice->ActiveInHierarchy(), iNoticeExpected);
        if (iNoticeExpected) {
            EXPECT_FALSE(Saved().accept());
            Press(root->Find("PolicyWindow/Panel/BtnAccept"), "the notice's accept");
            // Press reports its failures through ASSERT, which leaves Press but not this method.
            // Without this check the steps below would run on a screen that never changed.
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(Saved().accept()) << "the acceptance is on disk";
        }
        Press(root->Find("LoginPanel/BtnLogin"), "the login button");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(ReachScene("MainMenu")) << "the login never reaches the menu";
        ASSERT_NE(Menu(), nullptr);
        Frames(20);
    }
    // From the title into the main menu (the title plays once per start).
    void PastTitle() {
        PressPath("Canvas/Title/BtnStart");
        ASSERT_FALSE(HasFatalFailure());
        // The title needs these frames to give way before the menu body's buttons count as shown.
        Frames(60);
        ASSERT_TRUE(Shown(Find("Canvas/MainMenu/Body/BtnStoryMode")));
    }

    // --- training

    UITrainingEngine* Training() const {
        // The lookup starts from the current scene on each call, so it gives null while another
        // scene is loaded or the training is still being built. TrainingIdle relies on that and
        // simply answers false.
        Platform::GameObject* canvas = Find("Canvas");
        return canvas != nullptr ? canvas->GetComponent<UITrainingEngine>() : nullptr;
    }
    // An empty event queue alone does not mean the screen waits for the player: the pieces must
    // respond too, and no call for the next event may be pending. A drag made earlier would fall
    // into a running replay.
    bool TrainingIdle() const {
        UITrainingEngine* t = Training();
        return t != nullptr && t->Engine() != nullptr && t->Engine()->Events.empty() && t->ChessRespond() &&
               !t->IsInvoking(EventPlayer::kNextEvent);
    }
    void TrainingDrag(UITrainingEngine& ioScreen, const CheBase* iPiece, Velmont::Cell iTo) {
        // The drag runs between the piece's drawn position and the target tile's drawn position,
        // with z dropped, so it goes through the same pointer path as a player's finger instead of
        // calling the engine.
        ChessObj* view = ioScreen.GetChess(iPiece);
        ASSERT_NE(view, nullptr);
        const Platform::Vec3 from3 = view->GetRect().Position();
        const Platform::Vec2 from{from3.x, from3.y};
        const Platform::Vec3 to3 = ioScreen.Board->GetTilePosition(iTo[0], iTo[1]);
        DragPointer(from, {to3.x, to3.y}, 12);
    }
    // The piece the script lets move onto a cell where it joins two equal ones, else any free cell.
    void TrainingMove(UITrainingEngine& ioScreen) {
        const auto& engine = *ioScreen.Engine();
        CheBase* free = nullptr;
        // A piece with a range above 0 is one that may move. If several have one, the last in
        // allCharas is taken.
        for (CheBase* chara : engine.allCharas) {
            if (chara->range > 0) free = chara;
        }
        ASSERT_NE(free, nullptr) << "the script left no piece to move";
        // merge keeps the first cell that completes a group and empty the first free cell, so the
        // choice follows the order of GetMoveableRange and stays the same from run to run.
        std::optional<Velmont::Cell> merge;
        std::optional<Velmont::Cell> empty;
        for (const Velmont::Cell& cell : ioScreen.GetMoveableRange(free)) {
            // Occupied cells are skipped, and so is the cell the piece stands on if the range
            // contains it, since its tile holds the piece itself.
            if (engine.GetTile(cell[0], cell[1]).Chess != nullptr) continue;
            if (!empty) empty = cell;
            // A flood fill over equal neighbours, with the candidate cell as its seed. For a
            // candidate {3,3} with equal pieces on {3,4} and {3,5}, seen grows from one cell to
            // {3,4} and then to {3,5}, and its size of 3 marks a merge. With {3,4} alone it stops
            // at 2.
            std::vector<Velmont::Cell> seen{cell};
            // The loop walks by index and rereads the size each round because seen grows inside
            // it. An iterator could be invalidated by push_back.
            for (size_t i = 0; i < seen.size(); ++i) {
                for (const Velmont::Cell step : {Velmont::Cell{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const Velmont::Cell next{seen[i][0] + step[0], seen[i][1] + step[1]};
                    // This must come before GetTile, as a step from an edge cell leads off the
                    // board.
                    if (!engine.IsOnBoard(next[0], next[1])) continue;
                    const CheBase* other = engine.GetTile(next[0], next[1]).Chess;
                    // The moving piece is left out of the count because it leaves its present
                    // cell. Counting it there as well as on the candidate cell would turn a pair
                    // into a false group of three.
                    if (other == nullptr || other == free || other->id != free->id) continue;
                    // Cells already found are not added again; otherwise two equal neighbours
                    // would keep adding each other and the loop would never end.
                    if (std::find(seen.begin(), seen.end(), next) == seen.end()) seen.push_back(next);
                }
            }
            // The size includes the candidate cell, so 3 stands for the moved piece and two equal
            // ones.
            if (seen.size() >= 3 && !merge) merge = cell;
        }
        ASSERT_TRUE(merge || empty) << "the free piece cannot move";
        TrainingDrag(ioScreen, free, merge ? *merge : *empty);
    }

    // --- story and wild stages

    // The stage the menu started, built, its opening replayed.
    void EnterStage(uint32_t iStage) {
        ASSERT_TRUE(ReachScene("GameField")) << "stage " << iStage << " never opens";
        // TakeScreen runs again on each frame because the Screen object may be there before its
        // engine is. It also replaces the pointer kept from the stage before, which went with that
        // stage's scene.
        ASSERT_TRUE(StepUntil([this] { return TakeScreen() && screen->engine != nullptr; }, 10.0f));
        EXPECT_EQ(UIEngine::EngineInfo.stage_id(), iStage);
        // The opening has to be replayed to its end before a move is made. stallNote goes into the
        // message so that a stall tells where it happened.
        ASSERT_TRUE(Settle(120.0f)) << "the opening of stage " << iStage << " never ends: " << stallNote;
    }
    // Needs a screen set by EnterStage; screen is dereferenced without a check. The reference is
    // good only while that stage's scene is loaded, so it is fetched afresh and not kept across a
    // scene change.
    ResultCtrler& Result() const { return *screen->GameResult; }
    // Plays the open story stage to a victory; a player who loses tries again, at a later
    // minute (another seed).
    void WinStoryStage(uint32_t iStage) {
        // The reset stands before the loop, so this method does not clear the counters between
        // attempts at one stage, while moves of an earlier stage cannot satisfy the check on
        // play.moves at the end.
        play = Play{};
        for (int attempt = 0; attempt < 12; ++attempt) {
            SCOPED_TRACE(attempt);
            PlayStage(400);
            // A stage that ends in defeat passes here; only one that shows no result within the
            // play limit fails.
            ASSERT_TRUE(ResultShown()) << "stage " << iStage << " never ends";
            EXPECT_TRUE(mismatch.empty()) << mismatch;
            if (Result().victory) break;
            // The saved stage must still be this one, since the restart is expected to open the
            // same stage again.
            EXPECT_EQ(Saved().stage_id(), iStage) << "a lost stage keeps the run";
            // The clock has to move before the restart is pressed, as the next stage takes its
            // seed from it; with the same time the same lost game would be dealt again. The first
            // loss sets 11:10 and the twelfth 11:21, so the minute stays valid, and none of these
            // equals the 10:15 set by Start.
            Platform::Clock::SetFake(Platform::Clock::DateTime{2026, 5, 2, 11, 10 + attempt, 0});
            PressResult(Result().BtnRestart, "restart");
            ASSERT_FALSE(HasFatalFailure());
            // The restarted stage has the same scene name as the finished one, and ReachScene
            // looks only at the name and the Canvas. Without these frames it could accept the old
            // scene and EnterStage would take the old screen.
            Frames(3);
            EnterStage(iStage);
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_TRUE(Result().victory) << "the player never won stage " << iStage;
        EXPECT_GT(play.moves, 0) << "won by the player's own moves";
    }
    // The button comes as a handle, which may be empty or outlived by its object, so it is tested
    // before it is dereferenced.
    void PressResult(const Platform::Handle<BtnBaseCtrler>& iButton, const std::string& iWhat) {
        ASSERT_TRUE(iButton) << iWhat;
        Press(iButton->GetGameObject(), iWhat);
    }

    // --- main menu

    void ReadMenuDrama() {
        ASSERT_NE(Menu(), nullptr);
        // ReadDrama takes a panel that is not active as already read. Callers therefore run a few
        // frames after the press that opens the story scene; without them this could succeed
        // before the panel appears.
        ASSERT_TRUE(ReadDrama(Menu()->DramaPanel)) << "the menu's story scene never ends";
    }
    // Waits until the menu's input blocker is gone.
    void MenuSettle() { Frames(50); }
    static std::string Text(const std::string& iPath) {
        Platform::GameObject* object = Find(iPath);
        auto* text = object != nullptr ? object->GetComponent<Platform::Text>() : nullptr;
        // A missing object or text gives a string naming the path instead of an empty one, so a
        // failed comparison shows what was not found.
        return text != nullptr ? text->GetText() : "<no text at " + iPath + ">";
    }
    // The notch of a volume slider showing iValue.
    static ShabiObj* Notch(ShabiCtrler& iSlider, int iValue) {
        for (ShabiObj* notch : iSlider.GetGameObject()->GetComponentsInChildren<ShabiObj>(true)) {
            if (notch->Value == iValue) return notch;
        }
        // Null stands for a value that has no notch; DragSlider turns it into a failure that names
        // both values.
        return nullptr;
    }
    // A drag of a slider's handle from its notch iFrom to iTo.
    static void DragSlider(ShabiCtrler& iSlider, int iFrom, int iTo) {
        // iFrom has to be the value the slider shows at this moment, because the drag begins on
        // that notch and would otherwise miss the handle. Both ends must be notch values.
        ShabiObj* from = Notch(iSlider, iFrom);
        ShabiObj* to = Notch(iSlider, iTo);
        ASSERT_TRUE(from != nullptr && to != nullptr) << "no notch " << iFrom << " or " << iTo;
        const Platform::Vec3 a = from->GetRect().Position();
        const Platform::Vec3 b = to->GetRect().Position();
        DragPointer({a.x, a.y}, {b.x, b.y}, 6, 0, 2);
    }
    // Copies the list into a vector, which compares by content and order and can be kept after the
    // record it came from is gone.
    static std::vector<uint32_t> Ids(const google::protobuf::RepeatedField<uint32_t>& iList) {
        return {iList.begin(), iList.end()};
    }
    // Builds the tail of the menu's progress line in the language in use at the time of the call.
    // Stages below 200 take string 120 for their camp and the others 121, and the number shown
    // counts from one: 201 takes string 121 and 201 % 100 + 1 = 2.
    std::string ExpectedStoryProgress(uint32_t iStage) const {
        return "\xEF\xBC\x9A" + GetGameString(iStage < 200 ? 120 : 121) + "(" + GetGameString(126) + ")" +
               ReplaceAll(GetGameString(122), "#", std::to_string(iStage % 100 + 1));
    }
};

// One single test, because each part needs what the earlier ones left on disk: the training opens
// the camps, the finished camp opens the other modes, and the second start continues runs made in
// the first. The saved story stage goes from 0 over 100 to 105, back to 0, then to 200 and 201,
// and is 0 again in the third start. A part moved or removed changes what the later ones may
// expect.
TEST_F(JourneyTest, ANewPlayerPlaysTheGameOverThreeStarts) {
    // ---------------- First start: a new player.
    Start();
    {
        SCOPED_TRACE("first start");
        EnterToMenu(true);
        ASSERT_FALSE(HasFatalFailure());
        // The name prompt comes first: a name typed, the confirm pressed.
        auto* prompt = Find("Canvas/RenamePanel")->GetComponent<RenameCtrler>();
        ASSERT_NE(prompt, nullptr);
        ASSERT_TRUE(prompt->GetGameObject()->ActiveSelf()) << "a new player is asked for a name";
        Platform::InputField* field = prompt->NameInputer.Get();
        Press(field->GetGameObject(), "the name field");
        // TypeText is called on the field directly, so this is the check that the press itself
        // gave the field its focus.
        ASSERT_TRUE(field->IsFocused());
        field->TypeText("Wanderer");
        PressPath("Canvas/RenamePanel/Frame/BtnCommit");
        ASSERT_FALSE(HasFatalFailure());
        // The prompt must be gone before the title is pressed, as Press fails when another object
        // lies over its target.
        Frames(90);
        EXPECT_FALSE(prompt->GetGameObject()->ActiveSelf()) << "the prompt fades out and goes";
        {
            const proto::UserData saved = Saved();
            EXPECT_TRUE(saved.first_rename());
            EXPECT_EQ(saved.user_name(), "Wanderer");
            // A stage id of 0 in the save means that no story run is open.
            EXPECT_EQ(saved.stage_id(), 0u);
            EXPECT_FALSE(saved.trained());
        }
        PastTitle();
        ASSERT_FALSE(HasFatalFailure());
        MenuSettle();

        // Nothing to continue yet.
        EXPECT_LT(Menu()->BtnContinueStory->GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);
        EXPECT_LT(Menu()->BtnContinueWild->GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);
        PressPath("Canvas/MainMenu/Body/BtnStoryMode");
        MenuSettle();
        PressPath("Canvas/SubMenuStory/Body/BtnNewGame");
        Frames(10);
        ASSERT_FALSE(HasFatalFailure());
        // Before the training only the training is offered.
        ASSERT_TRUE(Shown(Find("Canvas/Panels/CampSelect/Training")));
        EXPECT_FALSE(Shown(Find("Canvas/Panels/CampSelect/CampBK")));
        PressPath("Canvas/Panels/CampSelect/Training");
        ASSERT_FALSE(HasFatalFailure());
    }
    {
        SCOPED_TRACE("training");
        ASSERT_TRUE(ReachScene("GameTraining"));
        ASSERT_TRUE(StepUntil([this] { return TrainingIdle(); }, 60.0f)) << "the training's opening never ends";
        // The reference holds through the loop because the training scene stays loaded until the
        // result's button is pressed.
        UITrainingEngine& training = *Training();
        // The script: merge, merge, one move more, then the fight plays by itself.
        for (int move = 0; move < 6 && !Shown(training.GameResult->GetGameObject()); ++move) {
            // A move is made only when the training is idle, and the loop leaves as soon as the
            // result shows. Its limit of six is a cap against a training that never finishes, not
            // the expected number of moves.
            TrainingMove(training);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(StepUntil([this] { return TrainingIdle(); }, 120.0f)) << "move " << move;
            // Gives the result a few frames to appear before the loop condition looks for it;
            // otherwise one more move could be tried after the end.
            Frames(5);
        }
        ASSERT_TRUE(Shown(training.GameResult->GetGameObject())) << "the training never ends";
        EXPECT_TRUE(Saved().trained()) << "the training is on disk";
        ResultCtrler& result = *training.GameResult;
        // The result may offer either button, so the next button is taken if it exists and is
        // visible, and the restart button if not. Both are expected to lead back to the menu.
        BtnBaseCtrler* next = result.BtnNext && Shown(result.BtnNext->GetGameObject()) ? result.BtnNext.Get()
                                                                                        : result.BtnRestart.Get();
        ASSERT_NE(next, nullptr);
        Press(next->GetGameObject(), "the training result's button");
        ASSERT_FALSE(HasFatalFailure());
    }
    {
        SCOPED_TRACE("story stage 100");
        ASSERT_TRUE(ReachScene("MainMenu"));
        MenuSettle();
        // Back at the camp choice, now with the camps.
        ASSERT_TRUE(Shown(Find("Canvas/Panels/CampSelect/CampBK")));
        EXPECT_FALSE(Shown(Find("Canvas/Panels/CampSelect/Training")));
        PressPath("Canvas/Panels/CampSelect/CampBK");
        ASSERT_FALSE(HasFatalFailure());
        Frames(5);
        ReadMenuDrama();
        ASSERT_FALSE(HasFatalFailure());
        EnterStage(100);
        ASSERT_FALSE(HasFatalFailure());
        {
            const proto::UserData saved = Saved();
            EXPECT_EQ(saved.stage_id(), 100u);
            // No degree was picked on the way here, so this also fixes the easy degree as the one
            // a new run starts on.
            EXPECT_EQ(saved.stage_degree(), proto::SD_Eazy);
        }
        WinStoryStage(100);
        ASSERT_FALSE(HasFatalFailure());
        const proto::UserData saved = Saved();
        // The save already names the next stage while the result is still open: progress is
        // written by the victory, not by the press on the next button.
        EXPECT_EQ(saved.stage_id(), 101u);
        EXPECT_EQ(saved.stage_degree(), proto::SD_Eazy);
        // The two counters are summed because it depends on the play which of them grew; a won
        // stage must have raised at least one.
        EXPECT_GT(saved.career().chara_cps_count() + saved.career().rsrc_cps_count(), 0u);
        EXPECT_TRUE(errors.empty()) << FirstError();
        PressResult(Result().BtnNext, "next stage");
        ASSERT_FALSE(HasFatalFailure());
        // Here too the next stage loads a scene of the same name, so the finished one must be gone
        // before EnterStage looks for it.
        Frames(3);
        EnterStage(101);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Saved().stage_id(), 101u);
    }
    {
        // The rest of the first camp, stage after stage, as the wild and role-playing modes
        // open only for a player who finished a camp.
        for (uint32_t stage = 101; stage <= 105; ++stage) {
            SCOPED_TRACE("story stage " + std::to_string(stage));
            // Stage 101 was already entered by the part before, and each round enters the stage
            // that the following round plays. So the round for 101 wins 101 and opens 102, and the
            // round for 104 opens 105.
            WinStoryStage(stage);
            ASSERT_FALSE(HasFatalFailure());
            // Leaves before the checks on a following stage: after 105 the save goes back to 0 and
            // not to 106, and the result has no next button to press.
            if (stage == 105) break;
            EXPECT_EQ(Saved().stage_id(), stage + 1);
            PressResult(Result().BtnNext, "next stage");
            ASSERT_FALSE(HasFatalFailure());
            Frames(3);
            EnterStage(stage + 1);
            ASSERT_FALSE(HasFatalFailure());
        }
        SCOPED_TRACE("camp finished");
        {
            const proto::UserData saved = Saved();
            EXPECT_TRUE(saved.first_for_bk()) << "the finished camp is on disk";
            EXPECT_EQ(saved.stage_id(), 0u) << "the run is over";
            EXPECT_EQ(saved.career().defeat_dg_count(), 1u);
        }
        EXPECT_FALSE(Shown(Result().BtnNext->GetGameObject())) << "no stage after the last";
        PressResult(Result().BtnQuit, "the result's way back");
        ASSERT_FALSE(HasFatalFailure());
        // The quit button only opens the confirm box; the scene changes after its confirmation, so
        // ReachScene below would time out without this call.
        EXPECT_TRUE(ConfirmOpenBox()) << "the way back asks first";
        ASSERT_TRUE(ReachScene("MainMenu"));
        MenuSettle();
        EXPECT_TRUE(Shown(Find("Canvas/Celebrate"))) << "the menu celebrates the finished camp";
        EXPECT_EQ(Menu()->BGMPlayer->GetClip(), Menu()->BGMStageClear);
        // A new run of the other camp, on the easy degree, won and on into its second stage.
        PressPath("Canvas/MainMenu/Body/BtnStoryMode");
        MenuSettle();
        // The finished run left nothing to continue, so the button is dimmed again as it was for a
        // new player.
        EXPECT_LT(Menu()->BtnContinueStory->GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);
        PressPath("Canvas/SubMenuStory/Body/BtnNewGame");
        Frames(10);
        ASSERT_FALSE(HasFatalFailure());
        PressPath("Canvas/Panels/CampSelect/CampDG");
        ASSERT_FALSE(HasFatalFailure());
        Frames(5);
        ReadMenuDrama();
        ASSERT_FALSE(HasFatalFailure());
        EnterStage(200);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(UIEngine::EngineInfo.stage_degree(), proto::SD_Eazy);
        WinStoryStage(200);
        ASSERT_FALSE(HasFatalFailure());
        PressResult(Result().BtnNext, "next stage");
        ASSERT_FALSE(HasFatalFailure());
        Frames(3);
        EnterStage(201);
        ASSERT_FALSE(HasFatalFailure());
        const proto::UserData saved = Saved();
        EXPECT_EQ(saved.stage_id(), 201u);
        EXPECT_EQ(saved.stage_degree(), proto::SD_Eazy);
        // The mark of the finished camp must survive the start of a run in the other one.
        EXPECT_TRUE(saved.first_for_bk());
        EXPECT_TRUE(errors.empty()) << FirstError();
    }
    // Start does not stop a running app by itself, so each start after the first needs this call
    // before it. It also clears screen, which pointed into the app that ends here.
    Stop();

    // ---------------- Second start: the same player comes back.
    Start();
    {
        SCOPED_TRACE("second start");
        // The notice must stay hidden this time, which shows that the acceptance was read back
        // from disk and not just kept in memory.
        EnterToMenu(false);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(Find("Canvas/RenamePanel")->ActiveSelf()) << "the name is not asked again";
        PastTitle();
        ASSERT_FALSE(HasFatalFailure());
        MenuSettle();
        // The story run shows where it stands; there is no wild run yet.
        const std::string progress = Menu()->StoryProgress->GetText();
        // Only the end of the line is compared, so whatever the label puts before the progress is
        // left open.
        EXPECT_TRUE(progress.ends_with(ExpectedStoryProgress(201))) << progress;
        EXPECT_EQ(Menu()->BtnContinueStory->GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);
        EXPECT_LT(Menu()->BtnContinueWild->GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);
    }
    {
        SCOPED_TRACE("wild run");
        PressPath("Canvas/MainMenu/Body/BtnWildMode");
        ASSERT_FALSE(HasFatalFailure());
        MenuSettle();
        PressPath("Canvas/SubMenuWild/Body/BtnNewWild");
        ASSERT_FALSE(HasFatalFailure());
        Frames(5);
        ReadMenuDrama();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(HasStory(Saved(), 227)) << "the wild mode's first story scene is recorded";
        // The reference belongs to this menu scene and is not used after the stage has started.
        WildSelectCtrler& roster = *Menu()->WildCtrler;
        ASSERT_TRUE(StepUntil([&] { return roster.GetGameObject()->ActiveInHierarchy(); }, 5.0f)) << "no roster";
        Frames(30);
        // Three characters and five buildings, picked by presses on their items.
        std::vector<uint32_t> charas;
        for (CharaObj* item : roster.CharaList->GetComponentsInChildren<CharaObj>()) {
            // The first three items in list order are taken. Press demands that each is visible
            // and uncovered, so they have to lie in the part of the list that shows without
            // scrolling.
            if (charas.size() == 3) break;
            Press(item->GetGameObject(), "character " + std::to_string(item->Cfg()->ID()));
            ASSERT_FALSE(HasFatalFailure());
            // The ids are kept in the order of the presses, and the comparisons below are exact,
            // so the record has to keep that order too.
            charas.push_back(static_cast<uint32_t>(item->Cfg()->ID()));
        }
        std::vector<uint32_t> buildings;
        for (BuildingObj* item : roster.BuildingList->GetComponentsInChildren<BuildingObj>()) {
            if (buildings.size() == 5) break;
            Press(item->GetGameObject(), "building " + std::to_string(item->Cfg()->ID()));
            ASSERT_FALSE(HasFatalFailure());
            buildings.push_back(static_cast<uint32_t>(item->Cfg()->ID()));
        }
        // Compares the record in memory before the start; the same lists are compared on disk once
        // the stage has opened.
        ASSERT_EQ(Ids(GameParameter::Instance().playerData.wild_chara_list()), charas);
        ASSERT_EQ(Ids(GameParameter::Instance().playerData.wild_building_list()), buildings);
        Press(Named(roster.GetGameObject(), "BtnStartWild"), "the roster's start");
        ASSERT_FALSE(HasFatalFailure());
        EnterStage(1000);
        ASSERT_FALSE(HasFatalFailure());
        {
            const proto::UserData saved = Saved();
            EXPECT_EQ(Ids(saved.wild_chara_list()), charas) << "the roster is saved with the run's start";
            EXPECT_EQ(Ids(saved.wild_building_list()), buildings);
            EXPECT_EQ(saved.wild_stage_id(), 1000u);
            EXPECT_EQ(saved.stage_id(), 201u) << "the story run is untouched";
        }
        play = Play{};
        PlayStage(400);
        ASSERT_TRUE(ResultShown()) << "the wild stage never ends";
        EXPECT_TRUE(mismatch.empty()) << mismatch;
        // Copied now because the result goes with the stage's scene, while the outcome is still
        // needed for the progress line in the menu.
        const bool won = Result().victory;
        EXPECT_GT(play.moves, 0);
        // Unlike a story stage, a wild one may be lost here: a victory moves the save to 1001 and
        // a defeat leaves it at 1000. The later parts read the stage from the save instead of
        // assuming a win.
        EXPECT_EQ(Saved().wild_stage_id(), won ? 1001u : 1000u);
        if (won) {
            // A won wild stage offers a modifier for the rest of the run before its buttons.
            ASSERT_TRUE(PickStageBuff()) << "no modifier offered after the wild victory";
            Frames(10);
            // The list holds exactly one entry because this is the run's first victory.
            EXPECT_EQ(Ids(Saved().wild_stage_buffs()), std::vector<uint32_t>{static_cast<uint32_t>(pickedBuff)});
        }
        PressResult(Result().BtnQuit, "the result's way back");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(ConfirmOpenBox()) << "the way back asks first";
        ASSERT_TRUE(ReachScene("MainMenu"));
        MenuSettle();
        const std::string progress = Menu()->WildProgress->GetText();
        // The line counts from one, so the saved 1001 shows as 2 and 1000 as 1.
        EXPECT_TRUE(progress.ends_with(ReplaceAll(GetGameString(122), "#", won ? "2" : "1"))) << progress;
        EXPECT_EQ(Menu()->BtnContinueWild->GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);
    }
    {
        SCOPED_TRACE("role-playing stage");
        PressPath("Canvas/MainMenu/Body/BtnRPGMode");
        ASSERT_FALSE(HasFatalFailure());
        Frames(5);
        ReadMenuDrama();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(HasStory(Saved(), 228));
        auto* panel = Find("Canvas/Panels/RPGPanel")->GetComponent<RPGPanelCtrler>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(StepUntil([&] { return panel->GetGameObject()->ActiveInHierarchy(); }, 5.0f));
        Frames(30);
        Platform::GameObject* boss = panel->BossList->GetChild(0);
        ASSERT_NE(boss, nullptr);
        Press(boss, "the first avatar");
        ASSERT_FALSE(HasFatalFailure());
        // An avatarID of 0 means that none is chosen, so the press has to change it before the
        // start can be used.
        ASSERT_NE(panel->avatarID, 0) << "the press chose no avatar";
        const int32_t avatar = panel->avatarID;
        // Taken before the start, as the stage may change these values; it is the lower bound for
        // the check after the fight.
        const proto::RPGData before = Saved().rpg_data();
        Press(Named(panel->GetGameObject(), "BtnStart"), "the role-playing start");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(ReachScene("GameRPG"));
        EXPECT_EQ(static_cast<int32_t>(UIRPGEngine::EngineInfo.avatar_id()), avatar);
        // Looks the screen up anew on each call and gives null until the scene has built it, so
        // the waits below can begin before it exists.
        const auto rpg = [] {
            Platform::GameObject* object = Find("Canvas/Screen");
            return object != nullptr ? object->GetComponent<UIRPGEngine>() : nullptr;
        };
        // The same rule as for the training: an engine with an empty queue, pieces that respond
        // and no event step pending.
        const auto rpgIdle = [&] {
            UIRPGEngine* s = rpg();
            return s != nullptr && s->Engine() != nullptr && s->Engine()->Events.empty() && s->ChessRespond() &&
                   !s->IsInvoking("EventAnalysis");
        };
        ASSERT_TRUE(StepUntil(rpgIdle, 60.0f)) << "the role-playing opening never ends";
        Frames(10);
        // The stage opens with its offers over the commands; a touch above them closes them.
        Platform::GameObject* offers = Find("Canvas/Screen/Offers");
        ASSERT_NE(offers, nullptr);
        // A stage that opens without offers is accepted as well, and the fight button is then free
        // at once.
        if (Shown(offers)) {
            // Half the width and 0.8 of the height, which is 270 and 864 on the 540 by 1080
            // screen, a point above the offers.
            const Platform::Vec2 above{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.8f};
            // Makes sure that the tap lands on the catcher behind the offers; on anything else it
            // could start another action.
            ASSERT_EQ(Platform::Input::Raycast(above), Find("Canvas/Screen/Offers/Catcher"));
            Tap(above);
            Frames(10);
            EXPECT_FALSE(Shown(offers));
        }
        Press(Named(rpg()->GetGameObject(), "BtnGoBattle"), "the fight button");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(ConfirmOpenBox()) << "the fight is confirmed first";
        // Found before the fight and kept through it, since the scene does not change until the
        // result is left.
        Platform::GameObject* result = Find("Canvas/Screen/Result");
        ASSERT_NE(result, nullptr);
        int since = 0;
        ASSERT_TRUE(StepUntil(
            [&] {
                UIRPGEngine* s = rpg();
                // The counter comes last in the condition, so it only advances on frames where a
                // fully written line is waiting. The tap comes on the tenth such frame; without
                // these taps a story scene during the fight would hold it until the time limit.
                if (s != nullptr && s->DramaShow && Shown(s->DramaShow->GetGameObject()) && !s->DramaShow->Showing() &&
                    ++since >= 10) {
                    since = 0;
                    Tap(Middle(s->DramaShow->GetGameObject()));
                }
                return Shown(result);
            },
            240.0f))
            << "the role-playing fight never ends";
        const proto::UserData saved = Saved();
        // The fight may end either way, so the stage may stay or rise but never fall back. The two
        // checks after it hold the file against the record in memory.
        EXPECT_GE(saved.rpg_data().stage_id(), before.stage_id());
        EXPECT_EQ(saved.rpg_data().stage_id(), GameParameter::Instance().playerData.rpg_data().stage_id());
        EXPECT_EQ(saved.rpg_data().points(), GameParameter::Instance().playerData.rpg_data().points());
        auto* rpgResult = result->GetComponent<ResultCtrler>();
        ASSERT_NE(rpgResult, nullptr);
        PressResult(rpgResult->BtnQuit, "the role-playing result's way back");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(ConfirmOpenBox()) << "the way back asks first";
        ASSERT_TRUE(ReachScene("MainMenu"));
        MenuSettle();
    }
    {
        SCOPED_TRACE("handbook");
        // The whole record is kept as bytes, so a change in any field shows up in the comparison
        // after the handbook is closed.
        const std::string before = Saved().SerializeAsString();
        PressPath("Canvas/MainMenu/Body/BtnHandBook");
        ASSERT_FALSE(HasFatalFailure());
        Frames(20);
        Platform::GameObject* book = Find("Canvas/Panels/HandBook");
        ASSERT_TRUE(Shown(book));
        struct Tab {
            const char* button;
            const char* list;
        };
        for (const Tab& tab : {Tab{"BtnRsrc", "RsrcList"}, Tab{"BtnSupply", "SupplyList"},
                               Tab{"BtnBuilding", "BuildingList"}, Tab{"BtnEffect", "EffectList"},
                               Tab{"BtnChara", "BKCharaList"}}) {
            SCOPED_TRACE(tab.button);
            Press(book->Find(tab.button), tab.button);
            ASSERT_FALSE(HasFatalFailure());
            Frames(10);
            // Each tab is judged by its own list being visible after the press, so a button that
            // opens another tab's list fails.
            EXPECT_TRUE(Shown(book->Find(tab.list)));
        }
        Press(Named(book, "BtnClose"), "the handbook's close");
        ASSERT_FALSE(HasFatalFailure());
        Frames(20);
        EXPECT_FALSE(Shown(book));
        EXPECT_EQ(Saved().SerializeAsString(), before) << "browsing the handbook changes no record";
    }
    {
        SCOPED_TRACE("wardrobe");
        PressPath("Canvas/MainMenu/Body/BottomBar/BtnSkin");
        ASSERT_FALSE(HasFatalFailure());
        Frames(5);
        ReadMenuDrama();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(HasStory(Saved(), 229)) << "the wardrobe's first story scene is recorded";
        Platform::GameObject* wardrobe = Find("Canvas/Panels/Skin");
        ASSERT_TRUE(StepUntil([&] { return Shown(wardrobe); }, 5.0f));
        Frames(20);
        PressPath("Canvas/Panels/Skin/Panel/Tabs/TabEnemy");
        // The way to the other tab and back leaves the player's own tab open for the skin pressed
        // next.
        PressPath("Canvas/Panels/Skin/Panel/Tabs/TabOwn");
        ASSERT_FALSE(HasFatalFailure());
        Platform::GameObject* slot = Menu()->skinMgr->skinList->GetChild(0);
        Press(slot, "the first skin");
        ASSERT_FALSE(HasFatalFailure());
        PressPath("Canvas/Panels/Skin/Panel/BtnClose");
        ASSERT_FALSE(HasFatalFailure());
        Frames(20);
        EXPECT_FALSE(Shown(wardrobe));
    }
    {
        SCOPED_TRACE("settings");
        PressPath("Canvas/MainMenu/Body/BottomBar/BtnSetting");
        ASSERT_FALSE(HasFatalFailure());
        Frames(20);
        // Both references end with this menu: closing the settings after a change of language
        // loads the scene again, so the later checks go through Menu() each time.
        ShabiCtrler& mainVol = *Menu()->MainVol;
        ShabiCtrler& musicVol = *Menu()->BGMVol;
        const proto::UserData before = Saved();
        // The saved volume is the notch on which the handle stands now, so the drag starts there.
        DragSlider(mainVol, static_cast<int>(before.main_vol()), 60);
        DragSlider(musicVol, static_cast<int>(before.bgm_vol()), 30);
        ASSERT_FALSE(HasFatalFailure());
        {
            const proto::UserData saved = Saved();
            EXPECT_EQ(saved.main_vol(), 60u) << "a slider saves on release";
            EXPECT_EQ(saved.bgm_vol(), 30u);
            // The third volume was not dragged and must keep its value, which shows that each
            // slider writes only its own field.
            EXPECT_EQ(saved.audio_vol(), before.audio_vol());
        }
        // The volumes are percentages and multiply: 60 and 30 give 0.6 * 0.3 = 0.18.
        EXPECT_FLOAT_EQ(Menu()->BGMPlayer->Volume(), 0.6f * 0.3f) << "the music follows both sliders";
        // Kept for the comparison after the reload, when the English text is no longer on screen.
        const std::string englishTitle = Text("Canvas/Panels/Settings/Frame/Title");
        PressPath("Canvas/Panels/Settings/Frame/Language/BtnRight");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(Menu()->LanguageText->GetText(), "日本語");
        // The label changes with the press, but the record keeps the old language until the
        // settings close.
        EXPECT_EQ(Saved().language(), before.language()) << "held until the settings close";
        PressPath("Canvas/Panels/Settings/Frame/BtnClose");
        ASSERT_FALSE(HasFatalFailure());
        // The menu is loaded again under the same name, so the old scene must be gone before
        // ReachScene can tell anything.
        Frames(3);
        ASSERT_TRUE(ReachScene("MainMenu"));
        Frames(60);
        EXPECT_EQ(Saved().language(), proto::SL_Japanese);
        ASSERT_NE(Menu(), nullptr);
        EXPECT_EQ(Menu()->LanguageText->GetText(), "日本語") << "the menu came back in the new language";
        EXPECT_EQ(Saved().main_vol(), 60u);
        EXPECT_FLOAT_EQ(Menu()->BGMPlayer->Volume(), 0.6f * 0.3f) << "the reloaded menu keeps the volumes";
        EXPECT_EQ(Text("Canvas/Panels/Settings/Frame/Title"), GetGameString(203));
        // The check before this one compares two texts from the same language setting and would
        // also pass if both had stayed English; this one proves that the text changed.
        EXPECT_NE(Text("Canvas/Panels/Settings/Frame/Title"), englishTitle) << "texts in the new language";
    }
    {
        SCOPED_TRACE("wild run continued");
        const proto::UserData before = Saved();
        MenuSettle();
        PressPath("Canvas/MainMenu/Body/BtnWildMode");
        ASSERT_FALSE(HasFatalFailure());
        MenuSettle();
        PressPath("Canvas/SubMenuWild/Body/BtnContinue");
        ASSERT_FALSE(HasFatalFailure());
        // The stage comes from the save because it depends on the earlier outcome: 1001 after a
        // victory, 1000 after a defeat.
        EnterStage(before.wild_stage_id());
        ASSERT_FALSE(HasFatalFailure());
        // The run goes on with its roster and modifiers, on the hard degree.
        EXPECT_EQ(UIEngine::EngineInfo.stage_degree(), proto::SD_Hard);
        EXPECT_EQ(Ids(UIEngine::EngineInfo.chara_list()), Ids(before.wild_chara_list()));
        EXPECT_EQ(Ids(UIEngine::EngineInfo.building_list()), Ids(before.wild_building_list()));
        // After a defeat in the first wild stage both lists are empty, which has to match as well.
        EXPECT_EQ(Ids(UIEngine::EngineInfo.stage_buffs()), Ids(before.wild_stage_buffs()));
        play = Play{};
        PlayStage(400);
        ASSERT_TRUE(ResultShown()) << "the continued wild stage never ends";
        const bool won = Result().victory;
        // The save moves by one on a victory only, so a run continued at 1001 ends at 1002 or
        // stays at 1001.
        EXPECT_EQ(Saved().wild_stage_id(), before.wild_stage_id() + (won ? 1u : 0u));
        if (won) {
            ASSERT_TRUE(PickStageBuff());
            Frames(10);
        }
        PressResult(Result().BtnQuit, "the result's way back");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(ConfirmOpenBox()) << "the way back asks first";
        ASSERT_TRUE(ReachScene("MainMenu"));
        EXPECT_EQ(Saved().stage_id(), 201u) << "the story run is untouched";
    }
    {
        SCOPED_TRACE("story run continued");
        MenuSettle();
        PressPath("Canvas/MainMenu/Body/BtnStoryMode");
        ASSERT_FALSE(HasFatalFailure());
        MenuSettle();
        const std::string progress = Menu()->StoryProgress->GetText();
        // The expected text is built now, after the change of language, so the progress line must
        // have followed it too.
        EXPECT_TRUE(progress.ends_with(ExpectedStoryProgress(201))) << progress;
        PressPath("Canvas/SubMenuStory/Body/BtnContinue");
        ASSERT_FALSE(HasFatalFailure());
        EnterStage(201);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(UIEngine::EngineInfo.stage_degree(), proto::SD_Eazy);
        // Continuing opens the saved stage without moving the record on.
        EXPECT_EQ(Saved().stage_id(), 201u);
        EXPECT_TRUE(errors.empty()) << FirstError();
    }
    Stop();

    // ---------------- Third start: the save file was damaged meanwhile.
    {
        // The file is written while no app runs, so no running game can overwrite it. Truncation
        // leaves nothing of the old record, and the end of the block closes the stream, which puts
        // the bytes on disk before the next start reads them.
        std::ofstream out(SaveFile(), std::ios::binary | std::ios::trunc);
        // The space after the last escape matters: a hex escape takes in all hex digits that
        // follow, and the d and a of the next word are such digits.
        out << "\xff\xff\xff damaged";
    }
    Start();
    {
        SCOPED_TRACE("third start");
        // The acceptance was lost with the record, so the notice is expected again as for a new
        // player.
        EnterToMenu(true);
        ASSERT_FALSE(HasFatalFailure());
        fs::path bad = SaveFile();
        // Appends to the whole file name and keeps its extension, so a file named a.b would be
        // looked for as a.b.bad.
        bad += ".bad";
        ASSERT_TRUE(fs::exists(bad)) << "the damaged file is kept aside";
        std::ifstream in(bad, std::ios::binary);
        const std::string kept{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The copy set aside must hold the damaged bytes unchanged, not a repaired or shortened
        // form of them.
        EXPECT_EQ(kept, "\xff\xff\xff damaged");
        const proto::UserData saved = Saved();
        // This is true only because EnterToMenu has just accepted the notice; the other fields
        // show the values of a fresh record.
        EXPECT_TRUE(saved.accept());
        EXPECT_EQ(saved.stage_id(), 0u) << "a new record";
        EXPECT_FALSE(saved.trained());
        EXPECT_FALSE(saved.first_rename());
        EXPECT_TRUE(Find("Canvas/RenamePanel")->ActiveSelf()) << "the new record asks for a name again";
        // Starting over a damaged save must not leave an entry in errors. The app of this third
        // start is stopped by TearDown.
        EXPECT_TRUE(errors.empty()) << FirstError();
    }
}

}  // namespace
}  // namespace JourneyTest
