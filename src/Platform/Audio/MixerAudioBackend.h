#pragma once

#include "Platform/Audio/AudioBackend.h"

#include <vector>

namespace Platform {

// SDL_mixer: one mixer channel per voice. A voice names its channel and the play's serial, so a
// channel reused by a later sound no longer answers for the earlier voice. A clip freed while it
// plays stops its sound (the mixer halts a chunk before freeing it).
class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; throws std::runtime_error when it cannot.
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    Voice Play(const AudioClipPtr& iClip, float iVolume, bool iLoop) override;
    void Stop(Voice iVoice) override;
    void SetVolume(Voice iVoice, float iVolume) override;
    bool IsPlaying(Voice iVoice) const override;

private:
    int ChannelOf(Voice iVoice) const;

    std::vector<uint32_t> serials;  // by channel
    uint32_t nextSerial = 1;
};

}  // namespace Platform
