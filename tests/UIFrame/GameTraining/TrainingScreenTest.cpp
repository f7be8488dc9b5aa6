// The shipped training scene over the real training engine and tables, in a headless app with a
// fresh save folder: the script played through by dragging pieces (its guide lines, merges, log
// lines, marker, fight and result), the way back to the menu's camp choice, the time scale after
// the screen goes, the reduced event player's handlers, the start record's seed and a picture of
// the board with a guide line.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/ChessTile.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/BattleEvent.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/DrawList.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Picture.h"
#include "ScreenFixture.h"
#include "UIFrame/GameField/Controller/EventPlayer.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameTraining/UITrainingEngine.h"

namespace {

namespace fs = std::filesystem;
using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::ChessGame::CheBase;
using Velmont::CmnFuncForUI::GetGameString;

constexpr float kFrame = 1.0f / 60.0f;
const std::string kMark = UITrainingEngine::kLogMark;

class TrainingScreenTest : public UITest::ScreenFixture {
protected:
    void SetUp() override {
        StartApp(1080, 2160, kFrame, Tables::Shipped);
        // A scene that builds nothing: where a screen can be left for.
        Platform::SceneManager::RegisterScene("Elsewhere", [](Platform::Scene&) {});
        Platform::Log::SetSink([this](Platform::Log::Level iLevel, std::string_view iLine) {
            (iLevel == Platform::Log::Level::Error ? errors : lines).emplace_back(iLine);
        });
        proto::UserData& data = Record();
        data.set_language(proto::SL_English);
        data.set_first_rename(true);
    }

    // Opens the training scene and runs it until its opening has been replayed.
    void Open() {
        Platform::SceneManager::LoadScene("GameTraining");
        Frames(1);
        Platform::GameObject* canvas = Platform::SceneManager::Current().Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        screen = canvas->GetComponent<UITrainingEngine>();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->Engine(), nullptr);
        Settle();
    }
    // Runs frames until the event list is played out and the board responds (at most 60 s).
    void Settle() {
        for (int i = 0; i < 3600; ++i) {
            if (screen->Engine()->Events.empty() && screen->ChessRespond() &&
                !screen->IsInvoking(EventPlayer::kNextEvent)) {
                Frames(5);
                return;
            }
            Frames(1);
        }
        FAIL() << "the replay never came to rest";
    }
    std::string Guide() const { return screen->Gold->GetText(); }

    Platform::Vec2 CellAt(int iRow, int iCol) const {
        const Platform::Vec3 at = screen->Board->GetTilePosition(iRow, iCol);
        return {at.x, at.y};
    }
    // Down on the piece's view, across in small steps onto the cell, up.
    void Drag(const CheBase* iPiece, Velmont::Cell iTo) {
        ChessObj* view = screen->GetChess(iPiece);
        ASSERT_NE(view, nullptr);
        const Platform::Vec3 from3 = view->GetRect().Position();
        const Platform::Vec2 from{from3.x, from3.y};
        DragPointer(from, CellAt(iTo[0], iTo[1]), 12);
    }
    // The player's one movable piece (the script pins the others).
    CheBase* FreePiece() const {
        for (CheBase* chara : screen->Engine()->allCharas) {
            if (chara->range > 0) return chara;
        }
        return nullptr;
    }
    // A reachable cell where iPiece joins two or more equal pieces.
    Velmont::Cell MergeCell(CheBase* iPiece) const {
        const auto& engine = *screen->Engine();
        for (const Velmont::Cell& cell : screen->GetMoveableRange(iPiece)) {
            if (engine.GetTile(cell[0], cell[1]).Chess != nullptr) continue;
            // Equal pieces connected to the cell, not counting the piece itself.
            std::vector<Velmont::Cell> seen{cell};
            for (size_t i = 0; i < seen.size(); ++i) {
                for (const Velmont::Cell step : {Velmont::Cell{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const Velmont::Cell next{seen[i][0] + step[0], seen[i][1] + step[1]};
                    if (!engine.IsOnBoard(next[0], next[1])) continue;
                    const CheBase* other = engine.GetTile(next[0], next[1]).Chess;
                    if (other == nullptr || other == iPiece || other->id != iPiece->id) continue;
                    if (std::find(seen.begin(), seen.end(), next) == seen.end()) seen.push_back(next);
                }
            }
            if (seen.size() >= 3) return cell;
        }
        ADD_FAILURE() << "no merging cell for piece " << iPiece->id;
        return {0, 0};
    }
    // Any empty reachable cell.
    Velmont::Cell FreeCell(CheBase* iPiece) const {
        for (const Velmont::Cell& cell : screen->GetMoveableRange(iPiece)) {
            if (screen->Engine()->GetTile(cell[0], cell[1]).Chess == nullptr) return cell;
        }
        ADD_FAILURE() << "piece " << iPiece->id << " cannot move";
        return {0, 0};
    }
    // The log lines of played events, in order.
    std::vector<std::string> EventLines() const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find(kMark) != std::string::npos) found.push_back(line);
        }
        return found;
    }
    int Markers() const { return screen->MarkPanel->ChildCount(); }

    UITrainingEngine* screen = nullptr;
    std::vector<std::string> lines;
};

