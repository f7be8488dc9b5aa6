/*
 * Reads and writes text through SDL or in a string of its own. The choice is made anew on each
 * call, and text is not carried over when it changes.
 */
#include "Platform/Input/Clipboard.h"

#include <SDL.h>

namespace Platform::Clipboard {

namespace {

struct State {
    bool forceMemory = false;
    std::string text;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

bool UsesMemory() { return S().forceMemory || SDL_WasInit(SDL_INIT_VIDEO) == 0; }

std::string GetText() {
    if (UsesMemory()) return S().text;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    // SDL hands over a buffer the caller must free, so the text is copied first.
    std::string copy(text);
    SDL_free(text);
    return copy;
}

void SetText(std::string_view iUtf8) {
    if (UsesMemory()) {
        S().text = std::string(iUtf8);
        return;
    }
    // A string_view need not be null-terminated, but SDL expects a C string.
    const std::string text(iUtf8);
    SDL_SetClipboardText(text.c_str());
}

bool HasText() {
    if (UsesMemory()) return !S().text.empty();
    return SDL_HasClipboardText() == SDL_TRUE;
}

void UseMemory(bool iMemory) { S().forceMemory = iMemory; }

void Reset() { S() = State{}; }

}  // namespace Platform::Clipboard
