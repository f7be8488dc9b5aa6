/*
 * Turns a played game into text by which two runs can be compared. The constructor builds the
 * engine and logs its set-up; after that each command goes through Send, which hands it to
 * SendCommand, writes the header and lets TakeEvents turn the engine's new events into lines.
 * Saves arrive through a callback that only queues their text, and TakeEvents writes the queue
 * below the events. The piece numbers, the repeat count and the position in the event list carry
 * over from one command to the next, so a game needs one run with its commands sent in order.
 */
#include "BackFrame/Engine/Replay/ReplayRun.h"

#include <google/protobuf/text_format.h>

#include <array>
#include <charconv>
#include <exception>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "BackFrame/Common/BattleEvent.h"
#include "Config/BuffConfig.h"
#include "Config/BuildingConfig.h"
#include "Config/DramaConfig.h"
#include "Config/RPGCmnCfg.h"
#include "Config/SkillConfig.h"
#include "Config/SupplyConfig.h"

namespace ReplayTest {

using namespace Velmont;
using namespace Velmont::ChessGame;

namespace {

// The shortest text that reads back as the same float: equal floats print equally.
std::string FloatText(float iValue) {
    // to_chars writes no terminating zero, so the text is cut at the returned end; it also ignores
    // the locale, so the decimal point is the same on every machine.
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), iValue);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("?");
}

// Keeps a text on one line: a quote or backslash gets a backslash before it, and a control byte
// becomes \x and two hex digits, so a line feed gives \x0a. Left raw, a line feed would split the
// log line and no longer match a recorded log that is read line by line.
std::string Quoted(const std::string& iText) {
    std::string text = "\"";
    for (const char c : iText) {
        // Plain char may be signed. As unsigned, the bytes from 0x80 on, such as those of UTF-8
        // letters, are not below 0x20 and pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            constexpr char kHex[] = "0123456789abcdef";
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0xf];
        } else {
            text += c;
        }
    }
    return text + "\"";
}

// Names a config row by table and id, as in Buff#12, and not by its address, which can differ from
// run to run. A null row gives Buff:null.
template <class Row>
std::string RowText(const char* iTable, const Row* iRow) {
    return std::string(iTable) + (iRow == nullptr ? std::string(":null") : "#" + std::to_string(iRow->ID()));
}

// Keeps the order of the list and shows a null entry in its place: rows 3, null and 7 give
// Buff[#3,null,#7], and an empty list gives Buff[].
template <class Row>
std::string RowsText(const char* iTable, const std::vector<const Row*>& iRows) {
    std::string text = std::string(iTable) + "[";
    for (size_t i = 0; i < iRows.size(); ++i) {
        text += (i > 0 ? "," : "") + (iRows[i] == nullptr ? std::string("null") : "#" + std::to_string(iRows[i]->ID()));
    }
    return text + "]";
}

// The pointer must not be null. The cool-down is the one at the time of the call, as in "#4 cd2".
std::string SupplyText(const BaseSupply* iSupply) {
    return "#" + std::to_string(iSupply->Cfg().ID()) + " cd" + std::to_string(iSupply->CoolDown());
}

std::string RecordLine(const proto::UserData& iRecord) {
    google::protobuf::TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    std::string text;
    printer.PrintToString(iRecord, &text);
    // Single-line mode leaves a space after the last field, which would double the one before the
    // closing brace.
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text.empty() ? "{}" : "{ " + text + " }";
}

}  // namespace

