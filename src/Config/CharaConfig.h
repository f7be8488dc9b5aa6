#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/Common/CharaType.h"
#include "BackFrame/Common/CmnFuncForBack.h"
#include "shared.pb.h"

// One character (table "Csv/Chara"). The id's three digits are camp, rank and class.
class CharaConfig {
public:
    explicit CharaConfig(const Velmont::CsvRecord& iData);

    int32_t ID() const { return id_; }
    // Looked up in the player's language on every call.
    std::string Name() const;
    std::string Des() const;
    // Move range in cells; 0 for a piece that cannot be moved.
    int32_t Range() const { return range_; }
    int32_t Atk() const { return atk_; }
    int32_t HP() const { return hp_; }
    int32_t Spd() const { return spd_; }
    // The character a merge of this one produces; -1 when there is no next rank.
    int32_t NextID() const { return nextID_; }
    // Boss skills the piece can use.
    const std::vector<int32_t>& ASkls() const { return aSkls_; }
    // The piece spawned when the engine models a new piece on this one.
    int32_t SourceID() const { return sourceID_; }

    proto::Camp Camp() const { return static_cast<proto::Camp>(id_ / 100); }
    int32_t Rank() const { return (id_ / 10) % 10; }
    Velmont::CharaType Type() const { return static_cast<Velmont::CharaType>(id_ % 10); }
    // The kind regardless of rank: camp digit then class digit (123 gives 13).
    int32_t CateID() const { return (id_ / 100) * 10 + id_ % 10; }

private:
    int32_t id_;
    int32_t name_;
    int32_t des_;
    int32_t range_;
    int32_t atk_;
    int32_t hp_;
    int32_t spd_;
    int32_t nextID_;
    std::vector<int32_t> aSkls_;
    int32_t sourceID_;
};
