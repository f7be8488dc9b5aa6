#pragma once

// One automatic battle between the player's characters and the current wave, run to its
// end in one synchronous call, in ticks of 1/50 of a simulated second. Its output is the
// events it appends to the board engine, the changed pieces and the statistics.

#include <cstdint>
#include <memory>
#include <vector>

#include "BackFrame/BattleFrame/DataOf.h"
#include "BackFrame/BattleFrame/DataType.h"
#include "BackFrame/ChessFrame/Object/LockChara.h"
#include "BackFrame/Common/EngineFwd.h"

namespace Velmont::ChessGame {

class BattleEngine {
public:
    // iPlayer and iNPC are the board engine's own lists (allCharas, nextRound): a piece the
    // board engine adds or removes joins or leaves its side at once.
    BattleEngine(BaseEngine* iGameEngine, std::vector<CheChara*>& iPlayer, std::vector<CheChara*>& iNPC);
    ~BattleEngine();
    BattleEngine(const BattleEngine&) = delete;
    BattleEngine& operator=(const BattleEngine&) = delete;

private:
    // Every statistics record ever made; CharaData and the child lists only point at them,
    // so a record a screen still shows survives the next battle.
    std::vector<std::unique_ptr<DataCollector>> dataArena;

public:
    // Characters whose hit points reached 0 in the current tick, in that order, once each.
    std::vector<CheChara*> WaitingToDieList;
    // Statistics of the current battle, in the order the lines first acted.
    std::vector<DataCollector*> CharaData;
    // The largest single counter recorded since this battle engine was created.
    int32_t LargestBattleValue = 0;
    // Buffs with a lifetime.
    BuffList TickTock;
    // The shared timing lists; they serve the player's characters only.
    BuffList BeforeAttack;
    BuffList BeforeBattle;
    BuffList AfterBattle;
    BuffList DeathRattle;
    BuffList FirstMove;
    BuffList KillOver;
    BuffList StrikeBack;
    BuffList DoubleHit;
    BuffList BattleCry;
    // Characters acting in the current tick.
    std::vector<CheChara*> actOrder;
    std::vector<CheChara*>& player;
    std::vector<CheChara*>& npc;
    BaseEngine* gameEngine;
    // Ticks run in the current battle.
    int32_t timeCount = 0;
    // Damage of the next time-limit punishment; grows by 1.2f per strike over the whole stage.
    float tenbatsu = 1.0f;

    // Maximum of attack, armor and the hit-point cap.
    static constexpr int32_t MaxPptValue = 2000000000;
    static constexpr int32_t MaxSpdValue = 10000;
    static constexpr int32_t RoundPerSecond = 50;
    // Seconds before the punishment starts.
    static constexpr int32_t maxBtlTime = 30;
    // Gauge needed to act.
    static constexpr int32_t actThreshold = RoundPerSecond * 1000;
    // A battle that runs this many ticks is broken (a side that can never empty): it throws
    // EngineError instead of running forever. The growing punishment ends any real battle
    // long before.
    static constexpr int32_t MaxBattleTicks = 1000000;

    const std::vector<CheChara*>& Player() const { return player; }
    const std::vector<CheChara*>& NPC() const { return npc; }

    // Runs one whole battle and hands back to the board engine (ContinueGame); BattleData is
    // its last event.
    void CreateBattle();
    // One tick: punishment when due, lifetimes, gauges, actions, then the deaths.
    void RunBattle();
    // The characters whose gauge is full act in order of speed, rank, hit points.
    void ExecuteAct();
    // The time-limit punishment: a random character of a random side takes tenbatsu.
    void ExectueTenBatsu();
    // Story and wild engine with the Helper on the player side: it absorbs the other
    // player characters and makes 3 to 5 copies of itself.
    void ExecuteHelperEffect();
    // Every Alive character of the list fills its gauge by its speed; a full one joins
    // actOrder.
    void CheckAct(const std::vector<CheChara*>& iList);

    // The target for iSource under iLock among the unstealthed characters of the other
    // side; null when there is none (also for a source on neither side).
    CheChara* LockTarget(CheChara* iSource, LockChara iLock);
    // Runs ExecuteCheck on every buff of a copy of the list: a buff added or removed while
    // the list runs changes only the next firing.
    void BuffTrigger(const BuffList& iList, CheBase* iTarget, const BuffExtras& iExtras = {});
    // ExistCheck on every buff of a copy of the list.
    void BuffChecker(const BuffList& iList);
    // Whether the player list (isPlayer) or the enemy list holds the character.
    bool CheckContain(const CheChara* iChara, bool isPlayer) const;
    // Whether the list that holds iSelf (the player list if it does, else the enemy list)
    // also holds iTarget.
    bool CheckFriend(const CheChara* iSelf, const CheChara* iTarget) const;
    // Moves the character to the end of the other side's list (if either holds it), then
    // InfoRefresh [now on the player side, hit points] in every case.
    void ConvertChara(CheChara* iChara);

    // Timing gates: false for a character outside the player list; otherwise by the
    // character row's camp and class.
    bool CheckFirstMove(const CheChara* iChara) const;
    bool CheckDeathRattle(const CheChara* iChara) const;
    bool CheckKillOver(const CheChara* iChara) const;
    bool CheckStrikeBack(const CheChara* iChara) const;
    bool CheckDoubleHit(const CheChara* iChara) const;
    bool CheckBeforeAttack(const CheChara* iChara) const;
    bool CheckBattleCry(const CheChara* iChara) const;

    // Statistics: counts only for a source in the player list. Chara: the line's record of
    // id; Buff or Skill: the child id under the record of the source's own row id.
    void CollectData(CheChara* iSource, int32_t id, DataType iType, int32_t iValue, DataOf iData);
    // The first record of the same character line as id (equal CateID), its id raised to
    // id when id is larger; null when there is none.
    DataCollector* FindCharaData(int32_t id);
    // FindCharaData, or a new Chara record of id appended to CharaData.
    DataCollector* FindCharaDataAbs(int32_t id);
    // A new record kept by this battle engine (records and their children are made here).
    DataCollector* NewDataCollector(int32_t id, DataType iType);
};

}  // namespace Velmont::ChessGame
