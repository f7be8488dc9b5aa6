/*
 * Plays the stored clip through whichever backend is current at Play, and remembers that backend,
 * so later calls act on the voice only while it is still current.
 */
#include "Platform/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void AudioSource::SetVolume(float iVolume) {
    // NaN and infinity become 0; std::clamp alone would pass NaN through.
    volume_ = std::isfinite(iVolume) ? std::clamp(iVolume, 0.0f, 1.0f) : 0.0f;
    if (voice_ != AudioBackend::kNoVoice && backend_ == &AudioBackend::Current()) {
        backend_->SetVolume(voice_, volume_);
    }
}

void AudioSource::Play() {
    // Runs before the clip check, so Play without a clip still ends the earlier sound.
    Stop();
    if (!clip_) {
        return;
    }
    backend_ = &AudioBackend::Current();
    voice_ = backend_->Play(clip_, volume_, loop_);
}

void AudioSource::Stop() {
    // A voice of a backend that has been replaced since is gone with it.
    if (voice_ != AudioBackend::kNoVoice && backend_ == &AudioBackend::Current()) {
        backend_->Stop(voice_);
    }
    voice_ = AudioBackend::kNoVoice;
    backend_ = nullptr;
}

bool AudioSource::IsPlaying() const {
    return voice_ != AudioBackend::kNoVoice && backend_ == &AudioBackend::Current() && backend_->IsPlaying(voice_);
}

}  // namespace Platform
