/*
 * Lowers the "Show" flag on the object's own ParamAnimator, if it has one.
 */
#include "UIFrame/GameField/Controller/AnimtorCtrler.h"

#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Core/GameObject.h"

void AnimtorCtrler::SetBoolFalse() {
    if (auto* animator = GetComponent<Platform::ParamAnimator>()) animator->SetBool("Show", false);
}
