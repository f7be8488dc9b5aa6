/*
 * Loads a file's raw bytes into memory and pairs them with a name cut from its resource path.
 */
#include "Platform/Resources/TextAsset.h"

#include <fstream>
#include <sstream>

namespace Platform {

TextAsset::TextAsset(std::string iName, std::string iBytes) : name(std::move(iName)), bytes(std::move(iBytes)) {}

std::shared_ptr<const TextAsset> TextAsset::FromFile(const std::filesystem::path& iFile, std::string_view iPath) {
    return std::make_shared<TextAsset>(ResourceName(iPath), ReadWholeFile(iFile));
}

std::string ResourceName(std::string_view iPath) {
    // Without a slash the whole path is the name; a path ending in a slash gives an empty name.
    const size_t slash = iPath.rfind('/');
    return std::string(slash == std::string_view::npos ? iPath : iPath.substr(slash + 1));
}

std::string ReadWholeFile(const std::filesystem::path& iFile) {
    std::ifstream in(iFile, std::ios::binary);
    if (!in) {
        throw Resources::ResourceError("cannot open resource file " + iFile.string());
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets failbit on the output stream only, so it returns an empty string instead
    // of throwing.
    if (in.bad()) {
        throw Resources::ResourceError("cannot read resource file " + iFile.string());
    }
    return bytes.str();
}

}  // namespace Platform
