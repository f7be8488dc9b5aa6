/*
 * Runs the wardrobe window: the player picks a chess line, then one of its skins, for the own or
 * the enemy side. InitSkinList prepares the lines, connects their buttons and selects the first; a
 * selected line hands its skins to a fixed row of slots through FillSlots, and OnSelectSkin acts
 * on the selected slot. The side flag, the selected line and the selected slot are shared by these
 * steps, so a change of line or side goes through FillSlots again. Watched ads come back through a
 * callback that refreshes the level and point texts.
 */
#include "UIFrame/MainMenu/Ctrler/SkinMgr.h"

#include <algorithm>
#include <string>

#include "PB/GameParameter.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/Button.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace {

constexpr Platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void Show(const Platform::Handle<Platform::Image>& iImage, bool iShown) {
    if (Platform::Image* image = iImage.Get()) image->GetGameObject()->SetActive(iShown);
}

// Appends without clearing, which lets Lines chain two lists into one vector. Direct children are
// taken in child order and those without the component are skipped; FillSlots relies on that order
// to pair slots with skins.
template <class T>
void Collect(const Platform::Handle<Platform::GameObject>& iList, std::vector<T*>& oItems) {
    const Platform::GameObject* list = iList.Get();
    if (list == nullptr) return;
    for (Platform::GameObject* child : list->Children()) {
        if (T* item = child->GetComponent<T>()) oItems.push_back(item);
    }
}

}  // namespace

std::vector<ChessSkinObj*> SkinMgr::Lines() const {
    std::vector<ChessSkinObj*> lines;
    Collect(bkList, lines);
    Collect(dgList, lines);
    return lines;
}

std::vector<SkinObj*> SkinMgr::Slots() const {
    std::vector<SkinObj*> slots;
    Collect(skinList, slots);
    return slots;
}

// Compares live pointers, so an entry whose component is gone no longer matches a real item.
bool SkinMgr::IsConnected(const Platform::Component* iItem) const {
    return std::any_of(connected.begin(), connected.end(),
                       [iItem](const Platform::Handle<Platform::Component>& iDone) { return iDone.Get() == iItem; });
}

// May run again: the side goes back to own and every line is reloaded, while buttons already in
// the connected list are skipped, so one click never runs the handler twice.
void SkinMgr::InitSkinList() {
    ally = true;
    Show(leftTap, true);
    Show(rightTap, false);
    const Platform::Handle<SkinMgr> self(this);
    for (ChessSkinObj* line : Lines()) {
        line->ally = true;
        line->ReloadChess(true);
        auto* button = line->GetComponent<Platform::Button>();
        if (button == nullptr || IsConnected(line)) continue;
        connected.emplace_back(line);
        const Platform::Handle<ChessSkinObj> clicked(line);
        button->OnClick().Add([self, clicked] {
            if (SkinMgr* mgr = self.Get()) mgr->OnSelectChess(clicked.Get());
        });
    }
    SetAdProgress();
    if (const Platform::GameObject* list = bkList.Get(); list != nullptr && list->ChildCount() > 0) {
        OnSelectChess(list->GetChild(0)->GetComponent<ChessSkinObj>());
    }
    if (QuorvAdCtrler* ads = adCtrler.Get()) {
        ads->Init();
        // Assigned rather than added, so a repeated call leaves a single reward callback.
        ads->RewardMethod = [self] {
            if (SkinMgr* mgr = self.Get()) mgr->AdRecallMethod();
        };
    }
}

void SkinMgr::OnSelectChess(ChessSkinObj* iChess) {
    if (iChess == nullptr) return;
    // Pressing the selected line again unselects it first, then FillSlots selects it anew.
    if (ChessSkinObj* previous = onSelChe.Get()) previous->UnSelect();
    onSelChe = iChess;
    FillSlots();
}

void SkinMgr::FillSlots() {
    ChessSkinObj* line = onSelChe.Get();
    if (line == nullptr) return;
    const std::vector<std::pair<int, bool>> offered = line->OnSelect();
    // A slot of the line left before stays no selection of this one: when the record names a
    // skin the line does not offer, nothing is selected and the button does nothing.
    if (SkinObj* previous = onSelSkin.Get()) previous->SwitchOut();
    // The selection is cleared before the loop, because the loop may set it again when a slot
    // holds the skin in use for this side.
    onSelSkin.Reset();
    SetButtonUsable(false);
    const std::vector<SkinObj*> slots = Slots();
    const Platform::Handle<SkinMgr> self(this);
    for (size_t i = 0; i < slots.size(); ++i) {
        SkinObj* slot = slots[i];
        // With 3 skins offered and 5 slots, slots 0 to 2 are filled and 3 and 4 keep their
        // content. Their buttons are still connected below, ready for a longer line.
        if (i < offered.size()) {
            slot->InitSkin(offered[i].first, offered[i].second);
            if (slot->CheckSkinNow(ally)) OnSwitchSkin(slot);
        }
        auto* button = slot->GetComponent<Platform::Button>();
        if (button == nullptr || IsConnected(slot)) continue;
        connected.emplace_back(slot);
        const Platform::Handle<SkinObj> clicked(slot);
        button->OnClick().Add([self, clicked] {
            if (SkinMgr* mgr = self.Get()) mgr->OnSwitchSkin(clicked.Get());
        });
    }
}

