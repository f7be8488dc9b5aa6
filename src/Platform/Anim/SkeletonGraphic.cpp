/*
 * Plays named animations on numbered tracks and draws the result. SetAnimation and AddAnimation
 * fill a track's current entry and queue, Update advances each track through Step, and Step
 * reports finished passes to the completion listeners. Draw then turns the time of track 0 into
 * either posed part pictures or one tinted, captioned quad; higher tracks keep time and report
 * completions but do not change the picture. Both paths show the setup pose until a step has moved
 * time past an entry's delay. Entries hold the animation's name, so drawing looks it up in the
 * data again.
 */
#include "Platform/Anim/SkeletonGraphic.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Text/TextBackend.h"
#include "Platform/Text/TextLayout.h"
#include "Platform/Text/TextRenderer.h"
#include "Platform/UI/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace Platform {
namespace {

constexpr int kMaxTracks = 16;
constexpr float kTwoPi = 6.28318530718f;

// Pixels per design unit, snapped to eighths of an octave so that a pulsing or zooming
// skeleton redraws its caption a few times rather than every frame.
float SnapScale(float iScale) {
    // Zero, negative and non-finite scales fall back to 1, because log2 has no usable result for
    // them.
    if (!std::isfinite(iScale) || iScale <= 0.0f) {
        return 1.0f;
    }
    // Rounds in log space: 1.03 gives 8*log2 = 0.34, so 1.0; 1.05 gives 0.56, so 2^(1/8), about
    // 1.09.
    return std::exp2(std::round(std::log2(std::clamp(iScale, 1.0f / 64.0f, 16.0f)) * 8.0f) / 8.0f);
}

// The format's own shapes: white with a soft edge, tinted when drawn; one picture per shape,
// shared by every skeleton.
std::shared_ptr<SDL_Surface> ShapePicture(SkeletonData::Shape iShape) {
    // Indexed by the enum's value, so a shape added to the enum yields no picture until this array
    // grows too. The Image slot stays empty, since those pictures come from resources.
    static std::shared_ptr<SDL_Surface> pictures[6];
    const auto index = static_cast<size_t>(iShape);
    if (index >= std::size(pictures) || iShape == SkeletonData::Shape::Image) {
        return nullptr;
    }
    if (pictures[index]) {
        return pictures[index];
    }
    constexpr int kSide = 128;
    const int height = iShape == SkeletonData::Shape::Streak ? kSide / 4 : kSide;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // A failed allocation is not cached, so the next call tries again.
    if (surface == nullptr) {
        return nullptr;
    }
    const float edge = 1.5f / static_cast<float>(kSide);  // a pixel and a half of soft edge
    // Turns a signed distance from the outline (negative inside) into coverage: 1 at -edge, 0.5 on
    // the outline, 0 at +edge.
    auto inside = [edge](float iDistance) { return std::clamp(0.5f - iDistance / (2.0f * edge), 0.0f, 1.0f); };
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond its visible
        // pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < kSide; ++x) {
            // -1..1 across the picture.
            const float u = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            float a = 0.0f;
            switch (iShape) {
                case SkeletonData::Shape::Circle: a = inside(r - 0.97f); break;
                // A band around radius 0.84, 0.13 to each side: it covers 0.71 to 0.97.
                case SkeletonData::Shape::Ring: a = inside(std::fabs(r - 0.84f) - 0.13f); break;
                case SkeletonData::Shape::Glow: a = r < 1.0f ? std::pow(1.0f - r, 1.8f) : 0.0f; break;
                case SkeletonData::Shape::Star: {
                    // Eight rays, long and short by turns, over a bright middle.
                    const float angle = std::atan2(v, u);
                    // |cos(4a)| peaks every 45 degrees, which makes eight rays; the eighth power
                    // narrows them.
                    const float ray = std::pow(std::fabs(std::cos(4.0f * angle)), 8.0f);
                    // On the axes |cos(2a)| is 1 and the reach is 0.22 + 0.75 = 0.97; on the
                    // diagonals it is 0 and the reach is 0.22 + 0.525 = 0.745.
                    const float longer = std::fabs(std::cos(2.0f * angle)) > 0.7f ? 1.0f : 0.7f;
                    const float reach = 0.22f + 0.75f * ray * longer;
                    a = std::max(inside(r - reach) * (1.0f - 0.3f * r), r < 0.35f ? 1.0f - r / 0.35f : 0.0f);
                    break;
                }
                case SkeletonData::Shape::Streak: {
                    // A lens: thickest in the middle, pointed at both ends, brightest along its axis.
                    const float half = 1.0f - u * u;
                    a = half > 0.0f ? inside(std::fabs(v) - half) * (1.0f - 0.4f * std::fabs(v)) : 0.0f;
                    break;
                }
                default: break;
            }
            const auto alpha = static_cast<uint32_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
            // Colour stays white even where alpha is 0, so the tint alone decides the hue and soft
            // edges do not darken.
            row[x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    // The cache keeps one reference itself, so the surface outlives the skeletons that borrow it.
    pictures[index] = std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface);
    return pictures[index];
}

}  // namespace

