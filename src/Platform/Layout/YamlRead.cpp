/*
 * Turns nodes of a parsed YAML layout into checked C++ values and reports the first problem with
 * its place in the text. The readers get their text through Scalar, which refuses maps, lists and
 * missing values, then parse it strictly and test the range. Vectors and colours are built from
 * ReadFloat, so a bad component is reported at its own node. Failures leave as NodeError, which
 * knows a line and column but no file; LayoutError has the same shape with the file name added.
 * Nothing is kept between calls.
 */
#include "Platform/Layout/YamlRead.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Platform::Layout {

namespace {

// Words the found value for the "expected X, found Y" messages. Undefined is what Entry returns
// for an absent key, so reading such a node ends in "found no value".
std::string Describe(const YAML::Node& iNode) {
    switch (iNode.Type()) {
        case YAML::NodeType::Map:
            return "a map";
        case YAML::NodeType::Sequence:
            return "a list";
        case YAML::NodeType::Null:
            return "nothing";
        case YAML::NodeType::Scalar:
            return "'" + iNode.Scalar() + "'";
        case YAML::NodeType::Undefined:
        default:
            return "no value";
    }
}

// The reference points into the node's own storage, so it is good only as long as that node's data
// lives.
const std::string& Scalar(const YAML::Node& iNode, const char* iWanted) {
    if (!iNode.IsScalar()) throw NodeError(iNode, std::string("expected ") + iWanted + ", found " + Describe(iNode));
    return iNode.Scalar();
}

double ParseNumber(const YAML::Node& iNode, const char* iWanted) {
    const std::string& text = Scalar(iNode, iWanted);
    // strtod consumes nothing of an empty text, so the end test below would pass; this check has
    // to come first.
    if (text.empty()) throw NodeError(iNode, std::string("expected ") + iWanted + ", found an empty value");
    char* end = nullptr;
    // strtod sets errno on a range error but does not reset it on success, so an old ERANGE would
    // fail a good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, which refuses "12px". strtod also reads hexadecimal floats
    // such as "0x10", hence the search for x and p.
    if (end != text.c_str() + text.size() || text.find_first_of("xXpP") != std::string::npos) {
        throw NodeError(iNode, std::string("expected ") + iWanted + ", found '" + text + "'");
    }
    // "inf" and "nan" are consumed whole by strtod and get this far; "1e999" overflows to
    // infinity.
    if (!std::isfinite(value) || errno == ERANGE) throw NodeError(iNode, "'" + text + "' is not a finite number");
    return value;
}

int HexDigit(char iC) {
    if (iC >= '0' && iC <= '9') return iC - '0';
    if (iC >= 'a' && iC <= 'f') return iC - 'a' + 10;
    if (iC >= 'A' && iC <= 'F') return iC - 'A' + 10;
    return -1;
}

}  // namespace

// The base is initialised before the members, so the message is built while both strings still
// hold their text; the moves come after.
LayoutError::LayoutError(std::string iFile, int iLine, int iColumn, std::string iProblem)
    : std::runtime_error(iFile + ":" + std::to_string(iLine) + ":" + std::to_string(iColumn) + ": " + iProblem),
      file_(std::move(iFile)),
      line_(iLine),
      column_(iColumn),
      problem_(std::move(iProblem)) {}

// yaml-cpp counts lines and columns from 0, people from 1. A node without a position has -1 for
// both, and the constructor below stores 1 instead.
NodeError::NodeError(const YAML::Node& iAt, std::string iProblem)
    : NodeError(iAt.Mark().line + 1, iAt.Mark().column + 1, std::move(iProblem)) {}

NodeError::NodeError(int iLine, int iColumn, std::string iProblem)
    : std::runtime_error(std::to_string(iLine) + ":" + std::to_string(iColumn) + ": " + iProblem),
      line_(iLine < 1 ? 1 : iLine),
      column_(iColumn < 1 ? 1 : iColumn),
      problem_(std::move(iProblem)) {}

void CheckKeys(const YAML::Node& iMap, std::initializer_list<std::string_view> iAllowed) {
    if (!iMap.IsMap()) throw NodeError(iMap, "expected a map, found " + Describe(iMap));
    for (const auto& kv : iMap) {
        // A key that is itself a list or map fails here. Each key is checked alone, so one given
        // twice passes, and Entry returns the first it meets.
        const std::string& key = Scalar(kv.first, "a key");
        bool known = false;
        for (std::string_view allowed : iAllowed) known = known || allowed == key;
        if (!known) {
            std::string list;
            for (std::string_view allowed : iAllowed) {
                if (!list.empty()) list += ", ";
                list += allowed;
            }
            throw NodeError(kv.first, "unknown key '" + key + "' (expected one of: " + list + ")");
        }
    }
}

YAML::Node Entry(const YAML::Node& iMap, std::string_view iKey) {
    if (!iMap.IsMap()) throw NodeError(iMap, "expected a map, found " + Describe(iMap));
    for (const auto& kv : iMap) {
        // Keys that are not scalars are passed over here, whereas CheckKeys throws for them.
        if (kv.first.IsScalar() && kv.first.Scalar() == iKey) return kv.second;
    }
    return YAML::Node(YAML::NodeType::Undefined);
}

