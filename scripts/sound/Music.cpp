// Music loops: a small sequencer plays a chord progression with pad, bass, arpeggio, a melody made
// of two seeded motifs, and drums, then folds everything that rings past the loop's end (note
// tails, the room) back onto its start, so the loop repeats without a seam.

#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace Sound {
namespace {

enum class Drums { None, Soft, March, Rock, Heavy };
enum class Lead { Triangle, Brass, Bell, Square, Pluck };

struct Style {
    double bpm = 100;
    int root = 50;                 // MIDI note of the tonic, bass octave
    std::vector<int> scale;        // semitones of the mode's seven degrees
    std::vector<int> progression;  // scale degree of each bar's chord, cycled
    Drums drums = Drums::Soft;
    Lead lead = Lead::Triangle;
    bool arpeggio = true;
    bool organPad = false;     // square pad (dark) instead of soft saws
    double melodyDensity = 0.5;  // share of eighth steps that start a note
    double reverb = 0.25;
};

const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kHarmonic = {0, 2, 3, 5, 7, 8, 11};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kMixolydian = {0, 2, 4, 5, 7, 9, 10};
const std::vector<int> kLydian = {0, 2, 4, 6, 7, 9, 11};
const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};

// Degrees count from 0 (the tonic); chords stack thirds on them.
const std::map<std::string, Style, std::less<>>& Styles() {
    static const std::map<std::string, Style, std::less<>> styles = {
        // The menu of each camp: the first camp bright and marching, the second dark and slow.
        {"BGMForBK", {100, 50, kMajor, {0, 4, 5, 3}, Drums::March, Lead::Brass, false, false, 0.45, 0.25}},
        {"BGMForDG", {80, 50, kHarmonic, {0, 5, 3, 4}, Drums::Soft, Lead::Bell, true, true, 0.35, 0.35}},
        {"BGMStageClear", {112, 53, kMajor, {0, 3, 4, 0, 5, 3, 4, 4}, Drums::Rock, Lead::Square, true, false, 0.55, 0.25}},
        // The role-playing map and its fights.
        {"BGMRPG", {96, 52, kDorian, {0, 3, 0, 6}, Drums::Soft, Lead::Pluck, true, false, 0.5, 0.25}},
        {"BGMRPGBattle", {140, 52, kMinor, {0, 5, 6, 0}, Drums::Heavy, Lead::Square, true, false, 0.55, 0.2}},
        // The result panel: a warm loop after a win, a slow sparse one after a loss.
        {"BGMVictory", {104, 55, kMajor, {0, 5, 3, 4}, Drums::Soft, Lead::Bell, true, false, 0.45, 0.3}},
        {"BGMFailed", {70, 45, kMinor, {0, 3, 5, 4}, Drums::None, Lead::Triangle, false, true, 0.3, 0.4}},
        // Training: calm board, steady fight.
        {"BGM", {92, 48, kMixolydian, {0, 6, 3, 0}, Drums::Soft, Lead::Pluck, true, false, 0.45, 0.25}},
        {"BGMBattle", {128, 48, kMinor, {0, 5, 2, 6}, Drums::Rock, Lead::Square, true, false, 0.5, 0.2}},
        // The story board and the wild board.
        {"BGM1", {90, 50, kMinor, {0, 5, 2, 6}, Drums::Soft, Lead::Triangle, true, false, 0.45, 0.3}},
        {"BGM2", {104, 55, kLydian, {0, 1, 3, 0}, Drums::Soft, Lead::Pluck, true, false, 0.5, 0.25}},
        // Story fights, rising from the waves to the elite to the boss.
        {"BGM3", {132, 50, kMinor, {0, 6, 5, 4}, Drums::Rock, Lead::Square, true, false, 0.5, 0.2}},
        {"BGM4", {140, 50, kHarmonic, {0, 5, 3, 4}, Drums::Heavy, Lead::Brass, true, true, 0.55, 0.2}},
        {"BGM5", {150, 50, kPhrygian, {0, 1, 0, 6}, Drums::Heavy, Lead::Square, true, true, 0.6, 0.2}},
        // Wild fights, the same rise in another key.
        {"BGM6", {128, 45, kMinor, {0, 5, 6, 0}, Drums::Rock, Lead::Square, true, false, 0.5, 0.2}},
        {"BGM7", {138, 45, kDorian, {0, 3, 6, 0}, Drums::Heavy, Lead::Brass, true, false, 0.55, 0.2}},
        {"BGM8", {148, 45, kPhrygian, {0, 1, 6, 0}, Drums::Heavy, Lead::Square, true, true, 0.6, 0.2}},
    };
    return styles;
}

// The MIDI note of a scale degree (any whole number; 7 is the tonic an octave up).
int Degree(const Style& iStyle, int iDegree) {
    const int octave = iDegree >= 0 ? iDegree / 7 : -((-iDegree + 6) / 7);
    const int step = iDegree - octave * 7;
    return iStyle.root + 12 * octave + iStyle.scale[static_cast<size_t>(step)];
}

