/*
 * Connects a building's table row with the effect object that does its work. The constructor has
 * the factory make the effect and hands it to the engine, keeping a plain pointer; ExecuteEffect
 * and RankUp then forward to it. RealDes reads the effect's current parameters, so its text
 * follows the rank. A building without an effect still ranks up and describes itself.
 */
#include "BackFrame/ChessFrame/Object/CheBldng.h"

#include <optional>
#include <string_view>

#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"
#include "BackFrame/ChessFrame/BldEffect/BldEffectFactory.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/Common/CmnFuncForBack.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/BuildingConfig.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

namespace Velmont::ChessGame {
namespace {

ChessEngine* RequireChessEngine(ChessEngine* iEngine, const BuildingConfig& iCfg) {
    if (iEngine == nullptr) {
        throw EngineError("building of row " + std::to_string(iCfg.ID()) + " created without an engine");
    }
    return iEngine;
}

}  // namespace

// Buildings never move: the building table has no range column, so a building's range is 0.
CheBldng::CheBldng(const BuildingConfig& iCfg, int32_t iRowIdx, int32_t iColIdx, ChessEngine* iEngine)
    : CheBase(iCfg.ID(), iCfg.Name(), iCfg.Des(), 1, 0, iRowIdx, iColIdx, RequireChessEngine(iEngine, iCfg)),
      cfg(&iCfg),
      realRange((iCfg.EffectRange() - 1) / 2) {
    // The effect receives this building during construction; the base part, cfg and realRange are
    // already set by then.
    if (std::unique_ptr<BaseBldEffect> made = MakeBldEffect(iCfg.ID(), this, iEngine, iCfg.Paras())) {
        effect = iEngine->AdoptEffect(std::move(made));
    }
}

std::string CheBldng::RealDes() const {
    const std::string text = CmnFuncForUI::GetGameString(cfg->DesForReal());
    std::string result = text;
    // The marks are read from the looked-up text; only the result changes.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            continue;
        }
        const size_t close = text.find('}', i + 1);
        // An unclosed mark runs to the end of the text; the closed form searched for below then
        // has nothing left to match.
        const std::string_view mark = std::string_view(text).substr(
            i + 1, close == std::string::npos ? std::string_view::npos : close - i - 1);
        const std::optional<int32_t> number = CmnFuncForBack::ParseInt(mark);
        if (!number) {
            continue;
        }
        int32_t value = 0;
        if (*number < 0) {
            // An EffectRange of 5 gives a realRange of 2, and the mark shows 2 x 2 + 1 = 5, the
            // full side of the square.
            value = SatAdd(SatMul(realRange, 2), 1);
        } else if (effect != nullptr) {
            value = effect->GetPara(*number);
        } else {
            continue;
        }
        // Replaces every copy of the mark at once, so meeting the same mark again further on
        // changes nothing.
        result = CmnFuncForUI::ReplaceAll(result, "{" + std::string(mark) + "}",
                                          "<color=#60FF6B>" + std::to_string(value) + "</color>");
    }
    return result;
}

// A cost of 40 at rank 2 gives 80.
int32_t CheBldng::RankUpExtraCost() const { return SatMul(cfg->Cost(), rank); }

void CheBldng::ExecuteEffect(int32_t iOldRowIdx, int32_t iNewRowIdx) {
    if (effect != nullptr) {
        effect->Execute(iOldRowIdx, iNewRowIdx);
    }
}

void CheBldng::RankUp() {
    // The rank goes up first because the effect is handed this building and works from its new
    // rank.
    rank = SatAdd(rank, 1);
    if (effect != nullptr) {
        effect->RankUp(this);
    }
}

}  // namespace Velmont::ChessGame
