/*
 * Shows one advert at a time as a panel and turns watching time and clicks into reports on that
 * advert. Open builds the panel and starts a loop in which Schedule posts itself each frame and
 * calls Tick, which adds up time, grants the reward and refreshes the text. A non-null ad means
 * the screen is open. The session number rises on each opening and closing, which ends loops
 * started earlier.
 */
#include "Platform/Services/SimulatedAdScreen.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Services/ServicePost.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

#include <cmath>
#include <string>

namespace Platform {
namespace {

constexpr int kSortingOrder = 30000;  // above every scene canvas

Text* AddLabel(GameObject& iParent, const char* iName, Vec2 iAnchor, Vec2 iSize, int iFontSize) {
    GameObject* label = GameObject::Create(iName, &iParent);
    label->GetRect().SetAnchorPoint(iAnchor);
    label->GetRect().SetSize(iSize);
    label->GetRect().SetAnchoredPosition({0, 0});
    Text* text = label->AddComponent<Text>();
    text->SetFontSize(iFontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Keeps the label from catching the pointer, so a click on it reaches the button underneath.
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

void SimulatedAdScreen::Open(const RewardVideoAdPtr& iAd) {
    if (!iAd) {
        return;
    }
    // An advert still on screen is dropped without a Skipped or Close report.
    Abandon();
    ad = iAd;
    elapsed = 0;
    rewarded = false;
    ++session;
    // The lambda owns its copy of the pointer, so the report goes out even if the screen closes
    // before the next frame.
    ServicePost::AfterFrames(1, [shown = ad] { shown->Report(AdEvent::Of(AdEvent::Type::Show)); });
    BuildView();
    Schedule();
}

// With 1.2 seconds watched this gives 1.8; past the 3 seconds it stays at 0.
float SimulatedAdScreen::SecondsLeft() const { return IsOpen() ? std::fmax(0.0f, kWatchSeconds - elapsed) : 0.0f; }

void SimulatedAdScreen::Schedule() {
    ServicePost::AfterFrames(1, [this, current = session] {
        if (current != session || !ad) {
            return;
        }
        Tick(Time::UnscaledDeltaTime());
        // The reward report inside Tick runs game code that may dispose this advert or open
        // another. Without a second look, the old loop would go on beside the new one.
        if (current == session && ad) {
            Schedule();
        }
    });
}

void SimulatedAdScreen::Tick(float iUnscaledDt) {
    if (!ad) {
        return;
    }
    // Zero, negative and non-finite steps add nothing; a single NaN would otherwise stay in the
    // sum and block the reward.
    if (iUnscaledDt > 0.0f && std::isfinite(iUnscaledDt)) {
        elapsed += iUnscaledDt;
    }
    if (!rewarded && elapsed >= kWatchSeconds) {
        // Set before the reports, so one opening grants at most one reward.
        rewarded = true;
        const AdRequest& request = ad->Request();
        ad->Report(AdEvent::Of(AdEvent::Type::VideoComplete));
        ad->Report(AdEvent::Reward(true, request.rewardCount, request.rewardName));
    }
    RefreshView();
}

void SimulatedAdScreen::Close() {
    if (!ad) {
        return;
    }
    // Advert and reward flag are captured now, because Abandon clears the pointer and a new Open
    // resets the flag. Closing after 2 seconds reports Skipped and then Close in the same frame;
    // closing once rewarded reports Close alone.
    ServicePost::AfterFrames(1, [closed = ad, watched = rewarded] {
        if (!watched) {
            closed->Report(AdEvent::Of(AdEvent::Type::Skipped));
        }
        closed->Report(AdEvent::Of(AdEvent::Type::Close));
    });
    Abandon();
}

void SimulatedAdScreen::ClickAdvert() {
    if (ad) {
        ServicePost::AfterFrames(1, [clicked = ad] { clicked->Report(AdEvent::Of(AdEvent::Type::Click)); });
    }
}

// Leaves rewarded as it was until the next Open, so Rewarded still answers for the last advert
// after the panel is gone.
void SimulatedAdScreen::Abandon() {
    ad.reset();
    ++session;
    if (GameObject* root = view.Get()) {
        Destroy(root);
    }
    view.Reset();
}

GameObject* SimulatedAdScreen::View() const { return view.Get(); }

void SimulatedAdScreen::BuildView() {
    GameObject* root = GameObject::Create("SimulatedAdvert");
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kSortingOrder);
    root->AddComponent<CanvasScaler>();

    // The whole screen catches the pointer: the game behind cannot be touched while it shows.
    GameObject* backdrop = GameObject::Create("Backdrop", root);
    backdrop->GetRect().StretchToParent();
    backdrop->AddComponent<Image>()->SetColor(Color(0.05f, 0.05f, 0.08f, 0.92f));
    // The click handlers capture this, so the screen object has to outlive its panel.
    backdrop->AddComponent<Button>()->OnClick().Add([this] { ClickAdvert(); });

    AddLabel(*backdrop, "Title", {0.5f, 0.6f}, {900, 120}, 64)->SetText("Advert");
    // RefreshView finds this label by its path, so the names Backdrop and Countdown must match
    // there.
    AddLabel(*backdrop, "Countdown", {0.5f, 0.5f}, {900, 200}, 48);

    GameObject* close = GameObject::Create("Close", backdrop);
    close->GetRect().SetAnchorPoint({1.0f, 1.0f});
    close->GetRect().SetSize({140, 140});
    close->GetRect().SetAnchoredPosition({-100, -100});
    close->AddComponent<Image>()->SetColor(Color(0.85f, 0.85f, 0.85f, 1.0f));
    close->AddComponent<Button>()->OnClick().Add([this] { Close(); });
    Text* cross = AddLabel(*close, "Label", {0.5f, 0.5f}, {140, 140}, 90);
    cross->SetText("\u00D7");
    cross->SetColor(Color::Black());

    // Must come before the refresh: RefreshView builds a panel when the handle is empty, and the
    // two would call each other without end.
    view = Handle<GameObject>(root);
    RefreshView();
}

void SimulatedAdScreen::RefreshView() {
    if (!ad) {
        return;
    }
    if (!view) {
        BuildView();  // a scene load took the panel away while the advert was still on
        return;
    }
    GameObject* countdown = view->Find("Backdrop/Countdown");
    if (Text* text = countdown != nullptr ? countdown->GetComponent<Text>() : nullptr) {
        if (rewarded) {
            text->SetText("Reward earned\nclose with \u00D7");
        } else {
            // Rounded up, so 2.1 seconds left reads as 3 and the text does not show 0 before the
            // reward is earned.
            text->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(SecondsLeft()))) + " s\n" +
                          "closing now gives no reward");
        }
    }
}

}  // namespace Platform
