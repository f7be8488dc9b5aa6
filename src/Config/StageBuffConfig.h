#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/Common/CmnFuncForBack.h"

// A stage modifier (ids below 100) or a role-playing upgrade (100 to 108), table
// "Csv/StageBuff".
class StageBuffConfig {
public:
    explicit StageBuffConfig(const Velmont::CsvRecord& iData);

    int32_t ID() const { return id_; }
    std::string Name() const;
    // The description with its marks filled from Paras.
    std::string Des() const;
    const std::vector<int32_t>& Paras() const { return paras_; }

private:
    int32_t id_;
    int32_t name_;
    int32_t des_;
    std::vector<int32_t> paras_;
};
