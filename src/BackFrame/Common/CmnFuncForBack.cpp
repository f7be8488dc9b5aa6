/*
 * Turns the bytes of a table resource into records of text fields, and single fields into numbers,
 * flags or lists. ReadCSV fetches the bytes through DataEnv, decodes them to UTF-8 and only then
 * splits them, so the splitter can look for its separators byte by byte. The parsers are separate
 * static steps that a caller applies to a field afterwards. They report malformed text as an empty
 * optional, while a missing resource is an exception. No state is kept between calls.
 */
#include "BackFrame/Common/CmnFuncForBack.h"

#include <limits>

#include "BackFrame/Common/DataEnv.h"
#include "BackFrame/Common/DataErrors.h"

namespace Velmont {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Narrows the view without copying, so the result is valid only as long as the text behind it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Appends one code point as one to four UTF-8 bytes. The lead byte carries the length mark and the
// top bits, and each further byte carries six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    // Surrogates and values above 10FFFF have no UTF-8 form, so they become the replacement
    // character U+FFFD. The decoders below rely on this and pass on bad units unchecked.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Goes through uint8_t because char may be signed, and a byte such as 0xFF would otherwise widen
// to a negative number in the shifts and comparisons.
uint8_t Byte(std::string_view s, size_t i) { return static_cast<uint8_t>(s[i]); }

std::string FromUtf16(std::string_view s, bool bigEndian) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    auto unit = [&](size_t at) -> uint32_t {
        return bigEndian ? (Byte(s, at) << 8) | Byte(s, at + 1) : (Byte(s, at + 1) << 8) | Byte(s, at);
    };
    while (i + 1 < s.size()) {
        uint32_t u = unit(i);
        i += 2;
        // A high surrogate joins the low one after it: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 1F600. If no low surrogate follows, the second unit is not consumed; the lone
        // one becomes U+FFFD and the next is decoded on its own.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size()) {
            const uint32_t low = unit(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                i += 2;
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
            }
        }
        AppendUtf8(out, u);
    }
    // An odd byte left at the end cannot form a unit and shows as one U+FFFD.
    if (i < s.size()) {
        AppendUtf8(out, 0xFFFD);
    }
    return out;
}

std::string FromUtf32(std::string_view s, bool bigEndian) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    for (; i + 3 < s.size(); i += 4) {
        // The top byte is widened to uint32_t before the shift by 24, since a promoted int would
        // overflow from 0x80 upwards.
        const uint32_t cp = bigEndian
            ? (uint32_t{Byte(s, i)} << 24) | (Byte(s, i + 1) << 16) | (Byte(s, i + 2) << 8) | Byte(s, i + 3)
            : (uint32_t{Byte(s, i + 3)} << 24) | (Byte(s, i + 2) << 16) | (Byte(s, i + 1) << 8) | Byte(s, i);
        AppendUtf8(out, cp);
    }
    // One to three leftover bytes together give a single U+FFFD.
    if (i < s.size()) {
        AppendUtf8(out, 0xFFFD);
    }
    return out;
}

bool StartsWith(std::string_view s, std::initializer_list<uint8_t> prefix) {
    if (s.size() < prefix.size()) {
        return false;
    }
    size_t i = 0;
    for (uint8_t b : prefix) {
        if (Byte(s, i++) != b) {
            return false;
        }
    }
    return true;
}

}  // namespace

CmnFuncForBack& CmnFuncForBack::Instance() {
    static CmnFuncForBack instance;
    return instance;
}

std::vector<CsvRecord> CmnFuncForBack::ReadCSV(std::string_view iFilePath) const {
    auto bytes = DataEnv::ReadTextResource(iFilePath);
    // No value means the path names nothing. An empty file is a value and gives zero records.
    if (!bytes) {
        throw ResourceError("no text resource at \"" + std::string(iFilePath) + "\"");
    }
    return SplitRecords(DecodeText(*bytes));
}

