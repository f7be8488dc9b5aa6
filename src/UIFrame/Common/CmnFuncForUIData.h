#pragma once

// The data layer's part of the interface helpers: resource bytes, the text lookup and the
// filling of a description's parameter marks. The screens add the rest of CmnFuncForUI.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmont::CmnFuncForUI {

// The raw bytes of the text resource at iPath; throws ResourceError when there is none.
std::string GetBytes(std::string_view iPath);

// The Language text with this id in the player's language, every '_' shown as a line break.
// A missing id throws MissingIdError.
std::string GetGameString(int32_t id);

// Every occurrence of iFrom in iText replaced by iTo, in one pass: inserted text is never
// searched again, so iTo may contain iFrom.
std::string ReplaceAll(std::string_view iText, std::string_view iFrom, std::string_view iTo);

// Fills the marks "{n}" of a looked-up text with entry n of iParas in colour. Each '{' is
// tried in turn; a mark that is not a number or names no entry stays as it is. With
// iNegativeMarkValue, any negative mark shows that value instead (the effect range of
// buildings and supplies); without it a negative mark stays.
std::string FillPlaceholders(std::string_view iText, const std::vector<int32_t>& iParas,
                             std::optional<int32_t> iNegativeMarkValue = std::nullopt);

}  // namespace Velmont::CmnFuncForUI