// The shortest whole number of four-bar phrases that lasts at least 20 s.
int Bars(const Style& iStyle) {
    const double bar = 4 * 60.0 / iStyle.bpm;
    int bars = 4;
    while (bars * bar < 20.0) {
        bars += 4;
    }
    return bars;
}

struct MotifNote {
    int step;    // eighth within the two bars (0..15)
    int length;  // eighths
    int degree;  // above the chord's root degree
};

// A two-bar melody: onsets by density, chord tones on the strong beats, steps between.
std::vector<MotifNote> MakeMotif(const Style& iStyle, Rng& ioRng) {
    std::vector<int> onsets;
    for (int s = 0; s < 16; ++s) {
        const bool strong = s % 4 == 0;
        if (s == 0 || ioRng.Unit() < (strong ? iStyle.melodyDensity + 0.3 : iStyle.melodyDensity * 0.8)) {
            onsets.push_back(s);
        }
    }
    std::vector<MotifNote> motif;
    int degree = 2 * ioRng.Below(3);
    for (size_t i = 0; i < onsets.size(); ++i) {
        const int next = i + 1 < onsets.size() ? onsets[i + 1] : 16;
        if (onsets[i] % 4 == 0) {
            degree = std::clamp(degree + 2 * (ioRng.Below(3) - 1), 0, 7);
            degree -= degree % 2;  // 0, 2, 4, 6: chord tones and the seventh
        } else {
            degree = std::clamp(degree + (ioRng.Below(2) == 0 ? -1 : 1), -1, 8);
        }
        motif.push_back({onsets[i], std::max(1, next - onsets[i]), degree});
    }
    return motif;
}

void PlayLead(Buffer& b, Rng& r, const Style& iStyle, double t, double iLen, int iNote) {
    const double hz = Hz(iNote);
    switch (iStyle.lead) {
        case Lead::Bell:
            AddBell(b, Bell{t, hz, std::max(0.6, iLen * 2), 0.22, 2.0, 1.1});
            return;
        case Lead::Pluck:
            AddPluck(b, t, hz, std::max(0.4, iLen * 1.5), 0.35, r, 0.6);
            return;
        default: break;
    }
    Tone tone;
    tone.start = t;
    tone.length = iLen * 0.85;
    tone.hz0 = hz;
    tone.amp = 0.16;
    tone.env = Envelope{0.015, 0.25, 0.7, 0.12, true};
    tone.vibratoHz = 5.0;
    tone.vibratoDepth = 0.06;
    if (iStyle.lead == Lead::Brass) {
        tone.wave = Wave::Saw;
        tone.cutoff = 900;
        tone.cutoffEnd = 2400;
        tone.detune = 0.07;
        tone.amp = 0.14;
    } else if (iStyle.lead == Lead::Square) {
        tone.wave = Wave::Pulse25;
        tone.cutoff = 2600;
        tone.amp = 0.1;
    } else {
        tone.wave = Wave::Triangle;
        tone.amp = 0.22;
    }
    AddTone(b, tone);
}

void PlayDrums(Buffer& b, Rng& r, Drums iDrums, double iBarStart, double iSixteenth, bool iLastOfPhrase) {
    auto at = [&](int s) { return iBarStart + s * iSixteenth; };
    switch (iDrums) {
        case Drums::None: return;
        case Drums::Soft:
            AddKick(b, at(0), 0.45);
            AddKick(b, at(8), 0.35);
            for (int s : {4, 12}) AddHat(b, at(s), 0.12, r);
            if (iLastOfPhrase) AddTom(b, at(14), 110, 0.25);
            return;
        case Drums::March:
            AddKick(b, at(0), 0.45);
            AddKick(b, at(8), 0.4);
            for (int s : {4, 12}) AddSnare(b, at(s), 0.3, r);
            for (int s = 0; s < 16; s += 2) AddHat(b, at(s), 0.07, r);
            if (iLastOfPhrase) {
                for (int s : {13, 14, 15}) AddSnare(b, at(s), 0.2, r);
            }
            return;
        case Drums::Rock:
            for (int s : {0, 6, 8}) AddKick(b, at(s), 0.5);
            for (int s : {4, 12}) AddSnare(b, at(s), 0.35, r);
            for (int s = 0; s < 16; s += 2) AddHat(b, at(s), s % 4 == 2 ? 0.1 : 0.07, r, s == 14);
            if (iLastOfPhrase) {
                AddTom(b, at(12), 160, 0.3);
                AddTom(b, at(14), 110, 0.3);
            }
            return;
        case Drums::Heavy:
            for (int s : {0, 3, 6, 8, 10, 11}) AddKick(b, at(s), 0.5);
            for (int s : {4, 12}) AddSnare(b, at(s), 0.4, r);
            for (int s = 0; s < 16; ++s) AddHat(b, at(s), s % 2 == 0 ? 0.08 : 0.05, r);
            if (iLastOfPhrase) {
                for (int s : {12, 13, 14, 15}) AddTom(b, at(s), 180 - 20 * (s - 12), 0.3);
            }
            return;
    }
}

}  // namespace

