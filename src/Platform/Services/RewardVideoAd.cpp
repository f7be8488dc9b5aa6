/*
 * Takes one rewarded advert through loading, showing and closing, and tells its listeners about
 * each step from posted work. Load gets its outcome from AdSdk, while Show plays a script, opens
 * the simulated screen or falls back to a fixed sequence, all three ending in Report. Posted work
 * holds a shared pointer to the advert, so a shared_ptr must own it before Load or Show is called.
 * That work still runs after Dispose, and the disposed flag is what silences it.
 */
#include "Platform/Services/RewardVideoAd.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/AdSdk.h"
#include "Platform/Services/ServicePost.h"
#include "Platform/Services/SimulatedAdScreen.h"

namespace Platform {

RewardVideoAd::RewardVideoAd(int iId, AdRequest iRequest) : id(iId), request(std::move(iRequest)) {}

void RewardVideoAd::Load() {
    if (disposed) {
        return;
    }
    AdSdk::Instance().Note("load " + std::to_string(id));
    loading = true;
    // Taken now and not when the load finishes, so overlapping loads get their outcomes in call
    // order whatever their delays.
    const AdLoadOutcome outcome = AdSdk::Instance().NextLoadOutcome();
    auto self = shared_from_this();
    ServicePost::AfterFrames(outcome.frames, [self, outcome] {
        if (self->disposed) {
            return;
        }
        self->loading = false;
        // The local copy keeps the listener alive through its own callback, which may replace it
        // or dispose the advert.
        const auto listener = self->loadListener;
        if (outcome.kind == AdLoadOutcome::Kind::Error) {
            if (listener) {
                ServicePost::Guarded("advert load", [&] { listener->OnError(outcome.code, outcome.message); });
            }
            return;
        }
        // Set ahead of the callbacks, so a listener can call Show from inside them.
        self->loaded = true;
        if (outcome.kind == AdLoadOutcome::Kind::Loaded) {
            if (listener) {
                ServicePost::Guarded("advert load", [&] { listener->OnRewardVideoAdLoad(self.get()); });
            }
            return;
        }
        if (listener) {
            ServicePost::Guarded("advert load", [&] { listener->OnRewardVideoCached(self.get()); });
        }
        // For the remaining kind the load report follows the cached one a frame later. Listener
        // and flag are read again because the cached callback may have changed either.
        ServicePost::AfterFrames(1, [self] {
            const auto later = self->loadListener;
            if (!self->disposed && later) {
                ServicePost::Guarded("advert load", [&] { later->OnRewardVideoAdLoad(self.get()); });
            }
        });
    });
}

void RewardVideoAd::Show() {
    if (disposed) {
        return;
    }
    AdSdk& sdk = AdSdk::Instance();
    sdk.Note("show " + std::to_string(id));
    if (!loaded) {
        Log::Info("AdSdk: advert " + std::to_string(id) + " shown before it loaded");
        // The error is the only report here: showing is not set and no Close follows.
        PlayScript({AdEvent::Of(AdEvent::Type::VideoError)});
        return;
    }
    showing = true;
    std::vector<AdEvent> events;
    // A script wins over desktop mode, so scripted reports never open the panel.
    if (sdk.TakeShowScript(events)) {
        PlayScript(std::move(events));
    } else if (sdk.DesktopMode()) {
        sdk.Screen().Open(shared_from_this());
    } else {
        // With one report per frame, Show arrives in frame 1, VideoComplete in 2, the reward in 3
        // and Close in 4.
        PlayScript({AdEvent::Of(AdEvent::Type::Show), AdEvent::Of(AdEvent::Type::VideoComplete),
                    AdEvent::Reward(true, request.rewardCount, request.rewardName),
                    AdEvent::Of(AdEvent::Type::Close)});
    }
}

void RewardVideoAd::PlayScript(std::vector<AdEvent> iEvents) {
    // The posted work reads the front element, so an empty list must stop here.
    if (iEvents.empty()) {
        return;
    }
    auto self = shared_from_this();
    auto rest = std::make_shared<std::vector<AdEvent>>(std::move(iEvents));
    // One report per frame, in order.
    ServicePost::AfterFrames(1, [self, rest] {
        const AdEvent event = rest->front();
        rest->erase(rest->begin());
        self->Report(event);
        if (!rest->empty()) {
            self->PlayScript(std::move(*rest));
        }
    });
}

void RewardVideoAd::Report(const AdEvent& iEvent) {
    if (disposed) {
        return;
    }
    // Cleared before the listener is looked up, so IsShowing is already false inside OnAdClose and
    // also changes when nobody listens.
    if (iEvent.type == AdEvent::Type::Close) {
        showing = false;
    }
    const auto listener = interactionListener;
    if (!listener) {
        return;
    }
    ServicePost::Guarded("advert", [&] {
        switch (iEvent.type) {
            case AdEvent::Type::Show: listener->OnAdShow(); break;
            case AdEvent::Type::RewardVerify:
                listener->OnRewardVerify(iEvent.verified, iEvent.amount, iEvent.name, iEvent.code, iEvent.message);
                break;
            case AdEvent::Type::VideoComplete: listener->OnVideoComplete(); break;
            case AdEvent::Type::Skipped: listener->OnVideoSkip(); break;
            case AdEvent::Type::VideoError: listener->OnVideoError(); break;
            case AdEvent::Type::Click: listener->OnAdVideoBarClick(); break;
            case AdEvent::Type::Close: listener->OnAdClose(); break;
            default: break;
        }
    });
}

void RewardVideoAd::Dispose() {
    if (disposed) {
        return;
    }
    disposed = true;
    showing = false;
    AdSdk::Instance().Note("dispose " + std::to_string(id));
    // Letting go of the listeners breaks the ownership cycle that arises when a listener holds
    // this advert.
    loadListener.reset();
    interactionListener.reset();
    SimulatedAdScreen& screen = AdSdk::Instance().Screen();
    // Another advert's panel stays open. Abandon drops the screen's reference to this advert, so
    // nothing after it should touch members.
    if (screen.IsShowing(*this)) {
        screen.Abandon();
    }
}

}  // namespace Platform
