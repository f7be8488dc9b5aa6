#pragma once

// A headless app with the shipped assets, the build's stand-ins and the game's component types,
// on a 540 x 1080 screen (world pixels are half a design unit, so that positions in pixels and
// in design units tell apart), frames of 1/64 s (exact in binary), the log's errors captured and
// the player's volumes at main 80, effects 50.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/GameObject.h"
#include "ScreenFixture.h"

namespace AnimetorTest {

inline constexpr float kFrame = 1.0f / 64.0f;

class AnimetorFixture : public UITest::ScreenFixture {
protected:
    void SetUp() override {
        StartApp(540, 1080, kFrame, Tables::AsTheyAre);
        Record().set_main_vol(80);
        Record().set_audio_vol(50);
        canvas = MakeCanvas();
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

    Platform::GameObject* canvas = nullptr;
};

}  // namespace AnimetorTest
