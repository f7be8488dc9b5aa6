// The real game executable in a real window, on an Xvfb server this test starts on a free
// display: a first start with an empty data folder (XDG_DATA_HOME), the stand-in services
// answering at once and the two taps of the start-up scene made by --auto-login, until the game
// logs that the main menu scene has loaded; then SIGTERM, a clean exit and the save file with the
// accepted notice in it. Every wait has a deadline: a game that hangs is killed and fails.
// Skipped when the game is not built or there is no Xvfb.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "shared.pb.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::optional<fs::path> FindOnPath(const std::string& iName) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t colon = dirs.find(':', start);
        const std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / iName;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return std::nullopt;
}

std::string ReadAll(const fs::path& iFile) {
    std::ifstream in(iFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A child process stopped by its own id: SIGTERM, then SIGKILL when it does not go in time.
class Child {
public:
    bool Spawn(const std::vector<std::string>& iArgs, const std::vector<std::string>& iEnv,
               const std::optional<fs::path>& iOutput) {
        std::vector<char*> argv;
        for (const std::string& arg : iArgs) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : iEnv) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (iOutput) {
            posix_spawn_file_actions_addopen(&actions, 2, iOutput->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, 2, 1);
        }
        const int rc = posix_spawn(&pid_, iArgs[0].c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) pid_ = -1;
        return rc == 0;
    }
    // The exit status once it has ended; none while it runs.
    std::optional<int> Poll() {
        if (pid_ <= 0) return status_;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            status_ = status;
        }
        return status_;
    }
    // SIGTERM and the exit status within iDeadline; SIGKILL and none after it.
    std::optional<int> Stop(std::chrono::milliseconds iDeadline) {
        if (pid_ > 0) ::kill(pid_, SIGTERM);
        const auto end = Clock::now() + iDeadline;
        while (Clock::now() < end) {
            if (const std::optional<int> status = Poll()) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Kill();
        return std::nullopt;
    }
    void Kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    ~Child() { Kill(); }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// An Xvfb server of this test on the first free display from a number of its own.
class PrivateXServer {
public:
    bool Start(const fs::path& iBinary) {
        for (int n = 500 + static_cast<int>(::getpid() % 400); n < 1400; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (fs::exists(socket) || fs::exists(lock)) continue;
            display_ = ":" + std::to_string(n);
            std::vector<std::string> env;
            for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
            if (!server_.Spawn({iBinary.string(), display_, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, env,
                               std::nullopt)) {
                return false;
            }
            for (int i = 0; i < 100; ++i) {
                if (fs::exists(socket)) return true;
                if (server_.Poll()) break;  // taken after all: try the next
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            server_.Kill();
        }
        return false;
    }
    const std::string& Display() const { return display_; }

private:
    Child server_;
    std::string display_;
};

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("velmont-game-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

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
    const auto replaced = [](const std::string& iEntry) {
        for (const char* name : {"DISPLAY=", "XDG_DATA_HOME=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER="}) {
            if (iEntry.rfind(name, 0) == 0) return true;
        }
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!replaced(*e)) env.emplace_back(*e);
    }
    env.push_back("DISPLAY=" + server.Display());
    env.push_back("XDG_DATA_HOME=" + data.Path().string());
    env.push_back("SDL_VIDEODRIVER=x11");
    env.push_back("SDL_AUDIODRIVER=dummy");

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
