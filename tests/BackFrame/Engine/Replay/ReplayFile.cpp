/*
 * Converts between replay text and Replay values in both directions. Parser splits the text into
 * numbered lines and lets the current section decide what each line means: protobuf lines are
 * collected and parsed as a whole when their section ends, while command lines become Command
 * values at once. Its private methods share the section state, so headers must come in the order
 * input, optional record, commands. Errors leave as ReplayError with source and line. CommandText
 * and WriteReplay produce the same syntax the parser accepts, so the command words here must
 * change in both places together.
 */
#include "BackFrame/Engine/Replay/ReplayFile.h"

#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace ReplayTest {
namespace {

// The set has no newline because Parser has already split at those; it has the carriage return so
// that files with Windows line ends read the same. An all-blank line gives an empty view.
std::string_view Trim(std::string_view iText) {
    const size_t first = iText.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = iText.find_last_not_of(" \t\r");
    return iText.substr(first, last - first + 1);
}

// The words are views into iText and are valid only as long as it is. A run of blanks counts as
// one separator, so no word is ever empty.
std::vector<std::string_view> Words(std::string_view iText) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < iText.size()) {
        const size_t start = iText.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            break;
        }
        // The last word has no blank after it: the search then gives npos, the largest size_t, and
        // min turns that into the end of the text.
        const size_t end = std::min(iText.find_first_of(" \t", start), iText.size());
        words.push_back(iText.substr(start, end - start));
        at = end;
    }
    return words;
}

std::string StockName(Stock iStock) {
    switch (iStock) {
        case Stock::Gold:
            return "gold";
        case Stock::Wood:
            return "wood";
        case Stock::Iron:
            return "iron";
    }
    return "?";
}

std::string PosText(const Pos& iPos) { return std::to_string(iPos[0]) + "," + std::to_string(iPos[1]); }

// Keeps the first error of a text-format section.
class FirstError final : public google::protobuf::io::ErrorCollector {
public:
    // A parse may report several errors, and the later ones can be mere consequences of the first.
    // Line and column count from 0 within the text handed to protobuf, so CloseSection has to
    // shift them.
    void AddError(int iLine, google::protobuf::io::ColumnNumber iColumn, const std::string& iMessage) override {
        if (!found) {
            found = true;
            line = iLine;
            column = iColumn;
            message = iMessage;
        }
    }
    bool found = false;
    int line = 0;
    int column = 0;
    std::string message;
};

class Parser {
public:
    // The text is held as a view and not copied, so it must outlive the parser.
    Parser(std::string_view iText, const std::string& iSource) : text_(iText), source_(iSource) {}

    Replay Parse() {
        replay_.source = source_;
        size_t at = 0;
        int number = 0;
        while (at <= text_.size()) {
            const size_t end = std::min(text_.find('\n', at), text_.size());
            ++number;
            Line(number, text_.substr(at, end - at));
            if (end == text_.size()) {
                break;
            }
            at = end + 1;
        }
        // No header follows the last section, so a file that ends inside [input] or [record] gets
        // its protobuf text parsed here, before the checks for absent sections.
        CloseSection();
        if (!seenInput_) {
            throw ReplayError(source_ + ": no [input] section");
        }
        if (!seenCommands_) {
            throw ReplayError(source_ + ": no [commands] section");
        }
        // Moves the result out, so a Parser is good for one Parse call.
        return std::move(replay_);
    }

private:
    enum class Section { None, Input, Record, Commands };

    [[noreturn]] void Fail(int iLine, const std::string& iWhat, std::string_view iLineText) const {
        throw ReplayError(source_ + ":" + std::to_string(iLine) + ": " + iWhat + " in \"" +
                          std::string(Trim(iLineText)) + "\"");
    }

    void Line(int iNumber, std::string_view iLine) {
        const std::string_view trimmed = Trim(iLine);
        // Headers are recognised before the section is looked at, so a protobuf line cannot begin
        // with a square bracket: it would be taken for a header and refused as unknown.
        if (!trimmed.empty() && trimmed.front() == '[') {
            Header(iNumber, trimmed);
            return;
        }
        switch (section_) {
            case Section::None:
                if (!trimmed.empty() && trimmed.front() != '#') {
                    Fail(iNumber, "text before the [input] section", iLine);
                }
                return;
            case Section::Input:
            case Section::Record:
                // The line goes in untrimmed, and blank and comment lines go in too. Both keep
                // protobuf's line and column counts in step with the file.
                protoText_ += std::string(iLine) + "\n";
                if (!trimmed.empty() && trimmed.front() != '#') {
                    lastContentLine_ = iNumber;
                }
                return;
            case Section::Commands:
                CommandLine(iNumber, iLine);
                return;
        }
    }

