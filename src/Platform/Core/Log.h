#pragma once

// The framework log. Lines go to standard error unless a sink is set (tests capture them).

#include <functional>
#include <string_view>

namespace Platform::Log {

enum class Level { Info, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Info(std::string_view iMessage);
void Error(std::string_view iMessage);
// A null sink returns to standard error.
void SetSink(Sink iSink);

}  // namespace Platform::Log
