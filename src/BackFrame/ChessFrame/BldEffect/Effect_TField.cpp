#include "BackFrame/ChessFrame/BldEffect/Effect_TField.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/PropertyType.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"

namespace Velmont::ChessGame {
namespace {

// The parameter entry of this building's own list; a row without it is broken content.
int32_t& Para(BaseBldEffect& iEffect, size_t iIndex) {
    if (iIndex >= iEffect.paras.size()) {
        throw EngineError("table \"Csv/Building\", id " + std::to_string(iEffect.building->id) +
                          ", field Paras: the effect needs entry " + std::to_string(iIndex) + ", the building has " +
                          std::to_string(iEffect.paras.size()));
    }
    return iEffect.paras[iIndex];
}

// The rank the building has just reached.
int32_t NewRank(const BaseBldEffect& iEffect, const CheBldng* iSource) {
    return iSource != nullptr ? iSource->rank : iEffect.building->rank;
}

// Tries: while candidates remain, one chance draw, and on a success a pick draw, the action
// and the pick's removal. The limit counts tries, so a limit of 0 or less still makes one.
template <class T, class Act>
void RunTries(ChessEngine& ioEngine, std::vector<T*> iCandidates, int32_t iChance, int32_t iLimit, Act iAct) {
    int32_t tries = 0;
    while (!iCandidates.empty()) {
        if (ioEngine.RateCal(iChance)) {
            const auto index =
                static_cast<size_t>(ioEngine.RandomCalculate(0, static_cast<int32_t>(iCandidates.size())));
            T* picked = iCandidates.at(index);
            iCandidates.erase(iCandidates.begin() + static_cast<std::ptrdiff_t>(index));
            iAct(picked);
        }
        if (++tries >= iLimit) {
            break;
        }
    }
}

// The animation values every building effect uses: not looped, always created, no start delay.
EventExtras Anime(const char* iSkeleton, const char* iSound, float iLifetime) {
    return {EvStr(iSkeleton), EvStr(iSound), EvBool(false), EvFloat(iLifetime), EvBool(true), EvFloat(0.0f)};
}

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
    const bool attack = type == static_cast<int32_t>(PropertyType::Atk);
    RunTries(*chessEngine, std::move(candidates), chance, limit, [&](CheChara* iChara) {
        iChara->ChangeProperty(amount, static_cast<PropertyType>(type));
        chessEngine->AppendEvent(iChara, nullptr, 0.0f, BtlEvtType::GameAnime,
                                 attack ? Anime("Battle/bachang_SkeletonData", "Skill/AtkFac", 0.7f)
                                        : Anime("Battle/machang_SkeletonData", "Skill/HPFac", 0.7f));
    });
}

void Effect_TField::RankUp(CheBldng* iSource) {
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
