/*
 * Keeps the one audio backend the program shares, in a slot that owns it and is filled with a null
 * backend on first use. Replacing it destroys the old one, so a reference from Current must not be
 * held across SetCurrent or OpenDefault.
 */
#include "Platform/Audio/AudioBackend.h"

#include "Platform/Audio/MixerAudioBackend.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Core/Log.h"

#include <exception>

namespace Platform {
namespace {

std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
    if (!Slot()) {
        Slot() = std::make_unique<NullAudioBackend>();
    }
    return *Slot();
}

void AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> iBackend) { Slot() = std::move(iBackend); }

void AudioBackend::OpenDefault() {
    try {
        // The new backend is built before the old one is released.
        Slot() = std::make_unique<MixerAudioBackend>();
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + "; playing without sound");
        Slot() = std::make_unique<NullAudioBackend>();
    }
}

void AudioBackend::UpdateCurrent(float iUnscaledDt) { Current().Update(iUnscaledDt); }

}  // namespace Platform
