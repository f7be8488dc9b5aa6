/*
 * Shared parts of the frame animators: checked reading of positional extras, flight geometry and
 * the per-frame flight step. An InitAnimator override reads its extras through the getters, which
 * throw ExtrasError, and the base version then resets the clock and arms activeFlag. A flying
 * subclass calls FlyStep from its Update, which moves the object and adds the frame to startTime,
 * so the start has to come before the first step.
 */
#include "UIFrame/Animetor/BaseAnimator.h"

#include <cmath>
#include <typeinfo>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"

void BaseAnimator::InitAnimator(float iLastTime, const Extras& iExtras) {
    (void)iExtras;
    lastTime = iLastTime;
    // A subclass that keeps something else in startTime has to set it after this call.
    startTime = 0.0f;
    activeFlag = true;
}

std::string BaseAnimator::ExtraText(const Extras& iExtras, size_t iIndex) const {
    const Extra& value = CheckedExtra(iExtras, iIndex);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    if (const auto* number = std::get_if<uint32_t>(&value)) return std::to_string(*number);
    throw ExtrasError(Describe(iIndex) + " is " + KindName(value.index()) + ", expected a text or a whole number");
}

Velmont::CmnFuncForUI::MethodSimple BaseAnimator::ExtraMethod(const Extras& iExtras, size_t iIndex) const {
    // An index past the end counts as no callback, but a present value of another kind still
    // throws in ExtraAt.
    if (iIndex >= iExtras.size() || std::holds_alternative<std::monostate>(iExtras[iIndex])) return {};
    return ExtraAt<Velmont::CmnFuncForUI::MethodSimple>(iExtras, iIndex);
}

float BaseAnimator::SignedAngleFromX(Platform::Vec3 iDirection) {
    const double x = iDirection.x;
    const double y = iDirection.y;
    // Negated so that a NaN length gives 0 as well.
    if (!(std::sqrt(x * x + y * y) >= 1e-15)) return 0.0f;
    return static_cast<float>(std::atan2(y, x) * (180.0 / 3.14159265358979323846));
}

float BaseAnimator::Distance(Platform::Vec3 iFrom, Platform::Vec3 iTo) {
    const Platform::Vec3 d = iTo - iFrom;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

float BaseAnimator::FlightTime(float iDistance, float iSpeed, float iMinimum) {
    const float flight = iDistance / iSpeed;
    // No distance at speed 0 gives NaN, which fails this test and yields iMinimum, so callers can
    // divide by the result. 500 at 2000 per second gives 0.25.
    return flight >= iMinimum ? flight : iMinimum;
}

float BaseAnimator::FrameTime() { return Platform::Time::DeltaTime(); }

BaseAnimator::Flight BaseAnimator::FlyStep(Platform::Vec2 iVelocity, Platform::Vec3 iDestination, float iThreshold,
                                           float iMaxTime) {
    const float dt = FrameTime();
    Platform::Rect& rect = GetRect();
    Platform::Vec3 position = rect.Position();
    position.x += iVelocity.x * dt;
    position.y += iVelocity.y * dt;
    rect.SetPosition(position);
    startTime += dt;
    // Tested after the move and before the time. z is not moved but still counts in the distance.
    if (Distance(position, iDestination) <= iThreshold) return Flight::Arrived;
    return startTime >= iMaxTime ? Flight::TimedOut : Flight::Flying;
}

const BaseAnimator::Extra& BaseAnimator::CheckedExtra(const Extras& iExtras, size_t iIndex) const {
    if (iIndex >= iExtras.size()) {
        throw ExtrasError(Describe(iIndex) + " is missing (" + std::to_string(iExtras.size()) + " given)");
    }
    return iExtras[iIndex];
}

std::string BaseAnimator::Describe(size_t iIndex) const {
    const Platform::GameObject* object = GetGameObject();
    return std::string(Platform::Layout::Detail::Demangled(typeid(*this))) + " of '" +
           (object != nullptr ? object->Name() : std::string("(no object)")) + "': extra [" + std::to_string(iIndex) +
           "]";
}

const char* BaseAnimator::KindName(size_t iKind) {
    switch (iKind) {
        // The cases follow the order of the alternatives in Extra; a change there has to be
        // matched here.
        case 0: return "empty";
        case 1: return "an int32";
        case 2: return "a uint32";
        case 3: return "a float";
        case 4: return "a text";
        case 5: return "a point";
        case 6: return "an object";
        case 7: return "a callback";
        default: return "unknown";
    }
}
