#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/Common/CmnFuncForBack.h"

// One building (table "Csv/Building"); its effect is chosen by the id.
class BuildingConfig {
public:
    explicit BuildingConfig(const Velmont::CsvRecord& iData);

    int32_t ID() const { return id_; }
    std::string Name() const;
    // The description with its marks filled from Paras; a negative mark shows EffectRange.
    std::string Des() const;
    // The description's Language id, for the live text of a placed building.
    int32_t DesForReal() const { return des_; }
    // Wood price of building it.
    int32_t Cost() const { return cost_; }
    // Most copies that may stand at once.
    int32_t Limit() const { return limit_; }
    // Size of the effect area in cells across.
    int32_t EffectRange() const { return effectRange_; }
    const std::vector<int32_t>& Paras() const { return paras_; }

private:
    int32_t id_;
    int32_t name_;
    int32_t des_;
    int32_t cost_;
    int32_t limit_;
    int32_t effectRange_;
    std::vector<int32_t> paras_;
};
