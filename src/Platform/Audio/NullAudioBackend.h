#pragma once

#include "Platform/Audio/AudioBackend.h"

#include <string>
#include <vector>

namespace Platform {

// Plays nothing and records what it is asked to play; a voice ends after its clip's length of
// real time (Update) unless it loops. The game runs on it for hours where there is no sound card,
// so the record keeps only the latest kKeptPlays plays.
class NullAudioBackend : public AudioBackend {
public:
    static constexpr size_t kKeptPlays = 1024;

    struct PlayRecord {
        Voice voice;
        std::string clip;  // the clip's name
        AudioClipPtr clipPtr;
        float volume;
        bool loop;
    };

    Voice Play(const AudioClipPtr& iClip, float iVolume, bool iLoop) override;
    void Stop(Voice iVoice) override;
    void SetVolume(Voice iVoice, float iVolume) override;
    bool IsPlaying(Voice iVoice) const override;
    void Update(float iUnscaledDt) override;

    // The latest plays (at most kKeptPlays), oldest first.
    const std::vector<PlayRecord>& Plays() const { return plays; }
    // Volume of a voice now (after SetVolume), -1 for an unknown voice.
    float VolumeOf(Voice iVoice) const;
    size_t StopCount() const { return stops; }
    void ClearRecords();

private:
    struct Active {
        Voice voice;
        float remaining;
        bool loop;
        float volume;
    };
    std::vector<PlayRecord> plays;
    std::vector<Active> active;
    Voice next = 1;
    size_t stops = 0;
};

}  // namespace Platform
