#pragma once

// The shipped story and wild scene "GameField" in a headless app over the shipped assets and
// tables, with the save in a temporary XDG_DATA_HOME. A test fills the stage's input, loads the
// scene and steps frames; the pointer is injected as a player's would be. The main menu is a
// stand-in scene, so that leaving the stage shows as the scene it asks for.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/SoftwareTarget.h"
#include "ScreenFixture.h"
#include "UIFrame/Common/ConfirmBoxCtrler.h"
#include "UIFrame/Common/DramaCtrler.h"
#include "UIFrame/Animetor/TextAnimator.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameField/Object/BuildObj.h"
#include "UIFrame/GameField/Object/BuildTapObj.h"
#include "UIFrame/GameField/Object/SupplyObj.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "Config/SupplyConfig.h"
#include "Config/BuildingConfig.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"

namespace StoryTest {

inline constexpr float kFrame = 1.0f / 60.0f;

inline std::filesystem::path ScreenshotDir() {
    const std::filesystem::path dir = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir;
}

class StoryFixture : public UITest::ScreenFixture {
protected:
    void SetUp() override {
        UseXdgDataHome(true);
        StartApp(width, height, kFrame, Tables::Shipped);
        Platform::Random::SeedForTest(20240611);
        Platform::SceneManager::RegisterScene("MainMenu", [](Platform::Scene&) {});
        Platform::Input::SetDragThreshold(8.0f);
        proto::UserData& data = Record();
        data.set_language(proto::SL_English);
        data.set_first_rename(true);
        data.set_main_vol(100);
        data.set_bgm_vol(100);
        data.set_audio_vol(100);
        UserManager::Instance().SaveUser();
    }

    static void Wait(float iSeconds) { Frames(static_cast<int>(iSeconds / kFrame + 0.5f)); }

    // The stage as the menu starts it (its record saved), with a fixed seed; the scene is built
    // and its creation has run.
    void LoadStage(uint32_t iStage, proto::StageDegree iDegree, uint32_t iSeed = 1234,
                   std::vector<uint32_t> iCharas = {}, std::vector<uint32_t> iBuildings = {}) {
        GameParameter::Instance().SaveStageData(iStage, iDegree);
        proto::GameInput input;
        input.set_rand_seed(iSeed);
        input.set_stage_id(iStage);
        input.set_stage_degree(iDegree);
        for (uint32_t id : iCharas) input.add_chara_list(id);
        for (uint32_t id : iBuildings) input.add_building_list(id);
        UIEngine::EngineInfo = input;
        Platform::SceneManager::LoadScene("GameField");
        Frames(2);
        Platform::GameObject* canvas = Platform::SceneManager::Current().Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        screen = canvas->Find("Screen")->GetComponent<UIEngine>();
        ASSERT_NE(screen, nullptr);
    }
    // The stage loaded and its opening replayed.
    void StartStage(uint32_t iStage, proto::StageDegree iDegree, uint32_t iSeed = 1234) {
        LoadStage(iStage, iDegree, iSeed);
        ASSERT_TRUE(RunUntilIdle(30.0f)) << "the opening replay never ends";
    }

    Velmont::ChessGame::ChessEngine& Engine() const { return *screen->engine; }
    BoardCtrler& Board() const { return *screen->Board; }

    // Nothing left to replay, nothing scheduled, and the board takes input.
    bool Idle() const {
        return screen->engine && screen->engine->Events.empty() && !screen->Replaying() && screen->ChessRespond() &&
               !screen->LockScreen->Enabled();
    }
    // Steps until idle; story scenes on the way are read to their end by taps, as a player does.
    bool RunUntilIdle(float iMaxSeconds, bool iReadDramas = true) {
        const int frames = static_cast<int>(iMaxSeconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            if (Idle()) return true;
            if (iReadDramas && DramaOpen() && !screen->DramaShow->Showing() && i % 20 == 0) {
                Tap(screen->DramaShow->GetGameObject());
                continue;
            }
            Frames(1);
        }
        return Idle();
    }
    bool DramaOpen() const { return screen->DramaShow && screen->DramaShow->GetGameObject()->ActiveSelf(); }

