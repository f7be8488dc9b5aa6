// A full board of piece views: every cell of a story board (6 x 6) holds a shipped piece view with
// its badges, numbers and hit-point bar, over the shipped board. Each frame is one App::Step
// (input, timers, animators, updates, layout) plus a software render at half the 1080 x 2160
// design size, 540 x 1080.
//
// Cases: the board at rest, and the board of a fight where each frame one character's hit points
// change (its number is laid out and drawn anew). Each counts the calls of the global operator
// new its frames make ("allocs_per_frame"); the board at rest should make none.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/DataEnv.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/ResourceConfigMgr.h"
#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"

#include "BenchSupport.h"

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

struct Board {
    BenchScreen* screen = nullptr;
    std::filesystem::path home;
};

// The app, the tables and a story stage whose every cell holds a piece: characters of ranks 1 to 3
// on the even cells, resources on the others.
Board MakeBoard() {
    Board out;
    out.home = std::filesystem::temp_directory_path() / ("velmont-bench-board-" + std::to_string(::getpid()));
    std::filesystem::create_directories(out.home);
    setenv("XDG_DATA_HOME", out.home.c_str(), 1);
    Velmont::DataEnv::SetPersistentDataDir({});
    Platform::AppConfig config;
    config.headless = true;
    config.audio = Platform::AudioOutput::Silent;
    config.assets = VELMONT_ASSETS;
    config.standIns = VELMONT_STANDINS;
    config.headlessWidth = 540;
    config.headlessHeight = 1080;
    Platform::App::Init(config);
    Velmont::CmnFuncForUI::ConnectDataToPlatform();
    Velmont::CmnFuncForUI::RegisterComponentTypes();
    Platform::Layout::RegisterComponentType<BenchScreen>("BenchScreen");
    Velmont::ConfigTables::InitAll();

    Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
    canvas->AddComponent<Platform::Canvas>();
    canvas->AddComponent<Platform::CanvasScaler>();
    Platform::GameObject* root = Platform::Layout::Instantiate(*Platform::Layout::LoadText(kScreen, "Bench/Board"), canvas);
    out.screen = root->GetComponent<BenchScreen>();
    proto::GameInput input;
    input.set_rand_seed(7);
    input.set_stage_id(100);
    input.set_stage_degree(proto::SD_Eazy);
    out.screen->engine = std::make_unique<ChessEngine>(input);
    ChessEngine& engine = *out.screen->engine;
    std::vector<CheBase*> pieces(engine.allCharas.begin(), engine.allCharas.end());
    pieces.insert(pieces.end(), engine.allRsrcs.begin(), engine.allRsrcs.end());
    for (CheBase* piece : pieces) engine.RemoveChess(piece);
    out.screen->EventAnalysis();
    for (Platform::GameObject* view : out.screen->ChessPanel->Children()) Platform::Destroy(view);
    out.screen->chesses.clear();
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
    out.screen->EventAnalysis();
    // The views' creation animations and the masks' move to their layer are over.
    for (int i = 0; i < 90; ++i) Platform::App::Step(1.0f / 60.0f);
    return out;
}

void Finish(const Board& iBoard) {
    Platform::App::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(iBoard.home, ec);
}

template <class PerFrame>
void RunFrames(benchmark::State& ioState, const Board& iBoard, PerFrame iPerFrame) {
    Platform::SoftwareTarget target(540, 1080, 0.5f);
    // Warm-up: textures, glyphs and caches made once.
    for (int i = 0; i < 5; ++i) {
        iPerFrame(i);
        Platform::App::Step(1.0f / 60.0f);
        target.RenderScene();
    }
    int frame = 5;
    Bench::StartCounting();
    for (auto _ : ioState) {
        iPerFrame(frame++);
        Platform::App::Step(1.0f / 60.0f);
        target.RenderScene();
        benchmark::ClobberMemory();
    }
    Bench::StopCounting();
    const long long calls = Bench::Allocations();
    ioState.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    ioState.counters["views"] = static_cast<double>(iBoard.screen->chesses.size());
}

void BM_BoardViews_Steady(benchmark::State& ioState) {
    const Board board = MakeBoard();
    RunFrames(ioState, board, [](int) {});
    Finish(board);
}
BENCHMARK(BM_BoardViews_Steady)->Unit(benchmark::kMillisecond);

// A fight: one character a frame takes a hit (its number, its bar and its hit animation).
void BM_BoardViews_OneHitPerFrame(benchmark::State& ioState) {
    const Board board = MakeBoard();
    std::vector<ChessObj*> charas;
    for (const auto& view : board.screen->chesses) {
        if (view && view->Source()->AsChara() != nullptr) charas.push_back(view.Get());
    }
    RunFrames(ioState, board, [&charas](int iFrame) {
        ChessObj* view = charas[static_cast<size_t>(iFrame) % charas.size()];
        const int maxHP = view->Source()->AsChara()->MaxHP();
        view->HPRefresh(-1, maxHP - 1 - iFrame % 50, maxHP, true, false);
    });
    Finish(board);
}
BENCHMARK(BM_BoardViews_OneHitPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
