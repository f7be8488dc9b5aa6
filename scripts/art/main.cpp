// Writes the game's SVG art for every piece, card and board picture the tables name, and renders
// each to PNG with rsvg-convert at the size the screens show it. Run by the build:
//   gen_art --tables assets/Csv --svg <build>/art-src --out <build>/art --rsvg rsvg-convert
// Only pictures whose source changed are rendered again; files of earlier runs that no picture
// asks for any more are removed.

#include "ArtParts.h"
#include "Catalogue.h"
#include "GenOutput.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both output folders carry a file of this name. GenOutput::Folder refuses a folder that holds
// files but lacks it, so after a rename the existing output folders must be emptied first.
constexpr const char* kMarker = ".generated-art";

}  // namespace

namespace Art {

// Each line becomes one row, cut at '/' in spite of the .csv name. Empty fields in the middle are
// kept, but one after a closing '/' is not: "7//x/" gives "7", "" and "x". Rows can therefore
// differ in length, so callers check the size or read through Int. A header line comes back as an
// ordinary row.
std::vector<Row> ReadTable(const fs::path& iTables, const std::string& iName) {
    std::ifstream in(iTables / (iName + ".csv"), std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read table " + (iTables / (iName + ".csv")).string());
    }
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        // The binary stream keeps the '\r' of a Windows line ending. Left in place it would stick
        // to the last field and spoil number parsing and the comparison with "true".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '/')) {
            fields.push_back(field);
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

// The whole field has to be the number: "12x" stops after two characters and gives iFallback. A
// missing column, an empty field and a value too large for int give it too, which lets the callers
// drop header rows by passing -1 for the id.
int Int(const Row& iRow, size_t iColumn, int iFallback) {
    if (iColumn >= iRow.size()) {
        return iFallback;
    }
    try {
        size_t used = 0;
        const int value = std::stoi(iRow[iColumn], &used);
        return used == iRow[iColumn].size() ? value : iFallback;
    } catch (const std::exception&) {
        return iFallback;
    }
}

}  // namespace Art

namespace {

using Art::Int;
using Art::Picture;
using Art::ReadTable;

std::vector<Picture> Catalogue(const fs::path& iTables) {
    std::vector<Picture> out;
    for (const auto& row : ReadTable(iTables, "Chara")) {
        const int id = Int(row, 0, -1);
        // The three digits of the id are the arguments of Piece: 213 becomes 2, 1 and 3. Other
        // lengths cannot be split this way and are skipped, as is the -1 of an unreadable id.
        if (id < 100 || id > 999) {
            continue;
        }
        out.push_back({"UI/Chess/Chara/" + std::to_string(id), Art::Piece(id / 100, (id / 10) % 10, id % 10)});
    }
    // Skins of the two playable camps, every rank and type.
    for (int skin = 1; skin <= 2; ++skin) {
        for (int camp = 1; camp <= 2; ++camp) {
            for (int rank = 1; rank <= 5; ++rank) {
                for (int type = 0; type <= 4; ++type) {
                    // The name is built with the same digits that table ids are split into: camp
                    // 2, rank 3, type 4 gives 234. Only the folder tells a skin from the plain
                    // piece.
                    out.push_back({"UI/Chess/Skins" + std::to_string(skin) + "/" + std::to_string(camp * 100 + rank * 10 + type),
                                   Art::Piece(camp, rank, type, skin)});
                }
            }
        }
    }
    out.push_back({"UI/Chess/Chara/BG_P", Art::Plate('P')});
    out.push_back({"UI/Chess/Chara/BG_N", Art::Plate('N')});
    out.push_back({"UI/Chess/Chara/BG_Gray", Art::Plate('G')});
    for (const auto& row : ReadTable(iTables, "Resource")) {
        const int id = Int(row, 0, -1);
        if (id < 0) {
            continue;
        }
        // A missing or unreadable rank counts as 1, and others are clamped to 1 to 5, so 0 draws
        // as 1 and 9 as 5.
        const int rank = std::min(5, std::max(1, Int(row, 4, 1)));
        out.push_back({"UI/Chess/Rsrc/" + std::to_string(id), Art::Resource(id / 100, rank)});
    }
    for (const auto& row : ReadTable(iTables, "Building")) {
        const int id = Int(row, 0, -1);
        if (id >= 0) {
            out.push_back({"UI/Chess/Build/" + std::to_string(id), Art::Building(id)});
        }
    }
    for (const auto& row : ReadTable(iTables, "Supply")) {
        const int id = Int(row, 0, -1);
        if (id >= 0) {
            out.push_back({"UI/Supplies/" + std::to_string(id), Art::Supply(id)});
        }
    }
    for (const auto& row : ReadTable(iTables, "Buff")) {
        const int id = Int(row, 0, -1);
        if (id < 0) {
            continue;
        }
        const int camp = std::min(2, std::max(0, Int(row, 4, 0)));
        // Short rows are allowed: without a sixth field the card is not unique, and without a
        // seventh it keeps relatedType at -1.
        const bool unique = row.size() > 5 && row[5] == "true";
        // The first related character names the class on the card.
        int relatedType = -1;
        if (row.size() > 6 && !row[6].empty()) {
            // atoi stops at the first character that is no digit, so further text after the first
            // id does no harm. An id of 213 gives type 3; below 100 there is no type digit to take
            // and the result is -1.
            const int related = std::atoi(row[6].c_str());
            relatedType = related >= 100 ? related % 10 : -1;
        }
        out.push_back({"UI/BuildingCard/" + std::to_string(id), Art::EffectCard(id, camp, unique, relatedType)});
    }
    for (int v = 1; v <= 10; ++v) {
        out.push_back({"UI/Tiles/" + std::to_string(v), Art::Tile(v)});
    }
    out.push_back({"UI/Tiles/Selectable", Art::TileMark(true)});
    out.push_back({"UI/Tiles/Unselectable", Art::TileMark(false)});
    Art::AddScenery(out, iTables);
    Art::AddInterface(out, iTables);
    return out;
}

// Wraps the text in single quotes for the POSIX shell behind std::system. A quote inside has to
// close the string, add an escaped quote and open it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& iText) {
    std::string q = "'";
    for (char c : iText) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// Takes the first match in the text, so the size of the svg element has to come before any other
// attribute ending in the same name, such as stroke-width. atoi ignores a unit after the digits,
// and a missing attribute gives 0.
int SizeAttr(const std::string& iSvg, const std::string& iName) {
    const size_t at = iSvg.find(iName + "=\"");
    return at == std::string::npos ? 0 : std::atoi(iSvg.c_str() + at + iName.size() + 2);
}

}  // namespace

int main(int argc, char** argv) {
    std::string tables;
    std::string svgDir;
    std::string outDir;
    std::string rsvg = "rsvg-convert";
    if (const int status = GenOutput::ParseFlags(
            argc, argv, "gen_art",
            {{"--tables", &tables}, {"--svg", &svgDir}, {"--out", &outDir}, {"--rsvg", &rsvg, false}},
            "usage: gen_art --tables <Csv folder> --svg <source folder> --out <png folder> [--rsvg <program>]")) {
        return status;
    }
    try {
        const char* note = "Generated art; this folder is rebuilt by the build.\n";
        // Both folders are claimed before any picture is drawn, so a folder without the marker
        // stops the run before its contents are touched.
        GenOutput::Folder sources(svgDir, kMarker, note);
        GenOutput::Folder renders(outDir, kMarker, note);
        // toRender keeps pointers into this vector, so it must stay unchanged until the workers
        // have been joined.
        const std::vector<Picture> pictures = Catalogue(tables);
        std::vector<const Picture*> toRender;
        std::set<std::string> seen;
        for (const Picture& picture : pictures) {
            // The first picture of a path wins, and later ones are dropped. Without this two
            // workers could write the same PNG at once.
            if (!seen.insert(picture.path).second) {
                continue;
            }
            const fs::path svg = sources.Path() / (picture.path + ".svg");
            const fs::path png = renders.Path() / (picture.path + ".png");
            // Wanted before the check for unchanged pictures below; otherwise RemoveStale would
            // delete the files of every skipped picture.
            sources.Want(svg);
            renders.Want(png);
            std::error_code ec;
            // The old source must be compared before WriteIfChanged replaces it, since afterwards
            // the two would match. The PNG is tested as well, so a deleted one is rendered again.
            if (fs::is_regular_file(png, ec) && GenOutput::SameBytes(svg, picture.svg)) {
                continue;
            }
            GenOutput::WriteIfChanged(svg, picture.svg);
            fs::create_directories(png.parent_path());
            // A PNG of an older source must not survive a failed render.
            fs::remove(png, ec);
            toRender.push_back(&picture);
        }
        std::atomic<size_t> next{0};
        std::mutex errorMutex;
        std::string firstError;
        auto worker = [&] {
            // The atomic increment hands each index to one worker, so no picture is rendered twice
            // and a slow one does not hold up the others.
            for (size_t i = next++; i < toRender.size(); i = next++) {
                const Picture& picture = *toRender[i];
                const fs::path svg = sources.Path() / (picture.path + ".svg");
                const fs::path png = renders.Path() / (picture.path + ".png");
                const std::string command = Quote(rsvg) + " -w " + std::to_string(SizeAttr(picture.svg, "width")) + " -h " +
                                            std::to_string(SizeAttr(picture.svg, "height")) + " -o " + Quote(png.string()) +
                                            " " + Quote(svg.string());
                // A failure does not stop the workers: the remaining pictures are still tried and
                // only the first message is kept. The lock is needed because several workers may
                // fail together.
                if (std::system(command.c_str()) != 0) {
                    std::lock_guard<std::mutex> lock(errorMutex);
                    if (firstError.empty()) {
                        firstError = "rendering " + svg.string() + " failed: " + command;
                    }
                }
            }
        };
        std::vector<std::thread> workers;
        for (int t = 0; t < 3; ++t) {
            workers.emplace_back(worker);
        }
        // firstError is read without the lock below, which is sound only once all workers have
        // ended.
        for (auto& w : workers) {
            w.join();
        }
        // Thrown before the clean-up, so a failed run removes no stale files.
        if (!firstError.empty()) {
            throw std::runtime_error(firstError);
        }
        sources.RemoveStale();
        renders.RemoveStale();
        std::cout << "art: " << seen.size() << " pictures, " << toRender.size() << " rendered\n";
    } catch (const std::exception& e) {
        std::cerr << "gen_art: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
