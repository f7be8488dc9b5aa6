#pragma once

// A small synthesiser: oscillators, seeded noise, envelopes, filters, percussion and a few
// instrument voices, all adding into a mono float buffer at kRate. Everything is deterministic:
// noise comes from a seeded generator, never from the clock.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Sound {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// Seconds to samples, rounded.
int Samples(double iSeconds);
// The frequency of a MIDI note number (69 = 440 Hz); fractions detune.
double Hz(double iNote);
// A stable 64-bit hash of a name (the seed of its noise).
uint64_t Seed(std::string_view iName);

class Rng {
public:
    explicit Rng(uint64_t iSeed) : state(iSeed != 0 ? iSeed : 0x9E3779B97F4A7C15ull) {}
    uint64_t Next();
    // Uniform in [-1, 1).
    double Bipolar();
    // Uniform in [0, 1).
    double Unit();
    // A whole number in [0, iCount).
    int Below(int iCount);

private:
    uint64_t state;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };
// iPhase in cycles. Saw and square are band-limited by a polyBLEP step of iDt (cycles a sample).
double Osc(Wave iWave, double iPhase, double iDt);

// Attack, decay to a sustain level, hold, then release; 0 outside [0, iLength + iRelease].
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.0;  // level after the decay (no decay: the level stays full)
    double release = 0.05;
    // Exponential decay (percussive) rather than linear.
    bool curved = true;
    double At(double iTime, double iLength) const;
    // How long the sound lasts past its start for a held length.
    double Total(double iLength) const { return (iLength > attack ? iLength : attack) + release; }
};

// RBJ biquad; coefficients set by one of the shapes.
class Biquad {
public:
    void LowPass(double iHz, double iQ = 0.707);
    void HighPass(double iHz, double iQ = 0.707);
    void BandPass(double iHz, double iQ);
    double Run(double iIn);
    void Reset() { x1 = x2 = y1 = y2 = 0; }

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Adds iValue at sample iIndex when it lies inside the buffer; a sound that runs past its
// buffer's end is cut there (or wrapped by the caller).
inline void Put(Buffer& ioOut, long iIndex, double iValue) {
    if (iIndex >= 0 && iIndex < static_cast<long>(ioOut.size())) {
        ioOut[static_cast<size_t>(iIndex)] += static_cast<float>(iValue);
    }
}

// A tone from iHz0 gliding exponentially to iHz1 over iLength, shaped by iEnv.
struct Tone {
    double start = 0;
    double length = 0.1;
    double hz0 = 440;
    double hz1 = 0;  // 0: no glide
    Wave wave = Wave::Sine;
    double amp = 0.5;
    Envelope env;
    double vibratoHz = 0;
    double vibratoDepth = 0;  // semitones
    double cutoff = 0;        // low-pass (Hz), 0 for none
    double cutoffEnd = 0;     // the low-pass sweeps to this when set
    double detune = 0;        // a second oscillator this many semitones off (chorus), 0 for none
};
void AddTone(Buffer& ioOut, const Tone& iTone);

// Filtered noise: band-pass (iQ > 0) or low-pass (iQ == 0) sweeping from iHz0 to iHz1.
struct Noise {
    double start = 0;
    double length = 0.1;
    double amp = 0.5;
    double hz0 = 2000;
    double hz1 = 0;  // 0: no sweep
    double q = 0;
    bool highPass = false;
    Envelope env;
    double tremoloHz = 0;  // amplitude wobble (wind, bubbling)
    double tremoloDepth = 0;
};
void AddNoise(Buffer& ioOut, const Noise& iNoise, Rng& ioRng);

// Two-operator FM: a bell (inharmonic iRatio) or a metallic ring.
struct Bell {
    double start = 0;
    double hz = 880;
    double length = 1.0;  // decay time to -60 dB
    double amp = 0.3;
    double ratio = 3.5;
    double index = 2.0;
};
void AddBell(Buffer& ioOut, const Bell& iBell);

// A plucked string (Karplus-Strong), its noise from iRng.
void AddPluck(Buffer& ioOut, double iStart, double iHz, double iLength, double iAmp, Rng& ioRng,
              double iBrightness = 0.5);

// Percussion.
void AddKick(Buffer& ioOut, double iStart, double iAmp, double iPitch = 1.0);
void AddSnare(Buffer& ioOut, double iStart, double iAmp, Rng& ioRng);
void AddHat(Buffer& ioOut, double iStart, double iAmp, Rng& ioRng, bool iOpen = false);
void AddTom(Buffer& ioOut, double iStart, double iHz, double iAmp);
// A deep boom with a noise burst (explosions, heavy impacts, thunder's crack at high iBright).
void AddImpact(Buffer& ioOut, double iStart, double iAmp, double iLowHz, double iBright, Rng& ioRng,
               double iLength = 0.4);

// Effects over a whole buffer.
// A small room: feedback combs and all-passes, mixed at iWet.
void Reverb(Buffer& ioBuf, double iWet, double iSize = 1.0);
// A feedback echo.
void Echo(Buffer& ioBuf, double iDelay, double iFeedback, double iWet);
// Fades in over iIn and out over iOut seconds (one-shots end at silence).
void Fade(Buffer& ioBuf, double iIn, double iOut);

}  // namespace Sound
