#pragma once

#include "Platform/Resources/Resources.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Stand-ins for resources we have no art for yet: a tinted, labelled PNG for a sprite, a short
// tone for a sound, a skeleton with the animation names the game plays, a video manifest. The
// list of paths is a data file, one entry a line:
//
//   <kind> <path> [key=value ...]        kinds: sprite, audio, skeleton, video
//   sprite UI/Tiles/{1..10} size=150x150
//   audio AudioClips/Chess/{PickChess,PlaceChess} seconds=0.2
//
// "{a..b}" expands to the whole numbers a to b, "{x,y}" to each word and "{csv:Chara:0}" to
// the values of column 0 of the table assets/Csv/Chara.csv (ids, speaker names); '#' starts a
// comment line. A path listed again is skipped (its first entry counts). Files go to an overlay
// folder of the build (never the assets folder); a path that has a real file under the assets
// folder gets no stand-in.
class StandInGenerator {
public:
    struct Entry {
        Resources::Kind kind = Resources::Kind::Sprite;
        std::string path;
        std::map<std::string, std::string> options;
        int line = 0;
    };

    struct Report {
        int written = 0;    // new or changed files
        int unchanged = 0;  // already up to date
        int skipped = 0;    // a real file exists under the assets folder
        int removed = 0;    // overlay files no entry asks for any more
    };

    // The distinct non-empty values of one column of a table, in file order.
    using ColumnReader = std::function<std::vector<std::string>(const std::string& iTable, int iColumn)>;

    // Throws std::runtime_error naming iSource and the line for a malformed entry. Table columns
    // are read from iAssets/Csv.
    static std::vector<Entry> ParseList(std::string_view iText, const std::string& iSource,
                                        const std::filesystem::path& iAssets = {});
    // Expands "{1..3}", "{a,b}" and "{csv:Table:column}" (several braces multiply); throws for a
    // malformed brace, or a table brace without a reader.
    static std::vector<std::string> Expand(std::string_view iPattern, const ColumnReader& iReader = {});
    // Reads a column of iAssets/Csv/<table>.csv ('/'-separated); throws when the table is missing.
    static std::vector<std::string> TableColumn(const std::filesystem::path& iAssets, const std::string& iTable,
                                                int iColumn);

    // Writes the stand-ins into iOverlay (created, and marked as generated). Files of earlier
    // runs that no entry asks for any more are removed, but only inside a folder this generator
    // marked. Throws std::runtime_error when a file cannot be written.
    static Report Generate(const std::vector<Entry>& iEntries, const std::filesystem::path& iAssets,
                           const std::filesystem::path& iOverlay);

    // The default animation names of a stand-in skeleton and their durations.
    static std::string DefaultAnimations();
    static const char* kMarkerFile;
};

}  // namespace Platform
