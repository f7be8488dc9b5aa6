/*
 * Turns a numeric buff id into a constructed buff object. MakeBuff picks the class in one switch
 * and passes its arguments to the Make template, which builds the object and returns it as a
 * BaseBuff pointer. The constructor enters the new buff in the given lists, so building and
 * registering are a single step that cannot be split here. An id without a case reaches no
 * constructor, which is why the lists stay untouched. No state is kept between calls, and the
 * caller owns what comes back.
 */
#include "BackFrame/BattleFrame/Buff/BuffFactory.h"

#include <utility>

#include "BackFrame/BattleFrame/Buff/Buff_10.h"
#include "BackFrame/BattleFrame/Buff/Buff_107.h"
#include "BackFrame/BattleFrame/Buff/Buff_110.h"
#include "BackFrame/BattleFrame/Buff/Buff_120.h"
#include "BackFrame/BattleFrame/Buff/Buff_300.h"
#include "BackFrame/BattleFrame/Buff/Buff_302.h"
#include "BackFrame/BattleFrame/Buff/Buff_303.h"
#include "BackFrame/BattleFrame/Buff/Buff_305.h"
#include "BackFrame/BattleFrame/Buff/Buff_306.h"
#include "BackFrame/BattleFrame/Buff/Buff_307.h"
#include "BackFrame/BattleFrame/Buff/Buff_308.h"
#include "BackFrame/BattleFrame/Buff/Buff_309.h"
#include "BackFrame/BattleFrame/Buff/Buff_310.h"
#include "BackFrame/BattleFrame/Buff/Buff_312.h"
#include "BackFrame/BattleFrame/Buff/Buff_314.h"
#include "BackFrame/BattleFrame/Buff/Buff_4.h"
#include "BackFrame/BattleFrame/Buff/Buff_400.h"
#include "BackFrame/BattleFrame/Buff/Buff_401.h"
#include "BackFrame/BattleFrame/Buff/Buff_402.h"
#include "BackFrame/BattleFrame/Buff/Buff_403.h"
#include "BackFrame/BattleFrame/Buff/Buff_404.h"
#include "BackFrame/BattleFrame/Buff/Buff_405.h"
#include "BackFrame/BattleFrame/Buff/Buff_408.h"
#include "BackFrame/BattleFrame/Buff/Buff_410.h"
#include "BackFrame/BattleFrame/Buff/Buff_412.h"
#include "BackFrame/BattleFrame/Buff/Buff_414.h"
#include "BackFrame/BattleFrame/Buff/Buff_5.h"
#include "BackFrame/BattleFrame/Buff/Buff_6.h"
#include "BackFrame/BattleFrame/Buff/Buff_7.h"
#include "BackFrame/BattleFrame/Buff/Buff_8.h"
#include "BackFrame/BattleFrame/Buff/Buff_9.h"
#include "BackFrame/BattleFrame/Buff/Buff_ChgCheRange.h"
#include "BackFrame/BattleFrame/Buff/Buff_ChgPptAnyway.h"

namespace Velmont::ChessGame {

namespace {

// T needs a constructor taking count, time, containers, parameters, owner and engine in that
// order; a class gets it by inheriting BaseBuff's constructors. This template takes the containers
// first instead, so the arguments change places on the way through. Count and time are both
// int32_t and stand side by side in both lists, so swapping them would still compile.
template <class T>
std::unique_ptr<BaseBuff> Make(std::vector<BuffList*> iContainers, int32_t iCount, int32_t iTime,
                               std::vector<int32_t> iParas, CheBase* iOwner, BaseEngine* iMainEg) {
    // Both vectors are moved to spare a copy and must not be read here afterwards. The pointer to
    // T converts to one to BaseBuff, so T must derive publicly from it.
    return std::make_unique<T>(iCount, iTime, std::move(iContainers), std::move(iParas), iOwner, iMainEg);
}

}  // namespace

// iBuffID only steers the switch and is not handed to the constructor, so a class shared by
// several ids cannot learn from its arguments which id made it. Buff_303, for example, passes 303
// to its class record for id 304 too. At most one case runs per call, so the repeated std::move of
// the same vectors never reads a moved-from one.
std::unique_ptr<BaseBuff> MakeBuff(int32_t iBuffID, int32_t iCount, int32_t iTime, std::vector<BuffList*> iContainers,
                                   std::vector<int32_t> iParas, CheBase* iOwner, BaseEngine* iMainEg) {
    // Ids that share a class differ only by the parameters of their rows.
    switch (iBuffID) {
        // A new buff class needs its header included above and a case in this switch; until then
        // its id ends in the default.
        case 2:
            return Make<Buff_ChgPptAnyway>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 3:
            return Make<Buff_ChgCheRange>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 4:
            return Make<Buff_4>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 5:
            return Make<Buff_5>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 6:
            return Make<Buff_6>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 7:
            return Make<Buff_7>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 8:
            return Make<Buff_8>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 9:
            return Make<Buff_9>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 10:
            return Make<Buff_10>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 107:
            return Make<Buff_107>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 110:
            return Make<Buff_110>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 120:
            return Make<Buff_120>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        // Buff_300 reads the class it revives from p1 and the number of ranks lost from p0, so 300
        // and 301 need no code of their own.
        case 300:
        case 301:
            return Make<Buff_300>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 302:
            return Make<Buff_302>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        // Parameter p2 names the class that shoots, which lets 303 and 304 serve different classes
        // with one implementation.
        case 303:
        case 304:
            return Make<Buff_303>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 305:
            return Make<Buff_305>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 306:
            return Make<Buff_306>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 307:
            return Make<Buff_307>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 308:
            return Make<Buff_308>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 309:
            return Make<Buff_309>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 310:
        case 311:
            return Make<Buff_310>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 312:
        case 313:
            return Make<Buff_312>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 314:
            return Make<Buff_314>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 400:
            return Make<Buff_400>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 401:
            return Make<Buff_401>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 402:
            return Make<Buff_402>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 403:
            return Make<Buff_403>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 404:
            return Make<Buff_404>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        // Stacked labels share one return: 405, 406 and 407 all build a Buff_405.
        case 405:
        case 406:
        case 407:
            return Make<Buff_405>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 408:
        case 409:
            return Make<Buff_408>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 410:
        case 411:
            return Make<Buff_410>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 412:
        case 413:
            return Make<Buff_412>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        case 414:
            return Make<Buff_414>(std::move(iContainers), iCount, iTime, std::move(iParas), iOwner, iMainEg);
        // The caller has to expect null, for instance for id 11 or 106; the vectors passed in are
        // simply destroyed with the call.
        default:
            return nullptr;
    }
}

}  // namespace Velmont::ChessGame
