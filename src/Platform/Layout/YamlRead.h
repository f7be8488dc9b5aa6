#pragma once

// Strict readers of YAML values for layout files. Each throws NodeError at the node it reads
// when the value has the wrong kind or lies outside its range.

#include <yaml-cpp/yaml.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Layout/LayoutError.h"

namespace Platform::Layout {

// Coordinates, sizes and other numbers of a layout stay within this magnitude.
inline constexpr float kMaxMagnitude = 1.0e6f;

// Throws unless the node is a map whose keys are all among iAllowed.
void CheckKeys(const YAML::Node& iMap, std::initializer_list<std::string_view> iAllowed);
// The map entry, or an undefined node when absent; throws when the node is not a map.
YAML::Node Entry(const YAML::Node& iMap, std::string_view iKey);

bool ReadBool(const YAML::Node& iNode);
// Whole numbers only, within [iMin, iMax].
int ReadInt(const YAML::Node& iNode, int iMin = -1000000000, int iMax = 1000000000);
// Finite, within [iMin, iMax].
float ReadFloat(const YAML::Node& iNode, float iMin = -kMaxMagnitude, float iMax = kMaxMagnitude);
std::string ReadString(const YAML::Node& iNode);
// [x, y]
Vec2 ReadVec2(const YAML::Node& iNode, float iMin = -kMaxMagnitude, float iMax = kMaxMagnitude);
// [x, y] or [x, y, z]; a single number n means [n, n, n] (scales).
Vec3 ReadVec3(const YAML::Node& iNode, float iMin = -kMaxMagnitude, float iMax = kMaxMagnitude);
// "#RRGGBB" or "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with components in 0..1.
Color ReadColor(const YAML::Node& iNode);
// One of the names; the index of the one given.
int ReadChoice(const YAML::Node& iNode, std::initializer_list<std::string_view> iNames);
// The elements of a sequence (throws for anything else).
std::vector<YAML::Node> ReadList(const YAML::Node& iNode);

}  // namespace Platform::Layout
