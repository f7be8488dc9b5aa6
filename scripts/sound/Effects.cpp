// One-shot sounds: the interface, the pieces, merges, attacks, hits, deaths, arrivals, skills and
// the short jingles. Each recipe draws into a buffer of its own length; noise is seeded by the
// sound's key so every build writes the same file.

#include "Catalogue.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Sound {
namespace {

// Turns a sound key into samples by finding a recipe and running it. Small helpers fill in a Tone,
// Noise or Bell and add it to the buffer at a start time in seconds, so layers pile up in the same
// samples. Recipes combine these helpers and sit in tables keyed by bare name. RenderEffect looks
// a name up there, then tries numbered battle sounds, then settles for a plain blip, and
// FromRecipe does the drawing in all three cases. One Rng, seeded from the full key, is handed
// through a whole recipe, so the order of random draws is part of the sound. Levels stay as drawn,
// because nothing here calls Normalise.
Envelope Perc(double iRelease, double iAttack = 0.002) { return Envelope{iAttack, 0.0, 0.0, iRelease, true}; }
// Meant for sounds with a real length: Note pairs it with iLen, whereas Blip and Tick pair Perc
// with a length of 0. Swapping the two without changing the length as well changes the shape of
// the sound.
Envelope Held(double iAttack, double iRelease) { return Envelope{iAttack, 0.0, 1.0, iRelease, false}; }

// A short pitched blip gliding from iHz0 to iHz1.
void Blip(Buffer& b, double t, double iHz0, double iHz1, double iLen, double iAmp, Wave iWave = Wave::Sine,
          double iCutoff = 0) {
    Tone tone;
    tone.start = t;
    // Zero length leaves no held part, so the blip is only attack and release. That is why iLen
    // goes to Perc below as the release time and not here as the length.
    tone.length = 0;
    tone.hz0 = iHz0;
    tone.hz1 = iHz1;
    tone.wave = iWave;
    tone.amp = iAmp;
    tone.env = Perc(iLen);
    tone.cutoff = iCutoff;
    AddTone(b, tone);
}

// A held note with a soft attack and release.
void Note(Buffer& b, double t, double iHz, double iLen, double iAmp, Wave iWave, double iCutoff = 0,
          double iDetune = 0, double iAttack = 0.01, double iRelease = 0.1) {
    Tone tone;
    tone.start = t;
    // iLen covers only the held part and the release comes on top of it, so a note needs iLen +
    // iRelease of room after t. With iLen 0.35 and iRelease 0.25 that is 0.6 s.
    tone.length = iLen;
    tone.hz0 = iHz;
    tone.wave = iWave;
    tone.amp = iAmp;
    tone.env = Held(iAttack, iRelease);
    tone.cutoff = iCutoff;
    tone.detune = iDetune;
    AddTone(b, tone);
}

// Air moving: band-passed noise sweeping iHz0 -> iHz1, swelling and fading.
void Swish(Buffer& b, Rng& r, double t, double iLen, double iHz0, double iHz1, double iAmp, double iQ = 1.5) {
    Noise n;
    n.start = t;
    // The rise fills the whole held part, so the noise starts fading as soon as it peaks. Rise and
    // release are shares of iLen that add up to 1: an iLen of 0.2 gives 0.07 s of swell and 0.13 s
    // of fade. Change one share and the others must follow, or callers that time a hit against the
    // end of the swish drift off.
    n.length = iLen * 0.35;
    n.amp = iAmp;
    n.hz0 = iHz0;
    n.hz1 = iHz1;
    n.q = iQ;
    n.env = Envelope{iLen * 0.35, 0.0, 1.0, iLen * 0.65, true};
    AddNoise(b, n, r);
}

// A short click of noise (wood, switches).
void Tick(Buffer& b, Rng& r, double t, double iHz, double iAmp, double iLen = 0.012) {
    Noise n;
    n.start = t;
    n.length = 0;
    n.amp = iAmp;
    n.hz0 = iHz;
    n.q = 2.0;
    // The attack is a quarter of Perc's default, 0.5 ms against 2 ms, because with a release of
    // only 12 ms a slower start would blunt the click.
    n.env = Perc(iLen, 0.0005);
    AddNoise(b, n, r);
}

// A glassy chime and a metallic ring (inharmonic FM).
void Chime(Buffer& b, double t, double iHz, double iAmp, double iLen = 0.6) {
    // The last two Bell values are what gives the tone its colour; start, pitch, length and level
    // come from the caller.
    AddBell(b, Bell{t, iHz, iLen, iAmp, 2.0, 1.3});
}
// Built just like Chime. Only the last two Bell values, 1.414 and 3.2 in place of 2.0 and 1.3, and
// the shorter default length set it apart. The ratio that is not a whole number is what makes it
// ring like metal.
void Metal(Buffer& b, double t, double iHz, double iAmp, double iLen = 0.4) {
    AddBell(b, Bell{t, iHz, iLen, iAmp, 1.414, 3.2});
}

// A wooden knock: a damped low tone and a click.
void Knock(Buffer& b, Rng& r, double t, double iHz, double iAmp) {
    // The pitch drops quickly onto iHz from 30% above, and the click sits six times higher at half
    // the level. For iHz 300 and iAmp 0.6 that is a glide from 390 to 300 Hz with a click at 1800
    // Hz and 0.3. Only the click draws from the generator.
    Blip(b, t, iHz * 1.3, iHz, 0.07, iAmp, Wave::Triangle);
    Tick(b, r, t, iHz * 6, iAmp * 0.5);
}

// A growl: low saw wobbling, filtered dark.
void Growl(Buffer& b, Rng& r, double t, double iLen, double iHz, double iAmp) {
    Tone tone;
    tone.start = t;
    // Held part and release are 0.6 and 0.4 of iLen, so the tone lasts iLen overall. DarkRoar
    // passes 0.6, which gives 0.36 s held and 0.24 s of release while the pitch sinks from 70 to
    // 56 Hz.
    tone.length = iLen * 0.6;
    tone.hz0 = iHz;
    tone.hz1 = iHz * 0.8;
    tone.wave = Wave::Saw;
    tone.amp = iAmp;
    tone.env = Envelope{iLen * 0.15, iLen * 0.4, 0.6, iLen * 0.4, true};
    tone.vibratoHz = 23;
    tone.vibratoDepth = 0.9;
    tone.cutoff = 900;
    tone.cutoffEnd = 400;
    AddTone(b, tone);
    Noise rasp;
    rasp.start = t;
    // The rasp uses 0.5 and 0.4 of iLen and so is gone a little before the saw tone, leaving the
    // low voice alone at the end.
    rasp.length = iLen * 0.5;
    rasp.amp = iAmp * 0.35;
    rasp.hz0 = 700;
    rasp.q = 1.2;
    rasp.env = Envelope{iLen * 0.1, 0.0, 1.0, iLen * 0.4, true};
    rasp.tremoloHz = 31;
    rasp.tremoloDepth = 0.7;
    AddNoise(b, rasp, r);
}

// Notes of a chord or run starting at iRoot (MIDI), struck iStep seconds apart.
void Arpeggio(Buffer& b, double t, double iRoot, const std::vector<int>& iSteps, double iStep, double iAmp,
              double iLen = 0.5, bool iBell = true) {
    // Note i starts at t + i * iStep, and notes overlap when iLen is longer than iStep. The
    // recipe's length has to cover the last start plus iLen: ConflateLv1 strikes 72, 76 and 79 at
    // 0, 0.055 and 0.11 s, and with iLen 0.35 it is done by 0.46 s in a buffer of 0.5 s.
    for (size_t i = 0; i < iSteps.size(); ++i) {
        const double hz = Hz(iRoot + iSteps[i]);
        if (iBell) {
            Chime(b, t + iStep * static_cast<double>(i), hz, iAmp, iLen);
        } else {
            // Start and end pitch are equal, so this plain variant does not glide.
            Blip(b, t + iStep * static_cast<double>(i), hz, hz, iLen, iAmp, Wave::Triangle);
        }
    }
}

// A brass-like swell: detuned saws through an opening low-pass.
void Brass(Buffer& b, double t, double iHz, double iLen, double iAmp) {
    Tone tone;
    tone.start = t;
    // The release of 0.15 s follows iLen, so a following note placed right after iLen still
    // overlaps the tail of this one.
    tone.length = iLen;
    tone.hz0 = iHz;
    tone.wave = Wave::Saw;
    tone.amp = iAmp;
    tone.env = Envelope{0.03, 0.2, 0.75, 0.15, true};
    tone.cutoff = 700;
    tone.cutoffEnd = 2600;
    tone.detune = 0.08;
    tone.vibratoHz = 5.5;
    tone.vibratoDepth = 0.08;
    AddTone(b, tone);
}

// A dark organ chord for the other camp.
void Organ(Buffer& b, double t, double iRoot, const std::vector<int>& iSteps, double iLen, double iAmp) {
    for (int step : iSteps) {
        // All steps start together and their levels add up, which is why callers pass small
        // values: three steps at 0.08 can reach about 0.24. The release adds 0.25 s after iLen,
        // which the recipe's length must leave room for.
        Note(b, t, Hz(iRoot + step), iLen, iAmp, Wave::Square, 1400, 0.1, 0.05, 0.25);
    }
}

// One table entry. The length is fixed before drawing starts, because FromRecipe sizes the buffer
// from it, so draw has to fit its layers into that time. Entries that leave out the last two
// fields are one-shots of the Effect class. Fields are filled by position, so their order matters
// to all the tables below.
struct Recipe {
    double seconds;
    std::function<void(Buffer&, Rng&)> draw;
    Category category = Category::Effect;
    bool loop = false;
};

// ---- interface ----
const std::map<std::string, Recipe, std::less<>>& Interface() {
    // Built once on the first call and kept for the life of the program, so references to its
    // recipes stay valid while RenderEffect uses them. std::less<> lets find take a string_view
    // without making a string first.
    static const std::map<std::string, Recipe, std::less<>> table = [] {
        std::map<std::string, Recipe, std::less<>> m;
        const Category ui = Category::Interface;
        // These factories return the draw function itself. The pitch is captured by value because
        // the drawing happens long after the factory has returned, when a reference to iHz would
        // dangle.
        auto press = [](double iHz) {
            return [iHz](Buffer& b, Rng& r) {
                // Pressing glides down and release glides up, so the two halves of a click answer
                // each other: BtnPress falls from 900 to 630 Hz, BtnUp rises from 1200 to 1380 Hz.
                Blip(b, 0, iHz, iHz * 0.7, 0.05, 0.5);
                Tick(b, r, 0, 3500, 0.35);
            };
        };
        auto release = [](double iHz) {
            return [iHz](Buffer& b, Rng& r) {
                Blip(b, 0, iHz, iHz * 1.15, 0.04, 0.4);
                Tick(b, r, 0, 5000, 0.2, 0.008);
            };
        };
        auto rising = [](double iHz) {
            return [iHz](Buffer& b, Rng&) {
                Blip(b, 0, iHz, iHz, 0.08, 0.4, Wave::Triangle);
                // The second note is a fifth higher (ratio 1.5) and enters at 0.06 s, before the
                // 0.08 s release of the first has run out, so the pair sounds joined. Enter plays
                // 660 and then 990 Hz.
                Blip(b, 0.06, iHz * 1.5, iHz * 1.5, 0.12, 0.4, Wave::Triangle);
            };
        };
        auto falling = [](double iHz) {
            return [iHz](Buffer& b, Rng&) {
                // The mirror of rising: the high note comes first. Giving both the same iHz, as
                // ConfirmOpen and ConfirmClose do with 740, makes a matching pair, 740 then 1110
                // Hz and 1110 then 740 Hz.
                Blip(b, 0, iHz * 1.5, iHz * 1.5, 0.07, 0.4, Wave::Triangle);
                Blip(b, 0.06, iHz, iHz * 0.95, 0.1, 0.4, Wave::Triangle);
            };
        };
        m["BtnPress"] = {0.1, press(900), ui};
        m["Press"] = {0.1, press(800), ui};
        m["Click"] = {0.1, press(1000), ui};
        m["Enter"] = {0.25, rising(660), ui};
        m["BtnUp"] = {0.08, release(1200), ui};
        m["SliderClick"] = {0.06, [](Buffer& b, Rng& r) { Tick(b, r, 0, 4200, 0.6, 0.01); Blip(b, 0, 2000, 1800, 0.02, 0.25); }, ui};
        m["GridSelect"] = {0.12, [](Buffer& b, Rng& r) { Knock(b, r, 0, 520, 0.5); Blip(b, 0.01, 1300, 1300, 0.06, 0.2); }, ui};
        m["OnSelect"] = {0.2, rising(880), ui};
        m["CancelSelect"] = {0.2, falling(660), ui};
        m["Cancel"] = {0.2, falling(520), ui};
        m["GridDelete"] = {0.15, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.12, 3000, 600, 0.5, 1.2); Blip(b, 0, 500, 250, 0.08, 0.3); }, ui};
        m["ShowBox"] = {0.2, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.15, 600, 2800, 0.35); Blip(b, 0.05, 700, 1050, 0.1, 0.3, Wave::Triangle); }, ui};
        // ShowBox played backwards: the same sweep and blip with their start and end pitches
        // swapped. A change to one should be carried over to the other to keep them a pair.
        m["HideBox"] = {0.2, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.15, 2800, 600, 0.35); Blip(b, 0.03, 1050, 700, 0.1, 0.3, Wave::Triangle); }, ui};
        m["ConfirmOpen"] = {0.25, rising(740), ui};
        m["ConfirmClose"] = {0.25, falling(740), ui};
        m["HideMenu"] = {0.2, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.18, 2400, 500, 0.45); }, ui};
        m["CannotEnter"] = {0.3, [](Buffer& b, Rng&) {
                                 Blip(b, 0, 220, 200, 0.09, 0.35, Wave::Square, 1200);
                                 Blip(b, 0.12, 185, 165, 0.12, 0.35, Wave::Square, 1200);
                             }, ui};
        m["EditName"] = {0.1, [](Buffer& b, Rng& r) { Tick(b, r, 0, 2500, 0.6, 0.015); Knock(b, r, 0.004, 900, 0.25); }, ui};
        m["NewPoint"] = {0.4, [](Buffer& b, Rng&) { Arpeggio(b, 0, 84, {0, 7, 12}, 0.05, 0.3, 0.3); }, ui};
        m["huanpifu"] = {0.4, [](Buffer& b, Rng& r) {
                             Swish(b, r, 0, 0.25, 800, 4000, 0.3);
                             Chime(b, 0.12, Hz(79), 0.3, 0.3);
                         }, ui};
        m["jiesuopifu"] = {0.6, [](Buffer& b, Rng&) { Arpeggio(b, 0, 72, {0, 4, 7, 12, 16}, 0.06, 0.28, 0.35); }, ui};
        // No class is given here, so this sound takes the default Effect level although it lives
        // in the interface table. The table a recipe sits in has no bearing on its class.
        m["UnlockTiles"] = {0.5, [](Buffer& b, Rng& r) {
                                Noise grind;
                                grind.length = 0.25;
                                grind.amp = 0.5;
                                grind.hz0 = 300;
                                grind.hz1 = 900;
                                grind.q = 0.9;
                                grind.env = Envelope{0.02, 0.0, 1.0, 0.1, true};
                                grind.tremoloHz = 40;
                                grind.tremoloDepth = 0.6;
                                AddNoise(b, grind, r);
                                Chime(b, 0.22, Hz(81), 0.35, 0.25);
                            }};
        // The first visit to a camp: a short fanfare of its own colour.
        m["FirstBK"] = {1.6, [](Buffer& b, Rng& r) {
                            const double root = 62;  // D
                            Brass(b, 0.0, Hz(root), 0.18, 0.22);
                            Brass(b, 0.2, Hz(root + 7), 0.18, 0.22);
                            // Four notes sound at once, so each is softer than the single notes
                            // before: 4 * 0.13 against 0.22. The chord ends at 0.42 + 0.7 + 0.15 =
                            // 1.27 s, which leaves about 0.3 s of the buffer for the reverb to
                            // ring.
                            for (int s : {0, 4, 7, 12}) Brass(b, 0.42, Hz(root + s), 0.7, 0.13);
                            AddSnare(b, 0.0, 0.25, r);
                            AddSnare(b, 0.2, 0.25, r);
                            AddKick(b, 0.42, 0.5);
                            // Reverb has to come last because it works on what is already in the
                            // buffer; layers added after it would stay dry.
                            Reverb(b, 0.25);
                        }, Category::Jingle};
        m["FirstDG"] = {1.6, [](Buffer& b, Rng&) {
                            const double root = 50;
                            Organ(b, 0.0, root, {0, 3, 7}, 0.5, 0.09);
                            // The second chord starts a semitone below the first and changes from
                            // minor (0, 3, 7) to a major seventh (0, 4, 7, 11). With its release
                            // it is over at 0.55 + 0.6 + 0.25 = 1.4 s, inside the 1.6 s buffer.
                            Organ(b, 0.55, root - 1, {0, 4, 7, 11}, 0.6, 0.08);
                            AddKick(b, 0, 0.6, 0.7);
                            // The bell lies two octaves above the first root and strikes together
                            // with the second chord.
                            AddBell(b, Bell{0.55, Hz(root + 24), 0.9, 0.2, 2.76, 2.0});
                            Reverb(b, 0.35, 1.3);
                        }, Category::Jingle};
        return m;
    }();
    return table;
}

