/*
 * Turns a clip path into rendered samples and brings samples to the loudness of their category.
 * Render only chooses between music and effects; levelling is a separate call to Normalise. That
 * measures with ActiveRms, aims at TargetRms and passes each sample through Limit, repeating
 * because the limiter itself changes the level.
 */
#include "Catalogue.h"

#include <algorithm>
#include <cmath>

namespace Sound {

const char* CategoryName(Category iCategory) {
    switch (iCategory) {
        case Category::Interface: return "interface";
        case Category::Effect: return "effect";
        case Category::Jingle: return "jingle";
        case Category::Music: return "music";
    }
    return "sound";
}

double TargetRms(Category iCategory) {
    switch (iCategory) {
        case Category::Interface: return 0.09;  // about -21 dBFS: clicks stay under the action
        case Category::Effect: return 0.14;     // about -17 dBFS
        case Category::Jingle: return 0.12;     // about -18.5 dBFS
        case Category::Music: return 0.06;      // about -24.5 dBFS: under everything else
    }
    return 0.1;
}

Rendered Render(std::string_view iPath, double iSeconds) {
    constexpr std::string_view kPrefix = "AudioClips/";
    // The prefix is optional: "AudioClips/BGM/x" and "BGM/x" both reach RenderMusic as "x".
    // iSeconds matters only to effects.
    std::string_view key = iPath.substr(0, kPrefix.size()) == kPrefix ? iPath.substr(kPrefix.size()) : iPath;
    if (key.substr(0, 4) == "BGM/") {
        return RenderMusic(key.substr(4));
    }
    return RenderEffect(key, iSeconds);
}

// Averages only the blocks near the loudest, so pauses and fading tails do not make a clip seem
// quiet. With block energies 0.04, 0.04 and 0.0001 the last falls below 0.0004 and the result is
// 0.2, not 0.163. An empty or silent buffer gives 0.
double ActiveRms(const Buffer& iSamples) {
    const size_t block = static_cast<size_t>(Samples(0.01));
    std::vector<double> energy;
    for (size_t at = 0; at < iSamples.size(); at += block) {
        const size_t end = std::min(iSamples.size(), at + block);
        double sum = 0;
        for (size_t i = at; i < end; ++i) {
            sum += static_cast<double>(iSamples[i]) * iSamples[i];
        }
        // The last block may be shorter, so it is divided by its own length.
        energy.push_back(sum / static_cast<double>(end - at));
    }
    if (energy.empty()) {
        return 0;
    }
    const double loudest = *std::max_element(energy.begin(), energy.end());
    double sum = 0;
    int count = 0;
    for (double e : energy) {
        if (e >= loudest * 0.01) {  // within 20 dB of the loudest block
            sum += e;
            ++count;
        }
    }
    return count > 0 ? std::sqrt(sum / count) : 0.0;
}

namespace {

// Below the knee nothing changes; above it peaks bend smoothly toward the ceiling.
constexpr double kKnee = 0.6;
constexpr double kCeiling = 0.9;

// The curve leaves the knee with slope 1, so there is no kink: 0.9 becomes 0.6 + 0.3 * tanh(1),
// about 0.83.
double Limit(double iValue) {
    const double a = std::abs(iValue);
    if (a <= kKnee) {
        return iValue;
    }
    const double room = kCeiling - kKnee;
    return std::copysign(kKnee + room * std::tanh((a - kKnee) / room), iValue);
}

}  // namespace

void Normalise(Buffer& ioSamples, Category iCategory) {
    const double target = TargetRms(iCategory);
    const double start = ActiveRms(ioSamples);
    if (start <= 0) {
        return;
    }
    // Every round starts from this copy; limiting already limited samples would bend the peaks
    // again.
    const Buffer source = ioSamples;
    double gain = target / start;
    // The limiter takes a little level off loud peaks; a few rounds settle the gain.
    for (int round = 0; round < 6; ++round) {
        for (size_t i = 0; i < source.size(); ++i) {
            ioSamples[i] = static_cast<float>(Limit(source[i] * gain));
        }
        const double now = ActiveRms(ioSamples);
        if (now <= 0 || std::abs(now / target - 1.0) < 0.005) {
            break;
        }
        // Measured 0.08 against a target of 0.09, the gain grows by 1.125 for the next round.
        gain *= target / now;
    }
}

}  // namespace Sound
