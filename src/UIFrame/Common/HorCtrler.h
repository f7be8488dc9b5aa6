#pragma once

// A horizontal handle on a bar of BarLength design units, centred on the bar's middle.

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"

class HorCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::GameObject> Hander;
    int BarLength = 0;
    Platform::Handle<Platform::AudioSource> Player;

    // The handle at iPosition (0 left end .. 1 right end) of the bar.
    void InitHorCtrler(float iPosition);
    // The handle under the pointer's x, kept on the bar.
    void ResetPosition();
    // Replays the player's own clip.
    void PlayAudioClio();

    static void Fields(Platform::Layout::FieldList<HorCtrler>& f) {
        f.Bind("Hander", &HorCtrler::Hander)
            .Bind("BarLength", &HorCtrler::BarLength)
            .Bind("Player", &HorCtrler::Player)
            .Method("ResetPosition", &HorCtrler::ResetPosition)
            .Method("PlayAudioClio", &HorCtrler::PlayAudioClio);
    }
};
