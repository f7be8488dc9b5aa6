#pragma once

#include <string_view>

namespace FuzzSupport {

// The reader on raw bytes: decoding, splitting and every field parser, each checked
// against the rule written a second way. Stops the run when one disagrees.
void CheckReader(std::string_view iBytes);

}  // namespace FuzzSupport
