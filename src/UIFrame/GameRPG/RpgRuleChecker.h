#pragma once

// The rules button of the role-playing screen: a click opens the rules window (filled once with
// the title and nine numbered lines) with a short fade-in; held, the button explains itself.

#include <cstdint>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/TipButton.h"

// One rule line: its number and its text.
class RuleObj : public Platform::Component {
public:
    Platform::Handle<Platform::Text> Number;
    Platform::Handle<Platform::Text> Content;

    static constexpr int kFirstRuleText = 900;

    void SetContent(int iId);

    static void Fields(Platform::Layout::FieldList<RuleObj>& f) {
        f.Bind("Number", &RuleObj::Number).Bind("Content", &RuleObj::Content);
    }
};

class RpgRuleChecker : public Platform::Component, public Platform::PointerHandler, public TipButton {
public:
    RpgRuleChecker();

    Platform::Handle<Platform::Text> Title;
    // Holds the rule lines (a vertical layout).
    Platform::Handle<Platform::GameObject> ContentTrans;
    // A rule line (RuleObj).
    Platform::TemplateRef RuleObj;
    // The rules window.
    Platform::Handle<Platform::CanvasGroup> CanGrp;
    // The hold tip's fields and the opening sound come from TipButton.
    // The frame the window last opened in.
    int64_t resetFrame = -1;
    bool inited = false;

    static constexpr int kTitleText = 900;
    static constexpr int kRuleCount = 9;
    static constexpr float kFadeSpeed = 3.0f;
    static constexpr float kLineSpacing = 15.0f;

    void OnPointerClick(const Platform::PointerEvent& iEvent) override;
    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;

    // Opens the window (what a click does).
    void OpenRules();
    void ResetTips();
    // The held button enlarged and on top, with its tip (bound in the scene to a hold).
    void Hehe();
    // Let go after a hold: the tip closes and the button is back to its size and order.
    void EndHehe();
    // Closes the window (its close button).
    void CloseRules();

    static void Fields(Platform::Layout::FieldList<RpgRuleChecker>& f) {
        f.Bind("Title", &RpgRuleChecker::Title)
            .Bind("ContentTrans", &RpgRuleChecker::ContentTrans)
            .Bind("RuleObj", &RpgRuleChecker::RuleObj)
            .Bind("CanGrp", &RpgRuleChecker::CanGrp);
        TipButton::DeclareFields(f);
        f.Method("OpenRules", &RpgRuleChecker::OpenRules)
            .Method("ResetTips", &RpgRuleChecker::ResetTips)
            .Method("Hehe", &RpgRuleChecker::Hehe)
            .Method("EndHehe", &RpgRuleChecker::EndHehe)
            .Method("CloseRules", &RpgRuleChecker::CloseRules);
    }

protected:
    void Update() override;
};
