#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// An 8-bit RGBA colour as the text engine draws it.
struct TextRgba {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    bool operator==(const TextRgba&) const = default;
};

// A stretch of text with one style. An empty colour or size means "the text's own".
struct RichTextRun {
    std::u32string text;
    std::optional<TextRgba> color;
    std::optional<int> size;
    bool operator==(const RichTextRun&) const = default;
};

// The markup our texts use: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> and <size=N> ... </size>,
// nested. Anything else that looks like a tag, a closing tag without its opening one and an opening
// tag that is never closed stay in the text as typed, so a player's name such as "<Unnamed>" shows as
// it is and markup never leaks into the rest of a line.
class RichText {
public:
    static constexpr int kMaxSize = 500;

    static std::vector<RichTextRun> Parse(std::string_view iUtf8);
    // The text without style: the whole string as one run.
    static std::vector<RichTextRun> Plain(std::string_view iUtf8);
    // The visible characters of a marked-up string (what Parse would show), as UTF-8.
    static std::string StripTags(std::string_view iUtf8);
};

}  // namespace Platform
