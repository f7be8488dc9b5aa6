#include "BackFrame/BattleFrame/Buff/BuffFactory.h"

#include <utility>

#include "BackFrame/BattleFrame/Buff/Buff_ChgPptAnyway.h"

namespace Velmont::ChessGame {

std::unique_ptr<BaseBuff> MakeBuff(int32_t iBuffID, int32_t iCount, int32_t iTime, std::vector<BuffList*> iContainers,
                                   std::vector<int32_t> iParas, CheBase* iOwner, BaseEngine* iMainEg) {
    switch (iBuffID) {
        case 2:
            return std::make_unique<Buff_ChgPptAnyway>(iCount, iTime, std::move(iContainers), std::move(iParas), iOwner,
                                                       iMainEg);
        default:
            return nullptr;
    }
}

}  // namespace Velmont::ChessGame
