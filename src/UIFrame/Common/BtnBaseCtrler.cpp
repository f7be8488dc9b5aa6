/*
 * Answers a press with one reaction, a sound and a delayed tip, and takes them back on release.
 * held_ links the two ends: a press sets it, and a release or the button being disabled clears it,
 * whichever comes first, so the later one does nothing. This matters because Scale, Vertical,
 * Horizontal and Rotate change the rect relative to its current state and keep no record of the
 * original.
 */
#include "UIFrame/Common/BtnBaseCtrler.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace {

// Invoke and CancelInvoke refer to the pending tip by this string, so both must be given the same
// one.
constexpr const char* kHoldCall = "Hehe";
constexpr float kMinScaleFactor = 0.01f;

constexpr Platform::Color kPressedTextColor{255.0f / 255.0f, 212.0f / 255.0f, 0.0f, 1.0f};
constexpr Platform::Color kReleasedTextColor{163.0f / 255.0f, 163.0f / 255.0f, 163.0f / 255.0f, 1.0f};

void Show(const Platform::Handle<Platform::Image>& iImage, bool iShown) {
    if (Platform::Image* image = iImage.Get()) image->SetEnabled(iShown);
}

}  // namespace

std::vector<std::pair<std::string_view, Velmont::BtnReactionType>> BtnBaseCtrler::ReactionNames() {
    using Velmont::BtnReactionType;
    // DeclareFields hands these strings to the "BtnPress" choice, so a changed name, even the
    // spelling of "AvtiveImg", no longer matches data written with the old one.
    return {{"None", BtnReactionType::None},         {"ChangeImg", BtnReactionType::ChangeImg},
            {"AvtiveImg", BtnReactionType::AvtiveImg}, {"Effect", BtnReactionType::Effect},
            {"Scale", BtnReactionType::Scale},       {"Vertical", BtnReactionType::Vertical},
            {"Horizontal", BtnReactionType::Horizontal}, {"Rotate", BtnReactionType::Rotate},
            {"ChgImgAndColor", BtnReactionType::ChgImgAndColor}};
}

bool BtnBaseCtrler::HasTips() const { return BtnDes > 0 && static_cast<bool>(TipsMgr); }

void BtnBaseCtrler::OnPointerDown(const Platform::PointerEvent&) {
    held_ = true;
    ExecuteReaction(true);
    PlayAudio(AudioPress);
    if (HasTips()) Invoke(kHoldCall, kHoldTime, [this] { Hehe(); });
}

void BtnBaseCtrler::OnPointerUp(const Platform::PointerEvent&) {
    if (!held_) return;
    held_ = false;
    ExecuteReaction(false);
    PlayAudio(AudioUp);
    if (HasTips()) EndTips();
}

void BtnBaseCtrler::OnDisable() {
    if (!held_) return;
    held_ = false;
    ExecuteReaction(false);
    // Cancelled outside the HasTips check, so the pending call goes even when BtnDes or TipsMgr
    // changed during the hold.
    CancelInvoke(kHoldCall);
    if (HasTips()) EndTips();
}

void BtnBaseCtrler::EndTips() {
    CancelInvoke(kHoldCall);
    EndHoldTip(GetRect());
}

void BtnBaseCtrler::Hehe() {
    // Without a tip to show the button stays as it is.
    if (!HasTips()) return;
    ShowHoldTip(GetRect());
}

void BtnBaseCtrler::PlayAudio(const Platform::AudioClipPtr& iClip) {
    if (!iClip) return;
    if (Platform::AudioSource* player = AudioPlayer.Get()) Velmont::CmnFuncForUI::PlayUIAudio(iClip, player);
}

void BtnBaseCtrler::ExecuteReaction(bool iPressed) {
    using Velmont::BtnReactionType;
    Platform::Rect& rect = GetRect();
    const float value = static_cast<float>(PressValue);
    switch (BtnPress) {
        case BtnReactionType::ChangeImg:
        case BtnReactionType::ChgImgAndColor:
            // Release sets a fixed end state, BtnImg on and BGImg off, instead of restoring what
            // was enabled before the press.
            Show(BtnImg, !iPressed);
            Show(BGImg, iPressed);
            if (BtnPress == BtnReactionType::ChgImgAndColor) {
                if (Platform::Text* text = BtnText.Get()) {
                    text->SetColor(iPressed ? kPressedTextColor : kReleasedTextColor);
                }
            }
            break;
        case BtnReactionType::AvtiveImg:
            Show(BGImg, iPressed);
            break;
        case BtnReactionType::Scale: {
            // A percentage of 0 or less names no size: such a button keeps its scale rather than
            // blowing up on release or shrinking a hundredfold with every press.
            if (PressValue <= 0) break;
            // With a PressValue of 80 the press multiplies the scale by 0.8 and the release by 100
            // / 80 = 1.25, which together give 1 again.
            const float factor = std::max(iPressed ? value / 100.0f : 100.0f / value, kMinScaleFactor);
            rect.SetLocalScale(rect.LocalScale() * factor);
            break;
        }
        case BtnReactionType::Vertical: {
            Platform::Vec3 position = rect.LocalPosition();
            // A value of 10 adds 10 to y on press and takes 10 off on release, so a PressValue
            // edited while held would leave an offset.
            position.y += iPressed ? value : -value;
            rect.SetLocalPosition(position);
            break;
        }
        case BtnReactionType::Horizontal: {
            Platform::Vec3 position = rect.LocalPosition();
            position.x += iPressed ? value : -value;
            rect.SetLocalPosition(position);
            break;
        }
        case BtnReactionType::Rotate:
            rect.RotateZ(iPressed ? value : -value);
            break;
        case BtnReactionType::None:
        case BtnReactionType::Effect:
        default:
            break;
    }
}
