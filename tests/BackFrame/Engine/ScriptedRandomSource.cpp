/*
 * Answers draws from a queue of scripted steps and raises a test failure at the draw that departs
 * from it. Expect and Answer append steps, Next takes them in order and logs the draw, and
 * ExpectAllUsed reports the steps from the cursor on. The failures do not stop the test, so Next
 * still returns a value and the engine runs on.
 */
#include "BackFrame/Engine/ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <string>

namespace EngineTest {
namespace {

std::string RangeText(int32_t iMin, int32_t iMax) {
    return "[" + std::to_string(iMin) + ", " + std::to_string(iMax) + ")";
}

}  // namespace

ScriptedRandomSource::ScriptedRandomSource(Mode iMode, int32_t iFallbackSeed)
    : mode_(iMode), fallback_(iFallbackSeed) {}

ScriptedRandomSource& ScriptedRandomSource::Expect(int32_t iMin, int32_t iMax, int32_t iValue) {
    script_.push_back(Step{iMin, iMax, iValue});
    return *this;
}

ScriptedRandomSource& ScriptedRandomSource::Answer(int32_t iValue) {
    script_.push_back(Step{std::nullopt, std::nullopt, iValue});
    return *this;
}

bool ScriptedRandomSource::InRange(int32_t iValue, int32_t iMin, int32_t iMax) {
    // Equal bounds stand for that one value: over [5, 5) just 5 passes, while over [0, 4) the
    // value 4 is refused.
    return iMin == iMax ? iValue == iMin : (iValue >= iMin && iValue < iMax);
}

int32_t ScriptedRandomSource::Next(int32_t iMin, int32_t iMax) {
    const std::size_t drawNo = log_.size() + 1;
    // Stays the answer after an inverted range, an unfit value or a missing step.
    int32_t value = iMin;
    if (iMax < iMin) {
        ADD_FAILURE() << "draw " << drawNo << " over the inverted range " << RangeText(iMin, iMax);
    } else if (next_ < script_.size()) {
        // The step is spent even when its range or value does not fit, so later draws stay lined
        // up with the script.
        const Step& step = script_[next_++];
        if (step.min && (*step.min != iMin || *step.max != iMax)) {
            ADD_FAILURE() << "draw " << drawNo << " is over " << RangeText(iMin, iMax) << ", the script expects "
                          << RangeText(*step.min, *step.max);
        }
        if (InRange(step.value, iMin, iMax)) {
            value = step.value;
        } else {
            ADD_FAILURE() << "draw " << drawNo << ": scripted value " << step.value << " is outside "
                          << RangeText(iMin, iMax);
        }
    } else if (mode_ == Mode::Fallback) {
        value = fallback_.Next(iMin, iMax);
    } else {
        ADD_FAILURE() << "draw " << drawNo << " over " << RangeText(iMin, iMax) << " is beyond the script of "
                      << script_.size() << " draws";
    }
    log_.push_back(Draw{iMin, iMax, value});
    return value;
}

void ScriptedRandomSource::ExpectAllUsed() const {
    for (std::size_t i = next_; i < script_.size(); ++i) {
        const Step& step = script_[i];
        ADD_FAILURE() << "scripted draw " << (i + 1) << " was never made"
                      << (step.min ? " (over " + RangeText(*step.min, *step.max) + ")" : std::string());
    }
}

}  // namespace EngineTest
