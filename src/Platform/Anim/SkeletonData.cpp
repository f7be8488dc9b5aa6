#include "Platform/Anim/SkeletonData.h"

#include "Platform/Resources/KeyValueFile.h"
#include "Platform/Resources/TextAsset.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace Platform {
namespace {

std::optional<SkeletonData::Show> ParseShow(std::string_view iText) {
    for (auto show : {SkeletonData::Show::Still, SkeletonData::Show::Pulse, SkeletonData::Show::Fade,
                      SkeletonData::Show::Spin, SkeletonData::Show::Flash}) {
        if (iText == SkeletonData::ShowName(show)) {
            return show;
        }
    }
    return std::nullopt;
}

std::string Hex(Color iColor) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", ChannelToByte(iColor.r), ChannelToByte(iColor.g),
                  ChannelToByte(iColor.b));
    return buffer;
}

}  // namespace

SkeletonData::SkeletonData(std::string iName, Vec2 iSize, Color iColor, std::vector<Animation> iAnimations)
    : name(std::move(iName)), size(iSize), color(iColor), animations(std::move(iAnimations)) {}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view iName) const {
    for (const Animation& animation : animations) {
        if (animation.name == iName) {
            return &animation;
        }
    }
    return nullptr;
}

const char* SkeletonData::ShowName(Show iShow) {
    switch (iShow) {
        case Show::Still: return "still";
        case Show::Pulse: return "pulse";
        case Show::Fade: return "fade";
        case Show::Spin: return "spin";
        case Show::Flash: return "flash";
        default: return "still";
    }
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view iText, std::string iName,
                                                        const std::string& iSource) {
    std::istringstream in{std::string(iText)};
    std::string line;
    int lineNumber = 0;
    bool sawHeader = false;
    Vec2 size{200, 200};
    Color color = Color::FromRgb(0x88CCFF);
    std::vector<Animation> animations;
    auto fail = [&](const std::string& iWhat) {
        throw std::runtime_error(iSource + " line " + std::to_string(lineNumber) + ": " + iWhat);
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        if (const size_t first = line.find_first_not_of(" \t\r"); first != std::string::npos && line[first] == '#') {
            continue;  // comment line
        }
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword)) {
            continue;
        }
        if (!sawHeader) {
            std::string version;
            if (keyword != "skeleton" || !(words >> version) || version != "1") {
                fail("expected \"skeleton 1\"");
            }
            sawHeader = true;
            continue;
        }
        if (keyword == "size") {
            std::string w;
            std::string h;
            words >> w >> h;
            const auto width = KeyValueFile::ParseFloat(w);
            const auto height = KeyValueFile::ParseFloat(h);
            if (!width || !height || *width <= 0 || *height <= 0 || *width > 4096 || *height > 4096) {
                fail("size needs a width and a height from 1 to 4096");
            }
            size = Vec2(*width, *height);
        } else if (keyword == "color") {
            std::string text;
            words >> text;
            const auto parsed = KeyValueFile::ParseColor(text);
            if (!parsed) {
                fail("color \"" + text + "\" is not #RRGGBB");
            }
            color = *parsed;
        } else if (keyword == "animation") {
            Animation animation;
            std::string duration;
            if (!(words >> animation.name >> duration)) {
                fail("expected \"animation <name> <seconds> [show=...] [color=#RRGGBB]\"");
            }
            const auto seconds = KeyValueFile::ParseFloat(duration);
            if (!seconds || *seconds <= 0.0f || *seconds > 3600.0f) {
                fail("animation \"" + animation.name + "\": duration \"" + duration + "\" is not a positive number");
            }
            animation.duration = *seconds;
            if (std::any_of(animations.begin(), animations.end(),
                            [&](const Animation& a) { return a.name == animation.name; })) {
                fail("animation \"" + animation.name + "\" given twice");
            }
            std::string option;
            while (words >> option) {
                if (option.rfind("show=", 0) == 0) {
                    const auto show = ParseShow(std::string_view(option).substr(5));
                    if (!show) {
                        fail("unknown show \"" + option.substr(5) + "\"");
                    }
                    animation.show = *show;
                } else if (option.rfind("color=", 0) == 0) {
                    const auto parsed = KeyValueFile::ParseColor(std::string_view(option).substr(6));
                    if (!parsed) {
                        fail("color \"" + option.substr(6) + "\" is not #RRGGBB");
                    }
                    animation.color = *parsed;
                } else {
                    fail("unknown option \"" + option + "\"");
                }
            }
            animations.push_back(std::move(animation));
        } else {
            fail("unknown keyword \"" + keyword + "\"");
        }
    }
    if (!sawHeader) {
        throw std::runtime_error(iSource + ": empty skeleton file");
    }
    return std::make_shared<SkeletonData>(std::move(iName), size, color, std::move(animations));
}

std::shared_ptr<const SkeletonData> SkeletonData::FromFile(const std::filesystem::path& iFile, std::string_view iPath) {
    return ParseWholeFile(iFile, [&](const std::string& iText) { return Parse(iText, ResourceName(iPath), iFile.string()); });
}

std::string SkeletonData::Serialize() const {
    std::ostringstream out;
    out << "skeleton 1\n";
    out << "size " << size.x << ' ' << size.y << '\n';
    out << "color " << Hex(color) << '\n';
    for (const Animation& animation : animations) {
        out << "animation " << animation.name << ' ' << animation.duration << " show=" << ShowName(animation.show);
        if (animation.color) {
            out << " color=" << Hex(*animation.color);
        }
        out << '\n';
    }
    return out.str();
}

}  // namespace Platform
