#pragma once

// One floating damage number over a hit piece. The hits of one attacker add up in one number,
// which grows in size and colour with its total and goes away 0.75 s after the last hit.

#include <cstdint>

#include "BackFrame/Common/EngineFwd.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"

class ValueObj : public Platform::Component {
public:
    Platform::Handle<Platform::Text> value;
    // Int "State": 1 small pop, 2 big pop, 0 and 3 the two halves of a repeated pop.
    Platform::Handle<Platform::ParamAnimator> animator;
    // The attacker whose hits it sums; null for hits without one.
    Velmont::ChessGame::CheBase* valueSource = nullptr;
    int32_t sumValue = 0;
    int32_t level_1 = 100;
    int32_t level_2 = 1000;

    static constexpr float kLifeTime = 0.75f;
    static constexpr int kJitterX = 25;
    static constexpr int kJitterY = 10;

    Velmont::ChessGame::CheBase* ValueSource() const { return valueSource; }

    // A new number: a small random offset, the first hit, the pop by size.
    void InitObj(int iValue, Velmont::ChessGame::CheBase* iSource);
    // A further hit of the same attacker: the life starts again and the pop replays.
    void RefreshObj(int iValue);
    void SetValue(int iValue);
    void DestroySelf();

    static void Fields(Platform::Layout::FieldList<ValueObj>& f) {
        f.Bind("value", &ValueObj::value)
            .Bind("animator", &ValueObj::animator)
            .Bind("level_1", &ValueObj::level_1)
            .Bind("level_2", &ValueObj::level_2)
            .Method("DestroySelf", &ValueObj::DestroySelf);
    }
};
