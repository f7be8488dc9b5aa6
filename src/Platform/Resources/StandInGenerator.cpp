/*
 * Builds placeholder sprites, sounds, skeletons and videos for resources that have no real file
 * yet. ParseList turns the text list into entries, using Expand to write out brace patterns and
 * TableColumn to take names from the game's tables. Generate then skips entries with a real asset,
 * builds the bytes of the others with one function per kind, writes those that changed and deletes
 * files that no entry asks for any more. A file's content depends on its entry alone, with colours
 * and tones derived from the path, so repeated runs leave the folder untouched.
 */
#include "Platform/Resources/StandInGenerator.h"

#include "Platform/Anim/SkeletonData.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Resources/KeyValueFile.h"
#include "Platform/Resources/TextAsset.h"
#include "Platform/Text/RichText.h"
#include "Platform/Text/TextBackend.h"
#include "Platform/Text/TextLayout.h"
#include "Platform/Text/TextRenderer.h"
#include "Platform/Video/VideoClip.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Platform {

// Marks a folder as the generator's own. Generate refuses a folder with files but no marker,
// because it deletes whatever it does not recognise.
const char* StandInGenerator::kMarkerFile = ".generated-standins";

namespace {

// Limits both a single {a..b} range and the total number of paths from one pattern.
constexpr int kMaxExpansion = 10000;

uint32_t Hash(std::string_view iText) {
    uint32_t h = 2166136261u;  // FNV-1a: the same tint for the same path on every machine
    for (char c : iText) {
        // char may be signed; without the cast to uint8_t, a byte above 127 would be sign-extended
        // and hash differently from platform to platform.
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

// A pleasant, fairly dark tint from the path, so white labels stay readable.
Color TintFor(std::string_view iPath) {
    const uint32_t h = Hash(iPath);
    const float hue = static_cast<float>(h % 360u);
    const float s = 0.55f;
    // Brightness comes from higher bits than the hue and runs from 0.55 to 0.74 in steps of 0.01.
    const float v = 0.55f + static_cast<float>((h >> 9) % 20u) / 100.0f;
    const float c = v * s;
    // The usual HSV to RGB conversion: c is the strongest channel, x the middle one, and m is
    // added to all three. For hue 90 and v = 0.55, c = 0.3025, x = 0.5 * c = 0.151 and m = 0.2475;
    // case 1 then gives about (0.40, 0.55, 0.25).
    const float x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
    const float m = v - c;
    float r = 0;
    float g = 0;
    float b = 0;
    switch (static_cast<int>(hue / 60.0f)) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    return Color(r + m, g + m, b + m, 1.0f);
}

const char* KindWord(Resources::Kind iKind) {
    switch (iKind) {
        case Resources::Kind::Sprite: return "sprite";
        case Resources::Kind::AudioClip: return "audio";
        case Resources::Kind::SkeletonData: return "skeleton";
        case Resources::Kind::VideoClip: return "video";
        default: return "?";
    }
}

// Each extension must be one that Resources::Extensions lists for the same kind, or the loader
// would not find the file written under it.
std::string ExtensionFor(Resources::Kind iKind) {
    switch (iKind) {
        case Resources::Kind::Sprite: return ".png";
        case Resources::Kind::AudioClip: return ".wav";
        case Resources::Kind::SkeletonData: return ".skel";
        case Resources::Kind::VideoClip: return ".video";
        default: return "";
    }
}

std::string Option(const StandInGenerator::Entry& iEntry, const std::string& iKey, std::string iFallback) {
    const auto it = iEntry.options.find(iKey);
    return it != iEntry.options.end() ? it->second : std::move(iFallback);
}

[[noreturn]] void Fail(const StandInGenerator::Entry& iEntry, const std::string& iWhat) {
    throw std::runtime_error(std::string("stand-in list line ") + std::to_string(iEntry.line) + " (" + iEntry.path +
                             "): " + iWhat);
}

std::pair<int, int> SizeOption(const StandInGenerator::Entry& iEntry, std::pair<int, int> iFallback) {
    const auto it = iEntry.options.find("size");
    if (it == iEntry.options.end()) {
        return iFallback;
    }
    const auto size = KeyValueFile::ParseSize(it->second);
    // ParseSize has already refused zero and negative sides; the upper limit bounds the memory a
    // single list line can ask for.
    if (!size || size->first > 4096 || size->second > 4096) {
        Fail(iEntry, "size \"" + it->second + "\" is not WxH up to 4096x4096");
    }
    return *size;
}

// ParseColor also takes "#RRGGBBAA", but the sprite and video builders use only the red, green and
// blue parts.
Color ColorOption(const StandInGenerator::Entry& iEntry) {
    const auto it = iEntry.options.find("color");
    if (it == iEntry.options.end()) {
        return TintFor(iEntry.path);
    }
    const auto color = KeyValueFile::ParseColor(it->second);
    if (!color) {
        Fail(iEntry, "color \"" + it->second + "\" is not #RRGGBB");
    }
    return *color;
}

// Paints a bordered rectangle with a centred label and returns it as PNG bytes. The PNG passes
// through a file in iScratch, so that folder must exist before the call, and each sprite
// overwrites the last one's file.
std::string SpritePng(const StandInGenerator::Entry& iEntry, const std::filesystem::path& iScratch) {
    const auto [w, h] = SizeOption(iEntry, {128, 128});
    const Color tint = ColorOption(iEntry);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Fail(iEntry, std::string("out of memory: ") + SDL_GetError());
    }
    const Uint32 fill = SDL_MapRGBA(surface->format, ChannelToByte(tint.r), ChannelToByte(tint.g),
                                    ChannelToByte(tint.b), 255);
    const Uint32 edge = SDL_MapRGBA(surface->format, ChannelToByte(tint.r * 0.5f), ChannelToByte(tint.g * 0.5f),
                                    ChannelToByte(tint.b * 0.5f), 255);
    // The whole surface gets the edge colour first, and the inner fill then leaves only the border
    // showing.
    SDL_FillRect(surface, nullptr, edge);
    // A 128x128 sprite gets a border of 128 / 32 = 4 and an inner area of 120x120. The clamps keep
    // at least one pixel of border, and stop the inner size from going negative on a sprite one
    // pixel wide.
    const int border = std::max(1, std::min(w, h) / 32);
    SDL_Rect inner{border, border, std::max(0, w - 2 * border), std::max(0, h - 2 * border)};
    SDL_FillRect(surface, &inner, fill);

    const std::string label = Option(iEntry, "label", ResourceName(iEntry.path));
    TextBackend& backend = TextBackend::Current();
    TextLayoutSettings settings;
    // A fifth of the shorter side, kept within 8 to 96: 128 / 5 gives 25, and the outline is then
    // 25 / 12, about 2.1 pixels.
    settings.fontSize = std::clamp(std::min(w, h) / 5, 8, 96);
    settings.alignment = TextAnchor::MiddleCenter;
    // The layout box is narrower than the sprite by two borders on each side. The blit below moves
    // the text right by 2 * border to match: at 128 wide, the box is 112 wide and starts at x = 8.
    settings.width = static_cast<float>(w - 4 * border);
    settings.height = static_cast<float>(h);
    const TextLayoutResult layout = TextLayout::Layout(RichText::Plain(label), *Font::Default(), settings, backend);
    TextRenderStyle style;
    style.outline = true;
    style.outlineWidth = std::max(1.0f, static_cast<float>(settings.fontSize) / 12.0f);
    const RenderedText text = TextRenderer::Render(layout, *Font::Default(), style, backend);
    // There may be no surface to draw, in which case the sprite stays unlabelled.
    if (text.surface) {
        // Blending lets the fill show through around the glyphs instead of being overwritten by
        // transparent pixels.
        SDL_SetSurfaceBlendMode(text.surface.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect at{text.left + 2 * border, text.top, text.surface->w, text.surface->h};
        SDL_BlitSurface(text.surface.get(), nullptr, surface, &at);
    }
    const std::filesystem::path scratch = iScratch / "sprite.png";
    const int saved = IMG_SavePNG(surface, scratch.c_str());
    // Freed before the result is tested, because Fail throws and would skip a later call.
    SDL_FreeSurface(surface);
    if (saved != 0) {
        Fail(iEntry, std::string("cannot write PNG: ") + IMG_GetError());
    }
    return ReadWholeFile(scratch);
}

std::string AudioWav(const StandInGenerator::Entry& iEntry) {
    const auto seconds = KeyValueFile::ParseFloat(Option(iEntry, "seconds", "0.2"));
    if (!seconds || *seconds < 0.05f || *seconds > 600.0f) {
        Fail(iEntry, "seconds must be a number from 0.05 to 600");
    }
    // Without a tone option the path picks a whole frequency from 330 to 769, so different sounds
    // can be told apart and the same path keeps its tone.
    const auto tone = KeyValueFile::ParseFloat(Option(iEntry, "tone", std::to_string(330 + Hash(iEntry.path) % 440)));
    if (!tone || *tone < 20.0f || *tone > 8000.0f) {
        Fail(iEntry, "tone must be a frequency from 20 to 8000");
    }
    const std::vector<uint8_t> wav = AudioClip::MakeToneWav(*seconds, *tone);
    return std::string(wav.begin(), wav.end());
}

// Builds a skeleton from the comma-separated "anims" option or from DefaultAnimations.
// "dead:0.8:fade" splits into name "dead", duration 0.8 and show "fade"; "stand:1.0" has no third
// part and keeps the show that a new Animation starts with.
std::string SkeletonText(const StandInGenerator::Entry& iEntry) {
    const auto [w, h] = SizeOption(iEntry, {200, 200});
    std::vector<SkeletonData::Animation> animations;
    std::istringstream list(Option(iEntry, "anims", StandInGenerator::DefaultAnimations()));
    std::string item;
    while (std::getline(list, item, ',')) {
        std::vector<std::string> parts;
        std::istringstream fields(item);
        std::string part;
        while (std::getline(fields, part, ':')) {
            parts.push_back(part);
        }
        // An empty item, as in "a:1,,b:1", has no parts and fails here as well. Checking the count
        // first is what makes parts[0] and parts[1] valid below.
        if (parts.size() < 2 || parts.size() > 3 || parts[0].empty()) {
            Fail(iEntry, "animation \"" + item + "\" is not name:seconds[:show]");
        }
        SkeletonData::Animation animation;
        animation.name = parts[0];
        const auto seconds = KeyValueFile::ParseFloat(parts[1]);
        if (!seconds || *seconds <= 0.0f || *seconds > 3600.0f) {
            Fail(iEntry, "animation \"" + parts[0] + "\" needs a positive duration");
        }
        animation.duration = *seconds;
        if (parts.size() == 3) {
            bool known = false;
            for (auto show : {SkeletonData::Show::Still, SkeletonData::Show::Pulse, SkeletonData::Show::Fade,
                              SkeletonData::Show::Spin, SkeletonData::Show::Flash}) {
                if (parts[2] == SkeletonData::ShowName(show)) {
                    animation.show = show;
                    known = true;
                }
            }
            if (!known) {
                Fail(iEntry, "unknown show \"" + parts[2] + "\"");
            }
        }
        animations.push_back(std::move(animation));
    }
    const SkeletonData data(ResourceName(iEntry.path), Vec2(static_cast<float>(w), static_cast<float>(h)),
                            ColorOption(iEntry), std::move(animations));
    // Parse it back: the generator never writes a file the loader would refuse.
    const std::string text = data.Serialize();
    SkeletonData::Parse(text, data.Name(), iEntry.path);
    return text;
}

// Writes the key=value text of a video. The frames and fps options are copied in as given;
// VideoClip::Parse judges them, and its error is raised again through Fail so that it names the
// list line.
std::string VideoText(const StandInGenerator::Entry& iEntry) {
    const auto [w, h] = SizeOption(iEntry, {320, 180});
    const Color color = ColorOption(iEntry);
    // Room for '#', six hex digits and the terminating zero.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", ChannelToByte(color.r), ChannelToByte(color.g),
                  ChannelToByte(color.b));
    const std::string text = "frames=" + Option(iEntry, "frames", "48") + "\nfps=" + Option(iEntry, "fps", "24") +
                             "\nsize=" + std::to_string(w) + "x" + std::to_string(h) + "\ncolor=" + hex + "\n";
    try {
        VideoClip::Parse(text, ResourceName(iEntry.path), iEntry.path);
    } catch (const std::runtime_error& e) {
        Fail(iEntry, e.what());
    }
    return text;
}

// Writes only when the bytes differ, so that an unchanged list touches nothing.
bool WriteIfChanged(const std::filesystem::path& iFile, const std::string& iBytes) {
    std::error_code ec;
    // The size is compared first, so the old file is read only when its length matches.
    if (std::filesystem::is_regular_file(iFile, ec) && std::filesystem::file_size(iFile, ec) == iBytes.size() &&
        ReadWholeFile(iFile) == iBytes) {
        return false;
    }
    std::filesystem::create_directories(iFile.parent_path());
    // The bytes go to a neighbouring ".tmp" file that is then renamed over the target, so a failed
    // write does not leave a half-written resource under the real name. Being in the same folder
    // keeps the rename on one file system.
    const std::filesystem::path temporary = iFile.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(iBytes.data(), static_cast<std::streamsize>(iBytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    // The block above has ended by now, which closes the stream and flushes its buffer before the
    // rename.
    std::filesystem::rename(temporary, iFile);
    return true;
}

}  // namespace

// Uses the same name:seconds:show syntax as the "anims" option, because SkeletonText parses both
// with the same code. The loop adds dead_1 to dead_9.
std::string StandInGenerator::DefaultAnimations() {
    std::string list =
        "stand:1.0:pulse,stand_1:1.0:pulse,start:0.5:flash,dead:0.8:fade,dead_up:0.8:fade,dead_down:0.8:fade,"
        "dead_left:0.8:fade,dead_right:0.8:fade,level1:0.8:spin,level2:0.8:spin,level3:0.8:spin";
    for (int columns = 1; columns <= 9; ++columns) {
        list += ",dead_" + std::to_string(columns) + ":0.8:fade";
    }
    return list;
}

// Returns the distinct, non-empty values of one column in the order they first appear. Fields are
// separated by '/', despite the .csv name, and columns count from 0: column 1 of "12/Rook/5" is
// "Rook". Every line is treated as data, and a row with too few fields adds nothing.
std::vector<std::string> StandInGenerator::TableColumn(const std::filesystem::path& iAssets, const std::string& iTable,
                                                       int iColumn) {
    const std::filesystem::path file = iAssets / "Csv" / (iTable + ".csv");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        throw std::runtime_error("no table " + file.string());
    }
    std::istringstream in(ReadWholeFile(file));
    std::vector<std::string> values;
    std::set<std::string> seen;
    std::string line;
    while (std::getline(in, line)) {
        // Left in place, the '\r' of a CRLF file would become part of the last field and so of the
        // paths made from it.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream fields(line);
        std::string field;
        for (int column = 0; std::getline(fields, field, '/'); ++column) {
            if (column == iColumn) {
                if (!field.empty() && seen.insert(field).second) {
                    values.push_back(field);
                }
                break;
            }
        }
    }
    return values;
}

// Expands the first brace group, calls itself for the text after it and joins every choice with
// every remainder. "a{1..2}_{x,y}" gives a1_x, a1_y, a2_x and a2_y, with the first group changing
// slowest. A pattern without braces is its own single result and ends the recursion.
std::vector<std::string> StandInGenerator::Expand(std::string_view iPattern, const ColumnReader& iReader) {
    const size_t open = iPattern.find('{');
    if (open == std::string_view::npos) {
        if (iPattern.find('}') != std::string_view::npos) {
            throw std::runtime_error("unmatched '}' in \"" + std::string(iPattern) + "\"");
        }
        return {std::string(iPattern)};
    }
    const size_t close = iPattern.find('}', open);
    if (close == std::string_view::npos) {
        throw std::runtime_error("unmatched '{' in \"" + std::string(iPattern) + "\"");
    }
    const std::string_view inside = iPattern.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    // Tested before the range and the word list, so a group starting with "csv:" is read as a
    // table column whatever follows.
    if (inside.substr(0, 4) == "csv:") {
        const std::string_view tableColumn = inside.substr(4);
        const size_t colon = tableColumn.find(':');
        const auto column = colon == std::string_view::npos ? std::nullopt : KeyValueFile::ParseInt(tableColumn.substr(colon + 1));
        // "{csv:Chess:0}" means column 0 of table Chess. A missing colon, an empty table name or a
        // negative column is refused.
        if (!column || *column < 0 || colon == 0) {
            throw std::runtime_error("bad table column {" + std::string(inside) + "} (want {csv:Table:column})");
        }
        if (!iReader) {
            throw std::runtime_error("no tables to read {" + std::string(inside) + "} from");
        }
        for (std::string& value : iReader(std::string(tableColumn.substr(0, colon)), *column)) {
            // A value with a '/' would add a folder level to the path, so it is dropped. If no
            // value is left, the pattern expands to no paths, without an error.
            if (value.find('/') == std::string::npos) {
                choices.push_back(std::move(value));
            }
        }
    } else if (const size_t dots = inside.find(".."); dots != std::string_view::npos) {
        const auto from = KeyValueFile::ParseInt(inside.substr(0, dots));
        const auto to = KeyValueFile::ParseInt(inside.substr(dots + 2));
        // Checked before the loop, so a huge range builds nothing. {1..10000} has a difference of
        // 9999 and passes; {0..10000} is refused.
        if (!from || !to || *from > *to || *to - *from >= kMaxExpansion) {
            throw std::runtime_error("bad range {" + std::string(inside) + "}");
        }
        for (int i = *from; i <= *to; ++i) {
            // Numbers are written without padding: {01..03} gives 1, 2 and 3.
            choices.push_back(std::to_string(i));
        }
    } else {
        std::istringstream words{std::string(inside)};
        std::string word;
        while (std::getline(words, word, ',')) {
            // Catches a doubled comma such as {a,,b}. Empty braces give no word at all, and the
            // test after the loop catches them.
            if (word.empty()) {
                throw std::runtime_error("empty choice in {" + std::string(inside) + "}");
            }
            choices.push_back(word);
        }
        if (choices.empty()) {
            throw std::runtime_error("empty braces in \"" + std::string(iPattern) + "\"");
        }
    }
    std::vector<std::string> out;
    const std::string prefix(iPattern.substr(0, open));
    // The remainder is the same for each choice, so it is expanded once, outside the loops.
    const std::vector<std::string> rests = Expand(iPattern.substr(close + 1), iReader);
    for (const std::string& choice : choices) {
        for (const std::string& rest : rests) {
            out.push_back(prefix + choice + rest);
            // Checked after each addition, so two large groups stop just past the limit instead of
            // building their full product. Exactly 10000 paths are still allowed.
            if (out.size() > static_cast<size_t>(kMaxExpansion)) {
                throw std::runtime_error("\"" + std::string(iPattern) + "\" expands to too many paths");
            }
        }
    }
    return out;
}

// Reads one entry pattern per line: a kind, a path pattern, then key=value options. Words are
// split at white space, so paths and option values cannot contain spaces: in "label=Big Rook" the
// word "Rook" fails as an option without '='. An error throws with the source and line number, and
// no partial list is returned.
std::vector<StandInGenerator::Entry> StandInGenerator::ParseList(std::string_view iText, const std::string& iSource,
                                                                 const std::filesystem::path& iAssets) {
    ColumnReader reader;
    // With no assets folder the reader stays empty, and Expand then refuses {csv:...} groups while
    // the other patterns still work.
    if (!iAssets.empty()) {
        reader = [iAssets](const std::string& iTable, int iColumn) { return TableColumn(iAssets, iTable, iColumn); };
    }
    std::vector<Entry> entries;
    std::istringstream in{std::string(iText)};
    std::string line;
    int lineNumber = 0;
    std::set<std::pair<Resources::Kind, std::string>> seen;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string kindWord;
        // '#' starts a comment only at the first word, so "color=#336699" works as an option.
        if (!(words >> kindWord) || kindWord.front() == '#') {
            continue;
        }
        auto fail = [&](const std::string& iWhat) {
            throw std::runtime_error(iSource + " line " + std::to_string(lineNumber) + ": " + iWhat);
        };
        Entry entry;
        entry.line = lineNumber;
        if (kindWord == "sprite") {
            entry.kind = Resources::Kind::Sprite;
        } else if (kindWord == "audio") {
            entry.kind = Resources::Kind::AudioClip;
        } else if (kindWord == "skeleton") {
            entry.kind = Resources::Kind::SkeletonData;
        } else if (kindWord == "video") {
            entry.kind = Resources::Kind::VideoClip;
        } else {
            fail("unknown kind \"" + kindWord + "\" (sprite, audio, skeleton, video)");
        }
        std::string pattern;
        if (!(words >> pattern)) {
            fail("a path is missing");
        }
        std::string option;
        while (words >> option) {
            const size_t eq = option.find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("option \"" + option + "\" is not key=value");
            }
            // The first '=' splits the option, and when a key is repeated on a line the last value
            // wins.
            entry.options[option.substr(0, eq)] = option.substr(eq + 1);
        }
        std::vector<std::string> paths;
        try {
            paths = Expand(pattern, reader);
        } catch (const std::runtime_error& e) {
            // Expand does not know the line it works on, so its message is raised again with the
            // position added.
            fail(e.what());
        }
        for (const std::string& path : paths) {
            if (!Resources::IsSafePath(path)) {
                fail("\"" + path + "\" is not a resource path");
            }
            // The kind is part of the key, so a sprite and a sound may share a path. This lets a
            // specific line placed above a broad pattern set its own options for one path.
            if (!seen.emplace(entry.kind, path).second) {
                continue;  // listed before: the first entry counts
            }
            // Each path gets its own copy of the kind, options and line number, so errors found
            // later in Generate still point to the list line.
            Entry one = entry;
            one.path = path;
            entries.push_back(std::move(one));
        }
    }
    return entries;
}

