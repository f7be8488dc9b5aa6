/*
 * Flies a skeletal animation between two points and gives it an arrival scene. InitPlayer loads
 * the resources, derives the velocity, starts the flight animation and sound, and arms the base
 * animator last. Update then calls FlyStep each active frame; arrival and timeout both lead to
 * PlayEnd, which swaps animation and sound and lets the object linger for destroyTime.
 */
#include "UIFrame/Animetor/IndieMoveAnimeCtrler.h"

#include <exception>

#include "Platform/Core/GameObject.h"
#include "Platform/Resources/Resources.h"
#include "UIFrame/Animetor/IndieAudioCtrler.h"

namespace {

// A clip for a non-empty path; throws when the path names nothing.
Platform::AudioClipPtr LoadClip(const std::string& iPath) {
    // An empty path means no sound and is not a failure, unlike a path that names nothing, which
    // throws.
    if (iPath.empty()) return nullptr;
    Platform::AudioClipPtr clip = Platform::Resources::Load<Platform::AudioClip>("AudioClips/" + iPath);
    if (!clip) throw Platform::Resources::ResourceError("no clip at 'AudioClips/" + iPath + "'");
    return clip;
}

}  // namespace

// Turns load exceptions into false. moveAnime can stay set when a clip fails, so the caller has to
// go by the result and not by the members.
bool IndieMoveAnimeCtrler::LoadResources(const std::string& iMoveAmimePath, const std::string& iMoveAudioPath,
                                         const std::string& iArriveAudioPath) {
    try {
        moveAnime = Platform::Resources::Load<Platform::SkeletonData>("Spine/" + iMoveAmimePath);
        if (!moveAnime) throw Platform::Resources::ResourceError("no skeleton at 'Spine/" + iMoveAmimePath + "'");
        // Data without the flight's or the arrival's animation is as unusable as none.
        if (moveAnime->FindAnimation(kFlyAnimation) == nullptr ||
            moveAnime->FindAnimation(kArriveAnimation) == nullptr) {
            // Dropped so that unusable data is not kept in the member.
            moveAnime = nullptr;
            return false;
        }
        moveAudio = LoadClip(iMoveAudioPath);
        arriveAudio = LoadClip(iArriveAudioPath);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void IndieMoveAnimeCtrler::InitPlayer(Platform::Vec3 iBeginPos, Platform::Vec3 iEndPos,
                                      const std::string& iMoveAmimePath, const std::string& iMoveAudioPath,
                                      const std::string& iArriveAudioPath, float iDestroy, float iVol, float iSpeed,
                                      Velmont::CmnFuncForUI::MethodSimple iShakeMethod) {
    // A failed load ends the object; being destroyed, it gets no more frames, so the flight
    // below never starts and its callback never runs.
    const bool loaded = LoadResources(iMoveAmimePath, iMoveAudioPath, iArriveAudioPath);
    if (!loaded) Platform::Destroy(GetGameObject());

    shakeMethod = std::move(iShakeMethod);
    speed = iSpeed;
    destroyTime = iDestroy;
    Platform::Rect& rect = GetRect();
    rect.SetPosition(iBeginPos);
    destination = iEndPos;
    rect.RotateZ(SignedAngleFromX(destination - iBeginPos));
    // The minimum keeps the divisions below defined when both points coincide; the velocity is
    // then 0. From (0, 0) to (600, 800) at speed 500 it is 2 s, giving (300, 400).
    const float flight = FlightTime(Distance(iBeginPos, destination), speed, 1e-5f);
    x_spd = (destination.x - iBeginPos.x) / flight;
    y_spd = (destination.y - iBeginPos.y) / flight;

    if (loaded) {
        if (Platform::SkeletonGraphic* animator = Animator.Get()) {
            animator->SetData(moveAnime);
            animator->Initialize(true);
            animator->SetAnimation(0, kFlyAnimation, true);
        }
        Platform::AudioSource* player = Player.Get();
        if (moveAudio && player != nullptr) {
            player->SetClip(moveAudio);
            // The flight sound loops because its length is not tied to the flight; PlayEnd
            // replaces it when there is an arrival clip and a player.
            player->SetLoop(true);
            player->SetVolume(IndieAudioCtrler::EffectVolume(iVol));
            player->Play();
        }
    }
    // The base start ignores the extras, so an empty list will do. It zeroes startTime, which
    // FlyStep compares with maxTime.
    InitAnimator(maxTime, {});
}

void IndieMoveAnimeCtrler::Update() {
    if (!activeFlag) return;
    if (FlyStep({x_spd, y_spd}, destination, threshold, maxTime) != Flight::Flying) {
        // Cleared before PlayEnd, since the object lives on for destroyTime and further frames
        // would otherwise end the flight again.
        activeFlag = false;
        PlayEnd();
    }
}

void IndieMoveAnimeCtrler::PlayEnd() {
    // Scheduled first, so that a failing callback cannot leave the object behind.
    Platform::Destroy(GetGameObject(), destroyTime);
    if (Platform::SkeletonGraphic* animator = Animator.Get()) {
        // Pose and tracks are reset first, so the looping flight animation leaves nothing behind
        // in the arrival one.
        animator->SetToSetupPose();
        animator->ClearTracks();
        animator->SetAnimation(0, kArriveAnimation, false);
    }
    // Runs after a timeout too, as Update does not tell the two endings apart.
    if (shakeMethod) shakeMethod();
    Platform::AudioSource* player = Player.Get();
    if (arriveAudio && player != nullptr) {
        player->SetClip(arriveAudio);
        player->SetLoop(false);
        player->Play();
    }
}
