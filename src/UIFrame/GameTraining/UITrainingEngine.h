#pragma once

// The scripted training stage: builds its own start record and a training engine, and replays the
// engine's events with a reduced player. The script's guide lines appear in the text line instead
// of story scenes, the enemy's landing cell is marked, and there are no cards, adverts, damage
// numbers, experience or career records. The time scale is back to 1 whenever the screen goes.

#include <cstdint>
#include <memory>

#include "BackFrame/ChessFrame/TrainingEngine.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"

class EventPlayer;

class UITrainingEngine : public UIBaseEngine {
public:
    // Wired in the scene.
    // The landing marker (MarkObj) and the layer the markers go in.
    Platform::TemplateRef EnmeyMark;
    Platform::Handle<Platform::GameObject> MarkPanel;
    // Music of the operating and of the battle phase.
    Platform::AudioClipPtr BGM;
    Platform::AudioClipPtr BGMBattle;

    std::unique_ptr<Velmont::ChessGame::TrainingEngine> engine;

    // Text of script step n: kGuideText + n.
    static constexpr int kGuideText = 500;
    static constexpr int32_t kStageID = 1;
    // What follows the event count in the log line of each played event.
    static constexpr const char* kLogMark = "_// 完成事件解析：";

    UITrainingEngine();
    ~UITrainingEngine() override;

    Velmont::ChessGame::TrainingEngine* Engine() const { return engine.get(); }
    Velmont::ChessGame::BaseEngine* GetBoardEngine() override;

    void EventAnalysis() override;

    // The start record of a training run begun at iNow.
    static proto::GameInput MakeInput(const Platform::Clock::DateTime& iNow);

    static void Fields(Platform::Layout::FieldList<UITrainingEngine>& f) {
        UIBaseEngine::DeclareFields(f);
        f.Bind("EnmeyMark", &UITrainingEngine::EnmeyMark)
            .Bind("MarkPanel", &UITrainingEngine::MarkPanel)
            .Bind("BGM", &UITrainingEngine::BGM)
            .Bind("BGMBattle", &UITrainingEngine::BGMBattle)
            .Method("EventAnalysis", &UITrainingEngine::EventAnalysis);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<EventPlayer> player_;
};
