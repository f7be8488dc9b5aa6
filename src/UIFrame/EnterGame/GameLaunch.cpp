/*
 * Hangs two watchers on the main thread, each a function that EveryFrame posts again for as long
 * as it returns true. LogSceneLoads never stops, while AutoLogin ends after its press, once
 * another scene is current. Their state lives in shared pointers because it must outlast the call
 * that started them.
 */
#include "UIFrame/EnterGame/GameLaunch.h"

#include <functional>
#include <memory>
#include <utility>

#include "PB/GameParameter.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/MainThread.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Services/StoreSdk.h"
#include "UIFrame/EnterGame/Ctrler/EnterCtrler.h"

namespace {

// Runs iWork once a frame (in the frame's main-thread phase) for as long as it returns true.
void EveryFrame(std::shared_ptr<std::function<bool()>> iWork) {
    Platform::MainThread::Post([iWork] {
        if ((*iWork)()) EveryFrame(iWork);
    });
}

}  // namespace

EnterCtrler* GameLaunch::FindEnterCtrler() {
    for (Platform::GameObject* root : Platform::SceneManager::Current().Roots()) {
        if (auto* ctrler = root->GetComponentInChildren<EnterCtrler>(true)) return ctrler;
    }
    return nullptr;
}

void GameLaunch::LogSceneLoads() {
    auto seen = std::make_shared<size_t>(Platform::SceneManager::LoadCount());
    EveryFrame(std::make_shared<std::function<bool()>>([seen] {
        const size_t requests = Platform::SceneManager::LoadCount();
        // Waiting until no load is pending makes Current() name the new scene. Two requests
        // finished between checks give one log line.
        if (requests != *seen && !Platform::SceneManager::LoadPending()) {
            *seen = requests;
            Platform::Log::Info(std::string(SceneLoadedLog) + Platform::SceneManager::Current().Name());
        }
        return true;
    }));
}

void GameLaunch::AutoLogin() {
    auto pressed = std::make_shared<bool>(false);
    EveryFrame(std::make_shared<std::function<bool()>>([pressed] {
        if (Platform::SceneManager::Current().Name() != FirstScene) return !*pressed;
        EnterCtrler* ctrler = FindEnterCtrler();
        if (ctrler == nullptr) return true;
        // PolicyAccept also starts the SDK, which the press below depends on.
        if (!GameParameter::Instance().playerData.accept()) ctrler->PolicyAccept();
        // The press is not repeated, even if the login fails and the state returns to Idle.
        if (!*pressed && Platform::StoreSdk::Instance().IsInited() &&
            ctrler->State() == EnterCtrler::LoginState::Idle) {
            ctrler->QuorvLogin();
            *pressed = true;
        }
        return true;
    }));
}