// ---- pieces, merges, the board ----
const std::map<std::string, Recipe, std::less<>>& Board() {
    // Same arrangement as in Interface: built on first use, then only read. The class is chosen
    // for each entry, so handling a piece counts as interface while merges and banners take the
    // Effect default.
    static const std::map<std::string, Recipe, std::less<>> table = [] {
        std::map<std::string, Recipe, std::less<>> m;
        const Category ui = Category::Interface;
        m["PickChess"] = {0.12, [](Buffer& b, Rng& r) { Knock(b, r, 0, 620, 0.45); Blip(b, 0.0, 700, 980, 0.05, 0.2); }, ui};
        m["PlaceChess"] = {0.15, [](Buffer& b, Rng& r) { Knock(b, r, 0, 300, 0.6); Tick(b, r, 0, 1800, 0.3, 0.02); }, ui};
        m["PlaceCancel"] = {0.2, [](Buffer& b, Rng& r) { Knock(b, r, 0, 420, 0.4); Blip(b, 0.04, 700, 420, 0.1, 0.25); }, ui};
        // The knock at 0.14 s lands as the 0.16 s swish dies away, so the piece is heard to slide
        // first and then touch down.
        m["ChessMove"] = {0.2, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.16, 900, 1800, 0.5, 1.0); Knock(b, r, 0.14, 340, 0.35); }, ui};
        m["ChessRemove"] = {0.3, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.25, 3500, 400, 0.5, 0.8); Blip(b, 0, 500, 180, 0.15, 0.2); }, ui};
        m["CreateChess"] = {0.3, [](Buffer& b, Rng& r) {
                                Blip(b, 0, 300, 900, 0.06, 0.4);
                                Tick(b, r, 0, 2500, 0.3);
                                Chime(b, 0.05, Hz(88), 0.2, 0.2);
                            }, ui};
        // The same build as CreateChess with lower pitches and a metallic ring in place of the
        // chime, which keeps the two related but easy to tell apart.
        m["CreateZorbel"] = {0.3, [](Buffer& b, Rng& r) {
                                 Blip(b, 0, 250, 700, 0.06, 0.4);
                                 Tick(b, r, 0, 2000, 0.3);
                                 Metal(b, 0.05, Hz(84), 0.18, 0.2);
                             }, ui};
        // Merges rise with the combo tier: a higher root, one more note, a brighter tail.
        m["ConflateLv1"] = {0.5, [](Buffer& b, Rng&) { Arpeggio(b, 0, 72, {0, 4, 7}, 0.055, 0.35, 0.35); }};
        // Each tier's root is a fifth (7 semitones) above the one before, 72, 79 and 86, while the
        // step between notes shrinks from 0.055 to 0.05 to 0.045 s so that the longer runs do not
        // drag.
        m["ConflateLv2"] = {0.6, [](Buffer& b, Rng&) { Arpeggio(b, 0, 79, {0, 4, 7, 12}, 0.05, 0.33, 0.35); }};
        m["ConflateLv3"] = {0.7, [](Buffer& b, Rng& r) {
                                Arpeggio(b, 0, 86, {0, 4, 7, 12, 16}, 0.045, 0.3, 0.4);
                                Noise sparkle;
                                // The sparkle enters while the run is still climbing and ends at
                                // 0.1 + 0.2 + 0.25 = 0.55 s, close to the end of the last chime at
                                // 0.18 + 0.4 = 0.58 s.
                                sparkle.start = 0.1;
                                sparkle.length = 0.2;
                                sparkle.amp = 0.08;
                                sparkle.hz0 = 9000;
                                sparkle.highPass = true;
                                sparkle.env = Envelope{0.05, 0.0, 1.0, 0.25, true};
                                sparkle.tremoloHz = 30;
                                sparkle.tremoloDepth = 0.8;
                                AddNoise(b, sparkle, r);
                            }};
        m["Rankup"] = {0.7, [](Buffer& b, Rng& r) {
                           Swish(b, r, 0, 0.35, 500, 6000, 0.3);
                           // The glide climbs two octaves, from 60 to 84, and the chord at 0.3 s
                           // is built on that same 84, so the rise seems to arrive in it. Moving
                           // either pitch means moving the other.
                           Blip(b, 0, Hz(60), Hz(84), 0.35, 0.25, Wave::Triangle);
                           for (int s : {0, 4, 7}) Chime(b, 0.3, Hz(84 + s), 0.2, 0.4);
                       }};
        m["GetRsrc"] = {0.4, [](Buffer& b, Rng&) {
                            AddBell(b, Bell{0, Hz(93), 0.25, 0.3, 3.1, 1.5});
                            AddBell(b, Bell{0.07, Hz(98), 0.3, 0.3, 3.1, 1.5});
                        }};
        m["BldRefresh"] = {0.5, [](Buffer& b, Rng& r) {
                               Swish(b, r, 0, 0.3, 700, 3500, 0.35);
                               Arpeggio(b, 0.15, 76, {0, 5, 9}, 0.05, 0.25, 0.3);
                           }};
        // Three knocks 0.13 s apart, and the metal ring falls exactly on the third, so the last
        // blow sounds like the one that fastens the building.
        m["BuildingSet"] = {0.5, [](Buffer& b, Rng& r) {
                                Knock(b, r, 0, 220, 0.55);
                                Knock(b, r, 0.13, 240, 0.5);
                                Metal(b, 0.26, Hz(64), 0.25, 0.25);
                                Knock(b, r, 0.26, 200, 0.5);
                            }};
        m["BuildingRemove"] = {0.6, [](Buffer& b, Rng& r) {
                                   AddImpact(b, 0, 0.5, 60, 0.2, r, 0.3);
                                   for (int i = 0; i < 7; ++i) Knock(b, r, 0.05 + 0.06 * i + 0.02 * r.Unit(), 300 + 400 * r.Unit(), 0.22);
                               }};
        // The pitch climbs as the count runs down: 76 for three, 79 for two and 84 for one, the
        // last ringing slightly longer. CountDown54 has no note at all, only a knock, so the tuned
        // part begins at three.
        m["CountDown1"] = {0.3, [](Buffer& b, Rng&) { Blip(b, 0, Hz(84), Hz(84), 0.2, 0.4, Wave::Triangle); }};
        m["CountDown2"] = {0.3, [](Buffer& b, Rng&) { Blip(b, 0, Hz(79), Hz(79), 0.18, 0.4, Wave::Triangle); }};
        m["CountDown3"] = {0.3, [](Buffer& b, Rng&) { Blip(b, 0, Hz(76), Hz(76), 0.18, 0.4, Wave::Triangle); }};
        m["CountDown54"] = {0.3, [](Buffer& b, Rng& r) { Knock(b, r, 0, 800, 0.4); }};
        // The phase banners: a calm horn for moving pieces, drums and horn for the fight.
        m["StageOperate"] = {0.7, [](Buffer& b, Rng&) {
                                 Brass(b, 0, Hz(67), 0.15, 0.2);
                                 Brass(b, 0.17, Hz(72), 0.35, 0.2);
                             }};
        m["StageBattle"] = {0.8, [](Buffer& b, Rng& r) {
                                AddTom(b, 0, 90, 0.5);
                                AddTom(b, 0.12, 90, 0.4);
                                AddKick(b, 0.24, 0.6);
                                Brass(b, 0.24, Hz(62), 0.35, 0.18);
                                Brass(b, 0.24, Hz(69), 0.35, 0.14);
                                AddSnare(b, 0.24, 0.2, r);
                            }};
        // The final false picks triangle blips instead of bells. The last of the four starts at
        // 0.21 s and is done by 0.66 s.
        m["WaveClear"] = {0.8, [](Buffer& b, Rng&) { Arpeggio(b, 0, 76, {0, 4, 7, 12}, 0.07, 0.3, 0.45, false); }};
        m["Victory"] = {2.2, [](Buffer& b, Rng& r) {
                            // Pairs of semitones above the root and note length in seconds.
                            const std::vector<std::pair<int, double>> tune = {{0, 0.15}, {4, 0.15}, {7, 0.15}, {12, 0.5}};
                            double t = 0;
                            for (const auto& [step, len] : tune) {
                                Brass(b, t, Hz(67 + step), len, 0.16);
                                // The next note starts 0.02 s after this one's held part, inside
                                // its release, so the tune has no holes. The four lengths add up
                                // to 0.95 s, and with four gaps the closing chord begins at 1.03
                                // s.
                                t += len + 0.02;
                            }
                            // The closing chord uses the same four steps as the tune, now all at
                            // once and each at 0.09 instead of 0.16. It ends near 1.03 + 0.8 +
                            // 0.15 = 1.98 s, before the buffer's 2.2 s.
                            for (int s : {0, 4, 7, 12}) Brass(b, t, Hz(67 + s), 0.8, 0.09);
                            AddKick(b, t, 0.5);
                            AddSnare(b, t, 0.3, r);
                            Reverb(b, 0.25);
                        }, Category::Jingle};
        m["Failed"] = {2.2, [](Buffer& b, Rng&) {
                           double t = 0;
                           // The melody sinks through 69, 67, 65 and 64, one note every 0.32 s, so
                           // the low minor chord on 50 comes in at 1.28 s.
                           for (int step : {7, 5, 3, 2}) {
                               Note(b, t, Hz(62 + step), 0.3, 0.22, Wave::Triangle, 0, 0.05, 0.02, 0.2);
                               t += 0.32;
                           }
                           for (int s : {0, 3, 7}) Note(b, t, Hz(50 + s), 0.6, 0.14, Wave::Saw, 700, 0.1, 0.05, 0.4);
                           Reverb(b, 0.35, 1.2);
                       }, Category::Jingle};
        return m;
    }();
    return table;
}

