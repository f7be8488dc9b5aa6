#include "BackFrame/ChessFrame/Supply/BaseSupply.h"

#include <algorithm>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/SupplyConfig.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

namespace Velmont::ChessGame {

BaseSupply::BaseSupply(const SupplyConfig& iCfg, ChessEngine* iEngine)
    : BaseEffect(nullptr, iCfg.Paras(), iEngine), cfg(&iCfg), cost(iCfg.Cost()), chessEngine(iEngine) {}

std::string BaseSupply::RealDes() const {
    // Marks follow this card's own parameters, so the text shows what its uses changed.
    return CmnFuncForUI::FillPlaceholders(CmnFuncForUI::GetGameString(cfg->DesInt()), paras, cfg->EffectRange());
}

int32_t BaseSupply::Para(size_t iIndex, const char* iMeaning) const {
    if (iIndex >= paras.size()) {
        throw EngineError("table \"Csv/Supply\", id " + std::to_string(cfg->ID()) + ", field Paras: needs entry " +
                          std::to_string(iIndex) + " (" + iMeaning + "), has " + std::to_string(paras.size()));
    }
    return paras[iIndex];
}

void BaseSupply::Execute(const std::vector<SplyTgtInfo>&) {
    // Using any card cools every other running card by one; this card then starts its full
    // cool-down, not one less.
    const std::vector<BaseSupply*>& cards = chessEngine->Supplies();
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] != nullptr) {
            cards[i]->ExecuteCoolDown(-1);
        }
    }
    coolDown = cfg->CoolDown();
    engine->AppendEvent(BtlEvtType::SupplyCD, 0.0f, {EventValue(this)});
}

void BaseSupply::ExecuteCoolDown(int32_t iChangeValue) {
    if (coolDown <= 0) {
        return;
    }
    coolDown = std::max(SatAdd(coolDown, iChangeValue), 0);
    engine->AppendEvent(BtlEvtType::SupplyCD, 0.0f, {EventValue(this)});
}

}  // namespace Velmont::ChessGame
