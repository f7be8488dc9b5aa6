#pragma once

// The stage-information button of the story and wild screen: a click shows a tip with the
// stage's boss skill chance, the enemies' strength and the stage modifiers in force. The text is
// built on the first click and kept for the rest of the stage.

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/TipButton.h"
#include "UIFrame/Common/TipsNormal.h"
#include "UIFrame/GameField/Controller/UIEngine.h"

class StageBuffChecker : public Platform::Component, public Platform::PointerHandler, public TipButton {
public:
    StageBuffChecker()
        : PointerHandler(Platform::PointerEventType::Click | Platform::PointerEventType::Down |
                         Platform::PointerEventType::Up) {}

    Platform::Handle<UIEngine> Engine;
    // The stage tip; it lives in the scene and is shown again on every click.
    Platform::Handle<TipsNormal> StgBuffTips;
    // The hold tip's fields and the opening sound come from TipButton.
    // The tip's text has been built.
    bool inited = false;

    static constexpr int kTitleText = 134;
    static constexpr int kSkillRateText = 510;
    static constexpr int kAttackText = 511;
    static constexpr int kHealthText = 512;
    static constexpr int kSpeedText = 513;

    void OnPointerClick(const Platform::PointerEvent& iEvent) override;
    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;

    // The button enlarged and on top, with its one-line tip beside it.
    void Hehe();
    // Sizes the stage tip around its title and text.
    void ResetTips();
    // Hides the stage tip (bound to the tip's close catcher).
    void CloseTips();

    // The tip's text for the engine's stage.
    static std::string StageText(const Velmont::ChessGame::ChessEngine& iEngine);
    // A single-precision number as its default text: up to 7 significant digits, no exponent.
    static std::string FloatText(float iValue);

    static void Fields(Platform::Layout::FieldList<StageBuffChecker>& f) {
        f.Bind("Engine", &StageBuffChecker::Engine).Bind("StgBuffTips", &StageBuffChecker::StgBuffTips);
        TipButton::DeclareFields(f);
        f.Method("Hehe", &StageBuffChecker::Hehe)
            .Method("ResetTips", &StageBuffChecker::ResetTips)
            .Method("CloseTips", &StageBuffChecker::CloseTips);
    }

private:
    void BuildTips();
};
