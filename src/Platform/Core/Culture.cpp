#include "Platform/Core/Culture.h"

#include <SDL.h>

namespace Platform::Culture {

namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> locale;
    return locale;
}

}  // namespace

std::optional<std::string> PreferredLocale() {
    if (const auto& fixed = Override()) {
        if (fixed->empty()) return std::nullopt;
        return *fixed;
    }
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return std::nullopt;
    std::optional<std::string> locale;
    // The first entry is the user's first choice; the rest are fallbacks the game has no use for.
    if (locales[0].language != nullptr) {
        locale = locales[0].language;
        if (locales[0].country != nullptr) {
            *locale += '_';
            *locale += locales[0].country;
        }
    }
    SDL_free(locales);
    return locale;
}

void SetOverrideForTest(std::string iLocale) { Override() = std::move(iLocale); }

void ClearOverride() { Override().reset(); }

}  // namespace Platform::Culture
