/*
 * Opens, refills and closes a screen's tips. Each request for a one-line or detailed tip goes
 * through OpenTip, which reuses the tip held in tips or replaces it with a fresh copy, and the
 * tip's own ActiveTips then fills and shows it. Side tips bypass that handle: they are made under
 * an anchor of the detailed tip and go away with it. CloseTips undoes all of this and may be
 * called with nothing open.
 */
#include "UIFrame/Common/TipsManager.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Templates.h"
#include "Platform/UI/Graphic.h"
#include "UIFrame/Common/TipsExtra.h"
#include "UIFrame/Common/TipsNormal.h"
#include "UIFrame/Common/TipsSimple.h"

namespace {

// TipsNormal derives from TipsExtra, so ruling out TipsExtra rules out the detailed tip too. A
// null tip is of neither kind.
bool IsOneLine(const TipsSimple* iTip) { return iTip != nullptr && dynamic_cast<const TipsExtra*>(iTip) == nullptr; }
bool IsDetailed(const TipsSimple* iTip) { return dynamic_cast<const TipsNormal*>(iTip) != nullptr; }

// A copy of a tip template under iParent, shown, with its controller of type T; a copy without
// one does not stay.
template <class T>
T* MakeTip(const Platform::TemplateRef& iTemplate, Platform::GameObject* iParent) {
    Platform::GameObject* copy = Platform::Instantiate(iTemplate, iParent);
    if (copy == nullptr) return nullptr;
    T* tip = copy->GetComponent<T>();
    if (tip == nullptr) {
        Platform::Destroy(copy);
        return nullptr;
    }
    copy->SetActive(true);
    return tip;
}

}  // namespace

void TipsManager::Awake() {
    // Nothing is open yet: nothing dims the screen or catches the pointer.
    ShowBG(false);
    EnableClose(false);
}

void TipsManager::ShowBG(bool iShown) {
    if (Platform::Image* bg = BG.Get()) bg->SetEnabled(iShown);
}

void TipsManager::EnableClose(bool iEnabled) {
    Platform::Button* close = BtnClose.Get();
    if (close == nullptr) return;
    close->SetEnabled(iEnabled);
    // A switched-off catcher must not swallow the pointer either.
    if (auto* catcher = close->GetComponent<Platform::Graphic>()) catcher->SetRaycastTarget(iEnabled);
}

template <class T>
T* TipsManager::OpenTip(const Platform::TemplateRef& iTemplate, bool iOneLine) {
    TipsSimple* open = tips.Get();
    // The static_cast holds only because the kind test matches T: iOneLine must be true for
    // TipsSimple and false for TipsNormal.
    if (open != nullptr && (iOneLine ? IsOneLine(open) : IsDetailed(open))) return static_cast<T*>(open);
    if (open != nullptr) Platform::Destroy(open->GetGameObject());
    tips.Reset();
    // When no copy with a T can be made, tips stays empty and the callers show nothing.
    T* made = MakeTip<T>(iTemplate, GetGameObject());
    tips = made;
    return made;
}

void TipsManager::ActiveSimpleTips(Platform::Vec3 iPosition, const std::string& iTitle) {
    if (TipsSimple* tip = OpenTip<TipsSimple>(SimpleTips, true)) tip->ActiveTips(iPosition, iTitle);
}

void TipsManager::ActiveSimpleTips(Platform::Vec3 iPosition, const std::string& iTitle, Platform::Vec2 iSize) {
    if (TipsSimple* tip = OpenTip<TipsSimple>(SimpleTips, true)) {
        tip->ActiveTips(iPosition, iTitle);
        tip->GetRect().SetSize(iSize);
    }
}

void TipsManager::ActiveNormalTips(Platform::Vec3 iPosition, const std::string& iTitle, const std::string& iContent,
                                   Velmont::RsrcType iRsrcType, int iCost, int iRsrc, Platform::GameObject* iSource,
                                   bool iBG, bool iBtnClose) {
    // Both switches are set on each call, so a refilled tip takes the new flags instead of keeping
    // those of the tip before.
    ShowBG(iBG);
    EnableClose(iBtnClose);
    if (TipsNormal* tip = OpenTip<TipsNormal>(NormalTips, false)) {
        tip->ActiveTips(iPosition, iTitle, iContent, iSource, iRsrcType, iCost, iRsrc, this);
    }
}

void TipsManager::ActiveExtraTips(const std::string& iTitle, const std::string& iContent, bool iToRight) {
    // The cast gives null both with no tip open and with a one-line tip, which has no anchors for
    // a side tip.
    auto* detailed = dynamic_cast<TipsNormal*>(tips.Get());
    if (detailed == nullptr) return;
    Platform::GameObject* anchor = (iToRight ? detailed->Right : detailed->Left).Get();
    if (anchor == nullptr) return;
    // Each call makes another copy; unlike the main tip, a side tip is not refilled.
    if (TipsExtra* side = MakeTip<TipsExtra>(ExtraTips, anchor)) side->ActiveTips(iTitle, iContent);
}

void TipsManager::CloseTips() {
    ShowBG(false);
    EnableClose(false);
    if (TipsSimple* open = tips.Get()) Platform::Destroy(open->GetGameObject());
    tips.Reset();
}
