#include "UIFrame/GameRPG/UIRPGEngine.h"

proto::GameInput UIRPGEngine::EngineInfo;
