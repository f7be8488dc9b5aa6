#pragma once

// A small play screen over a real story-stage engine built from the shipped tables: the shipped
// board and piece-view templates under a test screen (a UIBaseEngine whose event player plays
// the handful of events these tests need, all at once), on the 540 x 1080 headless screen of the
// animator tests (half a pixel per design unit). The board can be cleared and set up piece by
// piece, and pieces dragged with the injected pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Animetor/AnimetorFixture.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/ChessTile.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/BattleEvent.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/ResourceConfigMgr.h"
#include "PB/UserManager.h"
#include "Platform/Core/Time.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Input/Input.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/UI/CanvasGroup.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameField/Object/TileObj.h"

namespace BaseTest {

using Velmont::BtlEvtType;
using Velmont::ChessGame::CheBase;
using Velmont::ChessGame::ChessEngine;

// The screen under test: the base with an engine, and a player for the events that create,
// move and remove views (the real players are the screens' own).
class BaseTestScreen : public UIBaseEngine {
public:
    std::unique_ptr<ChessEngine> engine;
    // The next board-engine request fails, as an engine fault would.
    bool failEngine = false;
    int replays = 0;

    Velmont::ChessGame::BaseEngine* GetBoardEngine() override {
        if (failEngine) throw std::runtime_error("the board engine is out of order");
        return engine.get();
    }

    void EventAnalysis() override {
        ++replays;
        ExecuteLock(true);
        while (engine && !engine->Events.empty()) {
            const Velmont::BattleEvent event = engine->Events.front();
            engine->Events.pop_front();
            Play(event);
        }
        ExecuteLock(false);
    }

    static void Fields(Platform::Layout::FieldList<BaseTestScreen>& f) { UIBaseEngine::DeclareFields(f); }

private:
    void Play(const Velmont::BattleEvent& iEvent) {
        switch (iEvent.Type()) {
            case BtlEvtType::GameInit:
                Board->BoardInit(*iEvent.Get<const Velmont::ChessGame::Board*>(0), this);
                break;
            case BtlEvtType::CreateChess:
                CreateNewChess(iEvent.Source(), iEvent.Extras());
                break;
            case BtlEvtType::MoveChess:
                if (ChessObj* view = GetChess(iEvent.Source())) {
                    view->GetRect().SetPosition(Board->GetTilePosition(iEvent.Get<int32_t>(0), iEvent.Get<int32_t>(1)));
                }
                break;
            case BtlEvtType::RemoveChess:
                if (ChessObj* view = GetChess(iEvent.Source())) {
                    view->OnDestroyChess();
                    std::erase_if(chesses, [view](const Platform::Handle<ChessObj>& iView) { return iView == view; });
                }
                break;
            default:
                break;
        }
    }
};

// The test screen's layout: the shipped board with a lock over it, the piece-view template and
// the sound players and layers the base uses.
inline constexpr const char* kScreenLayout = R"(
root:
  name: Screen
  rect: {anchor: stretch, size: [0, 0]}
  components:
    - BaseTestScreen:
        ErrorInfo: ErrorInfo
        Chess: {template: Prefabs/GameField/Chess}
        ChessPanel: Board/ChessPanel
        EffectsPanel: Board/EffectRangePanel
        EffectsPanel2: Effects2
        AudioPanel: AudioPanel
        LockScreen: LockScreen
        AudioPlayer: AudioPlayer
        BGMPlayer: BGMPlayer
        NormalCharaAudio: AudioClips/Chess/CreateChess
        NormalRsrcAudio: AudioClips/Battle/GetRsrc
        ConflateLv1: AudioClips/Battle/ConflateLv1
        ConflateLv2: AudioClips/Battle/ConflateLv2
        ConflateLv3: AudioClips/Battle/ConflateLv3
        Board: Board
        BtnTipsLock: BtnTipsLock
        ChessTips: ChessTips
  children:
    - template: Prefabs/GameField/Board
      name: Board
    - template: Prefabs/GameField/ChessTips
      name: ChessTips
    - name: Effects2
      rect: {anchor: stretch, size: [0, 0]}
    - name: LockScreen
      rect: {anchor: stretch, size: [0, 0]}
      components: [{Image: {color: "#00000000", raycast: true}}]
    - name: AudioPanel
    - name: AudioPlayer
      components: [{AudioSource: {loop: false, volume: 1}}]
    - name: BGMPlayer
      components: [{AudioSource: {clip: AudioClips/BGM/BGM1, loop: true, volume: 1}}]
    - name: ErrorInfo
      rect: {anchor: top, pivot: [0.5, 1], size: [1000, 80]}
      components: [{Text: {text: "", size: 30, color: "#FF6060", raycast: false}}]
    - name: BtnTipsLock
      rect: {anchor: top_right, pivot: [1, 1], size: [120, 120]}
      components:
        - Image: {color: "#30405080", raycast: true}
        - BtnBaseCtrler: {BtnImg: On, BGImg: Off}
      children:
        - name: On
          components: [{Image: {color: "#5EFF85", raycast: false}}]
        - name: Off
          active: false
          components: [{Image: {color: "#FF5E5E", raycast: false}}]
)";

