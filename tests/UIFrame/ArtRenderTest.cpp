// The build's art: every SVG source has a PNG rendered at the size the source declares, and the
// picture has something in it. Pieces leave their plate visible, the ground covers its cell, and
// the two player camps are told apart from the enemies by colour.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Resources/Resources.h"

namespace UITest {
namespace {

namespace fs = std::filesystem;
namespace Resources = Platform::Resources;

fs::path ArtFolder() { return fs::path(VELMONT_STANDINS).parent_path() / "art"; }
fs::path SourceFolder() { return fs::path(VELMONT_STANDINS).parent_path() / "art-src"; }

// The two shares need not add up to 1: a soft pixel with alpha from 1 to 127 counts in neither.
// The means stay 0 when the whole picture is clear.
struct Stats {
    int width = 0;
    int height = 0;
    bool oneColour = true;
    double opaqueShare = 0;       // alpha >= 128
    double transparentShare = 0;  // alpha == 0
    double meanR = 0, meanG = 0, meanB = 0;  // weighted by alpha
};

// Reads a PNG; false when it cannot be decoded.
bool Measure(const fs::path& iPng, Stats& oStats) {
    // A failed load or conversion returns before oStats is touched, and the pointers free the
    // surfaces on every path.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(iPng.string().c_str()), SDL_FreeSurface);
    if (!raw) {
        return false;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0),
                                                                 SDL_FreeSurface);
    if (!rgba) {
        return false;
    }
    oStats.width = rgba->w;
    oStats.height = rgba->h;
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // All four bytes are compared at once with the first pixel, so a picture that differs in alpha
    // alone is not taken for one colour.
    const uint32_t first = *reinterpret_cast<const uint32_t*>(pixels);
    long opaque = 0, transparent = 0;
    double weight = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are reached through the pitch, since a surface may pad them beyond width x 4 bytes.
        const uint8_t* row = pixels + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const uint8_t* p = row + x * 4;
            if (*reinterpret_cast<const uint32_t*>(p) != first) {
                oStats.oneColour = false;
            }
            opaque += p[3] >= 128 ? 1 : 0;
            transparent += p[3] == 0 ? 1 : 0;
            const double a = p[3] / 255.0;
            // Weighting by alpha keeps the hidden colour of clear pixels out of the mean: a small
            // red piece on a clear ground reads as red.
            oStats.meanR += p[0] * a;
            oStats.meanG += p[1] * a;
            oStats.meanB += p[2] * a;
            weight += a;
        }
    }
    const double count = static_cast<double>(rgba->w) * rgba->h;
    oStats.opaqueShare = count > 0 ? opaque / count : 0;
    oStats.transparentShare = count > 0 ? transparent / count : 0;
    // A picture with no visible pixel has no weight to divide by.
    if (weight > 0) {
        oStats.meanR /= weight;
        oStats.meanG /= weight;
        oStats.meanB /= weight;
    }
    return true;
}

int SvgSize(const std::string& iSvg, const std::string& iName) {
    const size_t svg = iSvg.find("<svg");
    // When the tag is missing the search starts at npos and finds nothing, so both failures end in
    // 0, which the render test reports as "no size".
    const size_t at = iSvg.find(iName + "=\"", svg);
    return svg == std::string::npos || at == std::string::npos ? 0 : std::atoi(iSvg.c_str() + at + iName.size() + 2);
}

std::string ReadAll(const fs::path& iFile) {
    std::ifstream in(iFile, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Resource path of a source, e.g. "UI/Chess/Chara/110".
std::string PathOf(const fs::path& iSvg) {
    fs::path rel = fs::relative(iSvg, SourceFolder());
    // Called without an argument this drops ".svg", and the generic form uses forward slashes on
    // every platform, as resource paths and the prefixes below do.
    rel.replace_extension();
    return rel.generic_string();
}

std::vector<fs::path> Sources() {
    std::vector<fs::path> out;
    // The form with an error code lets a missing folder give an empty list instead of an
    // exception. Callers must check for it, or their loops pass over nothing.
    std::error_code ec;
    if (!fs::is_directory(SourceFolder(), ec)) {
        return out;
    }
    for (const auto& entry : fs::recursive_directory_iterator(SourceFolder())) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") {
            out.push_back(entry.path());
        }
    }
    return out;
}

bool StartsWith(const std::string& iText, const std::string& iPrefix) { return iText.rfind(iPrefix, 0) == 0; }

