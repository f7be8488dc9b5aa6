#pragma once

// A headless app for the result panel, the damage meter and the stage panels: the shipped assets
// and tables, the build's stand-ins and the game's component types, on a 540 x 1080 screen (half a
// pixel per design unit), frames of 1/64 s, errors of the log captured, a fresh save folder, a
// root canvas, and stand-in scenes for the loads the panels ask for. Engines are the real ones,
// built from the shipped tables on the game state's record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/BattleEvent.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Input/Input.h"
#include "ScreenFixture.h"

namespace ResultTest {

inline constexpr float kFrame = 1.0f / 64.0f;
inline constexpr int kScreenWidth = 540;
inline constexpr int kScreenHeight = 1080;
// Pixels per design unit on that screen.
inline constexpr float kScale = 0.5f;

class ResultFixture : public UITest::ScreenFixture {
protected:
    void SetUp() override {
        StartApp(kScreenWidth, kScreenHeight, kFrame, Tables::Shipped);
        // The scenes the panels load are other slices' screens: empty ones stand in.
        for (const char* scene : {"MainMenu", "GameField", "GameRPG"}) {
            Platform::SceneManager::RegisterScene(scene, [](Platform::Scene&) {});
        }
        Record().set_main_vol(80);
        Record().set_audio_vol(50);
        Record().set_bgm_vol(40);
        Record().set_language(proto::SL_English);
        canvas = MakeCanvas();
    }

    static void Save() { UserManager::Instance().SaveUser(); }
    // A press and a release on the object's pivot, a frame each.
    static void Tap(const Platform::GameObject* iObject) {
        const Platform::Vec3 at = iObject->GetRect().Position();
        Platform::Input::InjectDown(at.x, at.y);
        Frames(1);
        Platform::Input::InjectUp(at.x, at.y);
        Frames(1);
    }

    // A story or wild stage's engine on the game state's record.
    static std::unique_ptr<Velmont::ChessGame::ChessEngine> StoryEngine(uint32_t iStage, proto::StageDegree iDegree,
                                                                        const std::vector<uint32_t>& iBuffs = {}) {
        proto::GameInput input;
        input.set_rand_seed(20240305u);
        input.set_stage_id(iStage);
        input.set_stage_degree(iDegree);
        for (uint32_t buff : iBuffs) input.add_stage_buffs(buff);
        if (iStage >= 1000) {
            for (uint32_t chara : {110u, 211u, 112u}) input.add_chara_list(chara);
            for (uint32_t building : {100u, 101u, 102u, 201u, 202u}) input.add_building_list(building);
        }
        return std::make_unique<Velmont::ChessGame::ChessEngine>(input);
    }
    // Takes every character of the player off the board and fights: the stage is lost.
    static void LoseBattle(Velmont::ChessGame::ChessEngine& ioEngine) {
        const std::vector<Velmont::ChessGame::CheChara*> charas = ioEngine.allCharas;
        for (Velmont::ChessGame::CheChara* chara : charas) ioEngine.RemoveChess(chara);
        ioEngine.GoBattle();
    }
    // The won flags of the engine's GameResult events, in order.
    static std::vector<bool> Results(const Velmont::ChessGame::BaseEngine& iEngine) {
        std::vector<bool> won;
        for (const Velmont::BattleEvent& event : iEngine.Events) {
            if (event.Type() == Velmont::BtlEvtType::GameResult) won.push_back(event.Get<bool>(0));
        }
        return won;
    }

    Platform::GameObject* canvas = nullptr;
};

}  // namespace ResultTest
