/*
 * Gives the building effects checked access to their parameters, the rank to act on and a ready
 * animation list.
 */
#include "BackFrame/ChessFrame/BldEffect/Effect_Frame.h"

#include <string>

#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/Common/EngineError.h"

namespace Velmont::ChessGame::BldFrame {

int32_t& Para(BaseBldEffect& iEffect, std::size_t iIndex) {
    if (iIndex >= iEffect.paras.size()) {
        throw EngineError("table \"Csv/Building\", id " + std::to_string(iEffect.building->id) +
                          ", field Paras: the effect needs entry " + std::to_string(iIndex) + ", the building has " +
                          std::to_string(iEffect.paras.size()));
    }
    // A reference into the effect's own list, so an assignment through it is how rank-ups store
    // new values.
    return iEffect.paras[iIndex];
}

int32_t NewRank(const BaseBldEffect& iEffect, const CheBldng* iSource) {
    // Without a source the owner's rank is used.
    return iSource != nullptr ? iSource->rank : iEffect.building->rank;
}

EventExtras Anime(const char* iSkeleton, const char* iSound, float iLifetime) {
    // The order is positional; callers append further values behind these six.
    return {EvStr(iSkeleton), EvStr(iSound), EvBool(false), EvFloat(iLifetime), EvBool(true), EvFloat(0.0f)};
}

}  // namespace Velmont::ChessGame::BldFrame
