#pragma once

// The list of pictures the art generator writes, and the table reading its parts share. Each
// family of pictures adds its own entries: pieces, cards and boards (main.cpp), scenery (portraits,
// avatars, backgrounds, logos: Scenery.cpp) and the interface (buttons, frames, bars, icons,
// badges, lights: Interface.cpp).

#include <filesystem>
#include <string>
#include <vector>

namespace Art {

struct Picture {
    std::string path;  // resource path, e.g. "UI/Chess/Chara/110"
    std::string svg;   // its source; the root's width and height are the rendered size
};

using Row = std::vector<std::string>;

// The rows of assets/Csv/<iName>.csv, split on '/'; throws when the table cannot be read.
std::vector<Row> ReadTable(const std::filesystem::path& iTables, const std::string& iName);
// A whole-number column, or iFallback when it is missing or not a number.
int Int(const Row& iRow, size_t iColumn, int iFallback);

void AddScenery(std::vector<Picture>& ioOut, const std::filesystem::path& iTables);
void AddInterface(std::vector<Picture>& ioOut, const std::filesystem::path& iTables);

}  // namespace Art
