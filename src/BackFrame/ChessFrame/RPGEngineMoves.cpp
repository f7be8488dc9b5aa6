// The role-playing engine's moves, merges and piece creation: resource merges pay gold,
// character merges feed the avatar, and every move and merge brings random pieces.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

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
namespace {

// (m x max(row value, member value) - row value) x coefficient, in double precision.
int32_t ShownGain(double iMultiplier, int32_t iRowValue, int32_t iMemberValue, float iCoefficient) {
    const double gained = iMultiplier * static_cast<double>(std::max(iRowValue, iMemberValue)) -
                          static_cast<double>(iRowValue);
    return TruncSat(gained * static_cast<double>(iCoefficient));
}

}  // namespace

bool RPGEngine::MoveChess(const proto::ChessInput& iInput) {
    // After the fight the avatar stands on the board and no step is left.
    if (fightStarted) {
        return false;
    }
    comboCount = 1;
    try {
        if (!MovePieceAndMerge(*this, iInput)) {
            return false;
        }
        SpawnRandomPieces(extraMoveChess);
        SetRestStep(SatSub(restStep, 1));
        return true;
    } catch (const std::exception& e) {
        AppendEvent(BtlEvtType::Debug, 0.0f, {EvStr(e.what())});
    } catch (...) {
        AppendEvent(BtlEvtType::Debug, 0.0f, {EvStr("move failed with an unknown exception")});
    }
    return false;
}

void RPGEngine::CheckConnection(CheBase* iChess, ChessType iType) {
    const std::vector<CheBase*> group = FindMergeGroup(*this, iChess, iType);
    if (group.size() < static_cast<size_t>(ConnExtraCount)) {
        return;
    }
    CheRsrc* originRsrc = iType == ChessType::Rsrc ? iChess->AsRsrc() : nullptr;
    CheChara* originChara = iType == ChessType::Chara ? iChess->AsChara() : nullptr;
    // A group whose result row does not exist (a top rank) stays as it is.
    if ((originRsrc != nullptr && !ResourceConfigMgr::Instance().Contains(originRsrc->cfg->NextID())) ||
        (originChara != nullptr && !CharaConfigMgr::Instance().Contains(originChara->cfg->NextID())) ||
        (originRsrc == nullptr && originChara == nullptr)) {
        return;
    }

    const int32_t originRow = iChess->rowIdx;
    const int32_t originCol = iChess->colIdx;
    const int32_t count = static_cast<int32_t>(group.size());
    int32_t rankSum = 0;
    int32_t atk = 0, hp = 0, maxSpeed = 0;
    for (CheBase* member : group) {
        if (const CheRsrc* rsrc = member->AsRsrc()) {
            rankSum = SatAdd(rankSum, rsrc->cfg->Rank());
        } else if (const CheChara* chara = member->AsChara()) {
            maxSpeed = std::max(maxSpeed, chara->Speed());
            // Rank-3 members add up, so that a rank-4 character keeps what its parts had.
            if (chara->cfg->Rank() == 3) {
                atk = SatAdd(atk, chara->Atk());
                hp = SatAdd(hp, chara->HP());
            } else {
                atk = std::max(atk, chara->Atk());
                hp = std::max(hp, chara->HP());
            }
        }
        AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Chess/ChessMove")});
        AppendEvent(member, nullptr, 0.0f, BtlEvtType::MoveChess, {EvInt(originRow), EvInt(originCol), EvBool(false)});
        RemoveChess(member);
    }
    const int32_t combo = SatSub(comboCount, 1);
    comboCount = SatAdd(comboCount, 1);
    const int32_t bonus = SatSub(SatAdd(count, combo), ConnExtraCount);
    const bool manyOrChained = SatAdd(count, combo) > ConnExtraCount;

    if (originRsrc != nullptr) {
        // Every kind of resource pays gold here.
        SetRsrcGold(SatAdd(rsrcGold, SatAdd(rankSum, bonus)));
        AppendEvent(BtlEvtType::RsrcInfo, 0.0f, {EvInt(originRow), EvInt(originCol), EvInt(rankSum), EvInt(bonus)});
        const ResourceConfig& nextRow = ResourceConfigMgr::Instance().Get(originRsrc->cfg->NextID());
        CheRsrc* merged = NewPiece<CheRsrc>(nextRow, originRow, originCol, this);
        AppendEvent(merged, nullptr, 0.0f, BtlEvtType::ConflateAudio, {EvInt(combo)});
        AddChess(merged, true, true);
        if (manyOrChained) {
            AppendEvent(merged, nullptr, 0.5f, BtlEvtType::ConflateInfo, {EvInt(combo), EvInt(count)});
        }
        if (bonus > 0) {
            AppendEvent(merged, nullptr, 0.5f, BtlEvtType::BonusInfo, {EvInt(bonus)});
        }
    } else {
        const CharaConfigMgr& charas = CharaConfigMgr::Instance();
        int32_t nextID = originChara->cfg->NextID();
        int32_t exponent = bonus;
        bool skipped = false;
        if (originChara->cfg->Rank() == 1) {
            exponent = 0;
            // The skip roll is made for every rank-1 merge; a skip past the top rank is not taken.
            const bool skip = RateCal(SatMul(twoLevelAddValue, bonus));
            const int32_t afterNext = charas.Get(nextID).NextID();
            if (skip && charas.Contains(afterNext)) {
                nextID = afterNext;
                skipped = true;
            }
        }
        const CharaConfig& nextRow = charas.Get(nextID);
        const double multiplier = std::pow(static_cast<double>(CharaMultiValue), exponent);
        const int32_t givenAtk = TruncMul(playerCheAtkCoe, nextRow.Atk());
        const int32_t givenHP = TruncMul(playerCheHpCoe, nextRow.HP());
        const int32_t givenSpd = TruncMul(playerCheSpdCoe, nextRow.Spd());
        CheChara* merged = NewPiece<CheChara>(nextRow, originRow, originCol, multiplier, std::max(atk, givenAtk),
                                              std::max(hp, givenHP), std::max(maxSpeed, givenSpd), this);
        AppendEvent(merged, nullptr, 0.0f, BtlEvtType::ConflateAudio, {EvInt(combo)});
        AddChess(merged, true, true);
        if (skipped) {
            AppendEvent(merged, nullptr, 0.5f, BtlEvtType::BonusInfo);
        }
        if (manyOrChained) {
            AppendEvent(merged, nullptr, 0.5f, BtlEvtType::ConflateInfo, {EvInt(combo), EvInt(count)});
        }
        const int32_t gainedAtk = ShownGain(multiplier, nextRow.Atk(), atk, playerCheAtkCoe);
        if (gainedAtk > 0) {
            const int32_t gainedHP = ShownGain(multiplier, nextRow.HP(), hp, playerCheHpCoe);
            if (gainedHP > 0) {
                AppendEvent(merged, nullptr, 0.5f, BtlEvtType::BonusInfo, {EvInt(gainedAtk), EvInt(gainedHP)});
            }
        }
        // The avatar grows by what the merge built, at least 1 of each.
        if (avatar == nullptr) {
            throw EngineError("RPGEngine::CheckConnection: stage " + std::to_string(stageID) + " has no avatar");
        }
        avatar->ChangeProperty(std::max(1, TruncMul(AtkAddCoe, merged->Atk())), PropertyType::Atk);
        avatar->ChangeProperty(std::max(1, TruncMul(HPAddCoe, merged->HP())), PropertyType::MaxHP);
        avatar->ChangeProperty(std::max(1, TruncMul(SpdAddCoe, merged->Speed())), PropertyType::Speed);
    }

    SpawnRandomPieces(extraConChess);
}

