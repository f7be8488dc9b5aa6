#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmont {

using CsvRecord = std::vector<std::string>;

// The table reader: '/'-separated records, one per line, no header, quoting or trimming.
class CmnFuncForBack {
public:
    static CmnFuncForBack& Instance();

    // The records of the table at a resource path, in file order. A missing resource throws.
    std::vector<CsvRecord> ReadCSV(std::string_view iFilePath) const;

    // Text of a table file as UTF-8: a byte-order mark picks the encoding and is dropped.
    static std::string DecodeText(std::string_view iBytes);
    // Lines split at "\r\n", "\n" or "\r" (a final break adds no record), fields at every '/'.
    static std::vector<CsvRecord> SplitRecords(std::string_view iText);

    // Signed 32-bit decimal: white space around, an optional sign, at least one digit.
    static std::optional<int32_t> ParseInt(std::string_view iText);
    // "true" or "false" in any letter case, white space around allowed.
    static std::optional<bool> ParseBool(std::string_view iText);
    // '|'-separated integers; empty pieces are skipped. No value when a piece is malformed.
    static std::optional<std::vector<int32_t>> ParseList(std::string_view iText);
    // '|'-separated integers where every piece must be a number (no empty pieces, not empty).
    static std::optional<std::vector<int32_t>> ParseStrictList(std::string_view iText);
};

}  // namespace Velmont