    // The whole trimmed line must equal the header, so even a comment behind it makes the section
    // unknown. All checks run before any state changes.
    void Header(int iNumber, std::string_view iHeader) {
        Section next = Section::None;
        bool* seen = nullptr;
        if (iHeader == "[input]") {
            next = Section::Input;
            seen = &seenInput_;
        } else if (iHeader == "[record]") {
            next = Section::Record;
            seen = &seenRecord_;
        } else if (iHeader == "[commands]") {
            next = Section::Commands;
            seen = &seenCommands_;
        } else {
            Fail(iNumber, "unknown section (expected [input], [record] or [commands])", iHeader);
        }
        // Fail does not return, so seen points at one of the three flags here.
        if (*seen) {
            Fail(iNumber, "a second " + std::string(iHeader) + " section", iHeader);
        }
        if (next != Section::Input && !seenInput_) {
            Fail(iNumber, std::string(iHeader) + " before the [input] section", iHeader);
        }
        if (next == Section::Record && seenCommands_) {
            Fail(iNumber, "[record] after the [commands] section", iHeader);
        }
        // Must run before the assignments below: it still needs the old section, its first line
        // and its collected text.
        CloseSection();
        *seen = true;
        section_ = next;
        sectionLine_ = iNumber;
        // Starts at the header itself, so an error in a section without content is reported at the
        // header line.
        lastContentLine_ = iNumber;
        protoText_.clear();
    }

    // Parses the text-format section that has just ended.
    void CloseSection() {
        if (section_ != Section::Input && section_ != Section::Record) {
            return;
        }
        google::protobuf::Message* message = nullptr;
        if (section_ == Section::Input) {
            message = &replay_.input;
        } else {
            // A [record] header with nothing under it still gives a record, an empty one. That
            // differs from having no record at all, and operator== tells the two apart.
            replay_.record.emplace();
            message = &*replay_.record;
        }
        FirstError errors;
        google::protobuf::TextFormat::Parser parser;
        parser.RecordErrorsTo(&errors);
        // An empty text is valid and leaves the message at its defaults.
        if (!parser.ParseFromString(protoText_, message) || errors.found) {
            // Some errors (an unknown enumeration value at the end) are reported where the
            // next token would start: past the section's last line.
            const int line = sectionLine_ + 1 + errors.line;
            const std::string name = section_ == Section::Input ? "[input]" : "[record]";
            const std::string what = errors.found ? errors.message : "not a " + message->GetTypeName();
            const std::string where = line > lastContentLine_ ? std::to_string(lastContentLine_) + ": " + name
                                                              : std::to_string(line) + ": " + name + " column " +
                                                                    std::to_string(errors.column + 1);
            throw ReplayError(source_ + ":" + where + ": " + what);
        }
    }

    // Takes plain decimal digits only. from_chars accepts no blanks, plus sign or, for an unsigned
    // type, minus sign, and reports 4294967296 as out of range.
    uint32_t Number(int iLine, std::string_view iLineText, std::string_view iWord) const {
        uint32_t value = 0;
        const auto [end, ec] = std::from_chars(iWord.data(), iWord.data() + iWord.size(), value);
        // The end check refuses words that only begin with a number: "3.5" stops at the point with
        // the value 3.
        if (iWord.empty() || ec != std::errc() || end != iWord.data() + iWord.size()) {
            Fail(iLine, "bad number \"" + std::string(iWord) + "\" (a whole number from 0 to 4294967295)", iLineText);
        }
        return value;
    }

    Pos Cell(int iLine, std::string_view iLineText, std::string_view iWord) const {
        const size_t comma = iWord.find(',');
        if (comma == std::string_view::npos) {
            Fail(iLine, "bad cell \"" + std::string(iWord) + "\" (row,column)", iLineText);
        }
        // Splits at the first comma and leaves the rest to Number: "5," fails on an empty column,
        // "3,4,5" on the column "4,5".
        return Pos{Number(iLine, iLineText, iWord.substr(0, comma)), Number(iLine, iLineText, iWord.substr(comma + 1))};
    }

