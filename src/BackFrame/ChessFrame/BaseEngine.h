#pragma once

// The common base of the three board engines: the board, the piece lists, the spawn
// pools, the waves to come, the story scenes, the one draw source of the whole game engine
// and the event list that is the engine's only output.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "BackFrame/ChessFrame/ChessTile.h"
#include "BackFrame/ChessFrame/ChessType.h"
#include "BackFrame/ChessFrame/EngineKind.h"
#include "BackFrame/ChessFrame/EngineSetup.h"
#include "BackFrame/ChessFrame/RandomSource.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Common/EngineFwd.h"
#include "BackFrame/Common/RsrcType.h"
#include "BackFrame/Common/ShowTiming.h"
#include "shared.pb.h"

namespace Velmont::ChessGame {

// A value a story-scene check compares with a scene's parameters: a wave index or a move
// count (int), a won flag (bool, compared as 1 or 0), the kind of a merged resource.
using DramaValue = std::variant<int32_t, bool, RsrcType>;
using DramaParas = std::vector<DramaValue>;

class BaseEngine {
public:
    virtual ~BaseEngine();
    BaseEngine(const BaseEngine&) = delete;
    BaseEngine& operator=(const BaseEngine&) = delete;

    // Ownership first, so that it is destroyed last: every piece and every effect object
    // (buffs, skills, supplies, building effects, the effect store) the engine or its
    // effects ever create lives until the engine is destroyed. Events, buffs, views and
    // the piece lists only point at them, also after a piece has left the board.
private:
    EngineKind kind;
    std::vector<std::unique_ptr<CheBase>> pieceArena;
    std::vector<std::unique_ptr<BaseEffect>> effectArena;

public:
    // The event list; the screen plays and removes the front, producers append at the back.
    std::deque<BattleEvent> Events;
    // The store of bought effect bonuses; also the effect object through which leaders
    // create their passive buffs.
    BaseBuffEffect* effectExecutor = nullptr;
    proto::StageDegree stgDegree = proto::SD_Eazy;
    // Steps left before the current wave arrives; the subclasses' RestStep setter acts.
    int32_t restStep = 0;
    int32_t stageID = 0;
    // Board size, set by the subclass constructor before it builds the board.
    int32_t rowCount = 0;
    int32_t colCount = 0;
    // Steps that were left when the player chose to fight at once; 0 otherwise.
    int32_t restStepRecord = 0;
    // Id of the enemy-wave row of the current wave.
    int32_t lastEnemy = 0;
    // Merge counter of the current command: each merge takes comboCount - 1, then adds 1.
    int32_t comboCount = 0;
    std::unique_ptr<RandomSource> gameRandom;
    Board chessBoard;
    // The player's characters; the very list the battle engine uses as the player side.
    std::vector<CheChara*> allCharas;
    std::vector<CheRsrc*> allRsrcs;
    // The current enemy wave; the very list the battle engine uses as the enemy side.
    std::vector<CheChara*> nextRound;
    std::vector<const CharaConfig*> charaPool;
    std::vector<const ResourceConfig*> resourcePool;
    // Ids of the enemy-wave rows still to come, in order.
    std::vector<int32_t> allEnemies;
    // Story scenes of the stage not yet shown, and those shown, in the order shown.
    std::vector<const DramaConfig*> allDramas;
    std::vector<const DramaConfig*> readDramas;
    // After the lists, so that it goes before them: it holds references to two of them.
    std::unique_ptr<BattleEngine> btlEngine;
    PlayerRecordLink playerRecord;

    // Base of a merged character's multiplier (to the power of the merge's bonus count).
    static constexpr float CharaMultiValue = 1.3f;
    // Pieces a merge needs; the bonus count of a merge is counted from it.
    static constexpr int32_t ConnExtraCount = 3;
    // Opening pieces per pool character in a story or wild stage.
    static constexpr int32_t charaInitCount = 2;
    // Percent per bonus count with which a rank-1 character merge skips a rank.
    static constexpr int32_t twoLevelAddValue = 15;
    // Percent chance that a random spawn is a character.
    static constexpr int32_t charaRate = 30;
    // Draws an apart placement tries before it settles for its last drawn cell.
    static constexpr int32_t MaxApartDraws = 9999;
    // Cells an enemy placement draws at most.
    static constexpr int32_t MaxEnemyCellDraws = 9999;

    EngineKind Kind() const { return kind; }
    // The chess engine when this is one, else null.
    ChessEngine* AsChessEngine();
    const ChessEngine* AsChessEngine() const;

