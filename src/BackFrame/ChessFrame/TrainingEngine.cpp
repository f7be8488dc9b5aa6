/*
 * Runs a scripted stage in which each step is set off by the result of the one before. The
 * constructor builds the board and plays step 1; CheckConnection plays step 2 after the first
 * character merge and step 3 once a merge gives rank 3. From then on moves spend steps through
 * SetRestStep, which at 0 brings the enemy and starts the battle. trainingStep links these
 * methods: it names the next script step and also decides whether a move costs anything.
 */
#include "BackFrame/ChessFrame/TrainingEngine.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/BoardMerge.h"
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

    // Comes last because the step's pieces need the board built above and its events belong after
    // GameInit, which carries that board.
    ExecuteTraining(trainingStep);
}

void TrainingEngine::SetRestStep(int32_t iValue) {
    restStep = iValue;
    AppendEvent(BtlEvtType::StepRefresh, 0.1f, {EvInt(iValue)});
    // Exactly 0 starts the fight; any other value is just stored and announced.
    if (iValue != 0) {
        return;
    }
    // The enemy must stand on its tile before the battle is created.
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
            // With this character at (2, 3), the pinned pool pieces go to (1, 3) and (1, 2), the
            // guide piece to (3, 3) and the movable piece to (3, 2). The cell at (2, 2) gets
            // nothing.
            first->SetUnmoveable();
            const int32_t row = first->rowIdx;
            const int32_t col = first->colIdx;
            Pin(CreateChe(row - 1, col, ChessType::Chara, true, nullptr, nullptr, true));
            Pin(CreateChe(row - 1, col - 1, ChessType::Chara, true, nullptr, nullptr, true));
            // The one piece of this step placed without a merge check.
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
    // Counts from the stored step, not from iStep, and only after the work is done: a merge check
    // made while pieces are placed still sees the old number.
    trainingStep = SatAdd(trainingStep, 1);
}

bool TrainingEngine::MoveChess(const proto::ChessInput& iInput) {
    return GuardedMove(*this, iInput, [this] {
        // Moves cost steps only once the enemy is announced, also by this very move.
        if (trainingStep > 3) {
            // Step 3 leaves trainingStep at 4, so the move that announces the enemy takes restStep
            // from 2 to 1 and the next one to 0, which runs the fight inside this call.
            SetRestStep(SatSub(restStep, 1));
        }
    });
}

void TrainingEngine::CheckConnection(CheBase* iChess, ChessType iType) {
    const std::optional<MergeStart> start = FindMergeStart(*this, iChess, iType);
    if (!start) {
        return;
    }
    const MergeOrigin& origin = start->origin;

    const GroupMerge merge = TakeGroup(*this, *iChess, start->group);
    // A resource merge takes the row named by NextID and returns early, so it never moves the
    // script on.
    if (origin.rsrc != nullptr) {
        const ResourceConfig& nextRow = ResourceConfigMgr::Instance().Get(origin.rsrc->cfg->NextID());
        PlaceMerged(*this, NewPiece<CheRsrc>(nextRow, merge.row, merge.col, this), merge);
        return;
    }

    // The script's merges show no skipped rank.
    const CharaMergeRow next = PickCharaMergeRow(*this, *origin.chara, merge.bonus);
    CheChara* merged = NewPiece<CheChara>(*next.row, merge.row, merge.col, next.multiplier, merge.atk, merge.hp,
                                          merge.maxSpeed, this);
    PlaceMerged(*this, merged, merge);
    NoteChain(*this, merged, merge);
    NoteCharaGain(*this, merged, next, merge);
    // These two tests run in sequence, not as alternatives. Step 2 raises trainingStep to 3, so a
    // first merge that already gave rank 3 would announce the enemy in the same call; a rank-2
    // result stops here.
    if (trainingStep == 2) {
        ExecuteTraining(2);
    }
    if (merged->cfg->Rank() == 3 && trainingStep == 3) {
        ExecuteTraining(3);
    }
}

CheBase* TrainingEngine::CreateChe(int32_t iRowIdx, int32_t iColIdx, ChessType iType, bool iCheckConnection,
                                   const CharaConfig* iChara, const ResourceConfig* iRsrc, bool isPlayer) {
    // Same arguments as for a merged character, but with multiplier 1.0 and zeros for the attack,
    // health and speed that a merge carries over.
    const auto makeChara = [this, iRowIdx, iColIdx](const CharaConfig& iCfg) {
        return NewPiece<CheChara>(iCfg, iRowIdx, iColIdx, 1.0, 0, 0, 0, this);
    };
    return CreatePoolPiece(*this, iRowIdx, iColIdx, iType, iCheckConnection, iChara, iRsrc, isPlayer, makeChara);
}

void TrainingEngine::CreateNextRound() {
    // Both lists are checked before front() is called, which is undefined on an empty vector.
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
    // The enemy joins nextRound only. Its tile stays untouched until EnemyArrive, and its cell is
    // fixed now, even if the player's character moves away.
    nextRound.push_back(NewPiece<CheChara>(cfg, row, col, 1.0, 0, 0, 0, this));
    AppendEvent(BtlEvtType::EnemyPosition, 0.5f, {EvInt(row), EvInt(col)});
}

void TrainingEngine::EnemyArrive() {
    // No test on trainingStep matches -1, so later moves cost no step and later merges play no
    // script.
    trainingStep = -1;
    AppendEvent(BtlEvtType::ClearMark, 0.5f);
    // A player character still standing on the enemy's cell keeps its place in the
    // player's list and fights; the cell names the enemy while the fight runs.
    for (CheChara* enemy : nextRound) {
        GetTile(enemy->rowIdx, enemy->colIdx).Chess = enemy;
    }
    // A separate loop, so every enemy is on its tile before the first CreateChess event.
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
            // A tile that still holds a piece is left alone.
            if (tile.Chess == nullptr) {
                tile.Chess = chara;
            }
        }
    }
    // Read stories are saved whether the stage is won or lost, and before the result is announced.
    if (!readDramas.empty()) {
        proto::UserData& record = playerRecord.Record();
        for (const DramaConfig* drama : readDramas) {
            record.add_stories(static_cast<uint32_t>(drama->ID()));
        }
        playerRecord.Save();
    }
    // One character left in the player's list is enough to win; the enemies are not looked at.
    const bool won = !allCharas.empty();
    if (!won) {
        AppendEvent(BtlEvtType::None, 1.0f);
    }
    AppendEvent(BtlEvtType::GameResult, 0.0f, {EvBool(won), EvInt(stageID)});
}

}  // namespace Velmont::ChessGame
