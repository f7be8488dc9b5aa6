/*
 * Plays a skeletal animation on its own object, with three ways to start it. The first InitPlayer
 * places the object, prepares the sound and runs Play at once or through Invoke, with animeLoop
 * and playAudio carrying the choices to that later call. The other two set a named animation
 * directly, without sound, Play or a timed end.
 */
#include "UIFrame/Animetor/IndieAnimeCtrler.h"

#include <stdexcept>

#include "Platform/Core/GameObject.h"
#include "UIFrame/Animetor/IndieAudioCtrler.h"

// Turns a missing animator into an exception before the InitPlayer overloads change anything.
Platform::SkeletonGraphic& IndieAnimeCtrler::CheckedAnimator() const {
    Platform::SkeletonGraphic* animator = Animator.Get();
    if (animator == nullptr) throw std::invalid_argument("IndieAnimeCtrler: no skeletal animation wired as Animator");
    return *animator;
}

void IndieAnimeCtrler::InitPlayer(Platform::Vec3 iPosition, const Platform::SkeletonDataPtr& iAnime,
                                  const Platform::AudioClipPtr& iSound, bool iLoop, bool iPlayAudio, float iWaiting,
                                  float iDestroy, float iVol) {
    Platform::SkeletonGraphic& animator = CheckedAnimator();
    // A waiting Play would fail later, where no one can clean up after it.
    if (!iAnime || iAnime->FindAnimation(kPlayAnimation) == nullptr) {
        throw Platform::AnimationNotFound(std::string("IndieAnimeCtrler: the data has no animation '") +
                                          kPlayAnimation + "'");
    }
    GetRect().SetPosition(iPosition);
    animator.SetData(iAnime);
    // Has to follow SetData, so that the graphic is set up from the new data before Play picks an
    // animation.
    animator.Initialize(true);
    animeLoop = iLoop;
    playAudio = iPlayAudio;
    if (iSound) {
        if (Platform::AudioSource* player = Player.Get()) {
            player->SetClip(iSound);
            player->SetLoop(iLoop);
            player->SetVolume(IndieAudioCtrler::EffectVolume(iVol));
        }
    }
    // Play is invoked by name, so it has to stay registered under "Play" in Fields.
    if (iWaiting != 0.0f) {
        Invoke("Play", iWaiting);
    } else {
        Play();
    }
    // Counted from this call and not from Play: a wait of 2 with iDestroy 3 leaves 1 second of
    // animation.
    if (iDestroy > 0.0f) Platform::Destroy(GetGameObject(), iDestroy);
}

void IndieAnimeCtrler::InitPlayer(const Platform::SkeletonDataPtr& iAnime, const std::string& iAnimeName, bool iLoop) {
    Platform::SkeletonGraphic& animator = CheckedAnimator();
    GetRect().SetLocalPosition({0.0f, 0.0f, 0.0f});
    animator.SetData(iAnime);
    animator.Initialize(true);
    animator.SetAnimation(0, iAnimeName, iLoop);
}

void IndieAnimeCtrler::InitPlayer(const std::string& iAnimeName, bool iLoop) {
    Platform::SkeletonGraphic& animator = CheckedAnimator();
    // Keeps the current data; the pose and tracks are reset so that nothing of the previous
    // animation carries over.
    animator.SetToSetupPose();
    animator.ClearTracks();
    animator.SetAnimation(0, iAnimeName, iLoop);
}

void IndieAnimeCtrler::Play() {
    CheckedAnimator().SetAnimation(0, kPlayAnimation, animeLoop);
    Platform::AudioSource* player = Player.Get();
    // playAudio is tested here, not at set-up, so the clip is assigned even when it is to stay
    // silent.
    if (player != nullptr && player->GetClip() && playAudio) player->Play();
}
