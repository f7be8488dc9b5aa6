// The quick PNG path must give exactly the pixels the general loader gives (converted to the
// sprites' ARGB8888), and decline every file it does not fully understand or finds damaged, so
// that those load, or fail, the general way with the general loader's message.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Platform/Render/PngDecoder.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Sprite.h"

namespace {

using namespace Platform;
using Bytes = std::vector<uint8_t>;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Most significant byte first, the order PNG uses for its numbers: 300 becomes 0, 0, 1, 44.
void Put32(Bytes& ioBytes, uint32_t iValue) {
    for (int shift = 24; shift >= 0; shift -= 8) ioBytes.push_back(static_cast<uint8_t>(iValue >> shift));
}

// Appends one chunk: length, type, data, checksum. The length counts the data alone, while the
// checksum covers type and data together, which is why the two are joined first. iType must have
// at least four characters.
void PutChunk(Bytes& ioPng, const char* iType, const Bytes& iData) {
    Put32(ioPng, static_cast<uint32_t>(iData.size()));
    Bytes typed(iType, iType + 4);
    typed.insert(typed.end(), iData.begin(), iData.end());
    ioPng.insert(ioPng.end(), typed.begin(), typed.end());
    Put32(ioPng, static_cast<uint32_t>(libdeflate_crc32(0, typed.data(), typed.size())));
}

// Gives a zlib stream (header, deflate data, checksum), the form image chunks carry, not bare
// deflate data.
Bytes Compress(const Bytes& iRaw) {
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(6), libdeflate_free_compressor);
    // Sized for the worst case first, then cut to the bytes really written; the compressor writes
    // nothing and returns 0 if its output does not fit.
    Bytes out(libdeflate_zlib_compress_bound(compressor.get(), iRaw.size()));
    out.resize(libdeflate_zlib_compress(compressor.get(), iRaw.data(), iRaw.size(), out.data(), out.size()));
    return out;
}

// Picks the neighbour nearest to left + up - upLeft. Ties go to left, then up, and a decoder must
// break them the same way: left 10, up 16, upLeft 14 give p = 12 and distances 2, 4 and 2, so left
// wins.
int PaethOf(int iLeft, int iUp, int iUpLeft) {
    const int p = iLeft + iUp - iUpLeft;
    const int pa = std::abs(p - iLeft);
    const int pb = std::abs(p - iUp);
    const int pc = std::abs(p - iUpLeft);
    if (pa <= pb && pa <= pc) return iLeft;
    return pb <= pc ? iUp : iUpLeft;
}

// A picture to write: its pixels as the file's bytes (RGB or RGBA) and each line's filter.
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 4;
    // Rows follow each other without padding, unlike a surface's rows, so the size is width *
    // height * channels.
    Bytes pixels;
    // One entry for each line; Filtered indexes it by row and does not check its length.
    std::vector<uint8_t> filters;
};

// Noise with smooth stretches and repeated runs, so that every filter meets both kinds.
Picture MakePicture(int iWidth, int iHeight, int iChannels, std::vector<uint8_t> iFilters, uint32_t iSeed) {
    Picture picture{iWidth, iHeight, iChannels, Bytes(static_cast<size_t>(iWidth * iHeight * iChannels)), {}};
    std::mt19937 random(iSeed);
    // Bytes 0 to 36 climb in steps of 5, bytes 37 to 110 are random, and so on in turn. The seed
    // fixes the random bytes, so a failing case gives the same picture on the next run.
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] = (i / 37) % 3 == 0 ? static_cast<uint8_t>(i * 5) : static_cast<uint8_t>(random());
    }
    // The given filters repeat down the picture: {4, 1} over five lines gives 4, 1, 4, 1, 4. The
    // list must not be empty, since its size is the divisor.
    for (int y = 0; y < iHeight; ++y) picture.filters.push_back(iFilters[static_cast<size_t>(y) % iFilters.size()]);
    return picture;
}

