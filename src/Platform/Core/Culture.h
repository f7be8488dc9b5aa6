#pragma once

// The user's preferred language and region as the system reports it.

#include <optional>
#include <string>

namespace Platform::Culture {

// The first preferred locale, "language" or "language_COUNTRY" ("ja_JP", "de"); none when the
// system names no locale.
std::optional<std::string> PreferredLocale();

// Tests: a fixed answer instead of the system's ("" for "the system names none").
void SetOverrideForTest(std::string iLocale);
void ClearOverride();

}  // namespace Platform::Culture
