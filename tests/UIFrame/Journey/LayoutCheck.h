#pragma once

// A check over the object tree of a laid-out screen: texts that run past their boxes, shown
// elements that leave the screen, and touch targets that overlap. Each problem names the object
// by its path from the root it was given.

#include <algorithm>
#include <string>
#include <vector>

#include "MainMenu/MenuTextsCheck.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Text.h"

namespace LayoutCheck {

// Half a design unit of slack at the half-size screens, a pixel at full size.
inline constexpr float kSlack = 2.0f;

inline std::string PathOf(const Platform::GameObject& iObject, const Platform::GameObject* iRoot) {
    std::string path = iObject.Name();
    for (const Platform::GameObject* up = iObject.Parent(); up != nullptr && up != iRoot; up = up->Parent()) {
        path = up->Name() + "/" + path;
    }
    return path;
}

inline Platform::RectF Bounds(const Platform::GameObject& iObject) { return iObject.GetRect().WorldCorners().Bounds(); }

inline Platform::RectF Intersect(const Platform::RectF& iA, const Platform::RectF& iB) {
    const float x0 = std::max(iA.x, iB.x), y0 = std::max(iA.y, iB.y);
    const float x1 = std::min(iA.x + iA.width, iB.x + iB.width), y1 = std::min(iA.y + iA.height, iB.y + iB.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

inline bool Empty(const Platform::RectF& iRect) { return iRect.width <= kSlack || iRect.height <= kSlack; }

// What the masks above an object (rect masks and scroll viewports) leave of the screen.
inline Platform::RectF VisibleArea(const Platform::GameObject& iObject, Platform::RectF iScreen) {
    for (const Platform::GameObject* up = iObject.Parent(); up != nullptr; up = up->Parent()) {
        const auto* mask = up->GetComponent<Platform::RectMask>();
        const auto* scroll = up->GetComponent<Platform::ScrollView>();
        if ((mask != nullptr && mask->Enabled()) || (scroll != nullptr && scroll->Enabled())) {
            iScreen = Intersect(iScreen, Bounds(*up));
        }
    }
    return iScreen;
}

// A graphic the player can see now: enabled on an active object, not fully transparent, with
// something to draw.
inline bool Shown(const Platform::Graphic& iGraphic) {
    const Platform::GameObject& object = *iGraphic.GetGameObject();
    if (!iGraphic.Enabled() || !object.ActiveInHierarchy()) return false;
    if (iGraphic.GetColor().a * Platform::CanvasGroup::InheritedAlpha(object) < 0.02f) return false;
    const auto* text = dynamic_cast<const Platform::Text*>(&iGraphic);
    return text == nullptr || !text->GetText().empty();
}

inline std::string Number(float iValue) { return std::to_string(static_cast<int>(iValue)); }
inline std::string Describe(const Platform::RectF& iRect) {
    return "[" + Number(iRect.x) + ", " + Number(iRect.y) + ", " + Number(iRect.width) + " x " + Number(iRect.height) + "]";
}

// A shown element leaves the screen when part of what its masks let through lies outside it.
// Allowed on purpose: an element wholly off the screen (a panel waiting to slide in) or wholly
// hidden by its masks, and an element that spans the whole screen along the axis it overhangs
// (backgrounds and bands across the screen, cut evenly by its edges).
inline std::string OffScreenProblem(const Platform::GameObject& iObject, const Platform::RectF& iScreen) {
    const Platform::RectF rect = Bounds(iObject);
    const Platform::RectF shown = Intersect(rect, VisibleArea(iObject, iScreen));
    if (Empty(shown)) return {};
    const Platform::RectF allowed = VisibleArea(iObject, {-1e6f, -1e6f, 2e6f, 2e6f});
    const Platform::RectF clipped = Intersect(rect, allowed);
    const bool spansWidth = rect.x <= iScreen.x + kSlack && rect.x + rect.width >= iScreen.x + iScreen.width - kSlack;
    const bool spansHeight = rect.y <= iScreen.y + kSlack && rect.y + rect.height >= iScreen.y + iScreen.height - kSlack;
    const bool outX = clipped.x < iScreen.x - kSlack || clipped.x + clipped.width > iScreen.x + iScreen.width + kSlack;
    const bool outY = clipped.y < iScreen.y - kSlack || clipped.y + clipped.height > iScreen.y + iScreen.height + kSlack;
    if ((outX && !spansWidth) || (outY && !spansHeight)) return "leaves the screen at " + Describe(clipped);
    return {};
}

inline bool CoversScreen(const Platform::RectF& iRect, const Platform::RectF& iScreen) {
    return iRect.x <= iScreen.x + kSlack && iRect.y <= iScreen.y + kSlack &&
           iRect.x + iRect.width >= iScreen.x + iScreen.width - kSlack &&
           iRect.y + iRect.height >= iScreen.y + iScreen.height - kSlack;
}

// The nearest button at or above an object: the one a touch on the object reaches.
inline const Platform::Button* ButtonOf(const Platform::GameObject* iObject) {
    for (; iObject != nullptr; iObject = iObject->Parent()) {
        if (const auto* button = iObject->GetComponent<Platform::Button>(); button != nullptr && button->Enabled()) return button;
    }
    return nullptr;
}

// Whether a touch somewhere on the button reaches it (nothing covers all of it): a 5 x 5 grid of
// points over its rectangle.
inline bool TakesTouch(const Platform::Button& iButton) {
    if (!iButton.IsActiveAndEnabled() || !iButton.IsInteractable()) return false;
    const Platform::RectF rect = Bounds(*iButton.GetGameObject());
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const Platform::Vec2 at{rect.x + rect.width * (0.1f + 0.2f * static_cast<float>(i)),
                                    rect.y + rect.height * (0.1f + 0.2f * static_cast<float>(j))};
            if (ButtonOf(Platform::Input::Raycast(at)) == &iButton) return true;
        }
    }
    return false;
}

// Every problem of the screen under iRoot, each as "<path>: <what>". iScreen is the screen in
// world pixels.
inline std::vector<std::string> Check(const Platform::GameObject& iRoot, const Platform::RectF& iScreen) {
    std::vector<std::string> problems;
    Platform::GameObject* rulerObject = Platform::GameObject::Create("LayoutCheckRuler");
    auto* ruler = rulerObject->AddComponent<Platform::Text>();
    for (Platform::Graphic* graphic : iRoot.GetComponentsInChildren<Platform::Graphic>()) {
        if (!Shown(*graphic)) continue;
        const Platform::GameObject& object = *graphic->GetGameObject();
        // What the masks hide, and what lies wholly off the screen, is not seen.
        if (Empty(Intersect(Bounds(object), VisibleArea(object, iScreen)))) continue;
        const std::string where = PathOf(object, &iRoot);
        if (const std::string off = OffScreenProblem(object, iScreen); !off.empty()) problems.push_back(where + ": " + off);
        if (const auto* text = dynamic_cast<const Platform::Text*>(graphic)) {
            if (const std::string fit = TextsCheck::FitProblem(*text, *ruler); !fit.empty()) {
                problems.push_back(where + ": text runs past its box: " + fit);
            }
        }
    }
    // A button over the whole screen is a catcher of the touches that miss everything above it
    // (a tap outside closes the panel): the buttons drawn over it take their touches first.
    std::vector<const Platform::Button*> buttons;
    for (const Platform::Button* button : iRoot.GetComponentsInChildren<Platform::Button>()) {
        if (TakesTouch(*button) && !CoversScreen(Bounds(*button->GetGameObject()), iScreen)) buttons.push_back(button);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const Platform::GameObject& a = *buttons[i]->GetGameObject();
            const Platform::GameObject& b = *buttons[j]->GetGameObject();
            const Platform::RectF both = Intersect(Intersect(Bounds(a), Bounds(b)), iScreen);
            if (Empty(both)) continue;
            problems.push_back(PathOf(a, &iRoot) + ": overlaps the button " + PathOf(b, &iRoot) + " at " + Describe(both));
        }
    }
    Platform::Destroy(rulerObject);
    return problems;
}

}  // namespace LayoutCheck
