// A full board of piece views: every cell of a story board (6 x 6) holds a shipped piece view with
// its badges, numbers and hit-point bar, over the shipped board. Each frame is one App::Step
// (input, timers, animators, updates, layout) plus a software render of the 1080 x 2160 design
// screen at half size (a 540 x 1080 frame).
//
// Cases: the board at rest, and the board of a fight where each frame one character's hit points
// change (its number is laid out and drawn anew). Each counts the calls of the global operator
// new its frames make ("allocs_per_frame"); the board at rest should make none.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"

#include "ScreenBench.h"

namespace {

using Velmont::ChessGame::CheBase;
using Velmont::ChessGame::ChessEngine;

// A play screen reduced to the board: it builds the grid and the views of the engine's events.
class BenchScreen : public UIBaseEngine {
public:
    std::unique_ptr<ChessEngine> engine;
    Velmont::ChessGame::BaseEngine* GetBoardEngine() override { return engine.get(); }
    void EventAnalysis() override {
        while (!engine->Events.empty()) {
            const Velmont::BattleEvent event = engine->Events.front();
            engine->Events.pop_front();
            if (event.Type() == Velmont::BtlEvtType::GameInit) {
                Board->BoardInit(*event.Get<const Velmont::ChessGame::Board*>(0), this);
            } else if (event.Type() == Velmont::BtlEvtType::CreateChess) {
                CreateNewChess(event.Source(), event.Extras());
            }
        }
    }
    static void Fields(Platform::Layout::FieldList<BenchScreen>& f) { UIBaseEngine::DeclareFields(f); }
};

constexpr const char* kScreen = R"(
root:
  name: Screen
  rect: {anchor: stretch, size: [0, 0]}
  components:
    - BenchScreen: {Chess: {template: Prefabs/GameField/Chess}, ChessPanel: Board/ChessPanel, Board: Board,
                    AudioPanel: AudioPanel, EffectsPanel2: AudioPanel}
  children:
    - template: Prefabs/GameField/Board
      name: Board
    - name: AudioPanel
)";

// The app, the tables and a story stage whose every cell holds a piece: characters of ranks 1 to 3
// on the even cells, resources on the others.
BenchScreen* MakeBoard() {
    Bench::StartApp("board");
    Platform::Layout::RegisterComponentType<BenchScreen>("BenchScreen");

    Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
    canvas->AddComponent<Platform::Canvas>();
    canvas->AddComponent<Platform::CanvasScaler>();
    Platform::GameObject* root = Platform::Layout::Instantiate(*Platform::Layout::LoadText(kScreen, "Bench/Board"), canvas);
    BenchScreen* screen = root->GetComponent<BenchScreen>();
    proto::GameInput input;
    input.set_rand_seed(7);
    input.set_stage_id(100);
    input.set_stage_degree(proto::SD_Eazy);
    screen->engine = std::make_unique<ChessEngine>(input);
    ChessEngine& engine = *screen->engine;
    std::vector<CheBase*> pieces(engine.allCharas.begin(), engine.allCharas.end());
    pieces.insert(pieces.end(), engine.allRsrcs.begin(), engine.allRsrcs.end());
    for (CheBase* piece : pieces) engine.RemoveChess(piece);
    screen->EventAnalysis();
    for (Platform::GameObject* view : screen->ChessPanel->Children()) Platform::Destroy(view);
    screen->chesses.clear();
    const int charaIds[] = {110, 121, 132, 210, 221, 232};
    const int rsrcIds[] = {110, 111, 112, 210, 211, 212};
    for (int r = 0; r < engine.rowCount; ++r) {
        for (int c = 0; c < engine.colCount; ++c) {
            const int k = (r * engine.colCount + c) % 6;
            if ((r + c) % 2 == 0) {
                engine.CreateChe(r, c, Velmont::ChessType::Chara, false, &CharaConfigMgr::Instance().Get(charaIds[k]),
                                 nullptr, true);
            } else {
                engine.CreateChe(r, c, Velmont::ChessType::Rsrc, false, nullptr,
                                 &ResourceConfigMgr::Instance().Get(rsrcIds[k]), true);
            }
        }
    }
    screen->EventAnalysis();
    // The views' creation animations and the masks' move to their layer are over.
    Bench::Steps(90);
    return screen;
}

void RunFrames(benchmark::State& ioState, const BenchScreen& iScreen, const std::function<void(int)>& iPerFrame) {
    Bench::RunFrames(ioState, false, iPerFrame);
    ioState.counters["views"] = static_cast<double>(iScreen.chesses.size());
    Bench::StopApp();
}

void BM_BoardViews_Steady(benchmark::State& ioState) {
    const BenchScreen* screen = MakeBoard();
    RunFrames(ioState, *screen, {});
}
BENCHMARK(BM_BoardViews_Steady)->Unit(benchmark::kMillisecond);

// A fight: one character a frame takes a hit (its number, its bar and its hit animation).
void BM_BoardViews_OneHitPerFrame(benchmark::State& ioState) {
    const BenchScreen* screen = MakeBoard();
    std::vector<ChessObj*> charas;
    for (const auto& view : screen->chesses) {
        if (view && view->Source()->AsChara() != nullptr) charas.push_back(view.Get());
    }
    RunFrames(ioState, *screen, [&charas](int iFrame) {
        ChessObj* view = charas[static_cast<size_t>(iFrame) % charas.size()];
        const int maxHP = view->Source()->AsChara()->MaxHP();
        view->HPRefresh(-1, maxHP - 1 - iFrame % 50, maxHP, true, false);
    });
}
BENCHMARK(BM_BoardViews_OneHitPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