TEST(ArtRenderTest, EverySourceRendersAtItsSizeWithoutText) {
    const std::vector<fs::path> sources = Sources();
    ASSERT_FALSE(sources.empty()) << "the build rendered no art into " << SourceFolder();
    std::vector<std::string> faults;
    for (const fs::path& svg : sources) {
        const std::string text = ReadAll(svg);
        const std::string path = PathOf(svg);
        // Words come from the Language table, never from the picture.
        if (text.find("<text") != std::string::npos) {
            faults.push_back(path + ": has text");
        }
        const int width = SvgSize(text, "width");
        const int height = SvgSize(text, "height");
        // The checks below form one chain, so a picture reports at most one of these faults. The
        // PNG is only measured once the source has a size, and the later branches read stats only
        // after that succeeded.
        Stats stats;
        if (width <= 0 || height <= 0) {
            faults.push_back(path + ": no size");
        } else if (!Measure(ArtFolder() / (path + ".png"), stats)) {
            faults.push_back(path + ": no readable PNG");
        } else if (stats.width != width || stats.height != height) {
            faults.push_back(path + ": rendered " + std::to_string(stats.width) + "x" + std::to_string(stats.height) +
                             ", source says " + std::to_string(width) + "x" + std::to_string(height));
        } else if (stats.oneColour) {
            faults.push_back(path + ": one colour");
        } else if (stats.opaqueShare < 0.05) {
            faults.push_back(path + ": almost nothing drawn");
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

// Pieces sit on a plate and overlays on a tile, so both must leave it visible; the ground and the
// plates and cards cover their square.
TEST(ArtRenderTest, CoverageFitsWhereEachPictureIsShown) {
    struct Rule {
        const char* prefix;
        double minTransparent;  // share of fully clear pixels at least
        double minOpaque;       // share of solid pixels at least
    };
    // The first matching prefix decides, so a longer prefix has to stand before the shorter one it
    // begins with. "UI/Chess/Chara/BG_P" must be 85% solid; placed after "UI/Chess/Chara/" it
    // would be asked for 25% clear pixels instead. The named tiles likewise come before
    // "UI/Tiles/", whose ground must be 99.9% solid.
    const std::vector<Rule> rules = {
        {"UI/Chess/Chara/BG_", 0.0, 0.85}, {"UI/Chess/Chara/", 0.25, 0.12}, {"UI/Chess/Skins", 0.25, 0.12},
        {"UI/Chess/Rsrc/", 0.25, 0.08},    {"UI/Chess/Build/", 0.25, 0.10}, {"UI/Tiles/Selectable", 0.0, 0.1},
        {"UI/Tiles/Unselectable", 0.0, 0.0}, {"UI/Tiles/", 0.0, 0.999},      {"UI/BuildingCard/", 0.0, 0.95},
        {"UI/Supplies/", 0.1, 0.6},
    };
    std::vector<std::string> faults;
    int checked = 0;
    for (const fs::path& svg : Sources()) {
        const std::string path = PathOf(svg);
        for (const Rule& rule : rules) {
            if (!StartsWith(path, rule.prefix)) {
                continue;
            }
            Stats stats;
            ASSERT_TRUE(Measure(ArtFolder() / (path + ".png"), stats)) << path;
            ++checked;
            if (stats.transparentShare < rule.minTransparent || stats.opaqueShare < rule.minOpaque) {
                faults.push_back(path + ": clear " + std::to_string(stats.transparentShare) + ", solid " +
                                 std::to_string(stats.opaqueShare));
            }
            // Stops at the first rule, so the general one that follows is not applied as well.
            break;
        }
    }
    // Without this, an empty source folder or changed prefixes would pass unnoticed.
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

// Camp by palette: camp 1 is blue, camp 2 violet, the enemies (camps 3 to 5) red.
TEST(ArtRenderTest, CampsAreToldApartByColour) {
    int checked = 0;
    for (const fs::path& svg : Sources()) {
        const std::string path = PathOf(svg);
        // The plates share the folder but their names carry no number to read a camp from.
        if (!StartsWith(path, "UI/Chess/Chara/") || path.find("BG_") != std::string::npos) {
            continue;
        }
        // The number starts right after the prefix, and its hundreds are the camp:
        // "UI/Chess/Chara/110" gives 110 and camp 1.
        const int id = std::atoi(path.c_str() + std::string("UI/Chess/Chara/").size());
        const int camp = id / 100;
        Stats stats;
        ASSERT_TRUE(Measure(ArtFolder() / (path + ".png"), stats)) << path;
        ++checked;
        if (camp == 1) {
            EXPECT_GT(stats.meanB, stats.meanR) << path << " should read blue";
        } else if (camp == 2) {
            EXPECT_GT(stats.meanB, stats.meanG) << path << " should read violet";
            // Violet needs both red and blue above green; blue alone would also pass a pure blue
            // piece.
            EXPECT_GT(stats.meanR, stats.meanG) << path << " should read violet";
        } else if (camp >= 3 && camp <= 5) {
            // Red has to lead by more than 10 of 255, so a nearly grey piece does not pass as an
            // enemy.
            EXPECT_GT(stats.meanR, stats.meanB + 10) << path << " should read red";
        }
    }
    EXPECT_GT(checked, 50);
}

// The loader takes the rendered art over a stand-in of the same path.
TEST(ArtRenderTest, LoaderFindsTheArtBesideTheStandIns) {
    // Root and overlay are shared by the whole process, so the old values are kept here and put
    // back at the end for the tests that follow.
    const fs::path oldRoot = Resources::Root();
    const fs::path oldOverlay = Resources::Overlay();
    Resources::SetRoot(VELMONT_ASSETS);
    Resources::SetOverlay(VELMONT_STANDINS);
    EXPECT_EQ(Resources::Art(), ArtFolder());
    for (const char* path : {"UI/Chess/Chara/110", "UI/Chess/Chara/BG_P", "UI/Tiles/1", "UI/BuildingCard/350"}) {
        const auto file = Resources::Find(Resources::Kind::Sprite, path);
        ASSERT_TRUE(file.has_value()) << path;
        EXPECT_EQ(file->parent_path().string().rfind(ArtFolder().string(), 0), 0u) << path << " came from " << *file;
    }
    Resources::SetRoot(oldRoot);
    Resources::SetOverlay(oldOverlay);
}

}  // namespace
}  // namespace UITest
