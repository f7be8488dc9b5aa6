/*
 * Drives the main menu: it moves between menus by setting animator flags, starts or resumes runs,
 * and applies the settings. Start reads the player record and the flags kept in GameParameter,
 * then chooses the opening menu, background and music. The button handlers share a few steps, such
 * as locking the screen, asking for confirmation, playing a story scene and showing the loading
 * screen, before StartGame receives the stage. Work that must wait is passed on as a callback or
 * through Invoke by method name. Progress texts are a stored label plus a part derived from the
 * record.
 */
#include "UIFrame/MainMenu/Ctrler/MenuCtrler.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "Config/ConfigTables.h"
#include "Config/DramaConfigMgr.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Screen.h"
#include "Platform/Core/Time.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Text/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/Common/DramaCtrler.h"
#include "UIFrame/Common/FontLoader.h"
#include "UIFrame/Common/ImageLoader.h"
#include "UIFrame/Common/LoadingCtrler.h"
#include "UIFrame/Common/ShabiCtrler.h"
#include "UIFrame/Common/TextLoader.h"
#include "UIFrame/Common/UserInfoCtrler.h"
#include "UIFrame/MainMenu/Ctrler/BtnSkinCtrler.h"
#include "UIFrame/MainMenu/Ctrler/CareerCtrler.h"
#include "UIFrame/MainMenu/Ctrler/SkinMgr.h"
#include "UIFrame/MainMenu/Ctrler/WildSelectCtrler.h"
#include "UIFrame/MainMenu/Object/CampObj.h"

