#pragma once

// What each sound path of the game sounds like: its loudness class, whether it loops, and its
// recipe. A path is "AudioClips/..." as the game loads it.

#include "Synth.h"

#include <string>
#include <string_view>

namespace Sound {

// Loudness classes: each is normalised to its own level so that one kind of sound never drowns
// another; music sits lowest.
enum class Category { Interface, Effect, Jingle, Music };

const char* CategoryName(Category iCategory);
// Active RMS (over the sounding part) each class is brought to, full scale = 1.
double TargetRms(Category iCategory);

struct Rendered {
    Category category = Category::Effect;
    bool loop = false;  // music and flight sounds: the end joins the start
    bool known = true;  // false: no recipe names this sound, it got a plain blip
    Buffer samples;
};

// The sound of a path; iSeconds is the stand-in list's guess, used by sounds with no own length.
Rendered Render(std::string_view iPath, double iSeconds);

// Effects (one-shots and flight loops) and music, by the key after "AudioClips/".
Rendered RenderEffect(std::string_view iKey, double iSeconds);
Rendered RenderMusic(std::string_view iName);

// The active RMS the classes are measured by: RMS over 10 ms blocks within 20 dB of the loudest.
double ActiveRms(const Buffer& iSamples);
// Brings a sound to its class's level under a soft ceiling (no sample reaches full scale).
void Normalise(Buffer& ioSamples, Category iCategory);

}  // namespace Sound
