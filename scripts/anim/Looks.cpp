// The looks: each skeleton path is matched to an effect made of a few moving elements, in the
// colours of the art (camp 1 steel blue and gold, camp 2 violet and jade, enemies rust and
// crimson, bosses black and ember).

#include "Rig.h"

#include <cmath>
#include <functional>
#include <string_view>

namespace Anim {
namespace {

using Ease = SkeletonData::Ease;
using Property = SkeletonData::Property;
using Shape = SkeletonData::Shape;

constexpr float kPi = 3.14159265f;

// Hex is a plain function, not constexpr, so the palettes below may be filled in only as the
// program starts. Static objects in other source files must not count on them during their own
// construction.
Color Hex(uint32_t iRgb) { return Color::FromRgb(iRgb); }

const Palette kGold{Hex(0xF2C14E), Hex(0xFFE27A), Hex(0xC8793A)};
const Palette kHoly{Hex(0xFFF1B0), Hex(0xFFFFFF), Hex(0xF2C14E)};
const Palette kSteel{Hex(0x3E7BD6), Hex(0xD8E6FA), Hex(0x1E3F78)};
const Palette kIce{Hex(0x7FD8FF), Hex(0xFFFFFF), Hex(0x3E7BD6)};
const Palette kThunder{Hex(0x9FE8FF), Hex(0xFFFFFF), Hex(0x6F86A8)};
const Palette kJade{Hex(0x2F8F6A), Hex(0xC9F2DE), Hex(0x17483A)};
const Palette kViolet{Hex(0x8A5CD6), Hex(0xFF8FD0), Hex(0x3A2458)};
const Palette kDark{Hex(0x6A3CA8), Hex(0xB8B8CC), Hex(0x15151C)};
const Palette kEmber{Hex(0xFF7A2E), Hex(0xFFE27A), Hex(0x6E3A1E)};
const Palette kCrimson{Hex(0xFF5C5C), Hex(0xFFD0C0), Hex(0x8A1E1E)};
const Palette kStone{Hex(0x8FA07A), Hex(0xDCE6C8), Hex(0x3A4A2E)};
const Palette kGrey{Hex(0x9AA0AE), Hex(0xE8EEF6), Hex(0x3A3A46)};
const Palette kCyan{Hex(0x5CE0E6), Hex(0xE0FFFF), Hex(0x1E6A78)};

// Looping motion for Idle clips: the value at the end equals the one at the start.
void Pulse(Rig& r, const Clip& c, int p, float iFrom, float iTo) {
    // Pulse writes only Scale and Breathe only Alpha, so both can run on one part in the same
    // clip. Both peak at 0.5, so a part that has both, as in Glow, is largest when it is
    // brightest.
    r.Track(c, p, Property::Scale, {{0, iFrom}, {0.5f, iTo}, {1, iFrom}});
}
void Breathe(Rig& r, const Clip& c, int p, float iFrom, float iTo) {
    r.Track(c, p, Property::Alpha, {{0, iFrom}, {0.5f, iTo}, {1, iFrom}});
}

// A soft light in the middle.
void Glow(Rig& r, const Palette& pal, float iRadius, Vec2 iAt = {}) {
    // Radii are given in units of r.Unit(), while AddPart takes full width and height, hence the
    // doubling: a radius of 0.9 makes a part 1.8 units across.
    const float d = 2.0f * iRadius * r.Unit();
    const int p = r.AddPart(Shape::Glow, {d, d}, iAt, pal.main, 0.9f);
    for (const Clip& c : r.Clips()) {
        if (c.role == Role::Idle) {
            Pulse(r, c, p, 1.0f, 1.12f);
            Breathe(r, c, p, 0.8f, 1.0f);
        } else if (c.role == Role::Play || c.role == Role::Level) {
            // Play and Level overshoot to 1.2 in the first quarter and settle back to the part's
            // own size. The remaining roles get no scale keys here and move by Envelope alone.
            r.Track(c, p, Property::Scale, {{0, 0.3f}, {0.25f, 1.2f, 0, 0, Ease::Out}, {1, 1.0f}});
        }
        r.Envelope(c, p);
    }
}

// A wave that spreads from the middle.
void Ring(Rig& r, const Palette& pal, float iRadius, float iDelay = 0) {
    const float d = 2.0f * iRadius * r.Unit();
    const int p = r.AddPart(Shape::Ring, {d, d}, {}, pal.light, 0.9f);
    for (const Clip& c : r.Clips()) {
        if (c.role == Role::Idle) {
            Pulse(r, c, p, 0.92f, 1.04f);
            Breathe(r, c, p, 0.55f, 0.9f);
        } else if (c.role != Role::Appear) {
            // The delay shifts the first two keys but the last stays at 1, so iDelay has to stay
            // below 0.4 for the keys to keep their order. A delay of 0.2 gives keys at 0.2, 0.8
            // and 1. Idle clips ignore the delay.
            r.Track(c, p, Property::Scale, {{iDelay, 0.15f}, {iDelay + 0.6f, 1.1f, 0, 0, Ease::Out}, {1, 1.2f}});
            // The ring is fully visible 0.05 after its start and then fades to nothing while it is
            // still spreading, so it is gone when it reaches its largest size.
            r.Track(c, p, Property::Alpha, {{iDelay, 0}, {iDelay + 0.05f, 1}, {1, 0, 0, 0, Ease::In}});
            r.Tint(c, p, {{iDelay, pal.light}, {1, pal.main}});
        }
        // Appear has no keys of its own above, so Envelope is all that drives it. Idle, Play and
        // Level already carry their full alpha course and are left without it.
        if (c.role == Role::Appear || c.role == Role::Fall) r.Envelope(c, p);
    }
}

// An eight-rayed flash; it turns by an eighth of a turn per loop, which looks the same.
void Burst(Rig& r, const Palette& pal, float iRadius) {
    const float d = 2.0f * iRadius * r.Unit();
    const int p = r.AddPart(Shape::Star, {d, d}, {}, pal.light);
    for (const Clip& c : r.Clips()) {
        if (c.role == Role::Idle) {
            // Linear on both keys keeps the turning speed constant; any easing would make the star
            // hesitate each time the loop restarts.
            r.Track(c, p, Property::Rotate, {{0, 0, 0, 0, Ease::Linear}, {1, -45, 0, 0, Ease::Linear}});
            Breathe(r, c, p, 0.6f, 1.0f);
        } else {
            r.Track(c, p, Property::Scale, {{0, 0.1f}, {0.2f, 1.15f, 0, 0, Ease::Out}, {1, 0.8f}});
            // A clip that is not looped has no seam to hide, so this turn need not be a multiple
            // of 45 degrees and can slow down towards its end.
            r.Track(c, p, Property::Rotate, {{0, 0}, {1, -40, 0, 0, Ease::Out}});
            r.Tint(c, p, {{0, Color::White()}, {0.5f, pal.light}, {1, pal.main}});
        }
        r.Envelope(c, p);
    }
}

// Streaks out from the middle (pivot at their inner end).
void Rays(Rig& r, const Palette& pal, int iCount, float iLength, float iTurn = 0) {
    const float length = iLength * r.Unit();
    for (int i = 0; i < iCount; ++i) {
        // The rays share the full circle evenly from iTurn on: 8 rays with a turn of 22.5 stand at
        // 22.5, 67.5 and so on up to 337.5. Colours alternate by index, so an even count is needed
        // to keep the last ray from matching the first.
        const float angle = iTurn + 360.0f * static_cast<float>(i) / static_cast<float>(iCount);
        const int p = r.AddPart(Shape::Streak, {length, length * 0.22f}, {}, i % 2 ? pal.main : pal.light, 0.9f,
                                angle, {0.0f, 0.5f});
        // The rays fall into three groups with phase 0, 1/3 and 2/3. In Idle they start at lengths
        // 0.7, 0.8 and 0.9 and reach 1.0, 0.9 and 0.8 halfway, so the third group shrinks while
        // the others grow and the rays do not beat as one.
        const float phase = static_cast<float>(i % 3) / 3.0f;
        for (const Clip& c : r.Clips()) {
            if (c.role == Role::Idle) {
                r.Track(c, p, Property::Scale,
                        {{0, 0.7f + 0.3f * phase, 0.8f}, {0.5f, 1.0f - 0.3f * phase, 1.0f}, {1, 0.7f + 0.3f * phase, 0.8f}});
            } else {
                // The first value stretches the ray along its length, the second across it. Each
                // group reaches full length slightly later than the one before (0.35, 0.38, 0.42),
                // then all grow a little longer while thinning to 0.4 of their width.
                r.Track(c, p, Property::Scale, {{0, 0.05f, 1}, {0.35f + 0.1f * phase, 1.0f, 1, 0, Ease::Out}, {1, 1.15f, 0.4f}});
            }
            r.Envelope(c, p);
        }
    }
}

// Claw or blade marks drawn across, one after another.
void Slashes(Rig& r, const Palette& pal, int iCount, float iAngle, float iLength = 1.7f) {
    const float length = iLength * r.Unit();
    for (int i = 0; i < iCount; ++i) {
        // Centres the set of marks on the middle: three marks get offsets of -0.32, 0 and 0.32
        // units, two get -0.16 and 0.16.
        const float offset = (static_cast<float>(i) - 0.5f * static_cast<float>(iCount - 1)) * 0.32f * r.Unit();
        const float rad = iAngle * kPi / 180.0f;
        // The offset runs at right angles to the stroke, so the marks lie side by side at whatever
        // angle is asked for, while the vector below follows the stroke and gives the direction of
        // the cut.
        const Vec2 across(-std::sin(rad) * offset, std::cos(rad) * offset);
        const Vec2 along(std::cos(rad) * 0.35f * r.Unit(), std::sin(rad) * 0.35f * r.Unit());
        const int p = r.AddPart(Shape::Streak, {length, length * 0.16f}, across, i % 2 ? pal.light : pal.main, 1.0f,
                                iAngle);
        // Each mark starts 0.08 after the one before. The scale keys below need start + 0.25 to
        // stay under 1, and the tint ends at start + 0.35; with three marks the last start is
        // 0.16, well inside.
        const float start = 0.08f * static_cast<float>(i);
        for (const Clip& c : r.Clips()) {
            if (c.role == Role::Idle) {
                Breathe(r, c, p, 0.35f, 0.8f);
            } else {
                // The mark starts 0.35 units behind its place and overshoots it by about a tenth
                // of a unit, while the scale track draws it out from almost nothing, which reads
                // as a blade passing through.
                r.Track(c, p, Property::Translate,
                        {{start, -along.x, -along.y}, {start + 0.3f, along.x * 0.3f, along.y * 0.3f, 0, Ease::Out}});
                r.Track(c, p, Property::Scale, {{start, 0.05f, 1}, {start + 0.25f, 1, 1, 0, Ease::Out}, {1, 1.05f, 0.5f}});
                r.Tint(c, p, {{start, Color::White()}, {start + 0.35f, i % 2 ? pal.light : pal.main}});
            }
            r.Envelope(c, p);
        }
    }
}

// Small lights rising (or falling, iRise < 0) across the box, each at its own phase; they wrap
// so that a loop has no seam.
void Motes(Rig& r, const Palette& pal, int iCount, float iRise, float iSpread = 0.75f, float iSize = 0.14f) {
    const float unit = r.Unit();
    for (int i = 0; i < iCount; ++i) {
        // Stepping by 0.618 and keeping the fraction gives 0, 0.618, 0.236, 0.854 and so on, which
        // scatters the motes over the width without a random source. The look is therefore the
        // same each time it is built.
        const float x = (std::fmod(static_cast<float>(i) * 0.618f, 1.0f) * 2.0f - 1.0f) * iSpread * unit;
        const float phase = std::fmod(static_cast<float>(i) * 0.37f, 1.0f);
        const float d = iSize * unit * (0.8f + 0.4f * std::fmod(static_cast<float>(i) * 0.29f, 1.0f));
        const int p = r.AddPart(i % 3 == 0 ? Shape::Glow : Shape::Circle, {d, d}, {x, 0}, i % 2 ? pal.light : pal.main);
        // A negative iRise swaps the two ends, so the same keys make the motes fall. A smaller
        // value shortens the path: 0.6 runs from -0.48 to 0.48 units.
        const float low = -0.8f * unit * iRise;
        const float high = 0.8f * unit * iRise;
        // Its way from bottom (0) to top (1) starts at its phase and wraps once a clip; it is
        // unseen at both ends, so the wrap does not show.
        auto keysFor = [&](bool iAlpha) {
            std::vector<Rig::K> keys;
            auto add = [&](float f, float way, Ease ease) {
                // The sine is 0 at both ends of the way and 1 in the middle. Position and alpha
                // come from the same key times, so they must be built by the same code or the jump
                // would become visible.
                const float value = iAlpha ? std::sin(kPi * way) : low + (high - low) * way;
                // Alpha goes in the first value of a key; the vertical position goes in the
                // second, with no sideways move.
                keys.push_back(iAlpha ? Rig::K{f, value, 0, 0, ease} : Rig::K{f, 0, value, 0, ease});
            };
            // Example with phase 0.37: the clip starts at way 0.37, passes 0.5 at time 0.13, 0.75
            // at 0.38 and the top at 0.63. It jumps to the bottom at 0.64, passes 0.25 at 0.88 and
            // is back at 0.37 at time 1, where the loop joins.
            add(0, phase, Ease::Linear);
            for (float way : {0.25f, 0.5f, 0.75f, 1.0f}) {
                // The strict comparison avoids a second key at time 0 when the phase falls exactly
                // on one of the quarters.
                if (way > phase) add(way - phase, way, Ease::Linear);
            }
            // A mote with phase 0, such as the first one, runs from bottom to top exactly once. It
            // needs no jump inside the clip, because the loop's own restart falls where it is
            // unseen.
            if (phase > 0.0f) {
                // The extra 0.01 puts the jump just after the key at the top, since two keys must
                // not share a time. Step makes it instant; a linear key would slide the mote back
                // down the box.
                add(1.0f - phase + 0.01f, 0.0f, Ease::Step);
                for (float way : {0.25f, 0.5f, 0.75f}) {
                    if (way < phase) add(way + 1.0f - phase, way, Ease::Linear);
                }
                add(1, phase, Ease::Linear);
            }
            return keys;
        };
        for (const Clip& c : r.Clips()) {
            r.Track(c, p, Property::Translate, keysFor(false));
            r.Track(c, p, Property::Alpha, keysFor(true));
            if (c.role != Role::Idle) r.Envelope(c, p);
        }
    }
}

// A zigzag bolt from top to bottom, flickering.
void Bolt(Rig& r, const Palette& pal, float iX, float iLean) {
    const float unit = r.Unit();
    // iX is a finished position, so callers multiply it by r.Unit() themselves, while iLean is a
    // fraction of a unit. The lean moves only the second and fourth points: -0.1 brings their
    // shifts from 0.25 and 0.2 down to 0.15 and 0.1.
    const Vec2 points[] = {{iX, 0.95f * unit}, {iX + (0.25f + iLean) * unit, 0.4f * unit},
                           {iX - 0.15f * unit, 0.05f * unit}, {iX + (0.2f + iLean) * unit, -0.45f * unit},
                           {iX - 0.05f * unit, -0.9f * unit}};
    // Five points make four strokes; the 5 has to follow the size of the array above.
    for (int i = 0; i + 1 < 5; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[i + 1];
        // Each stroke sits on the midpoint of its two points and is drawn 1.3 times as long as
        // their distance, so neighbouring strokes overlap at the corners.
        const float length = std::hypot(b.x - a.x, b.y - a.y) * 1.3f;
        const float angle = std::atan2(b.y - a.y, b.x - a.x) * 180.0f / kPi;
        const int p = r.AddPart(Shape::Streak, {length, 0.11f * unit}, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f},
                                i % 2 ? pal.light : Color::White(), 1.0f, angle);
        for (const Clip& c : r.Clips()) {
            // The strokes light up from top to bottom at 0.02, 0.07, 0.12 and 0.17. From 0.3 on
            // their keys are the same, so the whole bolt flickers together.
            const float on = 0.05f * static_cast<float>(i);
            // Step keys switch the brightness hard instead of fading it. An Idle clip ends at 0,
            // the value it starts from, so it can loop; the other clips end at 0.6.
            r.Track(c, p, Property::Alpha,
                    {{0, 0}, {on + 0.02f, 1, 0, 0, Ease::Step}, {0.3f, 0.2f, 0, 0, Ease::Step},
                     {0.4f, 1, 0, 0, Ease::Step}, {0.55f, 0.3f, 0, 0, Ease::Step}, {0.65f, 1, 0, 0, Ease::Step},
                     {1, c.role == Role::Idle ? 0.0f : 0.6f}});
            if (c.role != Role::Idle) r.Envelope(c, p);
        }
    }
}

// Columns of light coming down.
void Beams(Rig& r, const Palette& pal, int iCount, float iWidth = 0.3f) {
    const float unit = r.Unit();
    for (int i = 0; i < iCount; ++i) {
        // A single beam stands in the middle, which also avoids dividing by zero. Five beams stand
        // at -0.55, -0.275, 0, 0.275 and 0.55 units.
        const float x = iCount == 1 ? 0.0f
                                    : (static_cast<float>(i) / static_cast<float>(iCount - 1) * 2.0f - 1.0f) * 0.55f * unit;
        const float height = (1.9f - 0.3f * static_cast<float>(i % 2)) * unit;
        // The streak's length is its first size, so the height comes first. Turned by -90 degrees
        // and pinned at its upper end, it hangs from 0.9 units, and growing its first scale value
        // makes the light come down rather than spread both ways.
        const int p = r.AddPart(Shape::Streak, {height, iWidth * unit}, {x, 0.9f * unit}, i % 2 ? pal.main : pal.light,
                                0.85f, -90.0f, {0.0f, 0.5f});
        const float start = 0.07f * static_cast<float>(i);
        for (const Clip& c : r.Clips()) {
            if (c.role == Role::Idle) {
                Breathe(r, c, p, 0.5f + 0.2f * static_cast<float>(i % 2), 0.95f);
            } else {
                r.Track(c, p, Property::Scale, {{start, 0.0f, 0.6f}, {start + 0.3f, 1.0f, 1.0f, 0, Ease::Out}, {1, 1.0f, 1.3f}});
            }
            r.Envelope(c, p);
        }
    }
}

// Lights circling the middle (a storm, a whirl).
void Orbit(Rig& r, const Palette& pal, int iCount, float iRadius, float iTurns, float iSize = 0.3f,
           Shape iShape = Shape::Streak) {
    const float unit = r.Unit();
    const float radius = iRadius * unit;
    for (int i = 0; i < iCount; ++i) {
        const float start = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(iCount);
        // A streak is long and thin, 4.4 times as long as wide; other shapes are given equal
        // sides.
        const Vec2 size = iShape == Shape::Streak ? Vec2(iSize * unit * 2.2f, iSize * unit * 0.5f) : Vec2(iSize * unit, iSize * unit);
        // The extra 90 degrees lay the streak along its path instead of pointing it out from the
        // middle.
        const int p = r.AddPart(iShape, size, {}, i % 2 ? pal.light : pal.main, 0.9f,
                                start * 180.0f / kPi + 90.0f);
        for (const Clip& c : r.Clips()) {
            // Eight keys a loop: the way between them is nearly round.
            const float turns = c.role == Role::Idle ? std::max(1.0f, std::round(iTurns)) : iTurns;
            auto at = [&](float f) {
                const float a = start + 2.0f * kPi * turns * f;
                return Vec2(std::cos(a) * radius, std::sin(a) * radius * 0.8f);
            };
            // The eight steps cover the whole clip, whatever the number of turns, so neighbouring
            // keys lie 45 degrees times the turns apart.
            const Vec2 k0 = at(0), k1 = at(0.125f), k2 = at(0.25f), k3 = at(0.375f), k4 = at(0.5f), k5 = at(0.625f),
                       k6 = at(0.75f), k7 = at(0.875f), k8 = at(1);
            r.Track(c, p, Property::Translate,
                    {{0, k0.x, k0.y, 0, Ease::Linear}, {0.125f, k1.x, k1.y, 0, Ease::Linear},
                     {0.25f, k2.x, k2.y, 0, Ease::Linear}, {0.375f, k3.x, k3.y, 0, Ease::Linear},
                     {0.5f, k4.x, k4.y, 0, Ease::Linear}, {0.625f, k5.x, k5.y, 0, Ease::Linear},
                     {0.75f, k6.x, k6.y, 0, Ease::Linear}, {0.875f, k7.x, k7.y, 0, Ease::Linear},
                     {1, k8.x, k8.y, 0, Ease::Linear}});
            // The part turns once for each round it makes, at the same steady speed, so a streak
            // keeps facing along its path.
            r.Track(c, p, Property::Rotate, {{0, 0, 0, 0, Ease::Linear}, {1, 360.0f * turns, 0, 0, Ease::Linear}});
            r.Envelope(c, p);
        }
    }
}

// Big soft clouds drifting sideways.
void Clouds(Rig& r, const Palette& pal, int iCount) {
    const float unit = r.Unit();
    for (int i = 0; i < iCount; ++i) {
        // Clouds spread over the width of the box rather than by the unit: three have their
        // centres at the left edge, the middle and the right edge. The lower limit of 1 prevents a
        // division by zero, and a lone cloud then sits at the left edge.
        const float x = (static_cast<float>(i) / std::max(1.0f, static_cast<float>(iCount - 1)) * 2.0f - 1.0f) * 0.5f * r.Size().x;
        const float y = ((i % 2) ? 0.25f : -0.2f) * unit;
        const float d = 1.3f * unit;
        const int p = r.AddPart(Shape::Glow, {d * 1.6f, d}, {x, y}, i % 2 ? pal.light : pal.main, 0.85f);
        // Neighbouring clouds drift in opposite directions and come back to their places by the
        // end, so the same keys serve loops and single plays.
        const float drift = ((i % 2) ? 0.2f : -0.2f) * unit;
        for (const Clip& c : r.Clips()) {
            r.Track(c, p, Property::Translate, {{0, 0, 0}, {0.5f, drift, 0}, {1, 0, 0}});
            if (c.role != Role::Idle) {
                r.Track(c, p, Property::Scale, {{0, 1.0f}, {1, 1.25f, 0, 0, Ease::Out}});
            }
            r.Envelope(c, p);
        }
    }
}

// A big number drawn from strokes (seven segments) over a glow.
void Digit(Rig& r, const Palette& pal, int iDigit) {
    const float unit = r.Unit();
    const float w = 0.55f * unit;   // segment length across
    const float h = 0.62f * unit;   // segment length up
    const float t = 0.2f * unit;    // stroke thickness
    struct Segment { char id; Vec2 at; bool upright; };
    // Positions are the middles of the strokes, measured from the middle of the digit, which is
    // two h tall and one w wide. The letters are the ones used in the table below.
    const Segment segments[] = {{'a', {0, h}, false},          {'b', {w * 0.5f, h * 0.5f}, true},
                                {'c', {w * 0.5f, -h * 0.5f}, true}, {'d', {0, -h}, false},
                                {'e', {-w * 0.5f, -h * 0.5f}, true}, {'f', {-w * 0.5f, h * 0.5f}, true},
                                {'g', {0, 0}, false}};
    // Indexed by the digit; the order of letters within an entry does not matter, since each is
    // only searched for. Entry 7 is "abc": the top stroke and both right ones.
    static const char* kLit[] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
    // Clamping keeps the index inside the table: a number above 9 shows as 9, a negative one as 0.
    const std::string_view lit = kLit[std::clamp(iDigit, 0, 9)];
    Glow(r, pal, 0.95f);
    for (const Segment& s : segments) {
        if (lit.find(s.id) == std::string_view::npos) continue;
        // The added 0.9 of the thickness makes strokes meet and overlap at the corners.
        const float length = (s.upright ? h : w) + t * 0.9f;
        // A dark stroke under a bright one reads on any board.
        for (int layer = 0; layer < 2; ++layer) {
            // Layer 0 has to be added first to lie underneath. It is 1.6 times as thick and 1.12
            // times as long, so it shows as a dark edge around the bright stroke.
            const int p = r.AddPart(Shape::Streak, {length * (layer ? 1.0f : 1.12f), t * (layer ? 1.0f : 1.6f)}, s.at,
                                    layer ? pal.light : pal.dark, 1.0f, s.upright ? 90.0f : 0.0f);
            for (const Clip& c : r.Clips()) {
                if (c.role == Role::Idle) {
                    Pulse(r, c, p, 1.0f, 1.04f);
                } else if (c.role == Role::Play) {
                    // The number lands big and shrinks into place, then fades.
                    const Vec2 out = s.at * 0.6f;
                    r.Track(c, p, Property::Translate, {{0, out.x, out.y}, {0.25f, 0, 0, 0, Ease::Out}});
                    r.Track(c, p, Property::Scale, {{0, 1.6f}, {0.25f, 1.0f, 0, 0, Ease::Out}});
                }
                r.Envelope(c, p);
            }
        }
    }
}

// A target mark: a ring that turns slowly with four ticks.
void Target(Rig& r, const Palette& pal) {
    Ring(r, pal, 0.8f);
    const float unit = r.Unit();
    for (int i = 0; i < 4; ++i) {
        const float angle = 90.0f * static_cast<float>(i);
        const float rad = angle * kPi / 180.0f;
        // The ticks are centred on the edge of the ring, at the same radius of 0.8, and point
        // outwards.
        const int p = r.AddPart(Shape::Streak, {0.4f * unit, 0.12f * unit},
                                {std::cos(rad) * 0.8f * unit, std::sin(rad) * 0.8f * unit}, pal.main, 1.0f, angle);
        for (const Clip& c : r.Clips()) {
            // Points towards the middle: each tick moves in from 0.8 to 0.68 units by mid-clip and
            // back again, which loops without a jump.
            const Vec2 in(-std::cos(rad) * 0.12f * unit, -std::sin(rad) * 0.12f * unit);
            r.Track(c, p, Property::Translate, {{0, 0, 0}, {0.5f, in.x, in.y}, {1, 0, 0}});
            r.Envelope(c, p);
        }
    }
}

// A long bar of light (a range over board columns).
void Bar(Rig& r, const Palette& pal) {
    const Vec2 size = r.Size();
    // The bar follows both sides of the box instead of r.Unit(), so it fills a long narrow box.
    // The soft light reaches slightly past the edges and is added before the thinner streak that
    // lies over it.
    const int p = r.AddPart(Shape::Glow, {size.x * 1.05f, size.y * 1.1f}, {}, pal.main, 0.8f);
    const int q = r.AddPart(Shape::Streak, {size.x, size.y * 0.3f}, {}, pal.light, 0.8f);
    for (const Clip& c : r.Clips()) {
        for (int part : {p, q}) {
            if (c.role == Role::Idle) {
                Breathe(r, c, part, 0.5f, 0.9f);
            } else {
                // The bar opens sideways from a tenth of its width at full height, and has no
                // later scale key.
                r.Track(c, part, Property::Scale, {{0, 0.1f, 1}, {0.35f, 1, 1, 0, Ease::Out}});
            }
            r.Envelope(c, part);
        }
    }
}

// True if at least one of the words occurs somewhere in the name. Upper and lower case count as
// different.
bool Has(const std::string& iName, std::initializer_list<const char*> iWords) {
    for (const char* word : iWords) {
        if (iName.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

// Picks a look by name and adds its elements to the rig. Each element function adds its own parts
// and at once writes tracks for all clips of the rig. The tests run from top to bottom and the
// first match returns, so a name that contains words from two groups takes the earlier one; moving
// a block can change existing looks.
void BuildLook(Rig& r, const std::string& iPath) {
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0, so the whole path is the
    // name.
    const std::string name = iPath.substr(iPath.rfind('/') + 1);
    // Effects on a piece view are removed 0.35 s (armour) to 0.6 s (hits) into their 0.8 s.
    if (name == "ArmorAnime") r.SetPlayEnd(0.4f);
    if (name == "CureAnime" || name == "BeenCuredAnime" || name == "CharaRankUpAnime" || name == "BldngRankUpAnime") {
        r.SetPlayEnd(0.66f);
    }
    if (name == "BeenHitAnime") r.SetPlayEnd(0.72f);
    // The step countdown: the digit of the path.
    if (iPath.find("CountDown/daojishi_") != std::string::npos) {
        // Skips the prefix and reads the number after it, so "daojishi_3" gives 3. This relies on
        // the file name itself starting with the prefix; atoi gives 0 if no digits follow.
        const int digit = std::atoi(name.c_str() + std::string_view("daojishi_").size());
        Digit(r, digit <= 2 ? kCrimson : kGold, digit);
        return;
    }
    // Boss skills.
    if (Has(name, {"baofengxue"})) {  // blizzard
        Glow(r, kIce, 0.9f); Orbit(r, kIce, 6, 0.6f, 1.5f); Motes(r, kIce, 10, -1.0f, 0.9f, 0.12f); return;
    }
    if (Has(name, {"siwangxuanfeng"})) {  // whirl of death
        Glow(r, kDark, 0.8f); Orbit(r, kDark, 8, 0.55f, 2.0f, 0.35f); Ring(r, kViolet, 0.85f); return;
    }
    if (Has(name, {"shandianlian"})) {  // chain lightning
        Glow(r, kThunder, 0.7f); Bolt(r, kThunder, -0.35f * r.Unit(), 0.0f); Bolt(r, kThunder, 0.3f * r.Unit(), -0.1f);
        Burst(r, kThunder, 0.45f); return;
    }
    if (Has(name, {"shenglin", "shenshengshenpan", "tianfa"})) {  // holy light, judgement
        Glow(r, kHoly, 0.9f); Beams(r, kHoly, 5); Ring(r, kGold, 0.8f, 0.2f); Burst(r, kHoly, 0.5f); return;
    }
    if (Has(name, {"heianlongzhao", "zhuiruheian", "duhunzhilian", "zuiechengfa", "woele", "shengsiqiyue"})) {
        // dark claws, the fall into darkness, soul chains, punishment, nightmares, death pacts
        Glow(r, kDark, 0.85f); Slashes(r, kViolet, 3, -55.0f); Motes(r, kDark, 6, 1.0f); return;
    }
    if (Has(name, {"zhadan", "yunshishu", "dachongzhuang", "chengji"})) {  // bombs, meteors, charges, strikes
        Glow(r, kEmber, 0.95f); Burst(r, kEmber, 0.85f); Ring(r, kEmber, 0.9f); Rays(r, kEmber, 8, 0.9f, 22.5f);
        Motes(r, kEmber, 6, 1.0f, 0.8f); return;
    }
    if (Has(name, {"fanghujiejie", "dunpaimengji", "gehou", "Armor", "gedang", "shouhuzhediaoxiang"})) {
        // barriers, shields, parries, the guardian statue
        Glow(r, kSteel, 0.85f); Ring(r, kSteel, 0.8f); Ring(r, kIce, 0.6f, 0.15f); Burst(r, kIce, 0.35f); return;
    }
    if (Has(name, {"kuangbao", "AuraAtk", "jixianfeng", "bachang"})) {  // rage, attack aura, vanguards, war cry
        Glow(r, kCrimson, 0.9f); Ring(r, kCrimson, 0.85f); Motes(r, kEmber, 8, 1.0f); return;
    }
    if (Has(name, {"lirendamo", "jianshudashi", "kantan", "lengjian", "shougejijie", "BeenHit"})) {
        // blades, swordmasters, chops, cold arrows, harvests, hits
        Slashes(r, kSteel, 2, 35.0f); Burst(r, kHoly, 0.55f); return;
    }
    if (Has(name, {"Cure", "Cured", "chundutilian", "jisulianjin", "kaicai", "yueliangtuteng"})) {
        // cures, purification, alchemy, riches, the moon totem
        Glow(r, kJade, 0.85f); Motes(r, kJade, 9, 1.0f); Ring(r, kJade, 0.7f); return;
    }
    if (Has(name, {"Stealth", "mibutoufeng", "zhoushu"})) {  // stealth, mist cloaks, curses
        Clouds(r, kGrey, 3); Motes(r, kViolet, 5, 0.6f); return;
    }
    if (Has(name, {"AuraSpd", "jifengtuteng", "tanxingzengqiang", "machang"})) {  // speed, wind totem, springs
        Glow(r, kCyan, 0.8f); Orbit(r, kCyan, 4, 0.6f, 1.0f); return;
    }
    if (Has(name, {"zhaohuan", "fuzhi", "huanbingzhiji", "Conflate"})) {  // summons, copies, merges
        // Passing Shape::Glow replaces the default streaks with round lights, 0.2 units across.
        Glow(r, kViolet, 0.9f); Orbit(r, kViolet, 6, 0.5f, 1.0f, 0.2f, Shape::Glow); Ring(r, kGold, 0.75f);
        Burst(r, kGold, 0.4f); return;
    }
    if (Has(name, {"chaofeng", "qiangzhizhengzhao", "EnemyMark", "wuweizhediaoxiang"})) {  // taunts, call-ups, marks
        Target(r, kCrimson); return;
    }
    if (Has(name, {"shichangtiaojie", "RankUp", "TheSameChess"})) {  // market, rank-ups, same pieces
        Glow(r, kGold, 0.8f); Beams(r, kGold, 3, 0.25f); Motes(r, kGold, 6, 1.0f); Burst(r, kGold, 0.45f); return;
    }
    if (Has(name, {"jiantayinji"})) {  // the mark of a boss skill on a piece
        Target(r, kViolet); return;
    }
    if (Has(name, {"AnimeFailed"})) {  // defeat
        Glow(r, kGrey, 0.95f); Motes(r, kGrey, 8, -1.0f); Ring(r, kGrey, 0.7f); return;
    }
    if (Has(name, {"AnimeVictory", "CelebrateAnime", "GoalAnime", "unlockEft", "sbEft", "BtnSkinNews"})) {
        Glow(r, kGold, 0.9f); Rays(r, kHoly, 12, 0.95f); Burst(r, kGold, 0.6f); Motes(r, kViolet, 10, -1.0f, 0.95f, 0.1f);
        Ring(r, kGold, 0.8f, 0.1f); return;
    }
    if (Has(name, {"Fog"})) {
        Clouds(r, kGrey, 4); return;
    }
    if (Has(name, {"Wave"})) {
        // An angle of 0 lays the three marks level, one above the other, like rows of water.
        Glow(r, kSteel, 0.7f); Slashes(r, kIce, 3, 0.0f, 1.9f); return;
    }
    if (Has(name, {"BldngRange"})) {
        Bar(r, kGold); return;
    }
    if (Has(name, {"RestStepsCounter", "RestSteps"})) {
        Glow(r, kEmber, 0.9f); Ring(r, kGold, 0.75f); return;
    }
    // This word is tested near the end, so a name that also holds one of the earlier words has
    // already got that look.
    if (Has(name, {"Glow"})) {  // a lit building or offer
        Glow(r, kGold, 1.0f); Ring(r, kGold, 0.85f); return;
    }
    // Anything else: a gentle light.
    Glow(r, kGold, 0.9f); Ring(r, kGold, 0.7f); Burst(r, kHoly, 0.4f);
}

}  // namespace Anim