// Repeated calls do nothing unless iOverwrite is set; then running and queued animations are
// dropped as well.
void SkeletonGraphic::Initialize(bool iOverwrite) {
    if (initialized_ && !iOverwrite) {
        return;
    }
    initialized_ = true;
    ClearTracks();
    SetToSetupPose();
}

// Grows the list up to the requested index: asking for track 3 on an empty list makes tracks 0 to
// 3. Use this for writing; Current, Queue and ClearTrack accept an index out of range without
// throwing or growing anything.
SkeletonGraphic::Track& SkeletonGraphic::TrackAt(int iTrack) {
    // The sign is checked before the cast to size_t, where a negative index would become a huge
    // size.
    if (iTrack < 0 || iTrack >= kMaxTracks) {
        throw std::out_of_range("skeleton track " + std::to_string(iTrack) + " outside 0.." +
                                std::to_string(kMaxTracks - 1));
    }
    if (static_cast<size_t>(iTrack) >= tracks_.size()) {
        tracks_.resize(static_cast<size_t>(iTrack) + 1);
    }
    return tracks_[static_cast<size_t>(iTrack)];
}

// Looks the name up and copies what playback needs, the duration included, so that Step can run
// without the data. Throws AnimationNotFound when there is no data or no such name.
SkeletonGraphic::TrackEntry SkeletonGraphic::MakeEntry(std::string_view iName, bool iLoop) const {
    const std::string owner = GetGameObject() != nullptr ? GetGameObject()->Name() : std::string("?");
    if (!data_) {
        throw AnimationNotFound("skeleton on \"" + owner + "\" has no data; cannot play \"" + std::string(iName) + "\"");
    }
    const SkeletonData::Animation* animation = data_->FindAnimation(iName);
    if (animation == nullptr) {
        throw AnimationNotFound("skeleton \"" + data_->Name() + "\" on \"" + owner + "\" has no animation \"" +
                                std::string(iName) + "\"");
    }
    TrackEntry entry;
    entry.animation = animation->name;
    entry.loop = iLoop;
    entry.duration = animation->duration;
    return entry;
}

SkeletonGraphic::TrackEntry& SkeletonGraphic::SetAnimation(int iTrack, std::string_view iName, bool iLoop) {
    // The entry is made before the track is touched, so an unknown name throws and leaves whatever
    // was playing as it was.
    TrackEntry entry = MakeEntry(iName, iLoop);
    Track& track = TrackAt(iTrack);
    track.queue.clear();
    track.current = std::move(entry);
    track.hasCurrent = true;
    return track.current;
}

