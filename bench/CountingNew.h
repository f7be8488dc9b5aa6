#pragma once

// Counts the calls of the global operator new in a benchmark program that links CountingNew.cpp,
// so that a benchmark can say how many allocations a steady frame makes.

namespace Bench {

// Calls of operator new (single and array forms) since the program started.
long long NewCalls();

}  // namespace Bench
