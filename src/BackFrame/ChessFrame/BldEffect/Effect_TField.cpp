/*
 * Gives random characters of one rank a fixed gain in the property named by the parameters.
 * Execute filters the row and leaves draws and removal to the shared try loop, passing it an
 * action that applies the gain and then queues the animation. Limit, chance, property and amount
 * are entries 0 to 3, an order that differs from the other effects using that loop, where the
 * chance comes first.
 */
#include "BackFrame/ChessFrame/BldEffect/Effect_TField.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/BldEffect/Effect_Frame.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/PropertyType.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"

namespace Velmont::ChessGame {

using BldFrame::Para;
using BldFrame::NewRank;
using BldFrame::Anime;
using BldFrame::RunTries;

namespace {

// Only rank-3 characters train here.
constexpr int32_t TrainedRank = 3;

}  // namespace

void Effect_TField::Execute(int32_t, int32_t) {
    const int32_t limit = Para(*this, 0);
    const int32_t chance = Para(*this, 1);
    const int32_t type = Para(*this, 2);
    const int32_t amount = Para(*this, 3);
    std::vector<CheChara*> candidates;
    for (CheBase* piece : chessEngine->GetChesses(building->rowIdx)) {
        CheChara* chara = piece->AsChara();
        if (chara != nullptr && chara->cfg->Rank() == TrainedRank) {
            candidates.push_back(chara);
        }
    }
    // Chooses the animation alone; the property changed is entry 2 itself.
    const bool attack = type == static_cast<int32_t>(PropertyType::Atk);
    // Capturing by reference is fine because the loop runs the action before it returns.
    RunTries(*chessEngine, std::move(candidates), chance, limit, [&](CheChara* iChara) {
        iChara->ChangeProperty(amount, static_cast<PropertyType>(type));
        chessEngine->AppendEvent(iChara, nullptr, 0.0f, BtlEvtType::GameAnime,
                                 attack ? Anime("Battle/bachang_SkeletonData", "Skill/AtkFac", 0.7f)
                                        : Anime("Battle/machang_SkeletonData", "Skill/HPFac", 0.7f));
    });
}

void Effect_TField::RankUp(CheBldng* iSource) {
    // A row with limit 1 and amount 5 has limit 3 from rank 4 on, and amount 10 at rank 5.
    switch (NewRank(*this, iSource)) {
        case 2: Para(*this, 0) = SatAdd(Para(*this, 0), 1); break;
        case 3: Para(*this, 1) = 30; break;
        case 4: Para(*this, 0) = SatAdd(Para(*this, 0), 1); break;
        case 5:
            Para(*this, 1) = 50;
            Para(*this, 3) = SatMul(Para(*this, 3), 2);
            break;
        default: break;
    }
}

}  // namespace Velmont::ChessGame