TEST_F(TrainingScreenTest, TheScriptIsPlayedByDragsToTheResultAndBackToTheCampChoice) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Guide(), GetGameString(501));
    EXPECT_FALSE(screen->ChessTipsEnabled());
    // The operating phase's music at the record's volume, one of the two backgrounds.
    const proto::UserData& record = GameParameter::Instance().playerData;
    EXPECT_EQ(screen->BGMPlayer->GetClip(), screen->BGM);
    EXPECT_FLOAT_EQ(screen->BGMPlayer->Volume(),
                    static_cast<float>(record.main_vol()) * static_cast<float>(record.bgm_vol()) / 10000.0f);
    const std::string background = screen->BattleBG->GetSprite() ? screen->BattleBG->GetSprite()->Name() : "";
    EXPECT_TRUE(background == "BattleBG_1" || background == "BattleBG_2") << background;
    // The opening's log: the first event played is the board's set-up, pauses leave no line.
    const std::vector<std::string> opening = EventLines();
    ASSERT_FALSE(opening.empty());
    EXPECT_EQ(opening.front(), "1" + kMark + "GameInit");
    EXPECT_TRUE(std::none_of(opening.begin(), opening.end(),
                             [](const std::string& l) { return l.ends_with(kMark + "None"); }));
    // Three pieces, two pinned and greyed.
    ASSERT_EQ(screen->Engine()->allCharas.size(), 3u);
    int grey = 0;
    for (CheBase* chara : screen->Engine()->allCharas) {
        ChessObj* view = screen->GetChess(chara);
        ASSERT_NE(view, nullptr);
        if (chara->range == 0) {
            EXPECT_LT(view->CheImg->GetColor().r, 0.6f);
            ++grey;
        }
    }
    EXPECT_EQ(grey, 2);

    // The first guided merge: three rank-1 pieces make one of rank 2, and the second step's
    // pieces come with its guide line.
    CheBase* free = FreePiece();
    ASSERT_NE(free, nullptr);
    Drag(free, MergeCell(free));
    Settle();
    EXPECT_EQ(Guide(), GetGameString(502));
    EXPECT_EQ(screen->Engine()->trainingStep, 3);
    EXPECT_EQ(screen->Engine()->allCharas.size(), 5u);
    EXPECT_EQ(Markers(), 0);

    // The chain into rank 3; the enemy is announced on its cell.
    free = FreePiece();
    ASSERT_NE(free, nullptr);
    Drag(free, MergeCell(free));
    Settle();
    EXPECT_EQ(Guide(), GetGameString(503));
    EXPECT_EQ(screen->Engine()->trainingStep, 4);
    ASSERT_EQ(screen->Engine()->allCharas.size(), 1u);
    EXPECT_EQ(screen->Engine()->allCharas.front()->rank, 3);
    EXPECT_EQ(Markers(), 1);
    {
        // The longest guide line stays inside its header.
        const fs::path folder = fs::path(VELMONT_STANDINS).parent_path() / "screenshots";
        fs::create_directories(folder);
        const fs::path file = folder / "Training_Announced.png";
        Platform::App::SaveFramePNG(file, 0.5f);
        const PlatformTest::Picture picture(file, 0.5f);
        ASSERT_TRUE(picture.Loaded());
        const auto light = [](Platform::Color c) { return c.r > 0.85f && c.g > 0.8f && c.b > 0.7f; };
        EXPECT_GT(picture.Count({120.0f, 1680.0f, 840.0f, 220.0f}, light), 300);
        EXPECT_EQ(picture.Count({60.0f, 1500.0f, 960.0f, 150.0f}, light), 0) << "nothing spills below the header";
    }

    // The announcing merge already cost one of the two steps; the last one brings the enemy
    // and the fight.
    EXPECT_EQ(screen->RestSteps->GetGameObject()->GetComponentInChildren<Platform::Text>(true)->GetText(), "1");
    EXPECT_FALSE(screen->GameResult->GetGameObject()->ActiveSelf());
    CheBase* hero = screen->Engine()->allCharas.front();
    Drag(hero, FreeCell(hero));
    Settle();
    EXPECT_EQ(Markers(), 0);
    ASSERT_TRUE(screen->GameResult->GetGameObject()->ActiveSelf());
    EXPECT_EQ(screen->ErrorInfo->GetText(), "");
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    const std::vector<std::string> all = EventLines();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const std::string& l) { return l.ends_with("GameResult"); }));
    for (size_t i = 1; i < all.size(); ++i) {
        EXPECT_LT(std::stoi(all[i - 1]), std::stoi(all[i])) << "lines follow the event count";
    }

    // The stage counts as trained, on disk too, and continues at the menu's camp choice.
    EXPECT_TRUE(GameParameter::Instance().playerData.trained());
    EXPECT_TRUE(Saved().trained());
    screen->GameResult->Continue();
    Frames(2);
    ASSERT_EQ(Platform::SceneManager::LoadRequests().back(), "MainMenu");
    Frames(60);
    Platform::GameObject* campSelect = Platform::SceneManager::Current().Find("Canvas/Panels/CampSelect");
    ASSERT_NE(campSelect, nullptr);
    EXPECT_TRUE(campSelect->ActiveSelf());
}

