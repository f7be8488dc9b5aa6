#pragma once

// The board engine of the scripted training stage (stage 1): on a 5 x 5 board the player
// makes two guided merges, the second a chain into a rank-3 character; then one enemy is
// announced on the cell of the player's first character, the next move brings it, and one
// automatic battle ends the stage. Each script step appends DramaShow [step] (delay 0.5),
// which the training screen turns into a guide text. No resources, spawns, buildings,
// supplies, effects or gold.

#include <cstdint>

#include "BackFrame/ChessFrame/BaseEngine.h"

namespace Velmont::ChessGame {

class TrainingEngine final : public BaseEngine {
public:
    explicit TrainingEngine(const proto::GameInput& iInput, EngineSetup iSetup = EngineSetup());

    // The one character of the pool, the rank-2 piece the second step places, the enemy.
    static constexpr int32_t TrainingCharaID = 110;
    static constexpr int32_t GuideCharaID = 120;
    static constexpr int32_t EnemyCharaID = 320;
    static constexpr int32_t BoardSize = 5;
    // Steps the stage has once the enemy is announced.
    static constexpr int32_t TrainingSteps = 2;

    // The next script step: 1 at construction, raised after each step, -1 once the enemy
    // has arrived.
    int32_t trainingStep = 1;

    // Steps: the setter stores the value and appends StepRefresh (delay 0.1); at 0 the
    // enemy arrives and the whole fight runs. It catches nothing.
    int32_t RestStep() const { return restStep; }
    void SetRestStep(int32_t iValue);

    // The only command. A refused move appends nothing and returns false; an exception
    // inside a move, also in the fight it starts, appends Debug [message].
    bool MoveChess(const proto::ChessInput& iInput) override;
    void CheckConnection(CheBase* iChess, ChessType iType) override;
    void ContinueGame() override;
    CheBase* CreateChe(int32_t iRowIdx, int32_t iColIdx, ChessType iType, bool iCheckConnection,
                       const CharaConfig* iChara, const ResourceConfig* iRsrc, bool isPlayer) override;
    void CreateNextRound() override;
    void EnemyArrive() override;

    // Runs one script step: DramaShow [iStep], the step's pieces or the enemy, then the
    // next step is one higher.
    void ExecuteTraining(int32_t iStep);
};

}  // namespace Velmont::ChessGame
