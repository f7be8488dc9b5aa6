// The card commands of the story and wild engine: buildings paid with wood, supplies paid
// with gold, effects paid with iron; the stocks; the building hooks.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/ChessFrame/Supply/SplyTgtInfo.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/BuffConfig.h"
#include "Config/BuildingConfig.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/ResourceConfig.h"
#include "Config/SupplyConfig.h"

namespace Velmont::ChessGame {

namespace {

// The building row that is the remove card.
constexpr int32_t RemoveCardID = 1;
// Supply ids that have a card class.
constexpr uint32_t FirstSupplyID = 1;
constexpr uint32_t LastSupplyID = 8;

// An id sent by the screen as uint32 can only name a row if it fits a row id.
bool FitsRowId(uint32_t iID) { return iID <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()); }

}  // namespace

void ChessEngine::SetRsrcGold(int32_t iValue) {
    const int32_t old = rsrcGold;
    rsrcGold = iValue;
    AppendEvent(BtlEvtType::GoldRefresh, 0.1f, {EvInt(iValue), EvInt(SatSub(iValue, old))});
}

void ChessEngine::SetRsrcWood(int32_t iValue) {
    const int32_t old = rsrcWood;
    rsrcWood = iValue;
    AppendEvent(BtlEvtType::WoodRefresh, 0.1f, {EvInt(iValue), EvInt(SatSub(iValue, old))});
}

void ChessEngine::SetRsrcIron(int32_t iValue) {
    const int32_t old = rsrcIron;
    rsrcIron = iValue;
    AppendEvent(BtlEvtType::IronRefresh, 0.1f, {EvInt(iValue), EvInt(SatSub(iValue, old))});
}

int32_t ChessEngine::EffectBuildingCost() const {
    return SatMul(effectBuildCost, ClampToInt32(static_cast<int64_t>(effectSelected.size()) + 1));
}

void ChessEngine::ExecuteBuild(const proto::SupplyInput& iInput) {
    if (stageOver) {
        return;
    }
    comboCount = 1;
    // A command without a slot, or with a slot past the last row, names no building slot.
    // The row is compared unsigned so that a huge value cannot pass as a negative index.
    // A building keeps the column it was put on, and the column marker is how its yields
    // tell the screen a slot from a cell: a target with another column names no slot.
    if (iInput.targets_size() == 0) {
        return;
    }
    const proto::Position& target = iInput.targets(0);
    if (target.row_idx() >= bldCheGrp.size() || target.col_idx() != static_cast<uint32_t>(BuildingSlotColumn)) {
        return;
    }
    const int32_t row = static_cast<int32_t>(target.row_idx());

    const BuildingConfig* cfg = nullptr;
    if (iInput.supply_id() == static_cast<uint32_t>(RemoveCardID)) {
        cfg = &BuildingConfigMgr::Instance().Get(RemoveCardID);
    } else if (FitsRowId(iInput.supply_id())) {
        const int32_t id = static_cast<int32_t>(iInput.supply_id());
        auto found = std::find_if(buildings.begin(), buildings.end(),
                                  [id](const BuildingConfig* iRow) { return iRow->ID() == id; });
        if (found != buildings.end()) {
            cfg = *found;
        }
    }
    if (cfg == nullptr || rsrcWood < cfg->Cost()) {
        return;
    }

    CheBldng* standing = bldCheGrp.at(static_cast<size_t>(row));
    if (cfg->ID() == RemoveCardID) {
        // The remove card only ever tears down; on an empty slot it must not be built as if
        // it were a building of its own.
        if (standing == nullptr) {
            return;
        }
        // Half of all the wood the building cost: its price plus each rank-up.
        const int32_t rank = standing->rank;
        const float refund = static_cast<float>(standing->Cfg().Cost()) *
                             static_cast<float>(static_cast<int64_t>(rank) + 1) * 0.5f * static_cast<float>(rank) *
                             0.5f;
        SetRsrcWood(SatAdd(rsrcWood, TruncSat(refund)));
        bldCheGrp.at(static_cast<size_t>(row)) = nullptr;
        AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Skill/RemoveBuilding")});
        AppendEvent(BtlEvtType::BldingSet, 0.0f, {EvInt(row), EvBool(false), EventValue(standing)});
        return;
    }

    if (standing == nullptr && CheckBuilding(*cfg)) {
        SetRsrcWood(SatSub(rsrcWood, cfg->Cost()));
        CheBldng* building = NewPiece<CheBldng>(*cfg, row, static_cast<int32_t>(target.col_idx()), this);
        bldCheGrp.at(static_cast<size_t>(row)) = building;
        AppendEvent(BtlEvtType::Achieve_S_B, 0.0f, {EventValue(cfg)});
        AppendEvent(BtlEvtType::BldingSet, 0.0f, {EvInt(row), EvBool(true), EventValue(building)});
        return;
    }

    if (standing != nullptr && standing->id == cfg->ID() && standing->rank <= 4) {
        const int32_t price = SatAdd(cfg->Cost(), standing->RankUpExtraCost());
        if (rsrcWood >= price) {
            SetRsrcWood(SatSub(rsrcWood, price));
            standing->RankUp();
            AppendEvent(BtlEvtType::BldingRankUp, 0.0f, {EvInt(row)});
            AppendEvent(BtlEvtType::Achieve_S_B, 0.0f, {EventValue(cfg)});
        }
    }
}