// given_ keeps the record as it came, for Played, while record_ is the copy the engine works on.
// Without a given record the engine gets a default one.
ReplayRun::ReplayRun(const Replay& iReplay)
    : input_(iReplay.input), given_(iReplay.record), kind_(Velmont::ChessGame::EngineKindFor(iReplay.input.stage_id())) {
    if (given_) {
        record_ = *given_;
    }
    log_.push_back("engine " + EngineName(kind_) + ", stage " + std::to_string(input_.stage_id()) + ", " +
                   proto::StageDegree_Name(input_.stage_degree()) + ", seed " + std::to_string(input_.rand_seed()));
    log_.push_back("== set-up");
    EngineSetup setup;
    setup.Player = PlayerRecordLink{[this]() -> proto::UserData& { return record_; },
                                    [this] {
                                        // The record is turned into text at once, since the engine
                                        // may change record_ again before TakeEvents writes the
                                        // line.
                                        ++saves_;
                                        pendingSaves_.push_back(RecordLine(record_));
                                    }};
    try {
        engine_ = NewEngine(input_, std::move(setup));
    } catch (const std::exception& e) {
        // engine_ is still null here, so TakeEvents writes just the saves queued before the throw;
        // the events of the unfinished engine are gone with it.
        TakeEvents();
        log_.push_back("!! threw: " + std::string(e.what()));
        stopped_ = true;
        return;
    }
    TakeEvents();
}

// Members are destroyed in reverse order of declaration, so engine_ goes while record_ and
// pendingSaves_, which its callbacks use, still exist.
ReplayRun::~ReplayRun() = default;

// After a command that threw, the engine is still returned, in the state the exception left it in.
BaseEngine& ReplayRun::Engine() const {
    if (engine_ == nullptr) {
        throw ReplayError("the engine's set-up failed");
    }
    return *engine_;
}

// Takes given_ and not record_, which holds the progress made since, so that the replay starts
// where this game started. sent_ includes a command at which the engine threw, but none that ended
// in a ReplayError.
Replay ReplayRun::Played() const {
    Replay replay;
    replay.input = input_;
    replay.record = given_;
    replay.commands = sent_;
    return replay;
}

// The header is written after the call, because only then is it known whether the engine took the
// command. The events and saves wait in their lists until TakeEvents, so they still come below it.
void ReplayRun::Send(const Command& iCommand, const std::string& iWhere) {
    if (stopped_) {
        throw ReplayError(iWhere + ": the run has stopped at an exception of the engine");
    }
    bool moved = false;
    try {
        moved = SendCommand(*engine_, iCommand);
    } catch (const ReplayError& e) {
        // Thrown before the engine saw the command: it leaves no trace in the log.
        throw ReplayError(iWhere + ": " + e.what());
    } catch (const std::exception& e) {
        // The engine did see this command, so it counts as sent, and what it caused before the
        // throw is logged first. The error stays the last line of the log.
        Logged(iCommand);
        TakeEvents();
        log_.push_back("!! threw: " + std::string(e.what()));
        stopped_ = true;
        return;
    }
    Logged(iCommand);
    // log_.back() is the header just written, so this has to come before TakeEvents adds lines.
    // Other commands get no result, as SendCommand gives true for them.
    if (std::holds_alternative<MoveCmd>(iCommand)) {
        log_.back() += moved ? " -> moved" : " -> refused";
    }
    TakeEvents();
}

void ReplayRun::Logged(const Command& iCommand) {
    sent_.push_back(iCommand);
    log_.push_back("== " + std::to_string(sent_.size()) + ": " + CommandText(iCommand));
}

// Writes the events from logged_ on, then the queued saves. logged_ is an index into the engine's
// whole list, so this relies on Events growing at its end and losing nothing at its front.
void ReplayRun::TakeEvents() {
    const size_t count = engine_ != nullptr ? engine_->Events.size() : 0;
    for (; logged_ < count; ++logged_) {
        const std::deque<BattleEvent>& events = engine_->Events;
        const BattleEvent& event = events[logged_];
        std::string line = BtlEvtTypeName(event.Type()) + " " + FloatText(event.Delay());
        if (event.Source() != nullptr) {
            line += " src " + PieceText(event.Source());
        }
        if (event.Target() != nullptr) {
            line += " tgt " + PieceText(event.Target());
        }
        line += " [";
        for (size_t i = 0; i < event.Extras().size(); ++i) {
            line += (i > 0 ? ", " : "") + ValueText(event.Extras()[i]);
        }
        line += "]";
        // A run of equal lines (the pauses between battle ticks) is one line with a count.
        if (repeatAt_ + 1 == log_.size() && line == repeated_) {
            // No header or save has followed the last event line, or repeatAt_ + 1 would be below
            // the log's size. The line is built from the plain text again, so a third equal event
            // turns "(2 times)" into "(3 times)" and does not add a second count.
            log_.back() = line + " (" + std::to_string(++repeats_) + " times)";
        } else {
            log_.push_back(line);
            repeated_ = line;
            repeats_ = 1;
            repeatAt_ = log_.size() - 1;
        }
    }
    // A save made midway through the command also lands here, below all of the command's events.
    for (const std::string& save : pendingSaves_) {
        log_.push_back("-- saved: " + save);
    }
    pendingSaves_.clear();
}

