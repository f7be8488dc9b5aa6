#pragma once

// The role-playing screen over the shipped assets and tables: a 1080 x 2160 headless screen (one
// pixel a design unit), frames of 1/60 s, a fresh save folder, the real role-playing engine built
// by the scene "GameRPG" from the input that the entry panel's start stores, and an empty main
// menu standing in for the menu's scene.

#include <gtest/gtest.h>

#include <string>

#include "BackFrame/ChessFrame/RPGEngine.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Time.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/Text.h"
#include "ScreenFixture.h"
#include "UIFrame/GameRPG/RPGPanelCtrler.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"

namespace RpgTest {

inline constexpr float kFrame = 1.0f / 60.0f;

class RpgFixture : public UITest::ScreenFixture {
protected:
    void SetUp() override {
        StartApp(1080, 2160, kFrame, Tables::Shipped);
        // Stages are seeded from the local time; a fixed time makes every run draw the same offers.
        Platform::Clock::SetFake(Platform::Clock::DateTime{2026, 3, 14, 9, 26, 53});
        Platform::SceneManager::RegisterScene("MainMenu", [](Platform::Scene&) {});
        Record().set_main_vol(80);
        Record().set_audio_vol(50);
        Record().set_bgm_vol(40);
        Record().set_language(proto::SL_English);
    }

    static Platform::GameObject* Find(const std::string& iPath) { return Platform::SceneManager::Current().Find(iPath); }
    static UIRPGEngine* Screen() {
        Platform::GameObject* object = Find("Canvas/Screen");
        return object != nullptr ? object->GetComponent<UIRPGEngine>() : nullptr;
    }
    static bool Shown(const std::string& iPath) {
        Platform::GameObject* object = Find(iPath);
        return object != nullptr && object->ActiveInHierarchy();
    }
    static std::string TextOf(const std::string& iPath) {
        Platform::GameObject* object = Find(iPath);
        if (object == nullptr) return "<missing " + iPath + ">";
        auto* text = object->GetComponent<Platform::Text>();
        return text != nullptr ? text->GetText() : "<no text>";
    }
    // A press and a release on the object's pivot, a frame each.
    static void Tap(const Platform::GameObject* iObject) {
        ASSERT_NE(iObject, nullptr);
        const Platform::Vec3 at = iObject->GetRect().Position();
        Platform::Input::InjectDown(at.x, at.y);
        Frames(1);
        Platform::Input::InjectUp(at.x, at.y);
        Frames(1);
    }

    // Starts a stage as the entry panel's start button does, and waits for the scene.
    static void StartStage(uint32_t iAvatar) {
        Velmont::CmnFuncForUI::StartGame(Record().rpg_data(), iAvatar, RPGPanelCtrler::AvatarCamp(static_cast<int32_t>(iAvatar)));
        Frames(2);
    }
    // Steps until the replay is over and the board responds (or the time runs out).
    static bool RunUntilIdle(float iSeconds = 60.0f) {
        const int frames = static_cast<int>(iSeconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            UIRPGEngine* screen = Screen();
            if (screen != nullptr && screen->Engine() != nullptr && screen->Engine()->Events.empty() &&
                screen->ChessRespond() && !screen->IsInvoking("EventAnalysis")) {
                return true;
            }
            Frames(1);
        }
        return false;
    }
    // A hero strong enough to win any early fight, or one that loses at once.
    static void SetHero(bool iStrong) {
        proto::RPGData& rpg = *Record().mutable_rpg_data();
        rpg.set_atk(iStrong ? 100000u : 1u);
        rpg.set_hp(iStrong ? 1000000u : 1u);
        rpg.set_spd(iStrong ? 3000u : 100u);
    }
};

}  // namespace RpgTest
