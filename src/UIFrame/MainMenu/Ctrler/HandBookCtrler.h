#pragma once

// The handbook panel: eight scrolling lists of the game's pieces and cards (the characters of
// each camp, resources, supplies, buildings, effects, neutral creatures, chiefs and bosses), one
// shown at a time and chosen by tabs. The lists are built from the tables once, when the panel
// first wakes; when the player's language changes, every entry and label is filled again in the
// new one (at once with RefreshTexts, else on the panel's next frame).

#include <optional>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Math.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/MainMenu/Object/HandBookObj.h"
#include "UIFrame/Common/BtnBaseCtrler.h"

class HandBookCtrler : public Platform::Component {
public:
    // Each holds a scroll view whose content receives the entries.
    Platform::Handle<Platform::GameObject> BKCharaList;
    Platform::Handle<Platform::GameObject> DGCharaList;
    Platform::Handle<Platform::GameObject> RsrcList;
    Platform::Handle<Platform::GameObject> SupplyList;
    Platform::Handle<Platform::GameObject> BuildingList;
    Platform::Handle<Platform::GameObject> EffectList;
    Platform::Handle<Platform::GameObject> BeastList;
    Platform::Handle<Platform::GameObject> BossList;
    // Entry templates, each with a HandBookObj: pieces; supplies and buildings; effects; chiefs
    // and bosses.
    Platform::TemplateRef HBChessObj;
    Platform::TemplateRef HBSplyBldObj;
    Platform::TemplateRef HBBtlEftObj;
    Platform::TemplateRef HBBossObj;
    // The characters tab ("BtnChara") and its two camp sub-tabs ("BtnBK", "BtnDG").
    Platform::Handle<BtnBaseCtrler> DefaultBtn;
    Platform::Handle<BtnBaseCtrler> BtnCharaBK;
    Platform::Handle<BtnBaseCtrler> BtnCharbDG;
    // Every tab; a click on one (its Button) selects it.
    std::vector<Platform::Handle<BtnBaseCtrler>> Tabs;
    Platform::Handle<BtnBaseCtrler> onSelBtn;
    Platform::Handle<Platform::GameObject> onShowList;
    Platform::Vec2 smallSize{202.0f, 55.0f};
    Platform::Vec2 bigSize{242.0f, 75.0f};

    // Selects a tab: shows its list (by the tab's object name) and highlights it.
    void SwitchList(BtnBaseCtrler* iBtn);

    // Shows and hides the panel.
    void OpenPanel();
    void ClosePanel();
    // Every entry and label of the panel again, in the player's language.
    void RefreshTexts();

    static void Fields(Platform::Layout::FieldList<HandBookCtrler>& f) {
        f.Bind("BKCharaList", &HandBookCtrler::BKCharaList)
            .Bind("DGCharaList", &HandBookCtrler::DGCharaList)
            .Bind("RsrcList", &HandBookCtrler::RsrcList)
            .Bind("SupplyList", &HandBookCtrler::SupplyList)
            .Bind("BuildingList", &HandBookCtrler::BuildingList)
            .Bind("EffectList", &HandBookCtrler::EffectList)
            .Bind("BeastList", &HandBookCtrler::BeastList)
            .Bind("BossList", &HandBookCtrler::BossList)
            .Bind("HBChessObj", &HandBookCtrler::HBChessObj)
            .Bind("HBSplyBldObj", &HandBookCtrler::HBSplyBldObj)
            .Bind("HBBtlEftObj", &HandBookCtrler::HBBtlEftObj)
            .Bind("HBBossObj", &HandBookCtrler::HBBossObj)
            .Bind("DefaultBtn", &HandBookCtrler::DefaultBtn)
            .Bind("BtnCharaBK", &HandBookCtrler::BtnCharaBK)
            .Bind("BtnCharbDG", &HandBookCtrler::BtnCharbDG)
            .Bind("Tabs", &HandBookCtrler::Tabs)
            .Bind("smallSize", &HandBookCtrler::smallSize)
            .Bind("bigSize", &HandBookCtrler::bigSize)
            .Method("OpenPanel", &HandBookCtrler::OpenPanel)
            .Method("ClosePanel", &HandBookCtrler::ClosePanel);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    // The list a tab's object name shows; null for "BtnChara" and unknown names.
    Platform::GameObject* ListOf(const BtnBaseCtrler& iTab) const;
    // One copy of the template per row under the list's scroll content.
    void Build(const Platform::Handle<Platform::GameObject>& iList, const Platform::TemplateRef& iTemplate,
               const std::vector<HandBookSource>& iRows);
    void Highlight(BtnBaseCtrler& ioTab, bool iOn) const;

    // The language the texts were last filled in; none before the lists are built.
    std::optional<int> filledLanguage_;
};