void ChessEngine::ExecuteSupply(const proto::SupplyInput& iInput) {
    if (stageOver) {
        return;
    }
    comboCount = 1;
    BaseSupply* card = nullptr;
    if (iInput.supply_id() >= FirstSupplyID && iInput.supply_id() <= LastSupplyID) {
        const int32_t id = static_cast<int32_t>(iInput.supply_id());
        for (BaseSupply* supply : supplyEffects) {
            if (supply != nullptr && supply->Cfg().ID() == id) {
                card = supply;
                break;
            }
        }
    }

    // A cell off the board holds no piece; the card finds its condition failed.
    std::vector<SplyTgtInfo> targets;
    targets.reserve(static_cast<size_t>(iInput.targets_size()));
    for (const proto::Position& cell : iInput.targets()) {
        const int32_t row = static_cast<int32_t>(cell.row_idx());
        const int32_t col = static_cast<int32_t>(cell.col_idx());
        targets.emplace_back(row, col, IsOnBoard(row, col) ? GetChess(row, col) : nullptr);
    }

    if (card == nullptr || rsrcGold < card->Cost() || card->CoolDown() != 0) {
        return;
    }
    // Paid before the card looks at its targets: a use whose targets do not fit is still a use.
    SetRsrcGold(SatSub(rsrcGold, card->Cost()));
    card->Execute(targets);
    AppendEvent(BtlEvtType::Achieve_S_B, 0.0f, {EventValue(&card->Cfg())});
}

void ChessEngine::SelectEffect(const proto::EffectInput& iInput) {
    if (stageOver || rsrcIron < EffectBuildingCost() || !FitsRowId(iInput.effect_id())) {
        return;
    }
    const int32_t id = static_cast<int32_t>(iInput.effect_id());
    auto found = std::find_if(effects.begin(), effects.end(), [id](const BuffConfig* iRow) { return iRow->ID() == id; });
    if (found == effects.end()) {
        return;
    }
    const BuffConfig* row = *found;

    effectSelected.push_back(row->ID());
    if (row->Unique()) {
        effects.erase(found);
    }
    for (int32_t excluded : row->MutualExclusion()) {
        auto other = std::find_if(effects.begin(), effects.end(),
                                  [excluded](const BuffConfig* iRow) { return iRow->ID() == excluded; });
        if (other != effects.end()) {
            effects.erase(other);
        }
    }
    const int32_t bought = ClampToInt32(static_cast<int64_t>(effectSelected.size()));
    SetRsrcIron(SatSub(rsrcIron, SatMul(effectBuildCost, bought)));
    effectExecutor->ExecuteByConfig(*row);
    AppendEvent(BtlEvtType::SelectEffect, 0.0f, {EventValue(row)});
    CreateEffects();
}

