#pragma once

#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Component.h"

namespace Platform {

// Plays one clip at a time through the current audio backend. Play starts the clip from its
// beginning (stopping what this source played before); a source without a clip plays nothing.
// A source whose object is disabled or destroyed falls silent.
class AudioSource : public Component {
public:
    const AudioClipPtr& GetClip() const { return clip_; }
    void SetClip(AudioClipPtr iClip) { clip_ = std::move(iClip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool iLoop) { loop_ = iLoop; }
    float Volume() const { return volume_; }
    // Clamped to 0..1; a playing sound follows at once.
    void SetVolume(float iVolume);

    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnDisable() override { Stop(); }

private:
    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    AudioBackend::Voice voice_ = AudioBackend::kNoVoice;
    AudioBackend* backend_ = nullptr;  // the backend the voice belongs to
};

}  // namespace Platform
