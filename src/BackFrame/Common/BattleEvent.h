#pragma once

// One entry of a board engine's event list: what the screens replay, one event at a time,
// waiting each event's delay before the next.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "BackFrame/Common/BtlEvtType.h"
#include "BackFrame/Common/EngineFwd.h"
#include "BackFrame/Common/RsrcType.h"
#include "shared.pb.h"

namespace Velmont {

// One positional extra value. The screens read each value by position and by its exact
// kind, so a producer must put in exactly the kind the event's layout names: an int32 is
// not a uint32, a float is not a double. References point at live engine objects; the
// screen sees their state when it plays the event, not when it was appended.
using EventValue = std::variant<
    std::monostate,                            // a list given as null (enemy minion cells)
    int32_t,
    uint32_t,
    float,
    bool,
    std::string,
    RsrcType,
    proto::StageDegree,
    CellList,                                  // cells copied at append time
    const DramaConfig*,                        // table rows
    const BuffConfig*,
    const SupplyConfig*,
    const BuildingConfig*,
    const SkillConfig*,
    const RPGCmnCfg*,
    std::vector<const BuffConfig*>,            // an effect offer, a fresh list
    std::vector<const RPGCmnCfg*>,             // a role-playing offer, a fresh list
    const ChessGame::Board*,                   // the live board
    const std::vector<ChessGame::BaseSupply*>*,  // the live supply cards
    const std::vector<const BuildingConfig*>*,   // the live list of buildable rows
    const std::vector<const SkillConfig*>*,      // the avatar's live list of active skills
    ChessGame::BaseSupply*,                    // one supply card
    ChessGame::CheBldng*>;                     // one building piece

using EventExtras = std::vector<EventValue>;

// Builders that state the kind at the call site. The deleted overloads turn a value of the
// wrong kind (a double for a float, an int for a uint) into a compile error instead of a
// silent conversion.
inline EventValue EvInt(int32_t iValue) { return EventValue(std::in_place_type<int32_t>, iValue); }
EventValue EvInt(uint32_t) = delete;
EventValue EvInt(int64_t) = delete;
EventValue EvInt(bool) = delete;
EventValue EvInt(float) = delete;
EventValue EvInt(double) = delete;
inline EventValue EvUInt(uint32_t iValue) { return EventValue(std::in_place_type<uint32_t>, iValue); }
EventValue EvUInt(int32_t) = delete;
EventValue EvUInt(int64_t) = delete;
EventValue EvUInt(bool) = delete;
inline EventValue EvFloat(float iValue) { return EventValue(std::in_place_type<float>, iValue); }
EventValue EvFloat(double) = delete;
EventValue EvFloat(int32_t) = delete;
inline EventValue EvBool(bool iValue) { return EventValue(std::in_place_type<bool>, iValue); }
EventValue EvBool(int32_t) = delete;
inline EventValue EvStr(std::string iValue) { return EventValue(std::in_place_type<std::string>, std::move(iValue)); }
inline EventValue EvCells(CellList iCells) { return EventValue(std::in_place_type<CellList>, std::move(iCells)); }
inline EventValue EvNull() { return EventValue(std::in_place_type<std::monostate>); }

// The position of a kind in EventValue, for messages and checks.
template <class T>
constexpr std::size_t EventValueIndex() {
    constexpr std::size_t count = std::variant_size_v<EventValue>;
    std::size_t index = count;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (static_cast<void>(std::is_same_v<T, std::variant_alternative_t<I, EventValue>> && index == count
                               ? (index = I, true)
                               : false),
         ...);
    }(std::make_index_sequence<count>{});
    return index;
}

// A short name of the kind at that position of EventValue ("int", "uint", "Board*" ...).
std::string EventValueKindName(std::size_t iIndex);

// An event: created once by its producer and never changed afterwards, except that the
// screen may shorten its delay while it plays.
class BattleEvent {
public:
    BattleEvent(ChessGame::CheBase* iSource, ChessGame::CheBase* iTarget, float iDelay, BtlEvtType iType,
                EventExtras iExtras = {});

    // The piece the event is about, or null.
    ChessGame::CheBase* Source() const { return source_; }
    // The second piece of a two-piece event, or null.
    ChessGame::CheBase* Target() const { return target_; }
    BtlEvtType Type() const { return type_; }
    // Never null: an event without values has none.
    const EventExtras& Extras() const { return extras_; }
    // Seconds the screen waits after playing the event.
    float Delay() const { return delay_; }
    void SetDelay(float iDelay) { delay_ = iDelay; }

    std::size_t ExtraCount() const { return extras_.size(); }

    // Whether extra iIndex exists and is of kind T.
    template <class T>
    bool Holds(std::size_t iIndex) const {
        static_assert(EventValueIndex<T>() < std::variant_size_v<EventValue>, "not a kind of event value");
        return iIndex < extras_.size() && std::holds_alternative<T>(extras_[iIndex]);
    }

    // Extra iIndex as kind T. Throws EngineError, naming the event type, the position and
    // both kinds, when the position is missing or holds another kind.
    template <class T>
    const T& Get(std::size_t iIndex) const {
        constexpr std::size_t wanted = EventValueIndex<T>();
        static_assert(wanted < std::variant_size_v<EventValue>, "not a kind of event value");
        if (iIndex >= extras_.size()) {
            ThrowMissingExtra(iIndex, wanted);
        }
        const T* value = std::get_if<T>(&extras_[iIndex]);
        if (value == nullptr) {
            ThrowWrongExtra(iIndex, wanted);
        }
        return *value;
    }

    int32_t GetInt(std::size_t iIndex) const { return Get<int32_t>(iIndex); }
    uint32_t GetUInt(std::size_t iIndex) const { return Get<uint32_t>(iIndex); }
    float GetFloat(std::size_t iIndex) const { return Get<float>(iIndex); }
    bool GetBool(std::size_t iIndex) const { return Get<bool>(iIndex); }
    const std::string& GetString(std::size_t iIndex) const { return Get<std::string>(iIndex); }

    // The extras as text, for logs and golden tests: [true, 12, 0.5f, 3u, "Chess/ChessMove",
    // RsrcType(1), StageDegree(0), [[1,2],[3,4]], null, Drama#7, Buff[#1,#2], Board, ...].
    std::string ExtrasText() const;

private:
    [[noreturn]] void ThrowMissingExtra(std::size_t iIndex, std::size_t iWanted) const;
    [[noreturn]] void ThrowWrongExtra(std::size_t iIndex, std::size_t iWanted) const;

    ChessGame::CheBase* source_;
    ChessGame::CheBase* target_;
    BtlEvtType type_;
    float delay_;
    EventExtras extras_;
};

}  // namespace Velmont
