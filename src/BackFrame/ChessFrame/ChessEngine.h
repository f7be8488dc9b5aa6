#pragma once

// The board engine of the story stages (100-105, 200-205) and the wild stages (from 1000):
// set-up, moves and merges, the building, supply and effect commands, the waves and the
// end of a stage.

#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BaseEngine.h"

namespace Velmont::ChessGame {

class ChessEngine final : public BaseEngine {
public:
    // Sets up the whole stage and appends the opening events. A row the input or the stage
    // names that does not exist ends the construction with an exception.
    explicit ChessEngine(const proto::GameInput& iInput, EngineSetup iSetup = EngineSetup());

    // Kind of the random piece being spawned (Chara, Rsrc, or a resource kind 10 to 12);
    // building effects may change it before the piece is made.
    ChessType RandomResult = ChessType::Chara;
    // During one resource merge check: resources merge by equal rank instead of equal id.
    bool FurnaceCheck = false;
    // Ids of the stage modifiers in force, in input order.
    std::vector<int32_t> stageBuffs;
    // Stage modifiers read by the pieces and the spawns.
    int32_t CheRsrcRangePlus = 0;
    int32_t CheCharaRangePlus = 0;
    int32_t CheRsrcLvRate = 0;
    int32_t CheCharaLvRate = 0;
    int32_t CharaDelCnt = 0;
    int32_t PerfectMoveRate = 0;
    int32_t PerfectConnRate = 0;
    // The stocks; change them only through the setters, which announce every change.
    int32_t rsrcGold = 0;
    int32_t rsrcWood = 0;
    int32_t rsrcIron = 0;
    // Waves beaten.
    int32_t enemyWaveIndex = 0;
    // The supply cards in creation order; the GameInit event points at this very list.
    std::vector<BaseSupply*> supplyEffects;
    // The cells in play: always the whole board, rows 0 to rowCount - 1, columns 0 to
    // colCount - 1. Enemy leaders are drawn with these maxima excluded.
    int32_t minRealRow = 0;
    int32_t maxRealRow = 0;
    int32_t minRealCol = 0;
    int32_t maxRealCol = 0;
    // Moves made in the stage.
    int32_t moveStep = 0;
    // The rows the player may build, in panel order; the GameInit event points at it.
    std::vector<const BuildingConfig*> buildings;
    // The effect pool offers are drawn from, and the ids bought, in order.
    std::vector<const BuffConfig*> effects;
    std::vector<int32_t> effectSelected;
    // Stage modifier 13: a Helper character (row 610) joins every wave's battle.
    bool createHelper = false;
    CheChara* helper = nullptr;
    // One building slot per board row; slot i belongs to row i; null when empty.
    std::vector<CheBldng*> bldCheGrp;
    // Percent chance that a boss uses a skill instead of attacking.
    int32_t SkillRate = 1;
    // The stage number from which story stages offer effects.
    int32_t buffableStgLv = 3;
    // Price step of effects in iron.
    int32_t effectBuildCost = 2;
    // Supply cards of a story stage beyond its stage number.
    int32_t supplyInitCount = 2;
    // Effects bought below which every third offer is unique.
    int32_t maxUnqEftCount = 10;
    // Multipliers of the enemies' attack, hit points and speed.
    float npcAtkCoe = 1.0f;
    float npcHPCoe = 1.0f;
    float npcSpdCoe = 1.0f;
    // Set when the stage's result is announced. Until a recall after a defeat the board is
    // the result's: moves, fights and cards are refused, and after a victory a recall too.
    bool stageOver = false;
    bool stageWon = false;

    // Read-only views.
    const std::vector<int32_t>& StageBuffs() const { return stageBuffs; }
    const std::vector<BaseSupply*>& Supplies() const { return supplyEffects; }
    CheChara* Helper() const { return helper; }
    const std::vector<CheBldng*>& BldCheGrp() const { return bldCheGrp; }
    float NpcAtkCoe() const { return npcAtkCoe; }
    float NpcHPCoe() const { return npcHPCoe; }
    float NpcSpdCoe() const { return npcSpdCoe; }
    int32_t ColCount() const { return colCount; }
    int32_t GetSkillRate() const override { return SkillRate; }
    // stageID mod 100 + 1: 1 to 6 in a story run.
    int32_t StageNo() const { return stageID % 100 + 1; }
    // This engine tells wild stages by an id above 299.
    bool IsWild() const { return stageID > 299; }