    Platform::GameObject* Obj(const std::string& iPath) const {
        Platform::GameObject* found = screen->GetGameObject()->Find(iPath);
        EXPECT_NE(found, nullptr) << iPath;
        return found;
    }
    template <class T>
    T* Get(const std::string& iPath) const {
        Platform::GameObject* object = Obj(iPath);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // The middle of an object on the screen (pixels, y up).
    static Platform::Vec2 Middle(const Platform::GameObject* iObject) {
        const Platform::RectF box = iObject->GetRect().WorldCorners().Bounds();
        return {box.x + box.width * 0.5f, box.y + box.height * 0.5f};
    }
    static void Tap(Platform::Vec2 iAt) {
        Platform::Input::InjectDown(iAt);
        Frames(1);
        Platform::Input::InjectUp(iAt);
        Frames(1);
    }
    static void Tap(const Platform::GameObject* iObject) { Tap(Middle(iObject)); }
    Platform::Vec2 Cell(int iRow, int iCol) const {
        const Platform::Vec3 at = Board().GetTilePosition(iRow, iCol);
        return {at.x, at.y};
    }
    // A player's drag of the piece on one cell onto another.
    void Drag(int iFromRow, int iFromCol, int iToRow, int iToCol) const {
        DragPointer(Cell(iFromRow, iFromCol), Cell(iToRow, iToCol), 8, 1);
    }

    // --- A player who picks sensible moves from what the board shows.

    struct Move {
        int fromRow = 0, fromCol = 0, toRow = 0, toCol = 0;
        // The equal pieces the moved one touches where it lands (itself included).
        int group = 0;
        int score = 0;
    };
    // Equal pieces of the player touching iTo if the piece on iFrom went there, iFrom left empty.
    int GroupAt(const Velmont::ChessGame::CheBase& iPiece, int iFromRow, int iFromCol, int iToRow, int iToCol) const {
        const Velmont::ChessGame::ChessEngine& engine = Engine();
        std::vector<std::pair<int, int>> frontier{{iToRow, iToCol}};
        std::vector<std::pair<int, int>> seen{{iToRow, iToCol}};
        const auto same = [&](const Velmont::ChessGame::CheBase* iOther) {
            if (iOther == nullptr || iOther == &iPiece || iOther->id != iPiece.id) return false;
            if (iPiece.AsChara() != nullptr) {
                return iOther->AsChara() != nullptr && engine.CheckContain(iOther->AsChara(), true);
            }
            return iPiece.AsRsrc() != nullptr && iOther->AsRsrc() != nullptr;
        };
        while (!frontier.empty()) {
            const auto [r, c] = frontier.back();
            frontier.pop_back();
            const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& step : steps) {
                const int nr = r + step[0];
                const int nc = c + step[1];
                if (!engine.IsOnBoard(nr, nc) || (nr == iFromRow && nc == iFromCol)) continue;
                if (std::find(seen.begin(), seen.end(), std::make_pair(nr, nc)) != seen.end()) continue;
                if (!same(engine.GetChess(nr, nc))) continue;
                seen.emplace_back(nr, nc);
                frontier.emplace_back(nr, nc);
            }
        }
        return static_cast<int>(seen.size());
    }
    // The best move onto an empty cell: a merge (the larger, the better; characters first), else
    // one that puts two equal pieces together, else any; none when nothing can move.
    std::optional<Move> FindMove() const {
        std::optional<Move> best;
        const Velmont::ChessGame::ChessEngine& engine = Engine();
        for (int r = 0; r < engine.rowCount; ++r) {
            for (int c = 0; c < engine.colCount; ++c) {
                Velmont::ChessGame::CheBase* piece = engine.GetChess(r, c);
                if (piece == nullptr || piece->AsBldng() != nullptr || screen->GetChess(piece) == nullptr) continue;
                const bool chara = piece->AsChara() != nullptr;
                if (chara && !engine.CheckContain(piece->AsChara(), true)) continue;
                for (const Velmont::Cell& to : screen->GetMoveableRange(piece)) {
                    if (engine.GetChess(to[0], to[1]) != nullptr) continue;
                    const int group = GroupAt(*piece, r, c, to[0], to[1]);
                    // A move that gathers nothing still brings a new piece.
                    const int gathering = group >= 3 ? 100 * group : group == 2 ? 10 : 0;
                    const int score = gathering + (chara ? 50 : 0) + piece->rank * 5;
                    if (!best || score > best->score) best = Move{r, c, to[0], to[1], group, score};
                }
            }
        }
        return best;
    }
    // A supply card tapped and its one target picked as a player does, when one is ready and
    // paid for: Muster onto an empty cell, Field Promotion on the strongest character it takes.
    bool UseSupply() {
        const Velmont::ChessGame::ChessEngine& engine = Engine();
        for (const auto& card : screen->supplyCtrlers) {
            if (!card || card->Source() == nullptr) continue;
            const Velmont::ChessGame::BaseSupply& supply = *card->Source();
            const int32_t id = supply.Cfg().ID();
            if ((id != 1 && id != 4) || supply.CoolDown() > 0 || engine.RsrcGold() < supply.Cost()) continue;
            const Velmont::CellList cells = screen->GetPosByType(supply.Cfg().Types().front());
            if (cells.empty()) continue;
            Velmont::Cell pick = cells.front();
            for (const Velmont::Cell& cell : cells) {
                const Velmont::ChessGame::CheBase* there = engine.GetChess(cell[0], cell[1]);
                const Velmont::ChessGame::CheBase* best = engine.GetChess(pick[0], pick[1]);
                if (there != nullptr && (best == nullptr || there->rank > best->rank)) pick = cell;
            }
            Tap(card->GetGameObject());
            Frames(2);
            if (!screen->onSelSply) return false;
            Tap(Cell(pick[0], pick[1]));
            return true;
        }
        return false;
    }
    // A building put up through its slot's list, as a player does: the slot, the card, the
    // button. Barracks first, then anything the wood pays for.
    bool BuildSomething() {
        const Velmont::ChessGame::ChessEngine& engine = Engine();
        for (int row = 0; row < engine.rowCount; ++row) {
            if (engine.BldCheGrp().at(static_cast<size_t>(row)) != nullptr) continue;
            Platform::GameObject* slotObject = screen->buildList->GetChild(row);
            BuildTapObj* slot = slotObject->GetComponent<BuildTapObj>();
            if (slot == nullptr || !slotObject->ActiveSelf()) continue;
            BuildObj* choice = nullptr;
            for (BuildObj* card : slot->Cards()) {
                if (card->Source() == nullptr || card->Source()->ID() == 1 || card->CntLmt()) continue;
                if (engine.RsrcWood() < card->Cost()) continue;
                if (choice == nullptr || card->Source()->ID() == 100) choice = card;
            }
            if (choice == nullptr) return false;
            Tap(slot->buildImg->GetGameObject());
            Frames(12);
            Tap(choice->GetGameObject());
            Frames(2);
            if (!slot->btnBuild || !slot->btnBuild->GetGameObject()->ActiveInHierarchy()) {
                ADD_FAILURE() << "the slot's list shows no build button";
                return false;
            }
            Tap(slot->btnBuild->GetGameObject());
            RunUntilIdle(10.0f);
            // The list stays open until a tap beside it: on the board's far end from the slot.
            if (Board().OnShowBuildTap() != nullptr) {
                Tap(Cell(row < engine.rowCount / 2 ? engine.rowCount - 1 : 0, engine.colCount - 1));
            }
            EXPECT_EQ(Board().OnShowBuildTap(), nullptr) << "the building list stays open";
            return true;
        }
        return false;
    }

