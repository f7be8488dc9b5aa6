/*
 * Fills an offer card and passes its click to the callback given at setup. One InitEffect overload
 * takes a buff row and the other a general config row; they store their row in different fields,
 * and the press handler reads just the buff one. Awake wires the card's EventTrigger to the
 * handlers without arguments, which open and close the keyword tips.
 */
#include "UIFrame/GameField/Object/EffectObj.h"

#include <utility>

#include "Platform/Core/GameObject.h"
#include "Platform/UI/EventTrigger.h"
#include "UIFrame/Common/CanvasCtrler.h"

namespace {

bool Within(int32_t iValue, int32_t iFirst, int32_t iLast) { return iValue >= iFirst && iValue <= iLast; }

}  // namespace

EffectObj::EffectObj() {
    // The card's press goes through its EventTrigger to the handlers without arguments.
    SetHandledEvents(Platform::PointerEvents::kNone);
}

void EffectObj::Awake() {
    auto* trigger = GetComponent<Platform::EventTrigger>();
    if (trigger == nullptr) return;
    // The callbacks hold a handle instead of a raw this, so an event that arrives after the card
    // is gone finds null and does nothing.
    Platform::Handle<EffectObj> self(this);
    trigger->On(Platform::PointerEventType::Down, [self](const Platform::PointerEvent&) {
        if (EffectObj* card = self.Get()) card->OnPointerDown();
    });
    trigger->On(Platform::PointerEventType::Up, [self](const Platform::PointerEvent&) {
        if (EffectObj* card = self.Get()) card->OnPointerUp();
    });
}

// Ids in a listed range map to the family's base key, and two ranges may share one: 357 and 457
// both give "355". An id outside the ranges is its own key, so 355 gives "355" and 105 gives
// "105".
std::string EffectObj::CardKey(int32_t iEffectID) {
    if (Within(iEffectID, 101, 104)) return "100";
    if (Within(iEffectID, 351, 354)) return "350";
    if (Within(iEffectID, 356, 359) || Within(iEffectID, 455, 459)) return "355";
    if (Within(iEffectID, 361, 364) || Within(iEffectID, 460, 464)) return "360";
    if (Within(iEffectID, 366, 369) || Within(iEffectID, 465, 469)) return "365";
    if (Within(iEffectID, 451, 454)) return "450";
    return std::to_string(iEffectID);
}

void EffectObj::InitEffect(const BuffConfig* iEffect, Velmont::CmnFuncForUI::MtdSelectEffect iMethod,
                           Platform::AudioSource* iAudioPlayer, TipsManager* iTips) {
    // The row, callback and helpers are stored before the null check, so a null effect still
    // replaces them while the card's face stays unchanged.
    source = iEffect;
    onClick = std::move(iMethod);
    tips = iTips;
    audioPlayer = iAudioPlayer;
    if (iEffect == nullptr) return;
    if (Platform::Text* name = EffectName.Get()) name->SetText(iEffect->Name());
    if (Platform::Text* des = EffectDes.Get()) des->SetText(iEffect->Des());
    if (Platform::Image* bg = EffectBG.Get()) bg->SetSprite(iEffect->Unique() ? UniqueBG : NormalBG);
    if (Platform::Text* info = UniqueInfo.Get()) {
        // Exclusion is tested first, so an effect that is both exclusive and unique shows the
        // exclusive text.
        if (!iEffect->MutualExclusion().empty()) {
            info->SetText(Velmont::CmnFuncForUI::GetGameString(kExclusiveText));
        } else if (iEffect->Unique()) {
            info->SetText(Velmont::CmnFuncForUI::GetGameString(kUniqueText));
        } else {
            info->SetText("");
        }
    }
    // False leaves the backgrounds of the character cards as they are.
    SetCharaCards(*iEffect, false);
    if (Platform::Image* image = EffectImg.Get()) image->SetSpritePath(kCardSpritePath + CardKey(iEffect->ID()));
}

void EffectObj::InitEffect(const RPGCmnCfg* iEffect, Velmont::CmnFuncForUI::MtdSelectEffect iMethod,
                           Platform::AudioSource* iAudioPlayer, TipsManager* iTips) {
    rpgSource = iEffect;
    onClick = std::move(iMethod);
    tips = iTips;
    audioPlayer = iAudioPlayer;
    // This kind of row has no exclusion or uniqueness to show, so the label is hidden, even for a
    // null row.
    if (Platform::Text* info = UniqueInfo.Get()) info->GetGameObject()->SetActive(false);
    if (iEffect == nullptr) return;
    if (Platform::Text* name = EffectName.Get()) name->SetText(iEffect->Name());
    if (Platform::Text* des = EffectDes.Get()) des->SetText(iEffect->Des());
    const bool skill = EffectSimpleObj::IsSkill(iEffect);
    if (Platform::Image* bg = EffectBG.Get()) bg->SetSprite(skill ? UniqueBG : NormalBG);
}

void EffectObj::OnClick() {
    // A copy: buying replaces the offer, which destroys this card and its callback.
    if (Velmont::CmnFuncForUI::MtdSelectEffect method = onClick) method(this);
}

void EffectObj::OnPointerDown() {
    TipsManager* manager = tips.Get();
    // Without keywords there would be nothing to open, as the name and text are already on the
    // card.
    if (manager == nullptr || source == nullptr || source->Keywords().empty()) return;
    const float scale = CanvasCtrler::ScaleRate();
    // Design units are multiplied by the canvas scale: at 0.5 the offset becomes -355 and 125.
    const Platform::Vec3 at =
        GetRect().Position() + Platform::Vec3{kTipsOffsetX * scale, kTipsOffsetY * scale, 0.0f};
    // Empty name and text open the main tip without content of its own; the keyword tips are then
    // added to it.
    manager->ActiveNormalTips(at, "", "", Velmont::RsrcType::None, 0, 0, GetGameObject(), false, false);
    ShowKeywordTips(*manager);
}

void EffectObj::OnPointerUp() {
    if (TipsManager* manager = tips.Get()) manager->CloseTips();
}
