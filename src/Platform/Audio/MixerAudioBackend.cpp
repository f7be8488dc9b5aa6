/*
 * Plays clips on a fixed set of SDL_mixer channels. Play decodes the clip on first use, starts it
 * on a free channel and packs that channel with a fresh serial into the voice it returns. Stop,
 * SetVolume and IsPlaying unpack the voice through ChannelOf, which turns away a voice whose
 * channel has since gone to a later play.
 */
#include "Platform/Audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Platform {
namespace {

constexpr int kChannels = 32;

// Scales 0..1 to the mixer's range: with a maximum of 128, 0.5 gives 64. The negated test also
// turns NaN into 0.
int MixVolume(float iVolume) {
    if (!(iVolume > 0.0f)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::min(iVolume, 1.0f) * MIX_MAX_VOLUME));
}

// Caches the decoded chunk in the clip's backend data, so later plays reuse it. A failed load
// stores nothing, and the next play tries again.
Mix_Chunk* ChunkOf(const AudioClip& iClip) {
    std::shared_ptr<void>& data = iClip.BackendData();
    if (!data) {
        const std::vector<uint8_t>& wav = iClip.WavBytes();
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        // The 1 makes the mixer close rw itself, also when loading fails.
        Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk == nullptr) {
            return nullptr;
        }
        data = std::shared_ptr<void>(chunk, [](void* iChunk) { Mix_FreeChunk(static_cast<Mix_Chunk*>(iChunk)); });
    }
    return static_cast<Mix_Chunk*>(data.get());
}

}  // namespace

// SDL counts the starts of its audio part and SDL_mixer the openings of the device: each backend
// holds one of each, so a backend replacing another keeps the sound going when the old one goes.
MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("audio: cannot start SDL audio: ") + SDL_GetError());
    }
    // An open mixer counts a new opening only when it is asked for the format it already has.
    int frequency = 44100;
    Uint16 format = AUDIO_S16SYS;
    int channels = 2;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (Mix_OpenAudio(frequency, format, channels, 1024) != 0) {
        // Copied before the shutdown below, which may replace the error text.
        const std::string error = Mix_GetError();
        // The destructor does not run when the constructor throws, so the audio start is given
        // back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("audio: cannot open the mixer: " + error);
    }
    Mix_AllocateChannels(kChannels);
    serials.assign(kChannels, 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::Voice MixerAudioBackend::Play(const AudioClipPtr& iClip, float iVolume, bool iLoop) {
    if (!iClip) {
        return kNoVoice;
    }
    Mix_Chunk* chunk = ChunkOf(*iClip);
    if (chunk == nullptr) {
        return kNoVoice;
    }
    const int channel = Mix_PlayChannel(-1, chunk, iLoop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(serials.size())) {
        return kNoVoice;  // every channel busy: the sound is dropped
    }
    // A channel keeps the volume of its previous sound, so each play sets its own.
    Mix_Volume(channel, MixVolume(iVolume));
    const uint32_t serial = nextSerial++;
    serials[static_cast<size_t>(channel)] = serial;
    // Serial 3 on channel 5 gives 3 * 256 + 5 = 773; ChannelOf gets 5 from the low byte and 3 from
    // the rest.
    return (static_cast<Voice>(serial) << 8) | static_cast<Voice>(channel);
}

int MixerAudioBackend::ChannelOf(Voice iVoice) const {
    const auto channel = static_cast<size_t>(iVoice & 0xFF);
    const auto serial = static_cast<uint32_t>(iVoice >> 8);
    if (iVoice == kNoVoice || channel >= serials.size() || serials[channel] != serial) {
        return -1;
    }
    return static_cast<int>(channel);
}

void MixerAudioBackend::Stop(Voice iVoice) {
    if (const int channel = ChannelOf(iVoice); channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void MixerAudioBackend::SetVolume(Voice iVoice, float iVolume) {
    if (const int channel = ChannelOf(iVoice); channel >= 0) {
        Mix_Volume(channel, MixVolume(iVolume));
    }
}

bool MixerAudioBackend::IsPlaying(Voice iVoice) const {
    const int channel = ChannelOf(iVoice);
    // The serial still matches after a sound has run out, so the mixer must be asked too.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace Platform
