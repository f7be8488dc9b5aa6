/*
 * Turns two lists of log lines into one script of kept, removed and added steps, then prints a
 * summary of it. LineDiff strips the common start and end first, so Align only has to compare the
 * middle, and it puts the stripped lines back as Keep steps on either side. The steps hold indexes
 * instead of text, and must stay in line order because the totals, the first region and its
 * context are all read from that one list.
 */
#include "BackFrame/Engine/Replay/LineDiff.h"

#include <algorithm>
#include <cstdint>

namespace ReplayTest {
namespace {

enum class Op { Keep, Remove, Add };

// Both indexes are filled for each step. In a Remove or Add, the index of the other side is the
// position reached there, which the headline of the report prints.
struct Step {
    Op op;
    size_t expected;  // index into the expected lines (Keep, Remove)
    size_t actual;    // index into the actual lines (Keep, Add)
};

// Middles up to this many lines each are aligned line by line (a longest common
// subsequence); longer ones count as replaced as a whole, which is what a change early in
// a seeded game does to everything after it anyway.
constexpr size_t kMaxAligned = 2000;
// Lines of one region shown at most on each side.
constexpr size_t kMaxShown = 20;

// Appends the steps for the middle. One iFrom serves both lists because the prefix before it is
// equally long in each; the two ends may differ.
void Align(const std::vector<std::string>& iExpected, const std::vector<std::string>& iActual, size_t iFrom,
           size_t iExpectedEnd, size_t iActualEnd, std::vector<Step>& ioSteps) {
    const size_t rows = iExpectedEnd - iFrom;
    const size_t cols = iActualEnd - iFrom;
    if (rows > kMaxAligned || cols > kMaxAligned) {
        for (size_t i = 0; i < rows; ++i) {
            ioSteps.push_back({Op::Remove, iFrom + i, iFrom});
        }
        for (size_t j = 0; j < cols; ++j) {
            ioSteps.push_back({Op::Add, iExpectedEnd, iFrom + j});
        }
        return;
    }
    // common.at(i * (cols + 1) + j): the longest common subsequence of the tails from i and j.
    std::vector<uint16_t> common((rows + 1) * (cols + 1), 0);
    const auto at = [cols](size_t iRow, size_t iCol) { return iRow * (cols + 1) + iCol; };
    // Filled from the end, since a cell needs the row below and the column to the right. The extra
    // last row and column stay 0 and stand for an empty tail. Counts cannot exceed kMaxAligned, so
    // they fit uint16_t.
    for (size_t i = rows; i-- > 0;) {
        for (size_t j = cols; j-- > 0;) {
            common.at(at(i, j)) = iExpected.at(iFrom + i) == iActual.at(iFrom + j)
                                      ? static_cast<uint16_t>(common.at(at(i + 1, j + 1)) + 1)
                                      : std::max(common.at(at(i + 1, j)), common.at(at(i, j + 1)));
        }
    }
    size_t i = 0;
    size_t j = 0;
    while (i < rows || j < cols) {
        if (i < rows && j < cols && iExpected.at(iFrom + i) == iActual.at(iFrom + j)) {
            // On a tie the removal wins, so a replaced line shows its expected text first: {a}
            // against {b} gives Remove a, then Add b. Testing j == cols before the table keeps the
            // lookup at j + 1 inside the row.
            ioSteps.push_back({Op::Keep, iFrom + i++, iFrom + j++});
        } else if (j == cols || (i < rows && common.at(at(i + 1, j)) >= common.at(at(i, j + 1)))) {
            ioSteps.push_back({Op::Remove, iFrom + i++, iFrom + j});
        } else {
            ioSteps.push_back({Op::Add, iFrom + i, iFrom + j++});
        }
    }
}

std::string Numbered(const char* iMark, size_t iIndex, const std::string& iText) {
    std::string number = std::to_string(iIndex + 1);
    // Pads to five places so the columns line up; longer numbers are kept whole.
    if (number.size() < 5) {
        number.insert(0, 5 - number.size(), ' ');
    }
    return std::string(iMark) + number + " | " + iText + "\n";
}

}  // namespace

std::string LineDiff(const std::vector<std::string>& iExpected, const std::vector<std::string>& iActual,
                     size_t iContext) {
    if (iExpected == iActual) {
        return {};
    }
    size_t prefix = 0;
    while (prefix < iExpected.size() && prefix < iActual.size() && iExpected[prefix] == iActual[prefix]) {
        ++prefix;
    }
    // The suffix may not reach into the prefix, or a line would count twice. With {a, a} against
    // {a}, the prefix takes one line, the suffix stays 0 and the second expected line becomes a
    // Remove.
    size_t suffix = 0;
    while (suffix < iExpected.size() - prefix && suffix < iActual.size() - prefix &&
           iExpected[iExpected.size() - 1 - suffix] == iActual[iActual.size() - 1 - suffix]) {
        ++suffix;
    }
    std::vector<Step> steps;
    for (size_t i = 0; i < prefix; ++i) {
        steps.push_back({Op::Keep, i, i});
    }
    Align(iExpected, iActual, prefix, iExpected.size() - suffix, iActual.size() - suffix, steps);
    // Counts down so that the kept tail is appended in ascending line order.
    for (size_t k = suffix; k-- > 0;) {
        steps.push_back({Op::Keep, iExpected.size() - 1 - k, iActual.size() - 1 - k});
    }

    size_t removed = 0;
    size_t added = 0;
    for (const Step& step : steps) {
        removed += step.op == Op::Remove ? 1 : 0;
        added += step.op == Op::Add ? 1 : 0;
    }
    // The first region: the first run of changed steps.
    const size_t first = static_cast<size_t>(
        std::find_if(steps.begin(), steps.end(), [](const Step& iStep) { return iStep.op != Op::Keep; }) -
        steps.begin());
    // A region ends at the first kept line; changes after it still count in the totals. Unequal
    // logs leave at least one changed step, so steps[first] exists.
    size_t end = first;
    while (end < steps.size() && steps[end].op != Op::Keep) {
        ++end;
    }

    std::string text = std::to_string(removed + added) + " differing lines (" + std::to_string(removed) +
                       " expected lines missing, " + std::to_string(added) + " unexpected); expected " +
                       std::to_string(iExpected.size()) + " lines, actual " + std::to_string(iActual.size()) + "\n";
    text += "first difference at expected line " + std::to_string(steps[first].expected + 1) + ", actual line " +
            std::to_string(steps[first].actual + 1) + ":\n";
    // The min stops the unsigned subtraction from wrapping: with first = 1 and iContext = 3 the
    // loop starts at 0.
    for (size_t k = first - std::min(first, iContext); k < first; ++k) {
        text += Numbered("  ", steps[k].expected, iExpected[steps[k].expected]);
    }
    size_t shownRemoved = 0;
    size_t shownAdded = 0;
    for (size_t k = first; k < end; ++k) {
        const Step& step = steps[k];
        // The counter also rises for lines past the limit, so 25 removals print 20 and later
        // report 5 more.
        if (step.op == Op::Remove && shownRemoved++ < kMaxShown) {
            text += Numbered("- ", step.expected, iExpected[step.expected]);
        } else if (step.op == Op::Add && shownAdded++ < kMaxShown) {
            text += Numbered("+ ", step.actual, iActual[step.actual]);
        }
    }
    if (shownRemoved > kMaxShown || shownAdded > kMaxShown) {
        text += "  ... " + std::to_string(shownRemoved - std::min(shownRemoved, kMaxShown)) + " more expected and " +
                std::to_string(shownAdded - std::min(shownAdded, kMaxShown)) + " more actual lines in this region\n";
    }
    for (size_t k = end; k < std::min(steps.size(), end + iContext); ++k) {
        text += Numbered("  ", steps[k].expected, iExpected[steps[k].expected]);
    }
    return text;
}

}  // namespace ReplayTest