    // Percent chance that a boss uses a skill instead of attacking: the story and wild
    // engine's and the role-playing engine's own rate, 0 for any other engine.
    virtual int32_t GetSkillRate() const { return 0; }
    BaseBuffEffect* EffectExecutor() const { return effectExecutor; }
    proto::StageDegree StgDegree() const { return stgDegree; }
    BattleEngine* BtlEngine() const { return btlEngine.get(); }
    int32_t StageID() const { return stageID; }

    // The engine keeps every piece and effect until it is destroyed.
    template <class T>
    T* AdoptPiece(std::unique_ptr<T> iPiece) {
        T* raw = iPiece.get();
        pieceArena.push_back(std::move(iPiece));
        return raw;
    }
    template <class T>
    T* AdoptEffect(std::unique_ptr<T> iEffect) {
        T* raw = iEffect.get();
        effectArena.push_back(std::move(iEffect));
        return raw;
    }
    template <class T, class... Args>
    T* NewPiece(Args&&... iArgs) {
        return AdoptPiece(std::make_unique<T>(std::forward<Args>(iArgs)...));
    }
    template <class T, class... Args>
    T* NewEffect(Args&&... iArgs) {
        return AdoptEffect(std::make_unique<T>(std::forward<Args>(iArgs)...));
    }

    // Appends one event at the back. Producers never remove, reorder or change events.
    void AppendEvent(CheBase* iSource, CheBase* iTarget, float iDelay, BtlEvtType iType, EventExtras iExtras = {});
    void AppendEvent(BtlEvtType iType, float iDelay, EventExtras iExtras = {});

    // Draws. Every random decision of the game engine goes through these.
    // One draw over [iMin, iMax); [m, m) gives m and is a draw; iMax < iMin throws.
    int32_t RandomCalculate(int32_t iMin, int32_t iMax);
    // One draw d over [1, 101), always, also for 0 and 100: true when iRate >= d.
    bool RateCal(int32_t iRate);

    // Builds chessBoard: rowCount rows of colCount locked cells. Once per stage, after the
    // size is set and before any event points at the board.
    void BuildBoard();

    // Cells and pieces. Lists of cells run row by row, columns ascending.
    bool IsOnBoard(int32_t iRowIdx, int32_t iColIdx) const;
    // The cell; throws EngineError off the board.
    ChessTile& GetTile(int32_t iRowIdx, int32_t iColIdx);
    const ChessTile& GetTile(int32_t iRowIdx, int32_t iColIdx) const;
    // The square of radius iRange around the cell, clipped to the board, centre included.
    CellList GetPosAsRect(int32_t iRowIdx, int32_t iColIdx, int32_t iRange) const;
    // The cells of GetPosAsRect within |dr| + |dc| <= iRange, same order.
    CellList GetPosInRange(int32_t iRowIdx, int32_t iColIdx, int32_t iRange) const;
    // The piece on the cell or null; throws EngineError off the board.
    CheBase* GetChess(int32_t iRowIdx, int32_t iColIdx) const;
    // The pieces on GetPosAsRect (iAsRect) or GetPosInRange cells, empty cells skipped, the
    // centre skipped when iExceptSelf. Range 1, not as a square, without the centre: the
    // four neighbours up, left, right, down.
    std::vector<CheBase*> GetChesses(int32_t iRowIdx, int32_t iColIdx, int32_t iRange, bool iAsRect,
                                     bool iExceptSelf) const;
    // The pieces of one row, columns ascending.
    std::vector<CheBase*> GetChesses(int32_t iRowIdx) const;
    // The characters (any subclass) on the GetPosAsRect cells, centre included, both sides.
    std::vector<CheChara*> GetCheCharas(int32_t iRowIdx, int32_t iColIdx, int32_t iRange) const;
    // Every unlocked cell without a piece.
    CellList GetEmpties() const;
    // One of GetEmpties by one draw over [0, count); none, and no draw, on a full board.
    std::optional<Cell> GetRandomEmpty();
    // Whether allCharas (isPlayer) or nextRound holds the character.
    bool CheckContain(const CheChara* iChara, bool isPlayer) const;
    // Whether the piece is the one standing on its own cell.
    bool CheckChess(const CheBase* iChe) const;
    // Whether the list holds {iX, iY}; false for a null list.
    static bool CheckPosExist(int32_t iX, int32_t iY, const CellList* iRange);