Rendered RenderMusic(std::string_view iName) {
    Rendered out;
    out.category = Category::Music;
    out.loop = true;
    const auto it = Styles().find(iName);
    if (it == Styles().end()) {
        out.known = false;
    }
    static const Style kPlain{100, 50, kMajor, {0, 3, 4, 0}, Drums::Soft, Lead::Triangle, true, false, 0.45, 0.25};
    const Style& style = it != Styles().end() ? it->second : kPlain;
    Rng rng(Seed(iName));
    const double beat = 60.0 / style.bpm;
    const double bar = 4 * beat;
    const int bars = Bars(style);
    const size_t loop = static_cast<size_t>(Samples(bars * bar));
    const size_t tail = static_cast<size_t>(Samples(3.0));
    Buffer b(loop + tail, 0.0f);

    const std::vector<MotifNote> a = MakeMotif(style, rng);
    const std::vector<MotifNote> c = MakeMotif(style, rng);
    const bool fast = style.bpm >= 125;
    for (int i = 0; i < bars; ++i) {
        const double t0 = i * bar;
        const int chord = style.progression[static_cast<size_t>(i) % style.progression.size()];
        // Pad: the chord held over the bar.
        for (int k : {0, 2, 4}) {
            Tone pad;
            pad.start = t0;
            pad.length = bar;
            pad.hz0 = Hz(Degree(style, chord + k) + 12);
            pad.wave = style.organPad ? Wave::Square : Wave::Saw;
            pad.amp = style.organPad ? 0.045 : 0.06;
            pad.env = Envelope{0.25, 0.0, 1.0, 0.5, false};
            pad.cutoff = style.organPad ? 1100 : 1500;
            pad.detune = 0.12;
            AddTone(b, pad);
        }
        // Bass: the chord's root, eighths in the fights, halves elsewhere.
        const int bassNote = Degree(style, chord) - 12 + (style.root < 47 ? 12 : 0);
        const int hits = fast ? 8 : 2;
        for (int h = 0; h < hits; ++h) {
            Tone bass;
            bass.start = t0 + h * bar / hits;
            bass.length = bar / hits * 0.8;
            bass.hz0 = Hz(bassNote + (fast && h % 4 == 3 ? 12 : 0));
            bass.wave = Wave::Saw;
            bass.amp = fast ? 0.2 : 0.24;
            bass.env = Envelope{0.005, 0.15, 0.6, 0.06, true};
            bass.cutoff = fast ? 700 : 500;
            bass.cutoffEnd = 300;
            AddTone(b, bass);
        }
        // Arpeggio: chord tones an octave up, sixteenths in the fights, eighths elsewhere.
        if (style.arpeggio) {
            const int steps = fast ? 16 : 8;
            const int order[] = {0, 2, 4, 7, 4, 2, 0, 2};
            for (int s = 0; s < steps; ++s) {
                const double hz = Hz(Degree(style, chord + order[s % 8]) + 12);
                Tone arp;
                arp.start = t0 + s * bar / steps;
                arp.length = 0;
                arp.hz0 = hz;
                arp.wave = Wave::Triangle;
                arp.amp = 0.07;
                arp.env = Envelope{0.003, 0.0, 0.0, 0.18, true};
                AddTone(b, arp);
            }
        }
        PlayDrums(b, rng, style.drums, t0, beat / 4, i % 4 == 3);
        // Melody: two-bar phrases A A B A, lifted over each bar's chord; the loop's last phrase
        // comes home to the tonic.
        if (i % 2 == 0) {
            const int phrase = (i / 2) % 4;
            const std::vector<MotifNote>& motif = phrase == 2 ? c : a;
            for (const MotifNote& note : motif) {
                const int barOfNote = i + note.step / 8;
                if (barOfNote >= bars) {
                    continue;
                }
                const int noteChord = style.progression[static_cast<size_t>(barOfNote) % style.progression.size()];
                const bool ending = barOfNote == bars - 1 && note.step == motif.back().step;
                const int degree = ending ? 7 : noteChord + note.degree;
                PlayLead(b, rng, style, t0 + note.step * beat / 2, note.length * beat / 2, Degree(style, degree) + 12);
            }
        }
    }
    Reverb(b, style.reverb, 1.2);
    // The part past the loop sounds at its start the next time round.
    for (size_t i = 0; i < tail; ++i) {
        b[i % loop] += b[loop + i];
    }
    b.resize(loop);
    out.samples = std::move(b);
    return out;
}

}  // namespace Sound
