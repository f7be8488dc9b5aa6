#pragma once

// A marker component of the play scenes' statistics panel; it has no fields and does nothing.

#include "Platform/Core/Component.h"

class StatisticCtrler : public Platform::Component {};
