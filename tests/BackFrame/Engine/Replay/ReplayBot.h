#pragma once

// Simple players that send commands through a ReplayRun, so that a whole stage can be
// recorded as a replay. They send only what a screen would send: legal moves, cards that
// are paid for and ready with cells the screen offers, the effects of the current offer.

#include "BackFrame/Engine/Replay/ReplayRun.h"

namespace ReplayTest {

// Story and wild stages. One fresh offer at the start; then, in this order: the first
// offered effect the iron pays for, a paid new building or rank-up, a ready paid supply
// card, the move that completes the largest group of equal pieces while keeping its
// characters off the cells the wave will take, a fight now when no merge is in sight in the
// last two steps. After a first defeat it calls the wave back once. It stops at the result.
void PlayStoryBot(ReplayRun& ioRun, int iMaxCommands);

// Role-playing stages: one advert's gold and one fresh offer at the start, then the first
// offered row the gold pays for, else the best merge move, until the fight has run.
void PlayRpgBot(ReplayRun& ioRun, int iMaxCommands);

}  // namespace ReplayTest