// The speed-up a fight may leave is gone when the screen opens and whenever it goes.
TEST_F(TrainingScreenTest, TheTimeScaleIsBackToOneHoweverTheScreenGoes) {
    Platform::Time::SetTimeScale(1.5f);
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f) << "on creation";

    struct Case {
        const char* name;
        void (*close)(UITrainingEngine&);
    };
    const std::vector<Case> cases{
        {"another scene loads", [](UITrainingEngine&) { Platform::SceneManager::LoadScene("Elsewhere"); }},
        {"the screen's object is destroyed", [](UITrainingEngine& s) { Platform::Destroy(s.GetGameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (screen == nullptr) Open();
        ASSERT_FALSE(HasFatalFailure());
        // Mid-replay: the result's events are still to come.
        screen->Engine()->AppendEvent(BtlEvtType::None, 2.0f);
        screen->Engine()->AppendEvent(BtlEvtType::None, 2.0f);
        screen->EventAnalysis();
        Platform::Time::SetTimeScale(1.3f);
        c.close(*screen);
        Frames(2);
        EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
        screen = nullptr;
    }
}

// Crafted events on the live screen, after its opening.
TEST_F(TrainingScreenTest, TheReducedPlayerShowsGuideLinesAndMarkersAndIgnoresTheCards) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    auto& events = screen->Engine()->Events;
    const auto push = [&events](BtlEvtType iType, float iDelay, Velmont::EventExtras iExtras = {}) {
        events.emplace_back(nullptr, nullptr, iDelay, iType, std::move(iExtras));
    };

    // A guide line in the text line; the chain does not wait for the player.
    push(BtlEvtType::DramaShow, 0.5f, {Velmont::EvInt(3)});
    push(BtlEvtType::GameAudio, 0.0f, {Velmont::EvStr("Chess/ChessMove")});
    screen->EventAnalysis();
    EXPECT_EQ(Guide(), GetGameString(503));
    EXPECT_EQ(events.size(), 1u);
    Frames(20);
    EXPECT_EQ(events.size(), 1u) << "the guide line's delay still runs";
    Frames(20);
    EXPECT_TRUE(events.empty());
    Settle();

    // Stocks, cards, supplies and experience show nothing, malformed events neither; each
    // still counts in the log.
    const std::string guide = Guide();
    const size_t linesBefore = EventLines().size();
    push(BtlEvtType::WoodRefresh, 0.0f, {Velmont::EvInt(40)});
    push(BtlEvtType::GoldRefresh, 0.0f, {Velmont::EvInt(40)});
    push(BtlEvtType::IronRefresh, 0.0f, {Velmont::EvInt(40)});
    push(BtlEvtType::SupplyCD, 0.0f, {Velmont::EvInt(0), Velmont::EvInt(2)});
    push(BtlEvtType::CreateEffect, 0.0f, {Velmont::EvInt(1)});
    push(BtlEvtType::VictoryExp, 0.0f, {Velmont::EvUInt(500u)});
    push(BtlEvtType::EnemyPosition, 0.0f, {Velmont::EvInt(9), Velmont::EvInt(9)});
    push(BtlEvtType::BonusInfo, 0.0f, {Velmont::EvInt(5)});
    const uint32_t exp = GameParameter::Instance().playerData.user_exp();
    screen->EventAnalysis();
    Settle();
    EXPECT_EQ(Guide(), guide);
    EXPECT_EQ(Markers(), 0);
    EXPECT_EQ(GameParameter::Instance().playerData.user_exp(), exp);
    EXPECT_EQ(screen->ErrorInfo->GetText(), "");
    EXPECT_EQ(EventLines().size(), linesBefore + 8);

    // A landing marker on the board's cell, cleared again.
    push(BtlEvtType::EnemyPosition, 0.0f, {Velmont::EvInt(1), Velmont::EvInt(1)});
    screen->EventAnalysis();
    Settle();
    ASSERT_EQ(Markers(), 1);
    const Platform::Vec3 marker = screen->MarkPanel->GetChild(0)->GetRect().Position();
    const Platform::Vec3 tile = screen->Board->GetTilePosition(1, 1);
    EXPECT_NEAR(marker.x, tile.x, 0.5f);
    EXPECT_NEAR(marker.y, tile.y, 0.5f);
    push(BtlEvtType::ClearMark, 0.0f);
    screen->EventAnalysis();
    Settle();
    EXPECT_EQ(Markers(), 0);

    // The tenth event played carries 10 in its line.
    lines.clear();
    const float count = screen->eventCount;
    screen->eventCount = 9.0f;
    push(BtlEvtType::UnlockAudio, 0.0f);
    screen->EventAnalysis();
    Settle();
    ASSERT_EQ(EventLines().size(), 1u);
    EXPECT_EQ(EventLines().front(), "10" + kMark + "UnlockAudio");
    screen->eventCount = count;
}

// A landing marker on a piece's cell is drawn over the piece, and the board's dimming masks and
// target overlays still over both.
TEST_F(TrainingScreenTest, ALandingMarkerIsDrawnOverThePieceItLandsOn) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Settle();
    ChessObj* piece = nullptr;
    for (const auto& view : screen->chesses) {
        if (view && view->Source() != nullptr && !view->Destroying()) {
            piece = view.Get();
            break;
        }
    }
    ASSERT_NE(piece, nullptr);
    const CheBase& source = *piece->Source();
    screen->Engine()->Events.emplace_back(nullptr, nullptr, 0.0f, BtlEvtType::EnemyPosition,
                                          Velmont::EventExtras{Velmont::EvInt(source.rowIdx), Velmont::EvInt(source.colIdx)});
    screen->EventAnalysis();
    Settle();
    ASSERT_EQ(Markers(), 1);
    Platform::GameObject* marker = screen->MarkPanel->GetChild(0);

    Platform::DrawList list;
    list.Build();
    // Where in the drawing order the last graphic below iObject comes, or -1.
    auto lastDrawn = [&](const Platform::GameObject* iObject) {
        int last = -1;
        for (size_t i = 0; i < list.Items().size(); ++i) {
            const Platform::GameObject* at = list.Items()[i].graphic->GetGameObject();
            if (at == iObject || at->IsChildOf(iObject)) last = static_cast<int>(i);
        }
        return last;
    };
    auto firstDrawn = [&](const Platform::GameObject* iObject) {
        for (size_t i = 0; i < list.Items().size(); ++i) {
            const Platform::GameObject* at = list.Items()[i].graphic->GetGameObject();
            if (at == iObject || at->IsChildOf(iObject)) return static_cast<int>(i);
        }
        return -1;
    };
    const int pieceLast = lastDrawn(piece->GetGameObject());
    const int markerFirst = firstDrawn(marker);
    ASSERT_GE(pieceLast, 0);
    ASSERT_GE(markerFirst, 0);
    EXPECT_GT(markerFirst, pieceLast);
    // The masks and overlays are shown while a piece is dragged: they come after the marker.
    screen->Board->SetTileMask(true);
    screen->Board->SetTileAsSplyTgt(true, {});
    list.Build();
    EXPECT_GT(firstDrawn(screen->Board->TileMask.Get()), lastDrawn(marker));
    EXPECT_GT(firstDrawn(screen->Board->TargetMap.Get()), lastDrawn(marker));
    screen->Board->SetTileMask(false);
    screen->Board->SetTileAsSplyTgt(false);
}