std::string CmnFuncForBack::DecodeText(std::string_view iBytes) {
    // UTF-32LE starts like UTF-16LE, so it is tested first.
    if (StartsWith(iBytes, {0xEF, 0xBB, 0xBF})) {
        return std::string(iBytes.substr(3));
    }
    if (StartsWith(iBytes, {0xFF, 0xFE, 0x00, 0x00})) {
        return FromUtf32(iBytes.substr(4), false);
    }
    if (StartsWith(iBytes, {0x00, 0x00, 0xFE, 0xFF})) {
        return FromUtf32(iBytes.substr(4), true);
    }
    if (StartsWith(iBytes, {0xFF, 0xFE})) {
        return FromUtf16(iBytes.substr(2), false);
    }
    if (StartsWith(iBytes, {0xFE, 0xFF})) {
        return FromUtf16(iBytes.substr(2), true);
    }
    // Without a mark the bytes are taken as UTF-8 and passed on unchecked.
    return std::string(iBytes);
}

// Takes one line per round of the outer loop and cuts it at each slash. Empty lines and empty
// fields are kept: "a//b" gives three fields, and a blank line gives a record with one empty
// field, so record positions still match line numbers.
std::vector<CsvRecord> CmnFuncForBack::SplitRecords(std::string_view iText) {
    std::vector<CsvRecord> records;
    size_t pos = 0;
    while (pos < iText.size()) {
        size_t end = pos;
        while (end < iText.size() && iText[end] != '\n' && iText[end] != '\r') {
            ++end;
        }
        const std::string_view line = iText.substr(pos, end - pos);
        CsvRecord fields;
        size_t start = 0;
        while (true) {
            const size_t slash = line.find('/', start);
            // The rest after the last slash is a field too, even when empty, so "a/" gives "a" and
            // "".
            if (slash == std::string_view::npos) {
                fields.emplace_back(line.substr(start));
                break;
            }
            fields.emplace_back(line.substr(start, slash - start));
            start = slash + 1;
        }
        records.push_back(std::move(fields));
        // "\r\n" is stepped over as one break; otherwise the "\n" would add an empty record after
        // each line.
        if (end < iText.size() && iText[end] == '\r' && end + 1 < iText.size() && iText[end + 1] == '\n') {
            pos = end + 2;
        } else {
            pos = end + 1;
        }
    }
    return records;
}

std::optional<int32_t> CmnFuncForBack::ParseInt(std::string_view iText) {
    std::string_view s = Trim(iText);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // Checked after each digit so that a long run of digits cannot overflow the int64_t. The
        // limit is one above the int32_t maximum because the sign is applied later: 2147483648
        // must pass here to allow -2147483648, and is refused below when positive.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<bool> CmnFuncForBack::ParseBool(std::string_view iText) {
    const std::string_view s = Trim(iText);
    // Only the text is lowered, so the word passed in must already be lower case.
    auto equalsNoCase = [&](std::string_view word) {
        if (s.size() != word.size()) {
            return false;
        }
        for (size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != word[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsNoCase("true")) {
        return true;
    }
    if (equalsNoCase("false")) {
        return false;
    }
    return std::nullopt;
}

namespace {

// Shared by both list parsers; strict decides only whether an empty piece is an error or is
// skipped. "1||2" gives 1 and 2 when lenient and no value when strict. Empty text is one empty
// piece, so it gives an empty list or no value respectively.
std::optional<std::vector<int32_t>> SplitList(std::string_view iText, bool strict) {
    std::vector<int32_t> values;
    size_t start = 0;
    while (true) {
        const size_t bar = iText.find('|', start);
        const std::string_view piece =
            iText.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        // A piece of white space is not empty, so it reaches ParseInt and fails the whole list in
        // both modes.
        if (!piece.empty() || strict) {
            auto value = CmnFuncForBack::ParseInt(piece);
            if (!value) {
                return std::nullopt;
            }
            values.push_back(*value);
        }
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    return values;
}

}  // namespace

std::optional<std::vector<int32_t>> CmnFuncForBack::ParseList(std::string_view iText) {
    return SplitList(iText, false);
}

std::optional<std::vector<int32_t>> CmnFuncForBack::ParseStrictList(std::string_view iText) {
    return SplitList(iText, true);
}

}  // namespace Velmont