// ---- battle ----
// Attacks by class: the last digit of a character id; the first digit is the camp.
void Attack(Buffer& b, Rng& r, int iCamp, int iClass) {
    // Each camp's block returns from every case, so only camps other than 1, 2 and 3 reach the
    // heavy blow at the end. The default cases take in class 4 as well as digits 5 to 9.
    if (iCamp == 1) {
        switch (iClass) {
            case 0:  // sword: a quick cut and a ringing edge
                Swish(b, r, 0, 0.12, 1500, 5000, 0.6, 2.0);
                Metal(b, 0.08, 1900, 0.2, 0.2);
                return;
            case 1:  // guard: shield bash
                AddImpact(b, 0.02, 0.5, 80, 0.3, r, 0.2);
                Metal(b, 0.02, 520, 0.2, 0.25);
                return;
            case 2:  // archer: string twang and the arrow's whistle
                AddPluck(b, 0, 196, 0.2, 0.5, r, 0.8);
                Swish(b, r, 0.03, 0.2, 3500, 2500, 0.3, 8.0);
                return;
            case 3:  // assassin: two fast cuts
                Swish(b, r, 0, 0.07, 2500, 7000, 0.5, 2.5);
                Swish(b, r, 0.09, 0.07, 3000, 8000, 0.5, 2.5);
                return;
            default:  // knight: a heavy lance
                Swish(b, r, 0, 0.18, 500, 1500, 0.5, 1.2);
                // The blow is placed at 0.15 s, near the end of the 0.18 s swing, so the swing
                // leads into it.
                AddImpact(b, 0.15, 0.5, 70, 0.4, r, 0.2);
                return;
        }
    }
    if (iCamp == 2) {
        switch (iClass) {
            case 0:  // wizard: a falling zap
                Blip(b, 0, 1800, 300, 0.2, 0.3, Wave::Saw, 3000);
                AddBell(b, Bell{0.0, 1200, 0.2, 0.2, 1.5, 4.0});
                return;
            case 1:  // priest: a clear chime
                Chime(b, 0, Hz(86), 0.3, 0.3);
                Chime(b, 0.04, Hz(91), 0.2, 0.3);
                return;
            case 2: {  // psychic: a warbling tone
                Tone tone;
                tone.length = 0.15;
                tone.hz0 = 500;
                tone.hz1 = 900;
                tone.amp = 0.4;
                tone.env = Envelope{0.02, 0.1, 0.5, 0.1, true};
                tone.vibratoHz = 18;
                tone.vibratoDepth = 2.0;
                AddTone(b, tone);
                return;
            }
            case 3:  // alchemist: bubbles and a pop
                // Each bubble starts 0.03 s after the last and 300 Hz higher: 400 to 900, 700 to
                // 1200, 1000 to 1500 and 1300 to 1800 Hz. The pop at 0.14 s follows the last one,
                // which starts at 0.09 s.
                for (int i = 0; i < 4; ++i) Blip(b, 0.03 * i, 400 + 300 * i, 900 + 300 * i, 0.03, 0.25);
                AddImpact(b, 0.14, 0.3, 120, 0.6, r, 0.12);
                return;
            default:  // reaper: a deep scythe sweep
                Swish(b, r, 0, 0.22, 400, 2200, 0.5, 1.5);
                Blip(b, 0.05, 110, 70, 0.2, 0.25, Wave::Saw, 500);
                return;
        }
    }
    if (iCamp == 3) {  // the enemy waves: claws, bites and clubs, rougher than the players'
        // The ten possible digits share four sounds by remainder, so class 5 sounds like class 1.
        // The default is remainder 3.
        switch (iClass % 4) {
            case 0:
                Swish(b, r, 0, 0.1, 1200, 3500, 0.5, 1.2);
                Growl(b, r, 0, 0.15, 120, 0.2);
                return;
            case 1:
                AddImpact(b, 0, 0.5, 70, 0.25, r, 0.2);
                return;
            case 2:
                Swish(b, r, 0, 0.14, 2500, 1800, 0.35, 5.0);
                Knock(b, r, 0.12, 300, 0.35);
                return;
            default:
                Growl(b, r, 0, 0.18, 95, 0.3);
                Tick(b, r, 0.1, 1500, 0.4, 0.03);
                return;
        }
    }
    // Leaders and bosses hit hardest.
    Swish(b, r, 0, 0.16, 600, 2400, 0.45, 1.3);
    // The fourth value grows with the class, from 50 for class 0 to 95 for class 9, so leaders
    // with different last digits do not hit alike.
    AddImpact(b, 0.1, 0.6, 50 + 5 * iClass, 0.5, r, 0.2);
}

