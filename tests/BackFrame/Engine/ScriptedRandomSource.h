#pragma once

// A draw source for engine tests: it answers from a script and checks that the engine asks
// for exactly the scripted draws, in order, over the scripted ranges. A mismatch is a
// test failure where it happens (also inside engine code that catches exceptions).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "BackFrame/ChessFrame/MtRandomSource.h"
#include "BackFrame/ChessFrame/RandomSource.h"

namespace EngineTest {

class ScriptedRandomSource final : public Velmont::ChessGame::RandomSource {
public:
    enum class Mode {
        Strict,    // a draw beyond the script fails and answers its lower bound
        Fallback,  // a draw beyond the script is answered by a seeded generator
    };

    struct Draw {
        int32_t min;
        int32_t max;
        int32_t value;
    };

    explicit ScriptedRandomSource(Mode iMode = Mode::Strict, int32_t iFallbackSeed = 1);

    // The next draw must be over [iMin, iMax) and answers iValue.
    ScriptedRandomSource& Expect(int32_t iMin, int32_t iMax, int32_t iValue);
    // The next draw answers iValue over whatever range it asks; iValue must lie in it.
    ScriptedRandomSource& Answer(int32_t iValue);
    // Shortcut for a percent roll: a draw over [1, 101) answering iValue.
    ScriptedRandomSource& Roll(int32_t iValue) { return Expect(1, 101, iValue); }

    int32_t Next(int32_t iMin, int32_t iMax) override;

    // Every draw made so far, scripted or not, with the value answered.
    const std::vector<Draw>& Log() const { return log_; }
    std::size_t DrawCount() const { return log_.size(); }
    // Scripted draws not made yet.
    std::size_t Pending() const { return script_.size() - next_; }
    // A test failure for each scripted draw that was not made.
    void ExpectAllUsed() const;

private:
    struct Step {
        std::optional<int32_t> min;
        std::optional<int32_t> max;
        int32_t value;
    };

    static bool InRange(int32_t iValue, int32_t iMin, int32_t iMax);

    Mode mode_;
    Velmont::ChessGame::MtRandomSource fallback_;
    std::vector<Step> script_;
    std::size_t next_ = 0;
    std::vector<Draw> log_;
};

}  // namespace EngineTest
