#pragma once

// The layout of every event's extra values, by event type and by the engine that appends
// it: the kinds of the values by position, with each variant a producer may use. The
// screens read the values by position and by exact kind, so an event that matches none of
// its type's layouts would fail on screen.

#include <optional>
#include <string>

#include "BackFrame/ChessFrame/EngineKind.h"
#include "BackFrame/Common/BattleEvent.h"

namespace StressTest {

// Why the event does not fit the catalogue for an engine of that kind (its extras match no
// layout of its type, a piece form that the source's class does not allow, or a type no
// producer of that engine appends); none when it fits.
std::optional<std::string> CatalogueMismatch(const Velmont::BattleEvent& iEvent,
                                             Velmont::ChessGame::EngineKind iKind);

// The kinds of the extras as text: "[int, float, Board*]".
std::string ExtraKinds(const Velmont::BattleEvent& iEvent);

}  // namespace StressTest