// The arrival of a character: a short call in the colour of its camp, pitched by its class.
void Arrival(Buffer& b, Rng& r, int iCamp, int iClass) {
    if (iCamp == 1) {
        // Two semitones per class: class 0 calls from 60 and class 3 from 66. The second note
        // follows a fifth above, so the call keeps its shape at any pitch.
        const double root = 60 + 2 * iClass;
        Brass(b, 0, Hz(root), 0.14, 0.22);
        Brass(b, 0.16, Hz(root + 7), 0.4, 0.22);
        AddSnare(b, 0, 0.2, r);
        return;
    }
    if (iCamp == 2) {
        // An octave lower than camp 1 for the same class, with a minor chord (0, 3, 7) and a bell
        // two octaves over the root.
        const double root = 48 + 2 * iClass;
        Organ(b, 0, root, {0, 3, 7}, 0.45, 0.08);
        AddBell(b, Bell{0.05, Hz(root + 24), 0.6, 0.16, 2.76, 2.0});
        return;
    }
    if (iCamp == 3) {
        Growl(b, r, 0, 0.5, 80 + 8 * iClass, 0.4);
        return;
    }
    // Leaders: a drum hit under an ominous chord, each a little apart.
    AddKick(b, 0, 0.7, 0.8);
    // Drum and chord both move with the class, by 6 for the drum and by one semitone for the
    // chord. The steps 0, 6 and 12 stack two tritones, which gives the uneasy sound.
    AddTom(b, 0.15, 70 + 6 * iClass, 0.4);
    Organ(b, 0.05, 40 + iClass, {0, 6, 12}, 0.5, 0.08);
}

}  // namespace

