#pragma once

// The base of the frame animators: a component that animates its object frame by frame once
// InitAnimator starts it, and then stops or destroys the object. Each subclass fixes the layout
// of the extras it reads; a value of another kind than the layout names is an error.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/CmnFuncForUI.h"

class BaseAnimator : public Platform::Component {
public:
    // An extra of the wrong kind, or one missing.
    class ExtrasError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // One positional extra: monostate stands for an empty value (no callback).
    using Extra = std::variant<std::monostate, int32_t, uint32_t, float, std::string, Platform::Vec3,
                               Platform::GameObject*, Velmont::CmnFuncForUI::MethodSimple>;
    using Extras = std::vector<Extra>;

    // Seconds the animation lasts.
    float lastTime = 0.0f;
    // Seconds elapsed (or a start time where a subclass says so).
    float startTime = 0.0f;
    // The per-frame step acts only while this is set.
    bool activeFlag = false;

    // Starts (or restarts) the animation; the base sets the duration, starts the elapsed time at
    // 0 and activates the step.
    virtual void InitAnimator(float iLastTime, const Extras& iExtras);

    // The extra at iIndex as exactly T; throws ExtrasError naming the animator, the index
    // and both kinds.
    template <class T>
    const T& ExtraAt(const Extras& iExtras, size_t iIndex) const {
        const Extra& value = CheckedExtra(iExtras, iIndex);
        if (const T* typed = std::get_if<T>(&value)) return *typed;
        throw ExtrasError(Describe(iIndex) + " is " + KindName(value.index()) + ", expected " +
                                  KindName(Extra(std::in_place_type<T>).index()));
    }
    // The text form of the extra at iIndex: a text as it is, a whole number in decimal.
    std::string ExtraText(const Extras& iExtras, size_t iIndex) const;
    // A callback, or an empty one for monostate or a missing trailing extra.
    Velmont::CmnFuncForUI::MethodSimple ExtraMethod(const Extras& iExtras, size_t iIndex) const;

    // The signed angle in degrees from the +x axis to iDirection's x and y (counter-clockwise
    // positive); 0 for a direction shorter than 1e-15.
    static float SignedAngleFromX(Platform::Vec3 iDirection);
    static float Distance(Platform::Vec3 iFrom, Platform::Vec3 iTo);
    // Seconds to fly iDistance at iSpeed, at least iMinimum (also for a speed of 0 over no
    // distance).
    static float FlightTime(float iDistance, float iSpeed, float iMinimum);

    static void Fields(Platform::Layout::FieldList<BaseAnimator>&) {}

protected:
    // Frame time: the framework's scaled duration of the last frame.
    static float FrameTime();

    // What one frame of a straight flight ended with.
    enum class Flight { Flying, Arrived, TimedOut };
    // Moves the object by the velocity for one frame, counts the frame into startTime and tells
    // whether it is within iThreshold of iDestination (arrival wins over time), or past iMaxTime.
    Flight FlyStep(Platform::Vec2 iVelocity, Platform::Vec3 iDestination, float iThreshold, float iMaxTime);

private:
    const Extra& CheckedExtra(const Extras& iExtras, size_t iIndex) const;
    std::string Describe(size_t iIndex) const;
    static const char* KindName(size_t iKind);
};
