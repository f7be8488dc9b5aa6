/*
 * Plays one clip on its own object and schedules that object's end. InitPlayer checks player and
 * clip before setting anything, then starts Play at once or by name through Invoke.
 */
#include "UIFrame/Animetor/IndieAudioCtrler.h"

#include <stdexcept>

#include "PB/GameParameter.h"
#include "Platform/Core/GameObject.h"

float IndieAudioCtrler::EffectVolume(float iVol) {
    const proto::UserData& record = GameParameter::Instance().playerData;
    // The divisor takes out both percentages: 80 x 0.5 x 50 / 10000 = 0.2.
    return static_cast<float>(record.main_vol()) * iVol * static_cast<float>(record.audio_vol()) / 10000.0f;
}

void IndieAudioCtrler::InitPlayer(const Platform::AudioClipPtr& iSound, bool iLoop, float iWaiting, float iVol) {
    Platform::AudioSource* player = Player.Get();
    if (player == nullptr) throw std::invalid_argument("IndieAudioCtrler: no audio source wired as Player");
    if (!iSound) throw std::invalid_argument("IndieAudioCtrler: no clip to play");
    player->SetClip(iSound);
    player->SetLoop(iLoop);
    player->SetVolume(EffectVolume(iVol));
    if (iWaiting != 0.0f) {
        Invoke("Play", iWaiting);
    } else {
        Play();
    }
    // Counted from now, so the wait is included: a 2 s clip after 1 s goes at 3.1 s.
    Platform::Destroy(GetGameObject(), iSound->Length() + iWaiting + kTailTime);
}

void IndieAudioCtrler::Play() {
    if (Platform::AudioSource* player = Player.Get()) player->Play();
}
