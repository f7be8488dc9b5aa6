#pragma once

// The tips of one screen: at most one one-line or detailed tip open at a time (a tip of the other
// kind replaces it, one of the same kind is refilled), side tips on the detailed one, a dimmed
// background and a full-screen close catcher. Tips are copies of the templates, made under the
// manager's object.

#include <string>

#include "BackFrame/Common/RsrcType.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Math.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"

class TipsSimple;

class TipsManager : public Platform::Component {
public:
    Platform::Handle<Platform::Image> BG;
    Platform::Handle<Platform::Button> BtnClose;
    Platform::TemplateRef SimpleTips;
    Platform::TemplateRef ExtraTips;
    Platform::TemplateRef NormalTips;
    // The open one-line or detailed tip.
    Platform::Handle<TipsSimple> tips;

    // A one-line tip at the world position iPosition (pixels); the second form also sizes it.
    void ActiveSimpleTips(Platform::Vec3 iPosition, const std::string& iTitle);
    void ActiveSimpleTips(Platform::Vec3 iPosition, const std::string& iTitle, Platform::Vec2 iSize);
    // A detailed tip; iSource (may be null) is the object it explains and follows.
    void ActiveNormalTips(Platform::Vec3 iPosition, const std::string& iTitle, const std::string& iContent,
                          Velmont::RsrcType iRsrcType, int iCost, int iRsrc, Platform::GameObject* iSource, bool iBG,
                          bool iBtnClose);
    // A side tip to the right or left of the open detailed tip; nothing without one.
    void ActiveExtraTips(const std::string& iTitle, const std::string& iContent, bool iToRight);
    // Hides the background and the close catcher and takes the open tip (with its side tips) away.
    void CloseTips();

    static void Fields(Platform::Layout::FieldList<TipsManager>& f) {
        f.Bind("BG", &TipsManager::BG)
            .Bind("BtnClose", &TipsManager::BtnClose)
            .Bind("SimpleTips", &TipsManager::SimpleTips)
            .Bind("ExtraTips", &TipsManager::ExtraTips)
            .Bind("NormalTips", &TipsManager::NormalTips)
            .Method("CloseTips", &TipsManager::CloseTips);
    }

protected:
    void Awake() override;

private:
    // The open tip when it is of type T, else a new copy of iTemplate (the open tip of the
    // other kind goes); nullptr when the template gives no T.
    template <class T>
    T* OpenTip(const Platform::TemplateRef& iTemplate, bool iOneLine);
    void ShowBG(bool iShown);
    // The catcher catches the pointer only while it is on.
    void EnableClose(bool iEnabled);
};
