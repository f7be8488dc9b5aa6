// Every resource path the game loads has something to load: real art under assets/ or a stand-in
// of the build's overlay. A path that loads nothing fails the walk, named with what names it.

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
    std::map<std::pair<Kind, std::string>, std::string> named;
    for (const PathSource& source : Sources()) {
        const std::vector<NamedResource> paths = source.paths();
        if (!source.mayNameNothing) {
            ASSERT_FALSE(paths.empty()) << "the source \"" << source.name << "\" named nothing";
        }
        for (const NamedResource& resource : paths) {
            named.emplace(std::make_pair(resource.kind, resource.path), resource.origin);
        }
    }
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