namespace {

// The fixed battle sounds and the skills, by name.
const std::map<std::string, Recipe, std::less<>>& Battle() {
    static const std::map<std::string, Recipe, std::less<>> table = [] {
        std::map<std::string, Recipe, std::less<>> m;
        // This is the plain name with no number after it. It is found in the table before
        // RenderEffect tries to read an id, so it never reaches the Attack function.
        m["Attack"] = {0.25, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.12, 1200, 3500, 0.5, 1.5); Knock(b, r, 0.1, 250, 0.35); }};
        m["BeenHit"] = {0.25, [](Buffer& b, Rng& r) { AddImpact(b, 0, 0.5, 90, 0.35, r, 0.15); }};
        m["BeenMocked"] = {0.35, [](Buffer& b, Rng&) {
                               Tone tone;
                               tone.length = 0.25;
                               tone.hz0 = 500;
                               tone.hz1 = 380;
                               tone.wave = Wave::Square;
                               tone.amp = 0.2;
                               tone.cutoff = 1500;
                               tone.env = Envelope{0.01, 0.1, 0.7, 0.05, true};
                               tone.vibratoHz = 9;
                               tone.vibratoDepth = 1.5;
                               AddTone(b, tone);
                           }};
        m["Cure"] = {0.4, [](Buffer& b, Rng&) { Arpeggio(b, 0, 79, {0, 5, 9}, 0.06, 0.22, 0.3); }};
        m["BeenCured"] = {0.4, [](Buffer& b, Rng& r) {
                              Swish(b, r, 0, 0.3, 2000, 6000, 0.15, 1.0);
                              Chime(b, 0.08, Hz(91), 0.22, 0.3);
                          }};
        m["Armor"] = {0.35, [](Buffer& b, Rng& r) { Metal(b, 0, 700, 0.3, 0.3); Knock(b, r, 0, 260, 0.3); }};
        m["DeadBK"] = {0.6, [](Buffer& b, Rng& r) {
                           Metal(b, 0, 400, 0.3, 0.45);
                           Blip(b, 0.02, Hz(64), Hz(52), 0.4, 0.25, Wave::Triangle);
                           AddImpact(b, 0.2, 0.35, 60, 0.2, r, 0.25);
                       }};
        m["DeadDG"] = {0.6, [](Buffer& b, Rng& r) {
                           Blip(b, 0, Hz(52), Hz(38), 0.45, 0.3, Wave::Saw, 800);
                           Swish(b, r, 0.05, 0.45, 2500, 300, 0.3, 0.8);
                       }};
        // A camp's general arrival borrows the numbered call of class 1: Arrival(1, 1) has its
        // root at 62. Changing that class in Arrival therefore changes this sound too.
        m["ShowBK"] = {0.9, [](Buffer& b, Rng& r) { Arrival(b, r, 1, 1); Reverb(b, 0.2); }};
        m["ShowDG"] = {0.9, [](Buffer& b, Rng& r) { Arrival(b, r, 2, 1); Reverb(b, 0.3); }};
        return m;
    }();
    return table;
}

