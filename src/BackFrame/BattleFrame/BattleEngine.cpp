/*
 * Plays a whole fight in one call: CreateBattle fires the opening buffs, repeats RunBattle until
 * the player or npc list is empty, then fires the closing buffs and lets the board engine
 * continue. In each tick CheckAct charges the living characters by their speed and queues the full
 * ones in actOrder, and ExecuteAct sorts that queue and lets them attack whoever LockTarget picks.
 * Random draws and the events that report the fight go through the board engine. Buffs and attacks
 * can change the lists they are called from, so the loops that run them walk copies.
 */
#include "BackFrame/BattleFrame/BattleEngine.h"

#include <algorithm>
#include <string>
#include <utility>

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"

namespace Velmont::ChessGame {

// The other methods use gameEngine without testing it, so a null one is refused here.
BattleEngine::BattleEngine(BaseEngine* iGameEngine, std::vector<CheChara*>& iPlayer, std::vector<CheChara*>& iNPC)
    : player(iPlayer), npc(iNPC), gameEngine(iGameEngine) {
    if (gameEngine == nullptr) {
        throw EngineError("BattleEngine: created without a board engine");
    }
}

BattleEngine::~BattleEngine() = default;

// Returns only once the fight is decided, or throws. The order matters: opening buffs come before
// first moves, and both come before the helper absorbs its side, so the helper takes its share of
// stats those buffs have already changed.
void BattleEngine::CreateBattle() {
    ChessEngine* chess = gameEngine->AsChessEngine();
    if (chess != nullptr) {
        chess->CheckDrama(ShowTiming::BattleBegin, {DramaValue(chess->enemyWaveIndex)});
    }
    // The penalty start and the tick limit in RunBattle both count from here, so each battle has
    // to begin at zero.
    timeCount = 0;
    gameEngine->AppendEvent(BtlEvtType::None, 0.5f, {EvFloat(1.3f)});
    gameEngine->AppendEvent(BtlEvtType::GameStage, 1.5f, {EvBool(false)});
    CharaData.clear();
    BuffTrigger(BeforeBattle, nullptr);

    switch (gameEngine->Kind()) {
        case EngineKind::Chess: {
            BaseBuffEffect* store = gameEngine->EffectExecutor();
            if (store == nullptr) {
                throw EngineError("BattleEngine::CreateBattle: the board engine has no effect store");
            }
            // First-move buffs may add or remove characters: walk the side as it stood.
            const std::vector<CheChara*> players = player;
            for (CheChara* chara : players) {
                // Property effects are applied to a character just before its own first move. When
                // an early character's first-move buffs run, those later in the list have not yet
                // had theirs applied.
                store->ExecuteEffectProperty(chara, PropertyType::Atk);
                store->ExecuteEffectProperty(chara, PropertyType::MaxHP);
                store->ExecuteEffectProperty(chara, PropertyType::Speed);
                // Charge left from an earlier fight would let the character act too soon.
                chara->ActCounter = 0;
                if (CheckFirstMove(chara)) {
                    BuffTrigger(FirstMove, chara);
                }
            }
            const std::vector<CheChara*> enemies = npc;
            for (CheChara* enemy : enemies) {
                // CheckFirstMove is false for anyone outside the player list, so enemies take
                // another way: a chief brings its own FirstMove list, and other enemies have no
                // first move here.
                CheChief* leader = enemy->AsChief();
                if (leader != nullptr && !leader->FirstMove.empty()) {
                    BuffTrigger(leader->FirstMove, leader);
                }
            }
            break;
        }
        case EngineKind::RPG: {
            const std::vector<CheChara*> players = player;
            for (CheChara* chara : players) {
                CheChief* leader = chara->AsChief();
                if (leader != nullptr && !leader->FirstMove.empty()) {
                    BuffTrigger(leader->FirstMove, leader);
                }
            }
            break;
        }
        default:
            break;
    }

    ExecuteHelperEffect();
    // The test comes after the body, so one tick is played even when a side is empty from the
    // start. The event after each tick lasts one tick's share of a second, so RoundPerSecond ticks
    // add up to 1.0.
    do {
        RunBattle();
        gameEngine->AppendEvent(BtlEvtType::None, 1.0f / RoundPerSecond);
    } while (!player.empty() && !npc.empty());

    BuffTrigger(AfterBattle, nullptr);
    const std::vector<CheChara*> players = player;
    for (CheChara* chara : players) {
        // Armour does not outlast the battle: each character still in the list is changed by the
        // negative of what it has, so 7 armour gets a change of -7. This follows the AfterBattle
        // buffs, so armour they grant goes too.
        chara->ChangeProperty(SatNeg(chara->Armor()), PropertyType::Armor);
    }
    gameEngine->AppendEvent(BtlEvtType::None, 1.0f, {EvFloat(1.0f)});
    gameEngine->ContinueGame();
    gameEngine->AppendEvent(BtlEvtType::BattleData, 0.0f);
}

// One tick, in a fixed order: late penalty, buff checks, charging, actions, deaths. Deaths come
// last, so a character queued for death during the actions can still be in its side's list while
// others pick targets.
void BattleEngine::RunBattle() {
    actOrder.clear();
    // Two sides that cannot finish each other would keep CreateBattle looping forever; the limit
    // turns that into an error that names the sizes of both sides.
    if (timeCount >= MaxBattleTicks) {
        throw EngineError("BattleEngine::RunBattle: the battle ran " + std::to_string(timeCount) +
                          " ticks without a side emptying (player " + std::to_string(player.size()) + ", enemy " +
                          std::to_string(npc.size()) + ")");
    }
    ++timeCount;
    // Once the time limit is reached the penalty falls once every RoundPerSecond ticks. If that
    // were 10 and maxBtlTime 60, it would strike at ticks 600, 610, 620 and so on.
    if (timeCount >= RoundPerSecond * maxBtlTime && timeCount % RoundPerSecond == 0) {
        ExectueTenBatsu();
    }
    BuffChecker(TickTock);
    // Both sides are charged before anyone acts. Queuing the player side first matters only for
    // full ties in the sort of ExecuteAct.
    CheckAct(player);
    CheckAct(npc);
    ExecuteAct();
    // The list is tested anew each round and the entry is taken out before its death runs, so
    // deaths that cause further deaths are handled in the same tick. An entry already Dead when
    // its turn comes is dropped.
    while (!WaitingToDieList.empty()) {
        CheChara* dying = WaitingToDieList.front();
        WaitingToDieList.erase(WaitingToDieList.begin());
        if (dying->state != CharaState::Dead) {
            dying->ExecuteDeath();
        }
    }
}

void BattleEngine::ExecuteAct() {
    if (!actOrder.empty()) {
        // The keys are read once, before any of this tick's actions change them.
        struct Entry {
            CheChara* chara;
            int32_t speed;
            int32_t rank;
            int32_t hp;
        };
        std::vector<Entry> entries;
        entries.reserve(actOrder.size());
        for (CheChara* chara : actOrder) {
            entries.push_back(Entry{chara, chara->Speed(), chara->Cfg().Rank(), chara->HP()});
        }
        // Higher speed goes first, then higher rank, then higher HP; full ties keep the queue
        // order. Speed 15 rank 1 acts before speed 12 rank 3, which acts before speed 12 rank 2.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.speed != b.speed) {
                return a.speed > b.speed;
            }
            if (a.rank != b.rank) {
                return a.rank > b.rank;
            }
            return a.hp > b.hp;
        });
        std::vector<CheChara*> sorted;
        sorted.reserve(entries.size());
        for (const Entry& entry : entries) {
            sorted.push_back(entry.chara);
        }
        actOrder = std::move(sorted);
    }

    const std::vector<CheChara*> order = actOrder;
    for (CheChara* chara : order) {
        // Everyone here was alive when queued, but an earlier action of this tick may have changed
        // that. Such a character loses its turn.
        if (chara->state != CharaState::Alive) {
            continue;
        }
        if (CheBoss* boss = chara->AsBoss()) {
            // A boss rolls first and uses its skill instead of a normal attack when the roll
            // succeeds; no target is locked here in that case.
            if (gameEngine->RateCal(gameEngine->GetSkillRate())) {
                const bool easy =
                    gameEngine->Kind() == EngineKind::Chess && gameEngine->StgDegree() == proto::SD_Eazy;
                boss->DoSkill(easy);
            } else {
                CheChara* target = LockTarget(boss, boss->lockWay);
                boss->DoAttack(target, boss->Atk(), false, false);
            }
        } else {
            // LockTarget may find no one, and the null is passed on as it is, so DoAttack has to
            // cope with a null target.
            CheChara* target = LockTarget(chara, chara->lockWay);
            chara->DoAttack(target, chara->Atk(), false, false);
        }
        // The threshold is subtracted, not reset to zero, so surplus charge counts towards the
        // next turn: with a threshold of 100, a counter of 130 leaves 30. A character still acts
        // at most once a tick, however high its counter.
        chara->ActCounter = SatSub(chara->ActCounter, actThreshold);
    }
}

