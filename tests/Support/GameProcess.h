#pragma once

// The real game as a child process of a test: finding programs, a child stopped by its own id,
// a private Xvfb server on a free display, a temporary folder, and reading whole files.

#include <fcntl.h>
#include <poll.h>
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

// An Xvfb server of this test. The server picks a free display itself and writes its number
// once it takes connections, so parallel tests never share one or connect too early.
class PrivateXServer {
public:
    // iOutput, when given, receives what the server prints.
    bool Start(const fs::path& iBinary, const std::optional<fs::path>& iOutput = std::nullopt) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return false;
        const int target = fds[1] == 3 ? 4 : 3;
        const std::string binary = iBinary.string();
        const std::string fd = std::to_string(target);
        std::vector<char*> argv;
        for (const char* arg : {binary.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}) {
            argv.push_back(const_cast<char*>(arg));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], target);
        if (iOutput) {
            posix_spawn_file_actions_addopen(&actions, 2, iOutput->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, 2, 1);
        }
        const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            ::close(fds[0]);
            return false;
        }
        // The number and a newline; end of file when the server gave up.
        std::string number;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
            pollfd wait{fds[0], POLLIN, 0};
            if (::poll(&wait, 1, 200) <= 0) continue;
            char buffer[32];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, static_cast<size_t>(n));
        }
        ::close(fds[0]);
        if (number.find('\n') == std::string::npos || number.find_first_not_of("0123456789\n") != std::string::npos) {
            Stop();
            return false;
        }
        display_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }
    // SIGTERM, so that the server removes its socket and lock.
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    ~PrivateXServer() { Stop(); }
    bool Running() {
        int status = 0;
        if (pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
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
