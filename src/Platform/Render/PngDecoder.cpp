#include "Platform/Render/PngDecoder.h"

#include <SDL.h>
#include <emmintrin.h>
#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <vector>

namespace Platform::PngDecoder {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Beyond this the general loader decides (and applies its own limits).
constexpr uint32_t kMaxSide = 16384;

uint32_t BigEndian32(const uint8_t* iBytes) {
    return (uint32_t{iBytes[0]} << 24) | (uint32_t{iBytes[1]} << 16) | (uint32_t{iBytes[2]} << 8) | uint32_t{iBytes[3]};
}

bool IsType(const uint8_t* iType, const char* iName) { return std::memcmp(iType, iName, 4) == 0; }

bool IsLetter(uint8_t iByte) { return (iByte >= 'A' && iByte <= 'Z') || (iByte >= 'a' && iByte <= 'z'); }

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* iDecompressor) const { libdeflate_free_decompressor(iDecompressor); }
};

// Paeth over one pixel's channels at once, in 16-bit lanes: the neighbour nearest to left + up -
// upper-left, ties going to the left, then the upper, then the upper-left one.
// Both lines must be readable for 4 bytes past iLength - kBpp.
template <int kBpp>
void UnfilterPaeth(uint8_t* ioLine, const uint8_t* iPrior, size_t iLength) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_set1_epi16(0xFF);
    // Four bytes even for three channels (the lines are padded): the fourth lane is ignored, and
    // a whole word keeps the load from waiting on the narrower stores before it.
    auto load = [&zero](const uint8_t* iFrom) {
        int32_t word = 0;
        std::memcpy(&word, iFrom, 4);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero);
    };
    auto absolute = [&zero](__m128i iValue) { return _mm_max_epi16(iValue, _mm_sub_epi16(zero, iValue)); };
    auto choose = [](__m128i iMask, __m128i iThen, __m128i iElse) {
        return _mm_or_si128(_mm_and_si128(iMask, iThen), _mm_andnot_si128(iMask, iElse));
    };
    __m128i left = zero;
    __m128i upLeft = zero;
    for (size_t i = 0; i < iLength; i += kBpp) {
        const __m128i up = load(iPrior + i);
        const __m128i towardsUp = _mm_sub_epi16(up, upLeft);
        const __m128i towardsLeft = _mm_sub_epi16(left, upLeft);
        const __m128i pa = absolute(towardsUp);
        const __m128i pb = absolute(towardsLeft);
        const __m128i pc = absolute(_mm_add_epi16(towardsUp, towardsLeft));
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        const __m128i predicted =
            choose(_mm_cmpeq_epi16(smallest, pa), left, choose(_mm_cmpeq_epi16(smallest, pb), up, upLeft));
        left = _mm_and_si128(_mm_add_epi16(load(ioLine + i), predicted), low);
        const int32_t word = _mm_cvtsi128_si32(_mm_packus_epi16(left, zero));
        std::memcpy(ioLine + i, &word, kBpp);
        upLeft = up;
    }
}

// Undoes one scanline's filter in place; iPrior is the previous unfiltered line (zeros for the
// first). False for a filter type the format does not define.
template <int kBpp>
bool Unfilter(uint8_t iFilter, uint8_t* ioLine, const uint8_t* iPrior, size_t iLength) {
    switch (iFilter) {
        case 0:
            return true;
        case 1:
            for (size_t i = kBpp; i < iLength; ++i) ioLine[i] = static_cast<uint8_t>(ioLine[i] + ioLine[i - kBpp]);
            return true;
        case 2:
            for (size_t i = 0; i < iLength; ++i) ioLine[i] = static_cast<uint8_t>(ioLine[i] + iPrior[i]);
            return true;
        case 3:
            for (size_t i = 0; i < kBpp; ++i) ioLine[i] = static_cast<uint8_t>(ioLine[i] + (iPrior[i] >> 1));
            for (size_t i = kBpp; i < iLength; ++i) {
                ioLine[i] = static_cast<uint8_t>(ioLine[i] + ((unsigned{ioLine[i - kBpp]} + unsigned{iPrior[i]}) >> 1));
            }
            return true;
        case 4:
            UnfilterPaeth<kBpp>(ioLine, iPrior, iLength);
            return true;
        default:
            return false;
    }
}
// Unfilters every line of the inflated stream and writes them as ARGB8888 rows.
template <int kBpp>
bool Finish(uint8_t* ioStream, uint32_t iWidth, uint32_t iHeight, SDL_Surface* oSurface) {
    const size_t length = size_t{iWidth} * kBpp;
    const std::vector<uint8_t> zeros(length + 4, 0);
    const uint8_t* prior = zeros.data();
    for (uint32_t y = 0; y < iHeight; ++y) {
        uint8_t* line = ioStream + size_t{y} * (length + 1);
        if (!Unfilter<kBpp>(line[0], line + 1, prior, length)) return false;
        const uint8_t* in = line + 1;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(oSurface->pixels) + size_t{y} * oSurface->pitch);
        for (uint32_t x = 0; x < iWidth; ++x, in += kBpp) {
            const uint32_t alpha = kBpp == 4 ? uint32_t{in[3]} : 0xFFu;
            out[x] = (alpha << 24) | (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | uint32_t{in[2]};
        }
        prior = line + 1;
    }
    return true;
}

}  // namespace