bool ReadBool(const YAML::Node& iNode) {
    const std::string& text = Scalar(iNode, "true or false");
    // Only these two spellings count: "yes", "on" and "True" are refused.
    if (text == "true") return true;
    if (text == "false") return false;
    throw NodeError(iNode, "expected true or false, found '" + text + "'");
}

int ReadInt(const YAML::Node& iNode, int iMin, int iMax) {
    const std::string& text = Scalar(iNode, "a whole number");
    long long value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars accepts a minus sign but no plus.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The ptr test refuses "12.5" and "1e3", where parsing stops early. A number too large even
    // for long long sets ec.
    if (ec != std::errc() || ptr != end || begin == end) {
        throw NodeError(iNode, "expected a whole number, found '" + text + "'");
    }
    // Compared as long long, before narrowing, so 5000000000 is refused and not wrapped into an
    // int.
    if (value < iMin || value > iMax) {
        throw NodeError(iNode, text + " is out of range [" + std::to_string(iMin) + ", " + std::to_string(iMax) + "]");
    }
    return static_cast<int>(value);
}

float ReadFloat(const YAML::Node& iNode, float iMin, float iMax) {
    const double value = ParseNumber(iNode, "a number");
    // Compared as double. Both bounds are floats, so rounding an accepted value to float cannot
    // carry it past them.
    if (value < iMin || value > iMax) {
        throw NodeError(iNode, iNode.Scalar() + " is out of range [" + std::to_string(iMin) + ", " + std::to_string(iMax) + "]");
    }
    return static_cast<float>(value);
}

std::string ReadString(const YAML::Node& iNode) {
    if (iNode.IsNull()) return "";
    return Scalar(iNode, "a text");
}

Vec2 ReadVec2(const YAML::Node& iNode, float iMin, float iMax) {
    if (!iNode.IsSequence() || iNode.size() != 2) throw NodeError(iNode, "expected [x, y], found " + Describe(iNode));
    return {ReadFloat(iNode[0], iMin, iMax), ReadFloat(iNode[1], iMin, iMax)};
}

Vec3 ReadVec3(const YAML::Node& iNode, float iMin, float iMax) {
    if (iNode.IsScalar()) {
        const float v = ReadFloat(iNode, iMin, iMax);
        return {v, v, v};
    }
    if (!iNode.IsSequence() || (iNode.size() != 2 && iNode.size() != 3)) {
        throw NodeError(iNode, "expected [x, y] or [x, y, z], found " + Describe(iNode));
    }
    // A missing z becomes 1 when the range allows it, otherwise iMin: 0..10 gives 1, 2..5 gives 2.
    return {ReadFloat(iNode[0], iMin, iMax), ReadFloat(iNode[1], iMin, iMax),
            iNode.size() == 3 ? ReadFloat(iNode[2], iMin, iMax) : (iMin <= 1.0f && iMax >= 1.0f ? 1.0f : iMin)};
}

Color ReadColor(const YAML::Node& iNode) {
    if (iNode.IsSequence()) {
        if (iNode.size() != 3 && iNode.size() != 4) throw NodeError(iNode, "expected [r, g, b] or [r, g, b, a]");
        return {ReadFloat(iNode[0], 0, 1), ReadFloat(iNode[1], 0, 1), ReadFloat(iNode[2], 0, 1),
                iNode.size() == 4 ? ReadFloat(iNode[3], 0, 1) : 1.0f};
    }
    const std::string& text = Scalar(iNode, "a colour");
    // An unquoted # after a space starts a YAML comment, so the colour has to be quoted in the
    // file.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        throw NodeError(iNode, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found '" + text + "'");
    }
    float channels[4] = {1, 1, 1, 1};
    // Lengths 7 and 9 leave whole digit pairs after the #, so i + 1 stays in the text and c below
    // 4. "#FF8000" gives 1, 128/255, 0 and keeps the preset alpha of 1.
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) throw NodeError(iNode, "'" + text + "' is not a hexadecimal colour");
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

// The result is a position in iNames, so the caller's list must keep the order its indices stand
// for.
int ReadChoice(const YAML::Node& iNode, std::initializer_list<std::string_view> iNames) {
    const std::string& text = Scalar(iNode, "a name");
    int index = 0;
    std::string list;
    for (std::string_view name : iNames) {
        if (name == text) return index;
        ++index;
        if (!list.empty()) list += ", ";
        list += name;
    }
    throw NodeError(iNode, "unknown value '" + text + "' (expected one of: " + list + ")");
}

std::vector<YAML::Node> ReadList(const YAML::Node& iNode) {
    if (!iNode.IsSequence()) throw NodeError(iNode, "expected a list, found " + Describe(iNode));
    std::vector<YAML::Node> out;
    out.reserve(iNode.size());
    // Copied nodes are handles that share the tree's data, not deep copies.
    for (const auto& element : iNode) out.push_back(element);
    return out;
}

}  // namespace Platform::Layout
