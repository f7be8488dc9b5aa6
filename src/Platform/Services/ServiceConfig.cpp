/*
 * Fills the service settings from key=value text and decides which file supplies them. LoadDefault
 * passes the paths of DefaultLocations to Load, which parses the first regular file it meets.
 * Settings are not merged across files: a key absent from the chosen file stays empty even if a
 * later file has it. IsPlaceholder then tells whether the advert values are filled in.
 */
#include "Platform/Services/ServiceConfig.h"

#include "Platform/Resources/KeyValueFile.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Resources/TextAsset.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace Platform {
namespace {

bool IsPlaceholderValue(const std::string& iValue) {
    // Comparing rfind at position 0 with 0 tests for a prefix, so the word further inside a value
    // does not count.
    if (iValue.empty() || iValue.rfind("placeholder", 0) == 0) {
        return true;
    }
    // "000" counts as a placeholder, while "100" does not.
    return std::all_of(iValue.begin(), iValue.end(), [](char c) { return c == '0'; });
}

}  // namespace

bool ServiceConfig::IsPlaceholder() const {
    // One unfilled advert value is enough. The login ids are left out, as they do not concern the
    // advert account.
    for (const std::string* value : {&mediaId, &mediaName, &mediaKey, &channel, &clientId, &adSpaceId}) {
        if (IsPlaceholderValue(*value)) {
            return true;
        }
    }
    return false;
}

std::string ServiceConfig::Describe() const {
    return "services config " + (source.empty() ? std::string("(none)") : source) + ": media id " + mediaId +
           ", media name " + mediaName + ", media key (" + std::to_string(mediaKey.size()) +
           " characters, not shown), channel " + channel + ", client id " + clientId + ", ad space " + adSpaceId +
           (IsPlaceholder() ? " [placeholder values]" : "");
}

ServiceConfig ServiceConfig::Parse(std::string_view iText, const std::string& iSource) {
    const KeyValueFile file = KeyValueFile::Parse(iText, iSource);
    ServiceConfig config;
    config.source = iSource;
    // Maps each accepted key to the member it fills. A new setting needs an entry here, or a file
    // that uses it is rejected as having an unknown key.
    const std::map<std::string, std::string*> fields{
        {"login.union_id", &config.loginUnionId}, {"login.open_id", &config.loginOpenId},
        {"ad.media_id", &config.mediaId},         {"ad.media_name", &config.mediaName},
        {"ad.media_key", &config.mediaKey},       {"ad.channel", &config.channel},
        {"ad.client_id", &config.clientId},       {"ad.space_id", &config.adSpaceId},
    };
    for (const auto& [key, value] : file.Values()) {
        const auto field = fields.find(key);
        if (field == fields.end()) {
            throw std::runtime_error(iSource + ": unknown key \"" + key + "\"");
        }
        *field->second = value;
    }
    return config;
}

ServiceConfig ServiceConfig::Load(const std::vector<std::filesystem::path>& iCandidates) {
    for (const std::filesystem::path& file : iCandidates) {
        // With an error code, a path that cannot be examined counts as no file and the search goes
        // on, where the other overload would throw.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            // A parse error leaves through here; it does not fall back to the next candidate.
            return Parse(ReadWholeFile(file), file.string());
        }
    }
    return ServiceConfig{};
}

std::vector<std::filesystem::path> ServiceConfig::DefaultLocations() {
    std::vector<std::filesystem::path> locations;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An unset, empty or relative XDG_DATA_HOME is ignored in favour of HOME.
    if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
        locations.push_back(std::filesystem::path(xdg) / "velmont" / "services.cfg");
    } else if (home != nullptr && home[0] != '\0') {
        locations.push_back(std::filesystem::path(home) / ".local" / "share" / "velmont" / "services.cfg");
    }
    locations.push_back(Resources::Root() / "Config" / "services.cfg");
    return locations;
}

}  // namespace Platform
