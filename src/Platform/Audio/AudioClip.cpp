/*
 * Wraps a WAV file held in memory as a clip, and can also generate such a file as a sine tone. The
 * constructor decodes the bytes once to check them and work out the length, then drops the samples
 * and keeps the original file bytes. FromFile and the output of MakeToneWav both suit that
 * constructor.
 */
#include "Platform/Audio/AudioClip.h"

#include "Platform/Resources/TextAsset.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// Lowest byte first: 44100 in 4 bytes becomes 44 AC 00 00.
void PutLe(std::vector<uint8_t>& ioOut, uint32_t iValue, int iBytes) {
    for (int i = 0; i < iBytes; ++i) {
        ioOut.push_back(static_cast<uint8_t>((iValue >> (8 * i)) & 0xFF));
    }
}

}  // namespace

AudioClip::AudioClip(std::string iName, std::vector<uint8_t> iWav) : name(std::move(iName)), wav(std::move(iWav)) {
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    // The argument 1 makes SDL close the stream, on failure too.
    if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &bytes) == nullptr) {
        throw Resources::ResourceError("audio clip \"" + name + "\": not a WAV file: " + SDL_GetError());
    }
    SDL_FreeWAV(buffer);
    const int sampleBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format)) / 8;
    frequency = spec.freq;
    channels = spec.channels;
    if (frequency <= 0 || channels <= 0 || sampleBytes <= 0) {
        throw Resources::ResourceError("audio clip \"" + name + "\": WAV header without a sound format");
    }
    // Bytes divided by bytes per second: 44100 bytes of 16-bit mono at 22050 Hz last 1 s.
    length = static_cast<float>(static_cast<double>(bytes) /
                                (static_cast<double>(frequency) * channels * sampleBytes));
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::filesystem::path& iFile, std::string_view iPath) {
    const std::string bytes = ReadWholeFile(iFile);
    return std::make_shared<AudioClip>(ResourceName(iPath), std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> AudioClip::MakeToneWav(float iSeconds, float iHertz, int iFrequency) {
    const int rate = iFrequency > 0 ? iFrequency : 22050;
    // Non-finite lengths become 0 and others are held to 0..600 s, which keeps the sample count
    // and sizes within 32 bits at ordinary rates.
    const double seconds = std::isfinite(iSeconds) ? std::clamp(static_cast<double>(iSeconds), 0.0, 600.0) : 0.0;
    const auto samples = static_cast<uint32_t>(std::lround(seconds * rate));
    std::vector<uint8_t> out;
    out.reserve(44 + samples * 2);
    auto tag = [&out](const char* iTag) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(iTag[i]));
        }
    };
    tag("RIFF");
    // Counts what follows this field: the other 36 header bytes plus two per sample.
    PutLe(out, 36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, static_cast<uint32_t>(rate), 4);
    PutLe(out, static_cast<uint32_t>(rate) * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    tag("data");
    PutLe(out, samples * 2, 4);
    // Fades over 10 ms at both ends to avoid clicks, 220.5 samples at 22050 Hz. A shorter tone
    // fades over half its length each way.
    const double fade = std::min(0.01 * rate, samples / 2.0);
    for (uint32_t i = 0; i < samples; ++i) {
        double envelope = 1.0;
        if (fade > 0 && i < fade) {
            envelope = i / fade;
        } else if (fade > 0 && samples - i < fade) {
            envelope = (samples - i) / fade;
        }
        const double value = std::sin(2.0 * 3.14159265358979323846 * iHertz * i / rate) * envelope * 0.25;
        // The casts keep the sign bits: -2 becomes FFFE and is written FE FF.
        PutLe(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767.0)))), 2);
    }
    return out;
}

}  // namespace Platform
