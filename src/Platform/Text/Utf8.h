#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 helpers for text that comes from tables, the save file or the keyboard. Malformed bytes
// never stop the game: each one decodes as U+FFFD.
namespace Platform::Utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

std::u32string Decode(std::string_view iText);
void Append(std::string& ioText, char32_t iCodepoint);
std::string Encode(std::u32string_view iText);
size_t CodepointCount(std::string_view iText);
// The first iMaxCodepoints code points of iText (whole code points only).
std::string Truncate(std::string_view iText, size_t iMaxCodepoints);

}  // namespace Platform::Utf8
