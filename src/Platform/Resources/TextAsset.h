#pragma once

#include "Platform/Resources/Resources.h"

#include <filesystem>
#include <memory>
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

}  // namespace Platform
