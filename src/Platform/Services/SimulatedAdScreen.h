#pragma once

#include "Platform/Core/Handle.h"
#include "Platform/Services/RewardVideoAd.h"

#include <memory>

namespace Platform {

class GameObject;

// The advert a desktop player sees in place of a real one: a full-screen panel on top of
// everything with a countdown and a close button. Watching to the end of the countdown earns
// the reward (reported at once); closing reports the close, so a player who closes early gets
// nothing. It runs on real time, so a time scale does not hurry it.
class SimulatedAdScreen {
public:
    static constexpr float kWatchSeconds = 3.0f;

    void Open(const RewardVideoAdPtr& iAd);
    bool IsOpen() const { return ad != nullptr; }
    bool IsShowing(const RewardVideoAd& iAd) const { return ad.get() == &iAd; }
    float SecondsLeft() const;
    bool Rewarded() const { return rewarded; }
    // The player's choices (the panel's buttons call them; tests may too).
    void Close();
    void ClickAdvert();
    // One frame of real time; the screen drives itself through the main loop while open.
    void Tick(float iUnscaledDt);
    // Closes without reports (the advert was disposed, the services reset).
    void Abandon();

    // The panel's root object while it is shown in a scene, or null.
    GameObject* View() const;

private:
    void BuildView();
    void RefreshView();
    void Schedule();

    RewardVideoAdPtr ad;
    float elapsed = 0;
    bool rewarded = false;
    uint64_t session = 0;
    Handle<GameObject> view;
};

}  // namespace Platform
