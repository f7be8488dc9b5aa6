#pragma once

#include "Platform/Core/Math.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// "key=value" lines; '#' starts a comment line, blank lines are skipped, spaces around keys and
// values are dropped. Used by the small manifests (videos) and the services configuration.
class KeyValueFile {
public:
    // Throws std::runtime_error naming iSource and the line for a line without '=', an empty key
    // or a key given twice.
    static KeyValueFile Parse(std::string_view iText, std::string iSource);

    const std::string& Source() const { return source; }
    bool Has(std::string_view iKey) const;
    std::optional<std::string> Get(std::string_view iKey) const;
    std::string GetOr(std::string_view iKey, std::string iFallback) const;
    // Throw std::runtime_error naming the source, the key and its line when the value is not a
    // number in [iMin, iMax]; the fallback when the key is absent.
    int GetInt(std::string_view iKey, int iFallback, int iMin, int iMax) const;
    float GetFloat(std::string_view iKey, float iFallback, float iMin, float iMax) const;
    const std::map<std::string, std::string, std::less<>>& Values() const { return values; }

    // Strict number parsing: the whole text must be the number.
    static std::optional<int> ParseInt(std::string_view iText);
    static std::optional<float> ParseFloat(std::string_view iText);
    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> ParseColor(std::string_view iText);
    // "WxH" with both positive.
    static std::optional<std::pair<int, int>> ParseSize(std::string_view iText);

private:
    template <class Number, class Parser>
    Number GetNumber(std::string_view iKey, Number iFallback, Number iMin, Number iMax, Parser iParse,
                     const char* iWhat) const;

    std::string source;
    std::map<std::string, std::string, std::less<>> values;
    std::map<std::string, int, std::less<>> lines;
};

}  // namespace Platform
