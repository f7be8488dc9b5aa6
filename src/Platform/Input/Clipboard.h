#pragma once

// The clipboard that paste reads: the system's (SDL) while SDL video runs, so in a window;
// headless, or once tests ask for it, one kept in memory. Text is UTF-8.

#include <string>
#include <string_view>

namespace Platform::Clipboard {

// The text on the clipboard; empty when there is none or the system's cannot be read.
std::string GetText();
void SetText(std::string_view iUtf8);
bool HasText();

// Keeps the clipboard in memory even with a window (tests that must not touch the desktop's).
void UseMemory(bool iMemory);
// Whether the in-memory clipboard is the one in use.
bool UsesMemory();

// Back to the default choice, with the in-memory text emptied.
void Reset();

}  // namespace Platform::Clipboard
