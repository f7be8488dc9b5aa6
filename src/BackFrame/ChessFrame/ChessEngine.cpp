/*
 * Turns one game input and the stage's table rows into a board ready for its first move, all
 * inside one constructor. Settings come first: degree coefficients, then stage modifiers, then the
 * board size and the pools of characters, resources, supplies, buildings and effects. The later
 * steps read what the earlier ones left, so the order matters: the character cut needs
 * CharaDelCnt, and the effect pool needs the characters that survived the cut. The second half
 * appends the opening events while it builds the board, unlocks the tiles, places the pieces and
 * draws the first wave. The small helpers above the constructor check list entries and convert
 * ids.
 */
#include "BackFrame/ChessFrame/ChessEngine.h"

#include <algorithm>
#include <string>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/ChessFrame/Supply/SupplyFactory.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/DramaConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "Config/SupplyConfigMgr.h"

namespace Velmont::ChessGame {
namespace {

// The Helper character of stage modifier 13.
constexpr int32_t HelperCharaID = 610;
// Opening characters the player has at least.
constexpr size_t MinOpeningCharas = 6;

std::string StageText(int32_t iStageID) { return "stage " + std::to_string(iStageID); }

// Reads one entry of a stage list. A list that is too short throws an EngineError naming the
// stage, the column and the missing index, so a bad table row ends the set-up with a readable
// message.
int32_t ListAt(const std::vector<int32_t>& iList, size_t iIndex, const char* iColumn, int32_t iStageID) {
    if (iIndex >= iList.size()) {
        throw EngineError("Csv/Stage " + StageText(iStageID) + ": " + iColumn + " has no entry " +
                          std::to_string(iIndex));
    }
    return iList[iIndex];
}

std::vector<int32_t> ToIds(const google::protobuf::RepeatedField<uint32_t>& iIds) {
    std::vector<int32_t> ids;
    ids.reserve(static_cast<size_t>(iIds.size()));
    for (uint32_t id : iIds) {
        // Clamped rather than cast: 3000000000 becomes 2147483647 instead of wrapping to a
        // negative id.
        ids.push_back(ClampToInt32(static_cast<int64_t>(id)));
    }
    return ids;
}

// A negative iID has to be refused before the cast, since -1 would turn into 4294967295 and could
// match a stored value.
bool RecordHolds(const google::protobuf::RepeatedField<uint32_t>& iStories, int32_t iID) {
    return iID >= 0 && std::find(iStories.begin(), iStories.end(), static_cast<uint32_t>(iID)) != iStories.end();
}

// coefficient + coefficient x (P / -100), in single precision.
float CutBy(float iCoefficient, int32_t iPercent) {
    // With iPercent 20 a coefficient of 1.5 becomes 1.2. Repeated cuts multiply instead of adding
    // up: 1.0 goes to 0.8, then to 0.64.
    return iCoefficient + iCoefficient * (static_cast<float>(iPercent) / -100.0f);
}

}  // namespace

ChessEngine::ChessEngine(const proto::GameInput& iInput, EngineSetup iSetup)
    : BaseEngine(EngineKind::Chess, iInput, std::move(iSetup)) {
    const StageConfig& stage = StageConfigMgr::Instance().Get(stageID);
    const bool hard = stgDegree == proto::SD_Hard;

    // Degree coefficients.
    const std::vector<int32_t>& coe = hard ? stage.HardCoe() : stage.EasyCoe();
    const char* coeName = hard ? "HardCoe" : "EasyCoe";
    // The list is read by position: skill rate, attack percentage, hit point percentage. An attack
    // entry of 120 gives npcAtkCoe 1.2. Modifiers 9, 10 and 12 scale these values further, so they
    // must be set before the loop below.
    SkillRate = ListAt(coe, 0, coeName, stageID);
    npcAtkCoe = static_cast<float>(ListAt(coe, 1, coeName, stageID)) / 100.0f;
    npcHPCoe = static_cast<float>(ListAt(coe, 2, coeName, stageID)) / 100.0f;

    // Stage modifiers, in input order; an id given twice applies twice.
    for (uint32_t rawID : iInput.stage_buffs()) {
        const int32_t buffID = ClampToInt32(static_cast<int64_t>(rawID));
        stageBuffs.push_back(buffID);
        // Handled before the table lookup, so this id needs no StageBuff row. Only the flag is set
        // here; the piece itself is made near the end of the constructor.
        if (buffID == 13) {
            createHelper = true;
            continue;
        }
        const StageBuffConfig& row = StageBuffConfigMgr::Instance().Get(buffID);
        // Checked only when a case asks for the value, so a row with empty Paras is accepted if
        // its id has no case below.
        const auto para = [&]() {
            if (row.Paras().empty()) {
                throw EngineError("Csv/StageBuff id " + std::to_string(buffID) + ": Paras is empty (" +
                                  StageText(stageID) + ")");
            }
            return row.Paras().front();
        };
        switch (buffID) {
            case 1:
                CheRsrcRangePlus = SatAdd(CheRsrcRangePlus, para());
                break;
            case 2:
                CheCharaRangePlus = SatAdd(CheCharaRangePlus, para());
                break;
            case 3:
                CheRsrcLvRate = SatAdd(CheRsrcLvRate, para());
                break;
            case 4:
                CheCharaLvRate = SatAdd(CheCharaLvRate, para());
                break;
            case 5:
                // The stock setters append a refresh event, so the events of modifiers 5 to 7
                // stand before GameInit in the list.
                SetRsrcGold(SatAdd(rsrcGold, para()));
                break;
            case 6:
                SetRsrcWood(SatAdd(rsrcWood, para()));
                break;
            case 7:
                SetRsrcIron(SatAdd(rsrcIron, para()));
                break;
            case 8:
                // CreateEffects makes a unique offer when the number of effects bought is a
                // multiple of 3 below this limit. At 10 that is after 0, 3, 6 and 9 purchases; a
                // parameter of 1 raises the limit to 13 and adds the offer after 12.
                maxUnqEftCount = SatAdd(maxUnqEftCount, SatMul(3, para()));
                break;
            case 9:
                npcAtkCoe = CutBy(npcAtkCoe, para());
                break;
            case 10:
                npcHPCoe = CutBy(npcHPCoe, para());
                break;
            case 11:
                npcSpdCoe = CutBy(npcSpdCoe, para());
                break;
            case 12:
                // The cut is relative to the current rate: 25 on a SkillRate of 40 removes 10 and
                // leaves 30.
                SkillRate = SatSub(SkillRate,
                                   TruncSat(static_cast<float>(para()) / 100.0f * static_cast<float>(SkillRate)));
                break;
            case 14:
                // Modifiers 14 to 16 assign instead of adding, so repeating one of these ids
                // changes nothing.
                CharaDelCnt = para();
                break;
            case 15:
                PerfectMoveRate = para();
                break;
            case 16:
                PerfectConnRate = para();
                break;
            default:
                break;
        }
    }

    // Board size; the cells in play are the whole board.
    const std::vector<int32_t>& size = hard ? stage.HardSize() : stage.EasySize();
    const char* sizeName = hard ? "HardSize" : "EasySize";
    rowCount = ListAt(size, 0, sizeName, stageID);
    colCount = ListAt(size, 1, sizeName, stageID);
    // Must come before the slot list is sized: a negative row count cast to size_t would ask for
    // an enormous vector.
    if (rowCount < 1 || colCount < 1) {
        throw EngineError("Csv/Stage " + StageText(stageID) + ": " + sizeName + " " + std::to_string(rowCount) +
                          " x " + std::to_string(colCount) + " holds no cell");
    }
    minRealRow = 0;
    maxRealRow = rowCount - 1;
    minRealCol = 0;
    maxRealCol = colCount - 1;
    bldCheGrp.assign(static_cast<size_t>(rowCount), nullptr);

    // Character pool, cut to three rows and then by CharaDelCnt, keeping at least one.
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    for (int32_t charaID : IsWild() ? ToIds(iInput.chara_list()) : stage.Charas()) {
        charaPool.push_back(&charas.Get(charaID));
    }
    // Removes one random row. The index is checked first because erasing outside the vector is
    // undefined behaviour; on an empty pool no index passes, so the call would throw.
    const auto cutOne = [this] {
        const int32_t index = RandomCalculate(0, static_cast<int32_t>(charaPool.size()));
        if (index < 0 || static_cast<size_t>(index) >= charaPool.size()) {
            throw EngineError("a draw over the character pool of " + StageText(stageID) + " gave " +
                              std::to_string(index));
        }
        charaPool.erase(charaPool.begin() + index);
    };
    while (charaPool.size() > 3) {
        cutOne();
    }
    // Five rows with CharaDelCnt 1 become three, then two. With CharaDelCnt 5 the pool stops at
    // one row and the remaining passes do nothing.
    for (int32_t cut = 0; cut < CharaDelCnt; ++cut) {
        if (charaPool.size() > 1) {
            cutOne();
        }
    }

    for (int32_t rsrcID : stage.Resources()) {
        resourcePool.push_back(&ResourceConfigMgr::Instance().Get(rsrcID));
    }

    // Supply cards: the first rows of the supply table.
    const int32_t supplyCount = IsWild() ? 99 : SatAdd(supplyInitCount, StageNo());
    for (const SupplyConfig* row : SupplyConfigMgr::Instance().GetByCount(supplyCount)) {
        // A row for which MakeSupply returns null is skipped, so supplyEffects can be shorter than
        // supplyCount but gets no null entry here.
        if (std::unique_ptr<BaseSupply> supply = MakeSupply(*row, this)) {
            supplyEffects.push_back(AdoptEffect(std::move(supply)));
        }
    }

    buildings = BuildingConfigMgr::Instance().GetByCount(IsWild() ? ToIds(iInput.building_list()) : stage.Buildings());

    std::vector<int32_t> poolIDs;
    for (const CharaConfig* row : charaPool) {
        poolIDs.push_back(row->ID());
    }
    effects = BuffConfigMgr::Instance().GetByStgID(StageNo() >= buffableStgLv || IsWild(), poolIDs);

    allEnemies = hard ? stage.HardEnemies() : stage.EasyEnemies();

    // Story scenes play on the easy degree only; a stage whose opening scene's rival scene
    // was seen already tells its second story.
    if (stgDegree == proto::SD_Eazy && !stage.Story().empty()) {
        const DramaConfigMgr& dramas = DramaConfigMgr::Instance();
        const auto& stories = playerRecord.Record().stories();
        const DramaConfig& opening = dramas.Get(stage.Story().front());
        const std::vector<int32_t>& list =
            RecordHolds(stories, opening.MutualExclusionStroy()) ? stage.SecStory() : stage.Story();
        for (int32_t dramaID : list) {
            // Scenes the player's record already holds are left out, so a replayed stage queues
            // only the unseen ones.
            if (!RecordHolds(stories, dramaID)) {
                allDramas.push_back(&dramas.Get(dramaID));
            }
        }
    }

    btlEngine = std::make_unique<BattleEngine>(this, allCharas, nextRound);

    // The first offer; early story stages announce that effects are still locked.
    if (!IsWild() && StageNo() < buffableStgLv) {
        // This event carries no values, whereas the one from CreateEffects carries the offer, its
        // price and the iron stock.
        AppendEvent(BtlEvtType::CreateEffect, 0.0f);
    } else {
        CreateEffects();
    }

    BuildBoard();
    // The board, the supplies and the buildings are passed as pointers to the engine's own
    // members, so they must outlive the event. The enemies are passed as a count only.
    AppendEvent(BtlEvtType::GameInit, 0.2f,
                {EventValue(static_cast<const Board*>(&chessBoard)),
                 EventValue(static_cast<const std::vector<BaseSupply*>*>(&supplyEffects)),
                 EventValue(static_cast<const std::vector<const BuildingConfig*>*>(&buildings)),
                 EvInt(ClampToInt32(static_cast<int64_t>(allEnemies.size())))});
    AppendEvent(BtlEvtType::UnlockAudio, 0.0f);

    // The opening sweep: a square spiral from the centre, right, down, left, up.
    {
        int32_t top = (minRealRow + maxRealRow) / 2;
        int32_t bottom = top;
        int32_t left = (minRealCol + maxRealCol) / 2;
        int32_t right = left;
        int32_t direction = 0;
        // Arms of the spiral run past the board's edges, so cells outside are skipped here instead
        // of being looked up.
        const auto unlock = [&](int32_t iRow, int32_t iCol, int32_t iDirection) {
            if (iRow >= minRealRow && iRow <= maxRealRow && iCol >= minRealCol && iCol <= maxRealCol) {
                GetTile(iRow, iCol).UnLockTile(iDirection);
            }
        };
        // Ends only when all four sides have left the board. On a 1 x 7 board the rows are done
        // almost at once, but the sweep goes on until the columns are covered too.
        while (!(top < minRealRow && bottom > maxRealRow && left < minRealCol && right > maxRealCol)) {
            switch (direction) {
                case 0:
                    // Each arm sweeps one side of the rectangle, then a side moves outward so that
                    // the next arm starts on a fresh line and no tile is unlocked twice. On a 3 x
                    // 3 board the order is (1,1), (1,2), (2,2), (2,1), (2,0), (1,0), (0,0), (0,1),
                    // (0,2).
                    for (int32_t col = left; col <= right; ++col) {
                        unlock(top, col, 0);
                    }
                    ++right;
                    direction = 3;
                    break;
                case 3:
                    for (int32_t row = top; row <= bottom; ++row) {
                        unlock(row, right, 3);
                    }
                    ++bottom;
                    direction = 1;
                    break;
                case 1:
                    for (int32_t col = right; col >= left; --col) {
                        unlock(bottom, col, 1);
                    }
                    --left;
                    direction = 2;
                    break;
                default:
                    for (int32_t row = bottom; row >= top; --row) {
                        unlock(row, left, 2);
                    }
                    --top;
                    direction = 0;
                    break;
            }
        }
    }

    AppendEvent(BtlEvtType::None, 1.0f);
    CheckDrama(ShowTiming::BeforeBegin);

    // Opening characters: two of each pool row, placed at random and merged where they meet.
    const std::vector<const CharaConfig*> pool = charaPool;
    // The loop runs over a copy, so a change to charaPool during a spawn could not invalidate it.
    for (const CharaConfig* row : pool) {
        for (int32_t count = 0; count < charaInitCount; ++count) {
            // Each piece gets its own rank draw, so two pieces of the same row can start at
            // different ranks and then do not count as equals.
            const CharaConfig* cfg = RateCal(CheCharaLvRate) ? &charas.GetRankUp(*row) : row;
            CreateRandomCheByType(ChessType::Chara, std::nullopt, cfg, nullptr);
        }
    }

    // Then more characters, each placed away from its equals, until the player has six.
    // A board with no free cell left ends the filling.
    while (allCharas.size() < MinOpeningCharas) {
        // Reached when merges or a small pool left fewer than six characters. The loop relies on a
        // successful placement adding the piece to allCharas.
        if (charaPool.empty()) {
            throw EngineError("the character pool of " + StageText(stageID) + " is empty");
        }
        const int32_t index = RandomCalculate(0, static_cast<int32_t>(charaPool.size()));
        const CharaConfig* row = charaPool.at(static_cast<size_t>(index));
        const CharaConfig& cfg = RateCal(CheCharaLvRate) ? charas.GetRankUp(*row) : *row;
        // Row and column -1 mean the piece has no cell yet; CreateCharaCheApart has to find one.
        CheChara* chara = NewPiece<CheChara>(cfg, -1, -1, 1.0, 0, 0, 0, this);
        if (!CreateCharaCheApart(chara)) {
            break;
        }
    }

    // One resource per player character, the pool rows in turn.
    size_t next = 0;
    for (size_t placed = 0; placed < allCharas.size(); ++placed) {
        if (resourcePool.empty()) {
            throw EngineError("the resource pool of " + StageText(stageID) + " is empty");
        }
        // The returned bool is not read, so placed counts attempts and a resource that found no
        // cell is not tried again. With six characters and four pool rows, the rows used are 0, 1,
        // 2, 3, 0, 1.
        CreateRsrcCheApart(*resourcePool.at(next));
        next = (next + 1) % resourcePool.size();
    }

    CreateNextRound();

    if (createHelper) {
        // Made at -1, -1 and given no cell here, after the opening characters have been counted.
        helper = NewPiece<CheChara>(charas.Get(HelperCharaID), -1, -1, 1.0, 0, 0, 0, this);
    }

    CheckDrama(ShowTiming::GameBegin);
    AppendEvent(BtlEvtType::GameStage, 1.5f, {EvBool(true)});
}

}  // namespace Velmont::ChessGame