    // iCount leaves out the command word itself. iWords must not be empty, or the subtraction
    // would wrap around; CommandLine returns early on an empty line.
    void Parts(int iLine, std::string_view iLineText, const std::vector<std::string_view>& iWords, size_t iCount,
               const char* iWhat) const {
        if (iWords.size() - 1 != iCount) {
            Fail(iLine,
                 std::string(iWords.size() - 1 < iCount ? "missing part" : "too many parts") + ": " +
                     std::string(iWords.front()) + " takes " + iWhat,
                 iLineText);
        }
    }

    void CommandLine(int iNumber, std::string_view iLine) {
        // Cuts a trailing comment. Without a '#' find gives npos and substr keeps the whole line.
        // Errors still quote the full line, comment included.
        const std::string_view text = Trim(iLine.substr(0, iLine.find('#')));
        if (text.empty()) {
            return;
        }
        const std::vector<std::string_view> words = Words(text);
        const std::string_view name = words.front();
        // Call this only after the word count is checked; otherwise at() would throw
        // std::out_of_range in place of a ReplayError with a line.
        const auto number = [&](size_t iIndex) { return Number(iNumber, iLine, words.at(iIndex)); };
        Command command;
        if (name == "move") {
            Parts(iNumber, iLine, words, 4, "old row, old column, new row, new column");
            command = MoveCmd{{number(1), number(2)}, {number(3), number(4)}};
        } else if (name == "battle" || name == "renew" || name == "recall") {
            Parts(iNumber, iLine, words, 0, "nothing");
            // The branches have different types, so the first two are wrapped in Command to give
            // the conditional a common type.
            command = name == "battle" ? Command(BattleCmd{}) : name == "renew" ? Command(RenewCmd{}) : RecallCmd{};
        } else if (name == "build") {
            Parts(iNumber, iLine, words, 2, "a building row and a slot row");
            command = BuildCmd{number(1), number(2)};
        } else if (name == "supply") {
            // A card sent with fewer cells than it has target kinds (even none) is still paid
            // and counted, so the format keeps it.
            if (words.size() < 2) {
                Fail(iNumber, "missing part: supply takes a supply row and the picked row,column cells", iLine);
            }
            SupplyCmd supply{number(1), {}};
            for (size_t i = 2; i < words.size(); ++i) {
                supply.targets.push_back(Cell(iNumber, iLine, words[i]));
            }
            command = std::move(supply);
        } else if (name == "effect") {
            // Handled before the count check, so that "effect 7 skill" is told about the wrong
            // word and not about too many parts.
            if (words.size() == 3 && words[2] != "rpg") {
                Fail(iNumber, "effect takes \"rpg\" after its row, not \"" + std::string(words[2]) + "\"", iLine);
            }
            // Three words are fine by now. Anything else must be exactly two, so "effect" alone
            // lacks a part and "effect 7 rpg 1" has too many.
            if (words.size() != 3) {
                Parts(iNumber, iLine, words, 1, "an effect row and optionally \"rpg\"");
            }
            command = EffectCmd{number(1), words.size() == 3};
        } else if (name == "award") {
            Parts(iNumber, iLine, words, 2, "gold, wood or iron and an amount");
            AwardCmd award;
            if (words[1] == "gold") {
                award.stock = Stock::Gold;
            } else if (words[1] == "wood") {
                award.stock = Stock::Wood;
            } else if (words[1] == "iron") {
                award.stock = Stock::Iron;
            } else {
                Fail(iNumber, "award takes gold, wood or iron, not \"" + std::string(words[1]) + "\"", iLine);
            }
            const uint32_t amount = number(2);
            // Number allows the full uint32_t range but the amount is an int32_t, so 3000000000 is
            // refused here before the cast could change it.
            if (amount > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
                Fail(iNumber, "award amount " + std::to_string(amount) + " is above 2147483647", iLine);
            }
            award.amount = static_cast<int32_t>(amount);
            command = award;
        } else {
            Fail(iNumber, "unknown command \"" + std::string(name) + "\"", iLine);
        }
        // The two vectors grow together: commandLines[i] is the line of commands[i], which Where
        // relies on.
        replay_.commands.push_back(std::move(command));
        replay_.commandLines.push_back(iNumber);
    }

    std::string_view text_;
    std::string source_;
    Replay replay_;
    Section section_ = Section::None;
    int sectionLine_ = 0;
    // The last line of the section with more than blanks or a comment.
    int lastContentLine_ = 0;
    bool seenInput_ = false;
    bool seenRecord_ = false;
    bool seenCommands_ = false;
    std::string protoText_;
};

