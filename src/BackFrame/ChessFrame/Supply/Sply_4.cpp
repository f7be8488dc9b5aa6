#include "BackFrame/ChessFrame/Supply/Sply_4.h"

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"
#include "Config/SupplyConfig.h"

namespace Velmont::ChessGame {

void Sply_4::Execute(const std::vector<SplyTgtInfo>& iTargets) {
    BaseSupply::Execute(iTargets);
    if (iTargets.empty()) {
        return;
    }
    CheChara* chara = iTargets.front().Target() != nullptr ? iTargets.front().Target()->AsChara() : nullptr;
    if (chara == nullptr || chara->cfg->Rank() > Para(0, "the highest rank accepted")) {
        return;
    }
    // A character at the top of its line has no rank to go to: a failed condition like a
    // rank above the limit, not an error that would escape the command.
    if (!CharaConfigMgr::Instance().Contains(chara->cfg->NextID())) {
        return;
    }
    engine->AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Skill/Sply4")});
    chara->RankUp();
    chessEngine->CheckConnection(chara, ChessType::Chara);
}

}  // namespace Velmont::ChessGame
