/*
 * Turns the line-based text form of a skeleton into an immutable SkeletonData and back, and works
 * out how one part looks at a given time. Parse reads a header, then animations, parts and tracks,
 * and throws a std::runtime_error at the first line it can't accept. Tracks refer to parts by
 * index into the parts vector, so the order of that vector must not change once tracks exist.
 * PoseAt starts from a part's rest values and applies the tracks of one animation that target it.
 * Serialize writes the text with the same name functions that Parse matches against, so the two
 * must be changed together.
 */
#include "Platform/Anim/SkeletonData.h"

#include "Platform/Resources/KeyValueFile.h"
#include "Platform/Resources/TextAsset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace Platform {
namespace {

// Matches the text against ShowName instead of keeping a second table of words. A Show value
// missing from this list can be written by Serialize but is refused by Parse.
std::optional<SkeletonData::Show> ParseShow(std::string_view iText) {
    for (auto show : {SkeletonData::Show::Still, SkeletonData::Show::Pulse, SkeletonData::Show::Fade,
                      SkeletonData::Show::Spin, SkeletonData::Show::Flash}) {
        if (iText == SkeletonData::ShowName(show)) {
            return show;
        }
    }
    return std::nullopt;
}

// Finds the value whose name, as given by iName, equals the text exactly, including case. The
// array length is deduced, so adding a value to one of the tables below is enough to make it
// readable, provided its name function knows it too.
template <class E, size_t N>
std::optional<E> ByName(std::string_view iText, const E (&iAll)[N], const char* (*iName)(E)) {
    for (E value : iAll) {
        if (iText == iName(value)) {
            return value;
        }
    }
    return std::nullopt;
}

// Image is left out on purpose of lookup: "shape=image" is refused, because an image part needs a
// path and is written as "image=<path>".
constexpr SkeletonData::Shape kShapes[] = {SkeletonData::Shape::Circle, SkeletonData::Shape::Ring,
                                           SkeletonData::Shape::Star, SkeletonData::Shape::Streak,
                                           SkeletonData::Shape::Glow};
// The properties a track line may name; each one also needs a case in ParseValue, PoseAt and
// Serialize.
constexpr SkeletonData::Property kProperties[] = {SkeletonData::Property::Translate, SkeletonData::Property::Rotate,
                                                  SkeletonData::Property::Scale, SkeletonData::Property::Alpha,
                                                  SkeletonData::Property::Tint};
constexpr SkeletonData::Ease kEases[] = {SkeletonData::Ease::Linear, SkeletonData::Ease::In, SkeletonData::Ease::Out,
                                         SkeletonData::Ease::InOut, SkeletonData::Ease::Step};

bool Finite(float iValue) { return std::isfinite(iValue); }

// "x,y" (or one number for both when iBoth).
std::optional<Vec2> ParsePair(std::string_view iText, bool iBoth) {
    // Splits at the first comma: "3,4" gives (3, 4). Without a comma, "2" gives (2, 2) when iBoth
    // is set and nothing otherwise, so a uniform scale can be short while a position must name
    // both axes.
    const size_t comma = iText.find(',');
    if (comma == std::string_view::npos) {
        const auto one = KeyValueFile::ParseFloat(iText);
        if (!iBoth || !one || !Finite(*one)) {
            return std::nullopt;
        }
        return Vec2(*one, *one);
    }
    const auto x = KeyValueFile::ParseFloat(iText.substr(0, comma));
    const auto y = KeyValueFile::ParseFloat(iText.substr(comma + 1));
    if (!x || !y || !Finite(*x) || !Finite(*y)) {
        return std::nullopt;
    }
    return Vec2(*x, *y);
}

// Accepts finite numbers only, so an infinity or NaN in the text can't get into key times or
// interpolated values.
std::optional<float> ParseNumber(std::string_view iText) {
    const auto value = KeyValueFile::ParseFloat(iText);
    if (!value || !Finite(*value)) {
        return std::nullopt;
    }
    return value;
}

// Packs a key's value into three floats whatever the property, so that PoseAt can interpolate them
// all with one loop. Unused slots are 0: Scale "2" becomes {2, 2, 0}, Rotate "90" becomes {90, 0,
// 0}, and Tint uses all three for red, green and blue.
std::optional<std::array<float, 3>> ParseValue(SkeletonData::Property iProperty, std::string_view iText) {
    switch (iProperty) {
        case SkeletonData::Property::Translate:
        case SkeletonData::Property::Scale:
            // Only Scale passes true here, so a lone number is an error for Translate.
            if (const auto pair = ParsePair(iText, iProperty == SkeletonData::Property::Scale)) {
                return std::array<float, 3>{pair->x, pair->y, 0};
            }
            return std::nullopt;
        case SkeletonData::Property::Rotate:
        case SkeletonData::Property::Alpha:
            if (const auto number = ParseNumber(iText)) {
                return std::array<float, 3>{*number, 0, 0};
            }
            return std::nullopt;
        case SkeletonData::Property::Tint:
            if (const auto color = KeyValueFile::ParseColor(iText)) {
                return std::array<float, 3>{color->r, color->g, color->b};
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// Writes red, green and blue only; the color's alpha is dropped.
std::string Hex(Color iColor) {
    // Exactly enough for '#', six hex digits and the terminating zero.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", ChannelToByte(iColor.r), ChannelToByte(iColor.g),
                  ChannelToByte(iColor.b));
    return buffer;
}

}  // namespace

// Stores what it is given without checking it. Parse has validated its data by then, but a direct
// caller may pass tracks with a bad part index or no keys, which is why PoseAt and Serialize test
// for these themselves.
SkeletonData::SkeletonData(std::string iName, Vec2 iSize, Color iColor, std::vector<Animation> iAnimations,
                           std::vector<Part> iParts)
    : name(std::move(iName)),
      size(iSize),
      color(iColor),
      animations(std::move(iAnimations)),
      parts(std::move(iParts)) {}

// These words are the file format: Parse reads them through ByName and Serialize writes them, so
// changing one makes existing files unreadable. A value outside the enum falls back to "circle".
const char* SkeletonData::ShapeName(Shape iShape) {
    switch (iShape) {
        case Shape::Image: return "image";
        case Shape::Circle: return "circle";
        case Shape::Ring: return "ring";
        case Shape::Star: return "star";
        case Shape::Streak: return "streak";
        case Shape::Glow: return "glow";
        default: return "circle";
    }
}

const char* SkeletonData::PropertyName(Property iProperty) {
    switch (iProperty) {
        case Property::Translate: return "translate";
        case Property::Rotate: return "rotate";
        case Property::Scale: return "scale";
        case Property::Alpha: return "alpha";
        case Property::Tint: return "tint";
        default: return "translate";
    }
}

const char* SkeletonData::EaseName(Ease iEase) {
    switch (iEase) {
        case Ease::Linear: return "linear";
        case Ease::In: return "in";
        case Ease::Out: return "out";
        case Ease::InOut: return "inout";
        case Ease::Step: return "step";
        default: return "linear";
    }
}

// Maps progress through a segment, clamped to 0..1, to the share of the change applied. At 0.5, In
// gives 0.25, Out gives 0.75, and InOut and Linear give 0.5. Step stays at 0 until the progress
// reaches 1, so the earlier key's value is held and then jumps.
float SkeletonData::Eased(Ease iEase, float iT) {
    const float t = std::clamp(iT, 0.0f, 1.0f);
    switch (iEase) {
        case Ease::In: return t * t;
        case Ease::Out: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOut: return t * t * (3.0f - 2.0f * t);
        case Ease::Step: return t < 1.0f ? 0.0f : 1.0f;
        case Ease::Linear:
        default: return t;
    }
}

// The time is used as it is, in seconds from the start of the animation: nothing wraps here, so a
// looping caller has to reduce the time first. An index outside parts gives a default Pose instead
// of failing.
SkeletonData::Pose SkeletonData::PoseAt(int iPart, const Animation* iAnimation, float iTime) const {
    Pose pose;
    if (iPart < 0 || static_cast<size_t>(iPart) >= parts.size()) {
        return pose;
    }
    const Part& part = parts[static_cast<size_t>(iPart)];
    pose.position = part.position;
    pose.rotation = part.rotation;
    pose.scale = part.scale;
    pose.alpha = part.alpha;
    pose.color = part.color;
    // Without an animation the part's own values are the pose.
    if (iAnimation == nullptr) {
        return pose;
    }
    for (const Track& track : iAnimation->tracks) {
        // Skipping empty tracks matters because front() and back() below need at least one key.
        if (track.part != iPart || track.keys.empty()) {
            continue;
        }
        // The key at or before the time and the one after it.
        const std::vector<Key>& keys = track.keys;
        // Before the first key its value holds, and from the last key on the last value holds, so
        // a track need not cover the whole animation.
        std::array<float, 3> value = keys.front().value;
        if (iTime >= keys.back().time) {
            value = keys.back().value;
        } else if (iTime > keys.front().time) {
            // Finds the first key later than iTime. The two tests above leave iTime strictly
            // between the first and last key times, so the result is neither begin nor end, and
            // the key before it exists. The search relies on keys sorted by time, which Parse
            // enforces.
            const auto after = std::upper_bound(keys.begin(), keys.end(), iTime,
                                                [](float t, const Key& k) { return t < k.time; });
            const Key& b = *after;
            const Key& a = *(after - 1);
            const float span = b.time - a.time;
            // The ease is taken from the later key: it shapes the way into that key, and the first
            // key's ease has no effect.
            const float f = Eased(b.ease, span > 0.0f ? (iTime - a.time) / span : 1.0f);
            for (size_t i = 0; i < 3; ++i) {
                // For example, with 10 at 0 s and 20 at 2 s, a time of 0.5 s is a quarter of the
                // way: Linear gives 12.5, while In has f = 0.0625 and gives 10.625.
                value[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
            }
        }
        // Track values are relative to the rest pose, except Tint. Translate and Rotate add, Scale
        // and Alpha multiply, so their neutral keys are 0 and 1 respectively. Tint replaces the
        // part's color, and with several Tint tracks on one part the last one wins.
        switch (track.property) {
            case Property::Translate: pose.position += Vec2(value[0], value[1]); break;
            case Property::Rotate: pose.rotation += value[0]; break;
            case Property::Scale: pose.scale = Vec2(pose.scale.x * value[0], pose.scale.y * value[1]); break;
            case Property::Alpha: pose.alpha *= value[0]; break;
            case Property::Tint: pose.color = Color(value[0], value[1], value[2], 1.0f); break;
        }
    }
    // Alpha keys aren't limited to 0..1 when parsed, so the product is clamped once all tracks
    // have been applied.
    pose.alpha = std::clamp(pose.alpha, 0.0f, 1.0f);
    return pose;
}

// Null for an unknown name. The pointer refers into the animations vector, so it lasts only as
// long as this object and must not be kept beyond it.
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

// Reads line by line, splitting each line into words at whitespace, so names and image paths can't
// contain spaces. iSource only appears in error messages. Nothing is returned from a partly read
// text: either the whole skeleton is valid or an exception leaves the function.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view iText, std::string iName,
                                                        const std::string& iSource) {
    std::istringstream in{std::string(iText)};
    std::string line;
    int lineNumber = 0;
    bool sawHeader = false;
    // These defaults stand when the text has no size or color line; a repeated line replaces the
    // earlier value.
    Vec2 size{200, 200};
    Color color = Color::FromRgb(0x88CCFF);
    std::vector<Animation> animations;
    std::vector<Part> parts;
    // Always throws, which the checks below depend on: the code after each fail call dereferences
    // optionals and iterators without testing them again. The line number is captured by
    // reference, so the message names the line being read.
    auto fail = [&](const std::string& iWhat) {
        throw std::runtime_error(iSource + " line " + std::to_string(lineNumber) + ": " + iWhat);
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        // Only a '#' that comes first on its line starts a comment. Later ones are data, as in
        // "color #88CCFF".
        if (const size_t first = line.find_first_not_of(" \t\r"); first != std::string::npos && line[first] == '#') {
            continue;  // comment line
        }
        std::istringstream words(line);
        std::string keyword;
        // No word on the line means it is blank, and it is skipped.
        if (!(words >> keyword)) {
            continue;
        }
        // The first line that is neither blank nor a comment must be the header, so a text of
        // another format or version stops here before its content is interpreted.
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
            // Names must be unique because track lines and FindAnimation pick an animation by name
            // and would take the first match, hiding the second.
            if (std::any_of(animations.begin(), animations.end(),
                            [&](const Animation& a) { return a.name == animation.name; })) {
                fail("animation \"" + animation.name + "\" given twice");
            }
            std::string option;
            // Options may come in any order; a repeated one overrides the earlier.
            while (words >> option) {
                // rfind with position 0 is a prefix test: it looks for the text at the start and
                // nowhere else.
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
        } else if (keyword == "part") {
            Part part;
            // A name with '=' is refused to catch a forgotten name: in "part shape=star" the
            // option itself would otherwise be read as the name.
            if (!(words >> part.name) || part.name.find('=') != std::string::npos) {
                fail("expected \"part <name> shape=<shape>|image=<path> [size=WxH] ...\"");
            }
            if (std::any_of(parts.begin(), parts.end(), [&](const Part& p) { return p.name == part.name; })) {
                fail("part \"" + part.name + "\" given twice");
            }
            // Set by shape= or image=; a part must have at least one of them. If both are given,
            // the later one decides part.shape.
            bool picture = false;
            std::string option;
            while (words >> option) {
                // Cuts at the first '=', so the value may itself contain more of them.
                const size_t equals = option.find('=');
                if (equals == std::string::npos) {
                    fail("part \"" + part.name + "\": \"" + option + "\" is not key=value");
                }
                const std::string key = option.substr(0, equals);
                const std::string_view value = std::string_view(option).substr(equals + 1);
                auto bad = [&] { fail("part \"" + part.name + "\": bad " + key + " \"" + std::string(value) + "\""); };
                if (key == "shape") {
                    const auto shape = ByName(value, kShapes, &SkeletonData::ShapeName);
                    if (!shape) {
                        fail("unknown shape \"" + std::string(value) + "\"");
                    }
                    part.shape = *shape;
                    picture = true;
                } else if (key == "image") {
                    // The path is checked before it is stored, so a part never keeps one that
                    // Resources::IsSafePath refuses.
                    if (!Resources::IsSafePath(value)) {
                        bad();
                    }
                    part.shape = Shape::Image;
                    part.image = std::string(value);
                    picture = true;
                } else if (key == "size") {
                    // "64x32" splits at the 'x' into 64 and 32. Without an 'x' both halves are
                    // empty optionals and end in the same error as a bad number.
                    const size_t x = value.find('x');
                    const auto w = x == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(0, x));
                    const auto h = x == std::string_view::npos ? std::nullopt : ParseNumber(value.substr(x + 1));
                    if (!w || !h || *w <= 0 || *h <= 0 || *w > 4096 || *h > 4096) {
                        bad();
                    }
                    part.size = Vec2(*w, *h);
                } else if (key == "pivot" || key == "at" || key == "scale") {
                    // Only scale may be a single number for both axes; pivot and at need "x,y".
                    const auto pair = ParsePair(value, key == "scale");
                    if (!pair) {
                        bad();
                    }
                    (key == "pivot" ? part.pivot : key == "at" ? part.position : part.scale) = *pair;
                } else if (key == "rotate" || key == "alpha") {
                    const auto number = ParseNumber(value);
                    // Alpha must lie in 0..1, while a rotation may be any finite number.
                    if (!number || (key == "alpha" && (*number < 0 || *number > 1))) {
                        bad();
                    }
                    (key == "rotate" ? part.rotation : part.alpha) = *number;
                } else if (key == "color") {
                    const auto parsed = KeyValueFile::ParseColor(value);
                    if (!parsed) {
                        bad();
                    }
                    part.color = *parsed;
                } else {
                    fail("part \"" + part.name + "\": unknown option \"" + key + "\"");
                }
            }
            if (!picture) {
                fail("part \"" + part.name + "\" needs shape= or image=");
            }
            parts.push_back(std::move(part));
        } else if (keyword == "track") {
            std::string animationName;
            std::string partName;
            std::string propertyName;
            if (!(words >> animationName >> partName >> propertyName)) {
                fail("expected \"track <animation> <part> <property> <seconds>=<value>[:ease] ...\"");
            }
            // Searches only what has been read so far, so an animation line has to come before its
            // tracks, and so does the part line. The iterator stays valid through this branch
            // because neither vector grows here.
            const auto animation = std::find_if(animations.begin(), animations.end(),
                                                [&](const Animation& a) { return a.name == animationName; });
            if (animation == animations.end()) {
                fail("track of unknown animation \"" + animationName + "\" (tracks follow their animation)");
            }
            const auto part =
                std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.name == partName; });
            if (part == parts.end()) {
                fail("track of unknown part \"" + partName + "\" (tracks follow their part)");
            }
            const auto property = ByName(std::string_view(propertyName), kProperties, &SkeletonData::PropertyName);
            if (!property) {
                fail("unknown property \"" + propertyName + "\"");
            }
            Track track;
            // An index is stored rather than a pointer, since later part lines may reallocate the
            // vector and it is moved into the result at the end.
            track.part = static_cast<int>(part - parts.begin());
            track.property = *property;
            std::string item;
            while (words >> item) {
                const size_t equals = item.find('=');
                const auto time = equals == std::string::npos ? std::nullopt
                                                              : ParseNumber(std::string_view(item).substr(0, equals));
                // A missing '=' also ends here, as the time is then empty. The small margin
                // accepts a key written a hair past the end, such as 1.00005 in an animation of 1
                // second.
                if (!time || *time < 0 || *time > animation->duration + 1e-4f) {
                    fail("key \"" + item + "\": expected <seconds>=<value>[:ease] within the animation");
                }
                std::string_view rest = std::string_view(item).substr(equals + 1);
                Key key;
                key.time = *time;
                // The ease is cut off before the value is parsed: "0.5=10,20:in" leaves "10,20" as
                // the value and In as the ease. Without a colon the key keeps its default ease.
                if (const size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
                    const auto ease = ByName(rest.substr(colon + 1), kEases, &SkeletonData::EaseName);
                    if (!ease) {
                        fail("key \"" + item + "\": unknown ease \"" + std::string(rest.substr(colon + 1)) + "\"");
                    }
                    key.ease = *ease;
                    rest = rest.substr(0, colon);
                }
                const auto value = ParseValue(*property, rest);
                if (!value) {
                    fail("key \"" + item + "\": bad " + propertyName + " value");
                }
                key.value = *value;
                // Equal times are refused as well as falling ones: the binary search in PoseAt
                // needs sorted keys, and equal times would leave a segment of no length.
                if (!track.keys.empty() && key.time <= track.keys.back().time) {
                    fail("key \"" + item + "\": times must increase");
                }
                track.keys.push_back(key);
            }
            if (track.keys.empty()) {
                fail("track without keys");
            }
            animation->tracks.push_back(std::move(track));
        } else {
            fail("unknown keyword \"" + keyword + "\"");
        }
    }
    // Reached without a header only if the text held nothing but blank and comment lines, so there
    // is no line number worth reporting.
    if (!sawHeader) {
        throw std::runtime_error(iSource + ": empty skeleton file");
    }
    return std::make_shared<SkeletonData>(std::move(iName), size, color, std::move(animations), std::move(parts));
}

