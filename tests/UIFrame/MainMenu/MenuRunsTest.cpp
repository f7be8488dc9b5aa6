// Runs started from the shipped main menu: the camp choice before and after the training, new
// story runs with their story scenes, continued story and wild runs, the wild roster's check, the
// training stage; each with the stage input written and the scene asked for, and the save file
// read back. Also the story scenes the wild mode, the role-playing entry and the wardrobe play
// the first time they open.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Config/DramaConfigMgr.h"
#include "MenuFixture.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/ConfirmBoxCtrler.h"
#include "UIFrame/Common/DramaCtrler.h"
#include "UIFrame/Common/LoadingCtrler.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/MainMenu/Ctrler/BtnSkinCtrler.h"
#include "UIFrame/MainMenu/Ctrler/SkinMgr.h"
#include "UIFrame/MainMenu/Ctrler/WildSelectCtrler.h"
#include "UIFrame/MainMenu/Object/CampObj.h"

namespace MenuTest {
namespace {

using Velmont::CmnFuncForUI::GetGameString;
using Velmont::CmnFuncForUI::ReplaceAll;

// Copies a repeated field into a vector, so that a check can compare it with a literal list and
// print both on failure. Order and duplicates count in such a comparison.
std::vector<uint32_t> List(const google::protobuf::RepeatedField<uint32_t>& iList) {
    return std::vector<uint32_t>(iList.begin(), iList.end());
}

// Each test fills the record first, opens the menu on it, acts, and then compares three things:
// the scene asked for, the stage input in Input(), and the save file through Saved() or Stories().
class MenuRunsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // The stage input is static and outlives a test. Emptied here, a stage id of 0 later means
        // that nothing has written it.
        UIEngine::EngineInfo = proto::GameInput();
        // Past the title: the menu opens at once.
        GameParameter::Instance().OpenMenu = true;
    }
    // Call this after the record is filled, because the menu takes its state from the record as it
    // opens. A test may call it again to get a fresh menu on the same record. MarkLoads comes last
    // so that Requested() starts out empty, even when an earlier pass of the same test has already
    // asked for a scene.
    void OpenMenu() {
        Open();
        Settle();
        MarkLoads();
    }
    DramaCtrler* Drama() const { return menu->DramaPanel.Get(); }
    // The story scene on the dialogue panel: the one whose last line is still to come.
    int PlayingDrama() const {
        // Returns 0 when no scene is playing, which differs from the -1 at the end for lines that
        // belong to no configured scene.
        if (!Drama()->GetGameObject()->ActiveSelf() || Drama()->allChats.empty()) return 0;
        const int32_t last = Drama()->allChats.back().ID();
        // The panel is matched by the id of its last line alone, since that line stays in allChats
        // until the scene is over. This needs scenes that end on different lines; with a shared
        // last line the first key in allKeys would win.
        for (int32_t id : DramaConfigMgr::Instance().allKeys) {
            const auto& chats = DramaConfigMgr::Instance().Get(id).Chats();
            if (!chats.empty() && chats.back() == last) return id;
        }
        return -1;
    }
    bool Stories(uint32_t iStory) const {
        // Looks in the save file, not in the record in memory, so a true result also proves that
        // the game has saved. The list is copied into a local because begin() and end() must come
        // from the same container.
        const auto stories = Saved().stories();
        return std::find(stories.begin(), stories.end(), iStory) != stories.end();
    }
    CampObj* Camp(const std::string& iName) const { return Get<CampObj>("Panels/CampSelect/" + iName); }
    const proto::GameInput& Input() const { return UIEngine::EngineInfo; }
    ConfirmBoxCtrler* OpenBox() const {
        // Only direct children of the menu's root are searched, and the first box found is
        // returned. A null result is how the tests see that a box has gone.
        for (Platform::GameObject* child : Obj("")->Children()) {
            if (auto* box = child->GetComponent<ConfirmBoxCtrler>()) return box;
        }
        return nullptr;
    }
};

TEST_F(MenuRunsTest, TheCampChoiceOffersTheTrainingFirstAndTheCampsAfterIt) {
    struct Case {
        bool trained;
        bool camps;
    };
    // Both states run on menus opened one after the other. The training entry and the two camps
    // exclude each other: untrained shows only Training, trained shows the header, CampBK and
    // CampDG.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.trained);
        Record().set_trained(c.trained);
        OpenMenu();
        // No run: a new game goes straight to the choice.
        menu->NewGame();
        ASSERT_TRUE(Obj("Panels/CampSelect")->ActiveSelf());
        EXPECT_EQ(Obj("Panels/CampSelect/Header")->ActiveSelf(), c.camps) << "the first child";
        EXPECT_EQ(Obj("Panels/CampSelect/CampBK")->ActiveSelf(), c.camps);
        EXPECT_EQ(Obj("Panels/CampSelect/CampDG")->ActiveSelf(), c.camps);
        EXPECT_EQ(Obj("Panels/CampSelect/Training")->ActiveSelf(), !c.camps);
    }
}

