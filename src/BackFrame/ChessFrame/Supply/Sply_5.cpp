#include "BackFrame/ChessFrame/Supply/Sply_5.h"

#include <cstdint>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"

namespace Velmont::ChessGame {
namespace {

CheChara* CharaOn(const SplyTgtInfo& iTarget) {
    return iTarget.Target() != nullptr ? iTarget.Target()->AsChara() : nullptr;
}

}  // namespace

void Sply_5::Execute(const std::vector<SplyTgtInfo>& iTargets) {
    BaseSupply::Execute(iTargets);
    if (iTargets.size() < 2) {
        return;
    }
    CheChara* donor = CharaOn(iTargets[0]);
    CheChara* learner = CharaOn(iTargets[1]);
    if (donor == nullptr || learner == nullptr) {
        return;
    }
    // The donor's class at the learner's rank must exist (a class line with a gap, or a
    // donor outside the playable lines): a failed condition, not an error escaping the use.
    const int64_t newID = (int64_t{learner->cfg->Rank()} - donor->cfg->Rank()) * 10 + donor->cfg->ID();
    if (!CharaConfigMgr::Instance().Contains(ClampToInt32(newID))) {
        return;
    }
    engine->AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Skill/Sply5")});
    engine->AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Skill/Sply5_1")});
    learner->ChangeService(*donor->cfg);
    chessEngine->CheckConnection(learner, ChessType::Chara);
}

}  // namespace Velmont::ChessGame