class BaseScreenFixture : public AnimetorTest::AnimetorFixture {
protected:
    void SetUp() override {
        AnimetorFixture::SetUp();
        Velmont::ConfigTables::InitAll();
        Platform::Layout::RegisterComponentType<BaseTestScreen>("BaseTestScreen");
        Platform::Input::SetDragThreshold(8.0f);
        root = Platform::Layout::Instantiate(*Platform::Layout::LoadText(kScreenLayout, "Tests/BaseScreen"), canvas);
        ASSERT_NE(root, nullptr);
        screen = root->GetComponent<BaseTestScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->Board);
        proto::GameInput input;
        input.set_rand_seed(20240611);
        input.set_stage_id(100);
        input.set_stage_degree(proto::SD_Eazy);
        screen->engine = std::make_unique<ChessEngine>(input);
        screen->SetChessTipsEnabled(true);
        screen->EventAnalysis();
        // The masks go to their layer, the views and the board respond.
        Frames(20);
        ASSERT_TRUE(screen->ChessRespond());
    }

    ChessEngine& Engine() const { return *screen->engine; }
    BoardCtrler& Board() const { return *screen->Board; }

    // Every piece off the board and its view gone.
    void ClearBoard() {
        std::vector<CheBase*> pieces;
        for (auto* chara : Engine().allCharas) pieces.push_back(chara);
        for (auto* rsrc : Engine().allRsrcs) pieces.push_back(rsrc);
        for (CheBase* piece : pieces) Engine().RemoveChess(piece);
        screen->EventAnalysis();
        Engine().Events.clear();
        Frames(70);
    }
    CheBase* PlaceRsrc(int iID, int iRow, int iCol) {
        const ResourceConfig& cfg = ResourceConfigMgr::Instance().Get(iID);
        CheBase* piece = Engine().CreateChe(iRow, iCol, Velmont::ChessType::Rsrc, false, nullptr, &cfg, true);
        Replay();
        return piece;
    }
    CheBase* PlaceChara(int iID, int iRow, int iCol) {
        const CharaConfig& cfg = CharaConfigMgr::Instance().Get(iID);
        CheBase* piece = Engine().CreateChe(iRow, iCol, Velmont::ChessType::Chara, false, &cfg, nullptr, true);
        Replay();
        return piece;
    }
    // Plays what the engine appended and waits until the board responds again.
    void Replay() {
        screen->EventAnalysis();
        Frames(6);
    }

    Platform::Vec2 Cell(int iRow, int iCol) const {
        const Platform::Vec3 at = Board().GetTilePosition(iRow, iCol);
        return {at.x, at.y};
    }
    ChessObj* View(const CheBase* iPiece) const { return screen->GetChess(iPiece); }

    // Down at iFrom, through iPath in small steps (one frame each), up at the last point.
    static void Drag(Platform::Vec2 iFrom, const std::vector<Platform::Vec2>& iPath) {
        Platform::Input::InjectDown(iFrom);
        Frames(1);
        Platform::Vec2 at = iFrom;
        for (const Platform::Vec2& next : iPath) {
            for (int step = 1; step <= 6; ++step) {
                const float t = static_cast<float>(step) / 6.0f;
                Platform::Input::InjectMove(at + (next - at) * t);
                Frames(1);
            }
            at = next;
        }
        Platform::Input::InjectUp(at);
        Frames(1);
    }

    // The sounds played since the last call.
    static std::vector<Platform::AudioClipPtr> Played() {
        std::vector<Platform::AudioClipPtr> clips;
        for (const auto& play : Audio().Plays()) clips.push_back(play.clipPtr);
        Audio().ClearRecords();
        return clips;
    }
    static Platform::AudioClipPtr Clip(const std::string& iPath) {
        return Platform::Resources::Load<Platform::AudioClip>(iPath);
    }
    // Whether the list holds the clip at the resource path iPath.
    static bool Contains(const std::vector<Platform::AudioClipPtr>& iList, const std::string& iPath) {
        const Platform::AudioClipPtr clip = Clip(iPath);
        return clip && std::find(iList.begin(), iList.end(), clip) != iList.end();
    }

    static proto::UserData Saved(const std::filesystem::path& iFile) { return UITest::ReadSaveFile(iFile); }

    Platform::GameObject* root = nullptr;
    BaseTestScreen* screen = nullptr;
};

}  // namespace BaseTest
