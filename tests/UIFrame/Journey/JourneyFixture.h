#pragma once

// A player's whole journey through the shipped game in one headless app after another, all on
// one save folder (XDG_DATA_HOME): each start runs the real scenes from the start-up scene on,
// driven only by presses and drags on what the scene shows; the controllers are only read. The
// story player of StoryDriver plays the story and wild stages; the clock is fixed, so every
// stage draws from the same seed.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../GameField/StoryDriver.h"
#include "BackFrame/Common/DataEnv.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Input/Input.h"
#include "ScreenFixture.h"
#include "UIFrame/Common/ConfirmBoxCtrler.h"
#include "UIFrame/Common/DramaCtrler.h"
#include "UIFrame/EnterGame/Ctrler/EnterCtrler.h"
#include "UIFrame/EnterGame/GameLaunch.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"
#include "UIFrame/MainMenu/Ctrler/MenuCtrler.h"

namespace JourneyTest {

inline constexpr float kFrame = StoryTest::kFrame;

class JourneyFixture : public StoryTest::StoryDriver {
protected:
    void SetUp() override {
        width = 540;
        height = 1080;
        UseXdgDataHome(true);
    }
    void TearDown() override { Stop(); }

    // A start of the game as its executable makes it: nothing but the save folder is kept from
    // an earlier start.
    void Start() {
        Velmont::DataEnv::SetPersistentDataDir({});
        StartApp(width, height, kFrame, Tables::Unloaded);
        // The stage seeds come from the local time.
        Platform::Clock::SetFake(Platform::Clock::DateTime{2026, 5, 2, 10, 15, 0});
        Velmont::DataEnv::SetCultureOverride("en-US");
        Platform::Input::SetDragThreshold(8.0f);
        running = true;
        Platform::SceneManager::LoadScene(GameLaunch::FirstScene);
        Frames(1);
    }
    void Stop() {
        if (!running) return;
        StopApp();
        screen = nullptr;
        running = false;
    }

    static std::string SceneName() { return Platform::SceneManager::Current().Name(); }
    static Platform::GameObject* Find(const std::string& iPath) { return Platform::SceneManager::Current().Find(iPath); }
    // The first object of that name under iRoot (itself included), depth first.
    static Platform::GameObject* Named(Platform::GameObject* iRoot, const std::string& iName) {
        if (iRoot == nullptr) return nullptr;
        if (iRoot->Name() == iName) return iRoot;
        for (Platform::GameObject* child : iRoot->Children()) {
            if (Platform::GameObject* found = Named(child, iName)) return found;
        }
        return nullptr;
    }
    static bool Shown(const Platform::GameObject* iObject) { return iObject != nullptr && iObject->ActiveInHierarchy(); }

    static bool StepUntil(const std::function<bool()>& iDone, float iSeconds) {
        const int frames = static_cast<int>(iSeconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            if (iDone()) return true;
            Frames(1);
        }
        return iDone();
    }
    // A press and release on the middle of an object the player sees, which must be what the
    // pointer meets there.
    static void Press(Platform::GameObject* iObject, const std::string& iWhat) {
        ASSERT_NE(iObject, nullptr) << iWhat;
        ASSERT_TRUE(iObject->ActiveInHierarchy()) << iWhat << " is hidden";
        const Platform::Vec2 at = Middle(iObject);
        Platform::GameObject* hit = Platform::Input::Raycast(at);
        bool inside = false;
        for (Platform::GameObject* o = hit; o != nullptr && !inside; o = o->Parent()) inside = o == iObject;
        ASSERT_TRUE(inside) << iWhat << " is covered by " << (hit != nullptr ? hit->Name() : std::string("nothing"));
        Tap(at);
    }
    void PressPath(const std::string& iPath) { Press(Find(iPath), iPath); }

    // Reads a story scene of a dialogue panel to its end, a tap each time a line is written out.
    // The panel may go with its scene when the scene's end starts a stage.
    static bool ReadDrama(Platform::Handle<DramaCtrler> iDrama, float iSeconds = 120.0f) {
        if (!iDrama) return false;
        int since = 0;
        return StepUntil(
            [&] {
                if (!iDrama || !iDrama->GetGameObject()->ActiveSelf()) return true;
                if (!iDrama->Showing() && ++since >= 10) {
                    since = 0;
                    Tap(Middle(iDrama->GetGameObject()));
                }
                return false;
            },
            iSeconds);
    }

    // The scene iName built and its first frames run.
    static bool ReachScene(const std::string& iName, float iSeconds = 30.0f) {
        return StepUntil([&] { return SceneName() == iName && Find("Canvas") != nullptr; }, iSeconds);
    }
    MenuCtrler* Menu() const {
        Platform::GameObject* canvas = Find("Canvas");
        return canvas != nullptr ? canvas->GetComponent<MenuCtrler>() : nullptr;
    }
    // The story and wild screen of the current scene, for the story player.
    bool TakeScreen() {
        Platform::GameObject* object = Find("Canvas/Screen");
        screen = object != nullptr ? object->GetComponent<UIEngine>() : nullptr;
        return screen != nullptr;
    }
    // The open confirm box anywhere in the scene, confirmed by a press.
    bool ConfirmOpenBox() {
        Frames(2);
        for (Platform::GameObject* root : Platform::SceneManager::Current().Roots()) {
            for (ConfirmBoxCtrler* box : root->GetComponentsInChildren<ConfirmBoxCtrler>()) {
                if (!box->GetGameObject()->ActiveInHierarchy()) continue;
                Frames(20);
                Press(box->BtnConfirm->GetGameObject(), "the confirm box's confirmation");
                return true;
            }
        }
        return false;
    }
    bool HasStory(const proto::UserData& iData, uint32_t iStory) const {
        for (uint32_t story : iData.stories()) {
            if (story == iStory) return true;
        }
        return false;
    }
    std::string FirstError() const { return errors.empty() ? std::string() : errors.front(); }

    bool running = false;
};

}  // namespace JourneyTest
