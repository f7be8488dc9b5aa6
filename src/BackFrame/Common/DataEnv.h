#pragma once

// What the data layer needs of its surroundings: where the player's files live, the
// system's culture name, a log and the game's resources. Each has a default that works
// on a desktop; the screens' framework and the tests replace them.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Velmont::DataEnv {

// $XDG_DATA_HOME/velmont (when absolute), else ~/.local/share/velmont.
std::filesystem::path PersistentDataDir();
// An empty path returns to the default.
void SetPersistentDataDir(const std::filesystem::path& iDir);

// The culture name in the form "en-US"; "" for the invariant culture.
std::string CurrentCultureName();
// Derives the culture from LC_ALL / LC_MESSAGES / LANG values: "en_US.UTF-8" gives "en-US".
std::string CultureFromLocale(std::string_view iLocale);
void SetCultureOverride(std::optional<std::string> iCulture);

using LogSink = std::function<void(std::string_view)>;
void Log(std::string_view iMessage);
// A null sink returns to the default (standard error).
void SetLogSink(LogSink iSink);

// Resources by path ("Csv/Chara"). A path that names nothing gives no value.
using ResourceProvider = std::function<std::optional<std::string>(std::string_view)>;
std::optional<std::string> ReadTextResource(std::string_view iPath);
// The folder the paths are read under; default: "assets" beside the executable.
std::filesystem::path ResourceRoot();
void SetResourceRoot(const std::filesystem::path& iRoot);
// A provider replaces the folder (tests hand in tables from memory); null removes it.
void SetResourceProvider(ResourceProvider iProvider);
// True for a relative path without "." or ".." segments, backslashes or NUL.
bool IsSafeResourcePath(std::string_view iPath);

}  // namespace Velmont::DataEnv
