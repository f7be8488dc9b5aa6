#pragma once

// Renders layout files headless for review: one PNG per scene or template, and a contact sheet of
// them all with their names.

#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Layout {

struct GalleryEntry {
    std::string path;            // resource path of the layout file
    std::filesystem::path png;   // empty when it failed
    std::string error;           // why it failed
};

struct GalleryOptions {
    std::filesystem::path out;
    float scale = 0.5f;          // of the 1080 x 2160 design screen
    float seconds = 0.5f;        // of play before the picture, so that starts and first animations run
    int sheetColumns = 6;
};

// Renders every file of iPaths (all layout files under the resource root when empty). The app must
// be initialised headless; each file is shown in a fresh world. Writes <out>/<path with '/' as
// '_'>.png and <out>/contact-sheet.png.
std::vector<GalleryEntry> RenderGallery(const GalleryOptions& iOptions, std::vector<std::string> iPaths = {});

}  // namespace Platform::Layout
