#pragma once

// The story and wild screen. For now the input slot that starting a stage fills and the screen
// reads when its scene is created.

#include "Platform/Core/Component.h"
#include "shared.pb.h"

class UIEngine : public Platform::Component {
public:
    // Written by CmnFuncForUI::StartGame before "GameField" loads; survives scene loads.
    static proto::GameInput EngineInfo;
};
