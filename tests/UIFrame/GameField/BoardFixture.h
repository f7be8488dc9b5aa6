#pragma once

// A headless app over the shipped assets and tables on a 1080 x 2160 screen (one pixel per
// design unit), frames of 1/64 s, the log's errors captured, a play screen that records what the
// board's tiles and overlays report to it, the shipped board template, and a story engine built
// from the shipped tables whose board the view shows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/ChessTile.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/Input.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "ShippedApp.h"
#include "Support/TestEnv.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/TargetObj.h"
#include "UIFrame/GameField/Object/TileObj.h"

namespace BoardTest {

inline constexpr float kFrame = 1.0f / 64.0f;

// A play screen that only remembers the overlay reports.
class RecordingScreen : public UIBaseEngine {
public:
    struct Report {
        std::string kind;
        const TargetObj* target;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;

    void MemoTargetTiles(TargetObj* iTarget) override { reports.push_back({"click", iTarget}); }
    void EnterTile(TargetObj* iTarget) override { reports.push_back({"enter", iTarget}); }
    void ExitTile(TargetObj* iTarget) override { reports.push_back({"exit", iTarget}); }
};

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::App::Init(UITest::ShippedAppConfig(1080, 2160, kFrame));
        GameParameter::ResetInstanceForTesting();
        UserManager::ResetInstanceForTesting();
        CanvasCtrler::ResetForTesting();
        Velmont::CmnFuncForUI::ConnectDataToPlatform();
        Velmont::ConfigTables::InitAll();
        Velmont::CmnFuncForUI::RegisterComponentTypes();
        Platform::Log::SetSink([this](Platform::Log::Level iLevel, std::string_view iLine) {
            if (iLevel == Platform::Log::Level::Error) errors.emplace_back(iLine);
        });
        GameParameter::Instance().playerData.set_main_vol(80);
        GameParameter::Instance().playerData.set_audio_vol(50);
        GameParameter::Instance().playerData.set_language(proto::SL_English);
        canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        canvas->AddComponent<Platform::CanvasScaler>();
        screen = Platform::GameObject::Create("Screen", canvas)->AddComponent<RecordingScreen>();
        boardObject = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/Board"), canvas);
        ASSERT_NE(boardObject, nullptr);
        board = boardObject->GetComponent<BoardCtrler>();
        ASSERT_NE(board, nullptr);
        screen->Board = board;
    }
    void TearDown() override {
        engine.reset();
        CanvasCtrler::ResetForTesting();
        Platform::App::Shutdown();
        GameParameter::ResetInstanceForTesting();
        UserManager::ResetInstanceForTesting();
    }

    // The engine of a story stage, built from the shipped tables with a record nobody saves.
    Velmont::ChessGame::ChessEngine& MakeEngine(uint32_t iStage, proto::StageDegree iDegree = proto::SD_Eazy) {
        proto::GameInput input;
        input.set_rand_seed(1234);
        input.set_stage_id(iStage);
        input.set_stage_degree(iDegree);
        Velmont::ChessGame::EngineSetup setup;
        setup.Player = Velmont::ChessGame::PlayerRecordLink{[this]() -> proto::UserData& { return record; }, [] {}};
        engine = std::make_unique<Velmont::ChessGame::ChessEngine>(input, std::move(setup));
        return *engine;
    }
    // The board of a story stage, shown.
    void ShowStage(uint32_t iStage) {
        MakeEngine(iStage);
        board->BoardInit(engine->chessBoard, screen);
    }

    static void Frames(int iCount) {
        for (int i = 0; i < iCount; ++i) Platform::App::Step(kFrame);
    }
    static Platform::NullAudioBackend& Audio() {
        return dynamic_cast<Platform::NullAudioBackend&>(Platform::AudioBackend::Current());
    }
    TileObj* Tile(int iRow, int iCol) const {
        TileObj* tile = board->GetTile(iRow, iCol);
        EXPECT_NE(tile, nullptr) << "tile " << iRow << ", " << iCol;
        return tile;
    }
    // A tile's centre on the screen, in pixels.
    Platform::Vec2 TilePoint(int iRow, int iCol) const { return board->GetTilePosition(iRow, iCol).XY(); }
    // The pointer moves there and the frame dispatches it.
    static void PointAt(Platform::Vec2 iAt) {
        Platform::Input::InjectMove(iAt);
        Frames(1);
    }
    static void ClickAt(Platform::Vec2 iAt) {
        Platform::Input::InjectDown(iAt);
        Frames(1);
        Platform::Input::InjectUp(iAt);
        Frames(1);
    }
    static std::string SpriteName(const Platform::Image* iImage) {
        return iImage != nullptr && iImage->GetSprite() ? iImage->GetSprite()->Name() : "";
    }

    // Declared first: the save folder exists before the game state reads it.
    TestSupport::ScopedDataEnv dataEnv;
    proto::UserData record;
    std::unique_ptr<Velmont::ChessGame::ChessEngine> engine;
    Platform::GameObject* canvas = nullptr;
    RecordingScreen* screen = nullptr;
    Platform::GameObject* boardObject = nullptr;
    BoardCtrler* board = nullptr;
    std::vector<std::string> errors;
};

}  // namespace BoardTest