    // The floating texts (refusals, gains) now under an object.
    static std::vector<std::string> FloatingTexts(const Platform::GameObject* iParent) {
        std::vector<std::string> texts;
        for (Platform::GameObject* child : iParent->Children()) {
            if (auto* floating = child->GetComponent<TextAnimator>(); floating != nullptr && floating->Content) {
                texts.push_back(floating->Content->GetText());
            }
        }
        return texts;
    }

    bool ResultShown() const { return screen->GameResult && screen->GameResult->GetGameObject()->ActiveSelf(); }
    // The open confirm box's confirmation, as a tap.
    bool ConfirmBox() {
        for (Platform::GameObject* child : screen->GetGameObject()->Parent()->Children()) {
            if (auto* box = child->GetComponent<ConfirmBoxCtrler>()) {
                Frames(2);
                Tap(box->BtnConfirm->GetGameObject());
                return true;
            }
        }
        for (Platform::GameObject* child : screen->GetGameObject()->Children()) {
            if (auto* box = child->GetComponent<ConfirmBoxCtrler>()) {
                Frames(2);
                Tap(box->BtnConfirm->GetGameObject());
                return true;
            }
        }
        return false;
    }
    // The fight now, through its button and its confirmation.
    void FightNow() {
        Tap(Obj("Play/Bottom/BtnGo"));
        EXPECT_TRUE(ConfirmBox()) << "no confirmation of the early fight";
    }
    // Plays until the result panel shows: merges and pairs while there are any (iMerge), a fight
    // when there are none or at once (not iMerge). Returns the moves made.
    int PlayToResult(bool iMerge, int iMaxTurns = 400) {
        int moves = 0;
        for (int turn = 0; turn < iMaxTurns && !ResultShown(); ++turn) {
            if (!RunUntilIdle(600.0f)) {
                ADD_FAILURE() << "the replay never ends";
                return moves;
            }
            if (ResultShown()) break;
            if (iMerge && (UseSupply() || BuildSomething())) continue;
            const std::optional<Move> move = iMerge ? FindMove() : std::nullopt;
            if (move) {
                Drag(move->fromRow, move->fromCol, move->toRow, move->toCol);
                ++moves;
            } else {
                FightNow();
            }
        }
        RunUntilIdle(60.0f);
        return moves;
    }

    // A rendering of the screen now, written to the screenshot folder.
    std::unique_ptr<Platform::SoftwareTarget> Screenshot(const std::string& iName) const {
        auto target = std::make_unique<Platform::SoftwareTarget>(width, height, 1.0f);
        target->RenderScene();
        target->SavePng(ScreenshotDir() / iName);
        return target;
    }

    int width = 1080;
    int height = 2160;
    UIEngine* screen = nullptr;
};

}  // namespace StoryTest
