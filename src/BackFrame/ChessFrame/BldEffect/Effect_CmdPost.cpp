/*
 * Collects the characters of the wanted rank on the building's row and hands them to the shared
 * try loop, which ranks up the ones it picks. Chance, number of tries and wanted rank are read
 * from the building's own parameters on each call, so a rank-up of the building counts from the
 * next call on.
 */
#include "BackFrame/ChessFrame/BldEffect/Effect_CmdPost.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/Effect_Frame.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"

namespace Velmont::ChessGame {

using BldFrame::Para;
using BldFrame::NewRank;
using BldFrame::RunTries;

void Effect_CmdPost::Execute(int32_t, int32_t) {
    const int32_t chance = Para(*this, 0);
    const int32_t limit = Para(*this, 1);
    const int32_t wantedRank = Para(*this, 2);
    std::vector<CheChara*> candidates;
    for (CheBase* piece : chessEngine->GetChesses(building->rowIdx)) {
        CheChara* chara = piece->AsChara();
        // A character at the top of its line has no rank to go to and is no candidate.
        if (chara != nullptr && chara->cfg->Rank() == wantedRank &&
            CharaConfigMgr::Instance().Contains(chara->cfg->NextID())) {
            candidates.push_back(chara);
        }
    }
    // No merge check follows the rank-up.
    RunTries(*chessEngine, std::move(candidates), chance, limit, [](CheChara* iChara) { iChara->RankUp(); });
}

void Effect_CmdPost::RankUp(CheBldng* iSource) {
    // Ranks 2, 3 and 5 set the chance, while rank 4 adds a try: a limit of 1 becomes 2.
    switch (NewRank(*this, iSource)) {
        case 2: Para(*this, 0) = 65; break;
        case 3: Para(*this, 0) = 80; break;
        case 4: Para(*this, 1) = SatAdd(Para(*this, 1), 1); break;
        case 5: Para(*this, 0) = 100; break;
        default: break;
    }
}

}  // namespace Velmont::ChessGame
