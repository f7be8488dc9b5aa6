/*
 * Turns a supply row into the card object that carries out its effect, chosen by the row's id
 * alone. The card classes inherit one constructor, so the cases differ only in the class they
 * build.
 */
#include "BackFrame/ChessFrame/Supply/SupplyFactory.h"

#include "BackFrame/ChessFrame/Supply/Sply_1.h"
#include "BackFrame/ChessFrame/Supply/Sply_2.h"
#include "BackFrame/ChessFrame/Supply/Sply_3.h"
#include "BackFrame/ChessFrame/Supply/Sply_4.h"
#include "BackFrame/ChessFrame/Supply/Sply_5.h"
#include "BackFrame/ChessFrame/Supply/Sply_6.h"
#include "BackFrame/ChessFrame/Supply/Sply_7.h"
#include "BackFrame/ChessFrame/Supply/Sply_8.h"
#include "Config/SupplyConfig.h"

namespace Velmont::ChessGame {

std::unique_ptr<BaseSupply> MakeSupply(const SupplyConfig& iCfg, ChessEngine* iEngine) {
    switch (iCfg.ID()) {
        case 1: return std::make_unique<Sply_1>(iCfg, iEngine);
        case 2: return std::make_unique<Sply_2>(iCfg, iEngine);
        case 3: return std::make_unique<Sply_3>(iCfg, iEngine);
        case 4: return std::make_unique<Sply_4>(iCfg, iEngine);
        case 5: return std::make_unique<Sply_5>(iCfg, iEngine);
        case 6: return std::make_unique<Sply_6>(iCfg, iEngine);
        case 7: return std::make_unique<Sply_7>(iCfg, iEngine);
        case 8: return std::make_unique<Sply_8>(iCfg, iEngine);
        // An unknown id gives null instead of an error, so test the result before use. A new card
        // class needs a case above.
        default: return nullptr;
    }
}

}  // namespace Velmont::ChessGame