TEST_F(MenuRunsTest, AFinishedCampIsOfferedOnHard) {
    Record().set_trained(true);
    // Only CampBK counts as finished, so CampDG stays easy and serves as the counterexample within
    // the same menu.
    Record().set_first_for_bk(true);
    OpenMenu();
    // A language switched there and back before the choice was ever shown changes nothing.
    menu->OpSetLanguage(true);
    menu->OpSetLanguage(false);
    // The entries take their degree when they are first shown.
    menu->OpenSelectCamp();
    CampObj* bk = Camp("CampBK");
    CampObj* dg = Camp("CampDG");
    EXPECT_EQ(bk->Degree(), proto::SD_Hard);
    // Text 128 holds a "#" that the name of the degree replaces: text 127 for hard here, text 126
    // for easy on CampDG below.
    EXPECT_EQ(bk->Mode->GetText(), ReplaceAll(GetGameString(128), "#", GetGameString(127)));
    EXPECT_EQ(bk->BtnImg->GetSprite(), bk->HardSpt);
    EXPECT_EQ(bk->BtnSelImg->GetSprite(), bk->HardSelSpt);
    EXPECT_EQ(bk->ModeBG->GetSprite()->Name(), "BGMode");
    EXPECT_EQ(dg->Degree(), proto::SD_Eazy);
    EXPECT_EQ(dg->Mode->GetText(), ReplaceAll(GetGameString(128), "#", GetGameString(126)));
    EXPECT_EQ(dg->BtnImg->GetSprite(), dg->NrmSpt);
    EXPECT_EQ(dg->ModeBG->GetSprite()->Name(), "BGMode_Eazy");
    const Platform::Color easy = dg->Mode->GetColor();
    EXPECT_FLOAT_EQ(easy.r, dg->EasyColorR / 225.0f);
    EXPECT_FLOAT_EQ(easy.g, dg->EasyColorG / 225.0f);
    EXPECT_FLOAT_EQ(easy.b, dg->EasyColorB / 225.0f);
    EXPECT_EQ(bk->Mode->GetColor(), Platform::Color::FromRgb(0xFF9A8A)) << "Hard keeps the scene's colour";
    // The training entry has a degree like the camps, but its mode line stays hidden, so the
    // degree has to be read from the object.
    EXPECT_FALSE(Camp("Training")->Mode->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Camp("Training")->Degree(), proto::SD_Eazy);
}

TEST_F(MenuRunsTest, ANewEasyRunPlaysItsCampsSceneEveryTimeThenStarts) {
    struct Case {
        std::string camp;
        std::vector<uint32_t> stories;
        int drama;
        uint32_t stage;
    };
    // The scene depends on the camp and on the stories already recorded. CampBK plays 1 with an
    // empty list and 2 once 200, CampDG's first stage, is in it; CampDG plays 3 with an empty list
    // and 4 with 100 and 200 there. The stage stays the camp's own first one either way.
    const std::vector<Case> cases{{"CampBK", {}, 1, 100},
                                  {"CampBK", {200}, 2, 100},
                                  {"CampDG", {}, 3, 200},
                                  {"CampDG", {100, 200}, 4, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drama);
        Record().set_trained(true);
        // The record carries over from one pass of the loop to the next, so the list is emptied
        // before this case's stories go in.
        Record().clear_stories();
        for (uint32_t story : c.stories) Record().add_stories(story);
        // A finished run of the camp's story left its stage id behind.
        Record().set_stage_id(0);
        // A buff left over from an earlier run. It must be missing later from both the stage input
        // and the save.
        Record().add_stage_buffs(7);
        OpenMenu();
        // Forgets the sounds of opening the menu, so that Played() below can only find what the
        // tap on the camp set off.
        Audio().ClearRecords();
        menu->OpenSelectCamp();
        Tap(Obj("Panels/CampSelect/" + c.camp));
        EXPECT_EQ(PlayingDrama(), c.drama);
        EXPECT_TRUE(Played(c.camp == "CampBK" ? menu->AudioForFirstBK : menu->AudioForFirstDG));
        EXPECT_EQ(Requested(), "") << "the run starts when the scene ends";

        // The scene's end starts the run (the menu goes at the end of the next frame).
        Drama()->EndDelay();
        EXPECT_EQ(Requested(), "GameField");
        EXPECT_EQ(Input().stage_id(), c.stage);
        EXPECT_EQ(Input().stage_degree(), proto::SD_Eazy);
        EXPECT_EQ(Input().stage_buffs_size(), 0);
        EXPECT_EQ(Input().chara_list_size(), 0);
        EXPECT_EQ(Input().building_list_size(), 0);
        const proto::UserData saved = Saved();
        EXPECT_EQ(saved.stage_id(), c.stage);
        EXPECT_EQ(saved.stage_buffs_size(), 0) << "the old run's buffs are gone";
        // The list comes back exactly as the case filled it. That is why an easy run plays its
        // scene every time, while a hard run records its scene and plays it once.
        EXPECT_EQ(List(saved.stories()), c.stories) << "the easy scenes are not recorded";
        EXPECT_EQ(menu->Loading->BG->GetSprite(), c.camp == "CampBK" ? menu->Loading->ImgBK : menu->Loading->ImgDG);
    }
}

