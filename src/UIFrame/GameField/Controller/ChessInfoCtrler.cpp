/*
 * Fills and opens the pop-ups of a piece view by setting "Show" on their animators. SetConflate
 * drives the combo counter and its glow, while SetExtraValue and SetRankUp share the ExtraInfo
 * pop-up and therefore each hide what the other one shows. SetBoolFalse closes a pop-up again.
 * Parts that are not bound are skipped one by one, so the rest still appears.
 */
#include "UIFrame/GameField/Controller/ChessInfoCtrler.h"

#include <string>

#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace {

void ShowPopup(const Platform::Handle<Platform::ParamAnimator>& iAnimator) {
    if (Platform::ParamAnimator* animator = iAnimator.Get()) animator->SetBool("Show", true);
}

void SetActive(const Platform::Handle<Platform::GameObject>& iObject, bool iActive) {
    if (Platform::GameObject* object = iObject.Get()) object->SetActive(iActive);
}

// The first text below a bonus row (the row's own text when it carries one).
void SetChildText(const Platform::Handle<Platform::GameObject>& iObject, const std::string& iText) {
    Platform::GameObject* object = iObject.Get();
    if (object == nullptr) return;
    if (auto* text = object->GetComponentInChildren<Platform::Text>(true)) text->SetText(iText);
}

}  // namespace

void ChessInfoCtrler::SetConflate(int iValue) {
    Platform::Text* text = ConfalteValue.Get();
    if (text != nullptr) text->SetText(std::to_string(iValue));
    ShowPopup(Conflate);
    // These defaults are the first style, for values up to 5. Values 6 to 9 take the second and 10
    // or more the third.
    const char* animation = "level1";
    int size = 40;
    Platform::Color outline = lightRed;
    Platform::Color colour = darkRed;
    if (iValue > kLevel1Max && iValue < kLevel3Min) {
        animation = "level2";
        size = 50;
        outline = darkRed;
        colour = lightRed;
    } else if (iValue >= kLevel3Min) {
        // The font grows with the combo from here on: 10 asks for size 60 and 25 for size 75.
        animation = "level3";
        // Long chains grow without end; the text clamps the size itself.
        size = iValue + 50;
        outline = darkRed;
        colour = Platform::Color::White();
    }
    if (text != nullptr) {
        text->SetFontSize(size);
        text->SetOutlineColor(outline);
        text->SetColor(colour);
    }
    // Initialize comes before SetAnimation, so that each new combo starts its glow from a fresh
    // skeleton.
    if (Platform::SkeletonGraphic* glow = ConflateAnime.Get(); glow != nullptr && glow->IsValid()) {
        glow->Initialize(true);
        glow->SetAnimation(0, animation, false);
    }
}

void ChessInfoCtrler::SetExtraValue(bool isCharaValue, int iAtkVal, int iHpVal, int iRsrc, Velmont::RsrcType iType) {
    ShowPopup(ExtraInfo);
    // The badge may still be on from an earlier SetRankUp in the same pop-up.
    if (Platform::Image* badge = RankUpImg.Get()) badge->GetGameObject()->SetActive(false);
    SetActive(ATKObj, isCharaValue);
    SetActive(HPObj, isCharaValue);
    SetChildText(ATKObj, "+" + std::to_string(iAtkVal));
    SetChildText(HPObj, "+" + std::to_string(iHpVal));
    if (Platform::Text* rsrc = RsrcVale.Get()) {
        rsrc->GetGameObject()->SetActive(!isCharaValue);
        rsrc->SetText("+" + std::to_string(iRsrc));
        switch (iType) {
            case Velmont::RsrcType::Gold:
                rsrc->SetColor(Gold);
                break;
            case Velmont::RsrcType::Wood:
                rsrc->SetColor(Wood);
                break;
            // Each kind other than gold and wood ends here, including the None that is passed for
            // character values, where the text is hidden anyway.
            default:
                rsrc->SetColor(Iron);
                break;
        }
    }
}

void ChessInfoCtrler::SetRankUp() {
    // Badge on, all three value rows off: the reverse of SetExtraValue.
    if (Platform::Image* badge = RankUpImg.Get()) badge->GetGameObject()->SetActive(true);
    SetActive(ATKObj, false);
    SetActive(HPObj, false);
    if (Platform::Text* rsrc = RsrcVale.Get()) rsrc->GetGameObject()->SetActive(false);
    ShowPopup(ExtraInfo);
    Velmont::CmnFuncForUI::PlayUIAudio(RankupClip, AudioPlayer.Get());
}

void ChessInfoCtrler::SetBoolFalse() {
    // Looks on this component's own object and not at the three bound handles, so it closes only
    // the pop-up whose animator sits beside it.
    if (auto* animator = GetComponent<Platform::ParamAnimator>()) animator->SetBool("Show", false);
}
