#pragma once

// The view of one piece on the board: picture, badges, numbers and hit-point bar, the press and
// drag reactions, the animated move, and the short animations and sounds of attacks, hits,
// cures, rank-ups, armour, stealth, shakes and buff timings.

#include <cstdint>
#include <string>

#include "BackFrame/Common/BattleEvent.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Anim/SkeletonData.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Math.h"
#include "UIFrame/Common/BarCtrler.h"
#include "UIFrame/GameField/Object/ChessSimpleObj.h"

class ChessInfoCtrler;

class ChessObj : public ChessSimpleObj {
public:
    ChessObj();

    // Wired in the view template.
    Platform::Handle<Platform::Text> Rank;
    Platform::Handle<Platform::Text> Atk;
    Platform::Handle<Platform::Text> HP;
    // "+" armour, or empty.
    Platform::Handle<Platform::Text> Armor;
    // Area frame; hidden for every piece of these boards.
    Platform::Handle<Platform::Image> RangeImg;
    Platform::Handle<Platform::Image> StealthImg;
    // Base plate in the side's colour; its canvas group decides whether the view catches the
    // pointer.
    Platform::Handle<Platform::Image> BGImg;
    Platform::Handle<Platform::Image> TimingImg;
    // Bools "Create", "Enter", "Attack", "AttackSp", "BeenHit", "Destroy", "SupplyAnime".
    Platform::Handle<Platform::ParamAnimator> AnimeCtrler;
    // Bool "Start".
    Platform::Handle<Platform::ParamAnimator> TimingAnimeCtrler;
    // One-shot effect animations.
    Platform::Handle<Platform::GameObject> EA_Mgr;
    // Named, lasting animations.
    Platform::Handle<Platform::GameObject> Effects;
    // Floating damage numbers.
    Platform::Handle<Platform::GameObject> Values;
    // Badge of a supply's range bonus.
    Platform::Handle<Platform::GameObject> IconS2;
    Platform::TemplateRef SkillName;
    // Attack light (EffectAtkCtrler).
    Platform::TemplateRef Effect_New;
    // One-shot effect animation (IndieAnimeCtrler).
    Platform::TemplateRef BeenHitObj;
    Platform::TemplateRef ValueObj;
    Platform::Handle<BarCtrler> HPBar;
    Platform::Handle<::ChessInfoCtrler> ChessInfo;
    Platform::Handle<Platform::SkeletonGraphic> TheSameChess;
    // Lasting state animation (stealth).
    Platform::Handle<Platform::SkeletonGraphic> ChessAnimator;
    Platform::SkeletonDataPtr BldngRankUpAnime;
    Platform::SkeletonDataPtr CharaRankUpAnime;
    Platform::SkeletonDataPtr BeenHitAnime;
    Platform::SkeletonDataPtr CureAnime;
    Platform::SkeletonDataPtr BeenCuredAnime;
    Platform::SkeletonDataPtr ArmorAnime;
    Platform::SkeletonDataPtr StealthAnime;
    Platform::AudioClipPtr RankUpAudio;
    Platform::AudioClipPtr BeenHitAudio;
    Platform::AudioClipPtr CureAudio;
    Platform::AudioClipPtr BeenCureAudio;
    Platform::AudioClipPtr ArmorAudio;

    // The animated move, in world pixels.
    float xMoveSpeed = 0.0f;
    float yMoveSpeed = 0.0f;
    float startTime = 0.0f;
    Platform::Vec3 destination;
    float moveTime = 0.3f;
    float minDistance = 0.5f;
    float BossSmallSize = 2.5f;
    float BossBigSize = 3.0f;
    // Reacts to a press; false until 0.05 s after creation and after each drag.
    bool repondEnter = false;

    float XMoveSpeed() const { return xMoveSpeed; }
    float YMoveSpeed() const { return yMoveSpeed; }