std::string ProtoText(const google::protobuf::Message& iMessage) {
    std::string text;
    if (!google::protobuf::TextFormat::PrintToString(iMessage, &text)) {
        throw ReplayError("cannot print a " + iMessage.GetTypeName() + " in text format");
    }
    return text;
}

}  // namespace

// The counterpart of Parser::CommandLine: words and argument order must match it, or a written
// replay would not read back.
std::string CommandText(const Command& iCommand) {
    return std::visit(
        [](const auto& command) -> std::string {
            using T = std::decay_t<decltype(command)>;
            if constexpr (std::is_same_v<T, MoveCmd>) {
                return "move " + std::to_string(command.from[0]) + " " + std::to_string(command.from[1]) + " " +
                       std::to_string(command.to[0]) + " " + std::to_string(command.to[1]);
            } else if constexpr (std::is_same_v<T, BattleCmd>) {
                return "battle";
            } else if constexpr (std::is_same_v<T, BuildCmd>) {
                return "build " + std::to_string(command.id) + " " + std::to_string(command.slot);
            } else if constexpr (std::is_same_v<T, SupplyCmd>) {
                std::string text = "supply " + std::to_string(command.id);
                for (const Pos& target : command.targets) {
                    text += " " + PosText(target);
                }
                return text;
            } else if constexpr (std::is_same_v<T, EffectCmd>) {
                return "effect " + std::to_string(command.id) + (command.rpg ? " rpg" : "");
            } else if constexpr (std::is_same_v<T, RenewCmd>) {
                return "renew";
            } else if constexpr (std::is_same_v<T, RecallCmd>) {
                return "recall";
            } else {
                // A type added to Command without a branch above stops the build here, so it
                // cannot be written as an award.
                static_assert(std::is_same_v<T, AwardCmd>, "every command needs a text");
                return "award " + StockName(command.stock) + " " + std::to_string(command.amount);
            }
        },
        iCommand);
}

// The index counts from 0, the fallback text from 1: index 4 gives "command 5". The fallback also
// serves commands appended after parsing, which have no line.
std::string Replay::Where(size_t iIndex) const {
    if (!source.empty() && iIndex < commandLines.size()) {
        return source + ":" + std::to_string(commandLines[iIndex]);
    }
    return "command " + std::to_string(iIndex + 1);
}

bool operator==(const Replay& iLeft, const Replay& iRight) {
    using google::protobuf::util::MessageDifferencer;
    if (!MessageDifferencer::Equals(iLeft.input, iRight.input) ||
        iLeft.record.has_value() != iRight.record.has_value()) {
        return false;
    }
    // The presence of both records was compared above, so if the left one exists the right one
    // does too.
    if (iLeft.record && !MessageDifferencer::Equals(*iLeft.record, *iRight.record)) {
        return false;
    }
    return iLeft.commands == iRight.commands;
}

Replay ParseReplay(std::string_view iText, const std::string& iSource) { return Parser(iText, iSource).Parse(); }

// Only the file name goes into parse errors, so they read the same wherever the tree lies; a
// failure to open gives the full path.
Replay ReadReplay(const std::filesystem::path& iPath) {
    std::ifstream in(iPath, std::ios::binary);
    if (!in) {
        throw ReplayError(iPath.string() + ": cannot open the replay");
    }
    // An empty file ends up as an empty text and fails in the parser for its absent [input]
    // section.
    std::ostringstream text;
    text << in.rdbuf();
    return ParseReplay(text.str(), iPath.filename().string());
}

// The sections go out in the order Header demands. Comment lines may stand above [input] because
// each starts with '#'. The source and line numbers are not written.
std::string WriteReplay(const Replay& iReplay, const std::vector<std::string>& iComment) {
    std::string text;
    for (const std::string& line : iComment) {
        text += line.empty() ? "#\n" : "# " + line + "\n";
    }
    // Text format ends each field line with a newline, so the next header starts on its own line.
    // An empty message prints nothing.
    text += "[input]\n" + ProtoText(iReplay.input);
    if (iReplay.record) {
        text += "[record]\n" + ProtoText(*iReplay.record);
    }
    text += "[commands]\n";
    for (const Command& command : iReplay.commands) {
        text += CommandText(command) + "\n";
    }
    return text;
}

}  // namespace ReplayTest
