#pragma once

#include "Platform/Resources/Resources.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

// A text resource ("Csv/Chara"): the file's bytes as they are.
class TextAsset {
public:
    static constexpr Resources::Kind kResourceKind = Resources::Kind::TextAsset;

    TextAsset(std::string iName, std::string iBytes);

    const std::string& Name() const { return name; }
    const std::string& Text() const { return bytes; }

    static std::shared_ptr<const TextAsset> FromFile(const std::filesystem::path& iFile, std::string_view iPath);

private:
    std::string name;
    std::string bytes;
};

// The last segment of a resource path: "UI/Characters/Ada" names "Ada".
std::string ResourceName(std::string_view iPath);
// The whole file; throws Resources::ResourceError naming it when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& iFile);

// Reads a text file and hands it to iParse(text); a std::runtime_error of the parser (a
// malformed line) becomes a Resources::ResourceError, as the loader reports bad files.
template <class Parse>
auto ParseWholeFile(const std::filesystem::path& iFile, Parse&& iParse) {
    try {
        return iParse(ReadWholeFile(iFile));
    } catch (const Resources::ResourceError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw Resources::ResourceError(e.what());
    }
}

}  // namespace Platform