// The entry's delay has two meanings. On an idle track it is a wait counted down before the
// animation starts; in the queue it is the track time of the entry before it at which this one
// takes over.
SkeletonGraphic::TrackEntry& SkeletonGraphic::AddAnimation(int iTrack, std::string_view iName, bool iLoop,
                                                          float iDelay) {
    TrackEntry entry = MakeEntry(iName, iLoop);
    Track& track = TrackAt(iTrack);
    if (!track.hasCurrent) {
        entry.delay = iDelay > 0.0f ? iDelay : 0.0f;
        track.current = std::move(entry);
        track.hasCurrent = true;
        return track.current;
    }
    const TrackEntry& last = track.queue.empty() ? track.current : track.queue.back();
    float delay = iDelay;
    // Zero or less means "relative to the end of the entry before". A 2 s loop at 5 s gives 2 * (1
    // + 2) = 6, the end of the running pass, and iDelay -0.5 makes that 5.5. A one-shot that has
    // already run past its end gives its present time, so the switch comes with the next step.
    if (delay <= 0.0f) {
        if (last.duration > 0.0f) {
            if (last.loop) {
                delay += last.duration * (1.0f + std::floor(last.trackTime / last.duration));
            } else {
                delay += std::fmax(last.duration, last.trackTime);
            }
        } else {
            // An entry without a duration has no end to wait for, so the next one follows at once.
            delay = last.trackTime;
        }
    }
    entry.delay = std::fmax(0.0f, delay);
    track.queue.push_back(std::move(entry));
    return track.queue.back();
}

void SkeletonGraphic::ClearTracks() { tracks_.clear(); }

// The slot is emptied but kept, so the other tracks keep their indices.
void SkeletonGraphic::ClearTrack(int iTrack) {
    if (iTrack >= 0 && static_cast<size_t>(iTrack) < tracks_.size()) {
        Track& track = tracks_[static_cast<size_t>(iTrack)];
        track.hasCurrent = false;
        track.current = TrackEntry{};
        track.queue.clear();
    }
}

// Tracks are left alone: they go on at the next step, which also ends the setup pose.
void SkeletonGraphic::SetToSetupPose() {
    ++setupPoses_;
    posed_ = false;
}

// Rewinds the current entries only. Queued delays are measured on the current entry's time, so
// queued animations move back with it.
void SkeletonGraphic::Restart() {
    for (Track& track : tracks_) {
        if (track.hasCurrent) {
            track.current.trackTime = 0;
            track.current.completions = 0;
        }
    }
}

// Also returns an entry that is still waiting out its delay; nullptr means the track is idle or
// does not exist.
const SkeletonGraphic::TrackEntry* SkeletonGraphic::Current(int iTrack) const {
    if (iTrack < 0 || static_cast<size_t>(iTrack) >= tracks_.size()) {
        return nullptr;
    }
    const Track& track = tracks_[static_cast<size_t>(iTrack)];
    return track.hasCurrent ? &track.current : nullptr;
}

const std::deque<SkeletonGraphic::TrackEntry>& SkeletonGraphic::Queue(int iTrack) const {
    // Static, so the returned reference stays valid after the call.
    static const std::deque<TrackEntry> empty;
    if (iTrack < 0 || static_cast<size_t>(iTrack) >= tracks_.size()) {
        return empty;
    }
    return tracks_[static_cast<size_t>(iTrack)].queue;
}

void SkeletonGraphic::Update() {
    const float dt = Time::DeltaTime() * timeScale_;
    // Written as a negation so that NaN is turned away along with zero and negative time. While
    // time stands still a setup pose stays up.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    // The size is read again each round because a completion listener called from Step may add or
    // clear tracks.
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Step(static_cast<int>(i), dt);
    }
}

