#pragma once

// A headless app with the shipped assets, the build's stand-ins and the game's component types,
// on a 540 x 1080 screen (world pixels are half a design unit, so that positions in pixels and
// in design units tell apart), frames of 1/64 s (exact in binary), the log's errors captured and
// the player's volumes at main 80, effects 50.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShippedApp.h"
#include "PB/GameParameter.h"
#include "Platform/App/App.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Support/TestEnv.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace AnimetorTest {

inline constexpr float kFrame = 1.0f / 64.0f;

class AnimetorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AppConfig config = UITest::ShippedAppConfig(540, 1080, kFrame);
        Platform::App::Init(config);
        Velmont::CmnFuncForUI::ConnectDataToPlatform();
        Velmont::CmnFuncForUI::RegisterComponentTypes();
        Platform::Log::SetSink([this](Platform::Log::Level iLevel, std::string_view iLine) {
            if (iLevel == Platform::Log::Level::Error) errors.emplace_back(iLine);
        });
        GameParameter::Instance().playerData.set_main_vol(80);
        GameParameter::Instance().playerData.set_audio_vol(50);
        canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        canvas->AddComponent<Platform::CanvasScaler>();
    }
    void TearDown() override { Platform::App::Shutdown(); }

    static void Frames(int iCount) {
        for (int i = 0; i < iCount; ++i) Platform::App::Step(kFrame);
    }
    static Platform::NullAudioBackend& Audio() {
        return dynamic_cast<Platform::NullAudioBackend&>(Platform::AudioBackend::Current());
    }
    // An in-memory tone of a known length.
    static Platform::AudioClipPtr Tone(const std::string& iName, float iSeconds) {
        return std::make_shared<const Platform::AudioClip>(iName, Platform::AudioClip::MakeToneWav(iSeconds, 440.0f));
    }
    // An object under the canvas with iCount children.
    Platform::GameObject* ParentWithChildren(int iCount) {
        Platform::GameObject* parent = Platform::GameObject::Create("Effects", canvas);
        for (int i = 0; i < iCount; ++i) Platform::GameObject::Create("Child" + std::to_string(i), parent);
        return parent;
    }
    static Platform::GameObject* LastChild(const Platform::GameObject* iParent) {
        return iParent->ChildCount() > 0 ? iParent->GetChild(iParent->ChildCount() - 1) : nullptr;
    }

    // Declared first: the save folder exists before the game state reads it.
    TestSupport::ScopedDataEnv dataEnv;
    Platform::GameObject* canvas = nullptr;
    std::vector<std::string> errors;
};

}  // namespace AnimetorTest
