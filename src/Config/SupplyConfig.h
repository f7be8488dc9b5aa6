#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/Common/CmnFuncForBack.h"
#include "BackFrame/Common/SupplyTarget.h"

// One supply card (table "Csv/Supply"); its behaviour is chosen by the id.
class SupplyConfig {
public:
    explicit SupplyConfig(const Velmont::CsvRecord& iData);

    int32_t ID() const { return id_; }
    std::string Name() const;
    // The description with its marks filled from Paras; a negative mark shows EffectRange.
    std::string Des() const;
    // The description's Language id, for the live text of a supply in play.
    int32_t DesInt() const { return des_; }
    // Gold price of one use.
    int32_t Cost() const { return cost_; }
    // The kinds of cell the player picks, in order: one picked cell per entry.
    const std::vector<Velmont::SupplyTarget>& Types() const { return types_; }
    // Size of the effect area in cells across, where there is one.
    int32_t EffectRange() const { return effectRange_; }
    // Cool-down after each use.
    int32_t CoolDown() const { return coolDown_; }
    const std::vector<int32_t>& Paras() const { return paras_; }

private:
    int32_t id_;
    int32_t name_;
    int32_t des_;
    int32_t cost_;
    std::vector<Velmont::SupplyTarget> types_;
    int32_t effectRange_;
    int32_t coolDown_;
    std::vector<int32_t> paras_;
};
