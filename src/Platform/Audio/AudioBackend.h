#pragma once

#include "Platform/Audio/AudioClip.h"

#include <cstdint>
#include <memory>

namespace Platform {

// Where sound goes. The game runs on SDL_mixer; headless runs and tests use the null backend,
// which plays nothing and records every play.
class AudioBackend {
public:
    using Voice = uint64_t;  // 0: nothing is playing
    static constexpr Voice kNoVoice = 0;

    virtual ~AudioBackend() = default;

    // Starts iClip at iVolume (0..1), looping until stopped when iLoop.
    virtual Voice Play(const AudioClipPtr& iClip, float iVolume, bool iLoop) = 0;
    virtual void Stop(Voice iVoice) = 0;
    virtual void SetVolume(Voice iVoice, float iVolume) = 0;
    virtual bool IsPlaying(Voice iVoice) const = 0;
    // Real time passing (the frame loop's unscaled frame time); the null backend ends its voices.
    virtual void Update(float iUnscaledDt) { (void)iUnscaledDt; }

    // The backend every audio source uses; a null backend until one is set.
    static AudioBackend& Current();
    static void SetCurrent(std::unique_ptr<AudioBackend> iBackend);
    // SDL_mixer when the audio device opens, the null backend otherwise (logged).
    static void OpenDefault();
    // Real time for the current backend: the frame loop calls this once per frame.
    static void UpdateCurrent(float iUnscaledDt);
};

}  // namespace Platform
