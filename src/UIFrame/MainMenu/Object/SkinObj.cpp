/*
 * Shows one skin of a character line and carries out the change or unlock of it. InitSkin sets the
 * id from which camp, line and skin number are read, so it comes before the rest. SwitchIn and
 * SwitchOut move the selection, and OnSelect either spends a point or writes the choice into the
 * player record. That record is shared through GameParameter, so the button is worked out from it
 * again after each press.
 */
#include "UIFrame/MainMenu/Object/SkinObj.h"

#include <algorithm>

#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Screen.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/MainMenu/Object/ChessSkinObj.h"

namespace {

constexpr Platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

constexpr const char* kEffectAnime = "dead";

constexpr const char* kBtnOnSel = "UI/MainMenu/BtnOnSel";
constexpr const char* kBtnUnlock = "UI/MainMenu/BtnUnlock";
constexpr const char* kBtnChange = "UI/MainMenu/BtnChange";

void Show(const Platform::Handle<Platform::Image>& iImage, bool iShown) {
    if (Platform::Image* image = iImage.Get()) image->GetGameObject()->SetActive(iShown);
}

// Sets the tint in both cases, so a picture reused for an owned skin loses its grey.
void ShowPicture(Platform::Image* iImage, const std::string& iPath, bool iLocked) {
    if (iImage == nullptr) return;
    iImage->SetSpritePath(iPath);
    iImage->SetColor(iLocked ? kGrey : kWhite);
}

// The record's field for a camp's line on one side; null outside camps 1 and 2, lines 0 to 4.
using Setter = void (proto::UserData::*)(uint32_t);
Setter SkinSetter(int iCampID, int iChessID, bool iAlly) {
    // Each table is indexed by line, so the order of its setters must stay 0 to 4.
    static constexpr Setter kAllyBK[] = {&proto::UserData::set_ally_bk_0, &proto::UserData::set_ally_bk_1,
                                         &proto::UserData::set_ally_bk_2, &proto::UserData::set_ally_bk_3,
                                         &proto::UserData::set_ally_bk_4};
    static constexpr Setter kEnemyBK[] = {&proto::UserData::set_enemy_bk_0, &proto::UserData::set_enemy_bk_1,
                                          &proto::UserData::set_enemy_bk_2, &proto::UserData::set_enemy_bk_3,
                                          &proto::UserData::set_enemy_bk_4};
    static constexpr Setter kAllyDG[] = {&proto::UserData::set_ally_dg_0, &proto::UserData::set_ally_dg_1,
                                         &proto::UserData::set_ally_dg_2, &proto::UserData::set_ally_dg_3,
                                         &proto::UserData::set_ally_dg_4};
    static constexpr Setter kEnemyDG[] = {&proto::UserData::set_enemy_dg_0, &proto::UserData::set_enemy_dg_1,
                                          &proto::UserData::set_enemy_dg_2, &proto::UserData::set_enemy_dg_3,
                                          &proto::UserData::set_enemy_dg_4};
    // Checked before any table is indexed; a null setter makes SetSkinID do nothing.
    if (iChessID < 0 || iChessID > 4) return nullptr;
    if (iCampID == 1) return iAlly ? kAllyBK[iChessID] : kEnemyBK[iChessID];
    if (iCampID == 2) return iAlly ? kAllyDG[iChessID] : kEnemyDG[iChessID];
    return nullptr;
}

}  // namespace

std::string SkinObj::PicturePath(uint32_t iSkin, const std::string& iPictureName) {
    // Skin 0 is the base look in the plain folder: picture 132 gives UI/Chess/Chara/132, while
    // skin 2 gives UI/Chess/Skins2/132.
    return (iSkin == 0 ? std::string("UI/Chess/Chara/") : "UI/Chess/Skins" + std::to_string(iSkin) + "/") +
           iPictureName;
}

bool SkinObj::Owned(int iSID) {
    // An id ending in 0, such as 120, is the line's base skin and needs no entry in the unlocked
    // list.
    if (iSID % 10 == 0) return true;
    const auto& unlocked = GameParameter::Instance().playerData.unlocked_skin();
    // The sign is tested first, because the cast would turn a negative id into a large unsigned
    // one.
    return iSID >= 0 && std::find(unlocked.begin(), unlocked.end(), static_cast<uint32_t>(iSID)) != unlocked.end();
}

void SkinObj::SetSkinID(int iCampID, int iChessID, bool iAlly, uint32_t iSkin) {
    // Changes the record in memory only; OnSelect does the saving.
    if (const Setter set = SkinSetter(iCampID, iChessID, iAlly)) (GameParameter::Instance().playerData.*set)(iSkin);
}

bool SkinObj::IsLocked() const {
    // The lock image, when bound, is the state itself, its own active flag being read whatever its
    // parents do; the field serves slots without one.
    if (const Platform::Image* image = lockedImg.Get()) return image->GetGameObject()->ActiveSelf();
    return locked;
}

void SkinObj::SetLocked(bool iLocked) {
    locked = iLocked;
    Show(lockedImg, iLocked);
}

