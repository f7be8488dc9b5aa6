#pragma once

// The screens' part of the interface helpers. The data layer's part (GetBytes, GetGameString and
// the description marks) is in CmnFuncForUIData.h, which this header brings along.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Math.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/CmnFuncForUIData.h"
#include "shared.pb.h"

namespace Platform {
class AudioSource;
class GameObject;
class Component;
}  // namespace Platform

class EffectObj;

namespace Velmont::CmnFuncForUI {

// Height : width of the design screen.
inline constexpr float StandardScreen = 2.0f;
inline constexpr const char* MainScene = "MainMenu";
inline constexpr const char* BtlScene = "GameField";
inline constexpr const char* RPGScene = "GameRPG";
inline constexpr const char* TrainingScene = "GameTraining";

inline constexpr Platform::Color LightGreen{188.0f / 255.0f, 1.0f, 158.0f / 255.0f, 1.0f};
inline constexpr Platform::Color BrightRed{246.0f / 255.0f, 84.0f / 255.0f, 57.0f / 255.0f, 1.0f};
inline constexpr Platform::Color LightRed{1.0f, 0.33f, 0.33f, 1.0f};
inline constexpr Platform::Color LightBlue{128.0f / 255.0f, 212.0f / 255.0f, 1.0f, 1.0f};

// Callbacks through which widgets call their owners back; an empty one does nothing where a
// caller allows it.
using MethodSimple = std::function<void()>;
// The payload of an item click: the item itself (a component) or plain values.
using Para = std::variant<int32_t, uint32_t, float, bool, std::string, Platform::Component*>;
using MethodWithParas = std::function<void(const std::vector<Para>& iParas)>;
using MtdSelectEffect = std::function<void(EffectObj* iEffect)>;

// A floating text: a copy of "Prefabs/Common/SimpleInfo" whose TextAnimator puts it under
// iParent at the world position iPosition for iLastTime seconds, at scale iResize.
void CreateInfo(const std::string& iInfo, Platform::GameObject* iParent, Platform::Vec3 iPosition, float iLastTime,
                float iResize);
// A copy of iBox (or of "Prefabs/Common/ConfirmBox" when iBox is empty or gone) under iParent, set
// up by its ConfirmBoxCtrler.
void CreateConfirmBox(const Platform::TemplateRef& iBox, Platform::GameObject* iParent, const std::string& iInfo,
                      MethodSimple iConfirm, MethodSimple iCancel, Platform::AudioSource* iPlayer);
// A self-destroying sound "AudioClips/" + iPath under iParent (nothing when iParent has more
// than 3 children; nothing survives a failure).
void CreateAudio(Platform::GameObject* iParent, const std::string& iPath, bool iLoop, float iDelay, float iVol);
void CreateAudio(Platform::GameObject* iParent, const Platform::AudioClipPtr& iClip, bool iLoop, float iDelay,
                 float iVol);
// A self-contained skeletal animation "Spine/" + iAnimePath at iPosition, with the sound
// "AudioClips/" + iAudioPath ("" for none).
void CreateAnime(Platform::GameObject* iParent, Platform::Vec3 iPosition, const std::string& iAnimePath,
                 const std::string& iAudioPath, bool iLoop, float iDestroy, bool iMustCreate, float iDelay, float iVol);
// A skeletal animation flying from iBeginPos to iEndPos; iAnimePath2 names the arrival sound.
void CreateMoveAnime(Platform::GameObject* iParent, Platform::Vec3 iBeginPos, Platform::Vec3 iEndPos,
                     const std::string& iAnimePath1, const std::string& iAudioPath1, const std::string& iAnimePath2,
                     float iSpeed, float iDestroy, MethodSimple iShakeMethod, bool iMustCreate, float iVol);

// The skin the player chose for slot iChessID (0..4) of a camp's characters, on the player's
// side or the enemy's; 0 (the default look) for any other camp or slot.
uint32_t GetSkinID(int iCampID, int iChessID, bool iAlly);

// Plays iClip (when present) on iPlayer at main x effect volume / 10000; the second form replays
// the player's own clip.
void PlayUIAudio(const Platform::AudioClipPtr& iClip, Platform::AudioSource* iPlayer);
void PlayUIAudio(Platform::AudioSource* iPlayer);

// The local date and time "MMddHHmmss" read as a number: the seed of a started stage.
uint32_t StageSeed();
// Starts a story or wild stage; absent lists stay empty in the input.
void StartGame(uint32_t iSID, proto::StageDegree iDegree, const std::vector<uint32_t>* iStgBuffs,
               const std::vector<uint32_t>* iCharas, const std::vector<uint32_t>* iBuildings);
// Starts a role-playing stage.
void StartGame(const proto::RPGData& iData, uint32_t iAID, proto::Camp iCamp);

// Keeps a panel (its pivot taken as its centre) on the screen.
void SuitScreen(Platform::GameObject* iObject);

// One resource root and one log for the whole game: from here on the data layer reads its text
// resources through the Platform's loader (the tables come from the same assets folder and
// stand-in overlay as the art, and a root set on the loader later is followed), takes the
// Platform's culture name and writes its log lines into the Platform's log; texts of layout files
// given by id resolve through the Language table. Called once at start;
// calling it again reads the culture anew.
void ConnectDataToPlatform();

// Registers the game's components under the class names that layout files use for them (the
// framework's own are known already). Called once at start, before the first layout file loads.
void RegisterComponentTypes();

// The user's preferred locale as the Platform's system layer reports it, as a culture name
// ("ja_JP" gives "ja-JP", "POSIX" the invariant ""); none when the system names no locale.
std::optional<std::string> PlatformCultureName();

}  // namespace Velmont::CmnFuncForUI
