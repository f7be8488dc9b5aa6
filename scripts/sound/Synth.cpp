/*
 * Synthesises sound by mixing voices into a sample buffer, one sample at a time. Each voice turns
 * its start and length into sample positions, computes a raw signal from an oscillator, noise or a
 * delay line, shapes it with an envelope or decay, and hands it to Put. The drums and the impact
 * are presets that fill in a Tone, a Noise or both. Voices that need randomness draw from the
 * caller's generator, so the order of calls decides what each one gets. Reverb, Echo and Fade
 * rework the whole buffer in place, so they belong after the voices they should affect.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Sound {

// Negative times count as zero, and the result is rounded to the nearest sample.
int Samples(double iSeconds) { return static_cast<int>(std::lround(std::max(0.0, iSeconds) * kRate)); }

// Equal temperament around note 69 at 440 Hz; twelve notes up doubles it, so 81 gives 880.
// Fractions of a semitone work too.
double Hz(double iNote) { return 440.0 * std::pow(2.0, (iNote - 69.0) / 12.0); }

// Xors in each byte and then multiplies, with the product wrapping at 64 bits. The same name gives
// the same seed, which keeps a render repeatable; changing either constant would change every
// seeded melody.
uint64_t Seed(std::string_view iName) {
    uint64_t h = 1469598103934665603ull;
    for (char c : iName) {
        h ^= static_cast<uint8_t>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// An xorshift step with a final multiplication. A state of zero would stay zero, so the generator
// has to be seeded with something else.
uint64_t Rng::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 2685821657736338717ull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result can be
// 0 but never reaches 1.
double Rng::Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

double Rng::Bipolar() { return Unit() * 2.0 - 1.0; }

// Gives 0 to iCount - 1. A count of zero or less returns 0 without drawing, so the sequence does
// not advance.
int Rng::Below(int iCount) { return iCount > 0 ? static_cast<int>(Next() % static_cast<uint64_t>(iCount)) : 0; }

namespace {

// The band-limiting correction of a step at phase 0 (t in cycles, dt cycles a sample).
double PolyBlep(double t, double dt) {
    // The correction reaches one sample either side of the step and is zero elsewhere. It runs to
    // -1 just after the step and +1 just before it, so a saw at phase 0 becomes -1 + 1 = 0, the
    // middle of its jump.
    if (dt <= 0) {
        return 0;
    }
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0;
}

double Frac(double x) { return x - std::floor(x); }

}  // namespace

double Osc(Wave iWave, double iPhase, double iDt) {
    const double p = Frac(iPhase);
    switch (iWave) {
        case Wave::Sine: return std::sin(2.0 * kPi * p);
        case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case Wave::Saw: return 2.0 * p - 1.0 - PolyBlep(p, iDt);
        case Wave::Square:
        case Wave::Pulse25: {
            const double width = iWave == Wave::Square ? 0.5 : 0.25;
            double v = p < width ? 1.0 : -1.0;
            v += PolyBlep(p, iDt);
            // The falling edge sits at width, so the phase is shifted to bring that edge to 0:
            // with width 0.25, p = 0.25 gives Frac(1.0) = 0. It is subtracted because this step
            // goes down, while the one at phase 0 goes up.
            v -= PolyBlep(Frac(p + 1.0 - width), iDt);
            return v;
        }
    }
    return 0;
}

double Envelope::At(double iTime, double iLength) const {
    if (iTime < 0) {
        return 0;
    }
    auto held = [this](double t) {
        if (t < attack) {
            return attack > 0 ? t / attack : 1.0;
        }
        const double d = t - attack;
        if (decay <= 0) {
            return 1.0;  // no decay stage: full level until the release
        }
        if (curved) {
            // -60 dB over the decay, settling on the sustain level.
            return sustain + (1.0 - sustain) * std::exp(-6.9 * d / decay);
        }
        return d < decay ? 1.0 - (1.0 - sustain) * d / decay : sustain;
    };
    // The release starts once the attack is done, however short the hold.
    const double hold = std::max(iLength, attack);
    if (iTime > hold + release) {
        return 0;
    }
    if (iTime <= hold) {
        return held(iTime);
    }
    // The release starts from whatever level the hold reached, so a note let go in mid-decay does
    // not jump.
    const double level = held(hold);
    const double r = (iTime - hold) / std::max(release, 1e-6);
    // The exponential alone would stop at about a thousandth of the level; the factor 1 - r brings
    // it to exactly zero at the end.
    return level * (curved ? std::exp(-6.9 * r) * (1.0 - r) : 1.0 - r);
}

// Dividing by a0 here spares Run that term. The past samples are left alone, so a filter can be
// retuned in the middle of a note without a break in its output.
void Biquad::Set(double ib0, double ib1, double ib2, double ia0, double ia1, double ia2) {
    b0 = ib0 / ia0;
    b1 = ib1 / ia0;
    b2 = ib2 / ia0;
    a1 = ia1 / ia0;
    a2 = ia2 / ia0;
}

void Biquad::LowPass(double iHz, double iQ) {
    // The clamp keeps the frequency below half the sample rate, where sin(w) stays positive and
    // the filter stable. iQ must be above zero.
    const double w = 2.0 * kPi * std::clamp(iHz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * iQ);
    const double c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::HighPass(double iHz, double iQ) {
    const double w = 2.0 * kPi * std::clamp(iHz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * iQ);
    const double c = std::cos(w);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::BandPass(double iHz, double iQ) {
    const double w = 2.0 * kPi * std::clamp(iHz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * iQ);
    const double c = std::cos(w);
    // The gain is 1 at the centre whatever the Q, so a narrower band lets less noise through;
    // AddNoise makes up for that.
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::Run(double iIn) {
    const double y = b0 * iIn + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = iIn;
    y2 = y1;
    y1 = y;
    return y;
}

namespace {

// The glide's frequency at a share u (0..1) of the note.
double Glide(double iHz0, double iHz1, double u) {
    // An end frequency of zero or less means no glide. Otherwise equal times cover equal musical
    // intervals: from 100 to 400 Hz, the halfway point is 200, not 250.
    if (iHz1 <= 0 || iHz1 == iHz0) {
        return iHz0;
    }
    return iHz0 * std::pow(iHz1 / iHz0, std::clamp(u, 0.0, 1.0));
}

// A held note glides over its hold; a struck one (no hold) over its release.
double GlideSpan(double iLength, const Envelope& iEnv) {
    // The floor keeps callers from dividing by zero. Once a held note enters its release, u passes
    // 1 and Glide stays at the end frequency.
    return std::max(iLength > 0 ? iLength : iEnv.attack + iEnv.release, 1e-4);
}

}  // namespace

void AddTone(Buffer& ioOut, const Tone& iTone) {
    const long first = Samples(iTone.start);
    const int count = Samples(iTone.env.Total(iTone.length));
    // Phase is accumulated rather than computed from t, so glides and vibrato bend the pitch
    // without jumps in the wave.
    double phase = 0;
    double phase2 = 0.37;
    // Detune is in semitones and raises only the second oscillator: 0.12 turns 440 Hz into about
    // 443, a slow beating of some 3 Hz.
    const double spread = iTone.detune != 0 ? std::pow(2.0, iTone.detune / 12.0) : 1.0;
    Biquad filter;
    const bool filtered = iTone.cutoff > 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / GlideSpan(iTone.length, iTone.env);
        double hz = Glide(iTone.hz0, iTone.hz1, u);
        if (iTone.vibratoHz > 0) {
            hz *= std::pow(2.0, iTone.vibratoDepth * std::sin(2.0 * kPi * iTone.vibratoHz * t) / 12.0);
        }
        const double dt = hz / kRate;
        double v = Osc(iTone.wave, phase, dt);
        if (iTone.detune != 0) {
            v = 0.5 * (v + Osc(iTone.wave, phase2, dt * spread));
            phase2 += dt * spread;
        }
        phase += dt;
        if (filtered) {
            // Retuning every 32 samples avoids the trigonometry on each one. Sample 0 qualifies,
            // so the filter is set before its first Run.
            if ((i & 31) == 0) {
                filter.LowPass(Glide(iTone.cutoff, iTone.cutoffEnd, u), 0.9);
            }
            v = filter.Run(v);
        }
        Put(ioOut, first + i, v * iTone.amp * iTone.env.At(t, iTone.length));
    }
}

// Each sample takes one number from ioRng, so changing a noise's length shifts everything drawn
// after it. Two equal filters in series make the slopes steeper, and a q above zero takes
// precedence over highPass.
void AddNoise(Buffer& ioOut, const Noise& iNoise, Rng& ioRng) {
    const long first = Samples(iNoise.start);
    const int count = Samples(iNoise.env.Total(iNoise.length));
    Biquad filter;
    Biquad second;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / GlideSpan(iNoise.length, iNoise.env);
        if ((i & 15) == 0) {
            const double hz = Glide(iNoise.hz0, iNoise.hz1, u);
            if (iNoise.q > 0) {
                filter.BandPass(hz, iNoise.q);
                second.BandPass(hz, iNoise.q);
            } else if (iNoise.highPass) {
                filter.HighPass(hz);
                second.HighPass(hz);
            } else {
                filter.LowPass(hz);
                second.LowPass(hz);
            }
        }
        double v = second.Run(filter.Run(ioRng.Bipolar()));
        if (iNoise.q > 0) {
            v *= std::sqrt(iNoise.q);  // a narrow band keeps its level
        }
        if (iNoise.tremoloHz > 0) {
            // The gain swings between 1 and 1 - tremoloDepth, so tremolo only ever lowers the
            // level.
            v *= 1.0 - iNoise.tremoloDepth * 0.5 * (1.0 + std::sin(2.0 * kPi * iNoise.tremoloHz * t));
        }
        Put(ioOut, first + i, v * iNoise.amp * iNoise.env.At(t, iNoise.length));
    }
}

void AddBell(Buffer& ioOut, const Bell& iBell) {
    const long first = Samples(iBell.start);
    const int count = Samples(iBell.length);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double decay = std::exp(-6.9 * t / iBell.length);
        const double attack = std::min(1.0, t / 0.002);
        // The modulation fades together with the loudness, so the strike is rich in overtones and
        // the tail nears a pure sine. A length of zero gives no samples, so the divisions by it
        // are not reached.
        const double mod = iBell.index * decay * std::sin(2.0 * kPi * iBell.hz * iBell.ratio * t);
        const double v = std::sin(2.0 * kPi * iBell.hz * t + mod);
        Put(ioOut, first + i, v * iBell.amp * decay * attack);
    }
}

// A plucked string after Karplus and Strong: a delay line one period long is filled with filtered
// noise and read round and round, each pass averaging neighbouring samples so that high overtones
// die first. The period is a whole number of samples, so high notes are tuned more coarsely.
void AddPluck(Buffer& ioOut, double iStart, double iHz, double iLength, double iAmp, Rng& ioRng,
              double iBrightness) {
    const int period = std::max(2, static_cast<int>(std::lround(kRate / std::max(iHz, 20.0))));
    std::vector<double> line(static_cast<size_t>(period));
    Biquad tone;
    tone.LowPass(1000.0 + 8000.0 * iBrightness);
    for (double& v : line) {
        v = tone.Run(ioRng.Bipolar());
    }
    const long first = Samples(iStart);
    const int count = Samples(iLength);
    // The 0.5 belongs to the averaging of two samples; the rest is the loss per pass. Brightness
    // 0.6 gives 0.9948, and a brighter string rings longer.
    const double loss = 0.5 * (0.990 + 0.008 * iBrightness);
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        const size_t next = (at + 1) % line.size();
        const double out = line[at];
        line[at] = loss * (line[at] + line[next]);
        at = next;
        // The last 256 samples fade out, since the string may still be ringing when its length is
        // up.
        const double tail = i > count - 256 ? (count - i) / 256.0 : 1.0;
        const double attack = std::min(1.0, i / 40.0);
        Put(ioOut, first + i, out * iAmp * tail * attack);
    }
}

void AddKick(Buffer& ioOut, double iStart, double iAmp, double iPitch) {
    const long first = Samples(iStart);
    const int count = Samples(0.35);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 158 Hz towards 48 Hz, both scaled by iPitch, which is a factor and
        // not a frequency.
        const double hz = iPitch * (48.0 + 110.0 * std::exp(-t * 28.0));
        phase += hz / kRate;
        // The exponential still has about 4% left after 0.35 s, so the linear factor takes the end
        // down to silence.
        const double env = std::exp(-t * 9.0) * std::min(1.0, t / 0.001) * (1.0 - static_cast<double>(i) / count);
        Put(ioOut, first + i, std::sin(2.0 * kPi * phase) * env * iAmp);
    }
}

void AddSnare(Buffer& ioOut, double iStart, double iAmp, Rng& ioRng) {
    Noise body;
    body.start = iStart;
    // Zero length makes a struck sound: the attack runs straight into the release. With no decay
    // stage the envelope peaks at full level, so the sustain of 0 does not mute it.
    body.length = 0.0;
    body.amp = iAmp * 0.9;
    body.hz0 = 1800;
    body.q = 0.0;
    body.highPass = true;
    body.env = Envelope{0.001, 0.0, 0.0, 0.16, true};
    AddNoise(ioOut, body, ioRng);
    Tone head;
    head.start = iStart;
    head.length = 0;
    head.hz0 = 210;
    head.hz1 = 170;
    head.wave = Wave::Triangle;
    head.amp = iAmp * 0.6;
    head.env = Envelope{0.001, 0.0, 0.0, 0.09, true};
    AddTone(ioOut, head);
}

void AddHat(Buffer& ioOut, double iStart, double iAmp, Rng& ioRng, bool iOpen) {
    Noise hat;
    hat.start = iStart;
    hat.length = 0;
    hat.amp = iAmp;
    hat.hz0 = 7000;
    hat.highPass = true;
    // Open and closed hats differ only in how long they ring.
    hat.env = Envelope{0.0005, 0.0, 0.0, iOpen ? 0.22 : 0.045, true};
    AddNoise(ioOut, hat, ioRng);
}

void AddTom(Buffer& ioOut, double iStart, double iHz, double iAmp) {
    Tone tom;
    tom.start = iStart;
    tom.length = 0;
    // Starts a fifth above iHz and falls to it over the attack and release.
    tom.hz0 = iHz * 1.5;
    tom.hz1 = iHz;
    tom.amp = iAmp;
    tom.env = Envelope{0.001, 0.0, 0.0, 0.35, true};
    AddTone(ioOut, tom);
}

void AddImpact(Buffer& ioOut, double iStart, double iAmp, double iLowHz, double iBright, Rng& ioRng,
               double iLength) {
    Tone boom;
    boom.start = iStart;
    boom.length = 0;
    boom.hz0 = iLowHz * 2.2;
    boom.hz1 = iLowHz;
    boom.amp = iAmp;
    boom.env = Envelope{0.002, 0.0, 0.0, iLength, true};
    AddTone(ioOut, boom);
    Noise burst;
    burst.start = iStart;
    burst.length = 0;
    burst.amp = iAmp * (0.4 + 0.6 * iBright);
    // Brightness sets both the level and the sweep: 0.5 gives 0.7 of iAmp and a filter falling
    // from 4100 to 950 Hz.
    burst.hz0 = 600 + 7000 * iBright;
    burst.hz1 = 200 + 1500 * iBright;
    burst.env = Envelope{0.001, 0.0, 0.0, iLength * 0.8, true};
    // With a hold, the sweep spans the hold and not the release, so the filter reaches its end
    // frequency within the first tenth of iLength and the rest rings there.
    burst.length = iLength * 0.1;
    AddNoise(ioOut, burst, ioRng);
}

// Four parallel feedback delays of unrelated lengths build the room, and two short ones in series
// thicken it. The buffer does not grow, so the caller has to leave space for the tail, as
// RenderMusic does with its extra 3 s. iSize stretches only the four parallel delays.
void Reverb(Buffer& ioBuf, double iWet, double iSize) {
    if (iWet <= 0 || ioBuf.empty()) {
        return;
    }
    const std::array<double, 4> combMs = {29.7, 37.1, 41.1, 43.7};
    const std::array<double, 2> passMs = {5.0, 1.7};
    Buffer wet(ioBuf.size(), 0.0f);
    for (double ms : combMs) {
        const size_t length = static_cast<size_t>(ms * iSize * kRate / 1000.0);
        std::vector<double> line(std::max<size_t>(length, 1), 0.0);
        size_t at = 0;
        double damp = 0;
        for (size_t i = 0; i < ioBuf.size(); ++i) {
            const double out = line[at];
            // A one-pole low-pass inside the loop, so high frequencies fade sooner than low ones.
            // Its gain is at most 1, which leaves the 0.80 below to make the echoes die away.
            damp = 0.6 * out + 0.4 * damp;
            line[at] = ioBuf[i] + damp * 0.80;
            at = (at + 1) % line.size();
            wet[i] += static_cast<float>(out * 0.25);
        }
    }
    for (double ms : passMs) {
        const size_t length = static_cast<size_t>(ms * kRate / 1000.0);
        std::vector<double> line(std::max<size_t>(length, 1), 0.0);
        size_t at = 0;
        for (float& sample : wet) {
            const double delayed = line[at];
            const double in = sample;
            line[at] = in + delayed * 0.5;
            sample = static_cast<float>(delayed - 0.5 * in);
            at = (at + 1) % line.size();
        }
    }
    for (size_t i = 0; i < ioBuf.size(); ++i) {
        // The dry signal gives up only half of what the wet one gains: iWet 0.25 mixes 0.875 dry
        // with 0.25 wet.
        ioBuf[i] = static_cast<float>(ioBuf[i] * (1.0 - iWet * 0.5) + wet[i] * iWet);
    }
}

void Echo(Buffer& ioBuf, double iDelay, double iFeedback, double iWet) {
    // At least one sample, so that the loop reads only wet values already computed.
    const size_t delay = static_cast<size_t>(std::max(1, Samples(iDelay)));
    Buffer wet(ioBuf.size(), 0.0f);
    for (size_t i = delay; i < ioBuf.size(); ++i) {
        // Each repeat is iFeedback times the one before: at 0.5 they come at 1, 0.5 and 0.25, all
        // scaled by iWet. Repeats past the buffer's end are dropped.
        wet[i] = static_cast<float>(ioBuf[i - delay] + wet[i - delay] * iFeedback);
    }
    for (size_t i = 0; i < ioBuf.size(); ++i) {
        ioBuf[i] += static_cast<float>(wet[i] * iWet);
    }
}

void Fade(Buffer& ioBuf, double iIn, double iOut) {
    // Capped at the buffer's size so the ramps stay inside it; where they overlap, both apply. A
    // length of zero skips its loop and with it the division.
    const size_t in = std::min(ioBuf.size(), static_cast<size_t>(Samples(iIn)));
    const size_t out = std::min(ioBuf.size(), static_cast<size_t>(Samples(iOut)));
    for (size_t i = 0; i < in; ++i) {
        ioBuf[i] *= static_cast<float>(static_cast<double>(i) / in);
    }
    for (size_t i = 0; i < out; ++i) {
        ioBuf[ioBuf.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / out);
    }
}

}  // namespace Sound
