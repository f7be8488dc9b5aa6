// The scenery art: every speaker, avatar, head, background, camp card, logo and loading picture the
// screens load comes from the rendered art, not from a stand-in; backgrounds cover the screen, stay
// quiet where panels sit and tell the camps apart; hard and selected cards read as such.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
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

// Pixels of a rendered picture, or none when it cannot be read.
struct Image {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int iX, int iY) const { return rgba.data() + (static_cast<size_t>(iY) * w + iX) * 4; }
};

bool Load(const std::string& iPath, Image& oImage) {
    const fs::path png = ArtFolder() / (iPath + ".png");
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> raw(IMG_Load(png.string().c_str()), SDL_FreeSurface);
    if (!raw) {
        return false;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0),
                                                                 SDL_FreeSurface);
    if (!rgba) {
        return false;
    }
    oImage.w = rgba->w;
    oImage.h = rgba->h;
    oImage.rgba.resize(static_cast<size_t>(oImage.w) * oImage.h * 4);
    for (int y = 0; y < oImage.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + oImage.w * 4, oImage.rgba.begin() + static_cast<size_t>(y) * oImage.w * 4);
    }
    return true;
}

// Figures of a band of rows [iTop, iBottom) as shares of the height.
struct Band {
    double meanR = 0, meanG = 0, meanB = 0;  // weighted by alpha
    double luma = 0;                        // mean luminance of the drawn pixels
    double lumaSpread = 0;                  // its standard deviation
    double opaque = 0;                      // share of pixels with alpha >= 250
    double clear = 0;                       // share of pixels with alpha == 0
};

Band Measure(const Image& iImage, double iTop = 0, double iBottom = 1) {
    Band b;
    const int y0 = static_cast<int>(iImage.h * iTop);
    const int y1 = static_cast<int>(iImage.h * iBottom);
    double weight = 0, sum = 0, sumSq = 0;
    long count = 0, opaque = 0, clear = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < iImage.w; ++x) {
            const uint8_t* p = iImage.At(x, y);
            const double a = p[3] / 255.0;
            const double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            b.meanR += p[0] * a;
            b.meanG += p[1] * a;
            b.meanB += p[2] * a;
            sum += l * a;
            sumSq += l * l * a;
            weight += a;
            ++count;
            opaque += p[3] >= 250 ? 1 : 0;
            clear += p[3] == 0 ? 1 : 0;
        }
    }
    if (weight > 0) {
        b.meanR /= weight;
        b.meanG /= weight;
        b.meanB /= weight;
        b.luma = sum / weight;
        b.lumaSpread = std::sqrt(std::max(0.0, sumSq / weight - b.luma * b.luma));
    }
    b.opaque = count > 0 ? static_cast<double>(opaque) / count : 0;
    b.clear = count > 0 ? static_cast<double>(clear) / count : 0;
    return b;
}

std::string ReadAll(const fs::path& iFile) {
    std::ifstream in(iFile, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Column iColumn of every row of a shipped table.
std::vector<std::string> Column(const std::string& iTable, size_t iColumn) {
    std::vector<std::string> out;
    std::ifstream in(fs::path(VELMONT_ASSETS) / "Csv" / (iTable + ".csv"), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '/')) {
            fields.push_back(field);
        }
        if (fields.size() > iColumn && !fields[iColumn].empty()) {
            out.push_back(fields[iColumn]);
        }
    }
    return out;
}

std::set<std::string> Speakers() {
    const std::vector<std::string> names = Column("Chat", 1);
    return {names.begin(), names.end()};
}

// The role-playing avatars: the characters of camps 4 and 5.
std::vector<int> AvatarIds() {
    std::vector<int> ids;
    for (const std::string& id : Column("Chara", 0)) {
        const int n = std::atoi(id.c_str());
        if (n / 100 == 4 || n / 100 == 5) {
            ids.push_back(n);
        }
    }
    return ids;
}

const std::vector<std::string> kBackgrounds = {"UI/BigPicture/BattleBG_1", "UI/BigPicture/BattleBG_2", "UI/MainMenu/BG_BK",
                                               "UI/MainMenu/BG_DG",        "UI/Loading/BG_BK",         "UI/Loading/BG_DG",
                                               "UI/EnterGame/LoginBG"};

class ArtSceneryTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot_ = Resources::Root();
        oldOverlay_ = Resources::Overlay();
        Resources::SetRoot(VELMONT_ASSETS);
        Resources::SetOverlay(VELMONT_STANDINS);
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot_);
        Resources::SetOverlay(oldOverlay_);
    }

    // Every path the screens load resolves to the drawn art at the size the screens show it.
    static void ExpectDrawn(const std::string& iPath, int iW, int iH, std::vector<std::string>& ioFaults) {
        const auto file = Resources::Find(Resources::Kind::Sprite, iPath);
        if (!file || file->string().rfind(ArtFolder().string(), 0) != 0) {
            ioFaults.push_back(iPath + ": " + (file ? "comes from " + file->string() : std::string("not found")));
            return;
        }
        Image image;
        if (!Load(iPath, image)) {
            ioFaults.push_back(iPath + ": unreadable");
        } else if (image.w != iW || image.h != iH) {
            ioFaults.push_back(iPath + ": " + std::to_string(image.w) + "x" + std::to_string(image.h));
        }
    }

private:
    fs::path oldRoot_;
    fs::path oldOverlay_;
};

TEST_F(ArtSceneryTest, EveryScreenPathHasDrawnArtAtItsSize) {
    std::vector<std::string> faults;
    const std::set<std::string> speakers = Speakers();
    ASSERT_GE(speakers.size(), 4u);
    for (const std::string& speaker : speakers) {
        ExpectDrawn("UI/Characters/" + speaker, 400, 600, faults);
    }
    const std::vector<int> avatars = AvatarIds();
    ASSERT_FALSE(avatars.empty());
    for (int id : avatars) {
        const std::string n = std::to_string(id);
        ExpectDrawn("UI/RPGMode/Avatar" + n, 150, 150, faults);
        ExpectDrawn("UI/RPGMode/AvatarHead" + n, 200, 200, faults);
        ExpectDrawn("UI/RPGMode/AvatarSmallHead_" + n, 96, 96, faults);
    }
    for (int i = 0; i <= 7; ++i) {
        ExpectDrawn("UI/Heads/" + std::to_string(i), 184, 184, faults);
    }
    for (const std::string& path : kBackgrounds) {
        ExpectDrawn(path, 1080, 2160, faults);
    }
    for (const char* card : {"CampBK", "CampDG", "CampBK_Hard", "CampDG_Hard", "Training"}) {
        ExpectDrawn(std::string("UI/MainMenu/") + card, 888, 448, faults);
        ExpectDrawn(std::string("UI/MainMenu/") + card + "_Sel", 888, 448, faults);
    }
    ExpectDrawn("UI/EnterGame/LogoZorbel", 640, 640, faults);
    ExpectDrawn("UI/EnterGame/LogoVX", 640, 640, faults);
    ExpectDrawn("UI/EnterGame/Title", 900, 360, faults);
    ExpectDrawn("UI/MainMenu/Logo", 820, 380, faults);
    for (int f = 1; f <= 3; ++f) {
        ExpectDrawn("UI/Loading/RunnerBK" + std::to_string(f), 120, 160, faults);
        ExpectDrawn("UI/Loading/RunnerDG" + std::to_string(f), 120, 160, faults);
    }
    for (int v = 1; v <= 4; ++v) {
        ExpectDrawn("UI/Loading/Road" + std::to_string(v), 44, 44, faults);
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

// Each speaker looks like themselves: no two portraits share a source, and neither do the frames of
// a runner or the avatars' heads.
TEST_F(ArtSceneryTest, PicturesOfDifferentPeopleAndFramesDiffer) {
    const std::vector<std::vector<std::string>> groups = {
        [] {
            std::vector<std::string> v;
            for (const std::string& s : Speakers()) v.push_back("UI/Characters/" + s);
            return v;
        }(),
        [] {
            std::vector<std::string> v;
            for (int id : AvatarIds()) v.push_back("UI/RPGMode/AvatarHead" + std::to_string(id));
            return v;
        }(),
        {"UI/Heads/0", "UI/Heads/1", "UI/Heads/2", "UI/Heads/3", "UI/Heads/4", "UI/Heads/5", "UI/Heads/6", "UI/Heads/7"},
        {"UI/Loading/RunnerBK1", "UI/Loading/RunnerBK2", "UI/Loading/RunnerBK3"},
        {"UI/Loading/RunnerDG1", "UI/Loading/RunnerDG2", "UI/Loading/RunnerDG3"},
        {"UI/Loading/Road1", "UI/Loading/Road2", "UI/Loading/Road3", "UI/Loading/Road4"},
    };
    for (const auto& group : groups) {
        std::map<std::string, std::string> seen;  // source -> path
        for (const std::string& path : group) {
            const std::string source = ReadAll(SourceFolder() / (path + ".svg"));
            ASSERT_FALSE(source.empty()) << path;
            const auto [it, fresh] = seen.emplace(source, path);
            EXPECT_TRUE(fresh) << path << " is drawn exactly like " << it->second;
        }
    }
}

// Cut-outs leave their surroundings clear (portraits slide over the screen, avatars and runners
// stand on other pictures); backgrounds, cards and road tiles cover their box.
TEST_F(ArtSceneryTest, CoverageFitsWhereEachPictureIsShown) {
    struct Rule {
        std::string path;
        double minClear;   // share of fully clear pixels at least
        double minOpaque;  // share of solid pixels at least
    };
    std::vector<Rule> rules;
    for (const std::string& s : Speakers()) rules.push_back({"UI/Characters/" + s, 0.15, 0.3});
    for (int id : AvatarIds()) rules.push_back({"UI/RPGMode/Avatar" + std::to_string(id), 0.25, 0.12});
    for (const std::string& path : kBackgrounds) rules.push_back({path, 0, 0.999});
    for (const char* card : {"CampBK", "CampDG_Hard_Sel", "Training"}) rules.push_back({std::string("UI/MainMenu/") + card, 0, 0.97});
    rules.push_back({"UI/Loading/RunnerBK1", 0.4, 0.1});
    rules.push_back({"UI/Loading/RunnerDG2", 0.4, 0.1});
    rules.push_back({"UI/Loading/Road1", 0, 0.97});
    for (const char* logo : {"UI/EnterGame/LogoZorbel", "UI/EnterGame/LogoVX", "UI/EnterGame/Title", "UI/MainMenu/Logo"}) {
        rules.push_back({logo, 0.1, 0.1});
    }
    std::vector<std::string> faults;
    for (const Rule& rule : rules) {
        Image image;
        ASSERT_TRUE(Load(rule.path, image)) << rule.path;
        const Band all = Measure(image);
        if (all.clear < rule.minClear || all.opaque < rule.minOpaque) {
            faults.push_back(rule.path + ": clear " + std::to_string(all.clear) + ", solid " + std::to_string(all.opaque));
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

// The lower two thirds of a background hold the board, the panels and light texts: dark enough for
// those texts and without busy contrast.
TEST_F(ArtSceneryTest, BackgroundsStayQuietWherePanelsSit) {
    for (const std::string& path : kBackgrounds) {
        Image image;
        ASSERT_TRUE(Load(path, image)) << path;
        const Band low = Measure(image, 0.45, 1.0);
        EXPECT_LT(low.luma, 130) << path;
        EXPECT_LT(low.lumaSpread, 32) << path;
    }
}

// The Rose's screens read blue and green, the Veil's violet, on each screen pair.
TEST_F(ArtSceneryTest, TheTwoCampsBackgroundsDifferInHue) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"UI/BigPicture/BattleBG_1", "UI/BigPicture/BattleBG_2"},
        {"UI/MainMenu/BG_BK", "UI/MainMenu/BG_DG"},
        {"UI/Loading/BG_BK", "UI/Loading/BG_DG"},
        {"UI/MainMenu/CampBK", "UI/MainMenu/CampDG"},
    };
    for (const auto& [rose, veil] : pairs) {
        Image a, b;
        ASSERT_TRUE(Load(rose, a)) << rose;
        ASSERT_TRUE(Load(veil, b)) << veil;
        const Band skyA = Measure(a, 0, 0.2);
        const Band skyB = Measure(b, 0, 0.2);
        EXPECT_GT(skyA.meanB, skyA.meanR + 30) << rose << " sky should read blue";
        EXPECT_GT(skyB.meanR, skyB.meanG) << veil << " sky should read violet";
        // The Rose's day is brighter than the Veil's night, and greener.
        const Band allA = Measure(a);
        const Band allB = Measure(b);
        EXPECT_GT(allA.luma, allB.luma + 10) << rose << " vs " << veil;
        EXPECT_GT(allA.meanG - allA.meanR, allB.meanG - allB.meanR + 15) << rose << " vs " << veil;
    }
}

// A hard run's card is darker than the easy one, and a selected card brighter than the same card
// unselected.
TEST_F(ArtSceneryTest, HardCardsAreDarkerAndSelectedCardsLit) {
    struct Pair {
        const char* darker;
        const char* brighter;
    };
    const std::vector<Pair> pairs = {
        {"CampBK_Hard", "CampBK"},         {"CampDG_Hard", "CampDG"},         {"CampBK", "CampBK_Sel"},
        {"CampDG", "CampDG_Sel"},          {"CampBK_Hard", "CampBK_Hard_Sel"}, {"CampDG_Hard", "CampDG_Hard_Sel"},
        {"Training", "Training_Sel"},
    };
    for (const Pair& pair : pairs) {
        Image d, b;
        ASSERT_TRUE(Load(std::string("UI/MainMenu/") + pair.darker, d)) << pair.darker;
        ASSERT_TRUE(Load(std::string("UI/MainMenu/") + pair.brighter, b)) << pair.brighter;
        EXPECT_GT(Measure(b).luma, Measure(d).luma + 8) << pair.brighter << " should be brighter than " << pair.darker;
    }
}

}  // namespace
}  // namespace UITest
