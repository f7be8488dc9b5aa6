#pragma once

#include <cstdint>
#include <vector>

#include "BackFrame/Common/CmnFuncForBack.h"

// One enemy wave (table "Csv/Enemy").
class EnemyConfig {
public:
    explicit EnemyConfig(const Velmont::CsvRecord& iData);

    int32_t ID() const { return id_; }
    // Steps the player has before the wave arrives.
    int32_t RestSteps() const { return restSteps_; }
    // Character ids the wave's leader is drawn from.
    const std::vector<int32_t>& BossPool() const { return bossPool_; }
    int32_t MinionNumber() const { return minionNumber_; }
    // Character ids each ordinary enemy is drawn from.
    const std::vector<int32_t>& MinionPool() const { return minionPool_; }

private:
    int32_t id_;
    int32_t restSteps_;
    std::vector<int32_t> bossPool_;
    int32_t minionNumber_;
    std::vector<int32_t> minionPool_;
};
