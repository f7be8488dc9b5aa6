/*
 * Converts between UTF-8 and code points. Decode, CodepointCount and Truncate all step through the
 * text with Next, so they agree on where a code point ends, malformed input included. Append is
 * the opposite direction, and Encode repeats it for each code point.
 */
#include "Platform/Text/Utf8.h"

namespace Platform::Utf8 {
namespace {

// Decodes one code point at ioPos and advances past it.
char32_t Next(std::string_view iText, size_t& ioPos) {
    // ioPos must be inside the text. At least this one byte is always consumed, so the callers'
    // loops end.
    const auto lead = static_cast<unsigned char>(iText[ioPos]);
    ++ioPos;
    if (lead < 0x80) {
        return lead;
    }
    size_t extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        // The smallest value that needs this length. Longer spellings of smaller values are
        // refused: C0 80 would give 0, which is below 0x80.
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte without a lead, or a byte from 0xF8 up, is replaced on its own.
        return kReplacement;
    }
    for (size_t i = 0; i < extra; ++i) {
        if (ioPos >= iText.size()) {
            return kReplacement;
        }
        const auto next = static_cast<unsigned char>(iText[ioPos]);
        if ((next & 0xC0) != 0x80) {
            return kReplacement;  // the byte starts the next code point; leave it there
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (next & 0x3F);
        ++ioPos;
    }
    // The whole sequence is already consumed here, so it yields one replacement, not one per byte.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return kReplacement;
    }
    return cp;
}

}  // namespace

std::u32string Decode(std::string_view iText) {
    std::u32string out;
    // A code point takes at least one byte, so this is always enough.
    out.reserve(iText.size());
    size_t pos = 0;
    while (pos < iText.size()) {
        out.push_back(Next(iText, pos));
    }
    return out;
}

void Append(std::string& ioText, char32_t iCodepoint) {
    char32_t cp = iCodepoint;
    // Surrogates and values past the Unicode range have no valid UTF-8 form.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = kReplacement;
    }
    if (cp < 0x80) {
        ioText.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: the upper bits give 3, the lower six 0x29.
        ioText.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        ioText.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        ioText.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        ioText.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        ioText.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        ioText.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        ioText.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        ioText.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        ioText.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(std::u32string_view iText) {
    std::string out;
    out.reserve(iText.size());
    for (char32_t cp : iText) {
        Append(out, cp);
    }
    return out;
}

size_t CodepointCount(std::string_view iText) {
    size_t count = 0;
    size_t pos = 0;
    while (pos < iText.size()) {
        Next(iText, pos);
        ++count;
    }
    return count;
}

std::string Truncate(std::string_view iText, size_t iMaxCodepoints) {
    size_t pos = 0;
    size_t count = 0;
    while (pos < iText.size() && count < iMaxCodepoints) {
        Next(iText, pos);
        ++count;
    }
    // The bytes are copied as they stand, so malformed ones within the limit are kept, not
    // replaced.
    return std::string(iText.substr(0, pos));
}

}  // namespace Platform::Utf8