TEST_F(MenuRunsTest, AHardRunPlaysItsFirstSceneOnlyOnce) {
    struct Case {
        std::string camp;
        uint32_t drama;
        uint32_t stage;
    };
    // The stories are not cleared between the two passes. Scene 31 is still recorded when CampDG
    // starts, and 30 must play all the same, so each scene is remembered by its own id.
    for (const Case& c : {Case{"CampBK", 31, 100}, Case{"CampDG", 30, 200}}) {
        SCOPED_TRACE(c.drama);
        Record().set_trained(true);
        // With both camps finished, either one is offered on hard.
        Record().set_first_for_bk(true);
        Record().set_first_for_dg(true);
        OpenMenu();
        menu->OpenSelectCamp();
        Tap(Obj("Panels/CampSelect/" + c.camp));
        EXPECT_EQ(PlayingDrama(), static_cast<int>(c.drama));
        // Checked while the scene is still on screen: a game closed in the middle of it would not
        // play it again.
        EXPECT_TRUE(Stories(c.drama)) << "saved before the scene plays";
        Drama()->EndDelay();
        EXPECT_EQ(Requested(), "GameField");
        EXPECT_EQ(Input().stage_id(), c.stage);
        EXPECT_EQ(Input().stage_degree(), proto::SD_Hard);

        // The second time the run starts with the tap itself (the play scene is there by the
        // end of that frame).
        OpenMenu();
        // Empties the input that the first run wrote, so the stage and degree checked below can
        // only come from the second start.
        UIEngine::EngineInfo = proto::GameInput();
        menu->OpenSelectCamp();
        Tap(Obj("Panels/CampSelect/" + c.camp));
        EXPECT_EQ(Requested(), "GameField");
        // No scene holds the run back this time, so the load asked for by the tap is already
        // complete when Tap returns.
        EXPECT_EQ(Platform::SceneManager::Current().Name(), "GameField");
        EXPECT_EQ(Input().stage_id(), c.stage);
        EXPECT_EQ(Input().stage_degree(), proto::SD_Hard);
        const proto::UserData saved = Saved();
        EXPECT_EQ(saved.stage_degree(), proto::SD_Hard);
        // Starting again must not append the scene a second time.
        EXPECT_EQ(std::count(saved.stories().begin(), saved.stories().end(), c.drama), 1);
    }
}

TEST_F(MenuRunsTest, ANewGameOverARunAsksFirst) {
    Record().set_trained(true);
    // A stage id other than 0 marks a story run in progress, and that makes NewGame ask before it
    // opens the camp choice.
    Record().set_stage_id(102);
    OpenMenu();
    menu->NewGame();
    ConfirmBoxCtrler* box = OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Info->GetText(), GetGameString(114));
    EXPECT_FALSE(Obj("Panels/CampSelect")->ActiveSelf());
    box->OnClickCancel();
    // The box is gone from the menu's children after one more frame, which the null check below
    // relies on.
    Frames(1);
    EXPECT_FALSE(Obj("Panels/CampSelect")->ActiveSelf());
    EXPECT_EQ(OpenBox(), nullptr);

    menu->NewGame();
    // The box is looked up afresh, because the pointer above belongs to the one that was
    // cancelled.
    OpenBox()->OnClickConfirm();
    Frames(1);
    EXPECT_TRUE(Obj("Panels/CampSelect")->ActiveSelf());
    EXPECT_EQ(Record().stage_id(), 102u) << "the run ends only when a camp starts";
}

