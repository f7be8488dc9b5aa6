#pragma once

// A self-contained sound: plays one clip, now or after a wait, and destroys its object once the
// clip's length has passed (a looping clip is cut there too).

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"

class IndieAudioCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::AudioSource> Player;

    // The object outlives the clip by this much.
    static constexpr float kTailTime = 0.1f;

    // Sets the clip, its looping and the volume (the player's volumes times iVol); plays now, or
    // after iWaiting seconds when that is not 0; the object goes after the clip's length +
    // iWaiting + 0.1 s. Throws std::invalid_argument without a clip or a player.
    void InitPlayer(const Platform::AudioClipPtr& iSound, bool iLoop, float iWaiting, float iVol);
    void Play();

    // The volume of an effect sound at factor iVol: main volume x iVol x effect volume / 10000
    // (the player record's main_vol and audio_vol, each 0..100).
    static float EffectVolume(float iVol);

    static void Fields(Platform::Layout::FieldList<IndieAudioCtrler>& f) {
        f.Bind("Player", &IndieAudioCtrler::Player).Method("Play", &IndieAudioCtrler::Play);
    }
};
