/*
 * Opens and closes the rules window and fades it in. The first opening creates the lines, and
 * later ones reuse them. OpenFaded returns the opening frame, which Update uses to apply the line
 * spacing one frame later while it raises the alpha.
 */
#include "UIFrame/GameRPG/RpgRuleChecker.h"

#include <algorithm>
#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Templates.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/LayoutGroup.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace Cmn = Velmont::CmnFuncForUI;

void RuleObj::SetContent(int iId) {
    if (Number) Number->SetText(std::to_string(iId));
    if (!Content) return;
    // Ids start at 1, so the lines read strings 901 to 909; 900 itself is the title.
    std::string text = Cmn::GetGameString(kFirstRuleText + iId);
    const std::string mark = "\uFF01";
    // The search resumes at the same offset because erasing moves the following text up; two marks
    // in a row are therefore both removed.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) text.erase(at, mark.size());
    Content->SetText(std::move(text));
}

RpgRuleChecker::RpgRuleChecker() : PointerHandler(Platform::PointerEvents::kPress | Platform::PointerEventType::Click) {}

void RpgRuleChecker::OnPointerClick(const Platform::PointerEvent&) { OpenRules(); }
void RpgRuleChecker::OnPointerDown(const Platform::PointerEvent&) {}
void RpgRuleChecker::OnPointerUp(const Platform::PointerEvent&) {}

void RpgRuleChecker::OpenRules() {
    if (!inited) {
        // Set before the lines are made, so a line that fails is not tried again on the next
        // click.
        inited = true;
        if (Title) Title->SetText(Cmn::GetGameString(kTitleText));
        for (int id = 1; id <= kRuleCount; ++id) {
            Platform::GameObject* line = Platform::Instantiate(RuleObj, ContentTrans.Get());
            if (line == nullptr) continue;
            if (auto* rule = line->GetComponent<::RuleObj>()) rule->SetContent(id);
        }
    }
    Platform::CanvasGroup* group = CanGrp.Get();
    resetFrame = OpenFaded(group != nullptr ? group->GetGameObject() : nullptr, group);
}

void RpgRuleChecker::CloseRules() {
    if (CanGrp) CanGrp->GetGameObject()->SetActive(false);
}

void RpgRuleChecker::Update() {
    // Matches a single frame: opened in frame 120, the spacing is set in 121. The initial -1 is
    // excluded by the first test.
    if (resetFrame >= 0 && static_cast<int64_t>(Platform::Time::FrameCount()) == resetFrame + 1) ResetTips();
    if (Platform::CanvasGroup* group = CanGrp.Get(); group != nullptr && group->Alpha() < 1.0f) {
        // At 3 per second a fade from 0 takes about a third of a second; the cap keeps a long
        // frame from passing 1.
        group->SetAlpha(std::min(1.0f, group->Alpha() + kFadeSpeed * Platform::Time::DeltaTime()));
    }
}

void RpgRuleChecker::ResetTips() {
    if (!ContentTrans) return;
    if (auto* layout = ContentTrans->GetComponent<Platform::VerticalLayoutGroup>()) layout->SetSpacing(kLineSpacing);
}

void RpgRuleChecker::Hehe() { ShowHoldTip(GetRect()); }

void RpgRuleChecker::EndHehe() { EndHoldTip(GetRect()); }
