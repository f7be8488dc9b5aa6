// The shipped main menu's settings (the language arrows and what a change of language does to
// the open panels, the volume sliders, recreating the player data, quitting), the renaming
// prompt of a new player, the career panel and the credits; each checked against the save file
// where it saves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/ShabiCtrler.h"
#include "UIFrame/Common/ShabiObj.h"
#include "UIFrame/Common/UserInfoCtrler.h"
#include "UIFrame/MainMenu/Ctrler/AboutUsCtrler.h"
#include "UIFrame/MainMenu/Ctrler/CareerCtrler.h"
#include "UIFrame/MainMenu/Ctrler/RenameCtrler.h"
#include "UIFrame/MainMenu/Ctrler/WildSelectCtrler.h"
#include "UIFrame/MainMenu/Object/CampObj.h"
#include "UIFrame/MainMenu/Object/PanelSwitch.h"

namespace MenuTest {
namespace {

using Velmont::CmnFuncForUI::GetGameString;
using Velmont::CmnFuncForUI::ReplaceAll;

// The record starts out in English, language 2; the tests that count arrow presses depend on it.
class MenuSettingsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        GameParameter::Instance().OpenMenu = true;
    }
    // Whatever the menu should show must be in the record before this call. Marking the loads last
    // leaves Requested() empty until the test itself causes a scene change.
    void OpenMenu() {
        Open();
        Settle();
        MarkLoads();
    }
    void OpenSettings() {
        Tap(Obj("MainMenu/Body/BottomBar/BtnSetting"));
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // run on with the settings closed.
        ASSERT_TRUE(Obj("Panels/Settings")->ActiveSelf());
    }
};