namespace {

using Velmont::CmnFuncForUI::GetGameString;
using Velmont::CmnFuncForUI::ReplaceAll;

// The position is the language value kept in the player record, so the order must match
// proto::Language. Each name is written in its own language.
constexpr std::array<const char*, 9> kLanguageNames{
    "简体中文", "繁體中文", "English", "日本語", "Русский язык", "Español", "Português", "Deutsch", "Français"};
// The highest valid language value: nine names give 8.
constexpr int kLastLanguage = static_cast<int>(kLanguageNames.size()) - 1;

// Copies a repeated field into the vector form that StartGame takes by pointer.
std::vector<uint32_t> ToVector(const google::protobuf::RepeatedField<uint32_t>& iList) {
    return std::vector<uint32_t>(iList.begin(), iList.end());
}

// The last two digits count stages from zero and the player sees them from one: stage 100 shows 1,
// and stage 203 gives 203 % 100 + 1 = 4.
std::string StageText(uint32_t iStageID) {
    return ReplaceAll(GetGameString(MenuCtrler::kStageText), "#", std::to_string(iStageID % 100 + 1));
}

// What a TextLoader writes into its text.
std::string LoaderText(const TextLoader& iLoader) {
    std::string shown = GetGameString(iLoader.TextID);
    for (int id : iLoader.ExtraTexts) shown += GetGameString(id);
    return shown;
}

// The text's own loader, when it has one: the progress texts' beginnings come from there.
const TextLoader* LoaderOf(const Platform::Text* iText) {
    if (iText == nullptr) return nullptr;
    // An object may carry several loaders, so the one that targets this very text is picked.
    for (const TextLoader* loader : iText->GetGameObject()->GetComponents<TextLoader>()) {
        if (loader->TextObject.Get() == iText) return loader;
    }
    return nullptr;
}

// What a text starts with in the language of the moment: its loader's text or its table text
// when it has one, else what it shows.
std::string BaseText(const Platform::Text* iText) {
    if (iText == nullptr) return {};
    // The loader comes first because it writes over the table text, as RefreshLanguage does in the
    // same order.
    if (const TextLoader* loader = LoaderOf(iText)) return LoaderText(*loader);
    if (iText->TextId() >= 0) return GetGameString(iText->TextId());
    return iText->GetText();
}

// Collects components root by root. The result holds plain pointers, so use it at once and do not
// keep it while objects may be destroyed.
template <class T>
std::vector<T*> InScene() {
    std::vector<T*> found;
    for (Platform::GameObject* root : Platform::SceneManager::Current().Roots()) {
        for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
}

}  // namespace

// Names are the link to the layout and to delayed calls. The methods passed to Invoke in this
// class (UnlockScreen, ResetTimeScale, RestUIBasedOnPlayerData and ExecuteQuit) are all registered
// here, so a rename must change both strings. The registered methods take no arguments.
void MenuCtrler::Fields(Platform::Layout::FieldList<MenuCtrler>& f) {
    f.Bind("ConfirmBox", &MenuCtrler::ConfirmBox)
        .Bind("CampSelect", &MenuCtrler::CampSelect)
        .Bind("LockScreen", &MenuCtrler::LockScreen)
        .Bind("BtnStartGame", &MenuCtrler::BtnStartGame)
        .Bind("BtnStoryMenu", &MenuCtrler::BtnStoryMenu)
        .Bind("RenamePanel", &MenuCtrler::RenamePanel)
        .Bind("BtnContinueStory", &MenuCtrler::BtnContinueStory)
        .Bind("BtnContinueWild", &MenuCtrler::BtnContinueWild)
        .Bind("StoryProgress", &MenuCtrler::StoryProgress)
        .Bind("WildProgress", &MenuCtrler::WildProgress)
        .Bind("LanguageText", &MenuCtrler::LanguageText)
        .Bind("MainBGImg", &MenuCtrler::MainBGImg)
        .Bind("Logo", &MenuCtrler::Logo)
        .Bind("MainBG", &MenuCtrler::MainBG)
        .Bind("BtnStart", &MenuCtrler::BtnStart)
        .Bind("MainMenu", &MenuCtrler::MainMenu)
        .Bind("SubMenuStory", &MenuCtrler::SubMenuStory)
        .Bind("SubMenuWild", &MenuCtrler::SubMenuWild)
        .Bind("CelebrateAnime", &MenuCtrler::CelebrateAnime)
        .Bind("MainVol", &MenuCtrler::MainVol)
        .Bind("BGMVol", &MenuCtrler::BGMVol)
        .Bind("AudioVol", &MenuCtrler::AudioVol)
        .Bind("PlayerInfo", &MenuCtrler::PlayerInfo)
        .Bind("WildCtrler", &MenuCtrler::WildCtrler)
        .Bind("RPGCtrler", &MenuCtrler::RPGCtrler)
        .Bind("Loading", &MenuCtrler::Loading)
        .Bind("DramaPanel", &MenuCtrler::DramaPanel)
        .Bind("skinBtn", &MenuCtrler::skinBtn)
        .Bind("skinMgr", &MenuCtrler::skinMgr)
        .Bind("AudioPlayer", &MenuCtrler::AudioPlayer)
        .Bind("BGMPlayer", &MenuCtrler::BGMPlayer)
        .Bind("AudioForFirstBK", &MenuCtrler::AudioForFirstBK)
        .Bind("AudioForFirstDG", &MenuCtrler::AudioForFirstDG)
        .Bind("BGMForBK", &MenuCtrler::BGMForBK)
        .Bind("BGMForDG", &MenuCtrler::BGMForDG)
        .Bind("BGMStageClear", &MenuCtrler::BGMStageClear)
        .Bind("CannotEnter", &MenuCtrler::CannotEnter)
        .Bind("BGForBK", &MenuCtrler::BGForBK)
        .Bind("BGForDG", &MenuCtrler::BGForDG)
        .Method("NewGame", &MenuCtrler::NewGame)
        .Method("Continue", &MenuCtrler::Continue)
        .Method("OpenSelectCamp", &MenuCtrler::OpenSelectCamp)
        .Method("ExecuteStartNewGame", &MenuCtrler::ExecuteStartNewGame)
        .Method("NewWildGame", &MenuCtrler::NewWildGame)
        .Method("ContinueWild", &MenuCtrler::ContinueWild)
        .Method("StartNewWildGame", &MenuCtrler::StartNewWildGame)
        .Method("OpenSelectWild", &MenuCtrler::OpenSelectWild)
        .Method("ContinueRPG", &MenuCtrler::ContinueRPG)
        .Method("OpenSkinWindow", &MenuCtrler::OpenSkinWindow)
        .Method("CloseSkinWindow", &MenuCtrler::CloseSkinWindow)
        .Method("CheckSkinBtn", &MenuCtrler::CheckSkinBtn)
        .Method("SetDisplayText", &MenuCtrler::SetDisplayText)
        .Method("OpReloadMainScene", &MenuCtrler::OpReloadMainScene)
        .Method("ResetBGMVol", &MenuCtrler::ResetBGMVol)
        .Method("RecreatePlayerData", &MenuCtrler::RecreatePlayerData)
        .Method("QuitGame", &MenuCtrler::QuitGame)
        .Method("ExecuteQuit", &MenuCtrler::ExecuteQuit)
        .Method("UnlockScreen", &MenuCtrler::UnlockScreen)
        .Method("ResetTimeScale", &MenuCtrler::ResetTimeScale)
        .Method("RestUIBasedOnPlayerData", &MenuCtrler::RestUIBasedOnPlayerData);
}

void MenuCtrler::BuildScene(Platform::Scene&) {
    // The tables come before the layout, since components such as the handbook read them while
    // waking.
    Velmont::ConfigTables::InitAll();
    Platform::Layout::BuildInCurrentScene(*Platform::Layout::Load("Scenes/MainMenu"));
}

void MenuCtrler::Awake() {
    Platform::App::SetTargetFrameRate(kFrameRate);
    // The loading screen stays hidden until ShowLoading starts it.
    if (LoadingCtrler* loading = Loading.Get()) loading->GetGameObject()->SetActive(false);
    // Read once for the whole process; the play scenes rely on it.
    Velmont::ConfigTables::InitAll();
}

void MenuCtrler::Start() {
    GameParameter& state = GameParameter::Instance();
    proto::UserData& data = state.playerData;
    // Display and language as they were when the scene started; OpReloadMainScene compares with
    // them to tell whether the settings were changed.
    oldDisplay = data.display();
    oldLanguage = data.language();
    ShowLanguageName();

    if (ShabiCtrler* slider = MainVol.Get()) slider->ActiveSBObj(static_cast<int>(data.main_vol()));
    if (ShabiCtrler* slider = BGMVol.Get()) slider->ActiveSBObj(static_cast<int>(data.bgm_vol()));
    if (ShabiCtrler* slider = AudioVol.Get()) slider->ActiveSBObj(static_cast<int>(data.audio_vol()));
    ResetBGMVol();

    if (UserInfoCtrler* card = PlayerInfo.Get()) card->InitUserInfo();
    if (WildSelectCtrler* roster = WildCtrler.Get()) roster->InitList();
    // The progress texts are filled after a delay, so code that runs earlier has to check
    // progressShown_ first.
    Invoke("RestUIBasedOnPlayerData", kProgressDelay);

    // A request for the camp menu wins over the plain main menu. It is cleared once served, while
    // OpenMenu stays set, so a later return to this scene still skips the title.
    if (state.OpenCampMenu) {
        // The title and the menus jump to where they end.
        Platform::Time::SetTimeScale(kFastTimeScale);
        // Undoes the fast time scale, which would otherwise speed up the whole scene from here on.
        Invoke("ResetTimeScale", kTimeScaleReset);
        ShowMainMenu(BtnStartGame.Get());
        // Hides the main menu again right after the line above showed it, which leaves the story
        // menu as the one that is open.
        ShowSubMenu(BtnStoryMenu.Get());
        OpenSelectCamp();
        state.OpenCampMenu = false;
    } else if (state.OpenMenu) {
        Platform::Time::SetTimeScale(kFastTimeScale);
        Invoke("ResetTimeScale", kTimeScaleReset);
        ShowMainMenu(BtnStartGame.Get());
    }

    // The naming panel is offered until the record says the player has renamed once.
    if (Platform::GameObject* rename = RenamePanel.Get()) rename->SetActive(!data.first_rename());

    // One draw decides both the background and the music, so they belong to the same camp.
    const bool campOne = Platform::Random::Range(0, 2) == 0;
    if (Platform::Image* background = MainBGImg.Get()) background->SetSprite(campOne ? BGForBK : BGForDG);
    if (Platform::AudioSource* music = BGMPlayer.Get()) music->SetClip(campOne ? BGMForBK : BGMForDG);

    // Replaces the clip chosen just above, so it must stay after that choice and before PlayMusic.
    // The flag is cleared to celebrate a cleared stage once, not on each return to the menu.
    if (state.BGMStageClear) {
        if (Platform::AudioSource* music = BGMPlayer.Get()) music->SetClip(BGMStageClear);
        state.BGMStageClear = false;
        if (Platform::SkeletonGraphic* celebrate = CelebrateAnime.Get()) {
            celebrate->GetGameObject()->SetActive(true);
            celebrate->Initialize(true);
            celebrate->SetAnimation(0, "stand", true);
        }
    }

    // Called when the clip is final.
    PlayMusic();
    if (SkinMgr* wardrobe = skinMgr.Get()) wardrobe->InitSkinList();
    CheckSkinBtn();
}

void MenuCtrler::PlayMusic() {
    Platform::AudioSource* music = BGMPlayer.Get();
    // Without a player or a clip there is nothing to start.
    if (music == nullptr || !music->GetClip()) return;
    ResetBGMVol();
    music->Play();
}

// --- menus

void MenuCtrler::Lock() {
    if (Platform::GameObject* lock = LockScreen.Get()) {
        lock->SetActive(true);
        // Moved to the end of its siblings so that it lies over the menus and takes the clicks
        // meant for them while they move.
        lock->SetAsLastSibling();
    }
    // Lifts the lock by itself after the delay; callers do not have to unlock.
    Invoke("UnlockScreen", kUnlockDelay);
}

void MenuCtrler::SetMenuBool(const Platform::Handle<Platform::ParamAnimator>& iAnimator, const char* iParameter,
                             bool iValue) {
    if (Platform::ParamAnimator* animator = iAnimator.Get()) animator->SetBool(iParameter, iValue);
}

// The argument is the object that was clicked, and its name tells where the player comes from. The
// start button also plays the title away, and the two back buttons close their own submenu. A null
// object or an unmatched name just shows the main menu.
void MenuCtrler::ShowMainMenu(Platform::GameObject* iObj) {
    Lock();
    const std::string name = iObj != nullptr ? iObj->Name() : std::string();
    if (name == kBtnStart) {
        SetMenuBool(Logo, "GoSmall", true);
        SetMenuBool(MainBG, "GoBig", true);
        SetMenuBool(BtnStart, "Hide", true);
        // Remembered outside this scene, so the next Start goes straight to the main menu.
        GameParameter::Instance().OpenMenu = true;
    } else if (name == kBtnStoryBack) {
        SetMenuBool(SubMenuStory, "Show", false);
    } else if (name == kBtnWildBack) {
        SetMenuBool(SubMenuWild, "Show", false);
    }
    SetMenuBool(MainMenu, "Show", true);
}

// The counterpart of ShowMainMenu: the main menu leaves first, then the name of the clicked object
// selects the story or the wild submenu.
void MenuCtrler::ShowSubMenu(Platform::GameObject* iObj) {
    Lock();
    SetMenuBool(MainMenu, "Show", false);
    const std::string name = iObj != nullptr ? iObj->Name() : std::string();
    if (name == kBtnStoryMode) {
        SetMenuBool(SubMenuStory, "Show", true);
    } else if (name == kBtnWildMode) {
        SetMenuBool(SubMenuWild, "Show", true);
    }
}

// Opens the wild submenu once either camp's flag is set in the record; one of them is enough.
// Otherwise the player gets the sound and the message for a locked mode.
void MenuCtrler::CheckWildMode(Platform::GameObject* iObj) {
    const proto::UserData& data = GameParameter::Instance().playerData;
    if (data.first_for_bk() || data.first_for_dg()) {
        ShowSubMenu(iObj);
        return;
    }
    RefuseLockedMode(kWildModeName);
}

void MenuCtrler::UnlockScreen() {
    if (Platform::GameObject* lock = LockScreen.Get()) lock->SetActive(false);
}

void MenuCtrler::ResetTimeScale() { Platform::Time::SetTimeScale(1.0f); }

// --- progress

std::string MenuCtrler::StoryProgressText(const proto::UserData& iData) {
    // Stage 0 means no run, and the label then stands alone. For stage 203 on hard the result is
    // the colon, the second camp's name, the hard text in brackets and the stage text with 4.
    const uint32_t stage = iData.stage_id();
    if (stage == 0) return {};
    std::string text = kColon;
    // The hundreds give the camp: 100 to 199 is the first and 200 to 299 the second. Other stages
    // get no camp name but still show difficulty and stage.
    if (stage >= 100 && stage < 200) {
        text += GetGameString(kCampOneName);
    } else if (stage >= 200 && stage < 300) {
        text += GetGameString(kCampTwoName);
    }
    text += "(" + GetGameString(iData.stage_degree() == proto::SD_Hard ? kHardText : kEasyText) + ")";
    return text + StageText(stage);
}

std::string MenuCtrler::WildProgressText(const proto::UserData& iData) {
    // Wild runs have neither camp nor difficulty in their text, only the stage.
    if (iData.wild_stage_id() == 0) return {};
    return kColon + StageText(iData.wild_stage_id());
}

void MenuCtrler::RestUIBasedOnPlayerData() {
    // The labels are taken once, before any progress is appended. A text without a loader or table
    // id yields what it currently shows, so taking it again later would include the old progress.
    if (!progressShown_) {
        // The progress follows the texts' own labels.
        storyBase_ = BaseText(StoryProgress.Get());
        wildBase_ = BaseText(WildProgress.Get());
        progressShown_ = true;
    }
    ShowProgress();
}

// Writes label plus progress from scratch each time, so repeated calls do not pile up. The
// continue buttons follow the same rule as the texts: a stage of 0 disables them.
void MenuCtrler::ShowProgress() {
    const proto::UserData& data = GameParameter::Instance().playerData;
    if (Platform::Text* text = StoryProgress.Get()) text->SetText(storyBase_ + StoryProgressText(data));
    if (Platform::Text* text = WildProgress.Get()) text->SetText(wildBase_ + WildProgressText(data));
    SetContinueButton(BtnContinueStory.Get(), data.stage_id() != 0);
    SetContinueButton(BtnContinueWild.Get(), data.wild_stage_id() != 0);
}

// Switches the three parts that react to the player together: the click, the button's own reaction
// and the look of the group. A part the object lacks is skipped.
void MenuCtrler::SetContinueButton(Platform::GameObject* iButton, bool iEnabled) {
    if (iButton == nullptr) return;
    if (auto* button = iButton->GetComponent<Platform::Button>()) button->SetInteractable(iEnabled);
    if (auto* reaction = iButton->GetComponent<BtnBaseCtrler>()) reaction->SetEnabled(iEnabled);
    if (auto* group = iButton->GetComponent<Platform::CanvasGroup>()) {
        group->SetAlpha(iEnabled ? 1.0f : kDisabledAlpha);
        group->SetInteractable(iEnabled);
    }
}

// --- shared steps

bool MenuCtrler::HasStory(uint32_t iStory) const {
    const auto& stories = GameParameter::Instance().playerData.stories();
    return std::find(stories.begin(), stories.end(), iStory) != stories.end();
}

// Appends without looking for duplicates, so callers ask HasStory first. The record is saved
// immediately, which means a scene counts as seen before it is played.
void MenuCtrler::AddStory(uint32_t iStory) {
    GameParameter::Instance().playerData.add_stories(iStory);
    UserManager::Instance().SaveUser();
}

void MenuCtrler::PlayDrama(uint32_t iDrama, Velmont::CmnFuncForUI::MethodSimple iThen) {
    DramaCtrler* drama = DramaPanel.Get();
    // Without a panel the continuation runs straight away, so a missing story scene does not stop
    // the game from starting.
    if (drama == nullptr) {
        if (iThen) iThen();
        return;
    }
    const DramaConfig& scene = DramaConfigMgr::Instance().Get(static_cast<int32_t>(iDrama));
    drama->GetGameObject()->SetActive(true);
    // The continuation is handed over to the panel; a null one means that nothing waits for the
    // scene to end.
    drama->InitDrama(scene, std::move(iThen));
}

// Wraps a method as a callback that looks the menu up through a handle when it is called, and does
// nothing if the handle no longer gives one.
Velmont::CmnFuncForUI::MethodSimple MenuCtrler::Later(void (MenuCtrler::*iMethod)()) {
    Platform::Handle<MenuCtrler> self(this);
    return [self, iMethod] {
        if (MenuCtrler* menu = self.Get()) (menu->*iMethod)();
    };
}

void MenuCtrler::Refuse(const std::string& iInfo) {
    // The middle of the screen, in whole pixels: 1920 by 1080 gives 960 and 540.
    const Platform::Vec3 centre{static_cast<float>(Platform::Screen::Width() / 2),
                                static_cast<float>(Platform::Screen::Height() / 2), 0.0f};
    Velmont::CmnFuncForUI::CreateInfo(iInfo, GetGameObject(), centre, kRefusalTime, 1.0f);
}

// The mode's name replaces the # in the message, so one string serves both the wild and the
// role-playing mode.
void MenuCtrler::RefuseLockedMode(int iMode) {
    Velmont::CmnFuncForUI::PlayUIAudio(CannotEnter, AudioPlayer.Get());
    Refuse(ReplaceAll(GetGameString(kModeLockedText), "#", GetGameString(iMode)));
}

void MenuCtrler::ShowLoading(bool iIsBK) {
    if (LoadingCtrler* loading = Loading.Get()) loading->InitLoading(iIsBK);
}

// --- story runs

void MenuCtrler::NewGame() {
    // Without a run there is nothing to lose, so the camps open at once. Otherwise the player must
    // confirm first. Confirming alone does not erase the run; that happens in ExecuteStartNewGame,
    // after a camp has been chosen.
    if (GameParameter::Instance().playerData.stage_id() == 0) {
        OpenSelectCamp();
        return;
    }
    Velmont::CmnFuncForUI::CreateConfirmBox(ConfirmBox, GetGameObject(), GetGameString(kAbandonRunText),
                                            Later(&MenuCtrler::OpenSelectCamp), nullptr, AudioPlayer.Get());
}

void MenuCtrler::Continue() {
    const proto::UserData& data = GameParameter::Instance().playerData;
    const uint32_t stage = data.stage_id();
    if (stage == 0) {
        OpenSelectCamp();
        return;
    }
    // Stages 100 to 105 get the first camp's loading screen, others the second one.
    ShowLoading(stage >= 100 && stage <= 105);
    const bool hard = data.stage_degree() == proto::SD_Hard;
    // Hard runs carry their stage buffs on; easy runs pass none. The vector stays alive until
    // StartGame returns, since the call receives its address.
    const std::vector<uint32_t> buffs = ToVector(data.stage_buffs());
    Velmont::CmnFuncForUI::StartGame(stage, data.stage_degree(), hard ? &buffs : nullptr, nullptr, nullptr);
}

void MenuCtrler::OpenSelectCamp() {
    Platform::GameObject* panel = CampSelect.Get();
    if (panel == nullptr) return;
    panel->SetActive(true);
    // Before training, only training entries are offered; afterwards only the others. The panel's
    // first child follows the same flag.
    const bool trained = GameParameter::Instance().playerData.trained();
    for (CampObj* entry : panel->GetComponentsInChildren<CampObj>(true)) {
        entry->GetGameObject()->SetActive(entry->IsTraining() ? !trained : trained);
    }
    if (panel->ChildCount() > 0) panel->GetChild(0)->SetActive(trained);
}

// Chooses what happens between picking a camp and the run itself. Training loads its scene
// directly and leaves the saved run untouched. Other camps may first play a story scene, with
// ExecuteStartNewGame as its continuation.
void MenuCtrler::StartNewGame(CampObj* iCamp) {
    if (iCamp == nullptr) return;
    if (iCamp->IsTraining()) {
        ShowLoading(true);
        Platform::SceneManager::LoadScene(Velmont::CmnFuncForUI::TrainingScene);
        return;
    }
    // Kept in a member because ExecuteStartNewGame takes no argument and may run much later, when
    // the story scene ends.
    onSelCamp = iCamp;
    std::optional<uint32_t> drama;
    // On hard, each camp's scene plays once: it is chosen only while missing from the record, and
    // then added to it. With the scene already seen, the run starts at once.
    if (iCamp->Degree() == proto::SD_Hard) {
        if (iCamp->StageID == 100 && !HasStory(kFirstHardBK)) {
            drama = kFirstHardBK;
        } else if (iCamp->StageID == 200 && !HasStory(kFirstHardDG)) {
            drama = kFirstHardDG;
        }
        if (drama) AddStory(*drama);
    } else {
        Platform::AudioSource* player = AudioPlayer.Get();
        // Drops the previous clip, so a stage other than 100 or 200 does not repeat an old voice
        // line.
        if (player != nullptr) player->SetClip(nullptr);
        if (iCamp->StageID == 200) {
            // The other camp's story, 100 here and 200 in the branch below, decides which version
            // of the opening is told. Easy openings are not recorded in this method, so they can
            // play again.
            drama = HasStory(100) ? kEasyDGAfterBK : kEasyDG;
            if (player != nullptr) player->SetClip(AudioForFirstDG);
        } else if (iCamp->StageID == 100) {
            drama = HasStory(200) ? kEasyBKAfterDG : kEasyBK;
            if (player != nullptr) player->SetClip(AudioForFirstBK);
        }
        Velmont::CmnFuncForUI::PlayUIAudio(player);
    }
    if (drama) {
        PlayDrama(*drama, Later(&MenuCtrler::ExecuteStartNewGame));
    } else {
        ExecuteStartNewGame();
    }
}

void MenuCtrler::ExecuteStartNewGame() {
    const CampObj* camp = onSelCamp.Get();
    if (camp == nullptr) return;
    ShowLoading(camp->Camp == proto::Cp_BloodyKnight);
    GameParameter& state = GameParameter::Instance();
    // The old run is cleared and saved before the new one starts, so the stored record no longer
    // offers it. The loading screen is already up by then.
    state.ResetData();
    UserManager::Instance().SaveUser();
    Velmont::CmnFuncForUI::StartGame(static_cast<uint32_t>(camp->StageID), camp->Degree(), nullptr, nullptr, nullptr);
}

// --- wild runs

void MenuCtrler::OpenRoster() {
    if (WildSelectCtrler* roster = WildCtrler.Get()) roster->OpenPanel();
}

void MenuCtrler::NewWildGame() {
    // Here confirming erases the saved run, because OpenSelectWild resets it before opening the
    // roster; a story run lasts until a camp is picked.
    if (GameParameter::Instance().playerData.wild_stage_id() != 0) {
        Velmont::CmnFuncForUI::CreateConfirmBox(ConfirmBox, GetGameObject(), GetGameString(kAbandonRunText),
                                                Later(&MenuCtrler::OpenSelectWild), nullptr, AudioPlayer.Get());
        return;
    }
    if (!HasStory(kFirstWild)) {
        // Recorded first, so the introduction and its sound come up just once. It has no
        // continuation because the roster opens in the same call.
        AddStory(kFirstWild);
        Velmont::CmnFuncForUI::PlayUIAudio(AudioForFirstBK, AudioPlayer.Get());
        PlayDrama(kFirstWild, nullptr);
    }
    // The roster waits beneath the story scene.
    OpenRoster();
}

void MenuCtrler::OpenSelectWild() {
    GameParameter::Instance().ResetWildData();
    UserManager::Instance().SaveUser();
    // The run is gone: its progress goes from the text too.
    if (progressShown_) ShowProgress();
    // Needed on its own, since the call above is skipped while the progress texts have not been
    // filled yet.
    SetContinueButton(BtnContinueWild.Get(), false);
    // The roster's selection belonged to the erased run, so it is emptied before the panel opens.
    if (WildSelectCtrler* roster = WildCtrler.Get()) roster->ClearSelection();
    OpenRoster();
}

// Shared by new and continued wild runs, which differ only in the stage. Buffs, characters and
// buildings come from the record, so the roster must already be stored there. Difficulty is always
// hard.
void MenuCtrler::StartWild(uint32_t iStage) {
    const proto::UserData& data = GameParameter::Instance().playerData;
    // A wild run has no camp of its own, so a random draw picks the loading screen.
    ShowLoading(Platform::Random::Range(0, 101) < 50);
    const std::vector<uint32_t> buffs = ToVector(data.wild_stage_buffs());
    const std::vector<uint32_t> charas = ToVector(data.wild_chara_list());
    const std::vector<uint32_t> buildings = ToVector(data.wild_building_list());
    Velmont::CmnFuncForUI::StartGame(iStage, proto::SD_Hard, &buffs, &charas, &buildings);
}

void MenuCtrler::ContinueWild() {
    const uint32_t stage = GameParameter::Instance().playerData.wild_stage_id();
    // With no run to resume, the button leads to the roster instead.
    if (stage == 0) {
        OpenRoster();
        return;
    }
    StartWild(stage);
}

void MenuCtrler::StartNewWildGame() {
    const proto::UserData& data = GameParameter::Instance().playerData;
    // Both lists must reach their minimum; falling short in either one refuses the start and
    // changes nothing in the record.
    if (data.wild_chara_list_size() < kMinWildCharas || data.wild_building_list_size() < kMinWildBuildings) {
        Refuse(GetGameString(kRosterIncompleteText));
        return;
    }
    StartWild(kFirstWildStage);
}

// --- role-playing and wardrobe

void MenuCtrler::ContinueRPG() {
    const proto::UserData& data = GameParameter::Instance().playerData;
    // Same condition as for the wild mode: one of the two camp flags has to be set.
    if (!(data.first_for_bk() || data.first_for_dg())) {
        RefuseLockedMode(kRPGModeName);
        return;
    }
    if (!HasStory(kFirstRPG)) {
        AddStory(kFirstRPG);
        PlayDrama(kFirstRPG, nullptr);
    }
    // The entry panel's controller (RPGPanelCtrler) comes with the role-playing screens; until
    // it is in the scene the object opens empty, or nothing happens without one.
    if (Platform::GameObject* panel = RPGCtrler.Get()) {
        panel->SetActive(true);
        // Sent after the panel is activated.
        panel->SendMessage("InitPanel");
    }
}

void MenuCtrler::OpenSkinWindow() {
    // The first visit is recorded and gets its story scene, while the wardrobe opens beneath it
    // without waiting.
    if (!HasStory(kFirstWardrobe)) {
        AddStory(kFirstWardrobe);
        PlayDrama(kFirstWardrobe, nullptr);
    }
    if (SkinMgr* wardrobe = skinMgr.Get()) wardrobe->GetGameObject()->SetActive(true);
}

void MenuCtrler::CloseSkinWindow() {
    if (SkinMgr* wardrobe = skinMgr.Get()) wardrobe->GetGameObject()->SetActive(false);
    // Visiting the wardrobe can change what counts as news, so the button is checked again on the
    // way out.
    CheckSkinBtn();
}

void MenuCtrler::CheckSkinBtn() {
    if (BtnSkinCtrler* button = skinBtn.Get()) button->ShowNews(BtnSkinCtrler::HasNews());
}

// --- settings

const char* MenuCtrler::LanguageName(int iLanguage) {
    // Values outside the list show the English name instead of reading past the array.
    if (iLanguage < 0 || iLanguage > kLastLanguage) return kLanguageNames[proto::SL_English];
    return kLanguageNames[static_cast<size_t>(iLanguage)];
}

// Steps through the languages in a ring of 0 to 8: right from 8 gives 0, left from 0 gives 8. An
// outside value such as 12 goes to 8 on the left and 0 on the right.
int MenuCtrler::NextLanguage(int iLanguage, bool iGoLeft) {
    // A value from outside the list (an edited save) steps back into it.
    if (iGoLeft) return iLanguage <= 0 || iLanguage > kLastLanguage ? kLastLanguage : iLanguage - 1;
    return iLanguage >= kLastLanguage || iLanguage < 0 ? 0 : iLanguage + 1;
}

void MenuCtrler::ShowLanguageName() {
    if (Platform::Text* text = LanguageText.Get()) {
        text->SetText(LanguageName(GameParameter::Instance().playerData.language()));
    }
}

void MenuCtrler::OpSetLanguage(bool iGoLeft) {
    proto::UserData& data = GameParameter::Instance().playerData;
    // Held in the record; saved when the settings close.
    data.set_language(static_cast<proto::Language>(NextLanguage(data.language(), iGoLeft)));
    ShowLanguageName();
    // The scene changes language in place, without being loaded again.
    RefreshLanguage();
}

// Rewrites the scene's texts, fonts and logos in the record's language. The order matters: table
// texts first, then loaders that write over them, then components that compose their own texts,
// and the progress last, on top of the new labels. Handbook entries are not touched here; that
// panel notices the change in its own Update.
void MenuCtrler::RefreshLanguage() {
    const int language = GameParameter::Instance().playerData.language();
    for (Platform::Text* text : InScene<Platform::Text>()) {
        if (text->TextId() >= 0) text->SetTextId(text->TextId());
    }
    for (TextLoader* loader : InScene<TextLoader>()) {
        if (Platform::Text* text = loader->TextObject.Get()) text->SetText(LoaderText(*loader));
    }
    for (FontLoader* loader : InScene<FontLoader>()) {
        if (Platform::Text* text = loader->TextObject.Get()) {
            // When the font cannot be loaded, the text keeps the one it has.
            if (Platform::FontPtr font = Platform::Resources::Load<Platform::Font>(FontLoader::FontPath(language))) {
                text->SetFont(std::move(font));
            }
        }
    }
    // Both Chinese variants share one set of logos, and the remaining languages use the other.
    const bool chinese = language == proto::SL_SChinese || language == proto::SL_TChinese;
    for (ImageLoader* loader : InScene<ImageLoader>()) {
        if (Platform::Image* logo = loader->LogoImg.Get()) logo->SetSprite(chinese ? loader->CnImg : loader->EnImg);
        if (Platform::Image* logo = loader->LogoImgSimple.Get()) {
            logo->SetSprite(chinese ? loader->CnImgSimple : loader->EnImgSimple);
        }
    }
    for (CampObj* camp : InScene<CampObj>()) camp->RefreshCamp();
    for (CareerCtrler* career : InScene<CareerCtrler>()) career->ShowCareer();
    if (UserInfoCtrler* card = PlayerInfo.Get()) card->RefreshLv(false);
    if (WildSelectCtrler* roster = WildCtrler.Get()) {
        const proto::UserData& data = GameParameter::Instance().playerData;
        roster->SetCountText(data.wild_chara_list());
        roster->SetCountText(data.wild_building_list());
    }
    // The progress texts begin with their labels, which were just replaced.
    storyBase_ = BaseText(StoryProgress.Get());
    wildBase_ = BaseText(WildProgress.Get());
    // Before the first delayed fill only the labels are refreshed; RestUIBasedOnPlayerData adds
    // the progress when its time comes.
    if (progressShown_) ShowProgress();
    ShowLanguageName();
}

void MenuCtrler::OpSetDisplay(bool) {}

void MenuCtrler::SetDisplayText() {}

void MenuCtrler::OpReloadMainScene() {
    const proto::UserData& data = GameParameter::Instance().playerData;
    // Compares with the values from Start, so cycling through the languages and back to the first
    // one neither saves nor reloads.
    if (data.language() == oldLanguage && data.display() == oldDisplay) return;
    // Saved before the scene is replaced, so the choice is stored by the time the new one starts.
    UserManager::Instance().SaveUser();
    Platform::SceneManager::LoadScene(Velmont::CmnFuncForUI::MainScene);
}

void MenuCtrler::ResetBGMVol() {
    const proto::UserData& data = GameParameter::Instance().playerData;
    if (Platform::AudioSource* music = BGMPlayer.Get()) {
        // Both volumes are percentages, so dividing their product by 100 * 100 gives 0 to 1: a
        // main volume of 80 and a music volume of 50 make 4000 / 10000 = 0.4.
        music->SetVolume(static_cast<float>(data.main_vol()) * static_cast<float>(data.bgm_vol()) / 10000.0f);
    }
}

void MenuCtrler::HideWindowAudio(const Platform::AudioClipPtr& iClip) {
    Velmont::CmnFuncForUI::PlayUIAudio(iClip, AudioPlayer.Get());
}

void MenuCtrler::RecreatePlayerData() {
    GameParameter::Instance().RecreatePlayerData();
    // Loading the scene again lets Start read the new record, instead of updating each part of the
    // menu by hand.
    Platform::SceneManager::LoadScene(Velmont::CmnFuncForUI::MainScene);
}

// Leaves a short delay before ExecuteQuit ends the application.
void MenuCtrler::QuitGame() { Invoke("ExecuteQuit", kQuitDelay); }

void MenuCtrler::ExecuteQuit() { Platform::App::Quit(); }
