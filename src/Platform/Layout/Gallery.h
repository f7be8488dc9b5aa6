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
    bool contactSheet = true;    // false: the caller puts several runs on one sheet itself
};

// Renders every file of iPaths (all layout files under the resource root when empty). The app must
// be initialised headless; each file is shown in a fresh world. Writes <out>/<path with '/' as
// '_'>.png and, with contactSheet, <out>/contact-sheet.png.
std::vector<GalleryEntry> RenderGallery(const GalleryOptions& iOptions, std::vector<std::string> iPaths = {});

// Writes <out>/contact-sheet.png of iEntries in their order, sheetColumns wide: each picture at a
// fifth of the screen with its path below, a failed entry as a red cell. The app must be
// initialised headless; it is initialised again with its own configuration afterwards.
void SaveContactSheet(const GalleryOptions& iOptions, const std::vector<GalleryEntry>& iEntries);

}  // namespace Platform::Layout
