/*
 * Turns UTF-8 text with colour and size tags into runs of a single style. Parse decodes the text,
 * Tokenize splits it into literal text and recognised tags, MatchTags marks the tags that form
 * pairs, and a last walk over the tokens tracks the current style with one stack of colours and
 * one of sizes. Matching has to finish before that walk, because whether an opening tag takes
 * effect depends on what comes after it.
 */
#include "Platform/Text/RichText.h"

#include "Platform/Text/Utf8.h"

#include <cstddef>

namespace Platform {
namespace {

enum class TagKind { Color, Size };

// A piece of the input. The colour matters only for an opening colour tag and the size only for an
// opening size tag; matched stays false for text and for tags without a partner.
struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    std::u32string text;  // the characters as typed (also for tags, in case they stay literal)
    TagKind kind = TagKind::Color;
    TextRgba color;
    int size = 0;
    bool matched = false;
};

int HexValue(char32_t c) {
    if (c >= U'0' && c <= U'9') {
        return static_cast<int>(c - U'0');
    }
    if (c >= U'a' && c <= U'f') {
        return static_cast<int>(c - U'a') + 10;
    }
    if (c >= U'A' && c <= U'F') {
        return static_cast<int>(c - U'A') + 10;
    }
    return -1;
}

// Six digits leave alpha at 255 and eight set it; another length or a bad digit gives no colour.
// "FF8000" becomes 255, 128, 0, 255, where the pair "80" is 8 * 16 + 0 = 128.
std::optional<TextRgba> ParseHexColor(std::u32string_view iHex) {
    if (iHex.size() != 6 && iHex.size() != 8) {
        return std::nullopt;
    }
    uint8_t channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < iHex.size(); i += 2) {
        const int hi = HexValue(iHex[i]);
        const int lo = HexValue(iHex[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return TextRgba{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<int> ParseSize(std::u32string_view iDigits) {
    // Four digits at most keep the value under 10000, so it cannot overflow before the range
    // check. "0500" is accepted as 500, while "501" is refused.
    if (iDigits.empty() || iDigits.size() > 4) {
        return std::nullopt;
    }
    int value = 0;
    for (char32_t c : iDigits) {
        if (c < U'0' || c > U'9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<int>(c - U'0');
    }
    if (value <= 0 || value > RichText::kMaxSize) {
        return std::nullopt;
    }
    return value;
}

// Recognises the inside of <...>; false for anything that is not one of our tags.
bool ClassifyTag(std::u32string_view iInside, Token& oToken) {
    static constexpr std::u32string_view kColor = U"color=#";
    static constexpr std::u32string_view kSize = U"size=";
    if (iInside == U"/color") {
        oToken.type = Token::Type::Close;
        oToken.kind = TagKind::Color;
        return true;
    }
    if (iInside == U"/size") {
        oToken.type = Token::Type::Close;
        oToken.kind = TagKind::Size;
        return true;
    }
    // substr stops at the end of the text, so an inside shorter than the prefix just compares
    // unequal.
    if (iInside.substr(0, kColor.size()) == kColor) {
        if (auto color = ParseHexColor(iInside.substr(kColor.size()))) {
            oToken.type = Token::Type::Open;
            oToken.kind = TagKind::Color;
            oToken.color = *color;
            return true;
        }
        return false;
    }
    if (iInside.substr(0, kSize.size()) == kSize) {
        if (auto size = ParseSize(iInside.substr(kSize.size()))) {
            oToken.type = Token::Type::Open;
            oToken.kind = TagKind::Size;
            oToken.size = *size;
            return true;
        }
    }
    return false;
}

std::vector<Token> Tokenize(const std::u32string& iText) {
    std::vector<Token> tokens;
    auto appendText = [&tokens](std::u32string_view iPiece) {
        // Neighbouring literal pieces share one token, so a rejected '<' does not split the text
        // around it. An empty piece after a tag still makes a token, which emit drops later.
        if (tokens.empty() || tokens.back().type != Token::Type::Text) {
            tokens.push_back(Token{});
        }
        tokens.back().text.append(iPiece);
    };
    size_t pos = 0;
    while (pos < iText.size()) {
        const size_t open = iText.find(U'<', pos);
        if (open == std::u32string::npos) {
            appendText(std::u32string_view(iText).substr(pos));
            break;
        }
        appendText(std::u32string_view(iText).substr(pos, open - pos));
        const size_t close = iText.find(U'>', open + 1);
        if (close == std::u32string::npos) {
            // Without a '>' ahead no later '<' can start a tag either, so the whole rest is
            // literal.
            appendText(std::u32string_view(iText).substr(open));
            break;
        }
        Token tag;
        const std::u32string_view inside = std::u32string_view(iText).substr(open + 1, close - open - 1);
        if (ClassifyTag(inside, tag)) {
            tag.text = iText.substr(open, close - open + 1);
            tokens.push_back(std::move(tag));
            pos = close + 1;
        } else {
            // Only the '<' is literal: a real tag may start right after it ("<<size=3>").
            appendText(U"<");
            pos = open + 1;
        }
    }
    return tokens;
}

// Pairs each closing tag with the innermost open tag of its kind that is still open above it;
// a closing tag of another kind than the innermost open one stays literal.
void MatchTags(std::vector<Token>& ioTokens) {
    // Indices of the opening tags still waiting, both kinds on one stack. In
    // "<color=#FF0000><size=20>a</color></size>" the innermost open tag at </color> is the size,
    // so </color> stays literal and pops nothing; </size> then pairs, and the colour tag is left
    // unmatched.
    std::vector<size_t> open;
    for (size_t i = 0; i < ioTokens.size(); ++i) {
        Token& token = ioTokens[i];
        if (token.type == Token::Type::Open) {
            open.push_back(i);
        } else if (token.type == Token::Type::Close) {
            if (!open.empty() && ioTokens[open.back()].kind == token.kind) {
                ioTokens[open.back()].matched = true;
                token.matched = true;
                open.pop_back();
            }
        }
    }
}

}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view iUtf8) {
    std::vector<Token> tokens = Tokenize(Utf8::Decode(iUtf8));
    MatchTags(tokens);

    std::vector<RichTextRun> runs;
    std::vector<TextRgba> colors;
    std::vector<int> sizes;
    auto emit = [&](const std::u32string& iText) {
        if (iText.empty()) {
            return;
        }
        RichTextRun run;
        run.text = iText;
        if (!colors.empty()) {
            run.color = colors.back();
        }
        if (!sizes.empty()) {
            run.size = sizes.back();
        }
        // Text that ends up in the same style as the run before it is joined to that run, so
        // neighbouring runs differ in colour or size. This happens, for example, after a matched
        // pair with nothing inside.
        if (!runs.empty() && runs.back().color == run.color && runs.back().size == run.size) {
            runs.back().text += run.text;
        } else {
            runs.push_back(std::move(run));
        }
    };
    for (const Token& token : tokens) {
        // An unmatched tag prints its own characters and leaves both stacks alone.
        if (token.type == Token::Type::Text || !token.matched) {
            emit(token.text);
            continue;
        }
        if (token.type == Token::Type::Open) {
            if (token.kind == TagKind::Color) {
                colors.push_back(token.color);
            } else {
                sizes.push_back(token.size);
            }
        } else if (token.kind == TagKind::Color) {
            // Matched pairs nest properly, so the top entry is the one this tag's partner pushed,
            // and popping it brings back the enclosing colour.
            if (!colors.empty()) {
                colors.pop_back();
            }
        } else if (!sizes.empty()) {
            sizes.pop_back();
        }
    }
    return runs;
}

std::vector<RichTextRun> RichText::Plain(std::string_view iUtf8) {
    std::vector<RichTextRun> runs;
    // Empty input gives no runs rather than one empty run, the same as Parse.
    if (!iUtf8.empty()) {
        runs.push_back(RichTextRun{Utf8::Decode(iUtf8), std::nullopt, std::nullopt});
    }
    return runs;
}

std::string RichText::StripTags(std::string_view iUtf8) {
    std::u32string text;
    // Going through Parse keeps unrecognised tags as visible text: "<b>x" stays as it is, while
    // "<size=3>x</size>" gives "x".
    for (const RichTextRun& run : Parse(iUtf8)) {
        text += run.text;
    }
    return Utf8::Encode(text);
}

}  // namespace Platform
