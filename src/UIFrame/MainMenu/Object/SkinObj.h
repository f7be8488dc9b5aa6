#pragma once

// One skin slot of the wardrobe: the skin's rank-3 picture, its back, the selection frame and
// the lock. It knows which skin it shows (camp, line and skin number from its three-digit id)
// and does the change or unlock of its skin when the wardrobe's button is pressed.

#include <cstdint>
#include <string>

#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "UIFrame/Common/CmnFuncForUI.h"

class BtnBaseCtrler;
class ChessSkinObj;

class SkinObj : public Platform::Component {
public:
    Platform::Handle<Platform::Image> BGImg;
    Platform::Handle<Platform::Image> skinImg;
    Platform::Handle<Platform::Image> onSelImg;
    // Shown while the skin is locked.
    Platform::Handle<Platform::Image> lockedImg;
    Platform::Handle<Platform::AudioSource> audioPlayer;
    // The change sound and the unlock sound.
    Platform::AudioClipPtr huanpifu;
    Platform::AudioClipPtr jiesuopifu;
    // The three digits: camp, line, skin number.
    std::string skinID;
    // The picture name of the line's rank-3 character: camp, "3", line.
    std::string skinName;

    // The button's texts (fixed, whatever the language).
    static constexpr const char* kTextCurrent = "当前";
    static constexpr const char* kTextUnlock = "解锁\u00A0\u00A0\u00A0";
    static constexpr const char* kTextChange = "换肤";
    static constexpr const char* kNoPoint = "皮肤点数不足！";
    static constexpr float kNoPointTime = 2.0f;

    // Shows skin iSID, locked unless iHave.
    void InitSkin(int iSID, bool iHave);
    // Whether the record chose this skin for its camp and line on that side.
    bool CheckSkinNow(bool iAlly) const;
    // Becomes the selected slot: the frame shows, the big pictures show the line's three ranks
    // in this skin, and the button follows.
    void SwitchIn(Platform::Image* iBigPic1, Platform::Image* iBigPic2, Platform::Image* iBigPic3, bool iAlly,
                  BtnBaseCtrler* iBtn);
    void SwitchOut();
    // The button was pressed with this slot selected: unlocks it with a skin point, refuses
    // without one, or makes it the line's skin on that side; every change is saved at once.
    void OnSelect(bool iAlly, BtnBaseCtrler* iBtn, ChessSkinObj* iChess, Platform::GameObject* iParent,
                  const Velmont::CmnFuncForUI::MethodSimple& iRefresh, Platform::SkeletonGraphic* iUnlockEft);
    // The button for this slot: "current" and disabled, "unlock" or "change".
    void SetBtn(bool iAlly, BtnBaseCtrler* iBtn) const;

    // What InitSkin was given (0 before).
    int SkinId() const { return sid; }
    int CampID() const { return sid / 100; }
    int ChessID() const { return sid / 10 % 10; }
    int SkinNumber() const { return sid % 10; }
    bool IsLocked() const;

    // The record's skin for a camp's line on one side; the counterpart of GetSkinID (camps 1 and
    // 2, lines 0 to 4; anything else changes nothing).
    static void SetSkinID(int iCampID, int iChessID, bool iAlly, uint32_t iSkin);
    // "UI/Chess/Chara/" for skin 0, "UI/Chess/Skins" + iSkin + "/" otherwise, then the name.
    static std::string PicturePath(uint32_t iSkin, const std::string& iPictureName);
    // Whether the record owns the skin: skin 0 always, the others once unlocked.
    static bool Owned(int iSID);

    static void Fields(Platform::Layout::FieldList<SkinObj>& f) {
        f.Bind("BGImg", &SkinObj::BGImg)
            .Bind("skinImg", &SkinObj::skinImg)
            .Bind("onSelImg", &SkinObj::onSelImg)
            .Bind("lockedImg", &SkinObj::lockedImg)
            .Bind("audioPlayer", &SkinObj::audioPlayer)
            .Bind("huanpifu", &SkinObj::huanpifu)
            .Bind("jiesuopifu", &SkinObj::jiesuopifu)
            .Bind("skinID", &SkinObj::skinID)
            .Bind("skinName", &SkinObj::skinName);
    }

private:
    void SetLocked(bool iLocked);

    int sid = 0;
    bool locked = false;
};