// Advances one track in a fixed order: wait out the delay, move time, record completions, switch
// to the queued entry, then call listeners. Completions come before the switch so that the
// outgoing entry still reports its end.
void SkeletonGraphic::Step(int iTrack, float iDt) {
    // Copies, not references: a listener may replace the entry it is being told about.
    std::vector<TrackEntry> completed;
    {
        Track& track = tracks_.at(static_cast<size_t>(iTrack));
        if (!track.hasCurrent) {
            return;
        }
        float dt = iDt;
        TrackEntry& entry = track.current;
        if (entry.delay > 0.0f) {
            entry.delay -= dt;
            if (entry.delay > 0.0f) {
                return;
            }
            // Time left over from the delay goes to the animation: delay 0.1 with a step of 0.25
            // starts it at 0.15.
            dt = -entry.delay;
            entry.delay = 0.0f;
        }
        posed_ = true;
        const float before = entry.trackTime;
        // Track time is not wrapped for loops; loop counting and queued delays rely on the running
        // total, and drawing takes the remainder.
        entry.trackTime += dt * entry.timeScale;
        if (entry.duration > 0.0f) {
            if (entry.loop) {
                const auto loopsBefore = static_cast<int64_t>(std::floor(before / entry.duration));
                const auto loopsAfter = static_cast<int64_t>(std::floor(entry.trackTime / entry.duration));
                // One completion per pass crossed: a 1 s loop going from 0.9 to 2.2 reports two.
                // The limit of 1000 bounds the work when a tiny duration meets a long step.
                for (int64_t n = loopsBefore; n < loopsAfter && n < loopsBefore + 1000; ++n) {
                    ++entry.completions;
                    completed.push_back(entry);
                }
            } else if (before < entry.duration && entry.trackTime >= entry.duration) {
                ++entry.completions;
                completed.push_back(entry);
            }
        }
        if (!track.queue.empty() && entry.trackTime >= track.queue.front().delay) {
            TrackEntry next = std::move(track.queue.front());
            track.queue.pop_front();
            // The overshoot carries over: a switch due at 2.0 and reached at 2.1 starts the next
            // entry at 0.1. At most one switch happens per step.
            next.trackTime = entry.trackTime - next.delay;
            next.delay = 0.0f;
            track.current = std::move(next);
        }
    }
    // Listeners may set or clear animations: the track is not touched after this.
    for (const TrackEntry& entry : completed) {
        onComplete_.Invoke(iTrack, entry);
    }
}

std::string SkeletonGraphic::Label() const {
    if (!data_) {
        return "";
    }
    const TrackEntry* entry = posed_ ? Current(0) : nullptr;
    if (entry == nullptr) {
        return "setup pose";
    }
    // An entry's time scale may be negative, so time can fall below zero.
    float t = std::fmax(0.0f, entry->trackTime);
    if (entry->duration > 0.0f) {
        t = entry->loop ? std::fmod(t, entry->duration) : std::fmin(t, entry->duration);
    }
    // Tenths only: the caption is drawn again whenever its text changes.
    char time[32];
    std::snprintf(time, sizeof time, " %.1f s", static_cast<double>(t));
    return entry->animation + time;
}

