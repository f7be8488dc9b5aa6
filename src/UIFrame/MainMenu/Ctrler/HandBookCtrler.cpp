/*
 * Fills eight lists from the config tables when the panel wakes, then lets the tabs decide which
 * one is visible. Awake builds and hides the lists, connects the tabs' clicks to SwitchList and
 * selects the default tab. SwitchList keeps onSelBtn and onShowList in step with the screen, so
 * the next call knows what to unlight and hide. filledLanguage_ holds the language of the last
 * fill, and Update compares it with the player record to decide when RefreshTexts must run.
 */
#include "UIFrame/MainMenu/Ctrler/HandBookCtrler.h"

#include <string_view>

#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/SupplyConfigMgr.h"
#include "PB/GameParameter.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/BtnBaseCtrler.h"

namespace {

// The handbook shows characters up to this rank, resources up to rank 5 and every supply.
constexpr int32_t kMaxCharaRank = 3;
constexpr int32_t kMaxRsrcRank = 5;
constexpr int32_t kSupplyCount = 99;

// Makes one HandBookSource per row pointer, in the same order, so Build can take rows of different
// tables through one type.
template <class Row>
std::vector<HandBookSource> Sources(const std::vector<const Row*>& iRows) {
    return {iRows.begin(), iRows.end()};
}

void ShowImage(const Platform::Handle<Platform::Image>& iImage, bool iShown) {
    if (Platform::Image* image = iImage.Get()) image->SetEnabled(iShown);
}

}  // namespace

void HandBookCtrler::Awake() {
    const CharaConfigMgr& charas = CharaConfigMgr::Instance();
    Build(BKCharaList, HBChessObj, Sources(charas.GetByCamp(proto::Cp_BloodyKnight, kMaxCharaRank)));
    Build(DGCharaList, HBChessObj, Sources(charas.GetByCamp(proto::Cp_GodOfDeath, kMaxCharaRank)));
    Build(RsrcList, HBChessObj, Sources(ResourceConfigMgr::Instance().GetAll(kMaxRsrcRank)));
    Build(SupplyList, HBSplyBldObj, Sources(SupplyConfigMgr::Instance().GetByCount(kSupplyCount)));
    Build(BuildingList, HBSplyBldObj, Sources(BuildingConfigMgr::Instance().GetAll()));
    Build(EffectList, HBBtlEftObj, Sources(BuffConfigMgr::Instance().GetAll()));
    Build(BeastList, HBChessObj, Sources(charas.GetByCamp(proto::Cp_NormalNpc, kMaxCharaRank)));
    Build(BossList, HBBossObj, Sources(charas.GetAllBosses()));

    // Every list starts hidden; the selected tab shows its own.
    for (const auto* list : {&BKCharaList, &DGCharaList, &RsrcList, &SupplyList, &BuildingList, &EffectList,
                             &BeastList, &BossList}) {
        if (Platform::GameObject* object = list->Get()) object->SetActive(false);
    }
    // The click handlers keep handles and look them up when they run, instead of holding raw
    // pointers to the panel or the tab.
    Platform::Handle<HandBookCtrler> self(this);
    for (const Platform::Handle<BtnBaseCtrler>& tab : Tabs) {
        // Every tab starts unlit; the selection below lights its own.
        if (BtnBaseCtrler* unlit = tab.Get()) Highlight(*unlit, false);
        Platform::Button* button = tab ? tab->GetComponent<Platform::Button>() : nullptr;
        if (button == nullptr) continue;
        button->OnClick().Add([self, tab] {
            if (HandBookCtrler* book = self.Get()) book->SwitchList(tab.Get());
        });
    }
    // Comes after the loop that unlights the tabs and the one that hides the lists; run earlier,
    // its selection would be undone.
    SwitchList(DefaultBtn.Get());
    filledLanguage_ = GameParameter::Instance().playerData.language();
}

void HandBookCtrler::Update() {
    // The optional is empty until Awake has finished, so nothing is refilled before the lists
    // exist.
    if (filledLanguage_ && *filledLanguage_ != GameParameter::Instance().playerData.language()) RefreshTexts();
}

void HandBookCtrler::RefreshTexts() {
    Platform::GameObject* panel = GetGameObject();
    for (Platform::Text* text : panel->GetComponentsInChildren<Platform::Text>(true)) {
        // Setting the same id again writes the string anew in the current language. A negative id
        // means there is no table string, so that text is left alone.
        if (text->TextId() >= 0) text->SetTextId(text->TextId());
    }
    // Entries follow the labels, so whatever InitItem writes has the last word. Each entry keeps
    // its source row, which spares rebuilding the lists.
    for (HandBookObj* entry : panel->GetComponentsInChildren<HandBookObj>(true)) entry->InitItem(entry->Source());
    filledLanguage_ = GameParameter::Instance().playerData.language();
}

