#pragma once

// The pop-ups of one piece view: the group size of a merge, the combo counter with its glow,
// the bonus values a merge earned and the rank-up badge. The event players pass the values; each
// pop-up's animator closes it again through SetBoolFalse at the end of its animation.

#include "BackFrame/Common/RsrcType.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Math.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

class ChessInfoCtrler : public Platform::Component {
public:
    // The pop-ups' animators (bool "Show"): group size, combo, bonus.
    Platform::Handle<Platform::ParamAnimator> Complex;
    Platform::Handle<Platform::ParamAnimator> Conflate;
    Platform::Handle<Platform::ParamAnimator> ExtraInfo;
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    Platform::AudioClipPtr RankupClip;
    // Their first child text shows the attack and hit-point bonus.
    Platform::Handle<Platform::GameObject> ATKObj;
    Platform::Handle<Platform::GameObject> HPObj;
    Platform::Handle<Platform::Text> RsrcVale;
    Platform::Handle<Platform::Text> ComplexValue;
    Platform::Handle<Platform::Text> ConfalteValue;
    Platform::Handle<Platform::Image> RankUpImg;
    Platform::Handle<Platform::SkeletonGraphic> ConflateAnime;

    Platform::Color darkRed{79.0f / 255.0f, 0.0f, 0.0f, 1.0f};
    Platform::Color lightRed{253.0f / 255.0f, 79.0f / 255.0f, 80.0f / 255.0f, 1.0f};
    Platform::Color Gold{1.0f, 234.0f / 255.0f, 128.0f / 255.0f, 1.0f};
    Platform::Color Wood{128.0f / 255.0f, 1.0f, 128.0f / 255.0f, 1.0f};
    Platform::Color Iron{128.0f / 255.0f, 212.0f / 255.0f, 1.0f, 1.0f};

    // Combos up to this show the first style, from kLevel3 on the third.
    static constexpr int kLevel1Max = 5;
    static constexpr int kLevel3Min = 10;

    // The combo pop-up; the players pass the merge's combo + 1.
    void SetConflate(int iValue);
    // The bonus pop-up: attack and hit points of a character merge, or the resource gained.
    void SetExtraValue(bool isCharaValue, int iAtkVal, int iHpVal, int iRsrc, Velmont::RsrcType iType);
    void SetRankUp();
    // "Show" false on the animator of this object (bound to the end of an animation).
    void SetBoolFalse();

    static void Fields(Platform::Layout::FieldList<ChessInfoCtrler>& f) {
        f.Bind("Complex", &ChessInfoCtrler::Complex)
            .Bind("Conflate", &ChessInfoCtrler::Conflate)
            .Bind("ExtraInfo", &ChessInfoCtrler::ExtraInfo)
            .Bind("AudioPlayer", &ChessInfoCtrler::AudioPlayer)
            .Bind("RankupClip", &ChessInfoCtrler::RankupClip)
            .Bind("ATKObj", &ChessInfoCtrler::ATKObj)
            .Bind("HPObj", &ChessInfoCtrler::HPObj)
            .Bind("RsrcVale", &ChessInfoCtrler::RsrcVale)
            .Bind("ComplexValue", &ChessInfoCtrler::ComplexValue)
            .Bind("ConfalteValue", &ChessInfoCtrler::ConfalteValue)
            .Bind("RankUpImg", &ChessInfoCtrler::RankUpImg)
            .Bind("ConflateAnime", &ChessInfoCtrler::ConflateAnime)
            .Bind("darkRed", &ChessInfoCtrler::darkRed)
            .Bind("lightRed", &ChessInfoCtrler::lightRed)
            .Bind("Gold", &ChessInfoCtrler::Gold)
            .Bind("Wood", &ChessInfoCtrler::Wood)
            .Bind("Iron", &ChessInfoCtrler::Iron)
            .Method("SetBoolFalse", &ChessInfoCtrler::SetBoolFalse);
    }
};
