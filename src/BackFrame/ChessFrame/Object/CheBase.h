#pragma once

#include <cstdint>
#include <string>

#include "BackFrame/Common/EngineFwd.h"

namespace Velmont::ChessGame {

// Everything that stands on the board: a character, a resource, or a building in its row's
// slot. A piece has no side: it belongs to the side whose list holds it. Its cell is the
// cell it was last put on, also while it stands on none (an enemy before its wave arrives,
// the Helper between waves, a piece being placed, a piece taken off the board).
class CheBase {
public:
    // The range gets 6 more when the owning engine is the role-playing engine.
    CheBase(int32_t iID, std::string iName, std::string iDes, int32_t iRank, int32_t iRange, int32_t iRowIdx,
            int32_t iColIdx, BaseEngine* iEngine);
    virtual ~CheBase();
    CheBase(const CheBase&) = delete;
    CheBase& operator=(const CheBase&) = delete;

    // Id of the piece's table row.
    int32_t id;
    // The row's name and description in the player's language, taken at creation.
    std::string name;
    std::string des;
    int32_t rank;
    // Move range; 0 means the piece cannot be moved.
    int32_t range;
    // Extra range found by the last FinalRange query.
    int32_t tempRange = 0;
    // Board cell; a building: its slot row and the column 999999999.
    int32_t rowIdx;
    int32_t colIdx;
    BaseEngine* engine;
    // This piece's buffs that run after its own moves.
    BuffList MoveSelf;

    int32_t ID() const { return id; }
    const std::string& Name() const { return name; }
    const std::string& Des() const { return des; }
    int32_t Rank() const { return rank; }
    int32_t Range() const { return range; }
    int32_t TempRange() const { return tempRange; }
    void SetTempRange(int32_t iValue) { tempRange = iValue; }
    int32_t RowIdx() const { return rowIdx; }
    int32_t ColIdx() const { return colIdx; }
    BaseEngine* Engine() const { return engine; }

    // The range a move may use. Resets tempRange to 0; in the story and wild engine it then
    // runs the stage buildings for this cell (which may raise tempRange) and adds tempRange
    // and the stage modifier of the piece's kind. Elsewhere it is the range alone.
    int32_t FinalRange();
    // Sets the cell only; the engine moves the tile's piece reference itself.
    void ChangePositon(int32_t iNewRowIdx, int32_t iNewColIdx);
    // A range of 0 stays 0; any other becomes max(1, range + change).
    void ChangeRange(int32_t iChangeValue);
    // |row difference| + |column difference|.
    int32_t DistanceTo(const CheBase* iTarget) const;
    // Range 0, then CloseEftList (source this piece).
    void SetUnmoveable();

    // The piece as a class of its family, or null (a chief and a boss are characters, a
    // boss is a chief).
    CheChara* AsChara();
    const CheChara* AsChara() const;
    CheChief* AsChief();
    const CheChief* AsChief() const;
    CheBoss* AsBoss();
    const CheBoss* AsBoss() const;
    CheRsrc* AsRsrc();
    const CheRsrc* AsRsrc() const;
    CheBldng* AsBldng();
    const CheBldng* AsBldng() const;
};

}  // namespace Velmont::ChessGame
