#pragma once

#include "Platform/Anim/AnimationNotFound.h"
#include "Platform/Anim/SkeletonData.h"
#include "Platform/Core/Event.h"
#include "Platform/UI/Graphic.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A skeletal animation in the UI, over our own SkeletonData: animations play on numbered
// tracks, one current entry per track and a queue behind it. Time is scaled game time times the
// component's time scale (and each entry's own). Data with parts draws them posed by track 0's
// animation at its time; data without draws a simple placeholder look of what plays, captioned
// with track 0's animation and time so that screenshots tell the animations apart.
class SkeletonGraphic : public Graphic {
public:
    struct TrackEntry {
        std::string animation;
        bool loop = false;
        float duration = 0;
        float trackTime = 0;  // seconds into the entry
        // Queued: how far into the previous entry this one takes over. Current: time still to
        // wait before it plays.
        float delay = 0;
        float timeScale = 1.0f;
        // Completed at least once (a looping entry: every loop).
        int completions = 0;
    };

    const SkeletonDataPtr& Data() const { return data_; }
    // Takes new data; call Initialize(true) to start over with it.
    void SetData(SkeletonDataPtr iData) { data_ = std::move(iData); }
    // With iOverwrite, or the first time: clears every track and shows the setup pose.
    void Initialize(bool iOverwrite);
    bool IsValid() const { return data_ != nullptr; }

    // Replaces track iTrack's current entry and queue. Throws AnimationNotFound for a name the
    // data does not have (or without data).
    TrackEntry& SetAnimation(int iTrack, std::string_view iName, bool iLoop);
    // Queues after the last entry of the track; with iDelay <= 0 it starts when the previous
    // entry ends (its next loop end when looping) plus iDelay. On an empty track it plays at once
    // (after iDelay when positive). Throws AnimationNotFound like SetAnimation.
    TrackEntry& AddAnimation(int iTrack, std::string_view iName, bool iLoop, float iDelay);
    void ClearTracks();
    void ClearTrack(int iTrack);
    // Back to the setup pose now; tracks go on from where they are.
    void SetToSetupPose();
    // Plays every current entry again from its first frame.
    void Restart();

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float iScale) { timeScale_ = iScale; }

    // The current entry of a track, or null.
    const TrackEntry* Current(int iTrack) const;
    const std::deque<TrackEntry>& Queue(int iTrack) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }
    int SetupPoseCount() const { return setupPoses_; }
    // Each completion of an entry (every loop of a looping one), after the time step.
    Event<int, const TrackEntry&>& OnComplete() { return onComplete_; }

    // The caption the placeholder look shows: track 0's animation and its time in the animation
    // ("dead 0.4 s"; a looping entry's time within its loop), or "setup pose" while nothing is
    // applied. Empty without data.
    std::string Label() const;

    void Draw(RenderContext& ioContext, const DrawArgs& iArgs) override;

protected:
    void Update() override;

private:
    struct Track {
        bool hasCurrent = false;
        TrackEntry current;
        std::deque<TrackEntry> queue;
    };
    Track& TrackAt(int iTrack);
    TrackEntry MakeEntry(std::string_view iName, bool iLoop) const;
    void Step(int iTrack, float iDt);
    void DrawLabel(RenderContext& ioContext, const Affine2& iToWorld, float iAlpha);
    void DrawParts(RenderContext& ioContext, const Affine2& iToWorld, float iAlpha);

    SkeletonDataPtr data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1.0f;
    bool initialized_ = false;
    int setupPoses_ = 0;
    bool posed_ = false;  // an animation has been applied since the setup pose
    Event<int, const TrackEntry&> onComplete_;
    // The caption drawn once per text and pixel scale.
    struct LabelKey {
        std::string text;
        float scale = 0;
        unsigned backend = 0;
        bool operator==(const LabelKey&) const = default;
    };
    LabelKey labelKey_;
    std::shared_ptr<SDL_Surface> labelPicture_;
    int labelLeft_ = 0;
    int labelTop_ = 0;
    // The pictures of the data's parts, loaded on the first draw of that data.
    const SkeletonData* picturesOf_ = nullptr;
    std::vector<std::shared_ptr<SDL_Surface>> partPictures_;
};

}  // namespace Platform
