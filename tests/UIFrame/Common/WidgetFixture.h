#pragma once

// A headless app for the widget and tip tests: the shipped assets and tables, the build's
// stand-ins and the game's component types, on a 540 x 1080 screen (half a pixel per design unit,
// so that pixels and design units tell apart), frames of 1/64 s, errors of the log captured, a
// fresh save folder and a root canvas.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "ScreenFixture.h"

namespace WidgetTest {

inline constexpr float kFrame = 1.0f / 64.0f;
inline constexpr int kScreenWidth = 540;
inline constexpr int kScreenHeight = 1080;
// Pixels per design unit on that screen.
inline constexpr float kScale = 0.5f;

class WidgetFixture : public UITest::ScreenFixture {
protected:
    void SetUp() override {
        StartApp(kScreenWidth, kScreenHeight, kFrame, Tables::Shipped);
        Record().set_main_vol(80);
        Record().set_audio_vol(50);
        Record().set_language(proto::SL_English);
        canvas = MakeCanvas();
    }

    static Platform::AudioClipPtr Tone(const std::string& iName, float iSeconds = 0.2f) {
        return std::make_shared<const Platform::AudioClip>(iName, Platform::AudioClip::MakeToneWav(iSeconds, 440.0f));
    }
    // An object that catches the pointer, iSize design units, centred at a design-unit offset
    // from the centre of iParent.
    static Platform::GameObject* Block(const std::string& iName, Platform::GameObject* iParent, Platform::Vec2 iAt,
                                       Platform::Vec2 iSize = {100.0f, 100.0f}) {
        Platform::GameObject* object = Platform::GameObject::Create(iName, iParent);
        object->GetRect().SetAnchoredPosition(iAt);
        object->GetRect().SetSize(iSize);
        object->AddComponent<Platform::Image>();
        return object;
    }
    // Where an object's pivot is on the screen, in pixels.
    static Platform::Vec2 ScreenPoint(const Platform::GameObject* iObject) {
        return iObject->GetRect().Position().XY();
    }
    static void Press(const Platform::GameObject* iObject) {
        Platform::Input::InjectDown(ScreenPoint(iObject));
        Frames(1);
    }
    static void Release(const Platform::GameObject* iObject) {
        Platform::Input::InjectUp(ScreenPoint(iObject));
        Frames(1);
    }
    static void Click(const Platform::GameObject* iObject) {
        Press(iObject);
        Release(iObject);
    }

    Platform::GameObject* canvas = nullptr;
};

}  // namespace WidgetTest
