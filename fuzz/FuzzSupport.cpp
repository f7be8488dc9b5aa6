/*
 * Prepares a process for fuzzing and stops it when a rule breaks. SetUpDataEnv has to run first:
 * it picks the folder that DataDir returns and installs the sink that feeds LogLineCount, both
 * held in function-local statics. A normal exit runs RemoveDir, but Fail ends in abort, which
 * skips exit handlers, so the folder then stays until a later SetUpDataEnv sweeps it.
 */
#include "FuzzSupport.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "BackFrame/Common/DataEnv.h"

namespace FuzzSupport {
namespace {

std::filesystem::path& Dir() {
    static std::filesystem::path dir;
    return dir;
}

size_t& LogLines() {
    static size_t count = 0;
    return count;
}

void RemoveDir() {
    std::error_code ec;
    std::filesystem::remove_all(Dir(), ec);
}

// A run that crashed never got to remove its folder; the next run does.
void RemoveFoldersOfEndedRuns(const std::filesystem::path& iBase) {
    const std::string prefix = "velmont-fuzz-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(iBase, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        pid_t pid = 0;
        const char* digits = name.c_str() + prefix.size();
        const auto [end, err] = std::from_chars(digits, name.c_str() + name.size(), pid);
        // Signal 0 sends nothing and just asks whether the process exists; EPERM would mean it
        // does, so only ESRCH clears the folder. Zero and negative pids address groups, and
        // "velmont-fuzz-12x" fails the end test.
        if (err == std::errc() && *end == '\0' && pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }
}

}  // namespace

void SetUpDataEnv() {
    // One folder per process: fork and job modes run several fuzzers side by side. Saves
    // are rewritten many times per input, so memory-backed /dev/shm beats a disk when there.
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    RemoveFoldersOfEndedRuns(base);
    Dir() = base / ("velmont-fuzz-" + std::to_string(getpid()));
    // A reused pid can leave an old folder under this very name, and the sweep skips it because
    // this process is alive.
    RemoveDir();
    std::filesystem::create_directories(Dir());
    // Registered after Dir() built its static, so it runs before that path is destroyed.
    std::atexit(RemoveDir);

    namespace DataEnv = Velmont::DataEnv;
    DataEnv::SetPersistentDataDir(Dir());
    DataEnv::SetCultureOverride("en-US");
    DataEnv::SetLogSink([](std::string_view) { ++LogLines(); });
    DataEnv::SetResourceProvider(nullptr);
    DataEnv::SetResourceRoot(VELMONT_ASSETS);
}

const std::filesystem::path& DataDir() { return Dir(); }

size_t LogLineCount() { return LogLines(); }

void Fail(std::string_view iRule, std::string_view iDetail) {
    std::fprintf(stderr, "\n*** rule broken: %.*s\n", static_cast<int>(iRule.size()), iRule.data());
    if (!iDetail.empty()) {
        std::fprintf(stderr, "*** %.*s\n", static_cast<int>(iDetail.size()), iDetail.data());
    }
    std::abort();
}

}  // namespace FuzzSupport
