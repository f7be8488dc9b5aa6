#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Account numbers, keys and advert settings of the store services. They never live in the
// code: a key=value file in the player's data folder (services.cfg) is read first, the shipped
// assets/Config/services.cfg with placeholder values second. The media key is a secret: it is
// never written to the log (Describe shows only its length).
struct ServiceConfig {
    std::string loginUnionId;  // the local login stand-in's account
    std::string loginOpenId;
    std::string mediaId;
    std::string mediaName;
    std::string mediaKey;
    std::string channel;
    std::string clientId;
    std::string adSpaceId;
    std::string source;  // the file read, or "" for none

    // True while any advert value is missing or still a placeholder ("placeholder..." or zeros):
    // no real advert account can be reached with it.
    bool IsPlaceholder() const;
    std::string Describe() const;

    // Throws std::runtime_error naming the file and line for a malformed line or unknown key.
    static ServiceConfig Parse(std::string_view iText, const std::string& iSource);
    // The first of iCandidates that exists; an empty config when none does.
    static ServiceConfig Load(const std::vector<std::filesystem::path>& iCandidates);
    // $XDG_DATA_HOME/velmont/services.cfg (or ~/.local/share/velmont/...), then the assets' one.
    static std::vector<std::filesystem::path> DefaultLocations();
    static ServiceConfig LoadDefault() { return Load(DefaultLocations()); }
};

}  // namespace Platform
