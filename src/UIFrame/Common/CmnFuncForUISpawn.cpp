// The spawners of self-contained effect objects: floating texts, sounds, skeletal animations and
// moving animations, each a copy of its template that ends by itself.

#include "UIFrame/Common/CmnFuncForUI.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "Platform/Anim/SkeletonData.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Templates.h"
#include "Platform/Resources/Resources.h"
#include "UIFrame/Animetor/IndieAnimeCtrler.h"
#include "UIFrame/Animetor/IndieAudioCtrler.h"
#include "UIFrame/Animetor/IndieMoveAnimeCtrler.h"
#include "UIFrame/Animetor/TextAnimator.h"

namespace Velmont::CmnFuncForUI {

namespace {

constexpr const char* kInfoTemplate = "Prefabs/Common/SimpleInfo";
constexpr const char* kAudioTemplate = "Prefabs/Common/IndieAudio";
constexpr const char* kAnimeTemplate = "Prefabs/Common/IndieAnime";
constexpr const char* kMoveAnimeTemplate = "Prefabs/Common/IndieMoveAnime";

// Effects pile up under one parent no further than this: no new sound above 3 children, no new
// animation above 5 unless forced, and an animation's sound only while fewer than 4 (itself
// included).
constexpr int kMaxChildrenForAudio = 3;
constexpr int kMaxChildrenForAnime = 5;
constexpr int kChildrenForAnimeAudio = 4;

Platform::GameObject& CheckedParent(Platform::GameObject* iParent, const char* iWho) {
    if (iParent == nullptr) throw std::invalid_argument(std::string(iWho) + ": no parent");
    return *iParent;
}

// A copy of a template with its controller; throws when either is missing.
template <class C>
C& Spawn(const char* iTemplate, Platform::GameObject* iParent, Platform::GameObject*& oObject) {
    oObject = Platform::Instantiate(std::string_view(iTemplate), iParent);
    if (oObject == nullptr) throw std::runtime_error(std::string("no template '") + iTemplate + "'");
    C* controller = oObject->GetComponent<C>();
    if (controller == nullptr) {
        throw std::runtime_error(std::string("template '") + iTemplate + "' has no " +
                                 Platform::Layout::Detail::Demangled(typeid(C)));
    }
    return *controller;
}

Platform::AudioClipPtr LoadClip(const std::string& iPath) {
    Platform::AudioClipPtr clip = Platform::Resources::Load<Platform::AudioClip>("AudioClips/" + iPath);
    if (!clip) throw Platform::Resources::ResourceError("no clip at 'AudioClips/" + iPath + "'");
    return clip;
}

}  // namespace

void CreateInfo(const std::string& iInfo, Platform::GameObject* iParent, Platform::Vec3 iPosition, float iLastTime,
                float iResize) {
    Platform::GameObject* object = nullptr;
    TextAnimator& animator = Spawn<TextAnimator>(kInfoTemplate, nullptr, object);
    animator.InitAnimator(iLastTime, {iInfo, iParent, iPosition});
    object->GetRect().SetLocalScale({iResize, iResize, iResize});
}

void CreateAudio(Platform::GameObject* iParent, const std::string& iPath, bool iLoop, float iDelay, float iVol) {
    if (CheckedParent(iParent, "CreateAudio").ChildCount() > kMaxChildrenForAudio) return;
    Platform::GameObject* object = nullptr;
    // Nothing of a sound that cannot load or start stays, and nobody is told.
    try {
        IndieAudioCtrler& player = Spawn<IndieAudioCtrler>(kAudioTemplate, iParent, object);
        player.InitPlayer(LoadClip(iPath), iLoop, iDelay, iVol);
    } catch (const std::exception&) {
        Platform::Destroy(object);
    }
}

void CreateAudio(Platform::GameObject* iParent, const Platform::AudioClipPtr& iClip, bool iLoop, float iDelay,
                 float iVol) {
    // No clip, no sound (its length would decide the object's life).
    if (!iClip) return;
    if (CheckedParent(iParent, "CreateAudio").ChildCount() > kMaxChildrenForAudio) return;
    Platform::GameObject* object = nullptr;
    Spawn<IndieAudioCtrler>(kAudioTemplate, iParent, object).InitPlayer(iClip, iLoop, iDelay, iVol);
}

void CreateAnime(Platform::GameObject* iParent, Platform::Vec3 iPosition, const std::string& iAnimePath,
                 const std::string& iAudioPath, bool iLoop, float iDestroy, bool iMustCreate, float iDelay,
                 float iVol) {
    Platform::GameObject& parent = CheckedParent(iParent, "CreateAnime");
    if (!iMustCreate && parent.ChildCount() > kMaxChildrenForAnime) return;
    Platform::GameObject* object = nullptr;
    // Nothing of an animation that cannot load or start stays, and nobody is told.
    try {
        IndieAnimeCtrler& player = Spawn<IndieAnimeCtrler>(kAnimeTemplate, iParent, object);
        Platform::SkeletonDataPtr data = Platform::Resources::Load<Platform::SkeletonData>("Spine/" + iAnimePath);
        if (!data) throw Platform::Resources::ResourceError("no skeleton at 'Spine/" + iAnimePath + "'");
        Platform::AudioClipPtr clip = iAudioPath.empty() ? nullptr : LoadClip(iAudioPath);
        const bool playAudio = parent.ChildCount() < kChildrenForAnimeAudio;
        player.InitPlayer(iPosition, data, clip, iLoop, playAudio, iDelay, iDestroy, iVol);
    } catch (const std::exception&) {
        Platform::Destroy(object);
    }
}

void CreateMoveAnime(Platform::GameObject* iParent, Platform::Vec3 iBeginPos, Platform::Vec3 iEndPos,
                     const std::string& iAnimePath1, const std::string& iAudioPath1, const std::string& iAnimePath2,
                     float iSpeed, float iDestroy, MethodSimple iShakeMethod, bool iMustCreate, float iVol) {
    Platform::GameObject& parent = CheckedParent(iParent, "CreateMoveAnime");
    if (!iMustCreate && parent.ChildCount() > kMaxChildrenForAnime) return;
    Platform::GameObject* object = nullptr;
    // The third path names the arrival sound.
    Spawn<IndieMoveAnimeCtrler>(kMoveAnimeTemplate, iParent, object)
        .InitPlayer(iBeginPos, iEndPos, iAnimePath1, iAudioPath1, iAnimePath2, iDestroy, iVol, iSpeed,
                    std::move(iShakeMethod));
}

}  // namespace Velmont::CmnFuncForUI