    static constexpr float kRespondDelay = 0.05f;
    static constexpr float kTipsDelay = 0.5f;
    static constexpr float kCreateTime = 0.5f;
    static constexpr float kDestroyDelay = 1.0f;
    static constexpr float kDragScale = 1.1f;
    // Design units within which a dragged view snaps onto its target tile.
    static constexpr float kSnapDistance = 70.0f;
    static constexpr int kHitLimit = 5;

    // Sets up a board view at the world position iPos; iExtras are the CreateChess event's.
    void ChessInit(Velmont::ChessGame::CheBase* iSource, Platform::Vec3 iPos, UIBaseEngine* iEngine,
                   const Velmont::EventExtras& iExtras);
    void InfoRefresh(bool isPlayer, int iHP);
    void HPRefresh(int iValue, int iHP, int iMaxHP, bool iBeenHit, bool iMustRefresh);
    void ChessArmor(int iArmor, int iChangeValue);
    // The side the view was last drawn for.
    bool IsPlayer() const { return isPlayer_; }

    // Effects.
    void ChessAttack(ChessObj* iTarget);
    void BeenHit();
    void ChessCure(ChessObj* iTarget);
    void ChessRankUp(bool isChara);
    void ChessStealth(bool isStealth);
    void SetChessShake();
    void SetTimingAnime(const std::string& iImgName);
    void SetAnimeOnChess(const std::string& iName, const std::string& iAnime, const std::string& iAnimeName,
                         bool iLoop);
    void SetChessSupplyAnime(bool iActive);
    void SetChessEffectAnime(const Platform::SkeletonDataPtr& iAnime, const std::string& iAnimeName,
                             const Platform::AudioClipPtr& iAnimeAudio, float iDestroyDelay, Platform::Vec3 iPosition,
                             int iLmtCount, float iScale);
    void SetChessAnime(const Platform::SkeletonDataPtr& iAnimeData, const std::string& iAnimeName, bool iLoop,
                       float iCloseDelay);

    // Moves.
    void SetMoveParas(Platform::Vec3 iDestination);
    // One frame of the animated move; true on arrival.
    bool SetMovePostion(float iXMoveValue, float iYMoveValue, float iTime);

    // The piece left the board: the view goes 1 s later and no longer reacts.
    void OnDestroyChess();
    bool Destroying() const { return destroying_; }

    // Whether the view catches the pointer (its plate's canvas group).
    void SetRayTarget(bool iEnable);

    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;
    void OnBeginDrag(const Platform::PointerEvent& iEvent) override;
    void OnDrag(const Platform::PointerEvent& iEvent) override;
    void OnEndDrag(const Platform::PointerEvent& iEvent) override;

protected:
    void OnDestroy() override;

public:

    // Targets of delayed calls.
    void RespondEnterDelay();
    void CloseCreateAnime();
    void CloseAttackAnime();
    void CloseAttackSpAnime();
    void CloseBeenHitAnime();
    void CancelChessShake();
    void CloseTimingAnime();
    void CloseChessAnime();