    // Stocks: the setters store the value and append Gold/Wood/IronRefresh [new value,
    // new value - old value] (delay 0.1). There is no lower bound.
    int32_t RsrcGold() const { return rsrcGold; }
    void SetRsrcGold(int32_t iValue);
    int32_t RsrcWood() const { return rsrcWood; }
    void SetRsrcWood(int32_t iValue);
    int32_t RsrcIron() const { return rsrcIron; }
    void SetRsrcIron(int32_t iValue);

    // The step counter: the setter stores the value and appends StepRefresh (delay 0.1);
    // at 0 it runs the arrival, the pre-battle buildings and the whole battle, turning any
    // exception there into one Debug event and returning normally.
    int32_t RestStep() const { return restStep; }
    void SetRestStep(int32_t iValue);
    // Waves beaten: the setter stores the value and appends WaveRefresh (delay 0.5).
    int32_t EnemyWaveIndex() const { return enemyWaveIndex; }
    void SetEnemyWaveIndex(int32_t iValue);
    // The iron price of the next effect: effectBuildCost x (effects bought + 1).
    int32_t EffectBuildingCost() const;

    // Moves and merges. A refused move (no piece, off the board, out of range, onto its own
    // cell, a swap with an unmovable piece, after the result) returns false and appends
    // nothing; an exception inside the move appends Debug [message] and returns false.
    bool MoveChess(const proto::ChessInput& iInput) override;
    void CheckConnection(CheBase* iChess, ChessType iType) override;
    void CreateRandomChe() override;
    CheBase* CreateChe(int32_t iRowIdx, int32_t iColIdx, ChessType iType, bool iCheckConnection,
                       const CharaConfig* iChara, const ResourceConfig* iRsrc, bool isPlayer) override;
    // Spawns a piece modelled on iSource (its row's SourceID) on a random free cell.
    void CreateCheByChe(CheBase* iSource);
    CheChief* CreateChief(int32_t iRowIdx, int32_t iColIdx, const CharaConfig& iCfg, bool isPlayer) override;
    // As the base, with the battle cry of a placed character before its merge check.
    void AddChess(CheBase* iChe, bool iCheckConnection, bool isPlayer) override;
    // Unlike the base: a piece that does not stand on its own cell is left alone and no
    // event is appended.
    void RemoveChess(CheBase* iChe) override;
    // A rank draw for the row, then the apart placement.
    bool CreateRsrcCheApart(const ResourceConfig& iCfg) override;

    // Card commands: they return nothing, ignore what cannot be paid or does not apply
    // (appending nothing), also after the result, and catch nothing.
    // supply_id is the building row (1: the remove card); targets[0] is {slot row, 999999999}:
    // a target in another column names no slot.
    void ExecuteBuild(const proto::SupplyInput& iInput);
    // supply_id is the supply row; targets holds one cell per target kind of the card.
    void ExecuteSupply(const proto::SupplyInput& iInput);
    void SelectEffect(const proto::EffectInput& iInput);
    // Draws and announces a new offer of up to three effects.
    void CreateEffects();
    // The pool rows whose Unique flag equals iUnique; a unique request with none falls back
    // to the non-unique rows.
    std::vector<const BuffConfig*> GetEffectRange(bool iUnique) const;
    // Whether fewer buildings of the row stand than its Limit.
    bool CheckBuilding(const BuildingConfig& iCfg) const;
    // Slots holding a building of that id.
    int32_t GetBuildCount(int32_t id) const;
    // Runs, slot by slot, the effect of every building of id iBID with the two arguments.
    void ExecuteBuilding(int32_t iBID, int32_t iRowIdx, int32_t iNewIdx);
    // Collects the resource pieces of the rectangle (clipped to the board) into the stocks.
    void CollectAll(int32_t iMinRowIdx, int32_t iMaxRowIdx, int32_t iMinColIdx, int32_t iMaxColIdx);

    // Waves and the end of a stage. Fighting now is refused after the result; a recall
    // after a victory. A recall draws the wave anew in place of the one waiting.
    void GoBattle() override;
    void RecallGame() override;
    void ContinueGame() override;
    void CreateNextRound() override;
    // Leader cells and minion cells: the draws use the cells in play with their maxima
    // excluded, unlike the base version.
    std::optional<CellList> GetEnemiesPos(int32_t iCount, const CellList& iBoss) override;
    void EnemyArrive() override;
    // RemoveChess, then GameAudio ["Chess/ChessRemove"] (delay 0.1); nothing for null.
    void RemoveChessWithAudio(CheBase* iChe);
};

}  // namespace Velmont::ChessGame
