// Frame cost of the 2D framework on its software path: one App::Step (input, timers, updates,
// layout) plus a half-size software render of a 1080 x 2160 design screen.

#include <benchmark/benchmark.h>

#include <string>

#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/LayoutGroup.h"

namespace {

using namespace Platform;

// A flat-coloured rectangle: the cheapest drawable.
class SolidImage : public Graphic {
public:
    void Draw(RenderContext& ioContext, const DrawArgs& iArgs) override { ioContext.FillQuad(WorldQuad(), DrawColor(iArgs)); }
};

// Moves its object a little every frame, so that updates and transforms are part of the cost.
class Drift : public Component {
protected:
    void Update() override {
        const Vec2 p = GetRect().AnchoredPosition();
        GetRect().SetAnchoredPosition({p.x + step_, p.y});
        step_ = -step_;
    }

private:
    float step_ = 1.0f;
};

GameObject* MakeScreen() {
    AppConfig config;
    config.headless = true;
    App::Init(config);
    Random::SeedForTest(1);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    return canvas;
}

void AddImage(GameObject* iParent, int iIndex, bool iPlaced) {
    GameObject* image = GameObject::Create("Image" + std::to_string(iIndex), iParent);
    image->GetRect().SetSizeDelta({96, 96});
    if (iPlaced) {
        image->GetRect().SetAnchoredPosition({Random::Range(-490.0f, 490.0f), Random::Range(-1030.0f, 1030.0f)});
    }
    auto* graphic = image->AddComponent<SolidImage>();
    graphic->SetColor({Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), 0.9f});
    image->AddComponent<Drift>();
}

void RunFrames(benchmark::State& ioState) {
    SoftwareTarget target(540, 1080, 0.5f);
    for (auto _ : ioState) {
        App::Step();
        target.RenderScene();
        benchmark::ClobberMemory();
    }
    App::Shutdown();
}

// 200 translucent images scattered over the screen.
void BM_Frame_200Images(benchmark::State& ioState) {
    GameObject* canvas = MakeScreen();
    for (int i = 0; i < 200; ++i) AddImage(canvas, i, true);
    RunFrames(ioState);
}
BENCHMARK(BM_Frame_200Images)->Unit(benchmark::kMillisecond);

// The same 200 images as cells of a grid layout (a board of tiles), laid out every frame.
void BM_Frame_200ImagesInGrid(benchmark::State& ioState) {
    GameObject* canvas = MakeScreen();
    GameObject* board = GameObject::Create("Board", canvas);
    board->GetRect().SetSizeDelta({1050, 2100});
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({96, 96});
    grid->SetSpacing({9, 9});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 10);
    for (int i = 0; i < 200; ++i) AddImage(board, i, false);
    RunFrames(ioState);
}
BENCHMARK(BM_Frame_200ImagesInGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
