#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/BattleFrame/Buff/BaseEffect.h"

namespace Velmont {

// A buff: waits in one or more timing lists and runs when the owner of a timing fires the
// list. It counts down its uses by the result of Execute.
class BaseBuff : public BaseEffect {
public:
    // Appends itself to each container that exists and does not hold it yet, so a list
    // runs its buffs in the order they were created. iExistTime is the lifetime in seconds
    // (0 or less: none).
    BaseBuff(int32_t iCount, int32_t iExistTime, std::vector<BuffList*> iContainers, std::vector<int32_t> iParas,
             ChessGame::CheBase* iOwner, ChessGame::BaseEngine* iMainEg);

    // Uses left; negative: endless.
    int32_t executeCount;
    // Ticks lived so far.
    int32_t existTime = 0;
    // Lifetime in seconds; 0 or less: none.
    int32_t maxExistTime;
    // The lists this buff sits in.
    std::vector<BuffList*> containers;

    // Once per tick for buffs with a lifetime: one tick older; at the end of its lifetime
    // (maxExistTime x 50 ticks) it leaves its lists.
    virtual void ExistCheck();
    // The buff's work; true when the call counts as a use. The base does nothing.
    virtual bool Execute(ChessGame::CheBase* iTarget, const BuffExtras& iExtras);

    // One firing: a spent buff (count 0) leaves without running; otherwise Execute, and a
    // counted buff that returned true uses one count, leaving its lists at 0.
    void ExecuteCheck(ChessGame::CheBase* iTarget, const BuffExtras& iExtras);
    // Leaves every list it sits in. The buff itself lives on (a firing may still hold it).
    void Remove();
};

}  // namespace Velmont