// emplace leaves a known piece's entry alone, so it keeps its first number; a new one gets the
// map's size plus one, so p3 when two are known.
std::string ReplayRun::PieceText(const CheBase* iPiece) {
    const auto [it, fresh] = names_.emplace(iPiece, static_cast<int>(names_.size()) + 1);
    static_cast<void>(fresh);
    // The order of the tests decides for a piece that answers to more than one: a boss that is
    // also a chief is shown as Boss.
    std::string kind = "Piece";
    if (iPiece->AsBoss() != nullptr) {
        kind = "Boss";
    } else if (iPiece->AsChief() != nullptr) {
        kind = "Chief";
    } else if (iPiece->AsChara() != nullptr) {
        kind = "Chara";
    } else if (iPiece->AsRsrc() != nullptr) {
        kind = "Rsrc";
    } else if (iPiece->AsBldng() != nullptr) {
        kind = "Bldng";
    }
    std::string text = "p" + std::to_string(it->second) + ":" + kind + "#" + std::to_string(iPiece->id);
    // Standing means that the place at the piece's stored position holds this very piece. One
    // whose place was taken by another is "(off)", though its own position is unchanged. The
    // bounds are tested before each lookup, as the position may lie outside.
    bool standing = false;
    if (iPiece->AsBldng() != nullptr) {
        text += "@slot" + std::to_string(iPiece->rowIdx);
        // Without a ChessEngine there are no slots to look in, so a building is then shown as
        // "(off)".
        const ChessEngine* chess = engine_->AsChessEngine();
        standing = chess != nullptr && iPiece->rowIdx >= 0 &&
                   static_cast<size_t>(iPiece->rowIdx) < chess->bldCheGrp.size() &&
                   chess->bldCheGrp[static_cast<size_t>(iPiece->rowIdx)] == iPiece;
    } else {
        text += "@" + std::to_string(iPiece->rowIdx) + "," + std::to_string(iPiece->colIdx);
        standing = engine_->IsOnBoard(iPiece->rowIdx, iPiece->colIdx) &&
                   engine_->GetChess(iPiece->rowIdx, iPiece->colIdx) == iPiece;
    }
    return standing ? text : text + "(off)";
}