void SkinMgr::OnSwitchSkin(SkinObj* iSkin) {
    if (iSkin == nullptr) return;
    if (SkinObj* previous = onSelSkin.Get()) previous->SwitchOut();
    onSelSkin = iSkin;
    iSkin->SwitchIn(bigPic1.Get(), bigPic2.Get(), bigPic3.Get(), ally, btnSelectSkin.Get());
}

// Sets the button's click state and its controller's state together so that they agree.
void SkinMgr::SetButtonUsable(bool iUsable) {
    BtnBaseCtrler* btn = btnSelectSkin.Get();
    if (btn == nullptr) return;
    if (auto* button = btn->GetComponent<Platform::Button>()) button->SetInteractable(iUsable);
    btn->SetEnabled(iUsable);
}

void SkinMgr::OnSelectSkin() {
    SkinObj* slot = onSelSkin.Get();
    ChessSkinObj* line = onSelChe.Get();
    // Only a slot showing a skin of the selected line acts (a slot the line's list does not
    // reach still shows another line's skin).
    if (slot == nullptr || line == nullptr || slot->CampID() != line->campID || slot->ChessID() != line->chessID) {
        return;
    }
    // Read before the call below, which can unlock the slot; afterwards the change could no longer
    // be told.
    const bool wasLocked = slot->IsLocked();
    const Platform::Handle<SkinMgr> self(this);
    slot->OnSelect(
        ally, btnSelectSkin.Get(), line, GetGameObject(),
        [self] {
            if (SkinMgr* mgr = self.Get()) mgr->SetAdProgress();
        },
        unlockEft.Get());
    // The rank pictures were grey for the locked skin; unlocked, they show as the slot does.
    if (wasLocked && !slot->IsLocked()) {
        for (const auto* picture : {&bigPic1, &bigPic2, &bigPic3}) {
            if (Platform::Image* image = picture->Get()) image->SetColor(kWhite);
        }
    }
}

void SkinMgr::OnSwitchAlly() {
    ally = !ally;
    Show(leftTap, ally);
    Show(rightTap, !ally);
    for (ChessSkinObj* line : Lines()) line->ReloadChess(ally);
    for (SkinObj* slot : Slots()) {
        if (Platform::Image* back = slot->BGImg.Get()) {
            back->SetSpritePath(ally ? ChessSkinObj::kBGOwn : ChessSkinObj::kBGEnemy);
        }
    }
    // The line stays selected, so only its slots are filled again, now checked against the other
    // side.
    FillSlots();
}

void SkinMgr::CallAd() {
    if (QuorvAdCtrler* ads = adCtrler.Get()) ads->LoadRewardVideoAd();
}

// The effect plays only when GetAdPoint returns true, but the sound and the refresh follow either
// way. The refresh comes last so that it shows the record after the reward.
void SkinMgr::AdRecallMethod() {
    if (GameParameter::Instance().GetAdPoint()) PlayEffect(sbEft.Get());
    Velmont::CmnFuncForUI::PlayUIAudio(audioPlayer.Get());
    SetAdProgress();
}

void SkinMgr::PlayEffect(Platform::SkeletonGraphic* iEffect) {
    if (iEffect == nullptr) return;
    iEffect->GetGameObject()->SetActive(true);
    // Pose and tracks are reset so that a repeated effect starts afresh; it plays once, without
    // looping.
    iEffect->SetToSetupPose();
    iEffect->ClearTracks();
    iEffect->SetAnimation(0, kEffectAnime, false);
}

std::string SkinMgr::LevelLine() {
    const GameParameter& state = GameParameter::Instance();
    const uint32_t needed = state.LvUpExp();
    const uint32_t counted = state.playerData.ad_exp();
    // An edited record may count more than the level needs: nothing more is asked then.
    const uint32_t left = counted < needed ? needed - counted : 0;
    return "衣橱等级：" + std::to_string(state.playerData.ad_lv()) + "级（再看" + std::to_string(left) +
           "个广告可领取皮肤）";
}

std::string SkinMgr::PointLine() {
    return "当前皮肤点数：" + std::to_string(GameParameter::Instance().playerData.skin_point());
}

void SkinMgr::SetAdProgress() {
    if (Platform::Text* text = adInfo.Get()) text->SetText(LevelLine());
    if (Platform::Text* text = skinPointInfo.Get()) text->SetText(PointLine());
    if (BarCtrler* bar = adLv.Get()) {
        const GameParameter& state = GameParameter::Instance();
        // Divided as doubles, since integer division would turn 3 of 4 into 0 instead of 0.75.
        bar->SetProgress(static_cast<float>(static_cast<double>(state.playerData.ad_exp()) /
                                            static_cast<double>(state.LvUpExp())));
    }
}
