#pragma once

// The story and wild screen: the input slot that starting a stage fills and the screen reads when
// its scene is created, the board engine it owns, and the building commands of its slot cards.
// Each command checks the price and the limit itself, shows the refusal or sends the command to
// the engine, and then replays the engine's new events.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "Config/BuildingConfig.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"
#include "shared.pb.h"

class BuildObj;

class UIEngine : public UIBaseEngine {
public:
    // Written by CmnFuncForUI::StartGame before "GameField" loads; survives scene loads.
    static proto::GameInput EngineInfo;

    // Wired in the scene: the building slots, one child per board row, in row order.
    Platform::Handle<Platform::GameObject> buildList;

    // The stage's buildings.
    std::vector<const BuildingConfig*> buildingCfgs;
    // The row whose building waits for the demolition's confirmation.
    int32_t waitingToRemove = 0;
    std::unique_ptr<Velmont::ChessGame::ChessEngine> engine;

    // Texts of the refusals and of the demolition's question.
    static constexpr int kWoodText = 101;
    static constexpr int kNotEnoughText = 1;
    static constexpr int kLimitText = 112;
    static constexpr int kRemoveConfirmText = 521;
    static constexpr float kRefusalTime = 2.0f;

    UIEngine();
    ~UIEngine() override;

    Velmont::ChessGame::ChessEngine* Engine() const { return engine.get(); }
    Velmont::ChessGame::BaseEngine* GetBoardEngine() override;

    // A building card of the open slot list: build, upgrade, or ask to tear down.
    void OnClickBuild(BuildObj* iBuild);
    // The demolition's confirmation.
    void OnClickBuildExtra();

    // A refusal text floating at the screen's centre, with the card's clip on the card's player.
    void ShowRefusal(const std::string& iInfo, const Platform::AudioClipPtr& iClip, Platform::AudioSource* iPlayer);

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        UIBaseEngine::DeclareFields(f);
        f.Bind("buildList", &UIEngine::buildList).Method("OnClickBuildExtra", &UIEngine::OnClickBuildExtra);
    }
    static void Fields(Platform::Layout::FieldList<UIEngine>& f) { DeclareFields(f); }

private:
    // Sends a building command for the slot of iRow and replays what it caused.
    void SendBuild(int32_t iBuildingID, int32_t iRow);
};
