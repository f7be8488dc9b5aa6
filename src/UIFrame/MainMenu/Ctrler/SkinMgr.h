#pragma once

// The wardrobe panel of the main menu: the character lines of both camps, the skin slots of the
// selected line with its three rank pictures, the change/unlock button, the own-side and
// enemy-side tabs, and the wardrobe level that rewarded adverts raise (each level gives one skin
// point). The menu prepares it once (InitSkinList) and shows or hides its object; the selection
// lasts while the scene does, and every change and unlock is saved at once.

#include <string>
#include <vector>

#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "PB/QuorvAdCtrler.h"
#include "UIFrame/Common/BarCtrler.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/MainMenu/Object/ChessSkinObj.h"
#include "UIFrame/MainMenu/Object/SkinObj.h"

class SkinMgr : public Platform::Component {
public:
    // The selected skin's pictures of ranks 1, 2 and 3.
    Platform::Handle<Platform::Image> bigPic1;
    Platform::Handle<Platform::Image> bigPic2;
    Platform::Handle<Platform::Image> bigPic3;
    // Marks of the own-side tab and of the enemy-side tab.
    Platform::Handle<Platform::Image> leftTap;
    Platform::Handle<Platform::Image> rightTap;
    // The wardrobe level line and the skin point line.
    Platform::Handle<Platform::Text> adInfo;
    Platform::Handle<Platform::Text> skinPointInfo;
    // The lines of camp 1 and camp 2 (children with a ChessSkinObj).
    Platform::Handle<Platform::GameObject> bkList;
    Platform::Handle<Platform::GameObject> dgList;
    // The skin slots (children with a SkinObj).
    Platform::Handle<Platform::GameObject> skinList;
    // Progress toward the next wardrobe level.
    Platform::Handle<BarCtrler> adLv;
    // The change/unlock button.
    Platform::Handle<BtnBaseCtrler> btnSelectSkin;
    Platform::Handle<QuorvAdCtrler> adCtrler;
    // The unlock effect and the new-point effect.
    Platform::Handle<Platform::SkeletonGraphic> unlockEft;
    Platform::Handle<Platform::SkeletonGraphic> sbEft;
    // Its own clip is the new-point sound.
    Platform::Handle<Platform::AudioSource> audioPlayer;
    Platform::Handle<ChessSkinObj> onSelChe;
    Platform::Handle<SkinObj> onSelSkin;
    // Editing the player's own side (true) or the enemy side.
    bool ally = true;

    // The animation both effects play once.
    static constexpr const char* kEffectAnime = "dead";

    // Prepares the panel: own side, both camps' lines, the level texts, the first line of camp 1
    // selected, the advert controller started with AdRecallMethod as its reward.
    void InitSkinList();
    // A line was clicked.
    void OnSelectChess(ChessSkinObj* iChess);
    // A slot was clicked, or the line's current skin was found.
    void OnSwitchSkin(SkinObj* iSkin);
    // The change/unlock button.
    void OnSelectSkin();
    // The side tabs.
    void OnSwitchAlly();
    // The advert button: loads and shows a rewarded video.
    void CallAd();
    // A rewarded video was watched to its reward and closed.
    void AdRecallMethod();
    // The level line, the point line and the bar.
    void SetAdProgress();

    // The level line for a record: the level and the adverts still needed for the next point.
    static std::string LevelLine();
    static std::string PointLine();

    static void Fields(Platform::Layout::FieldList<SkinMgr>& f) {
        f.Bind("bigPic1", &SkinMgr::bigPic1)
            .Bind("bigPic2", &SkinMgr::bigPic2)
            .Bind("bigPic3", &SkinMgr::bigPic3)
            .Bind("leftTap", &SkinMgr::leftTap)
            .Bind("rightTap", &SkinMgr::rightTap)
            .Bind("adInfo", &SkinMgr::adInfo)
            .Bind("skinPointInfo", &SkinMgr::skinPointInfo)
            .Bind("bkList", &SkinMgr::bkList)
            .Bind("dgList", &SkinMgr::dgList)
            .Bind("skinList", &SkinMgr::skinList)
            .Bind("adLv", &SkinMgr::adLv)
            .Bind("btnSelectSkin", &SkinMgr::btnSelectSkin)
            .Bind("adCtrler", &SkinMgr::adCtrler)
            .Bind("unlockEft", &SkinMgr::unlockEft)
            .Bind("sbEft", &SkinMgr::sbEft)
            .Bind("audioPlayer", &SkinMgr::audioPlayer)
            .Method("InitSkinList", &SkinMgr::InitSkinList)
            .Method("OnSelectSkin", &SkinMgr::OnSelectSkin)
            .Method("OnSwitchAlly", &SkinMgr::OnSwitchAlly)
            .Method("CallAd", &SkinMgr::CallAd)
            .Method("AdRecallMethod", &SkinMgr::AdRecallMethod)
            .Method("SetAdProgress", &SkinMgr::SetAdProgress);
    }

private:
    // The lines of both camps, camp 1 first.
    std::vector<ChessSkinObj*> Lines() const;
    std::vector<SkinObj*> Slots() const;
    // Fills the slots for the selected line on the current side.
    void FillSlots();
    // The button does nothing while no slot of the selected line is selected.
    void SetButtonUsable(bool iUsable);
    static void PlayEffect(Platform::SkeletonGraphic* iEffect);

    // Lines and slots whose click already calls back (each is connected once).
    std::vector<Platform::Handle<Platform::Component>> connected;
    bool IsConnected(const Platform::Component* iItem) const;
};
