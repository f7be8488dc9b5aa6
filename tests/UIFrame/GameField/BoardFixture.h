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
#include "Platform/Core/GameObject.h"
#include "Platform/Input/Input.h"
#include "Platform/Layout/LayoutFile.h"
#include "ScreenFixture.h"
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

class BoardFixture : public UITest::ScreenFixture {
protected:
    void SetUp() override {
        StartApp(1080, 2160, kFrame, Tables::Shipped);
        Record().set_main_vol(80);
        Record().set_audio_vol(50);
        Record().set_language(proto::SL_English);
        canvas = MakeCanvas();
        screen = Platform::GameObject::Create("Screen", canvas)->AddComponent<RecordingScreen>();
        boardObject = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/Board"), canvas);
        ASSERT_NE(boardObject, nullptr);
        board = boardObject->GetComponent<BoardCtrler>();
        ASSERT_NE(board, nullptr);
        screen->Board = board;
    }
    void TearDown() override {
        engine.reset();
        ScreenFixture::TearDown();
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

    proto::UserData record;
    std::unique_ptr<Velmont::ChessGame::ChessEngine> engine;
    Platform::GameObject* canvas = nullptr;
    RecordingScreen* screen = nullptr;
    Platform::GameObject* boardObject = nullptr;
    BoardCtrler* board = nullptr;
};

}  // namespace BoardTest