const std::map<std::string, Recipe, std::less<>>& Skills() {
    static const std::map<std::string, Recipe, std::less<>> table = [] {
        std::map<std::string, Recipe, std::less<>> m;
        // Supply cards: a card flick and a chime of its own pitch.
        const std::vector<std::pair<const char*, int>> supplies = {
            {"Sply1", 0}, {"Sply2", 2}, {"Sply3", 4}, {"Sply4", 5}, {"Sply5", 7},
            {"Sply5_1", 9}, {"Sply6", 11}, {"Sply7", 12}, {"Sply8", 14}};
        for (const auto& [name, step] : supplies) {
            // The copy is needed because a lambda cannot capture a structured binding in C++17. It
            // is also held by value, since the list of supplies is gone by the time the recipe is
            // drawn.
            const int s = step;
            // The steps follow a major scale from 72, so the cards climb in tune: Sply1 chimes at
            // 72, Sply5_1 at 81 and Sply7 an octave above the first, at 84.
            m[name] = {0.4, [s](Buffer& b, Rng& r) {
                           Swish(b, r, 0, 0.1, 2000, 5000, 0.3, 1.5);
                           Chime(b, 0.06, Hz(72 + s), 0.3, 0.3);
                       }};
        }
        m["RemoveBuilding"] = {0.5, [](Buffer& b, Rng& r) {
                                   AddImpact(b, 0, 0.45, 55, 0.3, r, 0.3);
                                   for (int i = 0; i < 5; ++i) Knock(b, r, 0.06 + 0.06 * i, 250 + 300 * r.Unit(), 0.2);
                               }};
        m["AtkFac"] = {0.4, [](Buffer& b, Rng& r) { Metal(b, 0, 900, 0.3, 0.3); Swish(b, r, 0.02, 0.15, 3000, 6000, 0.3, 3.0); }};
        m["AtkStatue"] = {0.4, [](Buffer& b, Rng& r) { Metal(b, 0, 650, 0.3, 0.35); Knock(b, r, 0, 200, 0.3); }};
        m["HPFac"] = {0.4, [](Buffer& b, Rng&) { Arpeggio(b, 0, 74, {0, 7}, 0.06, 0.3, 0.35); }};
        m["HPStatue"] = {0.4, [](Buffer& b, Rng&) { Arpeggio(b, 0, 67, {0, 4, 7}, 0.05, 0.28, 0.35); }};
        m["Absorb"] = {0.5, [](Buffer& b, Rng& r) {
                           Noise suck;
                           suck.length = 0.35;
                           suck.amp = 0.45;
                           suck.hz0 = 4000;
                           suck.hz1 = 300;
                           suck.q = 2.0;
                           // The noise swells for 0.3 of its 0.35 s and then stops within 0.05 s,
                           // the reverse of a normal hit, which makes it sound drawn in. The low
                           // blip at 0.35 s starts just as the swell lets go.
                           suck.env = Envelope{0.3, 0.0, 1.0, 0.05, false};
                           AddNoise(b, suck, r);
                           Blip(b, 0.35, 300, 150, 0.08, 0.3);
                       }};
        m["Arrive"] = {0.5, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.2, 800, 3000, 0.4); AddImpact(b, 0.18, 0.5, 70, 0.3, r, 0.25); }};
        m["BigBoom"] = {0.8, [](Buffer& b, Rng& r) { AddImpact(b, 0, 0.7, 40, 0.7, r, 0.7); Reverb(b, 0.2); }};
        m["BigWind"] = {0.8, [](Buffer& b, Rng& r) {
                            Noise wind;
                            wind.length = 0.5;
                            wind.amp = 0.5;
                            wind.hz0 = 500;
                            wind.hz1 = 1400;
                            wind.q = 1.5;
                            wind.env = Envelope{0.25, 0.0, 1.0, 0.25, true};
                            wind.tremoloHz = 3;
                            wind.tremoloDepth = 0.5;
                            AddNoise(b, wind, r);
                        }};
        m["CanDefense"] = {0.5, [](Buffer& b, Rng& r) { Metal(b, 0, 600, 0.3, 0.45); Swish(b, r, 0, 0.15, 600, 2000, 0.2); }};
        m["Gedang"] = {0.4, [](Buffer& b, Rng& r) { Metal(b, 0, 1100, 0.35, 0.35); Tick(b, r, 0, 4000, 0.4, 0.02); }};
        m["ShieldAttack"] = {0.4, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.1, 600, 1500, 0.3); AddImpact(b, 0.08, 0.5, 75, 0.3, r, 0.2); Metal(b, 0.08, 480, 0.2, 0.3); }};
        m["Chundutilian"] = {0.6, [](Buffer& b, Rng& r) {
                                 for (int i = 0; i < 8; ++i) {
                                     // The random pitch is stored because both ends of the glide
                                     // depend on it; drawing twice would give a start and an end
                                     // that have nothing to do with each other.
                                     const double f = 300 + 900 * r.Unit();
                                     Blip(b, 0.05 * i, f, f * 1.8, 0.035, 0.22);
                                 }
                                 Chime(b, 0.4, Hz(84), 0.25, 0.2);
                             }};
        m["Jisulianjin"] = {0.45, [](Buffer& b, Rng& r) {
                                for (int i = 0; i < 8; ++i) {
                                    const double f = 500 + 1000 * r.Unit();
                                    Blip(b, 0.03 * i, f, f * 2.0, 0.025, 0.22);
                                }
                                // The eight bubbles start from 0 to 0.21 s, 0.03 s apart, so the
                                // bang at 0.25 s comes right after the last one.
                                AddImpact(b, 0.25, 0.3, 130, 0.5, r, 0.12);
                            }};
        m["ColdStorm"] = {0.8, [](Buffer& b, Rng& r) {
                              Noise gale;
                              gale.length = 0.5;
                              gale.amp = 0.4;
                              gale.hz0 = 2000;
                              gale.hz1 = 5000;
                              gale.q = 2.0;
                              gale.env = Envelope{0.2, 0.0, 1.0, 0.25, true};
                              gale.tremoloHz = 5;
                              gale.tremoloDepth = 0.5;
                              AddNoise(b, gale, r);
                              // Five bells spread over the gale at 0.08, 0.19, 0.30, 0.41 and 0.52
                              // s. Their pitches come from the generator after the gale has used
                              // it, so swapping the two layers would change both.
                              for (int i = 0; i < 5; ++i) AddBell(b, Bell{0.08 + 0.11 * i, Hz(96 + r.Below(6)), 0.2, 0.12, 3.7, 1.0});
                          }};
        m["CopyZorbel"] = {0.5, [](Buffer& b, Rng&) {
                               Chime(b, 0, Hz(84), 0.25, 0.3);
                               Chime(b, 0.12, Hz(84), 0.25, 0.3);
                               Blip(b, 0, 400, 1200, 0.2, 0.15, Wave::Triangle);
                           }};
        m["DGSickle"] = {0.45, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.25, 500, 2500, 0.5, 1.8); Blip(b, 0.05, 140, 90, 0.2, 0.2, Wave::Saw, 600); }};
        m["DGSickle_Kill"] = {0.55, [](Buffer& b, Rng& r) {
                                  Swish(b, r, 0, 0.22, 500, 2800, 0.5, 1.8);
                                  AddImpact(b, 0.2, 0.5, 60, 0.5, r, 0.25);
                              }};
        m["DeadSlash"] = {0.5, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.2, 1000, 5000, 0.55, 1.6); AddImpact(b, 0.17, 0.5, 55, 0.4, r, 0.25); }};
        m["KillSeason"] = {0.55, [](Buffer& b, Rng& r) {
                               Swish(b, r, 0, 0.2, 400, 2000, 0.5, 1.4);
                               // The second sweep runs the first one backwards, 2000 down to 400,
                               // and starts just before the first has ended, so it sounds like one
                               // swing out and back.
                               Swish(b, r, 0.18, 0.2, 2000, 400, 0.4, 1.4);
                               Blip(b, 0.1, 110, 60, 0.3, 0.2, Wave::Saw, 500);
                           }};
        m["KillToDeath"] = {0.55, [](Buffer& b, Rng& r) { AddImpact(b, 0, 0.7, 45, 0.6, r, 0.4); Metal(b, 0, 300, 0.2, 0.4); }};
        m["Kantan"] = {0.4, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.12, 1500, 4500, 0.5, 1.8); Knock(b, r, 0.1, 200, 0.4); }};
        m["Jianshudashi"] = {0.5, [](Buffer& b, Rng& r) {
                                 // Four cuts of 0.07 s every 0.08 s leave a gap of about 0.01 s
                                 // between them. Each starts 500 Hz higher than the last, from
                                 // 2500 to 4000, and all end at 7000. The ring at 0.32 s falls
                                 // where a fifth cut would come.
                                 for (int i = 0; i < 4; ++i) Swish(b, r, 0.08 * i, 0.07, 2500 + 500 * i, 7000, 0.45, 2.5);
                                 Metal(b, 0.32, 2100, 0.2, 0.15);
                             }};
        m["ShapeSword"] = {0.5, [](Buffer& b, Rng& r) { Swish(b, r, 0, 0.2, 800, 4000, 0.25); Metal(b, 0.15, 1500, 0.3, 0.35); }};
        m["Lengjian"] = {0.45, [](Buffer& b, Rng& r) {
                             AddPluck(b, 0, 220, 0.2, 0.4, r, 0.9);
                             Swish(b, r, 0.03, 0.25, 5000, 3500, 0.3, 9.0);
                             AddBell(b, Bell{0.25, Hz(100), 0.2, 0.15, 3.7, 1.0});
                         }};
        m["Exploit"] = {0.45, [](Buffer& b, Rng& r) {
                            Swish(b, r, 0, 0.1, 2000, 6000, 0.45, 2.0);
                            AddBell(b, Bell{0.08, Hz(95), 0.3, 0.25, 3.1, 1.5});
                        }};
        m["DarkRoar"] = {0.7, [](Buffer& b, Rng& r) { Growl(b, r, 0, 0.6, 70, 0.5); }};
        m["GetMad"] = {0.6, [](Buffer& b, Rng& r) {
                           Growl(b, r, 0, 0.5, 90, 0.4);
                           Blip(b, 0, 80, 240, 0.45, 0.15, Wave::Saw, 900);
                       }};
        m["Hungry"] = {0.5, [](Buffer& b, Rng& r) {
                           Growl(b, r, 0, 0.25, 100, 0.3);
                           Knock(b, r, 0.25, 350, 0.5);
                           Knock(b, r, 0.36, 330, 0.45);
                       }};
        m["Mock"] = {0.45, [](Buffer& b, Rng&) {
                         Tone tone;
                         tone.length = 0.3;
                         tone.hz0 = 420;
                         tone.hz1 = 600;
                         tone.wave = Wave::Square;
                         tone.amp = 0.2;
                         tone.cutoff = 1600;
                         tone.env = Envelope{0.01, 0.1, 0.7, 0.08, true};
                         tone.vibratoHz = 8;
                         tone.vibratoDepth = 2.0;
                         AddTone(b, tone);
                     }};
        m["GoToDark"] = {0.7, [](Buffer& b, Rng& r) {
                             Blip(b, 0, Hz(60), Hz(36), 0.6, 0.3, Wave::Saw, 700);
                             Swish(b, r, 0, 0.5, 3000, 200, 0.3, 1.0);
                         }};
        m["DeathContract"] = {0.8, [](Buffer& b, Rng&) {
                                  // Steps of one semitone and a tritone clash on purpose with the
                                  // root at 43, while the bell at 55 doubles that root an octave
                                  // higher.
                                  Organ(b, 0, 43, {0, 1, 6}, 0.4, 0.1);
                                  AddBell(b, Bell{0.0, Hz(55), 0.8, 0.3, 2.76, 3.0});
                              }};
        m["Zhoushu"] = {0.6, [](Buffer& b, Rng&) {
                            Tone tone;
                            tone.length = 0.4;
                            tone.hz0 = 260;
                            tone.hz1 = 200;
                            tone.wave = Wave::Saw;
                            tone.amp = 0.3;
                            tone.cutoff = 900;
                            tone.env = Envelope{0.1, 0.2, 0.6, 0.15, true};
                            tone.vibratoHz = 6;
                            tone.vibratoDepth = 1.2;
                            tone.detune = 0.3;
                            AddTone(b, tone);
                        }};
        m["Zuiechengfa"] = {0.7, [](Buffer& b, Rng& r) {
                                Organ(b, 0, 45, {0, 6}, 0.25, 0.1);
                                AddImpact(b, 0.15, 0.6, 50, 0.5, r, 0.35);
                                AddBell(b, Bell{0.15, Hz(57), 0.5, 0.2, 2.76, 2.5});
                            }};
        m["HolyDefense"] = {0.7, [](Buffer& b, Rng&) {
                                // Four notes of 0.08 each add up to about 0.32. Their slow attack
                                // of 0.08 s lets the chord bloom, and with the release it lasts
                                // 0.35 + 0.25 = 0.6 s of the 0.7 s buffer.
                                for (int s : {0, 4, 7, 12}) Note(b, 0, Hz(72 + s), 0.35, 0.08, Wave::Triangle, 0, 0.06, 0.08, 0.25);
                                Chime(b, 0.05, Hz(96), 0.15, 0.5);
                            }};
        m["HolyPunish"] = {0.6, [](Buffer& b, Rng& r) {
                               Chime(b, 0, Hz(84), 0.3, 0.5);
                               AddImpact(b, 0.08, 0.5, 70, 0.6, r, 0.3);
                           }};
        m["Shenshengshenpan"] = {0.8, [](Buffer& b, Rng& r) {
                                     for (int s : {0, 7, 12}) Chime(b, 0, Hz(79 + s), 0.2, 0.6);
                                     AddImpact(b, 0.2, 0.6, 45, 0.8, r, 0.45);
                                     Reverb(b, 0.25);
                                 }};
        m["SoftDefense"] = {0.5, [](Buffer& b, Rng&) {
                                for (int s : {0, 5, 9}) Note(b, 0, Hz(74 + s), 0.25, 0.09, Wave::Sine, 0, 0.1, 0.06, 0.2);
                            }};
        m["SoftImpact"] = {0.4, [](Buffer& b, Rng& r) { AddImpact(b, 0, 0.5, 110, 0.25, r, 0.25); Chime(b, 0, Hz(79), 0.15, 0.25); }};
        // The flight of a soft impact: a steady whoosh that loops for as long as the flight lasts.
        m["SoftImpact_Fly"] = {0.5, [](Buffer& b, Rng& r) {
                                   Noise air;
                                   // Has to cover the recipe's 0.5 s plus the 0.1 s overlap that
                                   // FromRecipe draws for loops. If it were shorter, the
                                   // cross-fade would blend in silence and the loop would dip at
                                   // its start.
                                   air.length = 0.6;
                                   air.amp = 0.5;
                                   air.hz0 = 1400;
                                   air.q = 1.2;
                                   // No attack and no release: the level must be as steady at the
                                   // end as at the start, or every pass of the loop would be heard
                                   // as a pulse.
                                   air.env = Envelope{0.0, 0.0, 1.0, 0.0, false};
                                   // At 8 Hz, the 0.5 s loop holds exactly four flutters, so the
                                   // rhythm carries on across the join. Another rate should also
                                   // give a whole number of cycles in the loop's length.
                                   air.tremoloHz = 8;  // the air flutters past
                                   air.tremoloDepth = 0.4;
                                   AddNoise(b, air, r);
                               }, Category::Effect, true};
        m["Summon"] = {0.7, [](Buffer& b, Rng& r) {
                           Swish(b, r, 0, 0.45, 300, 3000, 0.35);
                           Blip(b, 0, Hz(48), Hz(72), 0.45, 0.2, Wave::Triangle);
                           // Swish and glide both last 0.45 s, and the impact is set to that
                           // moment so that the rise ends in it.
                           AddImpact(b, 0.45, 0.35, 90, 0.5, r, 0.2);
                       }};
        // Returns a draw function like the factories in Interface, with iLow captured by value for
        // the later call. Only the kick uses iLow; crack and rumble are the same for all callers.
        // The rumble is the longest layer, 0.02 + 0.2 + 0.5 = 0.72 s, so a recipe using this needs
        // more than that.
        auto thunder = [](double iLow) {
            return [iLow](Buffer& b, Rng& r) {
                Noise crack;
                crack.length = 0.02;
                crack.amp = 0.8;
                crack.hz0 = 6000;
                crack.highPass = true;
                crack.env = Perc(0.08, 0.0005);
                AddNoise(b, crack, r);
                Noise rumble;
                rumble.start = 0.02;
                rumble.length = 0.2;
                rumble.amp = 0.7;
                rumble.hz0 = 400;
                rumble.hz1 = 120;
                rumble.env = Envelope{0.01, 0.0, 1.0, 0.5, true};
                rumble.tremoloHz = 11;
                rumble.tremoloDepth = 0.6;
                AddNoise(b, rumble, r);
                AddKick(b, 0.01, 0.4, iLow);
            };
        };
        m["Thunder"] = {0.8, thunder(0.8)};
        // The factory is captured by value because it is a local of the lambda that fills the
        // table and no longer exists when this recipe is drawn.
        m["Tenbatsu"] = {0.9, [thunder](Buffer& b, Rng& r) {
                             thunder(0.7)(b, r);
                             Chime(b, 0, Hz(88), 0.2, 0.5);
                         }};
        m["MoonTetem"] = {0.7, [](Buffer& b, Rng&) {
                              // The bells climb in fourths (5 semitones) through 81, 86, 91 and
                              // 96, one every 0.08 s, over a soft low note.
                              for (int i = 0; i < 4; ++i) AddBell(b, Bell{0.08 * i, Hz(81 + 5 * i), 0.5, 0.15, 2.0, 0.8});
                              Note(b, 0, Hz(57), 0.4, 0.12, Wave::Sine, 0, 0.12, 0.1, 0.2);
                          }};
        m["WindTotem"] = {0.7, [](Buffer& b, Rng& r) {
                              Noise wind;
                              wind.length = 0.4;
                              wind.amp = 0.35;
                              wind.hz0 = 700;
                              wind.hz1 = 1600;
                              wind.q = 1.5;
                              wind.env = Envelope{0.2, 0.0, 1.0, 0.2, true};
                              wind.tremoloHz = 4;
                              wind.tremoloDepth = 0.5;
                              AddNoise(b, wind, r);
                              for (int i = 0; i < 3; ++i) Knock(b, r, 0.1 + 0.13 * i, 500 + 150 * i, 0.3);
                          }};
        m["Jinxianfeng"] = {0.5, [](Buffer& b, Rng& r) {
                                Swish(b, r, 0, 0.3, 900, 4000, 0.45, 1.2);
                                Swish(b, r, 0.12, 0.25, 1200, 5000, 0.35, 1.2);
                            }};
        return m;
    }();
    return table;
}

