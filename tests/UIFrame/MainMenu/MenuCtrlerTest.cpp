// The shipped main menu's creation (tables, frame rate, sliders and music from the record, the
// camp theme, the celebration), the progress texts of the runs in progress, and the title and
// menus opened from the pressed buttons.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/Common/LoadingCtrler.h"
#include "UIFrame/Common/ShabiCtrler.h"

namespace MenuTest {
namespace {

using Velmont::CmnFuncForUI::GetGameString;
using Velmont::CmnFuncForUI::ReplaceAll;

// "Stage #" of the Language table for the n-th stage of a run.
std::string StageName(int iStage) { return ReplaceAll(GetGameString(122), "#", std::to_string(iStage)); }

using MenuCreationTest = MenuFixture;

// The fixture starts the app with no tables loaded, so the empty tables checked first prove that
// the rows counted after Open were loaded by the menu itself.
TEST_F(MenuCreationTest, TheMenuLoadsEveryTableAndShowsTheSavedSettings) {
    for (const auto& table : Velmont::ConfigTables::Summary()) EXPECT_EQ(table.rows, 0u) << table.resource;
    // 30 differs from the 60 expected below, so that check passes only if the menu's creation sets
    // the rate.
    Platform::App::SetTargetFrameRate(30);
    // The three volumes differ, so a slider wired to the wrong field of the record shows up. They
    // must be set before Open, since the creation reads them.
    Record().set_main_vol(30);
    Record().set_bgm_vol(70);
    Record().set_audio_vol(100);
    Open();

    const auto tables = Velmont::ConfigTables::Summary();
    // A table added to or taken from ConfigTables needs this count changed too.
    ASSERT_EQ(tables.size(), 13u);
    for (const auto& table : tables) EXPECT_GT(table.rows, 0u) << table.resource;
    EXPECT_EQ(Platform::App::TargetFrameRate(), 60);
    EXPECT_FALSE(menu->Loading->GetGameObject()->ActiveSelf()) << "the loading screen is hidden";

    const std::vector<std::pair<ShabiCtrler*, int>> sliders{
        {menu->MainVol.Get(), 30}, {menu->BGMVol.Get(), 70}, {menu->AudioVol.Get(), 100}};
    for (const auto& [slider, value] : sliders) {
        ASSERT_NE(slider, nullptr);
        // Each slider must carry the saved value twice: in its position and in the number written
        // beside it.
        EXPECT_EQ(slider->posNow, value);
        EXPECT_EQ(slider->ValueNow->GetText(), std::to_string(value));
    }
    // 30 x 70 / 10000 = 0.21. The effects volume of 100 has no part in it.
    EXPECT_FLOAT_EQ(menu->BGMPlayer->Volume(), 0.21f) << "music at main x music / 10000";
    EXPECT_TRUE(menu->BGMPlayer->IsPlaying());
    EXPECT_TRUE(menu->BGMPlayer->Loop());
    EXPECT_EQ(menu->LanguageText->GetText(), "English");
    EXPECT_EQ(menu->oldLanguage, proto::SL_English);
    EXPECT_FALSE(menu->RenamePanel->ActiveSelf()) << "the player was asked for a name before";
    EXPECT_FALSE(menu->CelebrateAnime->GetGameObject()->ActiveSelf());
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuCreationTest, TheThemeShowsOneCampInBothPictureAndMusic) {
    std::set<bool> seen;
    // Fixed seeds make the draw repeatable. The seed is set before Open because the camp is drawn
    // while the menu is created, and each Open builds a new menu.
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Platform::Random::SeedForTest(seed);
        Open();
        const bool campOne = menu->MainBGImg->GetSprite() == menu->BGForBK;
        // A picture of neither camp would leave campOne false and pass for the second camp; this
        // check catches that. The music is then compared with the clip of the camp in the picture.
        EXPECT_TRUE(campOne || menu->MainBGImg->GetSprite() == menu->BGForDG);
        EXPECT_EQ(menu->BGMPlayer->GetClip(), campOne ? menu->BGMForBK : menu->BGMForDG);
        seen.insert(campOne);
    }
    // A set of bool holds two values at most, so a size of 2 means that both camps were drawn
    // within the eight seeds.
    EXPECT_EQ(seen.size(), 2u) << "both camps come up";
}

TEST_F(MenuCreationTest, TheLastStageWonIsCelebratedOnce) {
    // The flag in GameParameter outlives the scene and is used up by the next menu: set before
    // Open, cleared during the creation. The menu's member of the same name is the music clip, not
    // the flag.
    GameParameter::Instance().BGMStageClear = true;
    Open();
    EXPECT_FALSE(GameParameter::Instance().BGMStageClear);
    EXPECT_EQ(menu->BGMPlayer->GetClip(), menu->BGMStageClear);
    EXPECT_TRUE(menu->BGMPlayer->IsPlaying());
    Platform::SkeletonGraphic* celebrate = menu->CelebrateAnime.Get();
    ASSERT_TRUE(celebrate->GetGameObject()->ActiveSelf());
    ASSERT_NE(celebrate->Current(0), nullptr);
    EXPECT_EQ(celebrate->Current(0)->animation, "stand");
    EXPECT_TRUE(celebrate->Current(0)->loop);

    // The flag is now cleared, so the same scene opens with a camp's music and the celebration
    // hidden.
    Open();
    EXPECT_NE(menu->BGMPlayer->GetClip(), menu->BGMStageClear);
    EXPECT_FALSE(menu->CelebrateAnime->GetGameObject()->ActiveSelf());
}

using MenuProgressTest = MenuFixture;

TEST_F(MenuProgressTest, TheContinueButtonsShowWhereTheRunsStand) {
    // A stage or wild id of 0 means no run in progress. The two strings are the whole expected
    // button texts, label included.
    struct Case {
        uint32_t stage;
        proto::StageDegree degree;
        uint32_t wild;
        std::string story;
        std::string wildText;
    };
    Open();  // the tables, for the expected texts
    // The full-width colon, not the ASCII one; the texts are compared exactly.
    const std::string kColon = "：";
    const std::string cont = GetGameString(kContinueText);
    const std::string camp1 = GetGameString(120);
    const std::string camp2 = GetGameString(121);
    const std::string easy = "(" + GetGameString(126) + ")";
    const std::string hard = "(" + GetGameString(127) + ")";
    // The continue buttons' own text comes first.
    const std::vector<Case> cases{
        {203, proto::SD_Hard, 0, cont + kColon + camp2 + hard + StageName(4), cont},
        {100, proto::SD_Eazy, 1002, cont + kColon + camp1 + easy + StageName(1), cont + kColon + StageName(3)},
        {105, proto::SD_Hard, 1009, cont + kColon + camp1 + hard + StageName(6), cont + kColon + StageName(10)},
        {0, proto::SD_Hard, 1000, cont, cont + kColon + StageName(1)},
        // Neither camp's stage: no camp name.
        {1, proto::SD_Eazy, 0, cont + kColon + easy + StageName(2), cont},
    };
    // The record carries over from case to case, so all three fields are written each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        Record().set_stage_id(c.stage);
        Record().set_stage_degree(c.degree);
        Record().set_wild_stage_id(c.wild);
        // Open would run past the refresh, so the scene is loaded by hand: 2 frames are about 0.03
        // s, when the bare label still shows, and 8 more make about 0.16 s, past the 0.1 s delay.
        Platform::SceneManager::LoadScene("MainMenu");
        Frames(2);
        // The load built a new menu, so the pointer from the previous one must be replaced before
        // use.
        menu = Obj("")->GetComponent<MenuCtrler>();
        EXPECT_EQ(menu->StoryProgress->GetText(), cont) << "the progress comes 0.1 s later";
        Frames(8);
        EXPECT_EQ(menu->StoryProgress->GetText(), c.story);
        EXPECT_EQ(menu->WildProgress->GetText(), c.wildText);
        // Without a run the button is dimmed to half and both its Button and its BtnBaseCtrler are
        // off; each button follows its own run only.
        for (const auto& [button, run] :
             {std::pair{menu->BtnContinueStory.Get(), c.stage != 0}, std::pair{menu->BtnContinueWild.Get(), c.wild != 0}}) {
            EXPECT_EQ(button->GetComponent<Platform::Button>()->Interactable(), run) << button->Name();
            EXPECT_EQ(button->GetComponent<BtnBaseCtrler>()->Enabled(), run);
            EXPECT_FLOAT_EQ(button->GetComponent<Platform::CanvasGroup>()->Alpha(), run ? 1.0f : 0.5f);
        }
    }
    // The record still holds the last case, stage 1 on easy. The function returns the progress
    // alone, from the colon on, without the button's label.
    EXPECT_EQ(MenuCtrler::StoryProgressText(Record()), "：" + easy + StageName(2));
}

