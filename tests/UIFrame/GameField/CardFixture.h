#pragma once

// The card panels on the 1080 x 2160 design screen (one pixel per design unit) in a headless app
// over the shipped assets and tables: a story screen whose replay only records and consumes the
// engine's events, a real ChessEngine of a shipped stage, the shipped board with the building
// column in it, the effect panel, a tips manager and a piece tip panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "Config/BuildingConfigMgr.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Input/Input.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Sprite.h"
#include "ScreenFixture.h"
#include "UIFrame/Animetor/TextAnimator.h"
#include "UIFrame/Common/TipsManager.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/GameField/Controller/EffectCtrler.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/BuildTapObj.h"

namespace CardTest {

inline constexpr float kFrame = 1.0f / 64.0f;

// The story screen with the replay replaced by a record of what it was asked to play.
class RecordingScreen : public UIEngine {
public:
    int replays = 0;
    std::vector<Velmont::BtlEvtType> played;

    void EventAnalysis() override {
        ++replays;
        if (!engine) return;
        for (const Velmont::BattleEvent& event : engine->Events) played.push_back(event.Type());
        engine->Events.clear();
    }
    bool Played(Velmont::BtlEvtType iType) const {
        return std::find(played.begin(), played.end(), iType) != played.end();
    }
};

class CardFixture : public UITest::ScreenFixture {
protected:
    void SetUp() override {
        StartApp(1080, 2160, kFrame, Tables::Shipped);
        Record().set_main_vol(100);
        Record().set_audio_vol(100);

        canvas = MakeCanvas();
        Platform::GameObject* screenObject = Platform::GameObject::Create("Screen", canvas);
        screenObject->GetRect().StretchToParent();
        screen = screenObject->AddComponent<RecordingScreen>();
        screenObject->AddComponent<Platform::AudioSource>();
        screen->AudioPlayer = screenObject->GetComponent<Platform::AudioSource>();

        boardObject = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/Board"), screenObject);
        ASSERT_NE(boardObject, nullptr);
        board = boardObject->GetComponent<BoardCtrler>();
        ASSERT_NE(board, nullptr);
        screen->Board = board;
        Platform::GameObject* column =
            Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/BuildList"), board->BuildList.Get());
        ASSERT_NE(column, nullptr);
        screen->buildList = column;

        // Tips draw above the lifted cards, as in the play scenes.
        Platform::GameObject* tipsObject = Platform::GameObject::Create("Tips", canvas);
        tipsObject->GetRect().StretchToParent();
        auto* tipsLayer = tipsObject->AddComponent<Platform::Canvas>();
        tipsLayer->SetOverrideSorting(true);
        tipsLayer->SetSortingOrder(50);
        tips = tipsObject->AddComponent<TipsManager>();
        tips->NormalTips.path = "Prefabs/Common/Tips/NormalTips";
        tips->ExtraTips.path = "Prefabs/Common/Tips/ExtraTips";
        tips->SimpleTips.path = "Prefabs/Common/Tips/SimpleTips";
        screen->TipsMgr = tips;

        MakeTipPanel(screenObject);
        screen->SetChessTipsEnabled(true);
    }

    void TearDown() override {
        if (screen != nullptr && screen->IsAlive()) screen->engine.reset();
        ScreenFixture::TearDown();
    }

    // A shipped stage's engine, set up and its opening events consumed; wood and gold as given.
    void StartStage(uint32_t iStage, int32_t iWood, int32_t iGold = 0, int32_t iIron = 0) {
        proto::GameInput input;
        input.set_rand_seed(1234);
        input.set_stage_id(iStage);
        input.set_stage_degree(proto::SD_Hard);
        screen->engine = std::make_unique<Velmont::ChessGame::ChessEngine>(input);
        Engine().SetRsrcWood(iWood);
        Engine().SetRsrcGold(iGold);
        Engine().SetRsrcIron(iIron);
        Engine().Events.clear();
        screen->buildingCfgs = Engine().buildings;
        for (int row = 0; row < Engine().rowCount; ++row) {
            BuildTapObj* slot = Slot(row);
            slot->GetGameObject()->SetActive(true);
            slot->SetList(screen->buildingCfgs, tips, &Engine(), screen);
        }
    }
    Velmont::ChessGame::ChessEngine& Engine() const { return *screen->engine; }

