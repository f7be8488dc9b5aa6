#include "BackFrame/ChessFrame/TrainingEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/RPGEngineBoard.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfigMgr.h"
#include "Config/DramaConfig.h"
#include "Config/ResourceConfigMgr.h"

namespace Velmont::ChessGame {
namespace {

// The script's pieces are made unmovable; a cell the script finds taken gets no piece.
void Pin(CheBase* iPiece) {
    if (iPiece != nullptr) {
        iPiece->SetUnmoveable();
    }
}

}  // namespace

TrainingEngine::TrainingEngine(const proto::GameInput& iInput, EngineSetup iSetup)
    : BaseEngine(EngineKind::Training, iInput, std::move(iSetup)) {
    trainingStep = 1;
    rowCount = BoardSize;
    colCount = BoardSize;
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    charaPool.push_back(&charas.Get(TrainingCharaID));
    allEnemies.push_back(EnemyCharaID);

    btlEngine = std::make_unique<BattleEngine>(this, allCharas, nextRound);
    // The steps count only once the enemy is announced; set without an event.
    restStep = TrainingSteps;

    BuildBoard();
    AppendEvent(BtlEvtType::GameInit, 0.2f, {EventValue(static_cast<const Board*>(&chessBoard)), EvBool(false)});
    AppendEvent(BtlEvtType::UnlockAudio, 0.0f);
    UnlockFromCentre(*this);
    AppendEvent(BtlEvtType::None, 1.0f);
    AppendEvent(BtlEvtType::GameStage, 1.5f, {EvBool(true)});

    ExecuteTraining(trainingStep);
}

void TrainingEngine::SetRestStep(int32_t iValue) {
    restStep = iValue;
    AppendEvent(BtlEvtType::StepRefresh, 0.1f, {EvInt(iValue)});
    if (iValue != 0) {
        return;
    }
    EnemyArrive();
    btlEngine->CreateBattle();
}

void TrainingEngine::ExecuteTraining(int32_t iStep) {
    AppendEvent(BtlEvtType::DramaShow, 0.5f, {EvInt(iStep)});
    switch (iStep) {
        case 1:
            Pin(CreateChe(2, 2, ChessType::Chara, true, nullptr, nullptr, true));
            Pin(CreateChe(2, 3, ChessType::Chara, true, nullptr, nullptr, true));
            CreateChe(3, 4, ChessType::Chara, true, nullptr, nullptr, true);
            break;
        case 2: {
            if (allCharas.empty()) {
                throw EngineError("TrainingEngine: script step 2 finds no character of the player");
            }
            // The first merge's result, next to the pair it was made from.
            CheChara* first = allCharas.front();
            first->SetUnmoveable();
            const int32_t row = first->rowIdx;
            const int32_t col = first->colIdx;
            Pin(CreateChe(row - 1, col, ChessType::Chara, true, nullptr, nullptr, true));
            Pin(CreateChe(row - 1, col - 1, ChessType::Chara, true, nullptr, nullptr, true));
            Pin(CreateChe(row + 1, col, ChessType::Chara, false, &CharaConfigMgr::Instance().Get(GuideCharaID),
                          nullptr, true));
            CreateChe(row + 1, col - 1, ChessType::Chara, true, nullptr, nullptr, true);
            break;
        }
        case 3:
            CreateNextRound();
            break;
        default:
            break;
    }
    trainingStep = SatAdd(trainingStep, 1);
}

bool TrainingEngine::MoveChess(const proto::ChessInput& iInput) {
    comboCount = 1;
    try {
        if (!MovePieceAndMerge(*this, iInput)) {
            return false;
        }
        // Moves cost steps only once the enemy is announced, also by this very move.
        if (trainingStep > 3) {
            SetRestStep(SatSub(restStep, 1));
        }
        return true;
    } catch (const std::exception& e) {
        AppendEvent(BtlEvtType::Debug, 0.0f, {EvStr(e.what())});
    } catch (...) {
        AppendEvent(BtlEvtType::Debug, 0.0f, {EvStr("move failed with an unknown exception")});
    }
    return false;
}

void TrainingEngine::CheckConnection(CheBase* iChess, ChessType iType) {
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
    int32_t atk = 0, hp = 0, maxSpeed = 0;
    for (CheBase* member : group) {
        if (const CheChara* chara = member->AsChara()) {
            maxSpeed = std::max(maxSpeed, chara->Speed());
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
    int32_t bonus = SatSub(SatAdd(count, combo), ConnExtraCount);

    if (originRsrc != nullptr) {
        const ResourceConfig& nextRow = ResourceConfigMgr::Instance().Get(originRsrc->cfg->NextID());
        CheRsrc* merged = NewPiece<CheRsrc>(nextRow, originRow, originCol, this);
        AppendEvent(merged, nullptr, 0.0f, BtlEvtType::ConflateAudio, {EvInt(combo)});
        AddChess(merged, true, true);
        return;
    }

    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    int32_t nextID = originChara->cfg->NextID();
    if (originChara->cfg->Rank() == 1) {
        // The skip roll is made for every rank-1 merge; a skip past the top rank is not taken.
        const bool skip = RateCal(SatMul(twoLevelAddValue, bonus));
        const int32_t afterNext = charas.Get(nextID).NextID();
        if (skip && charas.Contains(afterNext)) {
            nextID = afterNext;
        }
        bonus = 0;
    }
    const CharaConfig& nextRow = charas.Get(nextID);
    const double multiplier = std::pow(static_cast<double>(CharaMultiValue), bonus);
    CheChara* merged = NewPiece<CheChara>(nextRow, originRow, originCol, multiplier, atk, hp, maxSpeed, this);
    AppendEvent(merged, nullptr, 0.0f, BtlEvtType::ConflateAudio, {EvInt(combo)});
    AddChess(merged, true, true);
    if (SatAdd(count, combo) > ConnExtraCount) {
        AppendEvent(merged, nullptr, 0.5f, BtlEvtType::ConflateInfo, {EvInt(combo), EvInt(count)});
    }
    const int32_t gainedAtk = TruncSat(multiplier * static_cast<double>(std::max(nextRow.Atk(), atk)) -
                                       static_cast<double>(nextRow.Atk()));
    const int32_t gainedHP = TruncSat(multiplier * static_cast<double>(std::max(nextRow.HP(), hp)) -
                                      static_cast<double>(nextRow.HP()));
    if (gainedAtk > 0 && gainedHP > 0) {
        AppendEvent(merged, nullptr, 0.5f, BtlEvtType::BonusInfo, {EvInt(gainedAtk), EvInt(gainedHP)});
    }
    if (trainingStep == 2) {
        ExecuteTraining(2);
    }
    if (merged->cfg->Rank() == 3 && trainingStep == 3) {
        ExecuteTraining(3);
    }
}

CheBase* TrainingEngine::CreateChe(int32_t iRowIdx, int32_t iColIdx, ChessType iType, bool iCheckConnection,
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
                if (charaPool.empty()) {
                    return nullptr;
                }
                cfg = charaPool.at(static_cast<size_t>(RandomCalculate(0, static_cast<int32_t>(charaPool.size()))));
            }
            piece = NewPiece<CheChara>(*cfg, iRowIdx, iColIdx, 1.0, 0, 0, 0, this);
            break;
        }
        case ChessType::Rsrc:
        case ChessType::RsrcGold:
        case ChessType::RsrcWood:
        case ChessType::RsrcIron: {
            const ResourceConfig* cfg = iRsrc;
            if (cfg == nullptr) {
                // The training stage has no resources to draw from.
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

void TrainingEngine::CreateNextRound() {
    if (allCharas.empty()) {
        throw EngineError("TrainingEngine: the enemy has no cell, the player has no character");
    }
    if (allEnemies.empty()) {
        throw EngineError("TrainingEngine: the enemy list is empty");
    }
    const CheChara* first = allCharas.front();
    const int32_t row = first->rowIdx;
    const int32_t col = first->colIdx;
    const CharaConfig& cfg = CharaConfigMgr::Instance().Get(allEnemies.front());
    nextRound.push_back(NewPiece<CheChara>(cfg, row, col, 1.0, 0, 0, 0, this));
    AppendEvent(BtlEvtType::EnemyPosition, 0.5f, {EvInt(row), EvInt(col)});
}

void TrainingEngine::EnemyArrive() {
    trainingStep = -1;
    AppendEvent(BtlEvtType::ClearMark, 0.5f);
    // A player character still standing on the enemy's cell keeps its place in the
    // player's list and fights; the cell names the enemy while the fight runs.
    for (CheChara* enemy : nextRound) {
        GetTile(enemy->rowIdx, enemy->colIdx).Chess = enemy;
    }
    for (CheChara* enemy : nextRound) {
        AppendEvent(enemy, nullptr, 0.5f, BtlEvtType::CreateChess,
                    {EvBool(false), EvInt(enemy->Atk()), EvInt(enemy->HP())});
    }
}

void TrainingEngine::ContinueGame() {
    // A fighter that shared the enemy's cell is the cell's piece again once the enemy has
    // left it; its view never left the cell, so nothing is announced.
    for (CheChara* chara : allCharas) {
        if (chara->state == CharaState::Alive && IsOnBoard(chara->rowIdx, chara->colIdx)) {
            ChessTile& tile = GetTile(chara->rowIdx, chara->colIdx);
            if (tile.Chess == nullptr) {
                tile.Chess = chara;
            }
        }
    }
    if (!readDramas.empty()) {
        proto::UserData& record = playerRecord.Record();
        for (const DramaConfig* drama : readDramas) {
            record.add_stories(static_cast<uint32_t>(drama->ID()));
        }
        playerRecord.Save();
    }
    const bool won = !allCharas.empty();
    if (!won) {
        AppendEvent(BtlEvtType::None, 1.0f);
    }
    AppendEvent(BtlEvtType::GameResult, 0.0f, {EvBool(won), EvInt(stageID)});
}

}  // namespace Velmont::ChessGame
