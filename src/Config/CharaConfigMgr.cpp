/*
 * Answers questions about characters from the digits of their ids: same kind, next rank, or lists
 * by camp and rank. The lists hold row pointers, except GetEnemiesByCamp, which gives ids.
 */
#include "Config/CharaConfigMgr.h"

bool CharaConfigMgr::CheckCategory(int32_t id_1, int32_t id_2) const {
    // 113 and 123 both reduce to 13 and match; 113 and 213 do not.
    return Get(id_1).CateID() == Get(id_2).CateID();
}

const CharaConfig& CharaConfigMgr::GetRankUp(const CharaConfig& iOldCfg) const {
    if (iOldCfg.Rank() != 1) {
        return iOldCfg;
    }
    // Puts a 2 in the rank digit: 113 gives 1 * 100 + 20 + 3 = 123.
    const int32_t rankTwo =
        static_cast<int32_t>(iOldCfg.Camp()) * 100 + 20 + static_cast<int32_t>(iOldCfg.Type());
    // Contains is asked first because Get throws on a missing id.
    return Contains(rankTwo) ? Get(rankTwo) : iOldCfg;
}

std::vector<const CharaConfig*> CharaConfigMgr::GetAllCharasByRank(int32_t iRank) const {
    return Where([&](const CharaConfig& row) {
        return (row.Camp() == proto::Cp_BloodyKnight || row.Camp() == proto::Cp_GodOfDeath) && row.Rank() == iRank;
    });
}

std::vector<const CharaConfig*> CharaConfigMgr::GetAllBosses() const {
    return Where([](const CharaConfig& row) {
        return row.Camp() == proto::Cp_ChiefNpc || row.Camp() == proto::Cp_BossNpc;
    });
}

std::vector<const CharaConfig*> CharaConfigMgr::GetByCamp(proto::Camp iCamp, int32_t iMaxRank) const {
    return Where([&](const CharaConfig& row) { return row.Camp() == iCamp && row.Rank() <= iMaxRank; });
}

std::vector<int32_t> CharaConfigMgr::GetEnemiesByCamp(proto::Camp iCamp, int32_t iMaxRank) const {
    std::vector<int32_t> ids;
    for (int32_t id : allKeys) {
        const CharaConfig& row = Get(id);
        // These three ids stay out whatever camp and rank are asked for.
        if (row.Camp() != iCamp && row.Rank() <= iMaxRank && id != 317 && id != 339 && id != 610) {
            ids.push_back(id);
        }
    }
    return ids;
}