void ChessEngine::CreateEffects() {
    const size_t picked = effectSelected.size();
    const bool unique = picked % 3 == 0 && static_cast<int64_t>(picked) < static_cast<int64_t>(maxUnqEftCount);
    std::vector<const BuffConfig*> range = GetEffectRange(unique);
    std::vector<const BuffConfig*> offer;
    while (!range.empty() && offer.size() < 3) {
        const int32_t index = RandomCalculate(0, static_cast<int32_t>(range.size()));
        offer.push_back(range.at(static_cast<size_t>(index)));
        range.erase(range.begin() + index);
    }
    AppendEvent(BtlEvtType::CreateEffect, 0.5f, {EventValue(std::move(offer)), EvInt(EffectBuildingCost()), EvInt(rsrcIron)});
}

std::vector<const BuffConfig*> ChessEngine::GetEffectRange(bool iUnique) const {
    std::vector<const BuffConfig*> range;
    for (const BuffConfig* row : effects) {
        if (row->Unique() == iUnique) {
            range.push_back(row);
        }
    }
    if (range.empty() && iUnique) {
        return GetEffectRange(false);
    }
    return range;
}

bool ChessEngine::CheckBuilding(const BuildingConfig& iCfg) const { return GetBuildCount(iCfg.ID()) < iCfg.Limit(); }

int32_t ChessEngine::GetBuildCount(int32_t id) const {
    return ClampToInt32(std::count_if(bldCheGrp.begin(), bldCheGrp.end(),
                                      [id](const CheBldng* iSlot) { return iSlot != nullptr && iSlot->id == id; }));
}

void ChessEngine::ExecuteBuilding(int32_t iBID, int32_t iRowIdx, int32_t iNewIdx) {
    // By index, so that a slot list changed by an effect cannot leave a dangling iterator.
    for (size_t slot = 0; slot < bldCheGrp.size(); ++slot) {
        CheBldng* building = bldCheGrp[slot];
        if (building != nullptr && building->id == iBID) {
            building->ExecuteEffect(iRowIdx, iNewIdx);
        }
    }
}

void ChessEngine::CollectAll(int32_t iMinRowIdx, int32_t iMaxRowIdx, int32_t iMinColIdx, int32_t iMaxColIdx) {
    const int32_t firstRow = std::max(iMinRowIdx, 0);
    const int32_t lastRow = std::min(iMaxRowIdx, rowCount - 1);
    const int32_t firstCol = std::max(iMinColIdx, 0);
    const int32_t lastCol = std::min(iMaxColIdx, colCount - 1);
    std::vector<CheRsrc*> found;
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        for (int32_t col = firstCol; col <= lastCol; ++col) {
            CheBase* piece = GetChess(row, col);
            if (piece != nullptr && piece->AsRsrc() != nullptr) {
                found.push_back(piece->AsRsrc());
            }
        }
    }
    for (CheRsrc* resource : found) {
        AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Skill/Sply6")});
        const RsrcType kind = resource->Cfg().Type();
        switch (kind) {
            case RsrcType::Gold:
                SetRsrcGold(SatAdd(rsrcGold, resource->rank));
                break;
            case RsrcType::Wood:
                SetRsrcWood(SatAdd(rsrcWood, resource->rank));
                break;
            case RsrcType::Iron:
                SetRsrcIron(SatAdd(rsrcIron, resource->rank));
                break;
            default:
                break;
        }
        RemoveChess(resource);
        AppendEvent(BtlEvtType::RsrcInfo, 0.0f,
                    {EvInt(resource->rowIdx), EvInt(resource->colIdx), EventValue(kind), EvInt(resource->rank)});
    }
}

}  // namespace Velmont::ChessGame