TEST_F(MenuSettingsTest, TheLanguageArrowsWrapAndUnknownLanguagesStepBackIn) {
    struct Case {
        int from;
        bool left;
        int to;
    };
    // Languages run from 0 to 8 and wrap at both ends: right from 8 gives 0, left from 0 gives 8.
    // A value outside the range enters at the end the arrow points from, so 12 goes to 0 on the
    // right and to 8 on the left, and -3 goes to 8 on the left.
    const std::vector<Case> cases{{2, false, 3}, {2, true, 1}, {8, false, 0}, {0, true, 8},
                                  {7, false, 8}, {12, false, 0}, {12, true, 8}, {-3, true, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(MenuCtrler::NextLanguage(c.from, c.left), c.to) << c.from << (c.left ? " left" : " right");
    }
    // The nine known languages are named in their own script; 9 and -1, just outside the range,
    // fall back to English.
    const std::vector<std::pair<int, std::string>> names{{0, "简体中文"}, {1, "繁體中文"},     {2, "English"},
                                                         {3, "日本語"},   {4, "Русский язык"}, {5, "Español"},
                                                         {6, "Português"}, {7, "Deutsch"},     {8, "Français"},
                                                         {9, "English"},   {-1, "English"}};
    for (const auto& [language, name] : names) EXPECT_EQ(MenuCtrler::LanguageName(language), name) << language;

    // A saved language from outside the list shows as English and steps back in.
    Record().set_language(static_cast<proto::Language>(12));
    OpenMenu();
    EXPECT_EQ(menu->LanguageText->GetText(), "English");
    OpenSettings();
    Tap(Obj("Panels/Settings/Frame/Language/BtnRight"));
    // The step starts from the stored 12, not from the English that is displayed. Otherwise the
    // right arrow would lead to Japanese.
    EXPECT_EQ(Record().language(), proto::SL_SChinese);
    EXPECT_EQ(menu->LanguageText->GetText(), "简体中文");
}

TEST_F(MenuSettingsTest, ALanguageChangeRewritesEveryOpenPanelAtOnceAndIsSavedOnClose) {
    proto::UserData& data = Record();
    // Each value here feeds a text checked below: the two stages the progress lines, the finished
    // camp its mode line, the level the title on the card, the supply count the career, and the
    // single character the roster's count.
    data.set_stage_id(203);
    data.set_stage_degree(proto::SD_Hard);
    data.set_wild_stage_id(1002);
    data.set_first_for_bk(true);
    data.set_trained(true);
    data.set_user_lv(20);
    data.mutable_career()->set_supply_count(12);
    data.add_wild_chara_list(110);
    OpenMenu();
    // Everything open at once: the camp choice, the career, the roster, then the settings.
    menu->OpenSelectCamp();
    // This panel and the next two are opened by direct calls, so that they can lie on top of each
    // other without any tap having to reach a button underneath.
    Get<PanelSwitch>("Panels/Career")->Open();
    menu->WildCtrler->OpenPanel();
    Get<PanelSwitch>("Panels/Settings")->Open();
    // These pointers are taken before the change and read after it. They only see the new texts
    // because the open panels are rewritten in place and not rebuilt.
    const UserInfoCtrler* card = menu->PlayerInfo.Get();
    const CampObj* camp = Get<CampObj>("Panels/CampSelect/CampBK");
    const Platform::Text* career = Get<CareerCtrler>("Panels/Career/Frame")->Supply.Get();
    const Platform::Text* heading = Get<Platform::Text>("MainMenu/Body/BtnStoryMode/Label");
    const Platform::Text* header = Get<Platform::Text>("Panels/CampSelect/Header");
    const Platform::Text* count = menu->WildCtrler->charaCountText.Get();
    // Kept as a copy, since the label is about to change. GetGameString answers in the current
    // language, so the same id gives a different text after the tap.
    const std::string englishHeading = heading->GetText();
    EXPECT_EQ(englishHeading, GetGameString(45));
    const std::string englishCount = count->GetText();

    Tap(Obj("Panels/Settings/Frame/Language/BtnRight"));
    // Fatal on failure, because the expected texts below are looked up in whatever language is
    // current and would prove nothing if it had not changed.
    ASSERT_EQ(data.language(), proto::SL_Japanese);
    // The expected texts, looked up in the new language.
    EXPECT_EQ(menu->LanguageText->GetText(), "日本語");
    EXPECT_EQ(heading->GetText(), GetGameString(45));
    EXPECT_EQ(header->GetText(), GetGameString(73));
    EXPECT_EQ(Get<Platform::Text>("MainMenu/Body/BtnWildMode/Label")->GetText(), GetGameString(46));
    EXPECT_EQ(Get<Platform::Text>("Panels/Settings/Frame/BtnClose/Label")->GetText(), GetGameString(170));
    EXPECT_EQ(Get<Platform::Text>("Panels/CampSelect/CampBK/Name")->GetText(), GetGameString(120));
    // The line is put together from the word for continuing, the camp, the degree in brackets and
    // the stage. Stage 203 is shown as 4, counted from one: 203 - 200 + 1.
    EXPECT_EQ(menu->StoryProgress->GetText(), GetGameString(kContinueText) + "：" + GetGameString(121) + "(" + GetGameString(127) + ")" +
                                                  ReplaceAll(GetGameString(122), "#", "4"));
    // Stage 1002 is shown as 3 by the same count from one: 1002 - 1000 + 1.
    EXPECT_EQ(menu->WildProgress->GetText(), GetGameString(kContinueText) + "：" + ReplaceAll(GetGameString(122), "#", "3"));
    EXPECT_EQ(Get<Platform::Text>("MainMenu/Body/BottomBar/BtnCareer/Label")->GetText(), GetGameString(202));
    EXPECT_EQ(Get<Platform::Text>("MainMenu/Body/BottomBar/BtnSkin/Label")->GetText(), GetGameString(240));
    EXPECT_EQ(Get<Platform::Text>("Panels/Career/Frame/Rows/Supply/Label")->GetText(), GetGameString(220));
    EXPECT_EQ(camp->Mode->GetText(), ReplaceAll(GetGameString(128), "#", GetGameString(127)));
    // The coloured number is the same in any language; the unit after it is what must be
    // rewritten.
    EXPECT_EQ(career->GetText(), "<color=#FFE290>12</color>" + GetGameString(148));
    EXPECT_EQ(card->UserTitle->GetText(), GetGameString(UserInfoCtrler::TitleTextId(20)));
    // The inequalities guard against a lookup that ignores the language, which would let the
    // comparisons with GetGameString pass unnoticed.
    EXPECT_NE(count->GetText(), englishCount);
    EXPECT_NE(heading->GetText(), englishHeading);
    EXPECT_EQ(Requested(), "") << "nothing reloads while the settings are open";
    // The save may be missing or may still hold the old language; either is right while the
    // settings are open.
    EXPECT_FALSE(SaveExists() && Saved().language() == proto::SL_Japanese) << "saved when the settings close";

    Tap(Obj("Panels/Settings/Frame/BtnClose"));
    EXPECT_EQ(Saved().language(), proto::SL_Japanese);
    EXPECT_EQ(Requested(), "MainMenu") << "built anew in the new language";
    Frames(3);
    // The reload replaces the whole menu, so the old pointer must not be used any more and the new
    // controller is fetched from the new root.
    menu = Obj("")->GetComponent<MenuCtrler>();
    // The new menu starts from Japanese as its old language, so closing its settings without
    // another change would have nothing to reload for.
    EXPECT_EQ(menu->oldLanguage, proto::SL_Japanese);
    EXPECT_EQ(Get<Platform::Text>("MainMenu/Body/BtnStoryMode/Label")->GetText(), GetGameString(45));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MenuSettingsTest, ClosingTheSettingsWithoutAChangeKeepsTheScene) {
    OpenMenu();
    OpenSettings();
    // One step left and one step right lead from 2 to 1 and back to 2. What counts on closing is
    // the language itself, not whether an arrow was pressed.
    Tap(Obj("Panels/Settings/Frame/Language/BtnLeft"));
    EXPECT_EQ(Record().language(), proto::SL_TChinese);
    Tap(Obj("Panels/Settings/Frame/Language/BtnRight"));
    EXPECT_EQ(menu->LanguageText->GetText(), "English");
    // Noted before closing, so the test does not depend on whether a save already existed; it only
    // demands that closing adds none.
    const bool savedBefore = SaveExists();
    Tap(Obj("Panels/Settings/Frame/BtnClose"));
    EXPECT_FALSE(Obj("Panels/Settings")->ActiveSelf());
    EXPECT_EQ(Requested(), "");
    EXPECT_EQ(SaveExists(), savedBefore);
}

TEST_F(MenuSettingsTest, TheVolumeSlidersFollowTheFingerAndSaveOnRelease) {
    Record().set_main_vol(100);
    Record().set_bgm_vol(50);
    Record().set_audio_vol(100);
    OpenMenu();
    OpenSettings();
    ShabiCtrler* main = menu->MainVol.Get();
    // Finds the position of the notch with a given value, inactive ones included. ADD_FAILURE is
    // used because a fatal assertion cannot stand in a function that returns a value; the test
    // then goes on with a zero position.
    const auto notch = [](ShabiCtrler* iSlider, int iValue) {
        for (ShabiObj* n : iSlider->GetGameObject()->GetComponentsInChildren<ShabiObj>(true)) {
            if (n->Value == iValue) return n->GetRect().Position();
        }
        ADD_FAILURE() << "no notch " << iValue;
        return Platform::Vec3{};
    };
    Audio().ClearRecords();
    const Platform::Vec3 from = notch(main, 40);
    // Pressed without a release, so the drag stays open over the following frames and the values
    // in between can be checked.
    Platform::Input::InjectDown(from.x, from.y);
    Frames(1);
    EXPECT_EQ(main->posNow, 40);
    EXPECT_TRUE(Played(main->Player->GetClip())) << "the handle clicks into its notch";
    const Platform::Vec3 to = notch(main, 70);
    // The pointer lands a little beside the notch, 4 across and 20 up or down. The handle must
    // still snap to the notch's exact x, as checked below.
    Platform::Input::InjectMove(to.x + 4.0f, to.y + 20.0f);
    Frames(1);
    EXPECT_EQ(main->posNow, 70);
    EXPECT_EQ(main->ValueNow->GetText(), "70");
    EXPECT_EQ(main->Hander->GetRect().Position().x, to.x);
    EXPECT_EQ(Record().main_vol(), 100u) << "stored on release";
    Platform::Input::InjectUp(to.x, to.y);
    Frames(1);
    EXPECT_EQ(Saved().main_vol(), 70u);
    EXPECT_FALSE(main->HanderDraging());
    // The music plays at the product of both volumes: 70% of the main volume times 50% for the
    // music is 0.35.
    EXPECT_FLOAT_EQ(menu->BGMPlayer->Volume(), 0.35f) << "the music follows at once";

    // The effects slider stores its own volume; the music keeps its own.
    ShabiCtrler* effects = menu->AudioVol.Get();
    const Platform::Vec3 low = notch(effects, 10);
    Platform::Input::InjectDown(low.x, low.y);
    Frames(1);
    Platform::Input::InjectUp(low.x, low.y);
    Frames(1);
    const proto::UserData saved = Saved();
    // Checks all three volumes together, because a slider wired to the wrong field would show up
    // in one of the other two.
    EXPECT_EQ(saved.audio_vol(), 10u);
    EXPECT_EQ(saved.main_vol(), 70u);
    EXPECT_EQ(saved.bgm_vol(), 50u);
    EXPECT_FLOAT_EQ(menu->BGMPlayer->Volume(), 0.35f);

    // A notch is pressed only while the track is held: a plain press on a notch (none catches
    // the pointer by itself) goes to the track.
    EXPECT_FALSE(effects->HanderDraging());
}

TEST_F(MenuSettingsTest, RecreatingThePlayerDataAsksThenStartsOverFromANewRecord) {
    proto::UserData& data = Record();
    data.set_stage_id(104);
    data.set_trained(true);
    data.set_user_name("Anwen");
    data.set_user_lv(12);
    data.add_stories(31);
    OpenMenu();
    // Writes the filled record to the file, so that the check after the cancel has an old save to
    // find unchanged.
    UserManager::Instance().SaveUser();
    OpenSettings();
    Tap(Obj("Panels/Settings/Frame/BtnRecreate"));
    ASSERT_TRUE(Obj("Panels/RecreateConfirm")->ActiveSelf());
    Tap(Obj("Panels/RecreateConfirm/Frame/BtnCancel"));
    EXPECT_FALSE(Obj("Panels/RecreateConfirm")->ActiveSelf());
    EXPECT_EQ(Saved().stage_id(), 104u);
    EXPECT_EQ(Requested(), "");

    Tap(Obj("Panels/Settings/Frame/BtnRecreate"));
    // Confirming replaces the save and asks for the menu scene at once, so the file can be checked
    // before the new menu is up.
    Tap(Obj("Panels/RecreateConfirm/Frame/BtnConfirm"));
    EXPECT_EQ(Requested(), "MainMenu");
    const proto::UserData fresh = Saved();
    EXPECT_EQ(fresh.stage_id(), 0u);
    EXPECT_FALSE(fresh.trained());
    EXPECT_EQ(fresh.stories_size(), 0);
    EXPECT_EQ(fresh.user_name(), "<Unnamed>");
    // Compares the record in memory with the file: had only the file been replaced, the level
    // would still be 12 here.
    EXPECT_EQ(Record().user_lv(), fresh.user_lv()) << "the game goes on with the new record";
    Frames(3);
    // The scene was loaded again, so the menu is fetched anew before its rename panel is looked
    // at.
    menu = Obj("")->GetComponent<MenuCtrler>();
    EXPECT_TRUE(menu->RenamePanel->ActiveSelf()) << "a new player is asked for a name";
}

TEST_F(MenuSettingsTest, QuittingWaitsHalfASecond) {
    OpenMenu();
    OpenSettings();
    Tap(Obj("Panels/Settings/Frame/BtnQuit"));
    EXPECT_FALSE(Platform::App::QuitRequested());
    // Right after the tap the game must still be running; 33 frames are enough to carry it past
    // the wait.
    Frames(33);
    EXPECT_TRUE(Platform::App::QuitRequested());
}

using MenuRenameTest = MenuSettingsTest;

TEST_F(MenuRenameTest, ANewPlayerNamesThemselfOnceAndTheBlankNameIsNotTaken) {
    // A new player is one whose first_rename is still false. Taking a name sets it, and that keeps
    // the prompt from coming back.
    Record().set_first_rename(false);
    Record().set_user_name("<Unnamed>");
    OpenMenu();
    auto* prompt = Get<RenameCtrler>("RenamePanel");
    ASSERT_TRUE(prompt->GetGameObject()->ActiveSelf());
    Platform::InputField* field = prompt->NameInputer.Get();

    // Nothing but blanks: the prompt waits for a name.
    Tap(field->GetGameObject());
    ASSERT_TRUE(field->IsFocused());
    // Blanks alone count as no name. Neither submitting the field nor the confirm button may close
    // the prompt, and the record has to keep its placeholder name, so the player can simply try
    // again.
    field->TypeText("   ");
    field->Submit();
    Frames(2);
    EXPECT_TRUE(prompt->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(prompt->activeFlag);
    EXPECT_FALSE(Record().first_rename());
    EXPECT_EQ(Record().user_name(), "<Unnamed>");
    Tap(Obj("RenamePanel/Frame/BtnCommit"));
    EXPECT_FALSE(prompt->activeFlag);

    // A name longer than the card keeps is cut; the end of the edit takes it.
    Tap(field->GetGameObject());
    // Removes the blanks typed before; they would otherwise use up part of the 16 characters the
    // field holds.
    field->SetText("");
    // The field stops at 16 characters, counting the leading blank: " Ser Anwen of th". Trimming
    // then takes the blank off and leaves 15.
    field->TypeText(" Ser Anwen of the Ashen Rose");
    field->Submit();
    Frames(1);
    EXPECT_TRUE(prompt->activeFlag);
    const proto::UserData saved = Saved();
    EXPECT_TRUE(saved.first_rename());
    EXPECT_EQ(saved.user_name(), "Ser Anwen of th") << "cut to the field's 16 and trimmed";
    EXPECT_EQ(menu->PlayerInfo->UserName->GetText(), "Ser Anwen of th");
    // The confirm button after the edit took the name changes nothing.
    Tap(Obj("RenamePanel/Frame/BtnCommit"));
    // The edit has already stored the name, so this second way of confirming must leave the save
    // as it is.
    EXPECT_EQ(Saved().user_name(), "Ser Anwen of th");

    // It fades out over a second, then goes.
    Frames(32);
    // About half of the fade has passed, so the prompt is still active and its alpha lies around
    // the middle. The wide bounds allow for the frames that the tap above took.
    EXPECT_TRUE(prompt->GetGameObject()->ActiveSelf());
    EXPECT_LT(prompt->Canvas->Alpha(), 0.6f);
    EXPECT_GT(prompt->Canvas->Alpha(), 0.3f);
    Frames(40);
    EXPECT_FALSE(prompt->GetGameObject()->ActiveSelf());

    // Not asked again.
    OpenMenu();
    // The menu is built anew here, so the prompt stays closed because of the stored flag, not
    // because of anything the old menu remembered.
    EXPECT_FALSE(menu->RenamePanel->ActiveSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

using MenuCareerTest = MenuSettingsTest;

TEST_F(MenuCareerTest, EveryStatisticShowsHighlightedWithItsUnit) {
    proto::UserCareer career;
    career.set_supply_count(3);
    career.set_building_count(14);
    career.set_effect_count(5);
    career.set_defeat_bk_count(2);
    // A count of zero must appear as "0" with its unit and not as an empty value.
    career.set_defeat_dg_count(0);
    career.set_chara_cps_count(120);
    career.set_rsrc_cps_count(75);
    career.set_rsrc_get_count(4200);
    career.set_most_attack(3100);
    career.set_most_maxhp(12000);
    career.set_most_speed(1250);
    career.set_most_armor(40);
    career.set_most_rest_step(9);
    career.set_most_compose_count(4);
    career.set_most_combo_count(3);
    career.set_most_move_range(6);
    career.set_most_same_effect_count(2);
    *Record().mutable_career() = career;
    OpenMenu();
    Tap(Obj("MainMenu/Body/BottomBar/BtnCareer"));
    auto* panel = Get<CareerCtrler>("Panels/Career/Frame");
    // Builds the expected text: the number in colour and the unit outside the colour tag. A unit
    // of 0 means that the value has none.
    const auto value = [](const std::string& iValue, int iUnit) {
        return "<color=#FFE290>" + iValue + "</color>" + (iUnit > 0 ? GetGameString(iUnit) : std::string());
    };
    // Units: times, total, resources, cells, per second.
    constexpr int kTimes = 148, kTotal = 149, kResources = 150, kCells = 151, kPerSecond = 108;
    // The rows stand in the order of the career's lines; the speed check at the end relies on that
    // order through its index.
    const std::vector<std::pair<const Platform::Text*, std::string>> expected{
        {panel->Supply.Get(), value("3", kTimes)},
        {panel->Building.Get(), value("14", kTotal)},
        {panel->BtlEft.Get(), value("5", kTotal)},
        {panel->DefeatBK.Get(), value("2", kTimes)},
        {panel->DefeatDG.Get(), value("0", kTimes)},
        {panel->CharaChess.Get(), value("120", kTotal)},
        {panel->RsrcChess.Get(), value("75", kTotal)},
        {panel->RsrcGet.Get(), value("4200", kResources)},
        {panel->MostAtk.Get(), value("3100", 0)},
        {panel->MostHP.Get(), value("12000", 0)},
        // Thousandths, one decimal, the half rounded up.
        {panel->MostSpd.Get(), value("1.3", kPerSecond)},
        {panel->MostArmor.Get(), value("40", 0)},
        {panel->MaxRestStep.Get(), value("9", 0)},
        {panel->MaxConflate.Get(), value("4", 0)},
        {panel->MaxCombo.Get(), value("3", 0)},
        {panel->MaxMoveRange.Get(), value("6", kCells)},
        {panel->MaxSameBtlEft.Get(), value("2", 0)},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        // Stops before a missing text is read through on the next line, and names the row by its
        // index.
        ASSERT_NE(expected[i].first, nullptr) << i;
        EXPECT_EQ(expected[i].first->GetText(), expected[i].second) << i;
    }
    // Speeds are rounded to one decimal, and a decimal of zero is dropped. 1049 is 1.049 and shows
    // as "1", 1950 is 1.95 and rounds up to "2", 999 also reaches "1", and 12340 keeps its decimal
    // as "12.3".
    for (const auto& [speed, shown] : std::vector<std::pair<uint32_t, std::string>>{
             {0, "0"}, {1000, "1"}, {1049, "1"}, {1950, "2"}, {999, "1"}, {12340, "12.3"}}) {
        career.set_most_speed(speed);
        // Index 10 is the speed, the eleventh row of the table above. CareerLines works from the
        // career alone, so neither the record nor the open panel has to change for each speed.
        EXPECT_EQ(CareerCtrler::CareerLines(career)[10], value(shown, kPerSecond)) << speed;
    }
}

TEST_F(MenuCareerTest, TheCreditsAreLaidOutOnceTheirTextsAreIn) {
    OpenMenu();
    Tap(Obj("MainMenu/Body/BottomBar/BtnAboutUs"));
    auto* credits = Get<AboutUsCtrler>("Panels/AboutUs/Frame/Scroll/Content");
    for (const Platform::Text* text :
         {credits->VXIsGod.Get(), credits->SZorbel.Get(), credits->Stuffs.Get(), credits->SpThanks.Get()}) {
        // The texts are in place as soon as the panel opens; only the layout waits for the frames
        // below.
        EXPECT_FALSE(text->GetText().empty());
    }
    // At least one tab must survive in the list of names, which a lookup that strips white space
    // would lose.
    EXPECT_NE(credits->Stuffs->GetText().find('\t'), std::string::npos);
    // The fitter takes its preferred height only after the texts are in. The controller then
    // switches itself off, so the layout is done once and not repeated every frame.
    Frames(2);
    EXPECT_EQ(credits->Fitter->VerticalFit(), Platform::ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_FALSE(credits->Enabled());
    Tap(Obj("Panels/AboutUs/Frame/BtnClose"));
    EXPECT_FALSE(Obj("Panels/AboutUs")->ActiveSelf());
}

}  // namespace
}  // namespace MenuTest