SDL_Surface* Decode(const uint8_t* iBytes, size_t iSize) {
    if (iBytes == nullptr || iSize < sizeof(kSignature) || std::memcmp(iBytes, kSignature, sizeof(kSignature)) != 0) {
        return nullptr;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    int bpp = 0;
    std::vector<uint8_t> compressed;
    bool sawHeader = false;
    bool sawData = false;
    bool dataEnded = false;
    bool sawEnd = false;
    size_t at = sizeof(kSignature);
    while (!sawEnd) {
        if (iSize - at < 12) return nullptr;
        const uint32_t length = BigEndian32(iBytes + at);
        const uint8_t* type = iBytes + at + 4;
        if (length > 0x7FFFFFFFu || iSize - at - 12 < length) return nullptr;
        const uint8_t* data = type + 4;
        if (!IsLetter(type[0]) || !IsLetter(type[1]) || !IsLetter(type[2]) || !IsLetter(type[3])) return nullptr;
        if (static_cast<uint32_t>(libdeflate_crc32(0, type, size_t{length} + 4)) != BigEndian32(data + length)) {
            return nullptr;
        }
        at += size_t{length} + 12;
        if (!sawHeader) {
            // The header comes first, with 8-bit RGB or RGBA, the only compression and filter
            // methods, and no interlacing.
            if (!IsType(type, "IHDR") || length != 13) return nullptr;
            width = BigEndian32(data);
            height = BigEndian32(data + 4);
            if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return nullptr;
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0) {
                return nullptr;
            }
            bpp = data[9] == 6 ? 4 : 3;
            sawHeader = true;
            continue;
        }
        if (IsType(type, "IDAT")) {
            if (dataEnded) return nullptr;
            sawData = true;
            compressed.insert(compressed.end(), data, data + length);
        } else if (IsType(type, "IEND")) {
            sawEnd = true;
        } else {
            dataEnded = sawData;
            // A transparent colour, a palette or any other critical chunk changes the pixels.
            if (IsType(type, "tRNS") || (type[0] & 0x20) == 0) return nullptr;
        }
    }
    if (!sawData) return nullptr;

    const size_t streamSize = size_t{height} * (size_t{width} * static_cast<size_t>(bpp) + 1);
    // Padded for the word-wide reads of the last pixel.
    std::unique_ptr<uint8_t[]> stream(new (std::nothrow) uint8_t[streamSize + 4]);
    if (!stream) return nullptr;
    std::memset(stream.get() + streamSize, 0, 4);
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) return nullptr;
    size_t consumed = 0;
    if (libdeflate_zlib_decompress_ex(decompressor.get(), compressed.data(), compressed.size(), stream.get(), streamSize,
                                      &consumed, nullptr) != LIBDEFLATE_SUCCESS ||
        consumed != compressed.size()) {
        return nullptr;
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    const bool done = bpp == 4 ? Finish<4>(stream.get(), width, height, surface) : Finish<3>(stream.get(), width, height, surface);
    if (!done) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace Platform::PngDecoder
