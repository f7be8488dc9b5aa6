#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/Common/CmnFuncForBack.h"
#include "shared.pb.h"

// One lasting effect offered for iron (table "Csv/Buff"); its bonus is chosen by the id.
class BuffConfig {
public:
    explicit BuffConfig(const Velmont::CsvRecord& iData);

    int32_t ID() const { return id_; }
    std::string Name() const;
    // The description with its marks filled from Paras.
    std::string Des() const;
    // Language ids of keyword titles; keyword k is explained by text k + 100.
    const std::vector<int32_t>& Keywords() const { return keywords_; }
    proto::Camp Camp() const { return camp_; }
    // A unique effect leaves the offer pool once taken.
    bool Unique() const { return unique_; }
    // Character ids: when not empty, offered only in stages whose pool holds one of them.
    const std::vector<int32_t>& Related() const { return related_; }
    // Effects that leave the offer pool when this one is taken.
    const std::vector<int32_t>& MutualExclusion() const { return mutualExclusion_; }
    const std::vector<int32_t>& Paras() const { return paras_; }

private:
    int32_t id_;
    int32_t name_;
    int32_t des_;
    std::vector<int32_t> keywords_;
    proto::Camp camp_;
    bool unique_;
    std::vector<int32_t> related_;
    std::vector<int32_t> mutualExclusion_;
    std::vector<int32_t> paras_;
};