using MenuNavigationTest = MenuFixture;

TEST_F(MenuNavigationTest, TheTitleGivesWayToTheMenuAndTheMenusFollowTheirButtons) {
    Open();
    EXPECT_TRUE(Obj("Title/BtnStart")->ActiveSelf());
    EXPECT_FALSE(Obj("MainMenu/Body")->ActiveSelf());
    EXPECT_FALSE(Obj("Title/UserInfo")->ActiveSelf());

    // Tap runs only two frames, so the lock is still up right after it; Settle then runs 50
    // frames, about 0.78 s, to let it go.
    Tap(Obj("Title/BtnStart"));
    EXPECT_TRUE(GameParameter::Instance().OpenMenu);
    EXPECT_TRUE(menu->LockScreen->ActiveSelf()) << "touches wait while the menu moves";
    Settle();
    EXPECT_FALSE(menu->LockScreen->ActiveSelf());
    EXPECT_FALSE(Obj("Title/BtnStart")->ActiveSelf());
    EXPECT_TRUE(Obj("MainMenu/Body")->ActiveSelf());
    EXPECT_TRUE(Obj("Title/UserInfo")->ActiveSelf()) << "the player card comes in";
    EXPECT_LT(Obj("Title/LogoImg")->GetRect().LocalScale().x, 0.6f) << "the logo went small";

    Tap(Obj("MainMenu/Body/BtnStoryMode"));
    Settle();
    EXPECT_FALSE(Obj("MainMenu/Body")->ActiveSelf());
    EXPECT_TRUE(Obj("SubMenuStory/Body")->ActiveSelf());
    Tap(Obj("SubMenuStory/Body/BtnStoryBack"));
    Settle();
    EXPECT_FALSE(Obj("SubMenuStory/Body")->ActiveSelf());
    EXPECT_TRUE(Obj("MainMenu/Body")->ActiveSelf());

    // The wild mode waits for a finished campaign.
    Audio().ClearRecords();
    // The sound records were just emptied, so Played can only find what this tap and its settling
    // play.
    Tap(Obj("MainMenu/Body/BtnWildMode"));
    Settle();
    EXPECT_TRUE(Obj("MainMenu/Body")->ActiveSelf());
    EXPECT_FALSE(Obj("SubMenuWild/Body")->ActiveSelf());
    EXPECT_TRUE(Played(menu->CannotEnter));
    // Comparing the whole list also proves that the refusal makes one floating text, not several.
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{ReplaceAll(GetGameString(166), "#", GetGameString(46))});

    // The menu is not reopened: the button looks at the record when pressed, so the same tap now
    // goes through.
    Record().set_first_for_dg(true);
    Tap(Obj("MainMenu/Body/BtnWildMode"));
    Settle();
    EXPECT_TRUE(Obj("SubMenuWild/Body")->ActiveSelf());
    Tap(Obj("SubMenuWild/Body/BtnWildBack"));
    Settle();
    EXPECT_TRUE(Obj("MainMenu/Body")->ActiveSelf());
    EXPECT_FALSE(Obj("SubMenuWild/Body")->ActiveSelf());

    // The handbook opens over the menu and closes by its own button.
    Tap(Obj("MainMenu/Body/BtnHandBook"));
    // No Settle here: the panel has to open and close within the two frames of a tap.
    ASSERT_TRUE(Obj("Panels/HandBook")->ActiveSelf());
    Tap(Obj("Panels/HandBook/BtnClose"));
    EXPECT_FALSE(Obj("Panels/HandBook")->ActiveSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuNavigationTest, ComingBackSkipsTheTitleAndTheTrainingLeadsToTheCampChoice) {
    // Set before the load, since the new menu reads it to decide whether to pass over the title.
    GameParameter::Instance().OpenMenu = true;
    Platform::SceneManager::LoadScene("MainMenu");
    // Open runs 11 frames and would miss the short spell at 100 times speed, so the frames are
    // counted by hand. Two more must bring the scale back to 1, or the whole menu would go on
    // racing.
    Frames(2);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 100.0f) << "the title runs to its end at once";
    Frames(2);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Obj("MainMenu/Body")->ActiveSelf());
    EXPECT_FALSE(Obj("Title/BtnStart")->ActiveSelf());
    EXPECT_FALSE(Obj("LockScreen")->ActiveSelf());

    // This request is also used up by the menu that reads it. It leads past the main menu to the
    // story menu, with the camp choice open over it.
    GameParameter::Instance().OpenCampMenu = true;
    Record().set_trained(true);
    Platform::SceneManager::LoadScene("MainMenu");
    Frames(4);
    EXPECT_FALSE(GameParameter::Instance().OpenCampMenu);
    EXPECT_FLOAT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Obj("SubMenuStory/Body")->ActiveSelf());
    EXPECT_FALSE(Obj("MainMenu/Body")->ActiveSelf());
    EXPECT_TRUE(Obj("Panels/CampSelect")->ActiveSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace MenuTest
