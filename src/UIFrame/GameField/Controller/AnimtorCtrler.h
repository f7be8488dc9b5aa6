#pragma once

// Closes a one-shot pop-up: bound to the end of its animation, it sets the animator's "Show"
// back to false so that the next "Show" plays it again.

#include "Platform/Core/Component.h"
#include "Platform/Layout/ComponentTypes.h"

class AnimtorCtrler : public Platform::Component {
public:
    void SetBoolFalse();

    static void Fields(Platform::Layout::FieldList<AnimtorCtrler>& f) {
        f.Method("SetBoolFalse", &AnimtorCtrler::SetBoolFalse);
    }
};
