#pragma once

// The detailed tip: a title, a text and an optional price line in a resource; side tips hang off
// its Left and Right anchors. It may watch the object it explains: it moves along with that
// object and closes the whole tip once the object is destroyed or hidden.

#include <string>

#include "BackFrame/Common/RsrcType.h"
#include "Platform/Core/Math.h"
#include "Platform/UI/Image.h"
#include "UIFrame/Common/TipsExtra.h"
#include "UIFrame/Common/TipsManager.h"

class TipsNormal : public TipsExtra {
public:
    // Where the side tips go.
    Platform::Handle<Platform::GameObject> Left;
    Platform::Handle<Platform::GameObject> Right;
    Platform::Handle<Platform::Image> RsrcIcon;
    Platform::Handle<Platform::Text> Cost;
    // The object the tip explains.
    Platform::Handle<Platform::GameObject> source;
    bool startWatch = false;
    Platform::Handle<TipsManager> mgr;

    // The price icon's size with a resource type.
    static constexpr Platform::Vec2 kIconSize{40.0f, 25.0f};
    static constexpr Platform::Color kCostShort{255.0f / 255.0f, 129.0f / 255.0f, 140.0f / 255.0f, 1.0f};
    static constexpr Platform::Color kCostEnough{129.0f / 255.0f, 255.0f / 255.0f, 142.0f / 255.0f, 1.0f};

    // Shows the tip at the world position iPosition (pixels). With a resource type other than
    // None the price line reads "iRsrc / iCost", red when iRsrc falls short of iCost.
    void ActiveTips(Platform::Vec3 iPosition, const std::string& iTitle, const std::string& iContent,
                    Platform::GameObject* iSource, Velmont::RsrcType iRsrcType, int iCost, int iRsrc,
                    TipsManager* iMgr);
    // Nothing when both texts are empty; else base, icon and text heights plus the margins. Then
    // back onto the screen.
    void ResetSize() override;

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        TipsExtra::DeclareFields(f);
        f.Bind("Left", &TipsNormal::Left)
            .Bind("Right", &TipsNormal::Right)
            .Bind("RsrcIcon", &TipsNormal::RsrcIcon)
            .Bind("Cost", &TipsNormal::Cost);
    }
    static void Fields(Platform::Layout::FieldList<TipsNormal>& f) { DeclareFields(f); }

protected:
    void Update() override;

private:
    // Where the watched object was last seen, and the tip's place relative to it.
    Platform::Vec3 sourceSeenAt_;
    Platform::Vec3 offsetFromSource_;
};