void SkinObj::InitSkin(int iSID, bool iHave) {
    sid = iSID;
    skinID = std::to_string(iSID);
    skinName = std::to_string(CampID()) + "3" + std::to_string(ChessID());
    SetLocked(!iHave);
    ShowPicture(skinImg.Get(), PicturePath(static_cast<uint32_t>(SkinNumber()), skinName), !iHave);
}

bool SkinObj::CheckSkinNow(bool iAlly) const {
    return static_cast<uint32_t>(SkinNumber()) == Velmont::CmnFuncForUI::GetSkinID(CampID(), ChessID(), iAlly);
}

void SkinObj::SwitchIn(Platform::Image* iBigPic1, Platform::Image* iBigPic2, Platform::Image* iBigPic3, bool iAlly,
                       BtnBaseCtrler* iBtn) {
    Show(onSelImg, true);
    const bool grey = IsLocked();
    const uint32_t skin = static_cast<uint32_t>(SkinNumber());
    const std::string camp = std::to_string(CampID());
    const std::string line = std::to_string(ChessID());
    Platform::Image* const pictures[] = {iBigPic1, iBigPic2, iBigPic3};
    for (int rank = 1; rank <= 3; ++rank) {
        ShowPicture(pictures[rank - 1], PicturePath(skin, camp + std::to_string(rank) + line), grey);
    }
    SetBtn(iAlly, iBtn);
}

void SkinObj::SwitchOut() { Show(onSelImg, false); }

void SkinObj::SetBtn(bool iAlly, BtnBaseCtrler* iBtn) const {
    if (iBtn == nullptr) return;
    const char* text = kTextChange;
    const char* picture = kBtnChange;
    Platform::TextAnchor align = Platform::TextAnchor::MiddleCenter;
    bool enabled = true;
    // The skin in use is tested first, so it reads as current even if its lock is showing.
    if (CheckSkinNow(iAlly)) {
        text = kTextCurrent;
        picture = kBtnOnSel;
        enabled = false;
    } else if (IsLocked()) {
        text = kTextUnlock;
        picture = kBtnUnlock;
        align = Platform::TextAnchor::MiddleRight;
    }
    if (Platform::Text* label = iBtn->BtnText.Get()) {
        label->SetText(text);
        label->SetAlignment(align);
    }
    if (Platform::Image* image = iBtn->BtnImg.Get()) image->SetSpritePath(picture);
    if (auto* button = iBtn->GetComponent<Platform::Button>()) button->SetInteractable(enabled);
    iBtn->SetEnabled(enabled);
}

void SkinObj::OnSelect(bool iAlly, BtnBaseCtrler* iBtn, ChessSkinObj* iChess, Platform::GameObject* iParent,
                       const Velmont::CmnFuncForUI::MethodSimple& iRefresh, Platform::SkeletonGraphic* iUnlockEft) {
    proto::UserData& data = GameParameter::Instance().playerData;
    if (IsLocked()) {
        if (data.skin_point() > 0) {
            const uint32_t id = static_cast<uint32_t>(sid);
            const auto& unlocked = data.unlocked_skin();
            if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) data.add_unlocked_skin(id);
            data.set_skin_point(data.skin_point() - 1);
            // The new skin and the spent point are saved together, before any of the visual
            // effects.
            UserManager::Instance().SaveUser();
            if (iUnlockEft != nullptr) {
                iUnlockEft->GetGameObject()->SetActive(true);
                // Pose and tracks are reset so that a second unlock plays the animation from its
                // start, once.
                iUnlockEft->SetToSetupPose();
                iUnlockEft->ClearTracks();
                iUnlockEft->SetAnimation(0, kEffectAnime, false);
            }
            // Must precede SetBtn below, which asks IsLocked; unlocking does not choose the skin,
            // so changing to it takes another press.
            SetLocked(false);
            if (Platform::Image* image = skinImg.Get()) image->SetColor(kWhite);
            if (iRefresh) iRefresh();
            Velmont::CmnFuncForUI::PlayUIAudio(jiesuopifu, audioPlayer.Get());
        } else {
            const float width = static_cast<float>(Platform::Screen::Width());
            const float height = static_cast<float>(Platform::Screen::Height());
            // On a 1920 by 1080 screen the message is placed at 960, 216.
            Velmont::CmnFuncForUI::CreateInfo(kNoPoint, iParent, {width * 0.5f, height / 5.0f, 0.0f}, kNoPointTime,
                                              1.0f);
        }
    } else {
        // The record is written before ReloadChess and SetBtn, since both read the choice back
        // from it.
        SetSkinID(CampID(), ChessID(), iAlly, static_cast<uint32_t>(SkinNumber()));
        UserManager::Instance().SaveUser();
        if (iChess != nullptr) iChess->ReloadChess(iAlly);
        Velmont::CmnFuncForUI::PlayUIAudio(huanpifu, audioPlayer.Get());
    }
    SetBtn(iAlly, iBtn);
}