// The two paths have separate uses: the skeleton's name comes from iPath, while parse errors name
// the actual file.
std::shared_ptr<const SkeletonData> SkeletonData::FromFile(const std::filesystem::path& iFile, std::string_view iPath) {
    return ParseWholeFile(iFile, [&](const std::string& iText) { return Parse(iText, ResourceName(iPath), iFile.string()); });
}

// Writes text in the order Parse needs: all animations and parts first, then the tracks that refer
// to them by name. Comments, blank lines and the original order of lines are not kept, and the
// skeleton's own name isn't written, as Parse receives it separately.
std::string SkeletonData::Serialize() const {
    std::ostringstream out;
    out << "skeleton 1\n";
    out << "size " << size.x << ' ' << size.y << '\n';
    out << "color " << Hex(color) << '\n';
    for (const Animation& animation : animations) {
        out << "animation " << animation.name << ' ' << animation.duration << " show=" << ShowName(animation.show);
        // An animation's color is optional and is written only when set, so reading the text back
        // keeps the difference between no color and an explicit one.
        if (animation.color) {
            out << " color=" << Hex(*animation.color);
        }
        out << '\n';
    }
    for (const Part& part : parts) {
        out << "part " << part.name;
        // The path and the shape name are alternatives: an Image part has no shape word that Parse
        // would accept.
        if (part.shape == Shape::Image) {
            out << " image=" << part.image;
        } else {
            out << " shape=" << ShapeName(part.shape);
        }
        out << " size=" << part.size.x << 'x' << part.size.y << " pivot=" << part.pivot.x << ',' << part.pivot.y
            << " at=" << part.position.x << ',' << part.position.y;
        // Rotation, scale, alpha and color are written only when they differ from 0, (1, 1), 1 and
        // white, which keeps plain parts short.
        if (part.rotation != 0) out << " rotate=" << part.rotation;
        if (part.scale != Vec2(1, 1)) out << " scale=" << part.scale.x << ',' << part.scale.y;
        if (part.alpha != 1) out << " alpha=" << part.alpha;
        if (part.color != Color::White()) out << " color=" << Hex(part.color);
        out << '\n';
    }
    for (const Animation& animation : animations) {
        for (const Track& track : animation.tracks) {
            // A track whose index matches no part has no name to write, so it is left out.
            if (track.part < 0 || static_cast<size_t>(track.part) >= parts.size()) {
                continue;
            }
            out << "track " << animation.name << ' ' << parts[static_cast<size_t>(track.part)].name << ' '
                << PropertyName(track.property);
            for (const Key& key : track.keys) {
                out << ' ' << key.time << '=';
                // Writes as many of the three slots as ParseValue reads for the property. Scale
                // always gets both numbers, even when they are equal.
                switch (track.property) {
                    case Property::Translate:
                    case Property::Scale: out << key.value[0] << ',' << key.value[1]; break;
                    case Property::Rotate:
                    case Property::Alpha: out << key.value[0]; break;
                    case Property::Tint: out << Hex(Color(key.value[0], key.value[1], key.value[2])); break;
                }
                // Linear is implied by the missing suffix; another ease follows the value after a
                // colon, where Parse looks for it.
                if (key.ease != Ease::Linear) out << ':' << EaseName(key.ease);
            }
            out << '\n';
        }
    }
    return out.str();
}

}  // namespace Platform
