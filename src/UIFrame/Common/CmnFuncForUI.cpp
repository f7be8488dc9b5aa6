#include "UIFrame/Common/CmnFuncForUI.h"

#include "UIFrame/Common/UIComponentTypes.h"

#include <string_view>

#include "BackFrame/Common/DataEnv.h"
#include "BackFrame/Common/DataErrors.h"
#include "Platform/Core/Culture.h"
#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Resources/TextAsset.h"
#include "Platform/UI/Text.h"

namespace Velmont::CmnFuncForUI {

std::optional<std::string> PlatformCultureName() {
    const std::optional<std::string> locale = Platform::Culture::PreferredLocale();
    if (!locale) return std::nullopt;
    return DataEnv::CultureFromLocale(*locale);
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
    // Texts that layout files give by id come from the Language table, in the player's language.
    Platform::Text::SetTextResolver([](int iId) -> std::optional<std::string> {
        try {
            return GetGameString(iId);
        } catch (const MissingIdError&) {
            return std::nullopt;
        }
    });
}

void RegisterComponentTypes() {
    RegisterCanvasTypes();
    RegisterAnimetorTypes();
    RegisterWidgetTypes();
    RegisterPanelTypes();
    RegisterAdvertTypes();
    RegisterBattleBaseTypes();
    RegisterBoardTypes();
    RegisterCardTypes();
    RegisterResultTypes();
    RegisterEnterTypes();
    RegisterMenuTypes();
    RegisterRosterTypes();
    RegisterSkinTypes();
    RegisterRPGTypes();
    RegisterTrainingTypes();
}

}  // namespace Velmont::CmnFuncForUI
