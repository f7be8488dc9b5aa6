// The role-playing engine's moves, merges and piece creation: resource merges pay gold,
// character merges feed the avatar, and every move and merge brings random pieces.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "BackFrame/ChessFrame/BoardMerge.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChief.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/ChessFrame/RPGEngineBoard.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ResourceConfigMgr.h"

namespace Velmont::ChessGame {

bool RPGEngine::MoveChess(const proto::ChessInput& iInput) {
    // After the fight the avatar stands on the board and no step is left.
    if (fightStarted) {
        return false;
    }
    // The random pieces must come before the step is paid, because paying the last step (1 to 0)
    // clears the board and runs the fight inside this call. Pieces that merges bring have been
    // placed earlier still, during the move itself.
    return GuardedMove(*this, iInput, [this] {
        SpawnRandomPieces(extraMoveChess);
        SetRestStep(SatSub(restStep, 1));
    });
}

// Takes the group off the board, pays for it, then puts one piece of the next row in its place.
// FindMergeStart decides whether there is a merge at all; without one nothing changes and no
// pieces spawn. The origin is still read after TakeGroup, so what it points to has to outlive the
// removal of the group.
void RPGEngine::CheckConnection(CheBase* iChess, ChessType iType) {
    const std::optional<MergeStart> start = FindMergeStart(*this, iChess, iType);
    if (!start) {
        return;
    }
    const MergeOrigin& origin = start->origin;

    int32_t rankSum = 0;
    const GroupMerge merge = TakeGroup(*this, *iChess, start->group, [&rankSum](const CheRsrc& iRsrc) {
        rankSum = SatAdd(rankSum, iRsrc.cfg->Rank());
    });

    // With three resources of rank 2 and a bonus of 1, rankSum is 6 and the gold rises by 7. The
    // setter announces the gold first, then RsrcInfo gives 6 and 1 separately.
    if (origin.rsrc != nullptr) {
        // Every kind of resource pays gold here.
        SetRsrcGold(SatAdd(rsrcGold, SatAdd(rankSum, merge.bonus)));
        AppendEvent(BtlEvtType::RsrcInfo, 0.0f,
                    {EvInt(merge.row), EvInt(merge.col), EvInt(rankSum), EvInt(merge.bonus)});
        const ResourceConfig& nextRow = ResourceConfigMgr::Instance().Get(origin.rsrc->cfg->NextID());
        CheRsrc* merged = NewPiece<CheRsrc>(nextRow, merge.row, merge.col, this);
        PlaceMerged(*this, merged, merge);
        NoteRsrcMerge(*this, merged, merge);
    } else {
        const CharaMergeRow next = PickCharaMergeRow(*this, *origin.chara, merge.bonus);
        const CharaConfig& nextRow = *next.row;
        // The new piece gets the larger of the group's value and the row's scaled value, so a
        // modest row does not lower what the group had. With a group attack of 26, a row attack of
        // 20 and a coefficient of 1.5, the row gives 30 and wins; a group attack of 35 would be
        // kept.
        const int32_t givenAtk = TruncMul(playerCheAtkCoe, nextRow.Atk());
        const int32_t givenHP = TruncMul(playerCheHpCoe, nextRow.HP());
        const int32_t givenSpd = TruncMul(playerCheSpdCoe, nextRow.Spd());
        CheChara* merged = NewPiece<CheChara>(nextRow, merge.row, merge.col, next.multiplier,
                                              std::max(merge.atk, givenAtk), std::max(merge.hp, givenHP),
                                              std::max(merge.maxSpeed, givenSpd), this);
        PlaceMerged(*this, merged, merge);
        NoteCharaMerge(*this, merged, next, merge, playerCheAtkCoe, playerCheHpCoe);
        // The avatar grows by what the merge built, at least 1 of each.
        if (avatar == nullptr) {
            throw EngineError("RPGEngine::CheckConnection: stage " + std::to_string(stageID) + " has no avatar");
        }
        // The shares are taken from the merged piece after it has been placed. The floor of 1
        // matters most for speed: at the coefficient 0.01 a speed of 60 gives 0.6, which truncates
        // to 0 and is raised to 1, while 250 gives 2.
        avatar->ChangeProperty(std::max(1, TruncMul(AtkAddCoe, merged->Atk())), PropertyType::Atk);
        avatar->ChangeProperty(std::max(1, TruncMul(HPAddCoe, merged->HP())), PropertyType::MaxHP);
        avatar->ChangeProperty(std::max(1, TruncMul(SpdAddCoe, merged->Speed())), PropertyType::Speed);
    }

    SpawnRandomPieces(extraConChess);
}

// The loop runs once more than iExtra, so 2 brings three pieces, and a negative count still brings
// one. The counter is 64 bits wide because iExtra can saturate at the int32 maximum, which a
// 32-bit counter could not pass.
void RPGEngine::SpawnRandomPieces(int32_t iExtra) {
    // A full board takes no more pieces and a spawn on it draws nothing: stopping there
    // changes nothing but keeps a large count from spinning.
    for (int64_t spawn = 0; spawn <= int64_t{std::max(iExtra, 0)} && !GetEmpties().empty(); ++spawn) {
        CreateRandomChe();
    }
}

void RPGEngine::CreateRandomChe() {
    // The cell is drawn before the kind is rolled, and a full board returns before that roll.
    // Swapping the two would change the order of draws, which is part of the game's behaviour.
    const std::optional<Cell> cell = GetRandomEmpty();
    if (!cell) {
        return;
    }
    const ChessType kind = RateCal(charaRate) ? ChessType::Chara : ChessType::Rsrc;
    CreateRandomCheByType(kind, cell, nullptr, nullptr);
}

CheBase* RPGEngine::CreateChe(int32_t iRowIdx, int32_t iColIdx, ChessType iType, bool iCheckConnection,
                              const CharaConfig* iChara, const ResourceConfig* iRsrc, bool isPlayer) {
    // The player's coefficients apply here whatever isPlayer says; that flag is only handed on to
    // the placement.
    const auto makeChara = [this, iRowIdx, iColIdx](const CharaConfig& iCfg) {
        return NewPiece<CheChara>(iCfg, iRowIdx, iColIdx, 1.0, TruncMul(playerCheAtkCoe, iCfg.Atk()),
                                  TruncMul(playerCheHpCoe, iCfg.HP()), TruncMul(playerCheSpdCoe, iCfg.Spd()), this);
    };
    return CreatePoolPiece(*this, iRowIdx, iColIdx, iType, iCheckConnection, iChara, iRsrc, isPlayer, makeChara);
}

CheChief* RPGEngine::CreateChief(int32_t iRowIdx, int32_t iColIdx, const CharaConfig& iCfg, bool isPlayer) {
    const int32_t atk = TruncMul(isPlayer ? playerCheAtkCoe : npcAtkCoe, iCfg.Atk());
    const int32_t hp = isPlayer ? 0 : TruncMul(npcHPCoe, iCfg.HP());
    const int32_t spd = isPlayer ? 0 : TruncMul(npcSpdCoe, iCfg.Spd());
    CheChief* chief = NewPiece<CheChief>(iCfg, iRowIdx, iColIdx, atk, hp, spd, this);
    AddChess(chief, false, isPlayer);
    return chief;
}

}  // namespace Velmont::ChessGame