// The penalty for a battle that drags on: one random character of one random side takes damage
// that has no source, and the next strike is harder.
void BattleEngine::ExectueTenBatsu() {
    const bool onPlayer = gameEngine->RateCal(50);
    const std::vector<CheChara*>& side = onPlayer ? player : npc;
    // Drawn before the test for an empty side, so each penalty makes the same two random calls
    // whether or not it hits someone.
    const int32_t index = gameEngine->RandomCalculate(0, static_cast<int32_t>(side.size()));
    // An empty side has no one to strike; the punishment does not grow for a strike that
    // did not happen.
    if (side.empty()) {
        return;
    }
    CheChara* victim = side.at(static_cast<size_t>(index));
    victim->SettleDamage(TruncSat(tenbatsu), nullptr, true);
    // The growth builds on the uncut value, while the strike itself uses whole numbers. From 10
    // the value goes to 12, 14.4 and 17.28, which strike for 12, 14 and 17.
    tenbatsu = tenbatsu * 1.2f;
}

// The helper absorbs every other character of the player side, gains part of their stats, and then
// copies of it fill some free cells. Nothing happens off the chess board, or when the helper is
// missing or not in the player list.
void BattleEngine::ExecuteHelperEffect() {
    ChessEngine* chess = gameEngine->AsChessEngine();
    if (chess == nullptr) {
        return;
    }
    CheChara* helper = chess->Helper();
    if (helper == nullptr || !CheckContain(helper, true)) {
        return;
    }

    const std::vector<CheChara*> players = player;
    for (CheChara* chara : players) {
        if (chara == helper) {
            continue;
        }
        gameEngine->AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Skill/Absorb")});
        gameEngine->AppendEvent(chara, nullptr, 0.5f, BtlEvtType::MoveChess,
                                {EvInt(helper->rowIdx), EvInt(helper->colIdx), EvBool(false)});
        gameEngine->RemoveChess(chara);
        // An absorbed character is gone for good, also one that no longer stood on its cell.
        auto it = std::find(player.begin(), player.end(), chara);
        if (it != player.end()) {
            player.erase(it);
        }
        // The upper bound is exclusive, as the index draws with size() show, so this is 0 or 1:
        // MaxHP on 1, Atk on 0. Either gain is at least 1; an Atk of 2 gives 0.6, cut to 0 and
        // raised to 1. The speed gain below has no such floor, so a speed of 10 adds nothing.
        if (gameEngine->RandomCalculate(0, 2) != 0) {
            helper->ChangeProperty(std::max(1, TruncMul(0.3f, chara->MaxHP())), PropertyType::MaxHP);
        } else {
            helper->ChangeProperty(std::max(1, TruncMul(0.3f, chara->Atk())), PropertyType::Atk);
        }
        helper->ChangeProperty(TruncMul(0.05f, chara->Speed()), PropertyType::Speed);
    }

    // Asked for after the absorptions, so that cells they free can take a copy. Each boss then
    // strikes the cells around it from the list.
    CellList cells = gameEngine->GetEmpties();
    for (CheChara* enemy : npc) {
        if (const CheBoss* boss = enemy->AsBoss()) {
            boss->RemovePositionAroundBoss(cells);
        }
    }
    // Three to five copies, fewer when the cells run out: with two cells left, two are placed and
    // the remaining rounds do nothing.
    const int32_t copies = gameEngine->RandomCalculate(3, 6);
    for (int32_t i = 0; i < copies; ++i) {
        if (cells.empty()) {
            continue;
        }
        const int32_t index = gameEngine->RandomCalculate(0, static_cast<int32_t>(cells.size()));
        const Cell cell = cells.at(static_cast<size_t>(index));
        gameEngine->AppendEvent(BtlEvtType::GameAnime, 0.5f,
                                {EvStr("Battle/fuzhi_SkeletonData"), EvStr("Skill/CopyZorbel"), EvBool(false),
                                 EvFloat(1.2f), EvBool(true), EvFloat(0.0f), EvInt(cell[0]), EvInt(cell[1])});
        // The copies start from the helper's present values, so they share in what it has just
        // absorbed.
        CheChara* copy = gameEngine->NewPiece<CheChara>(helper->Cfg(), cell[0], cell[1], 1.0, helper->Atk(),
                                                        helper->HP(), helper->Speed(), gameEngine);
        gameEngine->AddCheChara(copy, player);
        // The used cell leaves the list, so two copies cannot land on the same one.
        cells.erase(cells.begin() + index);
    }
}

