// The waves of the story and wild engine: the step counter, drawing and placing a wave,
// the hand-over to the battle and back, the stage's result and the recall.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheChief.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"
#include "Config/DramaConfig.h"
#include "Config/DramaConfigMgr.h"
#include "Config/EnemyConfig.h"
#include "Config/EnemyConfigMgr.h"

namespace Velmont::ChessGame {

namespace {

// Gold a recalled wave brings.
constexpr int32_t RecallGold = 150;

// The last decimal digit of a stage id.
uint32_t LastDigit(int32_t iStageID) {
    const int32_t digit = iStageID % 10;
    return static_cast<uint32_t>(digit < 0 ? -digit : digit);
}

}  // namespace

void ChessEngine::SetRestStep(int32_t iValue) {
    restStep = iValue;
    AppendEvent(BtlEvtType::StepRefresh, 0.1f, {EvInt(iValue)});
    if (iValue != 0) {
        return;
    }
    // The whole battle runs inside the step that reached 0. Whatever fails in it ends the
    // chain with one Debug event; the step itself has been taken and stays taken.
    try {
        EnemyArrive();
        ExecuteBuilding(105, -1, -1);
        ExecuteBuilding(106, -1, -1);
        ExecuteBuilding(205, -1, -1);
        ExecuteBuilding(206, -1, -1);
        btlEngine->CreateBattle();
    } catch (const std::exception& e) {
        AppendEvent(BtlEvtType::Debug, 0.0f, {EvStr(e.what())});
    } catch (...) {
        AppendEvent(BtlEvtType::Debug, 0.0f, {EvStr("the wave's battle failed with an unknown error")});
    }
}

void ChessEngine::SetEnemyWaveIndex(int32_t iValue) {
    enemyWaveIndex = iValue;
    AppendEvent(BtlEvtType::WaveRefresh, 0.5f, {EvInt(iValue)});
}

void ChessEngine::GoBattle() {
    // A second fight after the result would bring the survivors on the board once more.
    if (stageOver) {
        return;
    }
    restStepRecord = restStep;
    SetRestStep(0);
}

void ChessEngine::RecallGame() {
    // A won stage has no wave to call back.
    if (stageOver && stageWon) {
        return;
    }
    stageOver = false;
    // The wave is drawn anew. Enemies of it still waiting off the board (a recall before
    // the wave arrived) leave it, or they would arrive with the new draw on cells never
    // announced; after a lost battle every survivor stands on its cell and is taken off
    // the board by the drawing.
    std::erase_if(nextRound, [this](const CheChara* iEnemy) { return !CheckChess(iEnemy); });
    allEnemies.insert(allEnemies.begin(), lastEnemy);
    SetRsrcGold(SatAdd(rsrcGold, RecallGold));
    // The helper died in the lost battle; it must join the recalled wave's battle alive,
    // as it does after a won wave.
    if (helper != nullptr && helper->state != CharaState::Alive) {
        helper->Revive();
    }
    CreateNextRound();
    AppendEvent(BtlEvtType::None, 0.5f);
    AppendEvent(BtlEvtType::GameStage, 1.5f, {EvBool(true)});
}

void ChessEngine::ContinueGame() {
    BaseEngine::ContinueGame();

    if (!readDramas.empty()) {
        proto::UserData& record = playerRecord.Record();
        for (const DramaConfig* drama : readDramas) {
            record.add_stories(static_cast<uint32_t>(drama->ID()));
        }
        playerRecord.Save();
    }
    if (restStepRecord > 0 && !allCharas.empty()) {
        AppendEvent(BtlEvtType::Achieve_Step, 0.0f, {EvInt(restStepRecord)});
        restStepRecord = 0;
    }

    bool won = false;
    if (!allCharas.empty()) {
        if (!nextRound.empty()) {
            return;
        }
        SetEnemyWaveIndex(SatAdd(enemyWaveIndex, 1));
        CheckDrama(ShowTiming::BattleEnd, {DramaValue(enemyWaveIndex), DramaValue(true)});
        if (!allEnemies.empty()) {
            if (helper != nullptr) {
                const std::vector<CheChara*> side = allCharas;
                for (CheChara* chara : side) {
                    if (chara->Cfg().Camp() == proto::Cp_Special) {
                        chara->ExecuteDeath();
                    }
                }
                helper->Revive();
            }
            AppendEvent(BtlEvtType::None, 1.0f);
            CreateNextRound();
            AppendEvent(BtlEvtType::None, 0.5f);
            AppendEvent(BtlEvtType::GameStage, 1.5f, {EvBool(true)});
            return;
        }
        AppendEvent(BtlEvtType::VictoryExp, 1.0f, {EvUInt(LastDigit(stageID) * 100u + 100u)});
        CheckDrama(ShowTiming::GameEnd, {DramaValue(true)});
        won = true;
    } else {
        CheckDrama(ShowTiming::BattleEnd, {DramaValue(enemyWaveIndex), DramaValue(false)});
        AppendEvent(BtlEvtType::None, 1.0f);
        CheckDrama(ShowTiming::GameEnd, {DramaValue(false)});
        int32_t scene = 0;
        if (stageID >= 100 && stageID <= 199) {
            scene = RandomCalculate(20, 25);
        } else if (stageID >= 200 && stageID <= 299) {
            scene = RandomCalculate(10, 15);
        }
        if (scene != 0) {
            const DramaConfig& drama = DramaConfigMgr::Instance().Get(scene);
            AppendEvent(BtlEvtType::DramaShow, 0.0f, {EventValue(&drama)});
        }
    }
    stageOver = true;
    stageWon = won;
    AppendEvent(BtlEvtType::GameResult, 0.0f, {EvBool(won), EvInt(stageID), EventValue(stgDegree)});
}

void ChessEngine::CreateNextRound() {
    if (allEnemies.empty()) {
        return;
    }
    // The row is read and checked before anything changes, so that a broken row leaves the
    // board as it was.
    const int32_t waveID = allEnemies.front();
    const EnemyConfig& wave = EnemyConfigMgr::Instance().Get(waveID);
    if (wave.BossPool().empty()) {
        throw EngineError("Csv/Enemy id " + std::to_string(waveID) + ": BossPool is empty");
    }
    if (wave.MinionNumber() > 0 && wave.MinionPool().empty()) {
        throw EngineError("Csv/Enemy id " + std::to_string(waveID) + ": MinionNumber " +
                          std::to_string(wave.MinionNumber()) + " with an empty MinionPool");
    }

    // Survivors of a lost battle leave the board; a piece off its cell stays in the list.
    for (size_t i = nextRound.size(); i-- > 0;) {
        if (i < nextRound.size()) {
            RemoveChess(nextRound[i]);
        }
    }
    lastEnemy = waveID;
    allEnemies.erase(allEnemies.begin());
    // At 0 the wave would arrive before its leader is drawn; every wave gets at least one step.
    SetRestStep(std::max(wave.RestSteps(), 1));

    CharaConfigMgr& charas = CharaConfigMgr::Instance();
    const int32_t leaderIndex = RandomCalculate(0, static_cast<int32_t>(wave.BossPool().size()));
    const CharaConfig& leaderCfg = charas.Get(wave.BossPool().at(static_cast<size_t>(leaderIndex)));
    CellList leaderCells;
    if (leaderCfg.Rank() > 3) {
        const int32_t row = RandomCalculate(minRealRow + 1, maxRealRow - 1);
        const int32_t col = RandomCalculate(minRealCol + 1, maxRealCol - 1);
        CheBoss* boss = NewPiece<CheBoss>(leaderCfg, row, col, TruncMul(npcAtkCoe, leaderCfg.Atk()),
                                          TruncMul(npcHPCoe, leaderCfg.HP()), TruncMul(npcSpdCoe, leaderCfg.Spd()),
                                          this);
        nextRound.push_back(boss);
        for (int32_t dr = -1; dr <= 1; ++dr) {
            for (int32_t dc = -1; dc <= 1; ++dc) {
                leaderCells.push_back(Cell{row + dr, col + dc});
            }
        }
    } else {
        const int32_t row = RandomCalculate(minRealRow, maxRealRow);
        const int32_t col = RandomCalculate(minRealCol, maxRealCol);
        CheChief* chief = NewPiece<CheChief>(leaderCfg, row, col, TruncMul(npcAtkCoe, leaderCfg.Atk()),
                                             TruncMul(npcHPCoe, leaderCfg.HP()), TruncMul(npcSpdCoe, leaderCfg.Spd()),
                                             this);
        nextRound.push_back(chief);
        leaderCells.push_back(Cell{row, col});
    }

    const std::optional<CellList> minionCells = GetEnemiesPos(wave.MinionNumber(), leaderCells);
    if (minionCells) {
        for (const Cell& cell : *minionCells) {
            const int32_t index = RandomCalculate(0, static_cast<int32_t>(wave.MinionPool().size()));
            const CharaConfig& cfg = charas.Get(wave.MinionPool().at(static_cast<size_t>(index)));
            CheChara* minion = NewPiece<CheChara>(cfg, cell[0], cell[1], 1.0, TruncMul(npcAtkCoe, cfg.Atk()),
                                                  TruncMul(npcHPCoe, cfg.HP()), TruncMul(npcSpdCoe, cfg.Spd()), this);
            nextRound.push_back(minion);
        }
    }

    AppendEvent(BtlEvtType::EnemyInfo, 0.0f);
    for (size_t i = nextRound.size(); i-- > 0;) {
        AppendEvent(nextRound[i], nullptr, 0.1f, BtlEvtType::EnemyInfo);
    }
    AppendEvent(BtlEvtType::EnemyPosition, 0.5f,
                {EvCells(leaderCells), minionCells ? EvCells(*minionCells) : EvNull()});
}

std::optional<CellList> ChessEngine::GetEnemiesPos(int32_t iCount, const CellList& iBoss) {
    if (iCount <= 0) {
        return std::nullopt;
    }
    CellList cells;
    for (int32_t drawn = 0; static_cast<int64_t>(cells.size()) < iCount && drawn < MaxEnemyCellDraws; ++drawn) {
        const int32_t row = RandomCalculate(minRealRow, maxRealRow);
        const int32_t col = RandomCalculate(minRealCol, maxRealCol);
        if (!CheckPosExist(row, col, &iBoss) && !CheckPosExist(row, col, &cells)) {
            cells.push_back(Cell{row, col});
        }
    }
    return cells;
}

void ChessEngine::EnemyArrive() {
    AppendEvent(BtlEvtType::ClearMark, 0.5f);
    // The removals below change the player's list, never this one; a copy still keeps the
    // walk safe whatever a removal does.
    const std::vector<CheChara*> wave = nextRound;
    for (CheChara* enemy : wave) {
        const int32_t row = enemy->rowIdx;
        const int32_t col = enemy->colIdx;
        if (enemy->AsBoss() != nullptr) {
            for (int32_t dr = -1; dr <= 1; ++dr) {
                for (int32_t dc = -1; dc <= 1; ++dc) {
                    if ((dr != 0 || dc != 0) && IsOnBoard(row + dr, col + dc)) {
                        RemoveChessWithAudio(GetChess(row + dr, col + dc));
                    }
                }
            }
        }
        RemoveChessWithAudio(GetChess(row, col));
        GetTile(row, col).Chess = enemy;
    }
    AppendEvent(BtlEvtType::None, 1.0f);
    for (CheChara* enemy : nextRound) {
        AppendEvent(enemy, nullptr, 0.5f, BtlEvtType::CreateChess,
                    {EvBool(false), EvInt(enemy->Atk()), EvInt(enemy->HP())});
    }
    CellList free = GetEmpties();
    for (CheChara* enemy : nextRound) {
        if (const CheBoss* boss = enemy->AsBoss()) {
            boss->RemovePositionAroundBoss(free);
        }
    }
    if (helper != nullptr && !free.empty()) {
        const int32_t index = RandomCalculate(0, static_cast<int32_t>(free.size()));
        const Cell& cell = free.at(static_cast<size_t>(index));
        helper->ChangePositon(cell[0], cell[1]);
        AddCheChara(helper, allCharas);
    }
}

void ChessEngine::RemoveChessWithAudio(CheBase* iChe) {
    if (iChe == nullptr) {
        return;
    }
    RemoveChess(iChe);
    AppendEvent(BtlEvtType::GameAudio, 0.1f, {EvStr("Chess/ChessRemove")});
}

}  // namespace Velmont::ChessGame
