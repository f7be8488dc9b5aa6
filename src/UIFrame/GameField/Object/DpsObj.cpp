/*
 * Turns one data collector into a meter row. SetData chooses picture and name by the collector's
 * type, then passes damage, cure and armor to SetBar, which sizes its bar through BarLength. The
 * three bars share one scale taken from the battle engine, so their lengths can be compared with
 * each other and with other rows drawn at the same largest value.
 */
#include "UIFrame/GameField/Object/DpsObj.h"

#include <algorithm>
#include <string>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "Config/BuffConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/SkillConfigMgr.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace {

// A name of a row the table lacks reads empty: the meter must not fail over a label.
template <class Mgr>
std::string RowName(int32_t iID) {
    // Contains is asked first so that Get is not called for an id the table lacks.
    const Mgr& rows = Mgr::Instance();
    return rows.Contains(iID) ? rows.Get(iID).Name() : std::string();
}

// The piece picture of a player's character, with the skin the player chose for its line.
std::string CharaSprite(int32_t iID) {
    const uint32_t skin = Velmont::CmnFuncForUI::GetSkinID(iID / 100, iID % 10, true);
    return "UI/Chess/" + (skin == 0 ? std::string("Chara") : "Skins" + std::to_string(skin)) + "/" +
           std::to_string(iID);
}

}  // namespace

// With maxLength 630 and a largest value of 1260, a value of 315 gives 630 * 315 / 1260 = 157.5.
// While the largest value is below 630 the scale stays at 630, so a value of 100 is drawn 100
// units long and early small hits do not fill the bar.
float DpsObj::BarLength(int32_t iValue, int32_t iLargest) const {
    const float scale = std::max(maxLength, static_cast<float>(iLargest));
    // Written as a negation so that a NaN scale is refused along with zero, before the division.
    if (!(scale > 0.0f)) return 0.0f;
    return std::max(0.0f, maxLength * static_cast<float>(iValue) / scale);
}

void DpsObj::SetData(const Velmont::ChessGame::DataCollector& iData) {
    // Without an engine the largest value is 0, and BarLength falls back to maxLength as its
    // scale.
    const int32_t largest = iData.Engine() != nullptr ? iData.Engine()->LargestBattleValue : 0;
    std::string sprite;
    std::string name;
    switch (iData.Type()) {
        case Velmont::DataType::Skill:
            sprite = kSkillIcon;
            name = RowName<SkillConfigMgr>(iData.DataID());
            break;
        case Velmont::DataType::Buff:
            sprite = kBuffIcon;
            name = RowName<BuffConfigMgr>(iData.DataID());
            break;
        case Velmont::DataType::Chara:
        default:
            sprite = CharaSprite(iData.DataID());
            name = RowName<CharaConfigMgr>(iData.DataID());
            break;
    }
    if (Platform::Image* image = ObjImg.Get()) image->SetSpritePath(sprite);
    if (Platform::Text* text = ObjName.Get()) text->SetText(name);
    SetBar(DamageObj, DamageValue, DamageRect, iData.Damage(), largest);
    SetBar(CureObj, CureValue, CureRect, iData.Cure(), largest);
    SetBar(ArmorObj, ArmorValue, ArmorRect, iData.Armor(), largest);
}

void DpsObj::SetBar(const Platform::Handle<Platform::GameObject>& iObj, const Platform::Handle<Platform::Text>& iValue,
                    const Platform::Handle<Platform::GameObject>& iRect, int32_t iAmount, int32_t iLargest) {
    // A zero amount hides the bar, but its text and width are still written, so no old value
    // remains when it is shown again.
    if (Platform::GameObject* bar = iObj.Get()) bar->SetActive(iAmount > 0);
    if (Platform::Text* text = iValue.Get()) text->SetText(std::to_string(iAmount));
    if (Platform::GameObject* rect = iRect.Get()) rect->GetRect().SetWidth(BarLength(iAmount, iLargest));
}
