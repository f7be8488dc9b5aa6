/*
 * Turns key=value text into two maps with the same keys, one from key to value and one from key to
 * the line it stood on. Parse fills both or throws at the first bad line, so a finished object
 * holds no duplicates and no empty keys. The typed getters run the stored text through the static
 * parsers, which also serve callers without a file, and use the line map only to word their
 * errors.
 */
#include "Platform/Resources/KeyValueFile.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace Platform {
namespace {

std::string_view Trim(std::string_view iText) {
    // '\r' is in the set so that text with CRLF line ends parses the same, since getline removes
    // only the '\n'.
    const size_t begin = iText.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    const size_t end = iText.find_last_not_of(" \t\r");
    return iText.substr(begin, end - begin + 1);
}

}  // namespace

KeyValueFile KeyValueFile::Parse(std::string_view iText, std::string iSource) {
    KeyValueFile file;
    file.source = std::move(iSource);
    std::istringstream in{std::string(iText)};
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string_view line = Trim(raw);
        // '#' counts only as the first character after trimming, so "color=#FF0000" is an ordinary
        // pair.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c". The value may
        // be empty; the key may not.
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            throw std::runtime_error(file.source + " line " + std::to_string(lineNumber) + ": expected key=value");
        }
        const std::string key(Trim(line.substr(0, eq)));
        if (key.empty()) {
            throw std::runtime_error(file.source + " line " + std::to_string(lineNumber) + ": empty key");
        }
        if (file.values.count(key) != 0) {
            throw std::runtime_error(file.source + " line " + std::to_string(lineNumber) + ": \"" + key +
                                     "\" given twice");
        }
        file.values.emplace(key, std::string(Trim(line.substr(eq + 1))));
        file.lines.emplace(key, lineNumber);
    }
    return file;
}

bool KeyValueFile::Has(std::string_view iKey) const { return values.find(iKey) != values.end(); }

std::optional<std::string> KeyValueFile::Get(std::string_view iKey) const {
    const auto it = values.find(iKey);
    if (it == values.end()) {
        return std::nullopt;
    }
    return it->second;
}

// The fallback is for an absent key only; a key given as "name=" returns its empty value.
std::string KeyValueFile::GetOr(std::string_view iKey, std::string iFallback) const {
    return Get(iKey).value_or(std::move(iFallback));
}

// Shared by GetInt and GetFloat, which differ in the parser and the wording. The fallback is
// returned without a range check, so it may lie outside [iMin, iMax] to mark an absent key.
template <class Number, class Parser>
Number KeyValueFile::GetNumber(std::string_view iKey, Number iFallback, Number iMin, Number iMax, Parser iParse,
                               const char* iWhat) const {
    const auto it = values.find(iKey);
    if (it == values.end()) {
        return iFallback;
    }
    const std::optional<Number> value = iParse(it->second);
    if (!value || *value < iMin || *value > iMax) {
        // lines.at cannot miss: Parse adds each key to both maps together.
        throw std::runtime_error(source + " line " + std::to_string(lines.at(it->first)) + ": " + it->first +
                                 " = \"" + it->second + "\" is not " + iWhat + " from " + std::to_string(iMin) +
                                 " to " + std::to_string(iMax));
    }
    return *value;
}

int KeyValueFile::GetInt(std::string_view iKey, int iFallback, int iMin, int iMax) const {
    return GetNumber(iKey, iFallback, iMin, iMax, ParseInt, "a whole number");
}

float KeyValueFile::GetFloat(std::string_view iKey, float iFallback, float iMin, float iMax) const {
    return GetNumber(iKey, iFallback, iMin, iMax, ParseFloat, "a number");
}

std::optional<int> KeyValueFile::ParseInt(std::string_view iText) {
    int value = 0;
    const char* end = iText.data() + iText.size();
    const auto [ptr, ec] = std::from_chars(iText.data(), end, value);
    // from_chars takes no leading space or '+', and reports overflow through ec. Comparing ptr
    // with end refuses trailing text: "12px" stops at 'p'.
    if (iText.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> KeyValueFile::ParseFloat(std::string_view iText) {
    float value = 0;
    const char* end = iText.data() + iText.size();
    const auto [ptr, ec] = std::from_chars(iText.data(), end, value);
    // from_chars also reads "inf" and "nan". Both are refused here, because a NaN would pass the
    // range test in GetNumber.
    if (iText.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<Color> KeyValueFile::ParseColor(std::string_view iText) {
    if (iText.size() != 7 && iText.size() != 9) {
        return std::nullopt;
    }
    if (iText.front() != '#') {
        return std::nullopt;
    }
    float channels[4] = {0, 0, 0, 1};
    // Each step reads two hex digits, and i / 2 maps i = 1, 3, 5, 7 to channels 0 to 3. "#FF8000"
    // gives 1.0, 128 / 255 = 0.502 and 0, with alpha left at 1. The ptr test refuses a pair such
    // as "4G", where only one digit is read.
    for (size_t i = 1; i < iText.size(); i += 2) {
        unsigned value = 0;
        const auto [ptr, ec] = std::from_chars(iText.data() + i, iText.data() + i + 2, value, 16);
        if (ec != std::errc() || ptr != iText.data() + i + 2) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<float>(value) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<std::pair<int, int>> KeyValueFile::ParseSize(std::string_view iText) {
    const size_t x = iText.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    // Splitting at the first 'x' is enough: "320x180x2" leaves "180x2" as the height, which
    // ParseInt refuses.
    const std::optional<int> w = ParseInt(iText.substr(0, x));
    const std::optional<int> h = ParseInt(iText.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) {
        return std::nullopt;
    }
    return std::make_pair(*w, *h);
}

}  // namespace Platform
