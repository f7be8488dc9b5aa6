#pragma once

// The main menu scene: the title, the main menu and its story and wild sub-menus, the camp
// choice with the training entry, the role-playing and wardrobe entries, the settings, the
// player card and the renaming prompt. It loads the game's tables when it is created, starts
// story, wild and training stages, and plays a story scene the first time the player opens some
// of its parts.
//
// Buttons that pass the pressed object (or an arrow's direction, or a clip) reach the handlers
// through a MenuCaller on the button; the others call the methods by name.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "shared.pb.h"

namespace Platform {
class Scene;
}

class BtnSkinCtrler;
class CampObj;
class DramaCtrler;
class LoadingCtrler;
class ShabiCtrler;
class SkinMgr;
class UserInfoCtrler;
class WildSelectCtrler;

class MenuCtrler : public Platform::Component {
public:
    // Panels and objects.
    Platform::TemplateRef ConfirmBox;
    // Holds the CampObj entries; its first child is shown only to a trained player.
    Platform::Handle<Platform::GameObject> CampSelect;
    // Covers the screen and takes every touch while a menu moves.
    Platform::Handle<Platform::GameObject> LockScreen;
    // Named "BtnStart" and "BtnStoryMode": the creation opens the menus from them.
    Platform::Handle<Platform::GameObject> BtnStartGame;
    Platform::Handle<Platform::GameObject> BtnStoryMenu;
    Platform::Handle<Platform::GameObject> RenamePanel;

    // Buttons with a canvas group and a BtnBaseCtrler.
    Platform::Handle<Platform::GameObject> BtnContinueStory;
    Platform::Handle<Platform::GameObject> BtnContinueWild;
    Platform::Handle<Platform::Text> StoryProgress;
    Platform::Handle<Platform::Text> WildProgress;
    Platform::Handle<Platform::Text> LanguageText;
    Platform::Handle<Platform::Image> MainBGImg;

    // Animators with the bool "GoSmall", "GoBig", "Hide" and (the menus) "Show".
    Platform::Handle<Platform::ParamAnimator> Logo;
    Platform::Handle<Platform::ParamAnimator> MainBG;
    Platform::Handle<Platform::ParamAnimator> BtnStart;
    Platform::Handle<Platform::ParamAnimator> MainMenu;
    Platform::Handle<Platform::ParamAnimator> SubMenuStory;
    Platform::Handle<Platform::ParamAnimator> SubMenuWild;

    Platform::Handle<Platform::SkeletonGraphic> CelebrateAnime;
    Platform::Handle<ShabiCtrler> MainVol;
    Platform::Handle<ShabiCtrler> BGMVol;
    Platform::Handle<ShabiCtrler> AudioVol;
    Platform::Handle<UserInfoCtrler> PlayerInfo;
    Platform::Handle<WildSelectCtrler> WildCtrler;
    // The role-playing entry panel's object. Its controller is reached by name (InitPanel), so
    // that the menu works while the panel is still missing from the scene.
    Platform::Handle<Platform::GameObject> RPGCtrler;
    Platform::Handle<LoadingCtrler> Loading;
    Platform::Handle<DramaCtrler> DramaPanel;
    Platform::Handle<BtnSkinCtrler> skinBtn;
    Platform::Handle<SkinMgr> skinMgr;

    // Sound: effects and music.
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    Platform::Handle<Platform::AudioSource> BGMPlayer;
    Platform::AudioClipPtr AudioForFirstBK;
    Platform::AudioClipPtr AudioForFirstDG;
    Platform::AudioClipPtr BGMForBK;
    Platform::AudioClipPtr BGMForDG;
    Platform::AudioClipPtr BGMStageClear;
    Platform::AudioClipPtr CannotEnter;

    Platform::SpritePtr BGForBK;
    Platform::SpritePtr BGForDG;

    // The settings when the scene was created.
    proto::Language oldLanguage = proto::SL_SChinese;
    proto::DisplayMode oldDisplay = proto::DM_FullScreen;
    // The chosen camp entry.
    Platform::Handle<CampObj> onSelCamp;

    // Names of the pressed objects the menus tell apart.
    static constexpr const char* kBtnStart = "BtnStart";
    static constexpr const char* kBtnStoryMode = "BtnStoryMode";
    static constexpr const char* kBtnWildMode = "BtnWildMode";
    static constexpr const char* kBtnStoryBack = "BtnStoryBack";
    static constexpr const char* kBtnWildBack = "BtnWildBack";

    // Texts.
    static constexpr int kCampOneName = 120;
    static constexpr int kCampTwoName = 121;
    static constexpr int kStageText = 122;
    static constexpr int kEasyText = 126;
    static constexpr int kHardText = 127;
    static constexpr int kAbandonRunText = 114;
    static constexpr int kModeLockedText = 166;
    static constexpr int kWildModeName = 46;
    static constexpr int kRPGModeName = 47;
    static constexpr int kRosterIncompleteText = 167;
    static constexpr const char* kColon = "\xEF\xBC\x9A";  // U+FF1A

