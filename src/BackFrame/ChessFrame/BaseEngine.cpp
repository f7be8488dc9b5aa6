/*
 * Keeps the board, the piece lists and the event list in step for the engines built on this class.
 * A piece is recorded on its tile and, for characters and resources, in a list, and each
 * placement, move or removal appends an event. Cell queries supply the free cells and neighbours
 * that random and apart placements choose from, and the draws behind those choices go through
 * RandomCalculate, so their order decides the outcome for a given seed. The board size must be set
 * and BuildBoard called before any tile is used. Several virtual operations do nothing here and
 * gain their effect in overrides.
 */
#include "BackFrame/ChessFrame/BaseEngine.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/MtRandomSource.h"
#include "BackFrame/ChessFrame/Object/CheChief.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/DramaConfig.h"
#include "Config/ResourceConfig.h"

namespace Velmont::ChessGame {
namespace {

std::string CellText(int64_t iRowIdx, int64_t iColIdx) {
    return "(" + std::to_string(iRowIdx) + ", " + std::to_string(iColIdx) + ")";
}

// Removes at most one entry and keeps the order of the rest; a piece that is not in the list
// changes nothing.
template <class T>
void EraseFirst(std::vector<T*>& ioList, const CheBase* iPiece) {
    auto it = std::find(ioList.begin(), ioList.end(), iPiece);
    if (it != ioList.end()) {
        ioList.erase(it);
    }
}

// Whether n counts as equal to p for an apart placement: same family, same row id.
bool SameKind(const CheBase* iPiece, const CheBase* iOther) {
    // Equal ids alone are not enough: a character and a resource may share an id, so the family is
    // compared below. A piece of neither family equals nothing, not even one with its own id.
    if (iOther == nullptr || iOther->id != iPiece->id) {
        return false;
    }
    if (iPiece->AsChara() != nullptr) {
        return iOther->AsChara() != nullptr;
    }
    if (iPiece->AsRsrc() != nullptr) {
        return iOther->AsRsrc() != nullptr;
    }
    return false;
}

// The equal pieces orthogonally connected to iPiece's cell, iPiece itself not counted.
size_t CountEqualConnected(const BaseEngine& iEngine, const CheBase* iPiece) {
    std::vector<const CheBase*> found;
    std::vector<Cell> frontier{{iPiece->rowIdx, iPiece->colIdx}};
    while (!frontier.empty()) {
        std::vector<Cell> next;
        for (const Cell& cell : frontier) {
            for (CheBase* neighbour : iEngine.GetChesses(cell[0], cell[1], 1, false, true)) {
                // Without the check against found, two adjacent equal pieces would keep
                // discovering each other and the loop would not end.
                if (neighbour == iPiece || !SameKind(iPiece, neighbour) ||
                    std::find(found.begin(), found.end(), neighbour) != found.end()) {
                    continue;
                }
                found.push_back(neighbour);
                next.push_back({neighbour->rowIdx, neighbour->colIdx});
            }
        }
        frontier = std::move(next);
    }
    return found.size();
}

// Draws free cells until one leaves the piece in a group of at most two equal pieces, then
// places it without a merge check. A crowded board may never offer such a cell, so after
// the last try the piece takes the cell it drew; with no free cell it is not placed.
bool PlaceApart(BaseEngine& ioEngine, CheBase* iPiece) {
    for (int32_t tries = 0; tries < BaseEngine::MaxApartDraws; ++tries) {
        const std::optional<Cell> cell = ioEngine.GetRandomEmpty();
        // The board does not change between tries, so this can only happen on the first one.
        if (!cell) {
            return false;
        }
        // The count below starts from the piece's own cell, so the position is set first. The tile
        // is written only by AddChess, which means a rejected cell needs no undoing.
        iPiece->ChangePositon((*cell)[0], (*cell)[1]);
        // One equal neighbour plus the piece itself makes a group of two, one short of the
        // ConnExtraCount pieces a merge needs.
        if (CountEqualConnected(ioEngine, iPiece) <= 1) {
            break;
        }
    }
    // The last argument puts a character placed this way on the player's side, in allCharas.
    ioEngine.AddChess(iPiece, false, true);
    return true;
}

// Serves error messages only. The timings named here are those for which CheckDrama reads values;
// the others share the default text.
const char* TimingName(ShowTiming iTiming) {
    switch (iTiming) {
        case ShowTiming::GameEnd:
            return "GameEnd";
        case ShowTiming::BattleBegin:
            return "BattleBegin";
        case ShowTiming::BattleEnd:
            return "BattleEnd";
        case ShowTiming::StepCount:
            return "StepCount";
        case ShowTiming::RsrcConflate:
            return "RsrcConflate";
        default:
            return "story scene timing";
    }
}

// The value at iIndex as T, or an error naming the timing: a scene check with a value of
// the wrong kind is a mistake of its caller.
template <class T>
T DramaValueAt(const DramaParas& iParas, size_t iIndex, ShowTiming iTiming) {
    // The kind must match exactly: an int32_t 1 is not accepted where a bool is expected, although
    // both are later compared as numbers.
    if (iIndex >= iParas.size() || !std::holds_alternative<T>(iParas[iIndex])) {
        throw EngineError(std::string("CheckDrama(") + TimingName(iTiming) + "): value " + std::to_string(iIndex) +
                          " is missing or of the wrong kind");
    }
    return std::get<T>(iParas[iIndex]);
}

// A scene with too few parameters does not match, rather than counting as a wildcard.
bool SceneParaIs(const DramaConfig& iScene, size_t iIndex, int64_t iValue) {
    const auto& paras = iScene.Paras();
    return iIndex < paras.size() && paras[iIndex] == iValue;
}

}  // namespace

BaseEngine::BaseEngine(EngineKind iKind, const proto::GameInput& iInput, EngineSetup iSetup)
    : kind(iKind),
      stgDegree(iInput.stage_degree()),
      stageID(ClampToInt32(static_cast<int64_t>(iInput.stage_id()))),
      gameRandom(iSetup.Random ? std::move(iSetup.Random)
                               : std::make_unique<MtRandomSource>(static_cast<int32_t>(iInput.rand_seed()))),
      playerRecord(std::move(iSetup.Player)) {
    // The store lives in effectArena, so effectExecutor is a plain pointer that must not be
    // deleted. The effect receives an engine whose subclass part is not constructed yet.
    effectExecutor = NewEffect<BaseBuffEffect>(this);
}

// Defined here, where BattleEngine is a complete type, because unique_ptr needs the full type to
// delete what it owns.
BaseEngine::~BaseEngine() = default;

// While the base constructor runs, the object is not yet a ChessEngine, so a call from there gives
// null.
ChessEngine* BaseEngine::AsChessEngine() { return dynamic_cast<ChessEngine*>(this); }
const ChessEngine* BaseEngine::AsChessEngine() const { return dynamic_cast<const ChessEngine*>(this); }

void BaseEngine::AppendEvent(CheBase* iSource, CheBase* iTarget, float iDelay, BtlEvtType iType,
                             EventExtras iExtras) {
    Events.emplace_back(iSource, iTarget, iDelay, iType, std::move(iExtras));
}

void BaseEngine::AppendEvent(BtlEvtType iType, float iDelay, EventExtras iExtras) {
    AppendEvent(nullptr, nullptr, iDelay, iType, std::move(iExtras));
}

int32_t BaseEngine::RandomCalculate(int32_t iMin, int32_t iMax) {
    if (iMax < iMin) {
        throw EngineError("RandomCalculate over [" + std::to_string(iMin) + ", " + std::to_string(iMax) +
                          "): the upper bound is below the lower one");
    }
    return gameRandom->Next(iMin, iMax);
}

// The draw is one of 1 to 100, so a rate of 30 succeeds on 1 to 30, a rate of 0 on none and a rate
// of 100 on all of them.
bool BaseEngine::RateCal(int32_t iRate) { return iRate >= RandomCalculate(1, 101); }

void BaseEngine::BuildBoard() {
    // A second build would append more cells to the existing rows, so it is refused before
    // anything changes.
    if (!chessBoard.empty()) {
        throw EngineError("BuildBoard: the board of stage " + std::to_string(stageID) + " is built already");
    }
    if (rowCount < 0 || colCount < 0) {
        throw EngineError("BuildBoard: board size " + CellText(rowCount, colCount) + " of stage " +
                          std::to_string(stageID) + " is negative");
    }
    chessBoard.resize(static_cast<size_t>(rowCount));
    for (int32_t row = 0; row < rowCount; ++row) {
        auto& cells = chessBoard[static_cast<size_t>(row)];
        cells.reserve(static_cast<size_t>(colCount));
        for (int32_t col = 0; col < colCount; ++col) {
            cells.emplace_back(this, row, col);
        }
    }
}

bool BaseEngine::IsOnBoard(int32_t iRowIdx, int32_t iColIdx) const {
    if (iRowIdx < 0 || iColIdx < 0 || iRowIdx >= rowCount || iColIdx >= colCount) {
        return false;
    }
    const auto row = static_cast<size_t>(iRowIdx);
    // The declared size may be set before the tiles exist. Checking the real vectors as well makes
    // every cell count as off the board until BuildBoard has run.
    return row < chessBoard.size() && static_cast<size_t>(iColIdx) < chessBoard[row].size();
}

ChessTile& BaseEngine::GetTile(int32_t iRowIdx, int32_t iColIdx) {
    // Shares the bounds check and error of the const overload. Casting const away is allowed
    // because this overload is only called on a non-const engine.
    return const_cast<ChessTile&>(std::as_const(*this).GetTile(iRowIdx, iColIdx));
}

const ChessTile& BaseEngine::GetTile(int32_t iRowIdx, int32_t iColIdx) const {
    if (!IsOnBoard(iRowIdx, iColIdx)) {
        throw EngineError("cell " + CellText(iRowIdx, iColIdx) + " is off the board of " + std::to_string(rowCount) +
                          " x " + std::to_string(colCount) + " cells (stage " + std::to_string(stageID) + ")");
    }
    return chessBoard[static_cast<size_t>(iRowIdx)][static_cast<size_t>(iColIdx)];
}

CellList BaseEngine::GetPosAsRect(int32_t iRowIdx, int32_t iColIdx, int32_t iRange) const {
    CellList cells;
    if (iRange < 0) {
        return cells;
    }
    // The sums are done in 64 bits so that a very large range cannot overflow before it is
    // clipped. On a board of 6 rows, row 0 with range 1 gives rows 0 to 1; a centre far off the
    // board gives first > last and no cells.
    const int64_t firstRow = std::max<int64_t>(0, int64_t{iRowIdx} - iRange);
    const int64_t lastRow = std::min<int64_t>(int64_t{rowCount} - 1, int64_t{iRowIdx} + iRange);
    const int64_t firstCol = std::max<int64_t>(0, int64_t{iColIdx} - iRange);
    const int64_t lastCol = std::min<int64_t>(int64_t{colCount} - 1, int64_t{iColIdx} + iRange);
    for (int64_t row = firstRow; row <= lastRow; ++row) {
        for (int64_t col = firstCol; col <= lastCol; ++col) {
            cells.push_back({static_cast<int32_t>(row), static_cast<int32_t>(col)});
        }
    }
    return cells;
}

CellList BaseEngine::GetPosInRange(int32_t iRowIdx, int32_t iColIdx, int32_t iRange) const {
    CellList cells;
    for (const Cell& cell : GetPosAsRect(iRowIdx, iColIdx, iRange)) {
        // Filters the square down to a diamond: with range 1 away from the edges, the four corners
        // have distance 2 and drop out, leaving five of nine cells.
        const int64_t distance = std::llabs(int64_t{cell[0]} - iRowIdx) + std::llabs(int64_t{cell[1]} - iColIdx);
        if (distance <= iRange) {
            cells.push_back(cell);
        }
    }
    return cells;
}

CheBase* BaseEngine::GetChess(int32_t iRowIdx, int32_t iColIdx) const { return GetTile(iRowIdx, iColIdx).Chess; }

std::vector<CheBase*> BaseEngine::GetChesses(int32_t iRowIdx, int32_t iColIdx, int32_t iRange, bool iAsRect,
                                             bool iExceptSelf) const {
    std::vector<CheBase*> pieces;
    const CellList cells = iAsRect ? GetPosAsRect(iRowIdx, iColIdx, iRange) : GetPosInRange(iRowIdx, iColIdx, iRange);
    for (const Cell& cell : cells) {
        // Skips by position, not by piece, so whatever stands on the centre is left out, even when
        // the caller asks on behalf of a piece not placed there.
        if (iExceptSelf && cell[0] == iRowIdx && cell[1] == iColIdx) {
            continue;
        }
        if (CheBase* piece = GetChess(cell[0], cell[1])) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

std::vector<CheBase*> BaseEngine::GetChesses(int32_t iRowIdx) const {
    // Checked here because the loop would not call GetChess at all on a board without columns, and
    // a bad row would then pass unnoticed.
    if (iRowIdx < 0 || iRowIdx >= rowCount) {
        throw EngineError("row " + std::to_string(iRowIdx) + " is off the board of " + std::to_string(rowCount) +
                          " rows (stage " + std::to_string(stageID) + ")");
    }
    std::vector<CheBase*> pieces;
    for (int32_t col = 0; col < colCount; ++col) {
        if (CheBase* piece = GetChess(iRowIdx, col)) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

std::vector<CheChara*> BaseEngine::GetCheCharas(int32_t iRowIdx, int32_t iColIdx, int32_t iRange) const {
    std::vector<CheChara*> charas;
    for (CheBase* piece : GetChesses(iRowIdx, iColIdx, iRange, true, false)) {
        if (CheChara* chara = piece->AsChara()) {
            charas.push_back(chara);
        }
    }
    return charas;
}

CellList BaseEngine::GetEmpties() const {
    CellList cells;
    for (const auto& row : chessBoard) {
        for (const ChessTile& tile : row) {
            // Reads the tiles themselves, so a board that is not built yet simply has no free
            // cells. Cells start locked and do not count until they are unlocked.
            if (!tile.locked && tile.Chess == nullptr) {
                cells.push_back({tile.rowIdx, tile.colIdx});
            }
        }
    }
    return cells;
}

std::optional<Cell> BaseEngine::GetRandomEmpty() {
    const CellList cells = GetEmpties();
    if (cells.empty()) {
        return std::nullopt;
    }
    // The upper bound is exclusive, so the draw is a valid index: 5 free cells give 0 to 4. The
    // cell depends on the row-by-row order of GetEmpties, and changing that order would change the
    // results of a seed.
    return cells.at(static_cast<size_t>(RandomCalculate(0, static_cast<int32_t>(cells.size()))));
}

bool BaseEngine::CheckContain(const CheChara* iChara, bool isPlayer) const {
    const auto& list = isPlayer ? allCharas : nextRound;
    return std::find(list.begin(), list.end(), iChara) != list.end();
}

bool BaseEngine::CheckChess(const CheBase* iChe) const {
    // The tests run in this order so that a null piece or one with an off-board cell such as (-1,
    // -1) gives false instead of reaching GetTile, which would throw.
    return iChe != nullptr && IsOnBoard(iChe->rowIdx, iChe->colIdx) &&
           GetTile(iChe->rowIdx, iChe->colIdx).Chess == iChe;
}

bool BaseEngine::CheckPosExist(int32_t iX, int32_t iY, const CellList* iRange) {
    if (iRange == nullptr) {
        return false;
    }
    const Cell wanted{iX, iY};
    return std::find(iRange->begin(), iRange->end(), wanted) != iRange->end();
}

void BaseEngine::AddCheChara(CheChara* iCheChara, std::vector<CheChara*>& iToList) {
    if (iCheChara == nullptr) {
        throw EngineError("AddCheChara: no character (stage " + std::to_string(stageID) + ")");
    }
    // The tile is looked up before the list is touched, so an off-board character throws and
    // leaves the list as it was.
    ChessTile& tile = GetTile(iCheChara->rowIdx, iCheChara->colIdx);
    iToList.push_back(iCheChara);
    tile.Chess = iCheChara;
    AppendEvent(iCheChara, nullptr, 0.5f, BtlEvtType::CreateChess,
                {EvBool(true), EvInt(iCheChara->Atk()), EvInt(iCheChara->HP())});
}

void BaseEngine::MoveChessOnly(CheBase* iChe, int32_t iNewRow, int32_t iNewCol, int32_t iOldRow, int32_t iOldCol,
                               bool iBlink) {
    if (iChe == nullptr) {
        throw EngineError("MoveChessOnly: no piece to move to " + CellText(iNewRow, iNewCol));
    }
    ChessTile& target = GetTile(iNewRow, iNewCol);
    // Both tiles are resolved before either is written, so a bad cell throws with the board
    // unchanged. To swap pieces on (1, 1) and (1, 2), both calls pass -1 as the old cell; if the
    // second one cleared (1, 2), the piece just moved there would be lost from the board.
    ChessTile* source = (iOldRow == -1 || iOldCol == -1) ? nullptr : &GetTile(iOldRow, iOldCol);
    target.Chess = iChe;
    if (source != nullptr) {
        source->Chess = nullptr;
    }
    iChe->ChangePositon(iNewRow, iNewCol);
    AppendEvent(iChe, nullptr, 0.0f, BtlEvtType::MoveChess, {EvInt(iNewRow), EvInt(iNewCol), EvBool(iBlink)});
}

bool BaseEngine::CreateCharaCheApart(CheChara* iChara) {
    if (iChara == nullptr) {
        throw EngineError("CreateCharaCheApart: no character (stage " + std::to_string(stageID) + ")");
    }
    return PlaceApart(*this, iChara);
}

void BaseEngine::CreateRandomCheByType(ChessType iType, std::optional<Cell> iPos, const CharaConfig* iChara,
                                       const ResourceConfig* iRsrc) {
    if (!iPos) {
        iPos = GetRandomEmpty();
        if (!iPos) {
            return;
        }
    }
    // The result is ignored. A cell passed in by the caller is not tested here for being free or
    // unlocked, and when the cell was drawn, that draw is spent even if CreateChe makes nothing.
    CreateChe((*iPos)[0], (*iPos)[1], iType, true, iChara, iRsrc, true);
}

void BaseEngine::CheckDrama(ShowTiming iTiming, const DramaParas& iParas) {
    // The values are checked before any scene is looked at, so that a wrong call fails
    // whether or not a scene of that timing is left.
    std::function<bool(const DramaConfig&)> matches;
    switch (iTiming) {
        case ShowTiming::BeforeBegin:
        // These timings carry no value, so iParas is ignored and the first scene with the timing
        // is taken.
        case ShowTiming::GameBegin:
        case ShowTiming::CharaConflate:
            matches = [](const DramaConfig&) { return true; };
            break;
        case ShowTiming::GameEnd: {
            const bool won = DramaValueAt<bool>(iParas, 0, iTiming);
            matches = [won](const DramaConfig& scene) { return SceneParaIs(scene, 0, won ? 1 : 0); };
            break;
        }
        case ShowTiming::BattleBegin:
        case ShowTiming::StepCount: {
            const int32_t value = DramaValueAt<int32_t>(iParas, 0, iTiming);
            matches = [value](const DramaConfig& scene) { return SceneParaIs(scene, 0, value); };
            break;
        }
        case ShowTiming::BattleEnd: {
            const int32_t wave = DramaValueAt<int32_t>(iParas, 0, iTiming);
            const bool won = DramaValueAt<bool>(iParas, 1, iTiming);
            matches = [wave, won](const DramaConfig& scene) {
                return SceneParaIs(scene, 0, wave) && SceneParaIs(scene, 1, won ? 1 : 0);
            };
            break;
        }
        case ShowTiming::RsrcConflate: {
            const RsrcType type = DramaValueAt<RsrcType>(iParas, 0, iTiming);
            matches = [type](const DramaConfig& scene) { return SceneParaIs(scene, 0, static_cast<int32_t>(type)); };
            break;
        }
        // A timing not listed above shows no scene and is not an error.
        default:
            return;
    }
    // List order decides between several matches: with two scenes for move count 5, the first call
    // shows the earlier one and a second call with 5 the later one.
    for (auto it = allDramas.begin(); it != allDramas.end(); ++it) {
        const DramaConfig* scene = *it;
        if (scene->Timing() != iTiming || !matches(*scene)) {
            continue;
        }
        // Erasing invalidates the iterator, so the scene pointer is taken beforehand and the
        // function returns without continuing the loop. Moving the scene out of allDramas is what
        // keeps that entry from being shown again.
        allDramas.erase(it);
        readDramas.push_back(scene);
        AppendEvent(BtlEvtType::DramaShow, 0.0f, {EventValue(scene)});
        return;
    }
}

bool BaseEngine::MoveChess(const proto::ChessInput&) { return true; }

void BaseEngine::CheckConnection(CheBase*, ChessType) {}

void BaseEngine::ContinueGame() {
    if (allCharas.empty() || restStepRecord <= 0) {
        return;
    }
    // Stage 27 gives factor 7 and stage 10003 gives factor 4, so 5 recorded steps yield 35 and 20.
    // A stage up to 9999 that ends in 0 has factor 0, and its event carries 0 experience.
    const int64_t factor = stageID > 9999 ? int64_t{stageID} - 9999 : stageID % 10;
    // Multiplied in 64 bits and clamped before the cast, since a negative or too large product
    // would otherwise wrap in uint32_t.
    const int64_t experience = std::clamp<int64_t>(int64_t{restStepRecord} * factor, 0,
                                                   std::numeric_limits<uint32_t>::max());
    AppendEvent(BtlEvtType::VictoryExp, 0.0f, {EvUInt(static_cast<uint32_t>(experience))});
}

// With this version CreateRandomCheByType places nothing; an engine that spawns pieces has to
// override it.
CheBase* BaseEngine::CreateChe(int32_t, int32_t, ChessType, bool, const CharaConfig*, const ResourceConfig*, bool) {
    return nullptr;
}

CheChief* BaseEngine::CreateChief(int32_t, int32_t, const CharaConfig&, bool) { return nullptr; }

// ContinueGame later turns this record into experience; with a record of 0 or less it appends
// nothing.
void BaseEngine::GoBattle() { restStepRecord = restStep; }

void BaseEngine::RecallGame() {}

void BaseEngine::RemoveChess(CheBase* iChe) {
    if (iChe == nullptr) {
        return;
    }
    // TakeOffBoard clears the tile without looking at who stands there, so a piece that was
    // already replaced on its cell must not reach it, or the newcomer would vanish from the board.
    if (CheckChess(iChe)) {
        TakeOffBoard(iChe);
    }
    // The event may still point at the piece, because the engine keeps ownership after the piece
    // leaves the board.
    AppendEvent(iChe, nullptr, 0.0f, BtlEvtType::RemoveChess);
}

// The caller must have confirmed with CheckChess that the piece stands on its cell. A piece that
// is neither a resource nor a character is in none of these lists, so only its tile is cleared.
void BaseEngine::TakeOffBoard(CheBase* iChe) {
    GetTile(iChe->rowIdx, iChe->colIdx).Chess = nullptr;
    if (iChe->AsRsrc() != nullptr) {
        EraseFirst(allRsrcs, iChe);
    } else if (CheChara* chara = iChe->AsChara()) {
        // The side is found by membership, since the piece is not asked for it: a character
        // missing from allCharas is looked for in the wave.
        if (CheckContain(chara, true)) {
            EraseFirst(allCharas, chara);
        } else {
            EraseFirst(nextRound, chara);
        }
    }
}

void BaseEngine::AddChess(CheBase* iChe, bool iCheckConnection, bool isPlayer) {
    if (iChe == nullptr) {
        throw EngineError("AddChess: no piece to place (stage " + std::to_string(stageID) + ")");
    }
    // Replaces whatever the tile held, without an event or a list change for the former piece, so
    // callers pick a free cell or clear it first. An off-board cell throws here, before any list
    // changes.
    GetTile(iChe->rowIdx, iChe->colIdx).Chess = iChe;
    if (CheChara* chara = iChe->AsChara()) {
        (isPlayer ? allCharas : nextRound).push_back(chara);
        // The character must already be in its list, because the event's first value, true for the
        // player's side, is read back from allCharas.
        AppendEvent(chara, nullptr, 0.5f, BtlEvtType::CreateChess,
                    {EvBool(CheckContain(chara, true)), EvInt(chara->Atk()), EvInt(chara->HP())});
        // Runs after CreateChess is appended, so that events from a merge follow the creation of
        // the piece that caused it.
        if (iCheckConnection) {
            CheckConnection(chara, ChessType::Chara);
        }
    } else if (CheRsrc* rsrc = iChe->AsRsrc()) {
        allRsrcs.push_back(rsrc);
        AppendEvent(rsrc, nullptr, 0.5f, BtlEvtType::CreateChess, {EvBool(true)});
        if (iCheckConnection) {
            CheckConnection(rsrc, ChessType::Rsrc);
        }
    } else {
        AppendEvent(iChe, nullptr, 0.5f, BtlEvtType::CreateChess, {EvBool(true)});
    }
}

void BaseEngine::CreateNextRound() {}

void BaseEngine::CreateRandomChe() {}

bool BaseEngine::CreateRsrcCheApart(const ResourceConfig& iCfg) {
    // The piece starts at (-1, -1) and gets its cell from PlaceApart. If no cell is free, it still
    // stays in the arena until the engine is destroyed, though it is on no tile and in no list.
    return PlaceApart(*this, NewPiece<CheRsrc>(iCfg, -1, -1, this));
}

void BaseEngine::EnemyArrive() {}

std::optional<CellList> BaseEngine::GetEnemiesPos(int32_t iCount, const CellList& iBoss) {
    if (iCount <= 0) {
        return std::nullopt;
    }
    CellList cells;
    // Rejected cells use up draws too, so the loop ends even when iCount cannot be met. On a 2 x 2
    // board with one boss cell and iCount 5, the result is the three other cells at most, after
    // all MaxEnemyCellDraws rounds.
    for (int32_t drawn = 0; static_cast<int64_t>(cells.size()) < iCount && drawn < MaxEnemyCellDraws; ++drawn) {
        // The row is drawn before the column, in separate statements that fix the order; swapping
        // them would give other cells for the same seed.
        const int32_t row = RandomCalculate(0, rowCount);
        const int32_t col = RandomCalculate(0, colCount);
        if (CheckPosExist(row, col, &iBoss) || CheckPosExist(row, col, &cells)) {
            continue;
        }
        cells.push_back({row, col});
    }
    return cells;
}

}  // namespace Velmont::ChessGame
