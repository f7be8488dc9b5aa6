/*
 * Clears the player's busy flag when the panel's opening or closing animation ends.
 */
#include "UIFrame/Common/SP_Stupid.h"

void SP_Stupid::EndAnimeShow() {
    if (DramaCtrler* player = ctrler.Get()) player->showing = false;
}

void SP_Stupid::EndAnimeClose() {
    DramaCtrler* player = ctrler.Get();
    if (player == nullptr) return;
    // Cleared first, so AfterCloseVideo already finds the player not busy.
    player->showing = false;
    player->AfterCloseVideo();
}
