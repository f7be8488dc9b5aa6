#pragma once

#include <cstdint>
#include <string>

#include "BackFrame/Common/CmnFuncForBack.h"
#include "BackFrame/Common/RsrcType.h"

// One resource piece (table "Csv/Resource"). The ranks of one type have consecutive ids.
class ResourceConfig {
public:
    explicit ResourceConfig(const Velmont::CsvRecord& iData);

    int32_t ID() const { return id_; }
    // Looked up in the player's language on every call.
    std::string Name() const;
    std::string Des() const;
    // Move range in cells; 0 for a piece that cannot be moved.
    int32_t Range() const { return range_; }
    int32_t Rank() const { return rank_; }
    // The resource a merge produces.
    int32_t NextID() const { return nextID_; }
    // The piece spawned when the engine models a new piece on this one.
    int32_t SourceID() const { return sourceID_; }
    // The hundreds digit of the id.
    Velmont::RsrcType Type() const { return static_cast<Velmont::RsrcType>(id_ / 100); }

private:
    int32_t id_;
    int32_t name_;
    int32_t des_;
    int32_t range_;
    int32_t rank_;
    int32_t nextID_;
    int32_t sourceID_;
};
