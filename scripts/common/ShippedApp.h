#pragma once

// The headless app of the screen tests and benchmarks: the shipped assets with the build's
// stand-ins, no sound device, a screen of iWidth x iHeight pixels and fixed frames of iFrame seconds.

#include "Platform/App/App.h"

namespace UITest {

inline Platform::AppConfig ShippedAppConfig(int iWidth = 1080, int iHeight = 2160, float iFrame = 1.0f / 60.0f) {
    Platform::AppConfig config;
    config.headless = true;
    config.audio = Platform::AudioOutput::Silent;
    config.assets = VELMONT_ASSETS;
    config.standIns = VELMONT_STANDINS;
    config.headlessWidth = iWidth;
    config.headlessHeight = iHeight;
    config.fixedDeltaTime = iFrame;
    return config;
}

}  // namespace UITest
