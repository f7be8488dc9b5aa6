#pragma once

// A compact report of how two logs differ, for golden-log tests: the count of differing
// lines and the first differing region with a few lines of context around it, "-" for
// the expected lines and "+" for the actual ones, each with its line number.

#include <cstddef>
#include <string>
#include <vector>

namespace ReplayTest {

// Empty when the logs are equal.
std::string LineDiff(const std::vector<std::string>& iExpected, const std::vector<std::string>& iActual,
                     size_t iContext = 3);

}  // namespace ReplayTest
