/*
 * Maps a building id to its effect class, moving the parameter list into the one object that is
 * built.
 */
#include "BackFrame/ChessFrame/BldEffect/BldEffectFactory.h"

#include <utility>

#include "BackFrame/ChessFrame/BldEffect/Effect_Alchemy.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_ChgRndRst.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_CmdPost.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_ExploitCenter.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_Furnace.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_GodStatue.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_Laboratory.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_Stage.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_TField.h"
#include "BackFrame/ChessFrame/BldEffect/Effect_Totem.h"

namespace Velmont::ChessGame {

std::unique_ptr<BaseBldEffect> MakeBldEffect(int32_t iBuildingID, CheBldng* iOwner, ChessEngine* iEngine,
                                             std::vector<int32_t> iParas) {
    switch (iBuildingID) {
        // Ids 100 and 200 share a class that branches on the building's id each time its hook
        // runs.
        case 100:
        case 200: return std::make_unique<Effect_ChgRndRst>(iOwner, iEngine, std::move(iParas));
        case 101: return std::make_unique<Effect_Stage>(iOwner, iEngine, std::move(iParas));
        case 102: return std::make_unique<Effect_CmdPost>(iOwner, iEngine, std::move(iParas));
        // Here the id plays no part later: the class reads the property it raises from entry 2 of
        // the parameters.
        case 103:
        case 104: return std::make_unique<Effect_TField>(iOwner, iEngine, std::move(iParas));
        // The same holds for 105 and 106, with the property in entry 1.
        case 105:
        case 106: return std::make_unique<Effect_GodStatue>(iOwner, iEngine, std::move(iParas));
        case 201: return std::make_unique<Effect_Furnace>(iOwner, iEngine, std::move(iParas));
        case 202: return std::make_unique<Effect_Alchemy>(iOwner, iEngine, std::move(iParas));
        case 203: return std::make_unique<Effect_ExploitCenter>(iOwner, iEngine, std::move(iParas));
        case 204: return std::make_unique<Effect_Laboratory>(iOwner, iEngine, std::move(iParas));
        // The totems branch on the id again, in the hook and in the rank-up.
        case 205:
        case 206: return std::make_unique<Effect_Totem>(iOwner, iEngine, std::move(iParas));
        // An unlisted id yields null and no exception, so the result has to be tested before it is
        // used.
        default: return nullptr;
    }
}

}  // namespace Velmont::ChessGame
