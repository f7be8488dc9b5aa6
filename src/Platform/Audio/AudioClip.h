#pragma once

#include "Platform/Resources/Resources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A sound resource ("AudioClips/Chess/PickChess" -> assets/AudioClips/Chess/PickChess.wav).
class AudioClip {
public:
    static constexpr Resources::Kind kResourceKind = Resources::Kind::AudioClip;

    // iWav holds a whole RIFF/WAVE file; throws Resources::ResourceError when it is not one.
    AudioClip(std::string iName, std::vector<uint8_t> iWav);

    const std::string& Name() const { return name; }
    // Seconds of sound.
    float Length() const { return length; }
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    const std::vector<uint8_t>& WavBytes() const { return wav; }

    static std::shared_ptr<const AudioClip> FromFile(const std::filesystem::path& iFile, std::string_view iPath);
    // A generated sine tone (tests, stand-ins): 16-bit mono.
    static std::vector<uint8_t> MakeToneWav(float iSeconds, float iHertz, int iFrequency = 22050);

    // What an audio backend keeps with the clip (a decoded chunk), freed with the clip.
    std::shared_ptr<void>& BackendData() const { return backendData; }

private:
    std::string name;
    std::vector<uint8_t> wav;
    float length = 0;
    int frequency = 0;
    int channels = 0;
    mutable std::shared_ptr<void> backendData;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Platform
