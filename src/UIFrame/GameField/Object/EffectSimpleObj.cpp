/*
 * Shows an owned effect as a small item with name, background, related characters and a tally, and
 * opens its tips on a press. An item is set up from either a buff row or a general config row, and
 * InitSimpleEffect has to run before AddCount because it resets the tally. Presses use whichever
 * row was stored, the buff row first. SetCharaCards and ShowKeywordTips are also used by the offer
 * card built on this class.
 */
#include "UIFrame/GameField/Object/EffectSimpleObj.h"

#include <algorithm>

#include "Config/SkillConfigMgr.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace {

constexpr Platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void ShowName(const Platform::Handle<Platform::Text>& iText, const std::string& iName, bool iUnique) {
    if (Platform::Text* text = iText.Get()) {
        text->SetText(iName);
        text->SetColor(iUnique ? Velmont::CmnFuncForUI::LightBlue : kWhite);
    }
}

}  // namespace

// For 1213 the skin is looked up with slot 12 and digit 3, on the player's side.
std::string EffectSimpleObj::CharaSpritePath(int32_t iCharaID) {
    const uint32_t skin = Velmont::CmnFuncForUI::GetSkinID(iCharaID / 100, (iCharaID % 100) % 10, true);
    const std::string folder = skin != 0 ? "Skins" + std::to_string(skin) : std::string("Chara");
    return "UI/Chess/" + folder + "/" + std::to_string(iCharaID);
}

// Compares addresses, not just ids, because a row of another table may carry the same id as a
// skill. Contains comes before Get so that an unknown id is answered with false.
bool EffectSimpleObj::IsSkill(const RPGCmnCfg* iRow) {
    const SkillConfigMgr& skills = SkillConfigMgr::Instance();
    return iRow != nullptr && skills.Contains(iRow->ID()) &&
           static_cast<const RPGCmnCfg*>(&skills.Get(iRow->ID())) == iRow;
}

void EffectSimpleObj::InitSimpleEffect(const BuffConfig* iEffect, TipsManager* iTips) {
    count = 1;
    if (Platform::Text* counter = EffectCount.Get()) counter->GetGameObject()->SetActive(false);
    source = iEffect;
    tips = iTips;
    if (iEffect == nullptr) return;
    ShowName(EffectName, iEffect->Name(), iEffect->Unique());
    if (Platform::Image* bg = EffectBG.Get()) bg->SetSprite(iEffect->Unique() ? UniqueBG : NormalBG);
    SetCharaCards(*iEffect, true);
}

void EffectSimpleObj::InitSimpleEffect(const RPGCmnCfg* iEffect, TipsManager* iTips) {
    // The tally and its label are reset even when the row is null, so a reused item does not keep
    // an old number.
    count = 1;
    if (Platform::Text* counter = EffectCount.Get()) counter->GetGameObject()->SetActive(false);
    rpgSource = iEffect;
    tips = iTips;
    if (iEffect == nullptr) return;
    const bool skill = IsSkill(iEffect);
    // A skill row takes the look of a unique effect: light blue name and the unique background.
    ShowName(EffectName, iEffect->Name(), skill);
    if (Platform::Image* bg = EffectBG.Get()) bg->SetSprite(skill ? UniqueBG : NormalBG);
}

void EffectSimpleObj::SetCharaCards(const BuffConfig& iEffect, bool iWithBG) {
    Platform::GameObject* list = CharaCardList.Get();
    if (list == nullptr) return;
    const std::vector<int32_t>& related = iEffect.Related();
    // The smaller of the two counts is used: five related characters on a list with three cards
    // fill three, and the other two are left out. Cards past the count are not touched, so their
    // state comes from the layout.
    const int shown = std::min(static_cast<int>(related.size()), list->ChildCount());
    for (int i = 0; i < shown; ++i) {
        Platform::GameObject* card = list->GetChild(i);
        card->SetActive(true);
        if (iWithBG) {
            if (auto* back = card->GetComponent<Platform::Image>()) {
                back->SetSpritePath(kCharaCardBG + std::string(iEffect.Unique() ? "1" : "2"));
            }
        }
        // The character picture sits on the card's first child; a card without children keeps just
        // its background.
        if (card->ChildCount() == 0) continue;
        if (auto* picture = card->GetChild(0)->GetComponent<Platform::Image>()) {
            picture->SetSpritePath(CharaSpritePath(related[static_cast<size_t>(i)] + kRelatedCharaOffset));
        }
    }
}

void EffectSimpleObj::AddCount(bool iCheckAchieve) {
    ++count;
    // A single effect shows no number; the label appears with "x2".
    if (count > 1) {
        if (Platform::Text* counter = EffectCount.Get()) {
            counter->GetGameObject()->SetActive(true);
            counter->SetText("x" + std::to_string(count));
        }
    }
    if (!iCheckAchieve) return;
    proto::UserCareer* career = GameParameter::Instance().playerData.mutable_career();
    // The career keeps the highest tally reached, and the user is saved just when it is beaten:
    // with a record of 3, a tally of 3 writes nothing and 4 does.
    if (static_cast<uint32_t>(count) > career->most_same_effect_count()) {
        career->set_most_same_effect_count(static_cast<uint32_t>(count));
        UserManager::Instance().SaveUser();
    }
}

void EffectSimpleObj::ShowKeywordTips(TipsManager& ioTips) const {
    if (source == nullptr) return;
    // A keyword is itself the text id of its title, and its explanation lies 100 higher: keyword
    // 205 reads texts 205 and 305.
    for (int32_t keyword : source->Keywords()) {
        ioTips.ActiveExtraTips(Velmont::CmnFuncForUI::GetGameString(keyword),
                               Velmont::CmnFuncForUI::GetGameString(keyword + 100), true);
    }
}

void EffectSimpleObj::OnPointerDown(const Platform::PointerEvent&) {
    TipsManager* manager = tips.Get();
    if (manager == nullptr) return;
    Platform::Vec3 at = GetRect().Position();
    // The offset is in design units, so it is scaled to keep the same distance from the item at
    // other canvas sizes.
    at.x += kTipsOffset * CanvasCtrler::ScaleRate();
    if (source != nullptr) {
        manager->ActiveNormalTips(at, source->Name(), source->Des(), Velmont::RsrcType::None, 0, 0, GetGameObject(),
                                  false, false);
        // Keyword tips follow the main tip, and a general config row has none to add.
        ShowKeywordTips(*manager);
    } else if (rpgSource != nullptr) {
        manager->ActiveNormalTips(at, rpgSource->Name(), rpgSource->Des(), Velmont::RsrcType::None, 0, 0,
                                  GetGameObject(), false, false);
    }
}

void EffectSimpleObj::OnPointerUp(const Platform::PointerEvent&) {
    if (TipsManager* manager = tips.Get()) manager->CloseTips();
}
