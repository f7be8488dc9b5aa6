/*
 * Fills one offer card and carries out its choice. InitBuffObj has to run first, since a click
 * without a row does nothing. OnClick then splits by row id: a low id is handed to GameParameter
 * together with the stage, a higher one spends a point through ExecuteRPGEffect, which changes the
 * player's stored values and saves them. Either way the panel's callback and the click sound
 * follow.
 */
#include "UIFrame/GameField/Object/StageBuffObj.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "PB/GameParameter.h"
#include "PB/UserManager.h"

namespace {

// The table's values are added to unsigned counters: a sum never wraps either way.
uint32_t AddClamped(uint32_t iValue, int32_t iAdd) {
    // The 64-bit sum holds the true result before it is clamped: 5 + -8 = -3 becomes 0, and
    // 4294967290 + 10 becomes 4294967295.
    const int64_t sum = static_cast<int64_t>(iValue) + iAdd;
    return static_cast<uint32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<uint32_t>::max()));
}

constexpr uint32_t kPassivePointsPerSkill = 100;

}  // namespace

void StageBuffObj::InitBuffObj(Platform::AudioSource* iAudioPlayer, const StageBuffConfig& iStgBuff,
                               Velmont::CmnFuncForUI::MethodSimple iMethod, int32_t iStageID,
                               Velmont::CmnFuncForUI::MethodWithParas iExtraMetod) {
    source = &iStgBuff;
    externalPlayer = iAudioPlayer;
    onClick = std::move(iMethod);
    onClickExtra = std::move(iExtraMetod);
    stageID = iStageID;
    if (Platform::Text* name = BuffName.Get()) name->SetText(iStgBuff.Name());
    if (Platform::Text* des = BuffDes.Get()) des->SetText(iStgBuff.Des());
}

void StageBuffObj::OnClick() {
    if (source == nullptr) return;
    const int32_t id = source->ID();
    if (id < kFirstUpgrade) {
        GameParameter::Instance().SelectStageBuff(static_cast<uint32_t>(id), static_cast<uint32_t>(stageID));
    } else {
        // This runs ahead of the upgrade, so the callback still finds the old points and values.
        if (onClickExtra) onClickExtra({id});
        ExecuteRPGEffect();
    }
    // The callbacks may take this card away (a new offer replaces it); the player is the panel's.
    Platform::AudioSource* player = externalPlayer.Get();
    if (onClick) onClick();
    Velmont::CmnFuncForUI::PlayUIAudio(PressClip, player);
}

void StageBuffObj::ExecuteRPGEffect() {
    if (source == nullptr) return;
    proto::RPGData& data = *GameParameter::Instance().playerData.mutable_rpg_data();
    // The count is unsigned, so taking one from 0 would wrap to a huge number. Without a point
    // nothing is changed or saved, yet OnClick still goes on to its callback and sound.
    if (data.points() == 0) return;
    data.set_points(data.points() - 1);
    const std::vector<int32_t>& paras = source->Paras();
    // Only the row's first parameter is used, and an empty list counts as 0.
    ApplyUpgrade(data, source->ID(), paras.empty() ? 0 : paras.front());
    // Saving last stores the spent point and the raised value together.
    UserManager::Instance().SaveUser();
}

bool StageBuffObj::ApplyUpgrade(proto::RPGData& ioData, int32_t iID, int32_t iValue) {
    switch (iID) {
        case 100: ioData.set_atk(AddClamped(ioData.atk(), iValue)); return true;
        case 101: ioData.set_hp(AddClamped(ioData.hp(), iValue)); return true;
        case 102: ioData.set_spd(AddClamped(ioData.spd(), iValue)); return true;
        case 103: ioData.set_skl_rate(AddClamped(ioData.skl_rate(), iValue)); return true;
        case 104:
            ioData.set_p_skl_pt(AddClamped(ioData.p_skl_pt(), iValue));
            // Reaching the limit gives one skill and empties the counter: 95 + 10 = 105 adds one
            // to p_skl_ct and leaves p_skl_pt at 0, not 5.
            if (ioData.p_skl_pt() >= kPassivePointsPerSkill) {
                ioData.set_p_skl_ct(ioData.p_skl_ct() + 1);
                ioData.set_p_skl_pt(0);
            }
            return true;
        case 105: ioData.set_step_ct(AddClamped(ioData.step_ct(), iValue)); return true;
        case 106: ioData.set_che_atk(AddClamped(ioData.che_atk(), iValue)); return true;
        case 107: ioData.set_che_hp(AddClamped(ioData.che_hp(), iValue)); return true;
        case 108: ioData.set_che_spd(AddClamped(ioData.che_spd(), iValue)); return true;
        default: return false;
    }
}

void StageBuffObj::OnPointerDown(const Platform::PointerEvent&) {
    if (Platform::Image* card = CardImg.Get()) card->SetSpritePath(kPressedSprite);
    Velmont::CmnFuncForUI::PlayUIAudio(EnterClip, AudioPlayer.Get());
}

void StageBuffObj::OnPointerUp(const Platform::PointerEvent&) {
    if (Platform::Image* card = CardImg.Get()) card->SetSpritePath(kCardSprite);
}
