/*
 * Builds the wild roster's items from the config tables and keeps three things in step: the id
 * lists in the player record, the marks on the items and the two counters. InitList cleans the
 * record's lists, then creates the items and connects their clicks. A click goes through
 * OnSelCharaObj or OnSelBuildObj to ExecuteSelect, which edits the record's list in place and, if
 * it changed, has SetCountText rewrite its counter. The lists travel by reference all the way,
 * because SetCountText tells them apart by address. Update calls RefreshTexts when the record's
 * language differs from the one last filled in.
 */
#include "UIFrame/MainMenu/Ctrler/WildSelectCtrler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "PB/GameParameter.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Screen.h"
#include "Platform/Text/Utf8.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/MainMenu/Object/BuildingObj.h"
#include "UIFrame/MainMenu/Object/CharaObj.h"

namespace {

namespace Cmn = Velmont::CmnFuncForUI;

bool Holds(const WildSelectCtrler::IdList& iList, int iID) {
    return std::find(iList.begin(), iList.end(), static_cast<uint32_t>(iID)) != iList.end();
}

// Keeps, in order, the first occurrence of each offered id, up to iMax of them; tells the log what
// went. A list the roster cannot show would count against its maximum and could never be undone
// here, and a run started with an id the tables lack cannot be set up.
void KeepOffered(WildSelectCtrler::IdList& ioList, const std::vector<int32_t>& iOffered, int iMax, const char* iWhat) {
    WildSelectCtrler::IdList kept;
    std::string dropped;
    for (uint32_t id : ioList) {
        // Both sides are compared as 64-bit values, so a stored 4294967295 does not pass for an
        // offered -1.
        const bool offered = std::find(iOffered.begin(), iOffered.end(), static_cast<int64_t>(id)) != iOffered.end();
        // The maximum counts kept ids only. With 5 and 9 offered, the list 5, 5, 9 becomes 5, 9:
        // the repeat is dropped and takes no place.
        if (offered && !Holds(kept, static_cast<int>(id)) && kept.size() < iMax) {
            kept.Add(id);
        } else {
            dropped += (dropped.empty() ? "" : ", ") + std::to_string(id);
        }
    }
    if (dropped.empty()) return;
    Platform::Log::Info(std::string("Wild roster: dropped ") + iWhat + " " + dropped + " from the record");
    // Swap replaces the contents but leaves the list object where it is in the record, so
    // references to it and the address test in SetCountText still hold.
    ioList.Swap(&kept);
}

void ShowMark(const Platform::Handle<Platform::GameObject>& iMark, bool iShown) {
    if (Platform::GameObject* mark = iMark.Get()) mark->SetActive(iShown);
}

// The decimal digits a counter template may use: ASCII and full-width.
bool IsDecimalDigit(char32_t iChar) {
    return (iChar >= U'0' && iChar <= U'9') || (iChar >= U'\uFF10' && iChar <= U'\uFF19');
}

}  // namespace