// The filtered scanlines of the picture, each led by its filter type.
Bytes Filtered(const Picture& iPicture) {
    const int bpp = iPicture.channels;
    const size_t length = static_cast<size_t>(iPicture.width * bpp);
    Bytes raw;
    for (int y = 0; y < iPicture.height; ++y) {
        const uint8_t* line = iPicture.pixels.data() + static_cast<size_t>(y) * length;
        // Neighbours outside the picture count as 0: the line above the first one, and the pixel
        // to the left of the first column.
        const uint8_t* prior = y > 0 ? line - length : nullptr;
        const uint8_t filter = iPicture.filters[static_cast<size_t>(y)];
        raw.push_back(filter);
        for (size_t i = 0; i < length; ++i) {
            const int left = i >= static_cast<size_t>(bpp) ? line[i - static_cast<size_t>(bpp)] : 0;
            const int up = prior ? prior[i] : 0;
            const int upLeft = prior && i >= static_cast<size_t>(bpp) ? prior[i - static_cast<size_t>(bpp)] : 0;
            // Predictions come from the unfiltered bytes, which a decoder has already restored
            // when it reaches this one. The sum for the average is taken in int, so 200 + 100
            // gives 150 and does not wrap first.
            const int predicted = filter == 1   ? left
                                  : filter == 2 ? up
                                  : filter == 3 ? (left + up) / 2
                                  : filter == 4 ? PaethOf(left, up, upLeft)
                                                : 0;
            // The difference wraps modulo 256: a byte of 5 predicted as 250 is stored as 11, and
            // 250 + 11 wraps back to 5.
            raw.push_back(static_cast<uint8_t>(line[i] - predicted));
        }
    }
    return raw;
}

// How to write the file; each field departs from a plain file in one way.
struct Writing {
    // Must be at least 1, as WritePng divides by it.
    int idatParts = 1;
    bool ancillaryBeforeData = false;
    bool ancillaryBetweenData = false;
    std::vector<std::pair<const char*, Bytes>> extraChunksBeforeData{};
    // Changes the header byte alone; the pixel data stays as it was given, and the same holds for
    // colourType and interlace.
    uint8_t bitDepth = 8;
    int colourType = -1;  // from the channels unless set
    uint8_t interlace = 0;
    bool end = true;
};

// Wraps a ready compressed stream without looking into it, so a test can pass a damaged or
// overlong one and still get a file whose chunk checksums are right.
Bytes WritePng(const Picture& iPicture, const Bytes& iStream, const Writing& iHow = {}) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32(header, static_cast<uint32_t>(iPicture.width));
    Put32(header, static_cast<uint32_t>(iPicture.height));
    // In the header, colour type 6 is RGBA and 2 is RGB; a picture with one channel needs its type
    // set in iHow.
    const int colourType = iHow.colourType >= 0 ? iHow.colourType : (iPicture.channels == 4 ? 6 : 2);
    header.insert(header.end(), {iHow.bitDepth, static_cast<uint8_t>(colourType), 0, 0, iHow.interlace});
    PutChunk(png, "IHDR", header);
    if (iHow.ancillaryBeforeData) PutChunk(png, "bKGD", {0, 10, 0, 20, 0, 30});
    for (const auto& [type, data] : iHow.extraChunksBeforeData) PutChunk(png, type, data);
    // The added 1 keeps the step above zero and the chunks within idatParts: 100 bytes in 7 parts
    // give a step of 15, six full chunks and a last one of 10.
    const size_t part = iStream.size() / static_cast<size_t>(iHow.idatParts) + 1;
    for (size_t at = 0; at < iStream.size(); at += part) {
        // Written from the second image chunk on, so it has an effect only when the stream is
        // split.
        if (at > 0 && iHow.ancillaryBetweenData) PutChunk(png, "tEXt", {'a', 0, 'b'});
        PutChunk(png, "IDAT", Bytes(iStream.begin() + static_cast<std::ptrdiff_t>(at),
                                    iStream.begin() + static_cast<std::ptrdiff_t>(std::min(iStream.size(), at + part))));
    }
    if (iHow.end) PutChunk(png, "IEND", {});
    return png;
}

Bytes WritePng(const Picture& iPicture, const Writing& iHow = {}) { return WritePng(iPicture, Compress(Filtered(iPicture)), iHow); }

// What the general loader makes of the bytes, as a sprite holds it; null when it cannot read them.
SurfacePtr General(const Bytes& iPng) {
    // The last argument makes the loader close the memory stream, whether or not it succeeds.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(iPng.data(), static_cast<int>(iPng.size())), 1);
    if (loaded == nullptr) return SurfacePtr(nullptr, SDL_FreeSurface);
    // Conversion makes a new surface, so the loaded one is freed either way; a failed conversion
    // also ends as null.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return SurfacePtr(converted, SDL_FreeSurface);
}