    // Placement helpers shared by the engines.
    // Appends the character to the list, puts it on its cell, appends CreateChess
    // [true, attack, hit points]; no merge check.
    void AddCheChara(CheChara* iCheChara, std::vector<CheChara*>& iToList);
    // Puts the piece on the new cell, empties the old one unless iOldRow or iOldCol is -1
    // (a swap, whose old cell the other piece takes), sets the piece's cell and appends
    // MoveChess [new row, new col, iBlink].
    void MoveChessOnly(CheBase* iChe, int32_t iNewRow, int32_t iNewCol, int32_t iOldRow, int32_t iOldCol,
                       bool iBlink);
    // Places the character on a drawn free cell where it joins a group of at most two equal
    // pieces, then AddChess (no merge check). Redraws at most MaxApartDraws times, then uses
    // the last drawn cell; false, placing nothing, when there is no free cell.
    bool CreateCharaCheApart(CheChara* iChara);
    // With no cell given, one draw for a free cell (none: nothing happens); then
    // CreateChe (cell, iType, merge check on, iChara, iRsrc, player side).
    void CreateRandomCheByType(ChessType iType, std::optional<Cell> iPos, const CharaConfig* iChara,
                               const ResourceConfig* iRsrc);
    // Shows the first scene of allDramas whose timing is iTiming and whose parameters match
    // iParas: it moves to readDramas and DramaShow [scene] is appended. At most one per call.
    // A value of the wrong kind for the timing throws EngineError.
    void CheckDrama(ShowTiming iTiming, const DramaParas& iParas = {});

    // The engine's virtual operations, in their order; the base versions serve the engines
    // that do not override them.
    // 1. A move command; the base does nothing and returns true.
    virtual bool MoveChess(const proto::ChessInput& iInput);
    // 2. The merge check of a piece just placed or moved (iType Chara or Rsrc).
    virtual void CheckConnection(CheBase* iChess, ChessType iType);
    // 3. Called by the battle engine after every battle. The base appends the steps-left
    // experience: with player characters and restStepRecord > 0, VictoryExp
    // [uint restStepRecord x f], f = stageID - 9999 above 9999, else stageID mod 10.
    virtual void ContinueGame();
    // 4. Creates a piece on a free unlocked cell and places it; null when nothing was made.
    virtual CheBase* CreateChe(int32_t iRowIdx, int32_t iColIdx, ChessType iType, bool iCheckConnection,
                               const CharaConfig* iChara, const ResourceConfig* iRsrc, bool isPlayer);
    // 5. Creates and places a chief; the base creates nothing.
    virtual CheChief* CreateChief(int32_t iRowIdx, int32_t iColIdx, const CharaConfig& iCfg, bool isPlayer);
    // 6. Fight now: the base records the steps left.
    virtual void GoBattle();
    // 7. The wave again after a lost battle.
    virtual void RecallGame();
    // 8. Takes a piece off the board and out of its list. The base appends RemoveChess
    // also for a piece that no longer stands on its cell (and then changes no list).
    virtual void RemoveChess(CheBase* iChe);
    // 9. Puts a piece on its cell and into its list with CreateChess, then the optional
    // merge check (characters and resources only).
    virtual void AddChess(CheBase* iChe, bool iCheckConnection, bool isPlayer);
    // 10. Draws the next wave.
    virtual void CreateNextRound();
    // 11. Spawns one random piece on a random free cell.
    virtual void CreateRandomChe();
    // 12. Creates the resource piece of the row and places it apart (see
    // CreateCharaCheApart); false when it placed nothing.
    virtual bool CreateRsrcCheApart(const ResourceConfig& iCfg);
    // 13. The current wave takes its cells.
    virtual void EnemyArrive();
    // 14. Up to iCount distinct cells outside iBoss, each by a row draw over [0, rowCount)
    // then a column draw over [0, colCount), at most MaxEnemyCellDraws cells drawn; cells
    // may hold pieces. None when iCount <= 0.
    virtual std::optional<CellList> GetEnemiesPos(int32_t iCount, const CellList& iBoss);

protected:
    // The base construction every subclass constructor runs first: empty lists, the draw
    // source (iSetup's, or one seeded with rand_seed as a signed value), stage id and
    // degree from the input, and the effect store (preferred class Any, no owner). No
    // virtual call happens here.
    BaseEngine(EngineKind iKind, const proto::GameInput& iInput, EngineSetup iSetup);
    // Empties the cell of a piece that stands on it and drops the piece from its list
    // (resources, the player's characters, or the wave); appends nothing.
    void TakeOffBoard(CheBase* iChe);
};

}  // namespace Velmont::ChessGame
