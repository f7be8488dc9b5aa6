// The interface's drawn art: every button, frame, bar, icon, badge and light the stand-in list
// names has a picture at the listed size; attack lights point right, in their camp's colour;
// button faces keep a calm middle for their label; each timing label has a badge of its own.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"

namespace UITest {
namespace {

namespace fs = std::filesystem;

fs::path ArtFolder() { return fs::path(VELMONT_STANDINS).parent_path() / "art"; }
fs::path SourceFolder() { return fs::path(VELMONT_STANDINS).parent_path() / "art-src"; }

// A file that cannot be opened gives an empty string and no error. The size test relies on this to
// report a missing drawing.
std::string ReadAll(const fs::path& iFile) {
    std::ifstream in(iFile, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// An RGBA picture.
struct Pixels {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;
    // Rows are stored without padding, four bytes a pixel: in a picture 10 wide, At(3, 2) is byte
    // (2 x 10 + 3) x 4 = 92. Nothing checks the range, so callers stay within w and h.
    const uint8_t* At(int iX, int iY) const { return rgba.data() + (static_cast<size_t>(iY) * w + iX) * 4; }
};

bool Load(const fs::path& iPng, Pixels& oPixels) {
    // Both surfaces are freed by their pointers on every return. When either step fails, oPixels
    // is left as it was.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(iPng.string().c_str()), SDL_FreeSurface);
    if (!raw) {
        return false;
    }
    // Whatever format the PNG had, this makes the bytes R, G, B, A in that order in memory, which
    // the index 0 to 3 of the tests depends on.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0),
                                                                     SDL_FreeSurface);
    if (!surface) {
        return false;
    }
    oPixels.w = surface->w;
    oPixels.h = surface->h;
    oPixels.rgba.resize(static_cast<size_t>(surface->w) * surface->h * 4);
    for (int y = 0; y < surface->h; ++y) {
        // A surface row can be longer than its pixels, so each row starts at a multiple of the
        // pitch and is copied by itself into the packed buffer.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        std::copy(row, row + surface->w * 4, oPixels.rgba.begin() + static_cast<size_t>(y) * surface->w * 4);
    }
    return true;
}

int SvgSize(const std::string& iSvg, const std::string& iName) {
    const size_t svg = iSvg.find("<svg");
    // The search starts at the svg tag, so attributes in a header before it are not taken. A
    // missing tag passes npos on and ends as 0.
    const size_t at = svg == std::string::npos ? svg : iSvg.find(iName + "=\"", svg);
    // The 2 skips the equals sign and the opening quote, and atoi stops at the first character
    // that is no digit: width="128" gives 128.
    return at == std::string::npos ? 0 : std::atoi(iSvg.c_str() + at + iName.size() + 2);
}

// "{a,b}" and "{1..6}" as the stand-in list expands them.
std::vector<std::string> Expand(const std::string& iPattern) {
    const size_t open = iPattern.find('{');
    const size_t close = open == std::string::npos ? open : iPattern.find('}', open);
    if (close == std::string::npos) {
        // Text without a complete pair of braces stands for itself. This is also what ends the
        // recursion below.
        return {iPattern};
    }
    const std::string inner = iPattern.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    const size_t dots = inner.find("..");
    if (dots != std::string::npos) {
        // Both ends belong to the range: in "1..6" the first atoi stops at the dots and gives 1,
        // the second starts after them and gives 6.
        for (int i = std::atoi(inner.c_str()); i <= std::atoi(inner.c_str() + dots + 2); ++i) {
            choices.push_back(std::to_string(i));
        }
    } else {
        std::stringstream ss(inner);
        for (std::string item; std::getline(ss, item, ',');) {
            choices.push_back(item);
        }
    }
    std::vector<std::string> out;
    for (const std::string& choice : choices) {
        // Only the first group is opened here and the rest of the text is expanded by the
        // recursive call, so several groups multiply: "a{1..2}/{x,y}" gives a1/x, a1/y, a2/x and
        // a2/y.
        for (const std::string& rest : Expand(iPattern.substr(close + 1))) {
            out.push_back(iPattern.substr(0, open) + choice + rest);
        }
    }
    return out;
}

// Searching backwards from position 0 can only match at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& iText, const std::string& iPrefix) { return iText.rfind(iPrefix, 0) == 0; }

// Drawn elsewhere: pieces, cards and board grounds, and the scenery (portraits, avatars, heads,
// backgrounds, camp cards, logos).
bool DrawnElsewhere(const std::string& iPath) {
    // UI/MainMenu is listed by single prefixes and not as a folder, because its buttons and frames
    // belong to this test.
    static const char* const kPrefixes[] = {
        "UI/Chess/Chara/", "UI/Chess/Skins", "UI/Chess/Rsrc/", "UI/Chess/Build/", "UI/Supplies/", "UI/BuildingCard/",
        "UI/Characters/",  "UI/RPGMode/",    "UI/Heads/",      "UI/BigPicture/",  "UI/Loading/",  "UI/EnterGame/",
        "UI/MainMenu/BG_", "UI/MainMenu/Camp", "UI/MainMenu/Training", "UI/MainMenu/Logo",
    };
    for (const char* prefix : kPrefixes) {
        if (StartsWith(iPath, prefix)) {
            return true;
        }
    }
    if (StartsWith(iPath, "UI/Tiles/")) {
        // 9 is the length of "UI/Tiles/". A name made of digits only is a board ground, so
        // "UI/Tiles/12" is left out while a tile with another name is checked here.
        const std::string name = iPath.substr(9);
        return name == "Selectable" || name == "Unselectable" || name.find_first_not_of("0123456789") == std::string::npos;
    }
    return false;
}

// The sprites of the stand-in list with their sizes; a path listed again keeps its first size.
std::map<std::string, std::pair<int, int>> ListedSprites() {
    std::map<std::string, std::pair<int, int>> out;
    std::ifstream in(fs::path(VELMONT_ASSETS) / "StandIns" / "paths.txt");
    for (std::string line; std::getline(in, line);) {
        std::stringstream ss(line);
        std::string kind, pattern, option;
        ss >> kind >> pattern;
        // Patterns filled from a table are passed over, since Expand knows only lists and ranges
        // and would take "{csv:" for a list.
        if (kind != "sprite" || pattern.find("{csv:") != std::string::npos) {
            continue;
        }
        // A sprite listed without a size keeps 0 x 0, which the test reads as "any size will do".
        std::pair<int, int> size{0, 0};
        while (ss >> option) {
            if (StartsWith(option, "size=")) {
                // For "size=128x64" the number after the 5 characters of "size=" gives 128, and
                // the one after the x gives 64.
                size.first = std::atoi(option.c_str() + 5);
                const size_t x = option.find('x');
                size.second = x == std::string::npos ? 0 : std::atoi(option.c_str() + x + 1);
            }
        }
        for (const std::string& path : Expand(pattern)) {
            // emplace does not replace an existing key, which is what keeps the first size of a
            // repeated path.
            out.emplace(path, size);
        }
    }
    return out;
}

TEST(ArtInterfaceTest, EveryInterfaceSpriteOfTheStandInListHasArtAtItsSize) {
    const auto listed = ListedSprites();
    // An unreadable list would give an empty map and a loop with nothing to fail, so the count is
    // checked first.
    ASSERT_GT(listed.size(), 100u) << "the stand-in list was not read";
    // Faults are collected, not asserted one by one, so that a single run tells how many pictures
    // are wrong.
    std::vector<std::string> faults;
    int checked = 0;
    for (const auto& [path, size] : listed) {
        if (DrawnElsewhere(path)) {
            continue;
        }
        ++checked;
        const std::string svg = ReadAll(SourceFolder() / (path + ".svg"));
        if (svg.empty()) {
            faults.push_back(path + ": no drawn art");
        } else if (size.first > 0 && (SvgSize(svg, "width") != size.first || SvgSize(svg, "height") != size.second)) {
            faults.push_back(path + ": drawn " + std::to_string(SvgSize(svg, "width")) + "x" +
                             std::to_string(SvgSize(svg, "height")) + ", listed " + std::to_string(size.first) + "x" +
                             std::to_string(size.second));
        }
    }
    // Guards the filter: if DrawnElsewhere came to match too much, the test would otherwise pass
    // without looking at anything.
    EXPECT_GT(checked, 100);
    // The message is only built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

// The screen turns a light from the +x axis toward its target, so its head must be on the right:
// the drawing's weight lies right of the middle, its bright end reaches the right edge and its
// tail fades out on the left. Its colour follows the attacker's camp.
TEST(ArtInterfaceTest, AttackLightsPointRightInTheirCampsColour) {
    int checked = 0;
    for (int camp = 1; camp <= 6; ++camp) {
        for (int type = 0; type <= 9; ++type) {
            // The picture's number is camp x 10 + type: camp 3, type 7 is 37. The loops run from
            // 10 to 69, 60 pictures.
            const std::string path = "UI/Chess/Effect/" + std::to_string(camp * 10 + type);
            Pixels px;
            ASSERT_TRUE(Load(ArtFolder() / (path + ".png"), px)) << path;
            ++checked;
            double weight = 0, sumX = 0, leftAlpha = 0, rightAlpha = 0;
            double r = 0, g = 0, b = 0;
            int rightmostSolid = -1;
            for (int y = 0; y < px.h; ++y) {
                for (int x = 0; x < px.w; ++x) {
                    const uint8_t* p = px.At(x, y);
                    // Pixels count by their alpha, so a faint tail weighs little and clear pixels
                    // weigh nothing, whatever colour they hold.
                    const double a = p[3] / 255.0;
                    weight += a;
                    sumX += a * x;
                    if (x < px.w / 5) leftAlpha += a;
                    if (x >= px.w * 4 / 5) rightAlpha += a;
                    // Only pixels at least half opaque may mark the head's end; a soft glow
                    // touching the edge is not enough.
                    if (p[3] >= 128 && x > rightmostSolid) rightmostSolid = x;
                    // Colour of the body, leaving out the near-white core.
                    if (p[0] + p[1] + p[2] < 690) {
                        r += a * p[0];
                        g += a * p[1];
                        b += a * p[2];
                    }
                }
            }
            // A fully clear picture would make the next line divide by zero.
            ASSERT_GT(weight, 0) << path;
            // In a picture 100 wide the centre of weight must lie beyond x = 55, a solid pixel
            // beyond x = 85, and the last 20 columns must hold more than twice the alpha of the
            // first 20.
            EXPECT_GT(sumX / weight, px.w * 0.55) << path << ": its weight should lie to the right";
            EXPECT_GT(rightmostSolid, px.w * 0.85) << path << ": its head should reach the right edge";
            EXPECT_GT(rightAlpha, 2 * leftAlpha) << path << ": its tail should fade out on the left";
            // The three sums use the same pixels and weights, so comparing them compares the mean
            // colours. Camp 6 has no colour rule and is checked for shape only.
            if (camp == 1) {
                EXPECT_GT(b, r) << path << " should read blue";
            } else if (camp == 2) {
                EXPECT_GT(b, g) << path << " should read violet";
            } else if (camp >= 3 && camp <= 5) {
                EXPECT_GT(r, b) << path << " should read red";
            }
        }
    }
    EXPECT_EQ(checked, 60);
}

// Labels come from the Language table and lie over the middle of a face: that part must be solid
// and plain (no ornament, no strong edge), or the text would fight the picture.
TEST(ArtInterfaceTest, ButtonFacesLeaveTheLabelAreaCalm) {
    struct Face {
        const char* path;
        double x0, x1, y0, y1;  // the label's area, as shares of the picture
    };
    // Each area follows the place of its label: the effect cards and items start further right
    // than they end, and the buttons keep to the middle of the upper part.
    const std::vector<Face> faces = {
        {"UI/Result/BtnVictory", 0.25, 0.75, 0.3, 0.65},   {"UI/Result/BtnFailed", 0.25, 0.75, 0.3, 0.65},
        {"UI/MainMenu/BtnOnSel", 0.25, 0.75, 0.35, 0.7},   {"UI/MainMenu/BtnUnlock", 0.25, 0.75, 0.3, 0.65},
        {"UI/MainMenu/BtnChange", 0.25, 0.75, 0.3, 0.65},  {"UI/MainMenu/BGMode", 0.2, 0.8, 0.3, 0.7},
        {"UI/MainMenu/BGMode_Eazy", 0.2, 0.8, 0.3, 0.7},   {"UI/ChessBoard/StageOperate", 0.2, 0.8, 0.3, 0.7},
        {"UI/ChessBoard/StageBattle", 0.2, 0.8, 0.3, 0.7}, {"UI/ChessBoard/EffectCardBG_Normal", 0.25, 0.95, 0.2, 0.8},
        {"UI/ChessBoard/EffectCardBG_Unique", 0.25, 0.95, 0.2, 0.8}, {"UI/ChessBoard/EffectItemBG_Normal", 0.4, 0.9, 0.25, 0.75},
        {"UI/ChessBoard/EffectItemBG_Unique", 0.4, 0.9, 0.25, 0.75}, {"UI/Common/StgBuff", 0.15, 0.85, 0.15, 0.85},
    };
    for (const Face& face : faces) {
        Pixels px;
        ASSERT_TRUE(Load(ArtFolder() / (std::string(face.path) + ".png"), px)) << face.path;
        double sum = 0, sumSq = 0, steepest = 0;
        int count = 0, clear = 0;
        // Shares become whole pixels with the end left out: 0.25 to 0.75 of a width of 200 is x =
        // 50 to 149.
        const int x0 = static_cast<int>(px.w * face.x0), x1 = static_cast<int>(px.w * face.x1);
        const int y0 = static_cast<int>(px.h * face.y0), y1 = static_cast<int>(px.h * face.y1);
        auto luma = [&](int x, int y) {
            const uint8_t* p = px.At(x, y);
            // Brightness on the scale 0 to 255, with green counting most and blue least, as the
            // eye sees them. Two colours of equal brightness therefore do not count as an edge.
            return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        };
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const double l = luma(x, y);
                sum += l;
                // The sum of squares, together with the plain sum, gives the spread in one pass
                // without keeping the values.
                sumSq += l * l;
                ++count;
                clear += px.At(x, y)[3] < 200 ? 1 : 0;
                // Each pixel is compared with its right and lower neighbour, so every adjoining
                // pair is measured once. Neighbours outside the area are skipped, because an
                // ornament just beyond the label is allowed.
                if (x + 1 < x1) steepest = std::max(steepest, std::abs(luma(x + 1, y) - l));
                if (y + 1 < y1) steepest = std::max(steepest, std::abs(luma(x, y + 1) - l));
            }
        }
        ASSERT_GT(count, 0) << face.path;
        const double mean = sum / count;
        EXPECT_EQ(clear, 0) << face.path << ": the label's area should be solid";
        // The deviation is the root of the mean square less the squared mean. On a perfectly flat
        // face rounding can make that difference slightly negative, so it is held at 0 before the
        // root.
        EXPECT_LT(std::sqrt(std::max(0.0, sumSq / count - mean * mean)), 16) << face.path << ": the label's area is busy";
        // This catches what the deviation misses: a single thin line barely changes the spread but
        // makes one large step. A soft gradient has small steps and is limited by the spread
        // instead.
        EXPECT_LT(steepest, 40) << face.path << ": an edge crosses the label's area";
    }
}

// The engine's six timing labels each get a badge, and no two badges look the same.
TEST(ArtInterfaceTest, EveryTimingLabelHasItsOwnBadge) {
    namespace BF = Velmont::ChessGame::BuffFrame;
    // The labels double as the file names of the badges, so changing one in the engine means
    // renaming its picture.
    const std::vector<std::string> labels = {BF::LabelDeathRattle, BF::LabelFirstMove,  BF::LabelKill,
                                             BF::LabelStrikeBack,  BF::LabelDoubleHit, BF::LabelBattleCry};
    std::vector<Pixels> badges;
    for (const std::string& label : labels) {
        Pixels px;
        ASSERT_TRUE(Load(ArtFolder() / ("UI/EffectTiming/" + label + ".png"), px)) << label;
        // Each badge is compared with those before it only, which covers each of the 15 pairs
        // once.
        for (size_t i = 0; i < badges.size(); ++i) {
            // Compare the symbol in the middle third: near-identical pictures differ in few pixels.
            int differing = 0, total = 0;
            for (int y = 0; y < px.h; ++y) {
                for (int x = px.w / 3; x < px.w * 2 / 3; ++x) {
                    const uint8_t* a = px.At(x, y);
                    const uint8_t* b = badges[i].At(x, y);
                    ++total;
                    // The colour distance is the sum over three channels: 20 in each makes 60 and
                    // still counts as equal, 21 in each makes 63 and counts as different.
                    differing += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60 ? 1 : 0;
                }
            }
            EXPECT_GT(differing, total / 10) << label << " looks like " << labels[i];
        }
        // Added only after the comparisons, so that a badge is not compared with itself.
        badges.push_back(std::move(px));
    }
}

}  // namespace
}  // namespace UITest
