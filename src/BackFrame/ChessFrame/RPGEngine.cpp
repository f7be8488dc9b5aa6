// The role-playing engine's set-up, its step counter, the enemy group, the fight and the
// stage's result.

#include "BackFrame/ChessFrame/RPGEngine.h"

#include <algorithm>
#include <limits>
#include <string>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/RPGEngineBoard.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"
#include "Config/DramaConfig.h"
#include "Config/DramaConfigMgr.h"
#include "Config/ResourceConfigMgr.h"

namespace Velmont::ChessGame {
namespace {

// Gold a recalled group brings.
constexpr int32_t RecallGold = 150;
// The rest-step bonus a lost fight adds to the next attempt.
constexpr uint32_t ComfortStepPerDefeat = 10;
// Characters of at most this rank make up the enemy group.
constexpr int32_t EnemyMaxRank = 3;
// Fewest enemies of a group; the cap leaves this many cells around the avatar free.
constexpr int32_t MinEnemyCount = 10;
constexpr int32_t CellsKeptFree = 12;
// Role-playing scenes exist for the first stages only.
constexpr int32_t LastStoryStage = 100;

int32_t RecordInt(uint32_t iValue) { return ClampToInt32(static_cast<int64_t>(iValue)); }

uint32_t ClampToUInt32(int64_t iValue) {
    return static_cast<uint32_t>(std::clamp<int64_t>(iValue, 0, std::numeric_limits<uint32_t>::max()));
}

template <class T>
void EraseFirst(std::vector<T*>& ioList, const T* iPiece) {
    auto it = std::find(ioList.begin(), ioList.end(), iPiece);
    if (it != ioList.end()) {
        ioList.erase(it);
    }
}

}  // namespace

RPGEngine::RPGEngine(const proto::GameInput& iInput, EngineSetup iSetup)
    : BaseEngine(EngineKind::RPG, iInput, std::move(iSetup)) {
    const proto::UserData& record = playerRecord.Record();
    const proto::RPGData& data = record.rpg_data();
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();

    rowCount = rpgRowCount;
    colCount = rpgColCount;
    if (rowCount < 3 || colCount < 3) {
        throw EngineError("RPGEngine: a board of " + std::to_string(rowCount) + " x " + std::to_string(colCount) +
                          " cells has no room for the avatar's square (stage " + std::to_string(stageID) + ")");
    }

    // The avatar's 3 x 3 square always lies inside the board.
    avatarRow = RandomCalculate(1, rowCount - 1);
    avatarCol = RandomCalculate(1, colCount - 1);

    charaPool = charas.GetByCamp(iInput.player_camp(), 1);
    while (charaPool.size() > 3) {
        const int32_t index = RandomCalculate(0, static_cast<int32_t>(charaPool.size()));
        charaPool.erase(charaPool.begin() + index);
    }
    resourcePool = ResourceConfigMgr::Instance().GetAll(1);
    allEnemies = charas.GetEnemiesByCamp(iInput.player_camp(), EnemyMaxRank);

    SkillRate = RecordInt(data.skl_rate());
    sklCount = RecordInt(data.p_skl_ct());
    StoreRestStep(ClampToInt32(int64_t{data.step_ct()} + int64_t{data.comfort_step()}));

    playerCheAtkCoe = static_cast<float>(data.che_atk()) / 100.0f;
    playerCheHpCoe = static_cast<float>(data.che_hp()) / 100.0f;
    playerCheSpdCoe = static_cast<float>(data.che_spd()) / 100.0f;

    // Enemy scaling by the stage number, in single precision; fewer enemies than the cap
    // make each enemy stronger.
    const int32_t n = StageNumber();
    const float b = static_cast<float>(n) / 10.0f + 1.0f;
    const float c = static_cast<float>(n / 100 + 1);
    npcAtkCoe = (0.7f * b) * c;
    npcHPCoe = (2.0f * b) * c;
    npcSpdCoe = std::min(5.0f, static_cast<float>(n) / 100.0f + 1.0f);
    const int32_t cap = std::min(n / 3 + MinEnemyCount, SatSub(SatMul(rowCount, colCount), CellsKeptFree));
    enemyCount = RandomCalculate(MinEnemyCount, SatAdd(cap, 1));
    const float crowd = static_cast<float>(cap / enemyCount);
    npcAtkCoe = npcAtkCoe * crowd;
    npcHPCoe = npcHPCoe * crowd;
    for (int32_t i = enemyCount; i < cap; ++i) {
        npcAtkCoe = npcAtkCoe * 1.01f;
        npcHPCoe = npcHPCoe * 1.01f;
    }

    if (n < LastStoryStage) {
        if (const DramaConfig* scene = DramaConfigMgr::Instance().FindRPGStory(n)) {
            allDramas.push_back(scene);
        }
    }

    btlEngine = std::make_unique<BattleEngine>(this, allCharas, nextRound);

    avatar = NewPiece<CheBoss>(charas.Get(ClampToInt32(static_cast<int64_t>(iInput.avatar_id()))), avatarRow,
                               avatarCol, RecordInt(data.atk()), RecordInt(data.hp()), RecordInt(data.spd()), this);

    CreateEffects();

    BuildBoard();
    AppendEvent(BtlEvtType::GameInit, 0.2f,
                {EventValue(static_cast<const Board*>(&chessBoard)), EvInt(SkillRate), EvInt(avatar->Atk()),
                 EvInt(avatar->HP()), EvInt(avatar->MaxHP()), EvInt(avatar->Speed()),
                 EventValue(static_cast<const std::vector<const SkillConfig*>*>(&avatar->AllActive))});
    AppendEvent(BtlEvtType::UnlockAudio, 0.0f);
    UnlockFromCentre(*this);
    AppendEvent(BtlEvtType::None, 1.0f);

    const bool autoBattle = playerRecord.Record().rpg_auto_battle();
    if (!autoBattle) {
        const std::vector<const CharaConfig*> pool = charaPool;
        for (const CharaConfig* row : pool) {
            for (int32_t count = 0; count < charaInitCount; ++count) {
                CheChara* chara = NewPiece<CheChara>(*row, -1, -1, 1.0, TruncMul(playerCheAtkCoe, row->Atk()),
                                                     TruncMul(playerCheHpCoe, row->HP()),
                                                     TruncMul(playerCheSpdCoe, row->Spd()), this);
                CreateCharaCheApart(chara);
            }
        }
        const int64_t resources = static_cast<int64_t>(pool.size()) * charaInitCount;
        if (resources > 0 && resourcePool.empty()) {
            throw EngineError("the resource pool of stage " + std::to_string(stageID) + " is empty");
        }
        // The resource rows in turn, from the first again after the last.
        for (int64_t placed = 0; placed < resources; ++placed) {
            const size_t next = static_cast<size_t>(placed) % resourcePool.size();
            CreateRsrcCheApart(*resourcePool.at(next));
        }
    }

    CreateNextRound();

    // A record without steps has nothing to play: its fight starts at once, as an
    // automatic one does.
    if (autoBattle || restStep <= 0) {
        SetRestStep(0);
    } else {
        AppendEvent(BtlEvtType::GameStage, 1.5f, {EvBool(true)});
    }
}

int32_t RPGEngine::NextEftCost() const { return SatMul(initEftCost, SatAdd(SelEftCnt(), 1)); }

int32_t RPGEngine::StageNumber() const { return SatSub(stageID, 9999); }

proto::RPGData& RPGEngine::RpgData() { return *playerRecord.Record().mutable_rpg_data(); }

void RPGEngine::SetRsrcGold(int32_t iValue) {
    const int32_t old = rsrcGold;
    rsrcGold = iValue;
    AppendEvent(BtlEvtType::GoldRefresh, 0.1f, {EvInt(iValue), EvInt(SatSub(iValue, old))});
}

void RPGEngine::StoreRestStep(int32_t iValue) {
    restStep = iValue;
    AppendEvent(BtlEvtType::StepRefresh, 0.1f, {EvInt(iValue)});
}

void RPGEngine::SetRestStep(int32_t iValue) {
    StoreRestStep(iValue);
    // A second fight would put the avatar on the player's side twice.
    if (iValue != 0 || fightStarted) {
        return;
    }
    fightStarted = true;
    EnemyArrive();
    btlEngine->CreateBattle();
}

void RPGEngine::GoBattle() {
    BaseEngine::GoBattle();
    SetRestStep(0);
}

void RPGEngine::RecallGame() {
    // A stage fights once: a group drawn after the fight would never fight.
    if (fightStarted) {
        return;
    }
    CreateNextRound();
    SetRsrcGold(SatAdd(rsrcGold, RecallGold));
    AppendEvent(BtlEvtType::None, 0.5f);
    AppendEvent(BtlEvtType::GameStage, 1.5f, {EvBool(true)});
}

void RPGEngine::CreateNextRound() {
    // An enemy still waiting off the board is not removed by the removal; it must not
    // join the new group all the same.
    for (size_t i = nextRound.size(); i-- > 0;) {
        if (i >= nextRound.size()) {
            continue;
        }
        CheChara* enemy = nextRound[i];
        RemoveChess(enemy);
        EraseFirst(nextRound, enemy);
    }

    const CellList bossCells = GetPosAsRect(avatarRow, avatarCol, 1);
    const std::optional<CellList> cells = GetEnemiesPos(enemyCount, bossCells);
    if (cells && !cells->empty() && allEnemies.empty()) {
        throw EngineError("the enemy pool of stage " + std::to_string(stageID) + " is empty");
    }
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    if (cells) {
        for (const Cell& cell : *cells) {
            const int32_t index = RandomCalculate(0, static_cast<int32_t>(allEnemies.size()));
            const CharaConfig& row = charas.Get(allEnemies.at(static_cast<size_t>(index)));
            nextRound.push_back(NewPiece<CheChara>(row, cell[0], cell[1], 1.0, TruncMul(npcAtkCoe, row.Atk()),
                                                   TruncMul(npcHPCoe, row.HP()), TruncMul(npcSpdCoe, row.Spd()),
                                                   this));
        }
    }
    AppendEvent(BtlEvtType::EnemyInfo, 0.0f, {EvInt(static_cast<int32_t>(nextRound.size()))});
}

void RPGEngine::EnemyArrive() {
    // Only the avatar fights: every piece leaves the board. A copy of each list keeps the
    // walk finite whatever a removal does, and a piece the removal could not take off its
    // cell leaves its list all the same.
    const std::vector<CheChara*> charas = allCharas;
    for (CheChara* chara : charas) {
        RemoveChess(chara);
        EraseFirst(allCharas, chara);
    }
    const std::vector<CheRsrc*> rsrcs = allRsrcs;
    for (CheRsrc* rsrc : rsrcs) {
        RemoveChess(rsrc);
        EraseFirst(allRsrcs, rsrc);
    }
    AppendEvent(BtlEvtType::None, 1.0f);
    if (avatar == nullptr) {
        throw EngineError("RPGEngine::EnemyArrive: stage " + std::to_string(stageID) + " has no avatar");
    }
    AddCheChara(avatar, allCharas);
    for (CheChara* enemy : nextRound) {
        GetTile(enemy->rowIdx, enemy->colIdx).Chess = enemy;
    }
    for (CheChara* enemy : nextRound) {
        AppendEvent(enemy, nullptr, 0.5f, BtlEvtType::CreateChess,
                    {EvBool(false), EvInt(enemy->Atk()), EvInt(enemy->HP())});
    }
}

void RPGEngine::ContinueGame() {
    BaseEngine::ContinueGame();

    if (!readDramas.empty()) {
        proto::UserData& record = playerRecord.Record();
        for (const DramaConfig* drama : readDramas) {
            record.add_stories(static_cast<uint32_t>(drama->ID()));
        }
        playerRecord.Save();
    }

    const int32_t n = StageNumber();
    if (!allCharas.empty()) {
        if (playerRecord.Record().rpg_data().comfort_step() != 0) {
            RpgData().set_comfort_step(0);
            playerRecord.Save();
        }
        AppendEvent(BtlEvtType::VictoryExp, 1.0f, {EvUInt(ClampToUInt32(int64_t{n} * 100))});
        CheckDrama(ShowTiming::GameEnd, {DramaValue(true)});
        AppendEvent(BtlEvtType::GameResult, 0.0f, {EvBool(true), EvInt(stageID)});
    } else {
        proto::RPGData& data = RpgData();
        data.set_comfort_step(data.comfort_step() + ComfortStepPerDefeat);
        playerRecord.Save();
        AppendEvent(BtlEvtType::None, 1.0f);
        AppendEvent(BtlEvtType::GameResult, 0.0f, {EvBool(false), EvInt(stageID)});
    }
}

}  // namespace Velmont::ChessGame