TEST_F(MenuRunsTest, ContinuingAStoryRunStartsItsStageWithTheBuffsOfHard) {
    struct Case {
        uint32_t stage;
        proto::StageDegree degree;
        bool campOneLook;
    };
    // The loading picture does not simply follow the hundreds of the stage id. Stages 101 and 105
    // load behind ImgBK, while 106 loads behind ImgDG just as 203 does, so 105 and 106 pin down
    // where the picture changes.
    for (const Case c : {Case{203, proto::SD_Hard, false}, Case{101, proto::SD_Eazy, true},
                         Case{105, proto::SD_Hard, true}, Case{106, proto::SD_Eazy, false}}) {
        SCOPED_TRACE(c.stage);
        Record().set_stage_id(c.stage);
        Record().set_stage_degree(c.degree);
        // Without this the buffs would pile up from case to case, and the third case would find 3
        // and 4 repeated.
        Record().clear_stage_buffs();
        for (uint32_t buff : {3u, 4u}) Record().add_stage_buffs(buff);
        OpenMenu();
        menu->Continue();
        EXPECT_EQ(Requested(), "GameField");
        EXPECT_EQ(Input().stage_id(), c.stage);
        EXPECT_EQ(Input().stage_degree(), c.degree);
        // The record holds buffs 3 and 4 in every case, but only a hard run passes them on; an
        // easy one hands over an empty list.
        const std::vector<uint32_t> buffs = c.degree == proto::SD_Hard ? std::vector<uint32_t>{3, 4} : std::vector<uint32_t>{};
        EXPECT_EQ(List(Input().stage_buffs()), buffs) << "an easy run takes none";
        EXPECT_EQ(Input().chara_list_size(), 0);
        EXPECT_TRUE(menu->Loading->GetGameObject()->ActiveSelf());
        EXPECT_EQ(menu->Loading->BG->GetSprite(), c.campOneLook ? menu->Loading->ImgBK : menu->Loading->ImgDG);
        EXPECT_EQ(Saved().stage_id(), c.stage);
    }

    // The sub-menu's button does the same.
    OpenMenu();
    // The record still holds stage 106 from the last case above, which is the stage the button has
    // to start.
    Tap(Obj("MainMenu/Body/BtnStoryMode"));
    Settle();
    // Cleared so that 106 can only come from the button, not from the direct call in the loop.
    UIEngine::EngineInfo = proto::GameInput();
    Tap(Obj("SubMenuStory/Body/BtnContinue"));
    EXPECT_EQ(Requested(), "GameField");
    EXPECT_EQ(Input().stage_id(), 106u);
}

TEST_F(MenuRunsTest, TheTrainingEntryLoadsTheTrainingStage) {
    OpenMenu();
    menu->OpenSelectCamp();
    // Called directly and without running a frame, so the menu still exists and its loading panel
    // can be inspected. The tap further down lets the scene change finish instead.
    menu->StartNewGame(Camp("Training"));
    EXPECT_EQ(Requested(), "GameTraining");
    EXPECT_TRUE(menu->Loading->GetGameObject()->ActiveSelf());
    EXPECT_EQ(menu->Loading->BG->GetSprite(), menu->Loading->ImgBK);
    EXPECT_EQ(Input().stage_id(), 0u) << "the training screen builds its own input";

    OpenMenu();
    menu->OpenSelectCamp();
    Tap(Obj("Panels/CampSelect/Training"));
    EXPECT_EQ(Platform::SceneManager::Current().Name(), "GameTraining");
}

