/*
 * Runs the effect panel with its offer cards, price and list of owned effects. RefreshList
 * replaces the offers and writes the price, then RefreshHave colours that price against the stock;
 * AddEffect raises the count of an owned item or adds a new one. Both kinds of configuration go
 * through the same lists and share UniqueCount, which marks where the leading block of unique
 * effects or skills ends.
 */
#include "UIFrame/GameField/Controller/EffectCtrler.h"

#include <optional>
#include <string>
#include <utility>

#include "BackFrame/Common/CmnFuncForBack.h"
#include "Platform/Core/GameObject.h"
#include "UIFrame/GameField/Object/EffectObj.h"
#include "UIFrame/GameField/Object/EffectSimpleObj.h"

namespace {

template <class T>
T* MakeItem(const Platform::TemplateRef& iTemplate, Platform::GameObject* iParent) {
    if (iParent == nullptr) return nullptr;
    Platform::GameObject* copy = Platform::Instantiate(iTemplate, iParent);
    if (copy == nullptr) return nullptr;
    T* item = copy->GetComponent<T>();
    // A template without the wanted component would leave a stray child in the list, so the copy
    // is destroyed and the caller gets null.
    if (item == nullptr) {
        Platform::Destroy(copy);
        return nullptr;
    }
    copy->SetActive(true);
    return item;
}

}  // namespace

void EffectCtrler::ClearOffers() { Platform::DestroyChildren(EffectList.Get()); }

EffectObj* EffectCtrler::NewOffer() { return MakeItem<EffectObj>(EffectObject, EffectList.Get()); }

EffectSimpleObj* EffectCtrler::NewOwned() { return MakeItem<EffectSimpleObj>(EffectSimpleObject, SelectList.Get()); }

void EffectCtrler::RefreshList(const std::vector<const BuffConfig*>& iEffects, int iPrice, int iHave,
                               Velmont::CmnFuncForUI::MtdSelectEffect iMtdSelect, Platform::AudioSource* iAudioPlayer,
                               TipsManager* iTips) {
    // Only the offers are replaced; the owned effects in SelectList stay as they are.
    ClearOffers();
    for (const BuffConfig* effect : iEffects) {
        if (EffectObj* card = NewOffer()) card->InitEffect(effect, iMtdSelect, iAudioPlayer, iTips);
    }
    if (Platform::Text* price = Price.Get()) price->SetText(std::to_string(iPrice));
    // Has to follow the price text, because RefreshHave reads the price back from that label to
    // choose its colour.
    RefreshHave(iHave);
}

void EffectCtrler::RefreshList(const std::vector<const RPGCmnCfg*>& iEffects, int iPrice, int iHave,
                               Velmont::CmnFuncForUI::MtdSelectEffect iMtdSelect, Platform::AudioSource* iAudioPlayer,
                               TipsManager* iTips) {
    ClearOffers();
    for (const RPGCmnCfg* effect : iEffects) {
        if (EffectObj* card = NewOffer()) card->InitEffect(effect, iMtdSelect, iAudioPlayer, iTips);
    }
    if (Platform::Text* price = Price.Get()) price->SetText(std::to_string(iPrice));
    RefreshHave(iHave);
}

void EffectCtrler::RefreshHave(int iHave) {
    if (Platform::Text* have = Have.Get()) have->SetText("/" + std::to_string(iHave));
    Platform::Text* price = Price.Get();
    if (price == nullptr) return;
    // Before the first offer the price shows the scene's own text; one that is no number is left
    // uncoloured rather than read as a price.
    const std::optional<int32_t> asked = Velmont::CmnFuncForBack::ParseInt(price->GetText());
    if (!asked) return;
    // A price equal to the stock still counts as payable: 20 against 20 is blue, 21 against 20 is
    // red.
    price->SetColor(*asked > iHave ? Velmont::CmnFuncForUI::LightRed : Velmont::CmnFuncForUI::LightBlue);
}

void EffectCtrler::AddEffect(const BuffConfig* iEffect, TipsManager* iTips) {
    if (iEffect == nullptr) return;
    Platform::GameObject* list = SelectList.Get();
    if (list == nullptr) return;
    // Ordinary effects stack by ID on the item already there. A unique one skips the search and
    // gets an item of its own.
    if (!iEffect->Unique()) {
        for (Platform::GameObject* child : list->Children()) {
            auto* item = child->GetComponent<EffectSimpleObj>();
            if (item != nullptr && item->Source() != nullptr && item->Source()->ID() == iEffect->ID()) {
                item->AddCount(true);
                return;
            }
        }
    }
    EffectSimpleObj* item = NewOwned();
    if (item == nullptr) return;
    item->InitSimpleEffect(iEffect, iTips);
    if (iEffect->Unique()) {
        // The new item goes right behind the unique ones: with two at 0 and 1 it takes index 2,
        // and the count becomes 3. Ordinary items move back, so the unique block stays unbroken
        // and in the order chosen.
        item->GetGameObject()->SetSiblingIndex(UniqueCount);
        ++UniqueCount;
    }
}

void EffectCtrler::AddEffect(const RPGCmnCfg* iEffect, TipsManager* iTips) {
    if (iEffect == nullptr) return;
    Platform::GameObject* list = SelectList.Get();
    if (list == nullptr) return;
    // Skills play the part here that unique effects play in the other overload.
    const bool skill = EffectSimpleObj::IsSkill(iEffect);
    if (!skill) {
        for (Platform::GameObject* child : list->Children()) {
            auto* item = child->GetComponent<EffectSimpleObj>();
            const RPGCmnCfg* held = item != nullptr ? item->RpgSource() : nullptr;
            // A held skill is never a match, even with an equal ID, so an ordinary effect cannot
            // raise a skill's count.
            if (held != nullptr && !EffectSimpleObj::IsSkill(held) && held->ID() == iEffect->ID()) {
                item->AddCount(false);
                return;
            }
        }
    }
    EffectSimpleObj* item = NewOwned();
    if (item == nullptr) return;
    item->InitSimpleEffect(iEffect, iTips);
    if (skill) {
        // Uses the same counter as unique effects, so the leading block must contain no ordinary
        // item.
        item->GetGameObject()->SetSiblingIndex(UniqueCount);
        ++UniqueCount;
    }
}
