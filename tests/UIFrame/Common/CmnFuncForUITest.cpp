/*
 * Checks the bridge that makes the data layer take its tables, log output, culture name and layout
 * texts from the platform. Each test writes small tables into private folders, or points the
 * loader at the shipped ones, calls ConnectDataToPlatform and then looks at the result through the
 * data layer's own functions. The loader's roots, the log sink and the culture override are
 * process-wide, so the fixture sets them before each test and puts them back afterwards. A loader
 * root changed after connecting takes effect at once, whereas the culture tests connect again
 * after every change.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BackFrame/Common/DataEnv.h"
#include "BackFrame/Common/DataErrors.h"
#include "Config/ConfigTables.h"
#include "Platform/Core/Culture.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/World.h"
#include "Platform/UI/Text.h"
#include "Platform/Resources/Resources.h"
#include "Support/TestEnv.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace {

namespace Resources = Platform::Resources;
using Velmont::CmnFuncForUI::ConnectDataToPlatform;

// Private assets and overlay folders as the loader's roots, the Platform's log captured, the
// system locale fixed; the data layer is reset around each test.
class ConnectDataToPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep parallel runs and neighbouring tests out of each
        // other's folders.
        base = std::filesystem::temp_directory_path() /
               ("velmont-ui-" + std::to_string(::getpid()) + "-" + info->name());
        // Process ids are reused, so files left by an aborted run could otherwise turn up in this
        // one.
        std::filesystem::remove_all(base);
        assets = base / "assets";
        overlay = base / "standins";
        std::filesystem::create_directories(assets);
        std::filesystem::create_directories(overlay);
        oldRoot = Resources::Root();
        oldOverlay = Resources::Overlay();
        Resources::SetRoot(assets);
        Resources::SetOverlay(overlay);
        Resources::ClearRequests();
        // The sink captures this fixture, so TearDown has to remove it before the object dies; a
        // later log line would otherwise write into a destroyed vector.
        Platform::Log::SetSink([this](Platform::Log::Level iLevel, std::string_view iLine) {
            lines.emplace_back(iLevel, std::string(iLine));
        });
        Platform::Culture::SetOverrideForTest("en_US");
    }
    void TearDown() override {
        Platform::Culture::ClearOverride();
        Platform::Log::SetSink(nullptr);
        Resources::SetRoot(oldRoot);
        Resources::SetOverlay(oldOverlay);
        std::error_code ec;
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::filesystem::remove_all(base, ec);
    }
    static void Write(const std::filesystem::path& iFile, const std::string& iBytes) {
        std::filesystem::create_directories(iFile.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // when Write returns. Binary mode keeps line ends as given.
        std::ofstream(iFile, std::ios::binary) << iBytes;
    }
    // The level must match exactly, while the text may be any part of the line.
    bool Logged(Platform::Log::Level iLevel, const std::string& iNeedle) const {
        for (const auto& [level, line] : lines) {
            if (level == iLevel && line.find(iNeedle) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    TestSupport::ScopedDataEnv dataEnv;
    std::filesystem::path base;
    std::filesystem::path assets;
    std::filesystem::path overlay;
    std::filesystem::path oldRoot;
    std::filesystem::path oldOverlay;
    Resources::ScopedRequestLog requestLog;
    std::vector<std::pair<Platform::Log::Level, std::string>> lines;
};

TEST_F(ConnectDataToPlatformTest, TablesComeFromTheLoadersRootAndOverlay) {
    Write(assets / "Csv/Stage.csv", "100/6|6\n");
    // Stage lies in both folders and the root's copy must win; Drama lies only in the overlay and
    // must still be found.
    Write(overlay / "Csv/Stage.csv", "overlay never wins over the root\n");
    Write(overlay / "Csv/Drama.csv", "1/Aldric/1\n");
    // The data layer's own default would read this folder; the bridge must not.
    dataEnv.UseResourceRoot(base / "elsewhere");
    Write(base / "elsewhere/Csv/Chat.csv", "1/Aldric/11001/\n");

    ConnectDataToPlatform();
    EXPECT_EQ(Velmont::CmnFuncForUI::GetBytes("Csv/Stage"), "100/6|6\n");
    EXPECT_EQ(Velmont::CmnFuncForUI::GetBytes("Csv/Drama"), "1/Aldric/1\n");
    // Chat exists only under the data layer's former root, so finding it would mean that the
    // bridge still reads there.
    EXPECT_THROW(Velmont::CmnFuncForUI::GetBytes("Csv/Chat"), Velmont::ResourceError);
    EXPECT_THROW(Velmont::CmnFuncForUI::GetBytes("../Csv/Stage"), Velmont::ResourceError);
    EXPECT_EQ(Velmont::DataEnv::ResourceRoot(), assets);

    bool requested = false;
    // The bytes alone don't show who read them; the loader's request log does.
    for (const Resources::Request& request : Resources::Requests()) {
        requested |= request.kind == Resources::Kind::TextAsset && request.path == "Csv/Stage" && request.found;
    }
    EXPECT_TRUE(requested) << "the table did not go through the loader";

    // A root chosen on the loader afterwards is the data layer's too.
    Write(base / "other/Csv/Stage.csv", "200/7|7\n");
    Resources::SetRoot(base / "other");
    EXPECT_EQ(Velmont::CmnFuncForUI::GetBytes("Csv/Stage"), "200/7|7\n");
}

TEST_F(ConnectDataToPlatformTest, TheShippedTablesLoadThroughTheLoader) {
    Resources::SetRoot(VELMONT_ASSETS);
    // With the data layer's own root pointing at a folder that is never created, rows can only
    // arrive through the loader.
    dataEnv.UseResourceRoot(base / "no tables here");
    ConnectDataToPlatform();
    Velmont::ConfigTables::InitAll();
    const auto tables = Velmont::ConfigTables::Summary();
    EXPECT_EQ(tables.size(), 13u);
    for (const auto& table : tables) {
        EXPECT_GT(table.rows, 0u) << table.resource;
    }
    // Layout texts given by id are the Language table's.
    Platform::GameObject* label = Platform::GameObject::Create("Label");
    auto* text = label->AddComponent<Platform::Text>();
    // The id is looked up by the resolver that the bridge installed. An id missing from the table
    // throws instead of leaving the label blank.
    text->SetTextId(33);
    EXPECT_EQ(text->GetText(), Velmont::CmnFuncForUI::GetGameString(33));
    EXPECT_THROW(text->SetTextId(987654), Platform::PlatformError);
    // This fixture starts no app that would clean up, so the label's world is reset by hand, and
    // the static text resolver is removed so that it does not reach later tests.
    Platform::Detail::World::Instance().Reset();
    Platform::Text::SetTextResolver(nullptr);
}

TEST_F(ConnectDataToPlatformTest, DataLayerLinesGoToThePlatformsLog) {
    ConnectDataToPlatform();
    Velmont::DataEnv::Log("save: the damaged file was kept aside");
    // A missing table both throws and leaves a line at Info level, which the check below looks
    // for.
    EXPECT_THROW(Velmont::CmnFuncForUI::GetBytes("Csv/Missing"), Velmont::ResourceError);
    EXPECT_TRUE(Logged(Platform::Log::Level::Info, "save: the damaged file was kept aside"));
    // One log: the loader's own line about the missing table is in the same sink.
    EXPECT_TRUE(Logged(Platform::Log::Level::Info, "Csv/Missing"));
    EXPECT_TRUE(dataEnv.LogLines().empty()) << "a line still went to the data layer's own sink";
}

TEST_F(ConnectDataToPlatformTest, TheCultureFollowsThePlatform) {
    struct Case {
        const char* preferred;
        const char* culture;
    };
    // The platform's underscore becomes a hyphen and an encoding suffix is dropped: en_US.UTF-8
    // gives en-US. A bare language such as de stays as it is.
    const Case cases[] = {
        {"ja_JP", "ja-JP"}, {"zh_TW", "zh-TW"}, {"zh_CN", "zh-CN"}, {"de", "de"}, {"en_US.UTF-8", "en-US"}, {"POSIX", ""},
    };
    for (const Case& c : cases) {
        Platform::Culture::SetOverrideForTest(c.preferred);
        ConnectDataToPlatform();
        EXPECT_EQ(Velmont::DataEnv::CurrentCultureName(), c.culture) << c.preferred;
    }
}

TEST_F(ConnectDataToPlatformTest, WithoutASystemLocaleTheDataLayerReadsTheEnvironment) {
    const char* old = std::getenv("LC_ALL");
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::optional<std::string> saved = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    Platform::Culture::SetOverrideForTest("");
    EXPECT_EQ(Velmont::CmnFuncForUI::PlatformCultureName(), std::nullopt);
    ConnectDataToPlatform();
    // Read while LC_ALL still holds the French locale and compared only after the variable is
    // restored. An LC_ALL that was unset before is unset again, not left empty.
    const std::string culture = Velmont::DataEnv::CurrentCultureName();
    if (saved) {
        ::setenv("LC_ALL", saved->c_str(), 1);
    } else {
        ::unsetenv("LC_ALL");
    }
    EXPECT_EQ(culture, "fr-FR");
}

}  // namespace
