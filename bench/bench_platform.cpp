// Frame cost of the 2D framework on its software path: one App::Step (input, timers, updates,
// layout) plus a half-size software render of a 1080 x 2160 design screen.
//
// Every case also counts the calls of the global operator new made by its frames
// ("allocs_per_frame"); a steady screen (nothing but positions changing) should make none.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/SoftwareTarget.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/Text.h"

#include "BenchSupport.h"

namespace {

using namespace Platform;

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

// Gives its text a new number every frame (a score, a countdown).
class Counter : public Component {
public:
    explicit Counter(std::string iPrefix) : prefix_(std::move(iPrefix)) {}

protected:
    void Update() override { GetComponent<Text>()->SetText(prefix_ + std::to_string(++value_)); }

private:
    std::string prefix_;
    int value_ = 0;
};

const std::array<const char*, 5> kLines{"简体中文 设置", "Русский язык", "English text", "日本語 せってい",
                                        "Español ñ"};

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

// Half of the images show a stand-in sprite, half a plain colour.
void AddImage(GameObject* iParent, int iIndex, bool iPlaced) {
    GameObject* object = GameObject::Create("Image" + std::to_string(iIndex), iParent);
    object->GetRect().SetSizeDelta({96, 96});
    if (iPlaced) {
        object->GetRect().SetAnchoredPosition({Random::Range(-490.0f, 490.0f), Random::Range(-1030.0f, 1030.0f)});
    }
    auto* image = object->AddComponent<Image>();
    if (iIndex % 2 == 0) {
        image->SetSpritePath("UI/Tiles/" + std::to_string(1 + iIndex / 2 % 10));
    } else {
        image->SetColor({Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), Random::Range(0.2f, 1.0f), 0.9f});
    }
    object->AddComponent<Drift>();
}

Text* AddText(GameObject* iParent, int iIndex) {
    GameObject* object = GameObject::Create("Text" + std::to_string(iIndex), iParent);
    object->GetRect().SetSizeDelta({360, 60});
    object->GetRect().SetAnchoredPosition({Random::Range(-340.0f, 340.0f), Random::Range(-1040.0f, 1040.0f)});
    auto* text = object->AddComponent<Text>();
    text->SetFontSize(36);
    text->SetText(kLines[static_cast<size_t>(iIndex) % kLines.size()]);
    if (iIndex % 3 == 0) text->SetOutlineColor(Color::Black());
    object->AddComponent<Drift>();
    return text;
}

// Six panels as the game's screens have them: a masked sliced frame holding eight drifting
// images, some of which stick out of it and are clipped, and a bar filled to a third.
void AddPanels(GameObject* iParent) {
    for (int i = 0; i < 6; ++i) {
        GameObject* panel = GameObject::Create("Panel" + std::to_string(i), iParent);
        panel->GetRect().SetSizeDelta({420, 300});
        const float row = static_cast<float>(i / 2);
        panel->GetRect().SetAnchoredPosition({i % 2 == 0 ? -250.0f : 250.0f, 700.0f - 700.0f * row});
        auto* frame = panel->AddComponent<Image>();
        frame->SetSpritePath("UI/Tiles/" + std::to_string(1 + i));
        frame->SetType(ImageType::Sliced);
        frame->SetBorder({30, 30, 30, 30});
        panel->AddComponent<RectMask>();
        for (int j = 0; j < 8; ++j) {
            GameObject* object = GameObject::Create("Item" + std::to_string(j), panel);
            object->GetRect().SetSizeDelta({96, 96});
            const float x = -200.0f + 57.0f * static_cast<float>(j);
            object->GetRect().SetAnchoredPosition({x, j % 2 == 0 ? 60.0f : -120.0f});
            object->AddComponent<Image>()->SetSpritePath("UI/Tiles/" + std::to_string(1 + j));
            object->AddComponent<Drift>();
        }
        GameObject* bar = GameObject::Create("Bar", panel);
        bar->GetRect().SetSizeDelta({360, 30});
        bar->GetRect().SetAnchoredPosition({0, 120});
        auto* fill = bar->AddComponent<Image>();
        fill->SetSpritePath("UI/Tiles/10");
        fill->SetType(ImageType::Filled);
        fill->SetFillAmount(0.33f);
    }
}

void RunFrames(benchmark::State& ioState) {
    SoftwareTarget target(540, 1080, 0.5f);
    // Warm-up: textures, glyphs and caches made once.
    for (int i = 0; i < 3; ++i) {
        App::Step();
        target.RenderScene();
    }
    Bench::StartCounting();
    for (auto _ : ioState) {
        App::Step();
        target.RenderScene();
        benchmark::ClobberMemory();
    }
    Bench::StopCounting();
    const long long calls = Bench::Allocations();
    ioState.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
    App::Shutdown();
}

// The screen the game has most of the time: 200 images and 50 texts over six masked panels,
// nothing but positions changing. Texts are drawn from their cached pictures.
void BM_Frame_200Images50Texts_Steady(benchmark::State& ioState) {
    GameObject* canvas = MakeScreen();
    AddPanels(canvas);
    for (int i = 0; i < 200; ++i) AddImage(canvas, i, true);
    for (int i = 0; i < 50; ++i) AddText(canvas, i);
    RunFrames(ioState);
}
BENCHMARK(BM_Frame_200Images50Texts_Steady)->Unit(benchmark::kMillisecond);

// The same screen with every text changing every frame: each is laid out and drawn again.
void BM_Frame_200Images50Texts_TextsChanging(benchmark::State& ioState) {
    GameObject* canvas = MakeScreen();
    AddPanels(canvas);
    for (int i = 0; i < 200; ++i) AddImage(canvas, i, true);
    for (int i = 0; i < 50; ++i) {
        Text* text = AddText(canvas, i);
        text->GetGameObject()->AddComponent<Counter>(text->GetText() + " ");
    }
    RunFrames(ioState);
}
BENCHMARK(BM_Frame_200Images50Texts_TextsChanging)->Unit(benchmark::kMillisecond);

// 200 images as cells of a grid layout (a board of tiles), laid out every frame.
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
