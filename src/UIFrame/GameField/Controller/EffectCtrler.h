#pragma once

// The effect panel: the current effect offers, the price of the next effect against the stock
// that pays for it, and the list of effects owned, unique ones first in the order chosen. The
// role-playing screen fills it with the avatar's effects and skills.

#include <vector>

#include "Config/BuffConfig.h"
#include "Config/RPGCmnCfg.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/Common/TipsManager.h"

class EffectObj;
class EffectSimpleObj;

class EffectCtrler : public Platform::Component {
public:
    // An offer card (EffectObj).
    Platform::TemplateRef EffectObject;
    // An owned item (EffectSimpleObj).
    Platform::TemplateRef EffectSimpleObject;
    // The owned effects.
    Platform::Handle<Platform::GameObject> SelectList;
    // The current offers.
    Platform::Handle<Platform::GameObject> EffectList;
    // The price of the next effect.
    Platform::Handle<Platform::Text> Price;
    // The player's stock.
    Platform::Handle<Platform::Text> Have;
    // How many unique items lead SelectList.
    int UniqueCount = 0;

    void RefreshList(const std::vector<const BuffConfig*>& iEffects, int iPrice, int iHave,
                     Velmont::CmnFuncForUI::MtdSelectEffect iMtdSelect, Platform::AudioSource* iAudioPlayer,
                     TipsManager* iTips);
    void RefreshList(const std::vector<const RPGCmnCfg*>& iEffects, int iPrice, int iHave,
                     Velmont::CmnFuncForUI::MtdSelectEffect iMtdSelect, Platform::AudioSource* iAudioPlayer,
                     TipsManager* iTips);
    void RefreshHave(int iHave);
    void AddEffect(const BuffConfig* iEffect, TipsManager* iTips);
    void AddEffect(const RPGCmnCfg* iEffect, TipsManager* iTips);

    static void Fields(Platform::Layout::FieldList<EffectCtrler>& f) {
        f.Bind("EffectObject", &EffectCtrler::EffectObject)
            .Bind("EffectSimpleObject", &EffectCtrler::EffectSimpleObject)
            .Bind("SelectList", &EffectCtrler::SelectList)
            .Bind("EffectList", &EffectCtrler::EffectList)
            .Bind("Price", &EffectCtrler::Price)
            .Bind("Have", &EffectCtrler::Have)
            .Bind("UniqueCount", &EffectCtrler::UniqueCount);
    }

private:
    // Empties EffectList.
    void ClearOffers();
    // A new card or item, shown, under its list; null without a template that gives one.
    EffectObj* NewOffer();
    EffectSimpleObj* NewOwned();
};
