/*
 * Builds fonts as ordered chains of face files, from a manifest, from a single font file or from
 * the built-in list. Both loading paths append the default faces last, so a font's own faces are
 * preferred and the defaults only fill gaps. A face is just a path with an index here; the only
 * text parsed is the manifest's.
 */
#include "Platform/Text/Font.h"

#include "Platform/Resources/TextAsset.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace Platform {

Font::Font(std::string iName, std::vector<Face> iFaces) : name(std::move(iName)), faces(std::move(iFaces)) {}

std::vector<Font::Face> Font::DefaultFaces() {
    return {
        Face{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
        Face{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
    };
}

std::shared_ptr<const Font> Font::Default() {
    static const std::shared_ptr<const Font> font = std::make_shared<Font>("Default", DefaultFaces());
    return font;
}

std::shared_ptr<const Font> Font::FromManifest(std::string iName, std::string_view iText,
                                               const std::filesystem::path& iManifestDir,
                                               const std::string& iSourceForErrors) {
    std::vector<Face> faces;
    std::istringstream in{std::string(iText)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) {
            // Blank and comment-only lines are skipped after being counted, so the line numbers in
            // errors match the file.
            continue;
        }
        std::string file;
        if (keyword != "face" || !(words >> file)) {
            throw std::runtime_error(iSourceForErrors + " line " + std::to_string(lineNumber) +
                                     ": expected \"face <file> [index]\"");
        }
        Face face;
        face.file = std::filesystem::path(file).is_absolute() ? std::filesystem::path(file) : iManifestDir / file;
        std::string index;
        if (words >> index) {
            // Up to three digits means 0 to 999, so stol can neither throw nor overflow, and a
            // sign as in "-1" is refused.
            if (index.empty() || index.size() > 3 ||
                !std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                throw std::runtime_error(iSourceForErrors + " line " + std::to_string(lineNumber) +
                                         ": face index \"" + index + "\" is not a small number");
            }
            face.index = std::stol(index);
        }
        std::string rest;
        if (words >> rest) {
            throw std::runtime_error(iSourceForErrors + " line " + std::to_string(lineNumber) +
                                     ": unexpected \"" + rest + "\"");
        }
        faces.push_back(std::move(face));
    }
    for (Face& fallback : DefaultFaces()) {
        // A default face that the manifest already lists keeps its earlier place in the chain.
        // Equality covers path and index, so the same file with another index is still appended.
        if (std::find(faces.begin(), faces.end(), fallback) == faces.end()) {
            faces.push_back(std::move(fallback));
        }
    }
    return std::make_shared<Font>(std::move(iName), std::move(faces));
}

std::shared_ptr<const Font> Font::FromFile(const std::filesystem::path& iFile, std::string_view iPath) {
    if (iFile.extension() == ".font") {
        // Relative face files resolve against the manifest's own folder, and the file's path is
        // passed along for error messages.
        return ParseWholeFile(iFile, [&](const std::string& iText) {
            return FromManifest(ResourceName(iPath), iText, iFile.parent_path(), iFile.string());
        });
    }
    // A plain font file has no way to name an index, so its first face is used.
    std::vector<Face> faces{Face{iFile, 0}};
    for (Face& fallback : DefaultFaces()) {
        faces.push_back(std::move(fallback));
    }
    return std::make_shared<Font>(ResourceName(iPath), std::move(faces));
}

}  // namespace Platform
