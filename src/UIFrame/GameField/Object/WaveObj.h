#pragma once

// One icon of the row of waves: waiting until its wave is beaten, then a short clearing
// animation with its sound, after which it shows the greyed "cleared" picture.

#include <cstdint>

#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"

class WaveObj : public Platform::Component {
public:
    Platform::Handle<Platform::Image> WaveIcon;
    Platform::Handle<Platform::SkeletonGraphic> WaveAnime;
    // Holds the clear sound as its own clip.
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    // 1-based.
    int32_t waveIndex = 0;
    bool clear = false;

    static constexpr float kShowIconDelay = 0.833f;
    static constexpr const char* kClearSprite = "UI/ChessBoard/WaveClear";

    void InitWave(int index);
    // Clears the icon once iWaveNow has reached its wave; always false.
    bool SetWaveObj(int iWaveNow);
    void ShowIcon();

    static void Fields(Platform::Layout::FieldList<WaveObj>& f) {
        f.Bind("WaveIcon", &WaveObj::WaveIcon)
            .Bind("WaveAnime", &WaveObj::WaveAnime)
            .Bind("AudioPlayer", &WaveObj::AudioPlayer)
            .Method("ShowIcon", &WaveObj::ShowIcon);
    }
};
