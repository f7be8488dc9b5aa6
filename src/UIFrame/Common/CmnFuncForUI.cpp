#include "UIFrame/Common/CmnFuncForUI.h"

#include <SDL.h>

#include <string_view>

#include "BackFrame/Common/DataEnv.h"
#include "BackFrame/Common/DataErrors.h"
#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Resources/TextAsset.h"

namespace Velmont::CmnFuncForUI {

std::optional<std::string> PlatformCultureName() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> culture;
    // The first entry is the user's first choice; the rest are fallbacks the game has no use for.
    if (locales[0].language != nullptr) {
        std::string locale = locales[0].language;
        if (locales[0].country != nullptr) {
            locale += '_';
            locale += locales[0].country;
        }
        culture = DataEnv::CultureFromLocale(locale);
    }
    SDL_free(locales);
    return culture;
}

void ConnectDataToPlatform() {
    // The root is chosen now (beside the executable unless someone set one), so that what the
    // data layer reports as its root is the folder the tables really come from.
    DataEnv::SetResourceRoot(Platform::Resources::Root());
    DataEnv::SetResourceProvider([](std::string_view iPath) -> std::optional<std::string> {
        std::shared_ptr<const Platform::TextAsset> asset;
        try {
            asset = Platform::Resources::Load<Platform::TextAsset>(iPath);
        } catch (const Platform::Resources::ResourceError& e) {
            // The data layer's callers catch its own error type for an unreadable resource.
            throw ResourceError(e.what());
        }
        if (!asset) {
            return std::nullopt;
        }
        return asset->Text();
    });
    // Without a locale from the system the data layer keeps its own reading of the environment.
    DataEnv::SetCultureOverride(PlatformCultureName());
    DataEnv::SetLogSink([](std::string_view iLine) { Platform::Log::Info(iLine); });
}

}  // namespace Velmont::CmnFuncForUI
