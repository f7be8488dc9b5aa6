#pragma once

// One building slot beside a board row: the building standing in it (or the empty slot), its
// rank, and the list of building cards the slot offers, which opens on a click (one slot's list
// at a time; the board's click catcher closes it). With the slot empty the cards build; with a
// building standing they upgrade it or tear it down. The slot's place among its siblings is its
// row.

#include <string>
#include <vector>

#include "BackFrame/Common/EngineFwd.h"
#include "Config/BuildingConfig.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/Common/TipsManager.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/BuildObj.h"

class UIEngine;

class BuildTapObj : public Platform::Component {
public:
    // A card of the list (BuildObj).
    Platform::TemplateRef buildObj;
    // The list's animator, bool "Show".
    Platform::Handle<Platform::ParamAnimator> ListAnimator;
    // The cards' parent.
    Platform::Handle<Platform::GameObject> buildList;
    // The building standing in the slot.
    Platform::Handle<Platform::Image> buildImg;
    Platform::Handle<Platform::Text> buildRank;
    // The list's information line.
    Platform::Handle<Platform::Text> buildInfo;
    // Knows the open slot and the click catcher behind it; unwired, the board among the slot's
    // parents.
    Platform::Handle<BoardCtrler> board;
    Platform::Handle<Platform::AudioSource> clickPlayer;
    Platform::Handle<Platform::AudioSource> buildingPlayer;
    Platform::Handle<Platform::AudioSource> rankUpPlayer;
    Platform::Handle<Platform::AudioSource> removePlayer;
    Platform::Handle<Platform::SkeletonGraphic> rankUpAnime;
    Platform::Handle<Platform::SkeletonGraphic> rangeAnime;
    // The build or upgrade button (its text BtnText).
    Platform::Handle<BtnBaseCtrler> btnBuild;

    Platform::Handle<BuildObj> onSelBuild;
    // The building standing in the slot, or null; owned by the engine.
    Velmont::ChessGame::CheBldng* source = nullptr;
    Velmont::ChessGame::ChessEngine* engine = nullptr;
    Platform::Handle<UIEngine> uiEngine;

    // The building row of the remove card.
    static constexpr int32_t kRemoveCardID = 1;
    static constexpr int32_t kMaxRank = 5;
    static constexpr const char* kEmptySlotSprite = "UI/ChessBoard/Icon_NoBuild";
    static constexpr const char* kDefaultInfo = "点击建筑棋子以查看详细信息";
    static constexpr const char* kBuildText = "建造";
    static constexpr const char* kUpgradeText = "升级";
    static constexpr const char* kPriceShort = "<color=#FF5E5E>";
    static constexpr const char* kPriceEnough = "<color=#5EFF85>";
    static constexpr float kRangeTime = 0.7f;
    static constexpr float kRankUpTime = 1.1f;
    static constexpr Platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

    Velmont::ChessGame::CheBldng* Source() const { return source; }

    void SetList(const std::vector<const BuildingConfig*>& iAllBlds, TipsManager* iTips,
                 Velmont::ChessGame::ChessEngine* iEngine, UIEngine* iUIEngine);
    void ExecuteBuild(Velmont::ChessGame::CheBldng* iSource);
    void ExecuteRemove();
    void ExecuteRankUp();
    void RfhCount();
    void RfhCost();
    void RfhList();
    // The slot's button: opens or closes its list.
    void OnClick();
    void OnSelBuildObj(BuildObj* iObj);
    // The building's text in the screen's piece tip panel.
    void SetChessTips();
    void ShowRange();
    void RangeOver();
    void RankUpOver();

    // The information line of a building row: name, price against the wood in hand, text.
    static std::string PriceInfo(const std::string& iName, int iCost, int iWood, const std::string& iDes);
    // The cards now in the list, in child order.
    std::vector<BuildObj*> Cards() const;

    static void Fields(Platform::Layout::FieldList<BuildTapObj>& f) {
        f.Bind("buildObj", &BuildTapObj::buildObj)
            .Bind("ListAnimator", &BuildTapObj::ListAnimator)
            .Bind("buildList", &BuildTapObj::buildList)
            .Bind("buildImg", &BuildTapObj::buildImg)
            .Bind("buildRank", &BuildTapObj::buildRank)
            .Bind("buildInfo", &BuildTapObj::buildInfo)
            .Bind("board", &BuildTapObj::board)
            .Bind("clickPlayer", &BuildTapObj::clickPlayer)
            .Bind("buildingPlayer", &BuildTapObj::buildingPlayer)
            .Bind("rankUpPlayer", &BuildTapObj::rankUpPlayer)
            .Bind("removePlayer", &BuildTapObj::removePlayer)
            .Bind("rankUpAnime", &BuildTapObj::rankUpAnime)
            .Bind("rangeAnime", &BuildTapObj::rangeAnime)
            .Bind("btnBuild", &BuildTapObj::btnBuild)
            .Method("OnClick", &BuildTapObj::OnClick)
            .Method("RangeOver", &BuildTapObj::RangeOver)
            .Method("RankUpOver", &BuildTapObj::RankUpOver);
    }

private:
    // Plays iAnimation once from the setup pose on the shown animation.
    static void PlayOnce(Platform::SkeletonGraphic* iAnime, const std::string& iAnimation);
    int32_t Wood() const;
    BoardCtrler* OwnerBoard() const;
};
