#pragma once

#include <cstdint>
#include <vector>

#include "Config/CharaConfig.h"
#include "Config/TableMgr.h"

class CharaConfigMgr : public TableMgr<CharaConfig, CharaConfigMgr> {
public:
    // Whether two characters are the same kind across ranks; both ids must exist.
    bool CheckCategory(int32_t id_1, int32_t id_2) const;
    // A rank-1 character's rank-2 form when the table has it; otherwise iOldCfg itself.
    const CharaConfig& GetRankUp(const CharaConfig& iOldCfg) const;
    // Characters of the two playable camps with exactly this rank.
    std::vector<const CharaConfig*> GetAllCharasByRank(int32_t iRank) const;
    // Wave leaders and bosses.
    std::vector<const CharaConfig*> GetAllBosses() const;
    std::vector<const CharaConfig*> GetByCamp(proto::Camp iCamp, int32_t iMaxRank) const;
    // Ids of every character of another camp up to iMaxRank, without the pieces that
    // never join an enemy pool.
    std::vector<int32_t> GetEnemiesByCamp(proto::Camp iCamp, int32_t iMaxRank) const;

private:
    friend class TableMgr<CharaConfig, CharaConfigMgr>;
    CharaConfigMgr() : TableMgr("Csv/Chara") {}
};
