#pragma once

// Merge steps all board engines share: turning a failed move into a Debug event, the test
// that a group has a result row, taking a group off the board, the combo count, the rank-1
// row choice, and placing and announcing the merged piece. What a merge pays and what
// follows it stays with each engine.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "BackFrame/ChessFrame/ChessType.h"
#include "BackFrame/Common/EngineFwd.h"

namespace Velmont::ChessGame {

// Appends the exception being handled as a Debug event [message] (delay 0); one that is no
// std::exception reads "move failed with an unknown exception". Call only inside a catch.
void ReportMoveFault(BaseEngine& ioEngine);

// The piece a group of iType merges from: its resource for Rsrc, its character for Chara.
// Both are null when iChess is not of iType's family or its row has no next row (a top
// rank): such a group stays as it is.
struct MergeOrigin {
    CheRsrc* rsrc = nullptr;
    CheChara* chara = nullptr;
    bool Merges() const { return rsrc != nullptr || chara != nullptr; }
};
MergeOrigin FindMergeOrigin(CheBase* iChess, ChessType iType);

// The start of a merge check with FindMergeGroup's search: the group of iChess and the piece
// it merges from, or none when the group is smaller than ConnExtraCount or does not merge.
struct MergeStart {
    std::vector<CheBase*> group;
    MergeOrigin origin;
};
std::optional<MergeStart> FindMergeStart(const BaseEngine& iEngine, CheBase* iChess, ChessType iType);

// What a group taken off the board leaves for its merged piece.
struct GroupMerge {
    int32_t row = 0;
    int32_t col = 0;
    int32_t count = 0;
    // Of the character members: the highest speed; attack and hit points added over the
    // rank-3 members, the highest of the others.
    int32_t atk = 0;
    int32_t hp = 0;
    int32_t maxSpeed = 0;
    // comboCount - 1 before this merge; count + combo - ConnExtraCount.
    int32_t combo = 0;
    int32_t bonus = 0;
    bool manyOrChained = false;
};

// Takes iGroup off the board towards iOrigin's cell: for each member in order, iOnRsrc
// sees a resource member, then GameAudio ["Chess/ChessMove"] and MoveChess [row, col,
// false] are appended and the member is removed. Then the combo of this merge is taken
// and comboCount goes up by 1.
GroupMerge TakeGroup(BaseEngine& ioEngine, const CheBase& iOrigin, const std::vector<CheBase*>& iGroup,
                     const std::function<void(const CheRsrc&)>& iOnRsrc = {});

// The row a character merge makes: the origin's next row; a rank-1 origin rolls
// RateCal(twoLevelAddValue x bonus) to skip one rank (not past the top rank) and grows no
// stronger, any other grows by CharaMultiValue ^ bonus.
struct CharaMergeRow {
    const CharaConfig* row = nullptr;
    double multiplier = 1.0;
    bool skipped = false;
};
CharaMergeRow PickCharaMergeRow(BaseEngine& ioEngine, const CheChara& iOrigin, int32_t iBonus);

// ConflateAudio [combo] for the merged piece, then its placement with a merge check.
void PlaceMerged(BaseEngine& ioEngine, CheBase* iMerged, const GroupMerge& iMerge);

// ConflateInfo [combo, count] (delay 0.5) when the group was larger than needed or chained.
void NoteChain(BaseEngine& ioEngine, CheBase* iMerged, const GroupMerge& iMerge);

// A resource merge's notes: the chain, then BonusInfo [bonus] (delay 0.5) when bonus > 0.
void NoteRsrcMerge(BaseEngine& ioEngine, CheBase* iMerged, const GroupMerge& iMerge);

// BonusInfo [attack, hit points] (delay 0.5) when both shown gains are positive; a gain is
// (multiplier x max(row value, group value) - row value) x coefficient, in double precision.
void NoteCharaGain(BaseEngine& ioEngine, CheBase* iMerged, const CharaMergeRow& iRow, const GroupMerge& iMerge,
                   float iAtkCoefficient = 1.0f, float iHPCoefficient = 1.0f);

// A character merge's notes where the skip is shown: BonusInfo (delay 0.5) for a skipped
// rank, the chain, then the gain.
void NoteCharaMerge(BaseEngine& ioEngine, CheBase* iMerged, const CharaMergeRow& iRow, const GroupMerge& iMerge,
                    float iAtkCoefficient = 1.0f, float iHPCoefficient = 1.0f);

}  // namespace Velmont::ChessGame