// Brings iOverlay in line with the entries. Each entry is counted once, as skipped, written or
// unchanged, while removed counts old files deleted at the end. A bad entry throws before that
// clean-up: files written so far stay, and stale ones remain until a run completes.
StandInGenerator::Report StandInGenerator::Generate(const std::vector<Entry>& iEntries,
                                                    const std::filesystem::path& iAssets,
                                                    const std::filesystem::path& iOverlay) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const bool existed = fs::exists(iOverlay, ec);
    const bool marked = fs::is_regular_file(iOverlay / kMarkerFile, ec);
    // The clean-up below deletes files it does not recognise, so a folder with content is accepted
    // only if an earlier run marked it. A missing or empty folder is accepted as new.
    if (existed && !marked && !fs::is_empty(iOverlay, ec)) {
        throw std::runtime_error("refusing to write stand-ins into " + iOverlay.string() +
                                 ": the folder has files and no " + kMarkerFile + " marker");
    }
    fs::create_directories(iOverlay);
    // Written before any resource, so that a run that stops halfway leaves a marked folder which
    // the next run will accept.
    WriteIfChanged(iOverlay / kMarkerFile, "Generated stand-in resources; this folder is rebuilt by the build.\n");
    const fs::path scratch = iOverlay / ".scratch";
    fs::create_directories(scratch);

    Report report;
    // Holds the files to keep. The marker is in it from the start, or the clean-up would delete it
    // and the next run would refuse the folder.
    std::set<fs::path> wanted{iOverlay / kMarkerFile};
    for (const Entry& entry : iEntries) {
        bool real = false;
        for (const std::string& ext : Resources::Extensions(entry.kind)) {
            if (fs::is_regular_file(iAssets / (entry.path + ext), ec)) {
                real = true;
            }
        }
        if (real) {
            ++report.skipped;
            continue;
        }
        std::string bytes;
        switch (entry.kind) {
            case Resources::Kind::Sprite: bytes = SpritePng(entry, scratch); break;
            case Resources::Kind::AudioClip: bytes = AudioWav(entry); break;
            case Resources::Kind::SkeletonData: bytes = SkeletonText(entry); break;
            case Resources::Kind::VideoClip: bytes = VideoText(entry); break;
            default: Fail(entry, std::string("no stand-in for kind ") + KindWord(entry.kind));
        }
        const fs::path file = iOverlay / (entry.path + ExtensionFor(entry.kind));
        // Added whether or not the bytes changed; otherwise an unchanged file would be taken for a
        // stale one.
        wanted.insert(file);
        if (WriteIfChanged(file, bytes)) {
            ++report.written;
        } else {
            ++report.unchanged;
        }
    }
    fs::remove_all(scratch, ec);
    // Files of earlier runs that nothing asks for now (or that got real art) go.
    std::vector<fs::path> stale;
    // Paths are gathered first and deleted afterwards, since removing files during a recursive
    // walk may disturb the iterator. Both sides of the comparison are built from iOverlay, so the
    // same file gives an equal path.
    for (auto it = fs::recursive_directory_iterator(iOverlay, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && wanted.count(it->path()) == 0) {
            stale.push_back(it->path());
        }
    }
    for (const fs::path& file : stale) {
        // Only files that were really removed are counted; one that cannot be deleted is passed
        // over. Folders left empty stay.
        if (fs::remove(file, ec)) {
            ++report.removed;
        }
    }
    return report;
}

}  // namespace Platform
