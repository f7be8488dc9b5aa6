#pragma once

// One owned effect of the effect panel: its name, how often it was chosen, and small cards of the
// characters it is for; in the role-playing mode an effect or a skill of the avatar. Held down, it
// explains itself in a detailed tip to its right, with the effect's keywords beside it.

#include <cstdint>
#include <string>

#include "Config/BuffConfig.h"
#include "Config/RPGCmnCfg.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/TipsManager.h"

class EffectSimpleObj : public Platform::Component, public Platform::PointerHandler {
public:
    EffectSimpleObj() : PointerHandler(Platform::PointerEvents::kPress) {}

    // Small character cards, used in child order; each one's first child shows the character.
    Platform::Handle<Platform::GameObject> CharaCardList;
    Platform::Handle<Platform::Image> EffectImg;
    Platform::Handle<Platform::Image> EffectBG;
    Platform::Handle<Platform::Text> EffectName;
    Platform::Handle<Platform::Text> EffectCount;
    Platform::SpritePtr NormalBG;
    Platform::SpritePtr UniqueBG;
    const BuffConfig* source = nullptr;
    // The role-playing row (an RPGEftConfig or a SkillConfig).
    const RPGCmnCfg* rpgSource = nullptr;
    int32_t count = 0;
    Platform::Handle<TipsManager> tips;

    static constexpr const char* kCharaCardBG = "UI/ChessBoard/CharaTypeBG_";
    // Owned effects name the rank-3 look of the characters they are for.
    static constexpr int32_t kRelatedCharaOffset = 20;
    // The tip's distance to the right of the item, in design units.
    static constexpr float kTipsOffset = 450.0f;

    const BuffConfig* Source() const { return source; }
    const RPGCmnCfg* RpgSource() const { return rpgSource; }

    void InitSimpleEffect(const BuffConfig* iEffect, TipsManager* iTips);
    void InitSimpleEffect(const RPGCmnCfg* iEffect, TipsManager* iTips);
    // One more of the same effect; with iCheckAchieve a new career best of equal effects is saved.
    void AddCount(bool iCheckAchieve);
    void ResetPos() {}

    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;

    // The board-piece picture of a character on the player's side, with the player's skin.
    static std::string CharaSpritePath(int32_t iCharaID);
    // Whether a role-playing row is a skill (the Skill table's own row) rather than an effect.
    static bool IsSkill(const RPGCmnCfg* iRow);

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        f.Bind("CharaCardList", &EffectSimpleObj::CharaCardList)
            .Bind("EffectImg", &EffectSimpleObj::EffectImg)
            .Bind("EffectBG", &EffectSimpleObj::EffectBG)
            .Bind("EffectName", &EffectSimpleObj::EffectName)
            .Bind("EffectCount", &EffectSimpleObj::EffectCount)
            .Bind("NormalBG", &EffectSimpleObj::NormalBG)
            .Bind("UniqueBG", &EffectSimpleObj::UniqueBG)
            .Method("ResetPos", &EffectSimpleObj::ResetPos);
    }
    static void Fields(Platform::Layout::FieldList<EffectSimpleObj>& f) { DeclareFields(f); }

protected:
    // The cards of the row's Related characters, as many as CharaCardList has children; with
    // iWithBG each card also gets the back of a unique or a normal effect.
    void SetCharaCards(const BuffConfig& iEffect, bool iWithBG);
    // The keywords' side tips to the right of the open detailed tip.
    void ShowKeywordTips(TipsManager& ioTips) const;
};
