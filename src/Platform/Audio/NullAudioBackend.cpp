/*
 * Simulates playback with a list of active voices and the time each has left. Play adds to this
 * list and to the record of plays, Stop and Update take voices off it, and the queries search it,
 * so a voice that has ended looks the same as an unknown one.
 */
#include "Platform/Audio/NullAudioBackend.h"

#include "Platform/Core/KeptRecord.h"

#include <algorithm>

namespace Platform {

AudioBackend::Voice NullAudioBackend::Play(const AudioClipPtr& iClip, float iVolume, bool iLoop) {
    if (!iClip) {
        return kNoVoice;
    }
    const Voice voice = next++;
    const float volume = std::clamp(iVolume, 0.0f, 1.0f);
    KeepLatest(plays, PlayRecord{voice, iClip->Name(), iClip, volume, iLoop}, kKeptPlays);
    active.push_back(Active{voice, iClip->Length(), iLoop, volume});
    return voice;
}

void NullAudioBackend::Stop(Voice iVoice) {
    const auto it = std::find_if(active.begin(), active.end(), [&](const Active& a) { return a.voice == iVoice; });
    if (it != active.end()) {
        active.erase(it);
        // Counts only stops that ended an active voice, not repeated or late ones.
        ++stops;
    }
}

void NullAudioBackend::SetVolume(Voice iVoice, float iVolume) {
    for (Active& a : active) {
        if (a.voice == iVoice) {
            a.volume = std::clamp(iVolume, 0.0f, 1.0f);
        }
    }
}

bool NullAudioBackend::IsPlaying(Voice iVoice) const {
    return std::any_of(active.begin(), active.end(), [&](const Active& a) { return a.voice == iVoice; });
}

float NullAudioBackend::VolumeOf(Voice iVoice) const {
    for (const Active& a : active) {
        if (a.voice == iVoice) {
            return a.volume;
        }
    }
    return -1.0f;
}

void NullAudioBackend::Update(float iUnscaledDt) {
    // The negated test also rejects NaN, which would spoil the remaining times.
    if (!(iUnscaledDt > 0.0f)) {
        return;
    }
    for (Active& a : active) {
        if (!a.loop) {
            a.remaining -= iUnscaledDt;
        }
    }
    // A 0.5 s clip updated twice by 0.3 has 0.2 left, then -0.1, and is removed.
    std::erase_if(active, [](const Active& a) { return !a.loop && a.remaining <= 0.0f; });
}

void NullAudioBackend::ClearRecords() {
    plays.clear();
    stops = 0;
}

}  // namespace Platform