    // Story scenes by id.
    static constexpr uint32_t kFirstHardBK = 31;
    static constexpr uint32_t kFirstHardDG = 30;
    static constexpr uint32_t kEasyBK = 1;
    static constexpr uint32_t kEasyBKAfterDG = 2;
    static constexpr uint32_t kEasyDG = 3;
    static constexpr uint32_t kEasyDGAfterBK = 4;
    static constexpr uint32_t kFirstWild = 227;
    static constexpr uint32_t kFirstRPG = 228;
    static constexpr uint32_t kFirstWardrobe = 229;

    static constexpr uint32_t kFirstWildStage = 1000;
    static constexpr int kMinWildCharas = 3;
    static constexpr int kMinWildBuildings = 5;

    static constexpr int kFrameRate = 60;
    static constexpr float kFastTimeScale = 100.0f;
    static constexpr float kTimeScaleReset = 0.2f;
    static constexpr float kProgressDelay = 0.1f;
    static constexpr float kUnlockDelay = 0.7f;
    static constexpr float kQuitDelay = 0.5f;
    static constexpr float kRefusalTime = 2.0f;
    static constexpr float kDisabledAlpha = 0.5f;

    // Menus opened from the pressed object (by its name).
    void ShowMainMenu(Platform::GameObject* iObj);
    void ShowSubMenu(Platform::GameObject* iObj);
    // The wild sub-menu, once a camp's campaign is finished.
    void CheckWildMode(Platform::GameObject* iObj);

    // Story runs.
    void NewGame();
    void Continue();
    void OpenSelectCamp();
    void StartNewGame(CampObj* iCamp);
    void ExecuteStartNewGame();

    // Wild runs.
    void NewWildGame();
    void ContinueWild();
    void StartNewWildGame();
    void OpenSelectWild();

    // The role-playing entry and the wardrobe.
    void ContinueRPG();
    void OpenSkinWindow();
    void CloseSkinWindow();
    void CheckSkinBtn();

    // Settings.
    void OpSetLanguage(bool iGoLeft);
    // The display mode is not the menu's to change: these do nothing.
    void OpSetDisplay(bool iGoLeft);
    void SetDisplayText();
    // Closing the settings: a changed language or display is saved and the scene built anew.
    void OpReloadMainScene();
    void ResetBGMVol();
    void HideWindowAudio(const Platform::AudioClipPtr& iClip);
    void RecreatePlayerData();
    void QuitGame();
    void ExecuteQuit();

    void UnlockScreen();
    void ResetTimeScale();
    // Appends the runs' progress to the progress texts and enables the continue buttons that
    // have a run to continue.
    void RestUIBasedOnPlayerData();
    // Every text on the screen again in the record's language.
    void RefreshLanguage();

    // The name LanguageText shows for a language of the record; "English" for an unknown one.
    static const char* LanguageName(int iLanguage);
    // The language an arrow leads to, wrapping 0 and 8.
    static int NextLanguage(int iLanguage, bool iGoLeft);
    // What the progress texts append for the record's runs ("" without a run).
    static std::string StoryProgressText(const proto::UserData& iData);
    static std::string WildProgressText(const proto::UserData& iData);

    // The "MainMenu" scene: the tables first (texts of the scene file are looked up as it is
    // read), then the file.
    static void BuildScene(Platform::Scene& ioScene);

    static void Fields(Platform::Layout::FieldList<MenuCtrler>& f);

protected:
    void Awake() override;
    void Start() override;

private:
    void Lock();
    void SetMenuBool(const Platform::Handle<Platform::ParamAnimator>& iAnimator, const char* iParameter, bool iValue);
    // Runs iThen (may be empty) once the story scene iDrama has played, or at once without a
    // dialogue panel.
    void PlayDrama(uint32_t iDrama, Velmont::CmnFuncForUI::MethodSimple iThen);
    bool HasStory(uint32_t iStory) const;
    // Records a story scene as seen and saves.
    void AddStory(uint32_t iStory);
    void Refuse(const std::string& iInfo);
    // The text 166 refusal for a locked mode named by iMode.
    void RefuseLockedMode(int iMode);
    void ShowLoading(bool iIsBK);
    void OpenRoster();
    void StartWild(uint32_t iStage);
    void ShowLanguageName();
    void ShowProgress();
    void SetContinueButton(Platform::GameObject* iButton, bool iEnabled);
    void PlayMusic();
    Velmont::CmnFuncForUI::MethodSimple Later(void (MenuCtrler::*iMethod)());

    // What the progress texts show before the runs' progress is appended.
    std::string storyBase_;
    std::string wildBase_;
    bool progressShown_ = false;
};
