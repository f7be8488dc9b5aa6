/*
 * Turns an event kind into its name by using the enum value as an index into a fixed table; values
 * outside the table are shown as their number.
 */
#include "BackFrame/Common/BtlEvtType.h"

#include <array>
#include <string_view>

namespace Velmont {
namespace {

// Position is the enum value, so each name must sit where its member is numbered: CreateChess is
// 16 and stands seventeenth. One name too few would still compile and leave an empty text at the
// end.
constexpr std::array<std::string_view, BtlEvtTypeCount> kNames = {
    "None",          "BattleData",    "CloseEftList",  "DramaShow",     "ScreenShake",   "GameAnime",
    "GameAnimeOnChess", "MoveAnime",  "GameAudio",     "GameInit",      "GameResult",    "GameStage",
    "UnlockTile",    "UnlockAudio",   "VictoryExp",    "Debug",         "CreateChess",   "CreateEffect",
    "CreateValue",   "ConflateAudio", "ConflateInfo",  "BonusInfo",     "MoveChess",     "RemoveChess",
    "RsrcInfo",      "SelectEffect",  "BldingSet",     "BldingRankUp",  "BldObjRfh",     "CharaRankUp",
    "CharaAttack",   "CharaCure",     "CharaStealth",  "CharaShake",    "ClearMark",     "EnemyInfo",
    "EnemyPosition", "SkillName",     "Timing",        "Achieve_S_B",   "Achieve_Step",  "Achieve_Chara",
    "Achieve_Rsrc",  "Achieve_Move",  "SupplyEffect",  "SupplyCD",      "ArmorRefresh",  "AtkRefresh",
    "HPRefresh",     "SpdRefresh",    "SkillRefresh",  "InfoRefresh",   "GoldRefresh",   "IronRefresh",
    "StepRefresh",   "WoodRefresh",   "WaveRefresh",
};

}  // namespace

std::string BtlEvtTypeName(BtlEvtType iType) {
    const auto value = static_cast<int32_t>(iType);
    // A cast can give the enum any int32_t, and the index below is not range-checked.
    if (value < 0 || value >= BtlEvtTypeCount) {
        return "BtlEvtType(" + std::to_string(value) + ")";
    }
    return std::string(kNames[static_cast<std::size_t>(value)]);
}

}  // namespace Velmont
