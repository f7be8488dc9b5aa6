#pragma once

// A placed effect: the object goes under a parent at a scale and a world position, where its
// animator plays.

#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Core/Handle.h"
#include "UIFrame/Animetor/BaseAnimator.h"

class EffectAnimator : public BaseAnimator {
public:
    // Its named boolean parameters drive the effect ("Hit").
    Platform::Handle<Platform::ParamAnimator> Anime;

    // Extras: [0] the parent (object), [1] the scale (float), [2] the world position (point).
    void InitAnimator(float iLastTime, const Extras& iExtras) override;

    static void Fields(Platform::Layout::FieldList<EffectAnimator>& f) { f.Bind("Anime", &EffectAnimator::Anime); }
};
