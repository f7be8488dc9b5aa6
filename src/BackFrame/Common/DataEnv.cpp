/*
 * Answers where player files and resources live, which culture is in use and where log lines go.
 * Each answer first looks at a replaceable setting and falls back to the environment or the file
 * system when that is unset. The settings are function-local statics shared by the whole process,
 * so a setter affects later calls only. Resource reads check the path first, then ask the provider
 * if there is one, and otherwise search the resource folder.
 */
#include "BackFrame/Common/DataEnv.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "BackFrame/Common/DataErrors.h"

namespace Velmont::DataEnv {
namespace {

constexpr const char* kAppId = "velmont";

// Held inside a function so that it is constructed on first use, even when another file's static
// initialiser calls in early. The other settings below follow the same pattern.
std::filesystem::path& DataDirOverride() {
    static std::filesystem::path dir;
    return dir;
}

std::optional<std::string>& CultureOverride() {
    static std::optional<std::string> culture;
    return culture;
}

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

std::filesystem::path& RootOverride() {
    static std::filesystem::path root;
    return root;
}

ResourceProvider& Provider() {
    static ResourceProvider provider;
    return provider;
}

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    std::array<char, 4096> buffer{};
    passwd pwd{};
    passwd* result = nullptr;
    // A return of 0 with a null result means the user has no entry, so both are tested. The
    // directory text lies in the local buffer and is copied into the returned string.
    if (getpwuid_r(getuid(), &pwd, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        result->pw_dir != nullptr) {
        return result->pw_dir;
    }
    return ".";
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        // Without a readable link the working directory stands in for the program's folder.
        return std::filesystem::current_path(ec);
    }
    return exe.parent_path();
}

}  // namespace

std::filesystem::path PersistentDataDir() {
    if (!DataDirOverride().empty()) {
        return DataDirOverride();
    }
    // A relative value is ignored, so the data folder does not depend on the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kAppId;
    }
    return std::filesystem::path(HomeDir()) / ".local" / "share" / kAppId;
}

void SetPersistentDataDir(const std::filesystem::path& iDir) { DataDirOverride() = iDir; }

std::string CultureFromLocale(std::string_view iLocale) {
    // The cut comes before the comparison, so "C.UTF-8" also counts as the invariant culture.
    // "de_DE@euro" gives "de-DE".
    const auto cut = iLocale.find_first_of(".@");
    std::string name(iLocale.substr(0, cut));
    if (name == "C" || name == "POSIX") {
        return "";
    }
    for (char& c : name) {
        if (c == '_') {
            c = '-';
        }
    }
    return name;
}

std::string CurrentCultureName() {
    // An override holding "" still counts and selects the invariant culture; only nullopt returns
    // to the environment.
    if (CultureOverride()) {
        return *CultureOverride();
    }
    // The first variable that is not empty decides, even if it yields "": with LC_ALL=C, LANG is
    // not consulted.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(var); value != nullptr && value[0] != '\0') {
            return CultureFromLocale(value);
        }
    }
    return "";
}

void SetCultureOverride(std::optional<std::string> iCulture) { CultureOverride() = std::move(iCulture); }

void Log(std::string_view iMessage) {
    if (Sink()) {
        Sink()(iMessage);
    } else {
        std::cerr << iMessage << '\n';
    }
}

void SetLogSink(LogSink iSink) { Sink() = std::move(iSink); }

bool IsSafeResourcePath(std::string_view iPath) {
    if (iPath.empty() || iPath.front() == '/') {
        return false;
    }
    if (iPath.find('\\') != std::string_view::npos || iPath.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The bound is inclusive so that a trailing slash is seen: for "Csv/" the second round starts
    // at 4, finds an empty segment and refuses the path.
    while (start <= iPath.size()) {
        const size_t end = std::min(iPath.find('/', start), iPath.size());
        const std::string_view segment = iPath.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::filesystem::path ResourceRoot() {
    if (!RootOverride().empty()) {
        return RootOverride();
    }
    return ExecutableDir() / "assets";
}

void SetResourceRoot(const std::filesystem::path& iRoot) { RootOverride() = iRoot; }

void SetResourceProvider(ResourceProvider iProvider) { Provider() = std::move(iProvider); }

std::optional<std::string> ReadTextResource(std::string_view iPath) {
    // Runs ahead of the provider too, so both sources accept the same paths.
    if (!IsSafeResourcePath(iPath)) {
        throw ResourceError("resource path not allowed: \"" + std::string(iPath) + "\"");
    }
    if (Provider()) {
        return Provider()(iPath);
    }
    const std::filesystem::path base = ResourceRoot() / std::string(iPath);
    // The first existing file wins, so a .csv hides a .txt of the same name. The extension is
    // appended, not swapped, and the last entry tries the path as given.
    for (const char* ext : {".csv", ".txt", ".bytes", ""}) {
        std::filesystem::path file = base;
        file += ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // A file that exists but cannot be opened throws here instead of falling through to the
        // next extension.
        if (!in && !in.eof()) {
            throw ResourceError("cannot read resource \"" + file.string() + "\"");
        }
        return bytes.str();
    }
    return std::nullopt;
}

}  // namespace Velmont::DataEnv
