#pragma once

// A landing marker on a cell where an enemy of the next wave will stand. It pulses once ten
// steps or fewer are left, faster with every step.

#include <string>

#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Math.h"
#include "Platform/Layout/ComponentTypes.h"

class MarkObj : public Platform::Component {
public:
    Platform::Handle<Platform::SkeletonGraphic> MarkAnimator;
    // The pulsing state is on.
    bool active = false;

    // Pulsing starts at this many steps left.
    static constexpr int kPulseSteps = 10;
    static constexpr float kPulseRate = 0.3f;

    // At a world position, at a scale on all axes.
    void InitMark(Platform::Vec3 iPostion, float iScale);
    void SetMarkAnime(const std::string& iAnimeName, bool iLoop);
    // Called with every new step count.
    void SetMarkState(int iRestStep);

    static void Fields(Platform::Layout::FieldList<MarkObj>& f) { f.Bind("MarkAnimator", &MarkObj::MarkAnimator); }

private:
    void PlayOnce(const char* iName);
};
