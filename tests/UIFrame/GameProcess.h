#pragma once

// The real game as a child process of a test: finding programs, a child stopped by its own id,
// a private Xvfb server on a free display, a temporary folder, and reading whole files.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace GameProcess {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline std::optional<fs::path> FindOnPath(const std::string& iName) {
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

inline std::string ReadAll(const fs::path& iFile) {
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

// This process's environment for the game: its display, its data folder, the X11 video driver
// and no sound device.
inline std::vector<std::string> GameEnvironment(const std::string& iDisplay, const fs::path& iData) {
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
    env.push_back("DISPLAY=" + iDisplay);
    env.push_back("XDG_DATA_HOME=" + iData.string());
    env.push_back("SDL_VIDEODRIVER=x11");
    env.push_back("SDL_AUDIODRIVER=dummy");
    return env;
}

}  // namespace GameProcess
