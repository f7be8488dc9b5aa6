// Every resource path the game loads has something to load: real art under assets/ or a stand-in
// of the build's overlay. A path that loads nothing fails the walk, named with what names it; one
// that only a stand-in answers fails too, unless it is listed with its reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ScreenFixture.h"
#include "Config/ConfigTables.h"
#include "Platform/App/App.h"
#include "Platform/Core/Log.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Text/Font.h"
#include "ResourceWalk.h"
#include "Support/TestEnv.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace UITest {
namespace {

namespace Resources = Platform::Resources;

// Paths a source names that load nothing on purpose. Each entry says why; an entry that loads
// after all, or that no source names any more, fails the walk so that the list stays true.
struct ExpectedMissing {
    Kind kind;
    const char* path;
    const char* why;
};
const std::vector<ExpectedMissing> kExpectedMissing = {
    // None at present. The engine's one empty sound key (the flight of the thunder chain) is
    // never requested: an empty path means "no sound" and is not loaded.
};

// The sources of paths. The walk loads the union.
std::vector<PathSource> Sources() {
    return {
        {"tables and fixed rules", [] { return TableAndRulePaths(); }},
        {"engine events", [] { return EngineEventPaths(VELMONT_ENGINE_SOURCES); }},
        // The pictures, clips and skeletons wired in scenes and templates.
        {"layout files", [] { return LayoutFilePaths(); }, true},
    };
}

// Every (kind, path) the sources name, with the first source that names it.
std::map<std::pair<Kind, std::string>, std::string> NamedPaths() {
    std::map<std::pair<Kind, std::string>, std::string> named;
    for (const PathSource& source : Sources()) {
        const std::vector<NamedResource> paths = source.paths();
        if (!source.mayNameNothing) {
            EXPECT_FALSE(paths.empty()) << "the source \"" << source.name << "\" named nothing";
        }
        for (const NamedResource& resource : paths) {
            named.emplace(std::make_pair(resource.kind, resource.path), resource.origin);
        }
    }
    return named;
}

// What the game may still show as a generated stand-in, each kind or path with its reason. An
// entry that nothing needs any more fails, so that the list only shrinks.
struct StandInShown {
    Kind kind;
    const char* prefix;
    const char* why;
};
const std::vector<StandInShown> kStandInsShown = {
    // None at present: no shipped dialogue line plays a video.
};

// Path kinds the screens build at run time (a prefix and a name) that no source of the walk
// reaches, each with why. With a component, nothing but the component's own files and its
// registration may name it: once something creates it, the walk must learn the names it is given.
// An entry whose kind is walked after all, or that no screen builds any more, fails.
struct UnreachedKind {
    const char* prefix;
    const char* component;  // nullptr: reached only through table rows, none of which names one
    const char* why;
};
const std::vector<UnreachedKind> kUnreachedKinds = {
    {"Spine/AttackEffect/", "MisslieObj", "no code and no layout file creates a projectile"},
    {"UI/Videos/", nullptr, "the walk expands the dialogue lines' videos; no shipped line names one"},
};

std::string ReadText(const std::filesystem::path& iFile) {
    std::ifstream in(iFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The screens' sources, sorted.
std::vector<std::filesystem::path> ScreenSources() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path root = std::filesystem::path(VELMONT_ENGINE_SOURCES).parent_path() / "UIFrame";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every prefix the screens join a name to ("UI/..." + x), or keep in a constant ending in '/' or
// '_', with the first file that has it.
std::map<std::string, std::string> BuiltPrefixes() {
    static const std::regex joined(R"re("((?:UI|Spine|AudioClips)/[A-Za-z0-9_/]*)"\s*\+)re");
    static const std::regex constant(R"re(\bk\w+\s*=\s*"((?:UI|Spine|AudioClips)/[A-Za-z0-9_/]*[/_])")re");
    std::map<std::string, std::string> prefixes;
    for (const std::filesystem::path& file : ScreenSources()) {
        const std::string text = ReadText(file);
        for (const std::regex* pattern : {&joined, &constant}) {
            for (auto it = std::sregex_iterator(text.begin(), text.end(), *pattern); it != std::sregex_iterator(); ++it) {
                prefixes.emplace((*it)[1], file.filename().string());
            }
        }
    }
    return prefixes;
}

// The shipped tables read through the bridge, the loader on the shipped assets and the build's
// overlay, the loader's lines kept out of the test's output.
class ResourceWalkTest : public UITest::ScreenFixture {
protected:
    void SetUp() override {
        StartApp(UITest::ShippedAppConfig(), Tables::AsTheyAre);
        oldRoot = Resources::Root();
        oldOverlay = Resources::Overlay();
        Resources::SetRoot(VELMONT_ASSETS);
        Resources::SetOverlay(VELMONT_STANDINS);
        // Every line, the tables' own included.
        Platform::Log::SetSink([this](Platform::Log::Level, std::string_view iLine) { logLines.emplace_back(iLine); });
        Velmont::ConfigTables::InitAll();
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        Resources::SetOverlay(oldOverlay);
        ScreenFixture::TearDown();
    }

    std::filesystem::path oldRoot;
    std::filesystem::path oldOverlay;
    std::vector<std::string> logLines;
};

TEST_F(ResourceWalkTest, EveryNamedPathLoads) {
    ASSERT_TRUE(std::filesystem::is_directory(VELMONT_STANDINS)) << "the build made no stand-ins";
    // The first source that names a path is the one the failure message quotes.
    const std::map<std::pair<Kind, std::string>, std::string> named = NamedPaths();
    ASSERT_FALSE(HasFailure());
    std::map<std::pair<Kind, std::string>, std::string> excused;
    for (const ExpectedMissing& entry : kExpectedMissing) {
        excused.emplace(std::make_pair(entry.kind, std::string(entry.path)), entry.why);
    }

    std::vector<std::string> failures;
    for (const auto& [key, origin] : named) {
        const auto& [kind, path] = key;
        const std::string failure = LoadFailure(kind, path);
        const bool expected = excused.count(key) != 0;
        if (!failure.empty() && !expected) {
            failures.push_back(std::string(Resources::KindName(kind)) + " \"" + path + "\" (" + origin + ") " +
                               failure);
        } else if (failure.empty() && expected) {
            failures.push_back(std::string(Resources::KindName(kind)) + " \"" + path +
                               "\" is listed as missing on purpose but loads");
        }
    }
    for (const auto& [key, why] : excused) {
        if (named.count(key) == 0) {
            failures.push_back(std::string(Resources::KindName(key.first)) + " \"" + key.second +
                               "\" is listed as missing on purpose but nothing names it");
        }
    }
    std::ostringstream report;
    for (const std::string& failure : failures) {
        report << "\n  " << failure;
    }
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << named.size() << " named resources:" << report.str();
}

// With the stand-ins turned off, everything the game loads still loads from the assets or from
// what the build draws, synthesises and composes (art, sound, skeletons), apart from the kinds
// listed above with their reasons.
TEST_F(ResourceWalkTest, NothingTheGameShowsIsAStandIn) {
    const std::map<std::pair<Kind, std::string>, std::string> named = NamedPaths();
    ASSERT_FALSE(HasFailure());
    const std::filesystem::path build = std::filesystem::path(VELMONT_STANDINS).parent_path();
    Resources::SetOverlay({});
    Resources::SetArt(build / "art");
    Resources::SetSound(build / "sound");
    Resources::SetAnim(build / "anim");
    Resources::ClearCache();
    std::vector<bool> used(kStandInsShown.size(), false);
    std::ostringstream report;
    int failures = 0;
    for (const auto& [key, origin] : named) {
        const auto& [kind, path] = key;
        if (LoadFailure(kind, path).empty()) continue;
        bool allowed = false;
        for (size_t i = 0; i < kStandInsShown.size(); ++i) {
            if (kStandInsShown[i].kind == kind && path.rfind(kStandInsShown[i].prefix, 0) == 0) {
                allowed = true;
                used[i] = true;
            }
        }
        if (!allowed) {
            ++failures;
            report << "\n  " << Resources::KindName(kind) << " \"" << path << "\" (" << origin << ")";
        }
    }
    EXPECT_EQ(failures, 0) << "only a stand-in answers for:" << report.str();
    for (size_t i = 0; i < kStandInsShown.size(); ++i) {
        EXPECT_TRUE(used[i]) << kStandInsShown[i].prefix << " is listed as a stand-in the game shows, but has real data";
    }
    Resources::ClearCache();
}

// The walk trusts the scan of the engine's sources; a scan that finds nothing of a kind would
// let every missing stand-in of that kind pass.
TEST_F(ResourceWalkTest, TheEngineScanFindsSoundsSkeletonsAndTimingLabels) {
    std::set<std::string> found;
    for (const NamedResource& resource : EngineEventPaths(VELMONT_ENGINE_SOURCES)) {
        found.insert(resource.path);
    }
    for (const char* known : {"AudioClips/Chess/ChessMove", "AudioClips/Skill/AtkFac",
                              "Spine/Battle/bachang_SkeletonData", "Spine/SkillEffect/jiantayinji_SkeletonData",
                              "UI/EffectTiming/XianShou"}) {
        EXPECT_EQ(found.count(known), 1u) << known;
    }
    EXPECT_EQ(found.count("AudioClips/Battle/bachang_SkeletonData"), 0u) << "a skeleton key taken for a sound";
}

// A path kind a screen builds is walked: some named path has its prefix, or it is listed above
// with its reason. The countdown's digits and the attack lights are such kinds.
TEST_F(ResourceWalkTest, EveryPathKindTheScreensBuildIsWalked) {
    const std::map<std::pair<Kind, std::string>, std::string> named = NamedPaths();
    ASSERT_FALSE(HasFailure());
    const std::map<std::string, std::string> built = BuiltPrefixes();
    for (const char* known : {"Spine/CountDown/daojishi_", "UI/Chess/Effect/", "Spine/AttackEffect/"}) {
        EXPECT_EQ(built.count(known), 1u) << "the scan misses " << known;
    }
    auto walked = [&](const std::string& iPrefix) {
        return std::any_of(named.begin(), named.end(),
                           [&](const auto& iNamed) { return iNamed.first.second.rfind(iPrefix, 0) == 0; });
    };
    auto listed = [&](const std::string& iPrefix) {
        return std::any_of(kUnreachedKinds.begin(), kUnreachedKinds.end(),
                           [&](const UnreachedKind& iKind) { return iPrefix == iKind.prefix; });
    };
    for (const auto& [prefix, file] : built) {
        if (listed(prefix)) {
            EXPECT_FALSE(walked(prefix)) << prefix << " is listed as unreached but the walk names paths of it";
        } else {
            EXPECT_TRUE(walked(prefix)) << file << " builds paths \"" << prefix << "...\" that the walk never names";
        }
    }

    std::vector<std::pair<std::filesystem::path, std::string>> texts;
    for (const std::filesystem::path& file : ScreenSources()) texts.emplace_back(file, ReadText(file));
    for (const std::string& layout : Platform::Layout::AllFiles()) {
        const std::filesystem::path file = std::filesystem::path(VELMONT_ASSETS) / (layout + ".yaml");
        texts.emplace_back(file, ReadText(file));
    }
    for (const UnreachedKind& kind : kUnreachedKinds) {
        EXPECT_EQ(built.count(kind.prefix), 1u) << kind.prefix << " is listed as unreached but no screen builds it";
        if (kind.component == nullptr) continue;
        const std::regex word("\\b" + std::string(kind.component) + "\\b");
        for (const auto& [file, text] : texts) {
            if (file.stem() == kind.component) continue;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                const bool registration = line.find("#include") != std::string::npos ||
                                          line.find("RegisterComponentType<") != std::string::npos;
                if (registration || !std::regex_search(line, word)) continue;
                ADD_FAILURE() << file.filename().string() << " uses " << kind.component << ": walk the names of \""
                              << kind.prefix << "...\" it is given (" << line << ")";
            }
        }
    }
}

TEST_F(ResourceWalkTest, EveryFontsFacesAreInstalled) {
    for (const char* path : {"Font/CN", "Font/TCN", "Font/JP", "Font/EN"}) {
        const auto font = Resources::Load<Platform::Font>(path);
        ASSERT_NE(font, nullptr) << path;
        for (const Platform::Font::Face& face : font->Faces()) {
            EXPECT_TRUE(std::filesystem::is_regular_file(face.file)) << path << ": " << face.file;
        }
    }
}

}  // namespace
}  // namespace UITest