void SkeletonGraphic::Draw(RenderContext& ioContext, const DrawArgs& iArgs) {
    if (!data_) {
        return;
    }
    // Skeletons with parts use neither the base colour, the show effect nor the caption.
    if (data_->HasParts()) {
        DrawParts(ioContext, GetRect().LocalToWorld(), GetColor().a * iArgs.alpha);
        return;
    }
    Color color = data_->BaseColor();
    color.r *= GetColor().r;
    color.g *= GetColor().g;
    color.b *= GetColor().b;
    // Kept apart from alpha, which the show effects lower, because the caption uses this one.
    const float ownAlpha = GetColor().a * iArgs.alpha;
    float alpha = ownAlpha;
    float scale = 1.0f;
    float turn = 0.0f;
    const TrackEntry* entry = posed_ ? Current(0) : nullptr;
    if (entry != nullptr && entry->duration > 0.0f) {
        const SkeletonData::Animation* animation = data_->FindAnimation(entry->animation);
        // Fraction of the pass: a 2 s loop at 5.5 s gives 1.5 / 2 = 0.75, while a one-shot holds
        // at 1.
        const float t = entry->loop ? std::fmod(entry->trackTime, entry->duration) / entry->duration
                                    : std::fmin(1.0f, entry->trackTime / entry->duration);
        if (animation != nullptr) {
            // The animation's colour replaces the data's base colour but is still tinted by the
            // component's own.
            if (animation->color) {
                color.r = animation->color->r * GetColor().r;
                color.g = animation->color->g * GetColor().g;
                color.b = animation->color->b * GetColor().b;
            }
            switch (animation->show) {
                case SkeletonData::Show::Pulse: scale = 1.0f + 0.1f * std::sin(kTwoPi * t); break;
                case SkeletonData::Show::Fade: alpha *= 1.0f - t; break;
                case SkeletonData::Show::Spin: turn = kTwoPi * t; break;
                // Eight slices, full and dim by turns; t = 1 lands on slice 8, which is even, so a
                // finished one-shot rests at full strength.
                case SkeletonData::Show::Flash: alpha *= (static_cast<int>(t * 8.0f) % 2 == 0) ? 1.0f : 0.35f; break;
                case SkeletonData::Show::Still:
                default: break;
            }
        }
    }
    // The data's own size around the rectangle's pivot, in the rectangle's space.
    const Affine2 toWorld = GetRect().LocalToWorld();
    if (alpha > 0.0f) {
        const Vec2 half = data_->Size() * (0.5f * scale);
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        // Turns the corner around the pivot first, then applies the rectangle's transform.
        auto corner = [&](float x, float y) { return toWorld.Apply({x * c - y * s, x * s + y * c}); };
        const Quad quad{
            {corner(-half.x, -half.y), corner(half.x, -half.y), corner(half.x, half.y), corner(-half.x, half.y)}};
        color.a = alpha;
        ioContext.FillQuad(quad, color);
    }
    // The caption stays while the shape fades or flashes: it says what plays.
    if (ownAlpha > 0.0f) {
        DrawLabel(ioContext, toWorld, ownAlpha);
    }
}

void SkeletonGraphic::DrawParts(RenderContext& ioContext, const Affine2& iToWorld, float iAlpha) {
    if (!(iAlpha > 0.0f)) {
        return;
    }
    const std::vector<SkeletonData::Part>& parts = data_->Parts();
    // Pictures are fetched once per data object. One that could not be had stays null, and its
    // part is skipped until other data is set.
    if (picturesOf_ != data_.get() || partPictures_.size() != parts.size()) {
        picturesOf_ = data_.get();
        partPictures_.assign(parts.size(), nullptr);
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].shape != SkeletonData::Shape::Image) {
                partPictures_[i] = ShapePicture(parts[i].shape);
            } else if (SpritePtr sprite = Resources::Load<Sprite>(parts[i].image)) {
                partPictures_[i] = sprite->SharedSurface();
            }
        }
    }
    const TrackEntry* entry = posed_ ? Current(0) : nullptr;
    const SkeletonData::Animation* animation = entry != nullptr ? data_->FindAnimation(entry->animation) : nullptr;
    float time = 0.0f;
    if (entry != nullptr && entry->duration > 0.0f) {
        const float t = std::fmax(0.0f, entry->trackTime);
        time = entry->loop ? std::fmod(t, entry->duration) : std::fmin(t, entry->duration);
    }
    const Color own = GetColor();
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!partPictures_[i]) {
            continue;
        }
        const SkeletonData::Part& part = parts[i];
        const SkeletonData::Pose pose = data_->PoseAt(static_cast<int>(i), animation, time);
        const float alpha = pose.alpha * iAlpha;
        // Parts that are invisible or flattened to nothing are skipped; negative scales pass, so a
        // part can be mirrored.
        if (!(alpha > 0.001f) || pose.scale.x == 0.0f || pose.scale.y == 0.0f) {
            continue;
        }
        const Affine2 toWorld = iToWorld * Affine2::Trs(pose.position, pose.rotation, pose.scale);
        // Puts the pivot at the origin so the pose turns and scales around it: 150x150 with pivot
        // 0.5,0 spans x -75..75 and y 0..150.
        const float x0 = -part.pivot.x * part.size.x;
        const float y0 = -part.pivot.y * part.size.y;
        const float x1 = x0 + part.size.x;
        const float y1 = y0 + part.size.y;
        const Quad quad{{toWorld.Apply({x0, y0}), toWorld.Apply({x1, y0}), toWorld.Apply({x1, y1}),
                         toWorld.Apply({x0, y1})}};
        ioContext.DrawPicture(partPictures_[i], quad,
                              Color(pose.color.r * own.r, pose.color.g * own.g, pose.color.b * own.b, alpha));
    }
}