    BuildTapObj* Slot(int iRow) const {
        return screen->buildList->GetChild(iRow)->GetComponent<BuildTapObj>();
    }
    // The card of a building row in a slot's list, or null.
    static BuildObj* Card(const BuildTapObj* iSlot, int32_t iBuildingID) {
        for (BuildObj* card : iSlot->Cards()) {
            if (card->Source() != nullptr && card->Source()->ID() == iBuildingID) return card;
        }
        return nullptr;
    }
    static std::vector<int32_t> CardIds(const BuildTapObj* iSlot) {
        std::vector<int32_t> ids;
        for (const BuildObj* card : iSlot->Cards()) ids.push_back(card->Source()->ID());
        return ids;
    }
    // Opens the slot's list and clicks the card's button, as a player does.
    void OpenAndClick(BuildTapObj* iSlot, BuildObj* iCard) {
        if (board->OnShowBuildTap() != iSlot) iSlot->OnClick();
        iCard->BtnOnClick->OnClick().Invoke();
    }
    // Builds the row in the slot through the screen's handler and replays the set-up as the
    // event player does: the slot's card, its list, the counters of every slot.
    void Build(int iRow, int32_t iBuildingID) {
        BuildTapObj* slot = Slot(iRow);
        OpenAndClick(slot, Card(slot, iBuildingID));
        slot->btnBuild->GetComponent<Platform::Button>()->OnClick().Invoke();
        ASSERT_NE(Engine().BldCheGrp().at(static_cast<size_t>(iRow)), nullptr);
        slot->ExecuteBuild(Engine().BldCheGrp().at(static_cast<size_t>(iRow)));
        slot->SetList(screen->buildingCfgs, tips, &Engine(), screen);
        RefreshCounts(iRow);
    }
    void RefreshCounts(int iChangedRow) {
        for (int row = 0; row < Engine().rowCount; ++row) Slot(row)->RfhCount();
        Slot(iChangedRow)->RfhCost();
        Slot(iChangedRow)->RfhList();
    }

    static Platform::SpritePtr Sprite(const std::string& iPath) { return Platform::Resources::Load<Platform::Sprite>(iPath); }
    // Steps until iSeconds of game time have passed.
    static void Wait(float iSeconds) { Frames(static_cast<int>(iSeconds / kFrame + 0.5f)); }
    static bool PlayedClip(const Platform::AudioClipPtr& iClip) {
        const auto& plays = Audio().Plays();
        return iClip && std::any_of(plays.begin(), plays.end(), [&](const auto& p) { return p.clipPtr == iClip; });
    }
    static void Press(const Platform::GameObject* iObject) {
        const Platform::Vec3 at = iObject->GetRect().Position();
        Platform::Input::InjectDown(at.x, at.y);
        Frames(1);
    }
    static void Release(const Platform::GameObject* iObject) {
        const Platform::Vec3 at = iObject->GetRect().Position();
        Platform::Input::InjectUp(at.x, at.y);
        Frames(1);
    }
    // The texts floating under the screen (refusals), in creation order.
    std::vector<std::string> Refusals() const {
        std::vector<std::string> texts;
        for (Platform::GameObject* child : screen->GetGameObject()->Children()) {
            if (auto* info = child->GetComponent<TextAnimator>(); info != nullptr && info->Content) {
                texts.push_back(info->Content->GetText());
            }
        }
        return texts;
    }
    proto::UserData SavedRecord() const { return Saved(); }

    Platform::GameObject* canvas = nullptr;
    RecordingScreen* screen = nullptr;
    Platform::GameObject* boardObject = nullptr;
    BoardCtrler* board = nullptr;
    TipsManager* tips = nullptr;
    ChessTipsCtrler* tipPanel = nullptr;

private:
    void MakeTipPanel(Platform::GameObject* iParent) {
        // Off: its texts are read, not drawn.
        Platform::GameObject* panel = Platform::GameObject::Create("ChessTips", iParent);
        panel->SetActive(false);
        tipPanel = panel->AddComponent<ChessTipsCtrler>();
        auto text = [panel](const char* iName) {
            return Platform::GameObject::Create(iName, panel)->AddComponent<Platform::Text>();
        };
        tipPanel->Property = Platform::GameObject::Create("Property", panel);
        tipPanel->DefualtInfo = Platform::GameObject::Create("DefualtInfo", panel);
        tipPanel->ChessName = text("Name");
        tipPanel->ChessDes = text("Des");
        tipPanel->ChessRank = text("Rank");
        screen->ChessTips = tipPanel;
    }
};

}  // namespace CardTest