void WildSelectCtrler::InitList() {
    proto::UserData& data = GameParameter::Instance().playerData;
    const std::vector<const CharaConfig*> charas = CharaConfigMgr::Instance().GetAllCharasByRank(1);
    const std::vector<const BuildingConfig*> buildings = BuildingConfigMgr::Instance().GetAll();
    std::vector<int32_t> offered;
    for (const CharaConfig* row : charas) offered.push_back(row->ID());
    // The lists are cleaned before any item exists, so the marks and counters set below already
    // show the cleaned selection.
    KeepOffered(*data.mutable_wild_chara_list(), offered, kMaxCharas, "characters");
    offered.clear();
    for (const BuildingConfig* row : buildings) offered.push_back(row->ID());
    KeepOffered(*data.mutable_wild_building_list(), offered, kMaxBuildings, "buildings");

    // The click callbacks hold handles instead of raw pointers and look the roster up again at
    // each click, doing nothing when it is gone.
    Platform::Handle<WildSelectCtrler> self(this);
    if (Platform::GameObject* list = CharaList.Get()) {
        // Built again, the roster shows each item once.
        Platform::DestroyChildren(list);
        for (const CharaConfig* row : charas) {
            Platform::GameObject* item = Platform::Instantiate(CharaItem, list);
            // The next rows would use the same template, so a failed copy ends the loop.
            if (item == nullptr) break;
            item->SetActive(true);
            CharaObj* chara = item->GetComponent<CharaObj>();
            if (chara == nullptr) continue;
            chara->InitCharaObj(*row, ChessTips.Get());
            ShowMark(chara->OnSelImg, Holds(data.wild_chara_list(), row->ID()));
            if (Platform::Button* button = chara->BtnClick.Get()) {
                Platform::Handle<CharaObj> clicked(chara);
                button->OnClick().Add([self, clicked] {
                    if (WildSelectCtrler* roster = self.Get()) roster->OnSelCharaObj(clicked.Get());
                });
            }
        }
    }
    // Stands outside the block above, so the counter is filled even when the item parent is not
    // set.
    SetCountText(data.wild_chara_list());
    if (Platform::GameObject* list = BuildingList.Get()) {
        Platform::DestroyChildren(list);
        for (const BuildingConfig* row : buildings) {
            Platform::GameObject* item = Platform::Instantiate(BuildingItem, list);
            if (item == nullptr) break;
            item->SetActive(true);
            BuildingObj* building = item->GetComponent<BuildingObj>();
            if (building == nullptr) continue;
            building->InitBuildingObj(*row, ChessTips.Get());
            ShowMark(building->OnSelImg, Holds(data.wild_building_list(), row->ID()));
            if (Platform::Button* button = building->BtnClick.Get()) {
                Platform::Handle<BuildingObj> clicked(building);
                button->OnClick().Add([self, clicked] {
                    if (WildSelectCtrler* roster = self.Get()) roster->OnSelBuildObj(clicked.Get());
                });
            }
        }
    }
    SetCountText(data.wild_building_list());
    // From here on Update has a language to compare with; until then it does nothing.
    filledLanguage_ = data.language();
}

void WildSelectCtrler::Update() {
    if (filledLanguage_ && *filledLanguage_ != GameParameter::Instance().playerData.language()) RefreshTexts();
}

void WildSelectCtrler::RefreshTexts() {
    const proto::UserData& data = GameParameter::Instance().playerData;
    for (Platform::Text* text : GetGameObject()->GetComponentsInChildren<Platform::Text>(true)) {
        // Setting a label's own id again makes it fetch its string in the new language. Labels
        // with a negative id have no table text and keep what they show.
        if (text->TextId() >= 0) text->SetTextId(text->TextId());
    }
    // The counters come after the loop: one that carries a text id would otherwise be left showing
    // its bare template instead of the count.
    SetCountText(data.wild_chara_list());
    SetCountText(data.wild_building_list());
    // The tip of the last press was written in the old language.
    if (ChessTipsCtrler* tips = ChessTips.Get()) {
        if (Platform::GameObject* hint = tips->DefualtInfo.Get()) hint->SetActive(true);
        if (Platform::GameObject* shown = tips->Property.Get()) shown->SetActive(false);
    }
    filledLanguage_ = data.language();
}

// Changes the marks and counters only, not the record. The lists must be emptied first, or the
// counters would still show the old numbers beside items without marks.
void WildSelectCtrler::ClearSelection() {
    for (const Platform::Handle<Platform::GameObject>& list : {CharaList, BuildingList}) {
        Platform::GameObject* parent = list.Get();
        if (parent == nullptr) continue;
        for (CharaObj* chara : parent->GetComponentsInChildren<CharaObj>(true)) ShowMark(chara->OnSelImg, false);
        for (BuildingObj* building : parent->GetComponentsInChildren<BuildingObj>(true)) {
            ShowMark(building->OnSelImg, false);
        }
    }
    // The counters follow the lists, which the menu has just emptied.
    const proto::UserData& data = GameParameter::Instance().playerData;
    SetCountText(data.wild_chara_list());
    SetCountText(data.wild_building_list());
}

