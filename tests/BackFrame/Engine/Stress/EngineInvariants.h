#pragma once

// What must hold of a board engine between two commands, whatever the commands were: the
// board and the piece lists agree, no stock or counter is below zero, and nothing dead is
// left on the board or in a side. Each check returns one line per violation, empty when all
// hold.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/BaseEngine.h"

namespace StressTest {

std::vector<std::string> InvariantFaults(const Velmont::ChessGame::BaseEngine& iEngine);

// The engine's observable state as labelled numbers: the event count, the pieces on the
// cells and in the lists, the stocks, steps and counters, the cards and buildings. A
// command that is refused must leave it as it was.
using Fingerprint = std::vector<std::pair<std::string, intptr_t>>;
Fingerprint TakeFingerprint(const Velmont::ChessGame::BaseEngine& iEngine);
// The labels whose values differ, or the first position where the two differ in length.
std::string FingerprintChange(const Fingerprint& iBefore, const Fingerprint& iAfter);

}  // namespace StressTest
