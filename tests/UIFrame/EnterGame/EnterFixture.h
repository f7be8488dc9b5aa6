#pragma once

// The shipped start-up scene in a headless app: the shipped assets with the build's stand-ins, a
// 540 x 1080 screen (half a pixel per design unit), frames of 1/64 s, XDG_DATA_HOME pointed at a
// temporary folder (the save file lands where the game puts it), every log line captured, and a
// plain scene standing in for the main menu, which is another screen's.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "BackFrame/Common/DataEnv.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Input/Input.h"
#include "Platform/Services/Compliance.h"
#include "Platform/Services/Login.h"
#include "Platform/Services/StoreSdk.h"
#include "ScreenFixture.h"
#include "UIFrame/EnterGame/Ctrler/EnterCtrler.h"
#include "UIFrame/EnterGame/GameLaunch.h"

namespace EnterTest {

inline constexpr float kFrame = 1.0f / 64.0f;

struct LogLine {
    Platform::Log::Level level;
    std::string text;
};

class EnterFixture : public UITest::ScreenFixture {
protected:
    void SetUp() override { SetUpApp(540, 1080); }

    void SetUpApp(int iWidth, int iHeight) {
        // The game's own rule: $XDG_DATA_HOME/velmont.
        UseXdgDataHome(true);
        StartApp(iWidth, iHeight, kFrame, Tables::AsTheyAre);
        Velmont::DataEnv::SetCultureOverride("en-US");
        Platform::Log::SetSink([this](Platform::Log::Level iLevel, std::string_view iLine) {
            log.push_back({iLevel, std::string(iLine)});
        });
        Platform::SceneManager::RegisterScene("MainMenu", [](Platform::Scene&) {
            Platform::GameObject::Create("MenuStandIn");
        });
    }

    std::optional<proto::UserData> SavedRecord() const {
        std::ifstream in(SaveFile(), std::ios::binary);
        if (!in) return std::nullopt;
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        proto::UserData data;
        if (!data.ParseFromString(bytes)) return std::nullopt;
        return data;
    }

    // A save left by an earlier run.
    void SeedSave(bool iAccept, int iLanguage = proto::SL_English) {
        proto::UserData data = UserManager::NewPlayerRecord("en-US");
        data.set_accept(iAccept);
        data.set_language(static_cast<proto::Language>(iLanguage));
        std::filesystem::create_directories(SaveFile().parent_path());
        std::ofstream out(SaveFile(), std::ios::binary | std::ios::trunc);
        out << data.SerializeAsString();
        ASSERT_TRUE(out.good());
    }

    // Loads the shipped scene as the game does and builds it.
    void StartScene() {
        Platform::SceneManager::LoadScene(GameLaunch::FirstScene);
        Frames(1);
        ctrler = GameLaunch::FindEnterCtrler();
        ASSERT_NE(ctrler, nullptr);
        ctrlerObject = Platform::Handle<Platform::GameObject>(ctrler->GetGameObject());
    }

    static void Frames(int iCount) {
        for (int i = 0; i < iCount; ++i) Platform::App::Step(kFrame);
    }
    // Steps until iDone holds, at most iLimit frames; false when it never did.
    static bool StepUntil(const std::function<bool()>& iDone, int iLimit = 2000) {
        for (int i = 0; i < iLimit; ++i) {
            if (iDone()) return true;
            Frames(1);
        }
        return iDone();
    }

    Platform::GameObject* Object(const std::string& iPath) const {
        Platform::GameObject* found = ctrler->GetGameObject()->Find(iPath);
        EXPECT_NE(found, nullptr) << iPath;
        return found;
    }
    bool NoticeShown() const { return Object("PolicyWindow")->ActiveInHierarchy(); }

    // A press and release at the centre of the object, through the pointer input.
    void Tap(const std::string& iPath) {
        const Platform::Vec3 at = Object(iPath)->GetRect().Position();
        Platform::Input::InjectDown(at.x, at.y);
        Frames(1);
        Platform::Input::InjectUp(at.x, at.y);
        Frames(1);
    }

    // Through the logos and the panel's fade.
    void RunSequence() { ASSERT_TRUE(StepUntil([this] { return ctrler->SequenceDone(); })); }

    bool MenuRequested() const {
        for (const std::string& request : Platform::SceneManager::LoadRequests()) {
            if (request == "MainMenu") return true;
        }
        return false;
    }
    int MenuRequests() const {
        int count = 0;
        for (const std::string& request : Platform::SceneManager::LoadRequests()) count += request == "MainMenu";
        return count;
    }

    // The floating texts shown under the scene's controller, in order; none once the scene is gone.
    std::vector<std::string> FloatingTexts() const {
        std::vector<std::string> texts;
        if (!ctrlerObject) return texts;
        for (Platform::GameObject* child : ctrlerObject->Children()) {
            if (child->Name() != "SimpleInfo") continue;
            if (auto* text = child->Find("Content")->GetComponent<Platform::Text>()) texts.push_back(text->GetText());
        }
        return texts;
    }

    bool Logged(Platform::Log::Level iLevel, const std::string& iText) const {
        for (const LogLine& line : log) {
            if (line.level == iLevel && line.text == iText) return true;
        }
        return false;
    }

    // Valid until the scene is left (a pass loads the menu at the end of its frame).
    EnterCtrler* ctrler = nullptr;
    Platform::Handle<Platform::GameObject> ctrlerObject;
    std::vector<LogLine> log;
};

}  // namespace EnterTest