TEST_F(TrainingScreenTest, TheStartRecordIsSeededFromTheLocalTime) {
    const proto::GameInput input = UITrainingEngine::MakeInput({2026, 4, 3, 9, 5, 7});
    EXPECT_EQ(input.rand_seed(), 403090507u);
    EXPECT_EQ(input.stage_id(), 1u);
    EXPECT_EQ(UITrainingEngine::MakeInput({2026, 12, 31, 23, 59, 59}).rand_seed(), 1231235959u);
}

// The board with the first guide line at full design size, checked by regions.
TEST_F(TrainingScreenTest, TheBoardWithItsGuideLineLooksRight) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const fs::path folder = fs::path(VELMONT_STANDINS).parent_path() / "screenshots";
    fs::create_directories(folder);
    const fs::path file = folder / "Training_Board.png";
    Platform::App::SaveFramePNG(file, 0.5f);
    const PlatformTest::Picture picture(file, 0.5f);
    ASSERT_TRUE(picture.Loaded());
    const auto light = [](Platform::Color c) { return c.r > 0.85f && c.g > 0.8f && c.b > 0.7f; };
    // The guide text in the header's lower part, the title above it.
    EXPECT_GT(picture.Count({120.0f, 1690.0f, 840.0f, 200.0f}, light), 300) << "the guide line";
    EXPECT_GT(picture.Count({200.0f, 1940.0f, 680.0f, 80.0f},
                            [](Platform::Color c) { return c.r > 0.9f && c.g > 0.8f && c.b < 0.7f; }),
              100)
        << "the title";
    // The board's frame left and right of the 750-unit grid, nothing of the loading screen.
    const Platform::Vec3 centre = screen->Board->GetTilePosition(2, 2);
    const Platform::Vec3 corner = screen->Board->GetTilePosition(0, 0);
    EXPECT_NEAR(centre.x, 540.0f, 2.0f);
    EXPECT_NEAR(corner.x, 240.0f, 2.0f);
    EXPECT_FALSE(screen->Loading->GetGameObject()->ActiveSelf());
    // The header and the board do not overlap.
    EXPECT_LT(corner.y + 75.0f, 2160.0f - 500.0f);
}

}  // namespace