void HandBookCtrler::Build(const Platform::Handle<Platform::GameObject>& iList, const Platform::TemplateRef& iTemplate,
                           const std::vector<HandBookSource>& iRows) {
    Platform::GameObject* list = iList.Get();
    if (list == nullptr) return;
    Platform::GameObject* content = list;
    // Entries go under the scroll view's content when there is one, else directly under the list
    // object.
    if (auto* scroll = list->GetComponentInChildren<Platform::ScrollView>(true)) {
        if (scroll->Content() != nullptr) content = scroll->Content();
    }
    for (const HandBookSource& row : iRows) {
        Platform::GameObject* entry = Platform::Instantiate(iTemplate, content);
        // The remaining rows use the same template, so the list ends here.
        if (entry == nullptr) return;
        entry->SetActive(true);
        if (HandBookObj* item = entry->GetComponent<HandBookObj>()) item->InitItem(row);
    }
}

void HandBookCtrler::SwitchList(BtnBaseCtrler* iBtn) {
    if (iBtn == nullptr) return;
    // The two camp tabs sit beneath the characters tab and must not hide or unlight it.
    const bool subTab = iBtn == BtnCharaBK.Get() || iBtn == BtnCharbDG.Get();
    BtnBaseCtrler* characters = DefaultBtn.Get();
    if (Platform::GameObject* shown = onShowList.Get()) shown->SetActive(false);
    // Cleared at once, because a tab without a list of its own would otherwise leave a hidden list
    // recorded as the shown one.
    onShowList.Reset();
    // The characters tab stays lit while its camp sub-tabs are used.
    if (BtnBaseCtrler* previous = onSelBtn.Get()) {
        if (!(subTab && previous == characters)) Highlight(*previous, false);
    }
    Highlight(*iBtn, true);
    onSelBtn = iBtn;
    if (!subTab) {
        const bool onCharacters = iBtn == characters;
        for (const Platform::Handle<BtnBaseCtrler>& sub : {BtnCharaBK, BtnCharbDG}) {
            if (BtnBaseCtrler* tab = sub.Get()) tab->GetGameObject()->SetActive(onCharacters);
        }
        // After a camp tab was used, onSelBtn holds that tab and not the characters tab, so the
        // step above did not unlight the latter.
        if (!onCharacters && characters != nullptr) {
            Highlight(*characters, false);
            characters->GetRect().SetSize(smallSize);
        }
    }
    // The characters tab has no list; it passes on to the first camp. That inner call finds the
    // characters tab as the previous one and keeps it lit, so both end up highlighted.
    if (iBtn->GetGameObject()->Name() == "BtnChara") {
        SwitchList(BtnCharaBK.Get());
        return;
    }
    if (Platform::GameObject* list = ListOf(*iBtn)) {
        list->SetActive(true);
        onShowList = list;
    }
}

Platform::GameObject* HandBookCtrler::ListOf(const BtnBaseCtrler& iTab) const {
    const std::string_view name = iTab.GetGameObject()->Name();
    const std::pair<std::string_view, const Platform::Handle<Platform::GameObject>*> lists[] = {
        {"BtnBK", &BKCharaList},         {"BtnDG", &DGCharaList},   {"BtnRsrc", &RsrcList},
        {"BtnSupply", &SupplyList},      {"BtnBuilding", &BuildingList}, {"BtnEffect", &EffectList},
        {"BtnBeast", &BeastList},        {"BtnBoss", &BossList}};
    for (const auto& [tabName, list] : lists) {
        if (tabName == name) return list->Get();
    }
    return nullptr;
}

// Exactly one of the two images is enabled, the background when lit and the button picture when
// not.
void HandBookCtrler::Highlight(BtnBaseCtrler& ioTab, bool iOn) const {
    ShowImage(ioTab.BGImg, iOn);
    ShowImage(ioTab.BtnImg, !iOn);
    Platform::Rect& rect = ioTab.GetRect();
    // Only a tab that has exactly the small or big size is resized, so a tab laid out at another
    // size, such as a camp tab, would keep it.
    if (iOn && rect.Size() == smallSize) rect.SetSize(bigSize);
    if (!iOn && rect.Size() == bigSize) rect.SetSize(smallSize);
}

void HandBookCtrler::OpenPanel() { GetGameObject()->SetActive(true); }

void HandBookCtrler::ClosePanel() { GetGameObject()->SetActive(false); }