void RPGEngine::SpawnRandomPieces(int32_t iExtra) {
    // A full board takes no more pieces and a spawn on it draws nothing: stopping there
    // changes nothing but keeps a large count from spinning.
    for (int64_t spawn = 0; spawn <= int64_t{std::max(iExtra, 0)} && !GetEmpties().empty(); ++spawn) {
        CreateRandomChe();
    }
}

void RPGEngine::CreateRandomChe() {
    const std::optional<Cell> cell = GetRandomEmpty();
    if (!cell) {
        return;
    }
    const ChessType kind = RateCal(charaRate) ? ChessType::Chara : ChessType::Rsrc;
    CreateRandomCheByType(kind, cell, nullptr, nullptr);
}

CheBase* RPGEngine::CreateChe(int32_t iRowIdx, int32_t iColIdx, ChessType iType, bool iCheckConnection,
                              const CharaConfig* iChara, const ResourceConfig* iRsrc, bool isPlayer) {
    const ChessTile& tile = GetTile(iRowIdx, iColIdx);
    if (tile.Chess != nullptr || tile.locked) {
        return nullptr;
    }
    CheBase* piece = nullptr;
    switch (iType) {
        case ChessType::Chara: {
            const CharaConfig* cfg = iChara;
            if (cfg == nullptr) {
                // Role-playing effect 1 may have emptied the pool: nothing can be made then.
                if (charaPool.empty()) {
                    return nullptr;
                }
                cfg = charaPool.at(static_cast<size_t>(RandomCalculate(0, static_cast<int32_t>(charaPool.size()))));
            }
            piece = NewPiece<CheChara>(*cfg, iRowIdx, iColIdx, 1.0, TruncMul(playerCheAtkCoe, cfg->Atk()),
                                       TruncMul(playerCheHpCoe, cfg->HP()), TruncMul(playerCheSpdCoe, cfg->Spd()),
                                       this);
            break;
        }
        case ChessType::Rsrc:
        case ChessType::RsrcGold:
        case ChessType::RsrcWood:
        case ChessType::RsrcIron: {
            const ResourceConfig* cfg = iRsrc;
            if (cfg == nullptr) {
                // Role-playing effect 2 may have emptied the pool.
                if (resourcePool.empty()) {
                    return nullptr;
                }
                cfg = resourcePool.at(
                    static_cast<size_t>(RandomCalculate(0, static_cast<int32_t>(resourcePool.size()))));
            }
            piece = NewPiece<CheRsrc>(*cfg, iRowIdx, iColIdx, this);
            break;
        }
        default:
            return nullptr;
    }
    AddChess(piece, iCheckConnection, isPlayer);
    return piece;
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
