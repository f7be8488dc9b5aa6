/*
 * Puts a buff into its timing lists, ages it, counts its uses and takes it out again. The lists
 * hold plain pointers, so leaving them does not destroy the buff. ExistCheck and ExecuteCheck both
 * end a buff through Remove, which clears it from its timing list and TickTock alike.
 */
#include "BackFrame/BattleFrame/Buff/BaseBuff.h"

#include <algorithm>
#include <utility>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/Common/NumberRules.h"

namespace Velmont {

BaseBuff::BaseBuff(int32_t iCount, int32_t iExistTime, std::vector<BuffList*> iContainers,
                   std::vector<int32_t> iParas, ChessGame::CheBase* iOwner, ChessGame::BaseEngine* iMainEg)
    : BaseEffect(iOwner, std::move(iParas), iMainEg),
      executeCount(iCount),
      maxExistTime(iExistTime),
      containers(std::move(iContainers)) {
    for (BuffList* list : containers) {
        if (list != nullptr && std::find(list->begin(), list->end(), this) == list->end()) {
            list->push_back(this);
        }
    }
}

void BaseBuff::ExistCheck() {
    existTime = SatAdd(existTime, 1);
    // A buff without a lifetime never ages out, also when it was put in TickTock by hand.
    if (maxExistTime > 0 && existTime >= SatMul(maxExistTime, ChessGame::BattleEngine::RoundPerSecond)) {
        Remove();
    }
}

bool BaseBuff::Execute(ChessGame::CheBase* /*iTarget*/, const BuffExtras& /*iExtras*/) { return true; }

void BaseBuff::ExecuteCheck(ChessGame::CheBase* iTarget, const BuffExtras& iExtras) {
    if (executeCount == 0) {
        Remove();
        return;
    }
    const bool used = Execute(iTarget, iExtras);
    // A count of 2 with results true, false, true goes 1, 1, 0, and the buff leaves on the third
    // firing. A negative count skips this block.
    if (executeCount > 0 && used) {
        --executeCount;
        if (executeCount == 0) {
            Remove();
        }
    }
}

void BaseBuff::Remove() {
    // The containers member keeps its entries, so a second Remove simply finds nothing to erase.
    for (BuffList* list : containers) {
        if (list == nullptr) {
            continue;
        }
        auto it = std::find(list->begin(), list->end(), this);
        if (it != list->end()) {
            list->erase(it);
        }
    }
}

}  // namespace Velmont