// Trims the silence a recipe's buffer ends with, keeping a short tail.
void TrimTail(Buffer& ioBuf) {
    size_t last = ioBuf.size();
    float peak = 0;
    for (float v : ioBuf) peak = std::max(peak, std::abs(v));
    // A thousandth of the peak, or 60 dB below it. Measuring against the peak makes the cut
    // independent of how loud the recipe happened to draw.
    const float floor = peak * 0.001f;
    // The comparison includes equality so that a buffer of zeros, where peak and floor are both 0,
    // is walked back to its start. The last > 0 test comes first and keeps the index from running
    // below zero.
    while (last > 0 && std::abs(ioBuf[last - 1]) <= floor) {
        --last;
    }
    // Ten milliseconds stay after the last audible sample, but never more than the buffer held. A
    // sound of 0.5 s that falls silent at 0.32 s is cut to 0.33 s.
    const size_t keep = std::min(ioBuf.size(), last + static_cast<size_t>(Samples(0.01)));
    // No result is shorter than 30 ms. A silent buffer comes out as 30 ms of zeros, and resize
    // pads with zeros if the buffer has to grow.
    ioBuf.resize(std::max<size_t>(keep, static_cast<size_t>(Samples(0.03))));
}

// Runs a recipe from the tables or one made on the spot by RenderEffect. One-shots are trimmed and
// faded; loops skip both steps, since either would break the join between end and start. The
// result keeps known = true unless the caller changes it.
Rendered FromRecipe(std::string_view iKey, const Recipe& iRecipe) {
    Rendered out;
    out.category = iRecipe.category;
    out.loop = iRecipe.loop;
    // Seeded anew for each sound from its whole key, so a sound does not depend on what was
    // rendered before it. Adding, removing or moving a random draw inside a recipe changes
    // everything drawn after it in that recipe.
    Rng rng(Seed(iKey));
    if (iRecipe.loop) {
        // Drawn a little past its length; the overrun is cross-faded into the start so that the
        // last sample runs on into the first.
        const size_t length = static_cast<size_t>(Samples(iRecipe.seconds));
        const size_t overlap = static_cast<size_t>(Samples(0.1));
        out.samples.assign(length + overlap, 0.0f);
        iRecipe.draw(out.samples, rng);
        // At i = 0 the sample becomes the one at index length, which was drawn right after the
        // last one kept, so playback runs from end to start without a jump. By the end of the
        // overlap only the original start is left, and the rest of the loop follows on from it.
        for (size_t i = 0; i < overlap; ++i) {
            // A quarter turn from 0 towards pi/2. The squares of sine and cosine add up to 1, so
            // two unrelated stretches of noise keep an even loudness while they cross; halfway,
            // both weigh about 0.71.
            const double u = 0.5 * kPi * static_cast<double>(i) / static_cast<double>(overlap);
            out.samples[i] = static_cast<float>(out.samples[i] * std::sin(u) + out.samples[length + i] * std::cos(u));
        }
        // The overrun is dropped only after the loop above has read it, and the loop is then
        // exactly the recipe's length.
        out.samples.resize(length);
        return out;
    }
    // Starts from zeros because the layers are added onto whatever the buffer holds.
    out.samples.assign(static_cast<size_t>(Samples(iRecipe.seconds)), 0.0f);
    iRecipe.draw(out.samples, rng);
    TrimTail(out.samples);
    // Comes after the trim so that it shapes the end that is really played. It also smooths a
    // sound that was still ringing when its buffer ran out.
    Fade(out.samples, 0.001, 0.008);
    return out;
}

