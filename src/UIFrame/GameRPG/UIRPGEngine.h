#pragma once

// The role-playing screen. For now the input slot that starting a stage fills and the screen
// reads when its scene is created.

#include "Platform/Core/Component.h"
#include "shared.pb.h"

class UIRPGEngine : public Platform::Component {
public:
    // Written by CmnFuncForUI::StartGame before "GameRPG" loads; survives scene loads.
    static proto::GameInput EngineInfo;
};
