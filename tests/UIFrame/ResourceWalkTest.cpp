// Every resource path the game loads has something to load: real art under assets/ or a stand-in
// of the build's overlay. A path that loads nothing fails the walk, named with what names it; one
// that only a stand-in answers fails too, unless it is listed with its reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ShippedApp.h"
#include "Config/ConfigTables.h"
#include "Platform/App/App.h"
#include "Platform/Core/Log.h"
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

// The shipped tables read through the bridge, the loader on the shipped assets and the build's
// overlay, the loader's lines kept out of the test's output.
class ResourceWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AppConfig config = UITest::ShippedAppConfig();
        Platform::App::Init(config);
        oldRoot = Resources::Root();
        oldOverlay = Resources::Overlay();
        Resources::SetRoot(VELMONT_ASSETS);
        Resources::SetOverlay(VELMONT_STANDINS);
        Platform::Log::SetSink([this](Platform::Log::Level, std::string_view iLine) { logLines.emplace_back(iLine); });
        Velmont::CmnFuncForUI::ConnectDataToPlatform();
        Velmont::ConfigTables::InitAll();
        Velmont::CmnFuncForUI::RegisterComponentTypes();
    }
    void TearDown() override {
        Platform::Log::SetSink(nullptr);
        Resources::SetRoot(oldRoot);
        Resources::SetOverlay(oldOverlay);
        Platform::App::Shutdown();
    }

    TestSupport::ScopedDataEnv dataEnv;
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
