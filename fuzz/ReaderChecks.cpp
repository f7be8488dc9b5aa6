/*
 * Tests the table reader by comparing it with small independent versions of its rules. CheckReader
 * decodes the bytes once, splits the decoded text into records, rebuilds the text from them, then
 * runs the parsers on the fields of the first records. The Reference functions return an empty
 * optional where a parser has to refuse, so acceptance and value are compared together. Nothing is
 * kept between calls, and the first disagreement aborts through Check.
 */
#include "ReaderChecks.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BackFrame/Common/CmnFuncForBack.h"
#include "FuzzSupport.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

namespace FuzzSupport {

using Velmont::CmnFuncForBack;
namespace UI = Velmont::CmnFuncForUI;

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// The integer rule written a second way, over std::from_chars.
std::optional<int32_t> ReferenceInt(std::string_view iText) {
    std::string_view s = Trim(iText);
    // from_chars takes a minus but no plus, so one plus is dropped by hand; without the inner test
    // "+-5" would then read as -5. "++5" is refused by from_chars itself.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') {
            return std::nullopt;
        }
    }
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // A lone "+" or blank text ends up empty here, "12x" stops before the end and "2147483648"
    // reports a range error; all three give no value.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

// Case is folded for ASCII letters only, after trimming: " TRUE " gives true, while "1" and the
// empty text give no value.
std::optional<bool> ReferenceBool(std::string_view iText) {
    std::string lower(Trim(iText));
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    return std::nullopt;
}

std::optional<std::vector<int32_t>> ReferenceList(std::string_view iText, bool iStrict) {
    std::vector<int32_t> values;
    std::string piece;
    for (size_t i = 0; i <= iText.size(); ++i) {
        if (i < iText.size() && iText[i] != '|') {
            piece += iText[i];
            continue;
        }
        // Lenient mode skips empty pieces, strict mode hands them to ReferenceInt, which refuses
        // them: "1||2" gives 1 and 2 or nothing at all, and an empty text gives an empty list or
        // nothing. A piece of blanks is not empty, so both modes refuse it.
        if (!piece.empty() || iStrict) {
            const auto value = ReferenceInt(piece);
            if (!value) {
                return std::nullopt;
            }
            values.push_back(*value);
        }
        piece.clear();
    }
    return values;
}

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<uint8_t>(s[i]);
        size_t extra = 0;
        uint32_t cp = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return false;
        }
        // The bytes left include the lead, so a two-byte sequence needs two: with one left, 1 <= 1
        // means it is cut off.
        if (s.size() - i <= extra) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(s[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Smallest code point that needs this length; C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        const uint32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

void CheckReader(std::string_view iBytes) {
    const std::string text = CmnFuncForBack::DecodeText(iBytes);
    using namespace std::string_view_literals;
    // The sv suffix keeps the length, which the UTF-32 mark needs because it starts with zero
    // bytes. FF FE also matches the start of the little-endian UTF-32 mark.
    if (StartsWith(iBytes, "\xEF\xBB\xBF"sv)) {
        Check(text == iBytes.substr(3), "a UTF-8 byte-order mark is dropped and nothing else changes");
    } else if (StartsWith(iBytes, "\xFF\xFE"sv) || StartsWith(iBytes, "\xFE\xFF"sv) ||
               StartsWith(iBytes, "\x00\x00\xFE\xFF"sv)) {
        Check(IsValidUtf8(text), "a UTF-16 or UTF-32 file decodes to valid UTF-8");
    } else {
        Check(text == iBytes, "a file without byte-order mark is taken as it is");
    }

    const std::vector<Velmont::CsvRecord> records = CmnFuncForBack::SplitRecords(text);
    // Rejoining the records gives the text back with every line break as "\n" and no
    // final break: nothing is lost, trimmed or split twice.
    std::string normalised;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            normalised += '\n';
            // A pair counts as one break: "a\r\nb\rc\n" becomes a, b and c on three lines, which
            // must match three records.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            normalised += text[i];
        }
    }
    // Just one final break goes: "a\n\n" keeps one and has to give two records, the second with an
    // empty field.
    if (!normalised.empty() && normalised.back() == '\n') {
        normalised.pop_back();
    }
    std::string joined;
    for (size_t r = 0; r < records.size(); ++r) {
        Check(!records[r].empty(), "every record has at least one field");
        if (r > 0) {
            joined += '\n';
        }
        for (size_t f = 0; f < records[r].size(); ++f) {
            if (f > 0) {
                joined += '/';
            }
            joined += records[r][f];
        }
    }
    Check(joined == normalised, "records rejoin to the text");
    const size_t breaks = static_cast<size_t>(std::count(normalised.begin(), normalised.end(), '\n'));
    // A text of a single break is normalised to nothing yet is one record, so the zero case asks
    // about text, not normalised.
    Check(records.size() == (text.empty() ? 0 : breaks + 1), "one record per line");

    // The field rules on the first records only: long files add length, not new cases.
    for (size_t r = 0; r < records.size() && r < 24; ++r) {
        for (const std::string& field : records[r]) {
            Check(field.find('/') == std::string::npos && field.find('\n') == std::string::npos &&
                      field.find('\r') == std::string::npos,
                  "no field holds a separator", field);
            Check(CmnFuncForBack::ParseInt(field) == ReferenceInt(field), "integer rule", field);
            Check(CmnFuncForBack::ParseBool(field) == ReferenceBool(field), "boolean rule", field);
            Check(CmnFuncForBack::ParseList(field) == ReferenceList(field, false), "list rule", field);
            Check(CmnFuncForBack::ParseStrictList(field) == ReferenceList(field, true), "strict list rule", field);
            if (field.find('{') == std::string::npos) {
                Check(UI::FillPlaceholders(field, {1, 2}, 3) == field, "a text without marks is left as it is",
                      field);
            }
        }
    }
}

}  // namespace FuzzSupport
