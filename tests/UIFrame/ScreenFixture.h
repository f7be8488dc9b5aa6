#pragma once

// The start and end every screen test shares: a headless app over the shipped assets with the
// build's stand-ins (ShippedApp.h), a fresh temporary save folder, the data layer connected to
// the app, the game's component types, the log's errors captured, frames of the app's fixed
// length, and at the end everything a test can leave process-wide put back, so that tests pass
// in any order. A fixture adds what is its own: tables, clock, seed, language, stand-in scenes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "BackFrame/Common/DataEnv.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Text.h"
#include "ShippedApp.h"
#include "Support/TestEnv.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"

namespace UITest {

// The process-wide state of the game's screens that outlives an app: the design scale of the
// last canvas, the fake clock, the game state and save singletons, the stage inputs the menus
// hand to the play scenes, the text resolver of the Language table and the log sink. The game's
// component types are registered again, since a test may have put a stand-in under a game name.
// (App::Init and App::Shutdown reset the framework's own: scenes, input and its drag threshold,
// time and its scale, random seed, fake clock, resources, services; ScopedDataEnv the data
// layer's: tables, save folder, culture, log, resource root.)
inline void ResetSharedState() {
    CanvasCtrler::ResetForTesting();
    Platform::Clock::ClearFake();
    GameParameter::ResetInstanceForTesting();
    UserManager::ResetInstanceForTesting();
    UIEngine::EngineInfo = proto::GameInput();
    UIRPGEngine::EngineInfo.Clear();
    Platform::Text::SetTextResolver(nullptr);
    Platform::Log::SetSink(nullptr);
    Velmont::CmnFuncForUI::RegisterComponentTypes();
}

inline proto::UserData ReadSaveFile(const std::filesystem::path& iFile) {
    std::ifstream in(iFile, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    proto::UserData data;
    EXPECT_TRUE(data.ParseFromString(bytes.str())) << iFile;
    return data;
}

class ScreenFixture : public ::testing::Test {
protected:
    // Which tables the app starts with.
    enum class Tables {
        Shipped,   // the shipped tables, loaded
        Unloaded,  // none: the scene under test loads them
        AsTheyAre  // whatever the save folder's set-up left (none, for a fresh one)
    };

    ~ScreenFixture() override { RestoreXdgDataHome(); }

    void TearDown() override { StopApp(); }

    // The app on an iWidth x iHeight screen with frames of iFrame seconds; a running one is
    // stopped first.
    void StartApp(int iWidth, int iHeight, float iFrame, Tables iTables) {
        StartApp(ShippedAppConfig(iWidth, iHeight, iFrame), iTables);
    }
    void StartApp(const Platform::AppConfig& iConfig, Tables iTables) {
        StopApp();
        ResetSharedState();
        Platform::App::Init(iConfig);
        appRunning = true;
        if (iTables == Tables::Unloaded) Velmont::ConfigTables::ResetAllForTesting();
        Velmont::CmnFuncForUI::ConnectDataToPlatform();
        Velmont::CmnFuncForUI::RegisterComponentTypes();
        if (iTables == Tables::Shipped) Velmont::ConfigTables::InitAll();
        Platform::Log::SetSink([this](Platform::Log::Level iLevel, std::string_view iLine) {
            if (iLevel == Platform::Log::Level::Error) errors.emplace_back(iLine);
        });
    }
    void StopApp() {
        if (!appRunning) return;
        appRunning = false;
        Platform::App::Shutdown();
        ResetSharedState();
    }

    // XDG_DATA_HOME pointed at the save folder (or iDir) until the test ends. With iGameSave the
    // save goes where the game puts it, under $XDG_DATA_HOME/velmont.
    void UseXdgDataHome(bool iGameSave, const std::optional<std::filesystem::path>& iDir = std::nullopt) {
        if (!xdgChanged) {
            const char* old = std::getenv("XDG_DATA_HOME");
            oldXdg = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
            xdgChanged = true;
        }
        xdgDir = iDir.value_or(dataEnv.DataDir());
        setenv("XDG_DATA_HOME", xdgDir.c_str(), 1);
        gameSave = iGameSave;
        if (iGameSave) Velmont::DataEnv::SetPersistentDataDir({});
    }
    void RestoreXdgDataHome() {
        if (!xdgChanged) return;
        if (oldXdg) {
            setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        xdgChanged = false;
        // The save folder goes back to the test's own, not the player's under the home folder.
        if (gameSave) Velmont::DataEnv::SetPersistentDataDir(dataEnv.DataDir());
        gameSave = false;
    }

    // The save file the game writes.
    std::filesystem::path SaveFile() const {
        return gameSave ? xdgDir / "velmont" / "UserData" / "UserData" : dataEnv.SaveFile();
    }
    // The record as the save file holds it.
    proto::UserData Saved() const { return ReadSaveFile(SaveFile()); }
    static proto::UserData& Record() { return GameParameter::Instance().playerData; }

    // A root canvas of the design screen's scaling.
    static Platform::GameObject* MakeCanvas() {
        Platform::GameObject* object = Platform::GameObject::Create("Canvas");
        object->AddComponent<Platform::Canvas>();
        object->AddComponent<Platform::CanvasScaler>();
        return object;
    }

    // iCount frames of the app's fixed length.
    static void Frames(int iCount) {
        for (int i = 0; i < iCount; ++i) Platform::App::Step();
    }
    // A player's drag: down at iFrom, across onto iTo in iSteps even steps a frame apart, held
    // iHoldFrames more, let go there and iAfterFrames frames for it to land.
    static void DragPointer(Platform::Vec2 iFrom, Platform::Vec2 iTo, int iSteps, int iHoldFrames = 0,
                            int iAfterFrames = 1) {
        Platform::Input::InjectDown(iFrom);
        Frames(1);
        for (int step = 1; step <= iSteps; ++step) {
            Platform::Input::InjectMove(iFrom + (iTo - iFrom) * (static_cast<float>(step) / static_cast<float>(iSteps)));
            Frames(1);
        }
        Frames(iHoldFrames);
        Platform::Input::InjectUp(iTo);
        Frames(iAfterFrames);
    }
    static Platform::NullAudioBackend& Audio() {
        return dynamic_cast<Platform::NullAudioBackend&>(Platform::AudioBackend::Current());
    }
    // The names of the clips played since the records were last cleared.
    static std::vector<std::string> PlayedClips() {
        std::vector<std::string> names;
        for (const auto& play : Audio().Plays()) names.push_back(play.clip);
        return names;
    }
    static std::string T(int iId) { return Velmont::CmnFuncForUI::GetGameString(iId); }

    // Declared first: the save folder exists before the game state reads it.
    TestSupport::ScopedDataEnv dataEnv;
    std::vector<std::string> errors;

private:
    bool appRunning = false;
    bool xdgChanged = false;
    bool gameSave = false;
    std::filesystem::path xdgDir;
    std::optional<std::string> oldXdg;
};

}  // namespace UITest
