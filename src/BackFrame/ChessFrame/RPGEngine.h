#pragma once

// The board engine of the role-playing stages (ids from 10000). The player's avatar is a
// boss piece built from the player record's role-playing progress. While steps remain, the
// 8 x 6 board holds ordinary pieces of the player: resource merges pay gold, character
// merges feed the avatar, and gold buys role-playing effects and passive skills. When the
// steps run out, or the player chooses to fight, the board is cleared and the avatar alone
// fights one enemy group in one automatic battle that decides the stage.

#include <cstdint>
#include <vector>

#include "BackFrame/ChessFrame/BaseEngine.h"

class RPGEftConfig;

namespace Velmont::ChessGame {

class RPGEngine final : public BaseEngine {
public:
    // Sets up the whole stage and appends the opening events; with the player record's
    // automatic battle on, the fight runs here too. The role-playing progress is read from
    // the player record of iSetup (the live record, never the input's copy); the input
    // gives the stage, the seed, the avatar row and the player's camp. A missing row ends
    // the construction with an exception.
    explicit RPGEngine(const proto::GameInput& iInput, EngineSetup iSetup = EngineSetup());

    // Enemies of the group, drawn at set-up.
    int32_t enemyCount = 0;
    int32_t rsrcGold = 0;
    // The player's avatar; it stands on the board only while the fight runs.
    CheBoss* avatar = nullptr;
    int32_t avatarRow = 0;
    int32_t avatarCol = 0;
    // Extra random pieces after each move and after each merge.
    int32_t extraMoveChess = 0;
    int32_t extraConChess = 0;
    // The effects and passive skills bought in this stage, in order; a row may repeat.
    std::vector<const RPGCmnCfg*> selEft;
    // Percent chance that the avatar uses an active skill when it acts.
    int32_t SkillRate = 1;
    // Passive skills the avatar may hold.
    int32_t sklCount = 0;
    // Gold price step of the offers: 5, 10, 15, ...
    int32_t initEftCost = 5;
    int32_t rpgRowCount = 8;
    int32_t rpgColCount = 6;
    // This engine's own spawn rate and opening count; the base constants of the same
    // names are not used here.
    int32_t charaRate = 50;
    int32_t charaInitCount = 4;
    // Shares of a merged character's attack, hit points and speed that the avatar gains.
    float AtkAddCoe = 1.0f;
    float HPAddCoe = 1.0f;
    float SpdAddCoe = 0.01f;
    // Multipliers of the enemies' values, computed at set-up from the stage number.
    float npcAtkCoe = 1.0f;
    float npcHPCoe = 1.0f;
    float npcSpdCoe = 1.0f;
    // Multipliers of the player's pieces' values: the record's che_* / 100.
    float playerCheAtkCoe = 1.0f;
    float playerCheHpCoe = 1.0f;
    float playerCheSpdCoe = 1.0f;
    // Whether the fight has started; a stage fights once.
    bool fightStarted = false;

    int32_t GetSkillRate() const override { return SkillRate; }
    CheBoss* Avatar() const { return avatar; }
    int32_t EnemyCount() const { return enemyCount; }
    int32_t SelEftCnt() const { return static_cast<int32_t>(selEft.size()); }
    // The price of the next effect or skill: initEftCost x (SelEftCnt + 1).
    int32_t NextEftCost() const;
    // The enemy strength the screen shows.
    float NPCStandardCoe() const { return npcAtkCoe; }
    // The stage number: stage id - 9999.
    int32_t StageNumber() const;

    // The player record's own role-playing message, looked up anew on every call.
    proto::RPGData& RpgData();

    // Gold: the setter stores the value and appends GoldRefresh [new value, change]
    // (delay 0.1).
    int32_t RsrcGold() const { return rsrcGold; }
    void SetRsrcGold(int32_t iValue);
    // Steps: the setter stores the value and appends StepRefresh (delay 0.1); at 0 the
    // group arrives and the whole fight runs, once per stage. It catches nothing.
    int32_t RestStep() const { return restStep; }
    void SetRestStep(int32_t iValue);

    // Moves, merges and pieces. A refused move appends nothing and returns false; an
    // exception inside a move, also in a fight it starts, appends Debug [message].
    bool MoveChess(const proto::ChessInput& iInput) override;
    void CheckConnection(CheBase* iChess, ChessType iType) override;
    CheBase* CreateChe(int32_t iRowIdx, int32_t iColIdx, ChessType iType, bool iCheckConnection,
                       const CharaConfig* iChara, const ResourceConfig* iRsrc, bool isPlayer) override;
    void CreateRandomChe() override;
    CheChief* CreateChief(int32_t iRowIdx, int32_t iColIdx, const CharaConfig& iCfg, bool isPlayer) override;

    // Offers and purchases; they catch nothing.
    // Announces a new offer of up to three effects and passive skills (CreateEffect).
    void CreateEffects();
    // Buys the chosen row when the gold suffices; otherwise nothing happens.
    void SelectEffect(const proto::EffectInput& iInput);
    void ExecuteRPGEffect(const RPGEftConfig& iCfg);

    // The fight and the result. After the fight moves, purchases and recalls are refused.
    void GoBattle() override;
    void RecallGame() override;
    void ContinueGame() override;
    void CreateNextRound() override;
    void EnemyArrive() override;

private:
    // Whether the row is one of the Skill table's rows (and not a role-playing effect).
    static bool IsSkillRow(const RPGCmnCfg* iRow);
    // Stores the steps and announces them, never starting the fight: for the set-up,
    // before the battle engine and the group exist.
    void StoreRestStep(int32_t iValue);
    // The random pieces after a move or a merge: one and iExtra more.
    void SpawnRandomPieces(int32_t iExtra);
};

}  // namespace Velmont::ChessGame
