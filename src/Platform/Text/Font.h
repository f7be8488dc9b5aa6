#pragma once

#include "Platform/Resources/Resources.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A font resource: an ordered chain of font faces. Each character is drawn with the first face
// that has a glyph for it, so a line that mixes scripts renders under any of the game's fonts.
//
// As a resource, "Font/CN" names assets/Font/CN.font (a manifest) or a font file of that name.
class Font {
public:
    static constexpr Resources::Kind kResourceKind = Resources::Kind::Font;

    struct Face {
        std::filesystem::path file;
        long index = 0;  // face inside a collection (.ttc)
        bool operator==(const Face&) const = default;
    };

    Font(std::string iName, std::vector<Face> iFaces);

    const std::string& Name() const { return name; }
    const std::vector<Face>& Faces() const { return faces; }

    // The distribution's fonts: Noto Sans CJK (simplified Chinese face) with DejaVu Sans behind it.
    static std::shared_ptr<const Font> Default();
    static std::vector<Face> DefaultFaces();

    // A manifest has one face per line: "face <file> [index]"; a relative file is taken from the
    // manifest's folder; '#' starts a comment. The default faces are appended as fallbacks.
    // Throws std::runtime_error naming the file and line for a malformed line.
    static std::shared_ptr<const Font> FromManifest(std::string iName, std::string_view iText,
                                                    const std::filesystem::path& iManifestDir,
                                                    const std::string& iSourceForErrors);

    static std::shared_ptr<const Font> FromFile(const std::filesystem::path& iFile, std::string_view iPath);

private:
    std::string name;
    std::vector<Face> faces;
};

using FontPtr = std::shared_ptr<const Font>;

}  // namespace Platform
