/*
 * Checks how the service settings are parsed, described and located on disk. Parsing is tested on
 * text in memory, both a complete file and malformed ones. The lookup test redirects the user data
 * directory and the resource root, then removes the player's file to see the search move on to the
 * shipped one. Both settings are global to the process and have to be put back afterwards.
 */
#include "Platform/Resources/Resources.h"
#include "Platform/Services/ServiceConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace Platform {
namespace {

const char* const kReal =
    "# the game's advert account\n"
    "ad.media_id=5001234\n"
    "ad.media_name=Velmont\n"
    "ad.media_key=Ab12Ab12Ab12Ab12Ab12Ab12Ab12Ab12Ab12Ab12Ab12Ab12Ab12Ab12Ab12Ab12\n"
    "ad.channel=store\n"
    "ad.client_id=abcdefghijklmnopqr\n"
    "ad.space_id=946001\n"
    "login.union_id=u-1\n";

TEST(ServiceConfigTest, ParsesTheKnownKeysAndHidesTheKey) {
    const ServiceConfig config = ServiceConfig::Parse(kReal, "services.cfg");
    EXPECT_EQ(config.mediaId, "5001234");
    EXPECT_EQ(config.clientId, "abcdefghijklmnopqr");
    EXPECT_EQ(config.adSpaceId, "946001");
    EXPECT_EQ(config.loginUnionId, "u-1");
    EXPECT_FALSE(config.IsPlaceholder());
    const std::string described = config.Describe();
    EXPECT_EQ(described.find("Ab12Ab12"), std::string::npos) << described;
    // The description gives the key's length instead of its text: sixteen groups of four
    // characters make 64.
    EXPECT_NE(described.find("64 characters"), std::string::npos) << described;
}

TEST(ServiceConfigTest, MalformedFilesNameTheLine) {
    struct Case {
        const char* text;
        const char* needle;
    };
    const Case cases[] = {
        {"ad.media_id=1\nad.media_key\n", "line 2"},
        {"ad.media_id=1\nad.media_id=2\n", "twice"},
        {"ad.secret_sauce=1\n", "ad.secret_sauce"},
        {"=1\n", "empty key"},
    };
    for (const Case& c : cases) {
        try {
            ServiceConfig::Parse(c.text, "services.cfg");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
        }
    }
}

TEST(ServiceConfigTest, ThePlayersFileComesBeforeTheShippedPlaceholders) {
    // The process id keeps test runs that happen at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("velmont-cfg-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "velmont");
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before it is read.
    std::ofstream(dir / "velmont" / "services.cfg") << kReal;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    const auto oldRoot = Resources::Root();
    Resources::SetRoot(VELMONT_ASSETS);

    const auto locations = ServiceConfig::DefaultLocations();
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[0], dir / "velmont" / "services.cfg");
    EXPECT_EQ(ServiceConfig::LoadDefault().mediaId, "5001234");

    std::filesystem::remove(dir / "velmont" / "services.cfg");
    const ServiceConfig shipped = ServiceConfig::LoadDefault();
    EXPECT_TRUE(shipped.IsPlaceholder()) << "the shipped file holds no real account";
    EXPECT_NE(shipped.source.find("Config/services.cfg"), std::string::npos);

    // When none of the listed files exists the result is a placeholder configuration, not an
    // exception.
    EXPECT_TRUE(ServiceConfig::Load({dir / "nothing.cfg"}).IsPlaceholder());
    Resources::SetRoot(oldRoot);
    // A variable that was not set is removed again rather than left set to an empty string.
    if (old != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Platform
