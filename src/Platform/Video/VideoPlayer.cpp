/*
 * Advances a clock on each update, converts it to a frame number and paints a picture only when
 * that number changes. Update drives playback and ShowFrame does the drawing and hands the surface
 * to the target. The clock and the current frame belong together: Stop and a replay from the end
 * reset both.
 */
#include "Platform/Video/VideoPlayer.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/RawImage.h"

#include <SDL.h>

#include <cmath>

namespace Platform {

void VideoPlayer::SetClip(VideoClipPtr iClip) {
    // Stopping first sets the frame back to -1; otherwise ShowFrame could take the new clip's
    // frame for one already shown and skip it.
    Stop();
    clip_ = std::move(iClip);
}

void VideoPlayer::SetTarget(RawImage* iTarget) { target_ = Handle<RawImage>(iTarget); }

uint64_t VideoPlayer::FrameCount() const { return clip_ ? static_cast<uint64_t>(clip_->FrameCount()) : 0; }

void VideoPlayer::Play() {
    if (!clip_) {
        return;
    }
    if (!playing_) {
        if (frame_ + 1 >= static_cast<int64_t>(clip_->FrameCount())) {
            time_ = 0.0;  // from the start again after the end
            frame_ = -1;
        }
        playing_ = true;
    }
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0.0;
    frame_ = -1;
    texture_.reset();
    if (RawImage* target = target_.Get()) {
        target->SetTexture(nullptr);
    }
}

void VideoPlayer::ShowFrame(int64_t iFrame) {
    if (iFrame == frame_ || !clip_) {
        return;
    }
    frame_ = iFrame;
    // A new surface per picture: render contexts key their textures by surface.
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, clip_->Width(), clip_->Height(), 32, SDL_PIXELFORMAT_ARGB8888);
    // If no surface can be created, the previous picture stays up while the frame number still
    // moves on.
    if (picture != nullptr) {
        clip_->DrawFrame(static_cast<int>(iFrame), *picture);
        texture_ = std::shared_ptr<SDL_Surface>(picture, SDL_FreeSurface);
    }
    if (RawImage* target = target_.Get()) {
        target->SetTexture(texture_);
    }
}

void VideoPlayer::Update() {
    if (!playing_ || !clip_) {
        return;
    }
    const auto count = static_cast<int64_t>(clip_->FrameCount());
    // The first update after a start adds no time, so playback opens on frame 0 however long the
    // preceding step was.
    if (frame_ >= 0) {
        const float dt = Time::UnscaledDeltaTime();
        if (dt > 0.0f && std::isfinite(dt)) {
            time_ += dt;
        }
    }
    auto frame = static_cast<int64_t>(std::floor(time_ * static_cast<double>(clip_->Fps())));
    if (frame >= count) {
        if (loop_) {
            const double length = static_cast<double>(count) / static_cast<double>(clip_->Fps());
            // The overshoot carries into the next pass: 48 frames at 24 fps last 2 s, so 2.05 s
            // becomes 0.05 s and frame 1. A step spanning several passes still raises the event
            // once.
            time_ = std::fmod(time_, length);
            frame = static_cast<int64_t>(std::floor(time_ * static_cast<double>(clip_->Fps())));
            if (frame < 0 || frame >= count) {
                time_ = 0.0;
                frame = 0;
            }
            onEnd_.Invoke();
        } else {
            // The last picture is out and playing is off before the event is raised, so a handler
            // that calls Play restarts the clip from the beginning.
            ShowFrame(count - 1);
            playing_ = false;
            onEnd_.Invoke();
            return;
        }
    }
    ShowFrame(frame < 0 ? 0 : frame);
}

}  // namespace Platform