// Only living characters gain charge. With a threshold of 100 and a speed of 30 the counter runs
// 30, 60, 90, 120, so the character is queued on its fourth tick. Nothing here alters iList, so it
// is walked without a copy.
void BattleEngine::CheckAct(const std::vector<CheChara*>& iList) {
    for (CheChara* chara : iList) {
        if (chara->state != CharaState::Alive) {
            continue;
        }
        chara->ActCounter = SatAdd(chara->ActCounter, chara->Speed());
        if (chara->ActCounter >= actThreshold) {
            actOrder.push_back(chara);
        }
    }
}

// Picks an opponent by the given rule, or null when the source is null, stands in neither list, or
// no one fits. The side comes from current list membership, so a character moved by ConvertChara
// at once targets its former allies.
CheChara* BattleEngine::LockTarget(CheChara* iSource, LockChara iLock) {
    if (iSource == nullptr) {
        return nullptr;
    }
    std::vector<CheChara*> candidates;
    const std::vector<CheChara*>* opposing = nullptr;
    if (CheckContain(iSource, true)) {
        opposing = &npc;
    } else if (CheckContain(iSource, false)) {
        opposing = &player;
    }
    if (opposing != nullptr) {
        for (CheChara* chara : *opposing) {
            // Stealth hides a character from every rule below, since they all draw on this list.
            if (!chara->stealth) {
                candidates.push_back(chara);
            }
        }
    }
    auto alive = [&]() {
        std::vector<CheChara*> result;
        for (CheChara* chara : candidates) {
            if (chara->state == CharaState::Alive) {
                result.push_back(chara);
            }
        }
        return result;
    };
    auto drawAmong = [&](const std::vector<CheChara*>& iPool) -> CheChara* {
        if (iPool.empty()) {
            return nullptr;
        }
        const int32_t index = gameEngine->RandomCalculate(0, static_cast<int32_t>(iPool.size()));
        return iPool.at(static_cast<size_t>(index));
    };

    switch (iLock) {
        // Draws until it hits someone not Dead, so a character that is dying but not yet Dead can
        // be picked, unlike in the rules that use alive(). After 100 misses the last pick is
        // returned whatever its state.
        case LockChara::RandomEnemy: {
            if (candidates.empty()) {
                return nullptr;
            }
            CheChara* pick = nullptr;
            for (int32_t tries = 0; tries < 100; ++tries) {
                pick = drawAmong(candidates);
                if (pick->state != CharaState::Dead) {
                    return pick;
                }
            }
            return pick;
        }
        case LockChara::MostHPEnemy: {
            CheChara* best = nullptr;
            // Starting from 0 with a strict comparison means HP of 0 or less is never chosen, and
            // the earlier of two equals wins: 30, 50, 50 picks the second.
            int32_t bestHP = 0;
            for (CheChara* chara : alive()) {
                if (chara->HP() > bestHP) {
                    bestHP = chara->HP();
                    best = chara;
                }
            }
            return best;
        }
        case LockChara::LeastHPEnemy: {
            CheChara* best = nullptr;
            for (CheChara* chara : alive()) {
                if (best == nullptr || chara->HP() < best->HP()) {
                    best = chara;
                }
            }
            return best;
        }
        case LockChara::MostAtkEnemy: {
            CheChara* best = nullptr;
            for (CheChara* chara : alive()) {
                if (best == nullptr || chara->Atk() > best->Atk()) {
                    best = chara;
                }
            }
            return best;
        }
        case LockChara::MostDisEnemy: {
            // Starting from 1 keeps adjacent enemies out: this rule looks for someone far away.
            CheChara* best = nullptr;
            // Distances 1, 3, 3 pick the first 3; when all are adjacent there is no target.
            int32_t bestDistance = 1;
            for (CheChara* chara : alive()) {
                const int32_t distance = iSource->DistanceTo(chara);
                if (distance > bestDistance) {
                    bestDistance = distance;
                    best = chara;
                }
            }
            return best;
        }
        case LockChara::LeastDisEnemy: {
            CheChara* best = nullptr;
            // Acts as an upper limit too: an enemy 99 or more away is never chosen.
            int32_t bestDistance = 99;
            for (CheChara* chara : alive()) {
                const int32_t distance = iSource->DistanceTo(chara);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = chara;
                }
            }
            return best;
        }
        case LockChara::LeastLvEnemy: {
            // No living candidate (the last one is already dying this tick): no target and no draw.
            const std::vector<CheChara*> living = alive();
            if (living.empty()) {
                return nullptr;
            }
            int32_t lowest = living.front()->Cfg().Rank();
            for (CheChara* chara : living) {
                // Rank 1 is taken as the lowest there is, so the scan stops there. The draw is
                // then made among all living candidates of the lowest rank found: ranks 3, 1, 1
                // leave a choice of two.
                if (lowest == 1) {
                    break;
                }
                lowest = std::min(lowest, chara->Cfg().Rank());
            }
            std::vector<CheChara*> lowestRank;
            for (CheChara* chara : living) {
                if (chara->Cfg().Rank() == lowest) {
                    lowestRank.push_back(chara);
                }
            }
            return drawAmong(lowestRank);
        }
        case LockChara::RandomInjuredEnemy: {
            // Null when everyone living is at full HP; there is no fallback to an unhurt target.
            std::vector<CheChara*> injured;
            for (CheChara* chara : alive()) {
                if (chara->HP() < chara->MaxHP()) {
                    injured.push_back(chara);
                }
            }
            return drawAmong(injured);
        }
        default:
            return nullptr;
    }
}

