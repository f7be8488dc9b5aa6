// The role-playing engine's offers of effects and passive skills, their purchase with
// gold, and the seven role-playing effects.

#include <algorithm>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/RPGEngine.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/ResourceConfig.h"
#include "Config/SkillConfigMgr.h"

namespace Velmont::ChessGame {
namespace {

// Percent chance that an offered row is an effect while effects remain.
constexpr int32_t EffectOfferRate = 60;
constexpr size_t OfferSize = 3;

// Draws one entry and removes it from the caller's list, so the same entry cannot be drawn twice.
// The list must not be empty: there is no valid index then, and at() would throw.
template <class Row>
const Row* TakeAt(BaseEngine& ioEngine, std::vector<const Row*>& ioRows) {
    const int32_t index = ioEngine.RandomCalculate(0, static_cast<int32_t>(ioRows.size()));
    const Row* row = ioRows.at(static_cast<size_t>(index));
    ioRows.erase(ioRows.begin() + index);
    return row;
}

}  // namespace

// Ids can repeat between the two tables, so the id alone does not settle it. If an effect and a
// skill both have id 3, the lookup finds the skill, its address differs from the effect's, and the
// effect is not taken for a skill.
bool RPGEngine::IsSkillRow(const RPGCmnCfg* iRow) {
    const SkillConfigMgr& skills = SkillConfigMgr::Instance();
    return iRow != nullptr && skills.Contains(iRow->ID()) &&
           static_cast<const RPGCmnCfg*>(&skills.Get(iRow->ID())) == iRow;
}

void RPGEngine::CreateEffects() {
    std::vector<const RPGCmnCfg*> effects;
    for (const RPGEftConfig* row : RPGEftConfigMgr::Instance().GetAll()) {
        const auto held = std::count(selEft.begin(), selEft.end(), static_cast<const RPGCmnCfg*>(row));
        // A row with a limit of 2 is offered until it stands twice in selEft, then drops out.
        if (held < row->LmtCnt()) {
            effects.push_back(row);
        }
    }

    std::vector<const RPGCmnCfg*> skills;
    const auto skillsHeld = std::count_if(selEft.begin(), selEft.end(), IsSkillRow);
    // Once the avatar holds its full number of skills this list stays empty and the offer is
    // filled from effects alone.
    if (skillsHeld < sklCount) {
        for (const SkillConfig* row : SkillConfigMgr::Instance().GetAllPassive()) {
            const RPGCmnCfg* cmn = row;
            if (std::find(selEft.begin(), selEft.end(), cmn) != selEft.end()) {
                continue;
            }
            // The exclusion is read from the candidate's own list and compared with the ids
            // already bought.
            const std::vector<int32_t>& excluded = row->MutualExclusion();
            const bool blocked = std::any_of(selEft.begin(), selEft.end(), [&](const RPGCmnCfg* bought) {
                return std::find(excluded.begin(), excluded.end(), bought->ID()) != excluded.end();
            });
            if (!blocked) {
                skills.push_back(cmn);
            }
        }
    }

    std::vector<const RPGCmnCfg*> offer;
    while (offer.size() < OfferSize && (!effects.empty() || !skills.empty())) {
        // The roll comes first in the condition, so every pass rolls even when no effects are
        // left. A pass whose roll fails while skills are empty adds nothing and simply rolls
        // again. With two effects and no skills the loop ends once both are taken, giving an offer
        // of two.
        if (RateCal(EffectOfferRate) && !effects.empty()) {
            offer.push_back(TakeAt(*this, effects));
        } else if (!skills.empty()) {
            offer.push_back(TakeAt(*this, skills));
        }
    }
    AppendEvent(BtlEvtType::CreateEffect, 0.5f, {EventValue(std::move(offer))});
}

// The effect or skill is applied first and paid for afterwards. If the lookup or the effect
// throws, the purchase is therefore neither charged nor recorded, and the old offer is not
// replaced.
void RPGEngine::SelectEffect(const proto::EffectInput& iInput) {
    // After the fight an effect would act on the avatar standing on the board.
    if (fightStarted || rsrcGold < NextEftCost()) {
        return;
    }
    const int32_t id = ClampToInt32(static_cast<int64_t>(iInput.effect_id()));
    const RPGCmnCfg* row = nullptr;
    if (iInput.is_rpg_effect()) {
        const RPGEftConfig& effect = RPGEftConfigMgr::Instance().Get(id);
        row = &effect;
        ExecuteRPGEffect(effect);
    } else {
        const SkillConfig& skill = SkillConfigMgr::Instance().Get(id);
        row = &skill;
        if (avatar == nullptr) {
            throw EngineError("RPGEngine::SelectEffect: stage " + std::to_string(stageID) + " has no avatar");
        }
        avatar->ExecutePassive(skill);
        AppendEvent(avatar, nullptr, 0.0f, BtlEvtType::SkillRefresh, {EventValue(&skill)});
    }
    comboCount = 1;
    // The price counts the purchases before this one; the gold is read after the effect,
    // whose merges have paid already.
    const int32_t price = NextEftCost();
    // With two purchases made, the price is 5 x 3 = 15. Starting from 17 gold, and with merges
    // during the effect paying 4, this leaves 21 - 15 = 6. Recording the row before computing the
    // price would have charged 20.
    SetRsrcGold(SatSub(rsrcGold, price));
    selEft.push_back(row);
    AppendEvent(BtlEvtType::SelectEffect, 0.0f, {EventValue(row)});
    // The new offer must come after the row is recorded, so that limits, the skill count and
    // exclusions already take this purchase into account.
    CreateEffects();
}

// Dispatches on the row's id. An unknown id changes nothing here, though SelectEffect still
// charges for it. The sums saturate, so repeated purchases cannot overflow the counts.
void RPGEngine::ExecuteRPGEffect(const RPGEftConfig& iCfg) {
    // Rows that read no parameter may have none.
    const auto para = [&iCfg] { return iCfg.Paras().empty() ? 0 : iCfg.Paras().front(); };
    switch (iCfg.ID()) {
        case 1: {
            AppendEvent(BtlEvtType::CloseEftList, 0.0f);
            // A pool emptied by an earlier pass has nothing left to take or to replace with.
            for (int32_t pass = 0; pass < para() && !charaPool.empty(); ++pass) {
                // The row leaves the pool before replacements are drawn, so it cannot come back
                // through them. If it was the last one, the matching pieces go without
                // replacement.
                const CharaConfig* gone = TakeAt(*this, charaPool);
                // The loop walks a copy because removing and creating pieces changes the live
                // list.
                const std::vector<CheChara*> charas = allCharas;
                for (CheChara* chara : charas) {
                    // Matching is by type and not by row, so pieces on other rows of the same type
                    // are replaced too.
                    if (chara->cfg->Type() == gone->Type()) {
                        RemoveChess(chara);
                        CreateRandomCheByType(ChessType::Chara, std::nullopt, nullptr, nullptr);
                    }
                }
            }
            break;
        }
        case 2: {
            AppendEvent(BtlEvtType::CloseEftList, 0.0f);
            for (int32_t pass = 0; pass < para() && !resourcePool.empty(); ++pass) {
                // Same scheme as for characters: shrink the pool, copy the list, then swap each
                // resource of that type for a random one.
                const ResourceConfig* gone = TakeAt(*this, resourcePool);
                const std::vector<CheRsrc*> rsrcs = allRsrcs;
                for (CheRsrc* rsrc : rsrcs) {
                    if (rsrc->cfg->Type() == gone->Type()) {
                        RemoveChess(rsrc);
                        CreateRandomCheByType(ChessType::Rsrc, std::nullopt, nullptr, nullptr);
                    }
                }
            }
            break;
        }
        case 3:
            extraMoveChess = SatAdd(extraMoveChess, para());
            break;
        case 4:
            extraConChess = SatAdd(extraConChess, para());
            break;
        case 5:
            SetRestStep(SatAdd(restStep, para()));
            break;
        case 6:
            // The parameter counts how many times the present steps are added on top: with 10
            // steps left, 1 gives 20 and 2 gives 30.
            SetRestStep(SatAdd(restStep, SatMul(para(), restStep)));
            break;
        case 7:
            // A group of four draws an index from 0 to 3 and announces 3 remaining. An empty group
            // draws nothing and announces 0. enemyCount is left as it is; the event takes its
            // number from nextRound.
            if (!nextRound.empty()) {
                const int32_t index = RandomCalculate(0, static_cast<int32_t>(nextRound.size()));
                nextRound.erase(nextRound.begin() + index);
            }
            AppendEvent(BtlEvtType::EnemyInfo, 0.0f, {EvInt(static_cast<int32_t>(nextRound.size()))});
            break;
        default:
            break;
    }
}

}  // namespace Velmont::ChessGame
