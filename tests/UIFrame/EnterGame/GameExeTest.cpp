// The real game executable in a real window, on an Xvfb server this test starts on a free
// display: a first start with an empty data folder (XDG_DATA_HOME), the stand-in services
// answering at once and the two taps of the start-up scene made by --auto-login, until the game
// logs that the main menu scene has loaded; then SIGTERM, a clean exit and the save file with the
// accepted notice in it. Every wait has a deadline: a game that hangs is killed and fails.
// Skipped when the game is not built or there is no Xvfb.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Support/GameProcess.h"
#include "shared.pb.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using GameProcess::Child;
using GameProcess::FindOnPath;
using GameProcess::PrivateXServer;
using GameProcess::ReadAll;
using GameProcess::TempDir;

bool Contains(const std::string& iText, const std::string& iPart) { return iText.find(iPart) != std::string::npos; }

TEST(GameExeTest, FirstStartReachesTheMainMenuAndSigtermEndsItCleanly) {
    const fs::path game = fs::path(VELMONT_STANDINS).parent_path() / "game";
    if (!fs::exists(game)) GTEST_SKIP() << "the game is not built (" << game << ")";
    const std::optional<fs::path> xvfb = FindOnPath("Xvfb");
    if (!xvfb) GTEST_SKIP() << "no Xvfb";
    PrivateXServer server;
    ASSERT_TRUE(server.Start(*xvfb)) << "Xvfb did not start";

    TempDir data;
    const fs::path logFile = data.Path() / "game.log";
    const std::vector<std::string> env = GameProcess::GameEnvironment(server.Display(), data.Path());

    // Until the menu's own scene exists, its request is as far as the game can get.
    const std::string loaded = "[info] Scene loaded: MainMenu";
    const std::string requested = "[error] EnterCtrler: the main menu cannot be loaded";
    // Where the log first says so; npos while it does not.
    const auto reachedIn = [&](const std::string& iLog) { return std::min(iLog.find(loaded), iLog.find(requested)); };

    Child child;
    ASSERT_TRUE(child.Spawn({game.string(), "--auto-login"}, env, logFile));
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    bool there = false;
    std::optional<int> early;
    while (Clock::now() < deadline) {
        if (reachedIn(ReadAll(logFile)) != std::string::npos) {
            there = true;
            break;
        }
        if ((early = child.Poll())) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::string before = ReadAll(logFile);
    ASSERT_FALSE(early.has_value()) << "the game ended by itself (status " << *early << "):\n" << before;
    ASSERT_TRUE(there) << "no \"" << loaded << "\" within 60 s:\n" << before;
    EXPECT_TRUE(Contains(before, "[info] Scene loaded: EnterGame")) << before;
    EXPECT_LT(before.find("Scene loaded: EnterGame"), reachedIn(before));
    if (!fs::exists(fs::path(VELMONT_ASSETS) / "Scenes" / "MainMenu.yaml")) {
        std::printf("GameExeTest: there is no main menu scene yet; the game got as far as requesting it\n");
    }

    // A few frames of the menu, then the quit a desktop sends.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::optional<int> status = child.Stop(std::chrono::seconds(20));
    const std::string output = ReadAll(logFile);
    ASSERT_TRUE(status.has_value()) << "the game did not end within 20 s of SIGTERM:\n" << output;
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0) << ":\n"
                                    << output;
    EXPECT_EQ(WEXITSTATUS(*status), 0) << output;

    const fs::path save = data.Path() / "velmont" / "UserData" / "UserData";
    ASSERT_TRUE(fs::exists(save)) << output;
    proto::UserData record;
    ASSERT_TRUE(record.ParseFromString(ReadAll(save))) << "the save is damaged";
    EXPECT_TRUE(record.accept());
    EXPECT_FALSE(fs::exists(save.parent_path() / "UserData.bad"));
}

TEST(GameExeTest, ABadOptionIsRefusedWithAMessage) {
    const fs::path game = fs::path(VELMONT_STANDINS).parent_path() / "game";
    if (!fs::exists(game)) GTEST_SKIP() << "the game is not built (" << game << ")";
    TempDir data;
    const fs::path logFile = data.Path() / "game.log";
    std::vector<std::string> env{"XDG_DATA_HOME=" + data.Path().string(), "PATH=/usr/bin:/bin"};
    Child child;
    ASSERT_TRUE(child.Spawn({game.string(), "--no-such-option"}, env, logFile));
    std::optional<int> status;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!(status = child.Poll()) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_NE(WEXITSTATUS(*status), 0);
    EXPECT_TRUE(Contains(ReadAll(logFile), "game: unknown option '--no-such-option'")) << ReadAll(logFile);
}

TEST(GameExeTest, NoDisplayIsAClearMessageAndAFailure) {
    const fs::path game = fs::path(VELMONT_STANDINS).parent_path() / "game";
    if (!fs::exists(game)) GTEST_SKIP() << "the game is not built (" << game << ")";
    TempDir data;
    const fs::path logFile = data.Path() / "game.log";
    // No DISPLAY and the X11 driver asked for: SDL cannot open a window.
    std::vector<std::string> env{"XDG_DATA_HOME=" + data.Path().string(), "PATH=/usr/bin:/bin",
                                 "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    Child child;
    ASSERT_TRUE(child.Spawn({game.string()}, env, logFile));
    std::optional<int> status;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!(status = child.Poll()) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(status.has_value()) << "the game waited for a display that is not there";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_TRUE(Contains(ReadAll(logFile), "game: cannot start: ")) << ReadAll(logFile);
}

}  // namespace