// Runs the buffs that were in the list at the time of the call. One added meanwhile waits for the
// next trigger, and one removed meanwhile is still called, so its object must outlive this loop.
void BattleEngine::BuffTrigger(const BuffList& iList, CheBase* iTarget, const BuffExtras& iExtras) {
    const BuffList snapshot = iList;
    for (BaseBuff* buff : snapshot) {
        buff->ExecuteCheck(iTarget, iExtras);
    }
}

// Walks a copy for the same reason as BuffTrigger: a check may take its own buff out of the list.
void BattleEngine::BuffChecker(const BuffList& iList) {
    const BuffList snapshot = iList;
    for (BaseBuff* buff : snapshot) {
        buff->ExistCheck();
    }
}

bool BattleEngine::CheckContain(const CheChara* iChara, bool isPlayer) const {
    const std::vector<CheChara*>& side = isPlayer ? player : npc;
    return iChara != nullptr && std::find(side.begin(), side.end(), iChara) != side.end();
}

// A source in neither list is treated as an enemy: the inner test gives false, so the target is
// then looked for in npc.
bool BattleEngine::CheckFriend(const CheChara* iSelf, const CheChara* iTarget) const {
    return CheckContain(iTarget, CheckContain(iSelf, true));
}

// Moves the character to the end of the other side's list. One that stands in neither list is not
// moved, yet its refresh event is still sent.
void BattleEngine::ConvertChara(CheChara* iChara) {
    if (iChara == nullptr) {
        throw EngineError("BattleEngine::ConvertChara: no character");
    }
    auto move = [&](std::vector<CheChara*>& iFrom, std::vector<CheChara*>& iTo) {
        auto it = std::find(iFrom.begin(), iFrom.end(), iChara);
        if (it == iFrom.end()) {
            return false;
        }
        iFrom.erase(it);
        iTo.push_back(iChara);
        return true;
    };
    // The second move is tried only when the first found nothing; run unconditionally, it would
    // bring the character straight back.
    if (!move(player, npc)) {
        move(npc, player);
    }
    // Sent after the move, so the flag tells the new side.
    gameEngine->AppendEvent(iChara, nullptr, 0.0f, BtlEvtType::InfoRefresh,
                            {EvBool(CheckContain(iChara, true)), EvInt(iChara->HP())});
}

