#pragma once

// What the benchmark programs share: the data layer pointed at the shipped assets and a
// temporary save folder, and (in the programs that link CountingAlloc.cpp) a count of the
// bytes and blocks allocated while counting is on.

#include <cstdint>

namespace Bench {

// Once per program: a temporary save folder named after iProgram and the process, removed
// at exit; the shipped assets; a silent log; the tables loaded when iLoadTables.
void UseShippedData(const char* iProgram, bool iLoadTables);

// Counting starts from zero: only blocks allocated while it is on are counted, also when
// they are freed later.
void StartCounting();
void StopCounting();
int64_t LiveBytes();
int64_t PeakBytes();
// Blocks allocated while counting was on.
int64_t Allocations();

}  // namespace Bench