TEST_F(MenuRunsTest, ANewWildRunNeedsAFullEnoughRoster) {
    struct Case {
        std::vector<uint32_t> charas;
        std::vector<uint32_t> buildings;
        bool starts;
    };
    // The rows close in on the limit from both sides. Three characters with four buildings are
    // refused, and so are two characters with seven buildings, while three characters with five
    // buildings start. Being long in one list does not make up for the other.
    const std::vector<Case> cases{{{110, 111, 112}, {100, 101, 102, 103}, false},
                                  {{110, 210}, {100, 101, 102, 103, 104, 200, 201}, false},
                                  {{}, {}, false},
                                  {{110, 111, 210}, {100, 101, 102, 200, 201}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.charas) + testing::PrintToString(c.buildings));
        Record().set_first_for_bk(true);
        // The lists survive in the record from case to case, so both are emptied before this
        // case's roster is added.
        Record().clear_wild_chara_list();
        Record().clear_wild_building_list();
        for (uint32_t id : c.charas) Record().add_wild_chara_list(id);
        for (uint32_t id : c.buildings) Record().add_wild_building_list(id);
        Record().clear_wild_stage_buffs();
        Record().add_wild_stage_buffs(9);
        OpenMenu();
        UIEngine::EngineInfo = proto::GameInput();
        // The roster's own start button.
        menu->WildCtrler->OpenPanel();
        Tap(Obj("Panels/WildSelect/BtnStartWild"));
        if (!c.starts) {
            // A refusal shows one floating message and leaves everything else alone: no scene is
            // asked for and the input stays as it was emptied above.
            EXPECT_EQ(FloatingTexts(), std::vector<std::string>{GetGameString(167)});
            EXPECT_EQ(Requested(), "");
            EXPECT_EQ(Input().stage_id(), 0u);
            continue;
        }
        EXPECT_EQ(Requested(), "GameField");
        EXPECT_EQ(Input().stage_id(), 1000u);
        EXPECT_EQ(Input().stage_degree(), proto::SD_Hard);
        EXPECT_EQ(List(Input().chara_list()), c.charas);
        EXPECT_EQ(List(Input().building_list()), c.buildings);
        // Unlike a new story run, which drops old buffs, a new wild run takes along the buff found
        // in the record.
        EXPECT_EQ(List(Input().stage_buffs()), std::vector<uint32_t>{9});
        const proto::UserData saved = Saved();
        EXPECT_EQ(saved.wild_stage_id(), 1000u);
        EXPECT_EQ(List(saved.wild_chara_list()), c.charas) << "the roster is saved as the run starts";
        // Wild and story runs keep separate stage ids, so starting one does not look like a run of
        // the other.
        EXPECT_EQ(saved.stage_id(), 0u);
    }
}

TEST_F(MenuRunsTest, ContinuingAWildRunTakesItsSavedRoster) {
    Record().set_first_for_dg(true);
    // Stage, roster and buffs all have to come from the record, since this test never opens the
    // roster panel.
    Record().set_wild_stage_id(1004);
    for (uint32_t id : {110u, 111u, 112u}) Record().add_wild_chara_list(id);
    for (uint32_t id : {100u, 101u, 102u, 103u, 104u, 105u}) Record().add_wild_building_list(id);
    for (uint32_t id : {2u, 8u, 11u}) Record().add_wild_stage_buffs(id);
    OpenMenu();
    menu->ContinueWild();
    EXPECT_EQ(Requested(), "GameField");
    EXPECT_EQ(Input().stage_id(), 1004u);
    EXPECT_EQ(Input().stage_degree(), proto::SD_Hard);
    EXPECT_EQ(List(Input().stage_buffs()), (std::vector<uint32_t>{2, 8, 11}));
    EXPECT_EQ(List(Input().chara_list()), (std::vector<uint32_t>{110, 111, 112}));
    EXPECT_EQ(Input().building_list_size(), 6);
    EXPECT_TRUE(menu->Loading->GetGameObject()->ActiveSelf());
}

