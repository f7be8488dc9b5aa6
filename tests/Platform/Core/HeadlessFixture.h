#pragma once

// A fresh headless app per test (1080 x 2160 screen, 1/60 s frames) with the log captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"

namespace PlatformTest {

class HeadlessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AppConfig config;
        config.headless = true;
        Platform::App::Init(config);
        Platform::Log::SetSink([this](Platform::Log::Level iLevel, std::string_view iLine) {
            (iLevel == Platform::Log::Level::Error ? errors : infos).emplace_back(iLine);
        });
    }
    void TearDown() override { Platform::App::Shutdown(); }

    static void Frames(int iCount, float iDelta = 1.0f / 60.0f) {
        for (int i = 0; i < iCount; ++i) Platform::App::Step(iDelta);
    }

    // A root canvas scaled to the design resolution by width.
    static Platform::GameObject* MakeCanvas(const std::string& iName = "Canvas") {
        Platform::GameObject* canvas = Platform::GameObject::Create(iName);
        canvas->AddComponent<Platform::Canvas>();
        canvas->AddComponent<Platform::CanvasScaler>();
        return canvas;
    }

    std::vector<std::string> infos;
    std::vector<std::string> errors;
};

}  // namespace PlatformTest
