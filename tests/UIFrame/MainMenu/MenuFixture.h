#pragma once

// The shipped main menu scene in a headless app: the shipped assets with the build's stand-ins,
// a fresh save folder, no tables loaded (the menu loads them), English texts, frames of 1/64 s.
// The play scenes are stand-ins that build nothing, so that a started stage can be seen as the
// scene it asks for. A test prepares the player record, then opens the menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Input/Input.h"
#include "ScreenFixture.h"
#include "UIFrame/Animetor/TextAnimator.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/MainMenu/Ctrler/MenuCtrler.h"

namespace MenuTest {

inline constexpr float kFrame = 1.0f / 64.0f;
// The continue buttons' label, which their progress follows.
inline constexpr int kContinueText = 207;

class MenuFixture : public UITest::ScreenFixture {
protected:
    void SetUp() override { StartApp(540, 1080); }

    void StartApp(int iWidth, int iHeight) {
        ScreenFixture::StartApp(iWidth, iHeight, kFrame, Tables::Unloaded);
        for (const char* scene : {"GameField", "GameTraining", "GameRPG"}) {
            Platform::SceneManager::RegisterScene(scene, [](Platform::Scene&) {});
        }
        proto::UserData& data = Record();
        data.set_language(proto::SL_English);
        // A player who has been asked for a name; the prompt's own tests ask again.
        data.set_first_rename(true);
    }

    // Builds the menu and runs its creation, including the progress texts' refresh 0.1 s later.
    void Open() {
        Platform::SceneManager::LoadScene("MainMenu");
        Frames(1);
        Platform::GameObject* canvas = Platform::SceneManager::Current().Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        menu = canvas->GetComponent<MenuCtrler>();
        ASSERT_NE(menu, nullptr);
        Frames(10);
    }
    // Lets the menus settle and the input blocker go (0.7 s).
    static void Settle() { Frames(50); }

    // An object of the scene by its path from the canvas ("Panels/Settings").
    static Platform::GameObject* Obj(const std::string& iPath) {
        const std::string path = iPath.empty() ? "Canvas" : "Canvas/" + iPath;
        Platform::GameObject* found = Platform::SceneManager::Current().Find(path);
        EXPECT_NE(found, nullptr) << iPath;
        return found;
    }
    template <class T>
    static T* Get(const std::string& iPath) {
        Platform::GameObject* object = Obj(iPath);
        T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << iPath;
        return component;
    }
    static void Tap(const Platform::GameObject* iObject) {
        ASSERT_NE(iObject, nullptr);
        ASSERT_TRUE(iObject->ActiveInHierarchy()) << iObject->Name();
        const Platform::Vec3 at = iObject->GetRect().Position();
        Platform::Input::InjectDown(at.x, at.y);
        Frames(1);
        Platform::Input::InjectUp(at.x, at.y);
        Frames(1);
    }

    bool SaveExists() const { return std::filesystem::exists(dataEnv.SaveFile()); }

    static bool Played(const Platform::AudioClipPtr& iClip) {
        for (const auto& play : Audio().Plays()) {
            if (iClip && play.clipPtr == iClip) return true;
        }
        return false;
    }
    // The last scene asked for, or "" when none was asked for since the menu opened.
    std::string Requested() const {
        const std::vector<std::string>& loads = Platform::SceneManager::LoadRequests();
        return Platform::SceneManager::LoadCount() > loadsAtOpen ? loads.back() : std::string();
    }
    void MarkLoads() { loadsAtOpen = Platform::SceneManager::LoadCount(); }

    // Floating texts made under the canvas (refusals), by their text.
    static std::vector<std::string> FloatingTexts() {
        std::vector<std::string> texts;
        for (const Platform::GameObject* child : Obj("")->Children()) {
            const auto* animator = child->GetComponent<TextAnimator>();
            if (animator != nullptr && animator->Content) texts.push_back(animator->Content->GetText());
        }
        return texts;
    }

    MenuCtrler* menu = nullptr;
    size_t loadsAtOpen = 0;
};

}  // namespace MenuTest
