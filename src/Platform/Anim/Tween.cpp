/*
 * Moves an object's local position, scale and alpha from start to end values as time is fed in.
 * The TweenRun constructor fixes the start values once and applies progress 0 at once. Advance
 * then adds time, eases the elapsed share and passes it to ApplyAt, which blends from the fixed
 * starts, so rounding does not build up. The target is a plain pointer, so the object must outlive
 * the run's unfinished Advance calls.
 */
#include "Platform/Anim/Tween.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return Vec3(Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)); }

// Looks in the same order as SetAlpha, so a tween starts from the value it will write.
float CurrentAlpha(const GameObject& iObject) {
    if (const CanvasGroup* group = iObject.GetComponent<CanvasGroup>()) {
        return group->Alpha();
    }
    if (const Graphic* graphic = iObject.GetComponent<Graphic>()) {
        return graphic->GetColor().a;
    }
    return 1.0f;
}

void SetAlpha(GameObject& iObject, float iAlpha) {
    if (CanvasGroup* group = iObject.GetComponent<CanvasGroup>()) {
        group->SetAlpha(iAlpha);
    } else if (Graphic* graphic = iObject.GetComponent<Graphic>()) {
        graphic->SetColor(graphic->GetColor().WithAlpha(std::clamp(iAlpha, 0.0f, 1.0f)));
    }
}

}  // namespace

float Tween::Apply(Ease iEase, float iT) {
    const float t = std::clamp(iT, 0.0f, 1.0f);
    switch (iEase) {
        case Ease::Linear: return t;
        case Ease::EaseIn: return t * t;
        case Ease::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
        // The halves meet at 0.5: t 0.25 gives 0.125, t 0.75 gives 0.875.
        case Ease::EaseInOut: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::Constant: return t >= 1.0f ? 1.0f : 0.0f;
        default: return t;
    }
}

TweenRun::TweenRun(const Tween& iTween, GameObject& iTarget) : tween(iTween), target(&iTarget), finished(false) {
    startPosition = tween.fromPosition.value_or(iTarget.GetRect().LocalPosition());
    startScale = tween.fromScale.value_or(iTarget.GetRect().LocalScale());
    startAlpha = tween.fromAlpha.value_or(CurrentAlpha(iTarget));
    ApplyAt(0.0f);
}

bool TweenRun::Advance(float iDt) {
    if (finished || target == nullptr) {
        return finished;
    }
    if (iDt > 0.0f && std::isfinite(iDt)) {
        elapsed += iDt;
    }
    const float duration = tween.duration;
    // A zero, negative or non-finite duration counts as finished, so the first Advance jumps to
    // the end.
    const float t = duration > 0.0f && std::isfinite(duration) ? elapsed / duration : 1.0f;
    if (t >= 1.0f) {
        ApplyAt(1.0f);
        finished = true;
    } else {
        ApplyAt(Tween::Apply(tween.ease, t));
    }
    return finished;
}

void TweenRun::ApplyAt(float iProgress) {
    Rect& rect = target->GetRect();
    // With only a start value, the channel is held there for the whole run.
    if (tween.toPosition) {
        rect.SetLocalPosition(Lerp(startPosition, *tween.toPosition, iProgress));
    } else if (tween.fromPosition) {
        rect.SetLocalPosition(startPosition);
    }
    if (tween.toScale) {
        rect.SetLocalScale(Lerp(startScale, *tween.toScale, iProgress));
    } else if (tween.fromScale) {
        rect.SetLocalScale(startScale);
    }
    if (tween.toAlpha) {
        SetAlpha(*target, Lerp(startAlpha, *tween.toAlpha, iProgress));
    } else if (tween.fromAlpha) {
        SetAlpha(*target, startAlpha);
    }
}

}  // namespace Platform