void SkeletonGraphic::DrawLabel(RenderContext& ioContext, const Affine2& iToWorld, float iAlpha) {
    // The square root of the area factor gives one scale for uneven stretching, 2 by 3 giving
    // about 2.45; the absolute value admits mirrored transforms.
    const float worldPerUnit = std::sqrt(std::fabs(iToWorld.Determinant()));
    if (!(worldPerUnit > 0.0f)) {
        return;
    }
    // A line across the bottom of the data's box, not turned or pulsed with the shape.
    const Vec2 size = data_->Size();
    // The smaller side decides: 100 gives 14, while 200 gives 29 and is held to 24.
    const int fontSize = std::clamp(static_cast<int>(std::lround(std::fmin(size.x, size.y) / 7.0f)), 10, 24);
    const RectF box{-0.5f * size.x, -0.5f * size.y, size.x, 1.6f * static_cast<float>(fontSize)};
    // Everything that can make the cached picture stale goes into the key: text, snapped scale and
    // text backend generation.
    LabelKey key{Label(), SnapScale(worldPerUnit * ioContext.Scale()), TextBackend::Generation()};
    if (!(key == labelKey_)) {
        labelPicture_.reset();
        // The caption is a help, not a requirement: without a font the shape is drawn alone.
        try {
            TextBackend& backend = TextBackend::Current();
            TextLayoutSettings settings;
            settings.fontSize = fontSize;
            settings.alignment = TextAnchor::MiddleCenter;
            settings.wrap = false;
            settings.width = box.width;
            settings.height = box.height;
            const TextLayoutResult layout =
                TextLayout::Layout(RichText::Plain(key.text), *Font::Default(), settings, backend);
            TextRenderStyle style;
            style.outline = true;
            style.outlineWidth = 1.5f;
            style.scale = key.scale;
            RenderedText rendered = TextRenderer::Render(layout, *Font::Default(), style, backend);
            labelPicture_ = std::shared_ptr<SDL_Surface>(rendered.surface.release(), SDL_FreeSurface);
            labelLeft_ = rendered.left;
            labelTop_ = rendered.top;
        } catch (const std::exception&) {
        }
        // Stored after a failure too, so a caption that cannot be rendered is not tried again
        // until the key changes.
        labelKey_ = std::move(key);
    }
    if (!labelPicture_) {
        return;
    }
    // Converts pixels back to design units with the scale the picture was rendered at, so snapping
    // affects sharpness and not size: 120 pixels at scale 2 are 60 units.
    const float perPixel = 1.0f / labelKey_.scale;
    const float x0 = box.x + static_cast<float>(labelLeft_) * perPixel;
    const float x1 = x0 + static_cast<float>(labelPicture_->w) * perPixel;
    // The picture's top offset counts downwards while y grows upwards here, so it is taken off the
    // box's upper edge.
    const float y1 = box.YMax() - static_cast<float>(labelTop_) * perPixel;
    const float y0 = y1 - static_cast<float>(labelPicture_->h) * perPixel;
    const Quad quad{
        {iToWorld.Apply({x0, y0}), iToWorld.Apply({x1, y0}), iToWorld.Apply({x1, y1}), iToWorld.Apply({x0, y1})}};
    ioContext.DrawPicture(labelPicture_, quad, Color(1, 1, 1, iAlpha));
}

}  // namespace Platform