// "Attack123" -> 123; -1 when the rest is not a whole number.
int IdAfter(std::string_view iKey, std::string_view iPrefix) {
    // A bare prefix with no digits is turned away here too. The substr call is fine with a key
    // shorter than the prefix: it returns what there is, and the comparison fails.
    if (iKey.substr(0, iPrefix.size()) != iPrefix || iKey.size() == iPrefix.size()) {
        return -1;
    }
    int id = 0;
    for (char c : iKey.substr(iPrefix.size())) {
        // The size test runs before the multiplication, so id is at most 100000 there and the
        // result at most 1000009, well within an int. Longer numbers are refused instead of
        // overflowing.
        if (c < '0' || c > '9' || id > 100000) {
            return -1;
        }
        // For "123" the value goes 1, 12, 123. Leading zeros are accepted and have no effect.
        id = id * 10 + (c - '0');
    }
    return id;
}

}  // namespace

// Always returns a sound, falling back step by step. The tables see only the name after the first
// slash, while the full key goes on to FromRecipe as the seed, so the same name in two folders
// shares a recipe but gets different noise. iSeconds matters only to the last fallback; recipes
// carry their own length.
Rendered RenderEffect(std::string_view iKey, double iSeconds) {
    const size_t slash = iKey.find('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : iKey.substr(0, slash);
    const std::string_view name = slash == std::string_view::npos ? iKey : iKey.substr(slash + 1);
    // The tables are searched in this order and the first match wins, so a name that appears in
    // two of them would be taken from the earlier one. The folder plays no part here.
    for (const auto* table : {&Interface(), &Board(), &Battle(), &Skills()}) {
        if (const auto it = table->find(name); it != table->end()) {
            return FromRecipe(iKey, it->second);
        }
    }
    if (folder == "Battle") {
        // The hundreds give the camp and the last digit the class: Attack123 is camp 1, class 3,
        // and the tens digit is ignored. An id such as 1203 gives camp 12 and so gets the leaders'
        // blow. Without the "Battle" folder a numbered name goes straight to the fallback.
        if (const int id = IdAfter(name, "Attack"); id >= 0) {
            return FromRecipe(iKey, Recipe{0.4, [id](Buffer& b, Rng& r) { Attack(b, r, id / 100, id % 10); }});
        }
        if (const int id = IdAfter(name, "Show"); id >= 0) {
            return FromRecipe(iKey, Recipe{0.9, [id](Buffer& b, Rng& r) {
                                               // Reverb is added here and not in Arrival, so
                                               // callers can choose their own amount, as ShowDG
                                               // does with 0.3.
                                               Arrival(b, r, id / 100, id % 10);
                                               Reverb(b, 0.2);
                                           }});
        }
    }
    // A name no recipe knows yet still sounds like something: a soft blip of the listed length,
    // pitched by its name so that two unknown sounds differ.
    const double seconds = std::clamp(iSeconds, 0.05, 2.0);
    // The remainder is below 800, which keeps the pitch under 1200 Hz. The same key gives the same
    // pitch on every run.
    const double hz = 400.0 + static_cast<double>(Seed(iKey) % 800);
    Rendered unknown = FromRecipe(iKey, Recipe{seconds, [hz, seconds](Buffer& b, Rng& r) {
                                       // The release takes 0.6 of the clamped length, so a listed
                                       // 0.5 s gives a 0.3 s blip and leaves the rest for TrimTail
                                       // to cut.
                                       Blip(b, 0, hz, hz * 0.8, seconds * 0.6, 0.4, Wave::Triangle);
                                       Tick(b, r, 0, hz * 4, 0.2);
                                   }});
    // Set after rendering because FromRecipe leaves the default of true; this flag is how a caller
    // can tell that no recipe matched the key.
    unknown.known = false;
    return unknown;
}

}  // namespace Sound