// Takes over the surface that Decode returns; null means the file was declined.
SurfacePtr Quick(const Bytes& iPng) { return SurfacePtr(PngDecoder::Decode(iPng.data(), iPng.size()), SDL_FreeSurface); }

// The index of the first pixel that differs, or -1.
long FirstDifference(SDL_Surface* iA, SDL_Surface* iB) {
    // A result of -2 means that sizes or formats differ. This comes first because the loops use
    // iA's size to read both surfaces.
    if (iA->w != iB->w || iA->h != iB->h || iA->format->format != iB->format->format) return -2;
    for (int y = 0; y < iA->h; ++y) {
        // The pitch counts bytes and may exceed the row's pixels, so the row's address is worked
        // out in bytes before the cast.
        const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(iA->pixels) + y * iA->pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(iB->pixels) + y * iB->pitch);
        for (int x = 0; x < iA->w; ++x) {
            if (a[x] != b[x]) return static_cast<long>(y) * iA->w + x;
        }
    }
    return -1;
}

TEST(PngDecoderTest, GivesTheGeneralLoadersPixelsForEveryFilterAndLayout) {
    struct Case {
        const char* name;
        int width;
        int height;
        int channels;
        std::vector<uint8_t> filters;
        Writing how;
    };
    // The small pictures test the missing neighbours: on a first line Paeth has only the left byte
    // to go on, and in a single pixel not even that.
    const std::vector<Case> cases = {
        {"RGBA, no filter", 17, 9, 4, {0}, {}},
        {"RGBA, sub", 17, 9, 4, {1}, {}},
        {"RGBA, up", 17, 9, 4, {2}, {}},
        {"RGBA, average", 17, 9, 4, {3}, {}},
        {"RGBA, Paeth", 17, 9, 4, {4}, {}},
        {"RGB, no filter", 13, 7, 3, {0}, {}},
        {"RGB, sub", 13, 7, 3, {1}, {}},
        {"RGB, up", 13, 7, 3, {2}, {}},
        {"RGB, average", 13, 7, 3, {3}, {}},
        {"RGB, Paeth", 13, 7, 3, {4}, {}},
        {"RGBA, every filter by turns", 64, 40, 4, {4, 0, 3, 1, 2, 4, 4}, {}},
        {"RGB, every filter by turns", 101, 33, 3, {2, 4, 1, 3, 0}, {}},
        {"one pixel", 1, 1, 3, {4}, {}},
        {"one column", 1, 12, 4, {4, 3, 2, 1}, {}},
        {"one row", 50, 1, 3, {4}, {}},
        {"many image chunks", 40, 30, 4, {4, 2}, Writing{.idatParts = 7}},
        {"ancillary chunk before the image", 20, 10, 4, {4}, Writing{.ancillaryBeforeData = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = MakePicture(c.width, c.height, c.channels, c.filters, 11);
        const Bytes png = WritePng(picture, c.how);
        // The general loader must read the file first, so that a null from the quick path below
        // means a valid file was declined.
        const SurfacePtr general = General(png);
        ASSERT_NE(general, nullptr) << IMG_GetError();
        const SurfacePtr quick = Quick(png);
        ASSERT_NE(quick, nullptr) << "declined";
        EXPECT_EQ(FirstDifference(quick.get(), general.get()), -1);
        // And the pixels are the picture's own, not just the same mistake twice.
        const auto* first = static_cast<const uint8_t*>(quick->pixels);
        // Where the last pixel starts: for 17 x 9 RGBA, 612 - 4 = 608. With a predicting filter
        // its value builds on earlier pixels, so a slip further up is likely to show here.
        const size_t last = picture.pixels.size() - static_cast<size_t>(c.channels);
        const uint32_t lastPixel = reinterpret_cast<const uint32_t*>(first + (c.height - 1) * quick->pitch)[c.width - 1];
        EXPECT_EQ((lastPixel >> 16) & 0xFF, picture.pixels[last]);
        // RGB files have no alpha, so their pixels must come out opaque.
        EXPECT_EQ(lastPixel >> 24, c.channels == 4 ? picture.pixels[last + 3] : 0xFFu);
    }
}

TEST(PngDecoderTest, DeclinesWhatItDoesNotFullyUnderstand) {
    const Picture rgba = MakePicture(12, 8, 4, {4, 1}, 5);
    const Bytes stream = Compress(Filtered(rgba));
    const Bytes plain = WritePng(rgba);
    // The unchanged file has to be accepted, or the refusals below would prove nothing about the
    // change made in each case.
    ASSERT_NE(Quick(plain), nullptr);

    // Changes one bit in a copy and leaves the stored checksums alone, so the chunk around it no
    // longer matches its own.
    auto flipped = [&plain](size_t iAt) {
        Bytes bytes = plain;
        bytes[iAt] ^= 0x01;
        return bytes;
    };
    // The header chunk takes 4 bytes of length, 4 of type, 13 of data and 4 of checksum, 25 in
    // all; the image chunk's length field thus starts at 33.
    const size_t idat = 8 + 25;  // the first image chunk, after the signature and the header
    // Each of the 8 lines takes 1 + 48 bytes, 392 in all, so this has 393. The case with too
    // little data drops two of them and ends up with 391, one short.
    Bytes overlong = Filtered(rgba);
    overlong.push_back(0);
    Bytes badFilter = Filtered(rgba);
    // Filter types run from 0 to 4. The first byte of the data is the first line's type.
    badFilter[0] = 5;
    Bytes trailing = stream;
    trailing.push_back(0);
    // The same bytes read as grey: 12 pixels of 4 bytes become 48 of 1, so the line length and the
    // filter list still fit.
    Picture gray = rgba;
    gray.channels = 1;
    gray.width = 48;
    struct Case {
        const char* name;
        Bytes png;
    };
    // Apart from the cut and flipped files, the PNG cases go through WritePng, which works out
    // fresh chunk checksums; a refusal there cannot come from a stale one.
    const std::vector<Case> cases = {
        {"no signature", Bytes(plain.begin() + 1, plain.end())},
        {"a JPEG's start", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F'}},
        {"empty", Bytes{}},
        {"cut short in the image", Bytes(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(plain.size() / 2))},
        {"bad header checksum", flipped(8 + 8 + 12)},
        {"bad image checksum", flipped(idat + 8 + 4)},
        {"no end chunk", WritePng(rgba, stream, Writing{.end = false})},
        {"16 bits a channel", WritePng(rgba, stream, Writing{.bitDepth = 16})},
        {"interlaced", WritePng(rgba, stream, Writing{.interlace = 1})},
        {"grey", WritePng(gray, Compress(Filtered(gray)), Writing{.colourType = 0})},
        {"a transparent colour",
         WritePng(rgba, stream, Writing{.extraChunksBeforeData = {{"tRNS", Bytes{0, 1, 0, 2, 0, 3}}}})},
        {"a suggested palette", WritePng(rgba, stream, Writing{.extraChunksBeforeData = {{"PLTE", Bytes{1, 2, 3}}}})},
        {"an unknown critical chunk", WritePng(rgba, stream, Writing{.extraChunksBeforeData = {{"ZZZZ", Bytes{1}}}})},
        {"image chunks not together", WritePng(rgba, stream, Writing{.idatParts = 3, .ancillaryBetweenData = true})},
        {"more image data than the picture holds", WritePng(rgba, Compress(overlong))},
        {"less image data than the picture holds",
         WritePng(rgba, Compress(Bytes(overlong.begin(), overlong.end() - 2)))},
        {"bytes after the compressed stream", WritePng(rgba, trailing)},
        {"an undefined filter", WritePng(rgba, Compress(badFilter))},
        {"a broken compressed stream", [&] {
             Bytes broken = stream;
             // The first two bytes are the zlib header, so this damages the start of the deflate
             // data itself.
             broken[2] ^= 0xFF;
             return WritePng(rgba, broken);
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Quick(c.png), nullptr);
    }
}

// Sprites from files: the quick path's pixels, and for what it declines the general loader's
// pixels or its error, as before.
class PngSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that go on side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("velmont-png-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // With an error code the removal reports a failure here instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path Write(const std::string& iName, const Bytes& iBytes) const {
        const std::filesystem::path file = folder / iName;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before its path is returned. An earlier file of that name is replaced.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(iBytes.data()),
                                                     static_cast<std::streamsize>(iBytes.size()));
        return file;
    }
    std::filesystem::path folder;
};

TEST_F(PngSpriteTest, DeclinedFilesLoadAndFailTheGeneralWay) {
    const Picture rgba = MakePicture(30, 20, 4, {4, 2, 1}, 3);
    const Picture rgb = MakePicture(30, 20, 3, {4, 3}, 4);
    Picture gray = MakePicture(30, 20, 1, {4}, 5);
    // Names the first pixel's colour as the transparent one, in 16-bit samples with a high byte of
    // 0. That pixel lies in the smooth stretch and is 0, 5, 10, so the chunk holds 0, 0, 0, 5, 0,
    // 10.
    const Bytes keyed = WritePng(rgb, Compress(Filtered(rgb)),
                                 Writing{.extraChunksBeforeData = {{"tRNS", Bytes{0, rgb.pixels[0], 0, rgb.pixels[1], 0,
                                                                                    rgb.pixels[2]}}}});
    // The first two are plain files of the kind the quick path takes, the last two of kinds it
    // declines; the sprite must match the general loader in either case.
    for (const Bytes& png : {WritePng(rgba), WritePng(rgb), WritePng(gray, Compress(Filtered(gray)), Writing{.colourType = 0}),
                             keyed}) {
        const std::filesystem::path file = Write("picture.png", png);
        const SpritePtr sprite = Sprite::FromFile(file, "UI/Test/Picture");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Name(), "Picture");
        const SurfacePtr general = General(png);
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(FirstDifference(sprite->Surface(), general.get()), -1);
    }

    // A damaged file: the general loader's own message, naming the path and the file.
    Bytes damaged = WritePng(rgba);
    // Skips the signature, the header chunk and the image chunk's length and type, then changes
    // the fifth byte of its data without renewing the checksum.
    damaged[8 + 25 + 8 + 4] ^= 0x01;
    const std::filesystem::path file = Write("damaged.png", damaged);
    // Loading the file directly leaves the loader's message in IMG_GetError, so the expected text
    // must be built before the sprite's own attempt can replace it.
    ASSERT_EQ(IMG_Load(file.c_str()), nullptr);
    const std::string expected = std::string("sprite \"UI/Test/Damaged\": cannot decode ") + file.string() + ": " + IMG_GetError();
    try {
        Sprite::FromFile(file, "UI/Test/Damaged");
        ADD_FAILURE() << "a damaged file loaded";
    } catch (const Resources::ResourceError& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
}

// Every picture the build rendered reads the same both ways (skipped where the build has none).
TEST(PngDecoderTest, TheBuildsRenderedArtReadsTheSameBothWays) {
    // The build writes its art and stand-ins beside the folder of the test executables.
    std::filesystem::path art;
    std::filesystem::path overlay;
    // SDL hands over a string the caller must free, or null; the path copies it before the
    // release.
    if (char* base = SDL_GetBasePath(); base != nullptr) {
        std::filesystem::path dir = base;
        SDL_free(base);
        // The base path ends in a separator, so the first step up merely drops that: /b/tests/,
        // /b/tests, /b. The root is its own parent, so there the count is what ends the loop.
        for (int up = 0; up < 6 && art.empty() && dir.has_parent_path(); ++up, dir = dir.parent_path()) {
            std::error_code ec;
            // Both folders must be present, so an unrelated folder called art higher up is passed
            // over. The error code turns an unreadable path into a plain no.
            if (std::filesystem::is_directory(dir / "art", ec) && std::filesystem::is_directory(dir / "standins", ec)) {
                art = dir / "art";
                overlay = dir / "standins";
            }
        }
    }
    if (art.empty()) GTEST_SKIP() << "no rendered art beside this build";
    int compared = 0;
    for (const std::filesystem::path& folder : {art, overlay}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".png") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses keep this line from being read as the declaration of a
            // function.
            const Bytes png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            SCOPED_TRACE(entry.path().string());
            const SurfacePtr quick = Quick(png);
            ASSERT_NE(quick, nullptr) << "the build's own files take the quick path";
            const SurfacePtr general = General(png);
            ASSERT_NE(general, nullptr);
            ASSERT_EQ(FirstDifference(quick.get(), general.get()), -1);
            ++compared;
        }
    }
    // Folders without a single PNG would otherwise pass with nothing compared.
    EXPECT_GT(compared, 0);
}

}  // namespace