// Picks the text by the value's exact type: 5 as int32_t gives 5, as uint32_t 5u and as float 5f,
// so a change of type alone shows in the log. Pointers are shown by what they point at.
std::string ReplayRun::ValueText(const EventValue& iValue) {
    const ChessEngine* chess = engine_->AsChessEngine();
    return std::visit(
        [&](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<T, int32_t>) {
                return std::to_string(value);
            } else if constexpr (std::is_same_v<T, uint32_t>) {
                return std::to_string(value) + "u";
            } else if constexpr (std::is_same_v<T, float>) {
                return FloatText(value) + "f";
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return Quoted(value);
            } else if constexpr (std::is_same_v<T, RsrcType>) {
                switch (value) {
                    case RsrcType::None:
                        return "RsrcType::None";
                    case RsrcType::Gold:
                        return "RsrcType::Gold";
                    case RsrcType::Wood:
                        return "RsrcType::Wood";
                    case RsrcType::Iron:
                        return "RsrcType::Iron";
                    default:
                        return "RsrcType(" + std::to_string(static_cast<int32_t>(value)) + ")";
                }
            } else if constexpr (std::is_same_v<T, proto::StageDegree>) {
                const std::string& name = proto::StageDegree_Name(value);
                // protobuf gives an empty name for a number the enum does not define; the number
                // itself is then logged.
                return name.empty() ? "StageDegree(" + std::to_string(static_cast<int32_t>(value)) + ")" : name;
            } else if constexpr (std::is_same_v<T, CellList>) {
                // Cells are parted by spaces because the comma stands inside a cell: (0,1) and
                // (2,3) give cells[0,1 2,3].
                std::string text = "cells[";
                for (size_t i = 0; i < value.size(); ++i) {
                    text += (i > 0 ? " " : "") + std::to_string(value[i][0]) + "," + std::to_string(value[i][1]);
                }
                return text + "]";
            } else if constexpr (std::is_same_v<T, const DramaConfig*>) {
                return RowText("Drama", value);
            } else if constexpr (std::is_same_v<T, const BuffConfig*>) {
                return RowText("Buff", value);
            } else if constexpr (std::is_same_v<T, const SupplyConfig*>) {
                return RowText("Supply", value);
            } else if constexpr (std::is_same_v<T, const BuildingConfig*>) {
                return RowText("Building", value);
            } else if constexpr (std::is_same_v<T, const SkillConfig*>) {
                return RowText("Skill", value);
            } else if constexpr (std::is_same_v<T, const RPGCmnCfg*>) {
                return RowText("RPGCmn", value);
            } else if constexpr (std::is_same_v<T, std::vector<const BuffConfig*>>) {
                return RowsText("Buff", value);
            } else if constexpr (std::is_same_v<T, std::vector<const RPGCmnCfg*>>) {
                return RowsText("RPGCmn", value);
            } else if constexpr (std::is_same_v<T, const Board*>) {
                if (value == nullptr) {
                    return "Board:null";
                }
                if (value != &engine_->chessBoard) {
                    return "Board(not the engine's)";
                }
                // Rows by columns, with the columns taken from the first row; a board without rows
                // gives 0x0.
                return "Board(" + std::to_string(value->size()) + "x" +
                       std::to_string(value->empty() ? 0 : value->front().size()) + ")";
            } else if constexpr (std::is_same_v<T, const std::vector<BaseSupply*>*>) {
                if (value == nullptr) {
                    return "Supplies:null";
                }
                // The address is compared, not the content, so even an equal copy of the engine's
                // list is marked as "other".
                std::string text =
                    chess != nullptr && value == &chess->supplyEffects ? "Supplies[" : "Supplies(other)[";
                for (size_t i = 0; i < value->size(); ++i) {
                    text += (i > 0 ? "," : "") + SupplyText(value->at(i));
                }
                return text + "]";
            } else if constexpr (std::is_same_v<T, const std::vector<const BuildingConfig*>*>) {
                if (value == nullptr) {
                    return "Buildings:null";
                }
                return (chess != nullptr && value == &chess->buildings ? "" : "other ") + RowsText("Buildings", *value);
            } else if constexpr (std::is_same_v<T, const std::vector<const SkillConfig*>*>) {
                return value == nullptr ? "Skills:null" : RowsText("Skills", *value);
            } else if constexpr (std::is_same_v<T, BaseSupply*>) {
                return value == nullptr ? "Supply:null" : "Supply" + SupplyText(value);
            } else {
                // A type added to EventValue without a branch above stops the build here.
                static_assert(std::is_same_v<T, CheBldng*>, "every kind of value needs a text");
                return value == nullptr ? "Bldng:null" : PieceText(value);
            }
        },
        iValue);
}

// A run whose set-up failed is already stopped, so no command is sent and the log ends in the
// error line. A ReplayError from Send passes through to the caller, and no log is returned.
std::vector<std::string> RunReplay(const Replay& iReplay) {
    ReplayRun run(iReplay);
    for (size_t i = 0; i < iReplay.commands.size() && !run.Stopped(); ++i) {
        run.Send(iReplay.commands[i], iReplay.Where(i));
    }
    return run.Log();
}

}  // namespace ReplayTest
