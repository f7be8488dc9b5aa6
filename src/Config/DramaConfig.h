#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/Common/CmnFuncForBack.h"
#include "BackFrame/Common/ShowTiming.h"

// One story scene (table "Csv/Drama").
class DramaConfig {
public:
    explicit DramaConfig(const Velmont::CsvRecord& iData);

    int32_t ID() const { return id_; }
    // Speaker key of the lead role: that speaker's lines are shown on the lead's side.
    const std::string& LeadRoleName() const { return leadRoleName_; }
    // Chat-line ids in the order they are shown.
    const std::vector<int32_t>& Chats() const { return chats_; }
    Velmont::ShowTiming Timing() const { return timing_; }
    // Trigger values compared with what the engine reports for the timing. Role-playing
    // scenes hold their stage id in entry 1.
    const std::vector<int32_t>& Paras() const { return paras_; }
    // Once this other scene has been seen, a stage opening with this scene uses its
    // alternative list. 0 when the field is empty.
    int32_t MutualExclusionStroy() const { return mutualExclusionStroy_; }

private:
    int32_t id_;
    std::string leadRoleName_;
    std::vector<int32_t> chats_;
    Velmont::ShowTiming timing_;
    std::vector<int32_t> paras_;
    int32_t mutualExclusionStroy_;
};
