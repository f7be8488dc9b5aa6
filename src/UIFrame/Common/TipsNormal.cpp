/*
 * Fills and shows the detailed tip, then keeps it tied to the object it explains. ActiveTips
 * records that object's position and the tip's offset from it; Update compares the position each
 * frame, moves the tip along, or closes it once the object is gone. ResetSize works out the frame
 * from the texts and the icon's height.
 */
#include "UIFrame/Common/TipsNormal.h"

#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/Common/TipsManager.h"

namespace {

// The names are also the endings of the icon's sprite path, so they must match the pictures. Null
// means no price line.
const char* RsrcName(Velmont::RsrcType iType) {
    switch (iType) {
        case Velmont::RsrcType::Gold: return "Gold";
        case Velmont::RsrcType::Wood: return "Wood";
        case Velmont::RsrcType::Iron: return "Iron";
        case Velmont::RsrcType::None:
        default: return nullptr;
    }
}

bool HasText(const Platform::Handle<Platform::Text>& iText) {
    const Platform::Text* text = iText.Get();
    return text != nullptr && !text->GetText().empty();
}

}  // namespace

void TipsNormal::ActiveTips(Platform::Vec3 iPosition, const std::string& iTitle, const std::string& iContent,
                            Platform::GameObject* iSource, Velmont::RsrcType iRsrcType, int iCost, int iRsrc,
                            TipsManager* iMgr) {
    GetGameObject()->SetActive(true);
    GetRect().SetPosition(iPosition);
    SetTitle(iTitle);
    SetContent(iContent);
    source = iSource;
    mgr = iMgr;

    // A type the price line has no icon for counts as none.
    const char* rsrc = RsrcName(iRsrcType);
    const bool priced = rsrc != nullptr;
    if (Platform::Image* icon = RsrcIcon.Get()) {
        // Without a price the icon shrinks to zero size, because ResetSize adds its height to the
        // frame.
        icon->GetRect().SetSize(priced ? kIconSize : Platform::Vec2{});
        if (priced) icon->SetSpritePath(std::string("UI/ChessBoard/Icon_Old_") + rsrc);
    }
    if (Platform::Text* cost = Cost.Get()) {
        cost->SetEnabled(priced);
        if (priced) {
            cost->SetText(std::to_string(iRsrc) + " / " + std::to_string(iCost));
            // Equal amounts are enough: 50 / 50 gets kCostEnough, 49 / 50 gets kCostShort.
            cost->SetColor(iRsrc < iCost ? kCostShort : kCostEnough);
        }
    }

    // Set on each showing, so a reused tip stops watching when the new call has no source.
    startWatch = iSource != nullptr;
    if (iSource != nullptr) {
        sourceSeenAt_ = iSource->GetRect().Position();
        // A tip asked for at x 500 beside an object at x 420 keeps an offset of 80; when the
        // object moves to 430, the tip goes to 510.
        offsetFromSource_ = iPosition - sourceSeenAt_;
    }
    BeginShow();
}

void TipsNormal::ResetSize() {
    // The price line does not count here: with both texts empty the frame is zero even when a
    // price is set.
    if (!HasText(Title) && !HasText(Content)) {
        SetFrameSize({});
    } else {
        const Platform::Vec2 base = BaseSize();
        const Platform::Image* icon = RsrcIcon.Get();
        const float iconHeight = icon != nullptr ? icon->GetRect().Height() : 0.0f;
        SetFrameSize({base.x + static_cast<float>(WidthPlus),
                      base.y + iconHeight + ContentHeight() + static_cast<float>(HeightPlus)});
    }
    Velmont::CmnFuncForUI::SuitScreen(GetGameObject());
}

void TipsNormal::Update() {
    TipsExtra::Update();
    if (!startWatch) return;
    const Platform::GameObject* watched = source.Get();
    if (watched == nullptr || !watched->ActiveInHierarchy()) {
        // Switched off before closing, so a later Update does not close a second time.
        startWatch = false;
        // Closing through the manager also hides the background and the close catcher; a tip
        // whose manager is gone takes itself away.
        if (TipsManager* manager = mgr.Get()) {
            manager->CloseTips();
        } else {
            Platform::Destroy(GetGameObject());
        }
        return;
    }
    const Platform::Vec3 seen = watched->GetRect().Position();
    if (seen == sourceSeenAt_) return;
    sourceSeenAt_ = seen;
    // The offset comes from the position first asked for, not from where SuitScreen put the tip,
    // so a tip pushed in at the screen's edge regains its distance when the object moves back.
    GetRect().SetPosition(seen + offsetFromSource_);
    Velmont::CmnFuncForUI::SuitScreen(GetGameObject());
}
