// The shared functions of the widgets: the confirm box and keeping a panel on the screen.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Screen.h"
#include "Platform/Core/Templates.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/Common/ConfirmBoxCtrler.h"

namespace Velmont::CmnFuncForUI {

namespace {

constexpr const char* kConfirmBoxTemplate = "Prefabs/Common/ConfirmBox";
// The top rule leaves a panel's top edge this many design units beyond the screen's top, twice.
constexpr float kTopRuleUnits = 200.0f;

}  // namespace

void CreateConfirmBox(const Platform::TemplateRef& iBox, Platform::GameObject* iParent, const std::string& iInfo,
                      MethodSimple iConfirm, MethodSimple iCancel, Platform::AudioSource* iPlayer) {
    // A box the caller has lost (destroyed, or a path that names nothing) falls back to ours.
    Platform::GameObject* box = Platform::Instantiate(iBox, iParent);
    if (box == nullptr) box = Platform::Instantiate(std::string_view(kConfirmBoxTemplate), iParent);
    if (box == nullptr) {
        throw std::runtime_error(std::string("CreateConfirmBox: no template '") + kConfirmBoxTemplate + "'");
    }
    ConfirmBoxCtrler* controller = box->GetComponent<ConfirmBoxCtrler>();
    if (controller == nullptr) {
        Platform::Destroy(box);
        throw std::runtime_error("CreateConfirmBox: the box '" + box->Name() + "' has no ConfirmBoxCtrler");
    }
    controller->InitBox(iInfo, std::move(iConfirm), std::move(iCancel), iPlayer);
}

void SuitScreen(Platform::GameObject* iObject) {
    if (iObject == nullptr) return;
    Platform::Rect& rect = iObject->GetRect();
    const float scale = CanvasCtrler::ScaleRate();
    const float halfWidth = rect.Width() * scale / 2.0f;
    const float halfHeight = rect.Height() * scale / 2.0f;
    const float screenWidth = static_cast<float>(Platform::Screen::Width());
    const float screenHeight = static_cast<float>(Platform::Screen::Height());
    // Each test sees where the one before left the panel.
    Platform::Vec3 at = rect.Position();
    if (at.x - halfWidth < 0.0f) at.x += halfWidth - at.x;
    if (at.x + halfWidth > screenWidth) at.x -= at.x + halfWidth - screenWidth;
    if (at.y - halfHeight < 0.0f) at.y += halfHeight - at.y;
    if (at.y + halfHeight > screenHeight) at.y = screenHeight - (rect.Height() - kTopRuleUnits) * scale / 2.0f;
    rect.SetPosition(at);
}

}  // namespace Velmont::CmnFuncForUI
