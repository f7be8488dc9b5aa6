#pragma once

// Plays the sound of a menu closing (bound to the close buttons of the menu's panels).

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"

class TestHideMenu : public Platform::Component {
public:
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    Platform::AudioClipPtr ClipHide;

    void AudioHideMenu();

    static void Fields(Platform::Layout::FieldList<TestHideMenu>& f) {
        f.Bind("AudioPlayer", &TestHideMenu::AudioPlayer)
            .Bind("ClipHide", &TestHideMenu::ClipHide)
            .Method("AudioHideMenu", &TestHideMenu::AudioHideMenu);
    }
};
