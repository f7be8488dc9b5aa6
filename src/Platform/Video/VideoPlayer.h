#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/Video/VideoClip.h"

#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace Platform {

class RawImage;

// Plays a video clip on real (unscaled) time. Frames count from 0; Frame() is -1 until the first
// picture is out (Play, then the next update) and after Stop. A clip that is not looping stops on
// its last frame and raises OnEnd; each new picture goes to the target raw image, if any.
class VideoPlayer : public Component {
public:
    const VideoClipPtr& GetClip() const { return clip_; }
    // Stops what was playing.
    void SetClip(VideoClipPtr iClip);
    bool Loop() const { return loop_; }
    void SetLoop(bool iLoop) { loop_ = iLoop; }
    void SetTarget(RawImage* iTarget);
    RawImage* Target() const { return target_.Get(); }

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    int64_t Frame() const { return frame_; }
    // The clip's number of frames, 0 without a clip.
    uint64_t FrameCount() const;
    const std::shared_ptr<SDL_Surface>& GetTexture() const { return texture_; }
    Event<>& OnEnd() { return onEnd_; }

protected:
    void Update() override;

private:
    void ShowFrame(int64_t iFrame);

    VideoClipPtr clip_;
    bool loop_ = false;
    bool playing_ = false;
    double time_ = 0.0;
    int64_t frame_ = -1;
    std::shared_ptr<SDL_Surface> texture_;
    Handle<RawImage> target_;
    Event<> onEnd_;
};

}  // namespace Platform