namespace {

// The camp digit and class digit of a player-side character's row.
struct Kind {
    int32_t camp;
    int32_t type;
};

Kind KindOf(const CheChara& iChara) {
    return Kind{static_cast<int32_t>(iChara.Cfg().Camp()), static_cast<int32_t>(iChara.Cfg().Type())};
}

}  // namespace

// Decides which player characters trigger the shared FirstMove list in CreateBattle. Camp 1 type 3
// is the one exclusion in its camp, and type 0 the one inclusion in camp 2; other camps never
// qualify.
bool BattleEngine::CheckFirstMove(const CheChara* iChara) const {
    if (!CheckContain(iChara, true)) {
        return false;
    }
    const Kind k = KindOf(*iChara);
    return (k.camp == 1 && k.type != 3) || (k.camp == 2 && k.type == 0);
}

// Only camp 1 qualifies. Like the checks around it, this answers false for null and for anyone not
// now on the player side, so a converted character loses the trait.
bool BattleEngine::CheckDeathRattle(const CheChara* iChara) const {
    if (!CheckContain(iChara, true)) {
        return false;
    }
    const Kind k = KindOf(*iChara);
    return k.camp == 1 && (k.type == 0 || k.type == 1 || k.type == 3);
}

bool BattleEngine::CheckKillOver(const CheChara* iChara) const {
    if (!CheckContain(iChara, true)) {
        return false;
    }
    const Kind k = KindOf(*iChara);
    if (k.camp == 1) {
        return k.type == 3 || k.type == 4;
    }
    if (k.camp == 2) {
        return k.type == 2 || k.type == 4;
    }
    // Reached by camps other than 1 and 2. Type 4 therefore qualifies in every camp, while type 3
    // needs camp 1 and type 2 needs camp 2.
    return k.type == 4;
}

