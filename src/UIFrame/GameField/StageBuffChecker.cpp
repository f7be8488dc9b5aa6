/*
 * Fills and shows the stage tip on demand. A click runs BuildTips until it has once succeeded,
 * then enables the tip and hands it to OpenFaded, whose result the tip keeps as its start frame.
 * BuildTips takes the engine from the screen, and StageText joins four value lines and the buff
 * rows into one rich text.
 */
#include "UIFrame/GameField/StageBuffChecker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/StageBuffConfigMgr.h"
#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/UIEngine.h"

namespace {

namespace Cmn = Velmont::CmnFuncForUI;

constexpr const char* kValueOpen = "：<color=#FFB532>";
constexpr const char* kValueClose = "%</color>";

}  // namespace

// The decimals fill the number up to seven significant digits: 112.5 has magnitude 2, so the
// pattern gets four optional decimals; 0.05 has magnitude -2 and gets eight.
std::string StageBuffChecker::FloatText(float iValue) {
    // Zero must leave here, because its log10 is minus infinity and casting that to int is
    // undefined; the same goes for infinities and NaN.
    if (!std::isfinite(iValue) || iValue == 0.0f) return Velmont::FormatNumber(iValue, "0");
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(iValue)))));
    const int decimals = std::max(0, 6 - magnitude);
    return Velmont::FormatNumber(iValue, decimals == 0 ? "0" : "0." + std::string(static_cast<size_t>(decimals), '#'));
}

std::string StageBuffChecker::StageText(const Velmont::ChessGame::ChessEngine& iEngine) {
    std::string text = Cmn::GetGameString(kSkillRateText) + kValueOpen + std::to_string(iEngine.SkillRate) + kValueClose +
                       "\n";
    text += Cmn::GetGameString(kAttackText) + kValueOpen + Velmont::FormatNumber(iEngine.NpcAtkCoe() * 100.0f, "0.##") +
            kValueClose + "\n";
    text += Cmn::GetGameString(kHealthText) + kValueOpen + FloatText(iEngine.NpcHPCoe() * 100.0f) + kValueClose + "\n";
    text += Cmn::GetGameString(kSpeedText) + kValueOpen + FloatText(iEngine.NpcSpdCoe() * 100.0f) + kValueClose;
    const StageBuffConfigMgr& rows = StageBuffConfigMgr::Instance();
    for (int32_t id : iEngine.StageBuffs()) {
        // An id without a row is skipped, so the other buffs are still listed.
        if (!rows.Contains(id)) continue;
        const StageBuffConfig& row = rows.Get(id);
        text += "\n\n<color=#31B9FF>" + row.Name() + "</color>\n" + row.Des();
    }
    return text;
}

void StageBuffChecker::BuildTips() {
    TipsNormal* tip = StgBuffTips.Get();
    const UIEngine* screen = Engine.Get();
    const Velmont::ChessGame::ChessEngine* engine = screen != nullptr ? screen->Engine() : nullptr;
    // Without a stage yet there is nothing to tell; a later click tries again.
    if (tip == nullptr || engine == nullptr) return;
    if (Platform::Text* title = tip->Title.Get()) title->SetText(Cmn::GetGameString(kTitleText));
    if (Platform::Text* content = tip->Content.Get()) content->SetText(StageText(*engine));
    // A stage has no price, so the icon shrinks to nothing and the cost text is switched off.
    if (Platform::Image* icon = tip->RsrcIcon.Get()) icon->GetRect().SetSize({0.0f, 0.0f});
    if (Platform::Text* cost = tip->Cost.Get()) cost->SetEnabled(false);
    // Reached once tip and engine both exist; the early return above leaves the flag false.
    inited = true;
}

void StageBuffChecker::OnPointerClick(const Platform::PointerEvent&) {
    if (!inited) BuildTips();
    TipsNormal* tip = StgBuffTips.Get();
    if (tip == nullptr) {
        OpenFaded(nullptr, nullptr);
        return;
    }
    tip->SetEnabled(true);
    // The tip fades in and sizes itself around its text on the next frame.
    tip->startFrame = static_cast<int>(OpenFaded(tip->GetGameObject(), tip->Canvas.Get()));
}

void StageBuffChecker::OnPointerDown(const Platform::PointerEvent&) {}

void StageBuffChecker::OnPointerUp(const Platform::PointerEvent&) {}

void StageBuffChecker::Hehe() { ShowHoldTip(GetRect()); }

void StageBuffChecker::ResetTips() {
    // The qualified name picks the ResetSize of TipsExtra, whatever TipsNormal declares itself.
    if (TipsNormal* tip = StgBuffTips.Get()) tip->TipsExtra::ResetSize();
}

void StageBuffChecker::CloseTips() {
    if (TipsNormal* tip = StgBuffTips.Get()) tip->GetGameObject()->SetActive(false);
}