TEST_F(MenuRunsTest, ANewWildRunOverARunAsksThenClearsTheRoster) {
    Record().set_first_for_bk(true);
    Record().set_wild_stage_id(1003);
    for (uint32_t id : {110u, 111u}) Record().add_wild_chara_list(id);
    Record().add_wild_building_list(100);
    Record().add_wild_stage_buffs(4);
    OpenMenu();
    // Wild stages count from 1000 but are shown from one: 1003 - 1000 + 1 = 4.
    EXPECT_EQ(menu->WildProgress->GetText(), "Continue：" + ReplaceAll(GetGameString(122), "#", "4"));
    menu->NewWildGame();
    ASSERT_NE(OpenBox(), nullptr);
    // The roster stays closed behind the question, and nothing is cleared until the answer is yes.
    EXPECT_FALSE(menu->WildCtrler->GetGameObject()->ActiveSelf());
    OpenBox()->OnClickConfirm();
    Frames(1);
    EXPECT_TRUE(menu->WildCtrler->GetGameObject()->ActiveSelf());
    // Read after the confirmation, so the emptied run is already in the file and a restart would
    // not bring it back.
    const proto::UserData saved = Saved();
    EXPECT_EQ(saved.wild_stage_id(), 0u);
    EXPECT_EQ(saved.wild_chara_list_size(), 0);
    EXPECT_EQ(saved.wild_building_list_size(), 0);
    EXPECT_EQ(saved.wild_stage_buffs_size(), 0);
    // With no wild run left to continue, the button is dimmed to half.
    EXPECT_FLOAT_EQ(menu->BtnContinueWild->GetComponent<Platform::CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_EQ(menu->WildProgress->GetText(), GetGameString(kContinueText)) << "the run's progress goes with it";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuRunsTest, SomePartsPlayAStorySceneTheFirstTimeTheyOpen) {
    struct Case {
        std::string part;
        uint32_t drama;
        // Both functions take the menu as an argument rather than capturing one, because every
        // OpenMenu in the loop builds another menu.
        std::function<void(MenuCtrler&)> open;
        std::function<Platform::GameObject*(MenuCtrler&)> panel;
    };
    const std::vector<Case> cases{
        {"wild roster", 227, [](MenuCtrler& m) { m.NewWildGame(); },
         [](MenuCtrler& m) { return m.WildCtrler->GetGameObject(); }},
        {"role-playing entry", 228, [](MenuCtrler& m) { m.ContinueRPG(); }, [](MenuCtrler& m) { return m.RPGCtrler.Get(); }},
        {"wardrobe", 229, [](MenuCtrler& m) { m.OpenSkinWindow(); },
         [](MenuCtrler& m) { return m.skinMgr->GetGameObject(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // Emptied for each part, so that its scene counts as unseen and the size check below can
        // expect exactly one story.
        Record().clear_stories();
        Record().set_first_for_bk(true);
        OpenMenu();
        c.open(*menu);
        EXPECT_EQ(PlayingDrama(), static_cast<int>(c.drama));
        EXPECT_TRUE(Stories(c.drama));
        EXPECT_TRUE(c.panel(*menu)->ActiveSelf()) << "the part opens beneath the scene";
        Drama()->EndDelay();
        // Hidden by hand, so that the panel check after the second opening proves it was opened
        // again.
        c.panel(*menu)->SetActive(false);

        c.open(*menu);
        EXPECT_FALSE(Drama()->GetGameObject()->ActiveSelf()) << "only the first time";
        EXPECT_TRUE(c.panel(*menu)->ActiveSelf());
        EXPECT_EQ(Saved().stories_size(), 1);

        // Reopened, the menu remembers.
        OpenMenu();
        // This menu has played nothing itself, so what it knows about the scene must come from the
        // record.
        c.open(*menu);
        EXPECT_FALSE(Drama()->GetGameObject()->ActiveSelf());
    }
}

// No camp is finished here. The refusal is a sound and a floating message, and the scene of the
// first opening must stay unrecorded, or it would be lost for the real first visit.
TEST_F(MenuRunsTest, TheRolePlayingModeWaitsForAFinishedCampaign) {
    OpenMenu();
    Audio().ClearRecords();
    menu->ContinueRPG();
    EXPECT_FALSE(menu->RPGCtrler->ActiveSelf());
    EXPECT_FALSE(Drama()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Played(menu->CannotEnter));
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{ReplaceAll(GetGameString(166), "#", GetGameString(47))});
    // The save may not exist at all at this point. SaveExists() is asked first, so the file is
    // read only when it is there.
    EXPECT_FALSE(SaveExists() && Saved().stories_size() > 0);
}

TEST_F(MenuRunsTest, TheWardrobeButtonShowsNewsUntilItIsOpened) {
    OpenMenu();
    BtnSkinCtrler* button = menu->skinBtn.Get();
    ASSERT_NE(button, nullptr);
    // The news animation and the plain picture take turns: exactly one of them is on, and opening
    // the wardrobe swaps them for good.
    EXPECT_TRUE(button->NewsAnime->ActiveSelf());
    EXPECT_FALSE(button->BtnImg->Enabled());
    Tap(button->GetGameObject());
    EXPECT_TRUE(menu->skinMgr->GetGameObject()->ActiveSelf());
    // Ends the scene that the first visit plays over the wardrobe, before the close button beneath
    // it is tapped.
    Drama()->EndDelay();
    Frames(1);
    // The wardrobe's own close button.
    Tap(menu->skinMgr->GetGameObject()->Find("Panel/BtnClose"));
    EXPECT_FALSE(menu->skinMgr->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(button->NewsAnime->ActiveSelf());
    EXPECT_TRUE(button->BtnImg->Enabled());
}

}  // namespace
}  // namespace MenuTest