bool BattleEngine::CheckStrikeBack(const CheChara* iChara) const {
    if (!CheckContain(iChara, true)) {
        return false;
    }
    const Kind k = KindOf(*iChara);
    return (k.camp == 1 && k.type == 0) || (k.camp == 2 && (k.type == 1 || k.type == 3));
}

// The groups overlap: camp 2 type 1 passes both this check and CheckStrikeBack.
bool BattleEngine::CheckDoubleHit(const CheChara* iChara) const {
    if (!CheckContain(iChara, true)) {
        return false;
    }
    const Kind k = KindOf(*iChara);
    return (k.camp == 1 && k.type == 2) || (k.camp == 2 && (k.type == 1 || k.type == 4));
}

// A single pair, which also passes CheckDoubleHit, so such a character has both traits.
bool BattleEngine::CheckBeforeAttack(const CheChara* iChara) const {
    if (!CheckContain(iChara, true)) {
        return false;
    }
    const Kind k = KindOf(*iChara);
    return k.camp == 1 && k.type == 2;
}

// The reverse of CheckDeathRattle in that only camp 2 qualifies, without its types 1 and 4.
bool BattleEngine::CheckBattleCry(const CheChara* iChara) const {
    if (!CheckContain(iChara, true)) {
        return false;
    }
    const Kind k = KindOf(*iChara);
    return k.camp == 2 && (k.type == 0 || k.type == 2 || k.type == 3);
}

}  // namespace Velmont::ChessGame