void WildSelectCtrler::OnSelCharaObj(CharaObj* iObj) {
    if (iObj == nullptr || iObj->Cfg() == nullptr) return;
    // Hands over the record's own list, not a copy: the choice has to land in the record, and a
    // copy's address would match neither counter.
    ExecuteSelect(*GameParameter::Instance().playerData.mutable_wild_chara_list(), iObj->Cfg()->ID(), kMaxCharas,
                  iObj->OnSelImg.Get(), iObj->ClickAudio.Get(), iObj->OnSelect, iObj->CancelSelect);
}

void WildSelectCtrler::OnSelBuildObj(BuildingObj* iObj) {
    if (iObj == nullptr || iObj->Cfg() == nullptr) return;
    ExecuteSelect(*GameParameter::Instance().playerData.mutable_wild_building_list(), iObj->Cfg()->ID(), kMaxBuildings,
                  iObj->OnSelImg.Get(), iObj->ClickAudio.Get(), iObj->OnSelect, iObj->CancelSelect);
}

void WildSelectCtrler::ExecuteSelect(IdList& ioList, int iID, int iMaxCount, Platform::GameObject* iMark,
                                     Platform::AudioSource* iPlayer, const Platform::AudioClipPtr& iSelect,
                                     const Platform::AudioClipPtr& iCancel) {
    // Tested before the full check, so a click on a chosen item still drops it when the list is
    // full.
    if (Holds(ioList, iID)) {
        IdList kept;
        // Copies everything but the clicked id, keeping the order: 4, 7, 9 without 7 becomes 4, 9.
        for (uint32_t id : ioList) {
            if (id != static_cast<uint32_t>(iID)) kept.Add(id);
        }
        ioList.Swap(&kept);
        if (iMark != nullptr) iMark->SetActive(false);
        Cmn::PlayUIAudio(iCancel, iPlayer);
    } else if (ioList.size() >= iMaxCount) {
        // The message is placed in screen pixels: on a 1920 by 1080 screen the centre is 960, 540.
        const Platform::Vec3 centre{static_cast<float>(Platform::Screen::Width() / 2),
                                    static_cast<float>(Platform::Screen::Height() / 2), 0.0f};
        Cmn::CreateInfo(Cmn::GetGameString(kListFullText), GetGameObject(), centre, kListFullTime, 1.0f);
        Cmn::PlayUIAudio(iCancel, iPlayer);
        // Nothing was added, so the mark and the counter are already right.
        return;
    } else {
        ioList.Add(static_cast<uint32_t>(iID));
        if (iMark != nullptr) iMark->SetActive(true);
        Cmn::PlayUIAudio(iSelect, iPlayer);
    }
    SetCountText(ioList);
}

void WildSelectCtrler::SetCountText(const IdList& iList) {
    const proto::UserData& data = GameParameter::Instance().playerData;
    // Compares addresses, not contents: two lists with equal ids, such as two empty ones, must
    // still reach different counters. A list that is neither of the record's two is ignored.
    const bool charas = &iList == &data.wild_chara_list();
    if (!charas && &iList != &data.wild_building_list()) return;
    Platform::Text* counter = (charas ? charaCountText : buildingCountText).Get();
    if (counter == nullptr) return;
    const std::optional<std::string> text =
        CountText(Cmn::GetGameString(charas ? kCharaCountText : kBuildingCountText), iList.size());
    // A template without a digit gives no text, and the counter keeps what it shows.
    if (text) counter->SetText(*text);
}

void WildSelectCtrler::OpenPanel() { GetGameObject()->SetActive(true); }

// Only hides the object; the items and their marks stay as they are for the next opening.
void WildSelectCtrler::ClosePanel() { GetGameObject()->SetActive(false); }

std::optional<std::string> WildSelectCtrler::CountText(std::string_view iTemplate, int iCount) {
    // Walks whole characters, not bytes, since a full-width digit takes three bytes in UTF-8.
    for (char32_t c : Platform::Utf8::Decode(iTemplate)) {
        if (!IsDecimalDigit(c)) continue;
        std::string digit;
        Platform::Utf8::Append(digit, c);
        // The digit is put back in its own form after the count: with 2 chosen, "Units 3" becomes
        // "Units 2/3", and a full-width 3 stays full-width.
        return Cmn::ReplaceAll(iTemplate, digit, std::to_string(iCount) + "/" + digit);
    }
    return std::nullopt;
}