    // The attack-light key: the first and third digit of the piece id; empty for ids below 100.
    static std::string AttackLightKey(int32_t iID);
    // "Battle/Attack" up to rank 3, "Battle/Attack<id>" above.
    static std::string AttackAudioPath(int32_t iID, int32_t iRank);

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        ChessSimpleObj::DeclareFields(f);
        f.Bind("Rank", &ChessObj::Rank)
            .Bind("Atk", &ChessObj::Atk)
            .Bind("HP", &ChessObj::HP)
            .Bind("Armor", &ChessObj::Armor)
            .Bind("RangeImg", &ChessObj::RangeImg)
            .Bind("StealthImg", &ChessObj::StealthImg)
            .Bind("BGImg", &ChessObj::BGImg)
            .Bind("TimingImg", &ChessObj::TimingImg)
            .Bind("AnimeCtrler", &ChessObj::AnimeCtrler)
            .Bind("TimingAnimeCtrler", &ChessObj::TimingAnimeCtrler)
            .Bind("EA_Mgr", &ChessObj::EA_Mgr)
            .Bind("Effects", &ChessObj::Effects)
            .Bind("Values", &ChessObj::Values)
            .Bind("IconS2", &ChessObj::IconS2)
            .Bind("SkillName", &ChessObj::SkillName)
            .Bind("Effect_New", &ChessObj::Effect_New)
            .Bind("BeenHitObj", &ChessObj::BeenHitObj)
            .Bind("ValueObj", &ChessObj::ValueObj)
            .Bind("HPBar", &ChessObj::HPBar)
            .Bind("TheSameChess", &ChessObj::TheSameChess)
            .Bind("ChessAnimator", &ChessObj::ChessAnimator)
            .Bind("BldngRankUpAnime", &ChessObj::BldngRankUpAnime)
            .Bind("CharaRankUpAnime", &ChessObj::CharaRankUpAnime)
            .Bind("BeenHitAnime", &ChessObj::BeenHitAnime)
            .Bind("CureAnime", &ChessObj::CureAnime)
            .Bind("BeenCuredAnime", &ChessObj::BeenCuredAnime)
            .Bind("ArmorAnime", &ChessObj::ArmorAnime)
            .Bind("StealthAnime", &ChessObj::StealthAnime)
            .Bind("RankUpAudio", &ChessObj::RankUpAudio)
            .Bind("BeenHitAudio", &ChessObj::BeenHitAudio)
            .Bind("CureAudio", &ChessObj::CureAudio)
            .Bind("BeenCureAudio", &ChessObj::BeenCureAudio)
            .Bind("ArmorAudio", &ChessObj::ArmorAudio)
            .Bind("moveTime", &ChessObj::moveTime)
            .Bind("minDistance", &ChessObj::minDistance)
            .Bind("BossSmallSize", &ChessObj::BossSmallSize)
            .Bind("BossBigSize", &ChessObj::BossBigSize)
            .Method("RespondEnterDelay", &ChessObj::RespondEnterDelay)
            .Method("CloseCreateAnime", &ChessObj::CloseCreateAnime)
            .Method("CloseAttackAnime", &ChessObj::CloseAttackAnime)
            .Method("CloseAttackSpAnime", &ChessObj::CloseAttackSpAnime)
            .Method("CloseBeenHitAnime", &ChessObj::CloseBeenHitAnime)
            .Method("CancelChessShake", &ChessObj::CancelChessShake)
            .Method("CloseTimingAnime", &ChessObj::CloseTimingAnime)
            .Method("CloseChessAnime", &ChessObj::CloseChessAnime);
        // Read by this class's own code, so that a field list needs no pop-up header.
        f.Custom(
            "ChessInfo", "an object path",
            [](T& ioSelf, const YAML::Node& iNode, Platform::Layout::BindContext& ioContext) {
                LoadChessInfo(ioSelf, iNode, ioContext);
            },
            [](const T& iSource, T& ioCopy, const Platform::Layout::CloneMap& iMap) {
                CopyChessInfo(iSource, ioCopy, iMap);
            });
    }
    static void Fields(Platform::Layout::FieldList<ChessObj>& f) { DeclareFields(f); }

    static void LoadChessInfo(ChessObj& ioSelf, const YAML::Node& iNode, Platform::Layout::BindContext& ioContext);
    static void CopyChessInfo(const ChessObj& iSource, ChessObj& ioCopy, const Platform::Layout::CloneMap& iMap);

private:
    bool isPlayer_ = true;
    bool destroying_ = false;
    // The drag of this view was accepted by the screen.
    bool dragging_ = false;
    // The scale the view had before the drag lifted it.
    Platform::Vec3 restScale_{1.0f, 1.0f, 1.0f};
    void SetAnimeBool(const char* iName, bool iValue);
    // The world position of the screen's target tile when the view may snap onto it.
    bool SnapTarget(Platform::Vec2 iPointer, Platform::Vec3& oTile) const;
};
