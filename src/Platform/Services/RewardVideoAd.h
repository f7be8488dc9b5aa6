#pragma once

#include "Platform/Services/AdTypes.h"

#include <memory>
#include <vector>

namespace Platform {

// A rewarded video of the advert SDK (local stand-in). Its listeners' callbacks run on the main
// loop, a frame or more after the call; a disposed advert reports nothing more.
class RewardVideoAd : public std::enable_shared_from_this<RewardVideoAd> {
public:
    RewardVideoAd(int iId, AdRequest iRequest);

    int Id() const { return id; }
    const AdRequest& Request() const { return request; }
    // The advert's kind, as the SDK names it in its reports.
    static const char* AdType() { return "RewardVideo"; }

    void SetLoadListener(std::shared_ptr<IRewardVideoLoadListener> iListener) { loadListener = std::move(iListener); }
    void Load();
    bool IsLoaded() const { return loaded; }

    void SetInteractionListener(std::shared_ptr<IRewardVideoInteractionListener> iListener) {
        interactionListener = std::move(iListener);
    }
    // Plays the video: the scripted reports, the simulated advert screen in desktop mode, or by
    // default the reward report and then the close.
    void Show();
    bool IsShowing() const { return showing; }

    void Dispose();
    bool IsDisposed() const { return disposed; }

    // The stand-in's own steps (the SDK and the simulated screen call them).
    void Report(const AdEvent& iEvent);
    void PlayScript(std::vector<AdEvent> iEvents);

private:
    int id;
    AdRequest request;
    std::shared_ptr<IRewardVideoLoadListener> loadListener;
    std::shared_ptr<IRewardVideoInteractionListener> interactionListener;
    bool loading = false;
    bool loaded = false;
    bool showing = false;
    bool disposed = false;
};

using RewardVideoAdPtr = std::shared_ptr<RewardVideoAd>;

}  // namespace Platform
