/*
 * Registers the animator components with the layout system, pairing each class with a string name.
 * The concrete headers are included because the registration template is instantiated with the
 * classes themselves. A new component of this family needs its header here and a line in the
 * function.
 */
#include "UIFrame/Common/UIComponentTypes.h"

#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Animetor/AnimatorGoBigger.h"
#include "UIFrame/Animetor/AnimatorTurnAround.h"
#include "UIFrame/Animetor/BaseAnimator.h"
#include "UIFrame/Animetor/CanvasShaker.h"
#include "UIFrame/Animetor/EffectAnimator.h"
#include "UIFrame/Animetor/EffectAtkCtrler.h"
#include "UIFrame/Animetor/IndieAnimeCtrler.h"
#include "UIFrame/Animetor/IndieAudioCtrler.h"
#include "UIFrame/Animetor/IndieMoveAnimeCtrler.h"
#include "UIFrame/Animetor/MisslieObj.h"
#include "UIFrame/Animetor/RestStepObj.h"
#include "UIFrame/Animetor/TextAnimator.h"

namespace Velmont::CmnFuncForUI {

void RegisterAnimetorTypes() {
    using Platform::Layout::RegisterComponentType;
    // Each string matches its class name letter for letter, as with MisslieObj. The compiler does
    // not tie the two together, so renaming a class leaves the registered name as it was.
    RegisterComponentType<BaseAnimator>("BaseAnimator");
    RegisterComponentType<AnimatorGoBigger>("AnimatorGoBigger");
    RegisterComponentType<AnimatorTurnAround>("AnimatorTurnAround");
    RegisterComponentType<EffectAnimator>("EffectAnimator");
    RegisterComponentType<EffectAtkCtrler>("EffectAtkCtrler");
    RegisterComponentType<TextAnimator>("TextAnimator");
    RegisterComponentType<CanvasShaker>("CanvasShaker");
    RegisterComponentType<MisslieObj>("MisslieObj");
    RegisterComponentType<RestStepObj>("RestStepObj");
    RegisterComponentType<IndieMoveAnimeCtrler>("IndieMoveAnimeCtrler");
    RegisterComponentType<IndieAnimeCtrler>("IndieAnimeCtrler");
    RegisterComponentType<IndieAudioCtrler>("IndieAudioCtrler");
}

}  // namespace Velmont::CmnFuncForUI
