#include "UIFrame/GameField/Controller/UIEngine.h"

proto::GameInput UIEngine::EngineInfo;
