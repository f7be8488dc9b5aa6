/*
 * Draws one board piece and plays its reactions. ChessInit ties the view to a piece and a screen
 * engine, InfoRefresh redraws it from the piece, and later calls change single numbers or start
 * effects. Creation, attack and hit animations are bools raised through SetAnimeBool and lowered
 * by a delayed call; one-shot effects are copies under EA_Mgr with a timed destruction. A drag
 * needs the engine's consent in OnBeginDrag, then follows the pointer or snaps to the target tile,
 * and ends in PlaceChess. An animated move needs SetMoveParas first, then SetMovePostion per frame
 * until it returns true.
 */
#include "UIFrame/GameField/Object/ChessObj.h"

#include <cmath>
#include <string>
#include <variant>

#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "Config/CharaConfig.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Templates.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/CanvasGroup.h"
#include "UIFrame/Animetor/EffectAtkCtrler.h"
#include "UIFrame/Animetor/IndieAnimeCtrler.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"

#include "UIFrame/GameField/Controller/ChessInfoCtrler.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/TargetObj.h"

using Velmont::ChessGame::CheBase;
using Velmont::ChessGame::CheChara;

namespace {

// Hides or shows a picture of the view: the view's own plate by its switch (the object carries
// the whole view), any other by its object.
void Show(const Platform::Handle<Platform::Image>& iImage, const Platform::GameObject* iOwner, bool iShow) {
    if (!iImage) return;
    if (iImage->GetGameObject() == iOwner) {
        iImage->SetEnabled(iShow);
    } else {
        iImage->GetGameObject()->SetActive(iShow);
    }
}

template <class C>
void ShowObject(const Platform::Handle<C>& iPart, bool iShow) {
    if (iPart) iPart->GetGameObject()->SetActive(iShow);
}

// The text of an event extra, as the view shows it.
std::string ExtraText(const Velmont::EventValue& iValue) {
    // Kinds not tested here give an empty text. A float is rounded to a whole number with halves
    // away from zero, so 2.5 shows as "3".
    if (const int32_t* v = std::get_if<int32_t>(&iValue)) return std::to_string(*v);
    if (const uint32_t* v = std::get_if<uint32_t>(&iValue)) return std::to_string(*v);
    if (const std::string* v = std::get_if<std::string>(&iValue)) return *v;
    if (const bool* v = std::get_if<bool>(&iValue)) return *v ? "True" : "False";
    if (const float* v = std::get_if<float>(&iValue)) return std::to_string(static_cast<int64_t>(std::lround(*v)));
    return std::string();
}

// A whole-number extra; nothing for any other kind.
std::optional<int> ExtraInt(const Velmont::EventValue& iValue) {
    if (const int32_t* v = std::get_if<int32_t>(&iValue)) return *v;
    // Capped before the cast, since a larger value would not fit an int: 3000000000 becomes
    // 2147483647.
    if (const uint32_t* v = std::get_if<uint32_t>(&iValue)) return static_cast<int>(std::min<uint32_t>(*v, INT32_MAX));
    return std::nullopt;
}

// A piece without an engine counts as not role-playing.
bool IsRolePlaying(const CheBase& iPiece) {
    return iPiece.Engine() != nullptr && iPiece.Engine()->Kind() == Velmont::ChessGame::EngineKind::RPG;
}

}  // namespace

ChessObj::ChessObj() { SetHandledEvents(Platform::PointerEvents::kPress | Platform::PointerEvents::kDrag); }

// For example 305 gives "35" and 1234 gives "13". The test against 100 guarantees that index 2
// exists, and it also catches negative ids.
std::string ChessObj::AttackLightKey(int32_t iID) {
    const std::string digits = std::to_string(iID);
    if (iID < 100) return std::string();
    return std::string{digits[0], digits[2]};
}

std::string ChessObj::AttackAudioPath(int32_t iID, int32_t iRank) {
    return iRank <= 3 ? std::string("Battle/Attack") : "Battle/Attack" + std::to_string(iID);
}

void ChessObj::SetAnimeBool(const char* iName, bool iValue) {
    if (AnimeCtrler) AnimeCtrler->SetBool(iName, iValue);
}

// Order matters: InfoRefresh first draws the piece's present numbers, then the event's extras
// overwrite them. The extras are read by position: side, attack, hit points. A null piece gets
// only its position; the creation animation and the timer that sets repondEnter never start, so
// the view stays deaf to presses.
void ChessObj::ChessInit(CheBase* iSource, Platform::Vec3 iPos, UIBaseEngine* iEngine,
                         const Velmont::EventExtras& iExtras) {
    source = iSource;
    engine = iEngine;
    GetRect().SetPosition(iPos);
    if (source == nullptr) return;
    if (const Velmont::ChessGame::CheBoss* boss = source->AsBoss()) {
        const float scale = boss->Cfg().Rank() == 5 ? BossBigSize : BossSmallSize;
        GetRect().SetLocalScale({scale, scale, scale});
    }
    bool player = true;
    if (!iExtras.empty()) {
        // A first extra of another kind, or no extras, leaves the piece on the player's side.
        if (const bool* flag = std::get_if<bool>(&iExtras[0])) player = *flag;
    }
    InfoRefresh(player, 0);
    if (source->AsChara() != nullptr && iExtras.size() > 2) {
        if (Atk) Atk->SetText(ExtraText(iExtras[1]));
        // The event's hit points serve as both value and maximum, so the bar starts full. A value
        // that is not a whole number leaves what InfoRefresh drew.
        if (const std::optional<int> hp = ExtraInt(iExtras[2])) HPRefresh(0, *hp, *hp, false, true);
    }
    SetAnimeBool("Create", true);
    Invoke("CloseCreateAnime", kCreateTime, [this] { CloseCreateAnime(); });
    Invoke("RespondEnterDelay", kRespondDelay, [this] { RespondEnterDelay(); });
}

// Redraws from the piece and clears the stealth picture, armour text and supply badge, so a caller
// that still needs them must set them again afterwards. An iHP of 0 means that no value is given
// and the piece's own hit points are shown.
void ChessObj::InfoRefresh(bool isPlayer, int iHP) {
    isPlayer_ = isPlayer;
    if (source == nullptr) return;
    const Platform::GameObject* self = GetGameObject();
    const CheChara* chara = source->AsChara();
    Show(StealthImg, self, false);
    Show(RangeImg, self, false);
    Show(ChiefImg, self, source->AsChief() != nullptr);
    ShowObject(Atk, chara != nullptr);
    ShowObject(HP, chara != nullptr);
    ShowObject(HPBar, chara != nullptr);
    // The plate holds the rest of the view: only its own picture goes.
    if (BGImg) BGImg->SetEnabled(chara != nullptr);
    if (Armor) Armor->SetText("");
    if (IconS2) IconS2->SetActive(false);
    if (Rank) Rank->SetText(std::to_string(source->rank));
    if (chara != nullptr) {
        if (BGImg) BGImg->SetSpritePath(isPlayer ? "UI/Chess/Chara/BG_P" : "UI/Chess/Chara/BG_N");
        if (CheImg) CheImg->SetSpritePath(CharaSpritePath(source->id, isPlayer));
        if (Atk) Atk->SetText(std::to_string(chara->Atk()));
        HPRefresh(0, iHP != 0 ? iHP : chara->HP(), chara->MaxHP(), false, true);
    } else if (source->AsRsrc() != nullptr) {
        if (CheImg) CheImg->SetSpritePath("UI/Chess/Rsrc/" + std::to_string(source->id));
    }
    // The role-playing avatar keeps its own picture through every redraw, without the badge.
    if (source->AsBoss() != nullptr && IsRolePlaying(*source)) {
        // Comes after the picture choices above so that it has the last word.
        if (CheImg) CheImg->SetSpritePath("UI/RPGMode/Avatar" + std::to_string(source->id));
        Show(ChiefImg, self, false);
    }
}

// iValue is the change and iHP the result. A change of 0 draws nothing unless iMustRefresh is set,
// which is how InfoRefresh forces a first drawing. Only a loss with iBeenHit set starts the hit
// animation. The division runs in double, as whole numbers would give 0 for 30 of 120 instead of
// 0.25.
void ChessObj::HPRefresh(int iValue, int iHP, int iMaxHP, bool iBeenHit, bool iMustRefresh) {
    if (iValue == 0 && !iMustRefresh) return;
    if (HP) HP->SetText(std::to_string(iHP));
    // No maximum: an empty bar rather than a division by zero.
    if (HPBar) HPBar->SetProgress(iMaxHP > 0 ? static_cast<float>(static_cast<double>(iHP) / iMaxHP) : 0.0f);
    if (iValue < 0 && iBeenHit) {
        SetAnimeBool("BeenHit", true);
        Invoke("CloseBeenHitAnime", 0.5f, [this] { CloseBeenHitAnime(); });
    }
}

void ChessObj::ChessArmor(int iArmor, int iChangeValue) {
    if (Armor) Armor->SetText(iArmor > 0 ? "+" + std::to_string(iArmor) : std::string());
    // The effect plays on a gain only; a loss of armour just changes the text.
    if (iChangeValue > 0) SetChessEffectAnime(ArmorAnime, "dead", ArmorAudio, 0.35f, {}, 99, 1.0f);
}

// Makes a temporary copy of BeenHitObj under EA_Mgr, gives it the wanted skeleton, and destroys it
// after iDestroyDelay. All effects of the view share EA_Mgr, so cures and rank-ups count against
// the limit of hits too.
void ChessObj::SetChessEffectAnime(const Platform::SkeletonDataPtr& iAnime, const std::string& iAnimeName,
                                   const Platform::AudioClipPtr& iAnimeAudio, float iDestroyDelay,
                                   Platform::Vec3 iPosition, int iLmtCount, float iScale) {
    // The limit is compared with the children already there: with 5, a sixth copy is still made
    // and a seventh is skipped, along with its sound.
    if (!EA_Mgr || EA_Mgr->ChildCount() > iLmtCount) return;
    Platform::GameObject* copy = Platform::Instantiate(BeenHitObj, EA_Mgr.Get());
    if (copy == nullptr) return;
    if (auto* player = copy->GetComponent<IndieAnimeCtrler>(); player != nullptr && player->Animator && iAnime) {
        Platform::SkeletonGraphic& anime = *player->Animator;
        anime.SetData(iAnime);
        anime.Initialize(true);
        anime.SetAnimation(0, iAnimeName, false);
    }
    copy->GetRect().SetLocalScale({iScale, iScale, iScale});
    copy->GetRect().SetLocalPosition(iPosition);
    if (iAnimeAudio && engine) {
        // The sound hangs on the engine's audio panel, not on the copy, so destroying the copy
        // does not take it along.
        Velmont::CmnFuncForUI::CreateAudio(engine->AudioPanel.Get(), iAnimeAudio, false, 0.0f, 1.0f);
    }
    Platform::Destroy(copy, iDestroyDelay);
}

// Plays on the view's one ChessAnimator, replacing what it showed. With an iCloseDelay of 0 no
// closing is scheduled, and the animation stays until someone hides the object, as
// ChessStealth(false) does.
void ChessObj::SetChessAnime(const Platform::SkeletonDataPtr& iAnimeData, const std::string& iAnimeName, bool iLoop,
                             float iCloseDelay) {
    if (!ChessAnimator) return;
    // CloseChessAnime and ChessStealth switch this object off, so it has to be switched on again
    // before each use.
    ChessAnimator->GetGameObject()->SetActive(true);
    ChessAnimator->SetEnabled(true);
    ChessAnimator->SetData(iAnimeData);
    if (iAnimeData) {
        ChessAnimator->Initialize(true);
        ChessAnimator->SetAnimation(0, iAnimeName, iLoop);
    }
    if (iCloseDelay > 0.0f) Invoke("CloseChessAnime", iCloseDelay, [this] { CloseChessAnime(); });
}

// Sends a light to the target, whose hit effect waits for the light's callback rather than
// starting here. Without a target or a light key there is no light and no hit effect, but the
// sound and the attacker's own animation still play.
void ChessObj::ChessAttack(ChessObj* iTarget) {
    if (source == nullptr) return;
    const std::string key = AttackLightKey(source->id);
    if (iTarget != nullptr && !key.empty()) {
        if (Platform::GameObject* light = Platform::Instantiate(Effect_New, nullptr)) {
            if (auto* ctrler = light->GetComponent<EffectAtkCtrler>()) {
                const Platform::Handle<ChessObj> target(iTarget);
                // The target may be gone by the time the light arrives.
                Velmont::CmnFuncForUI::MethodSimple hit = [target] {
                    if (target) target->BeenHit();
                };
                ctrler->InitAnimator(0.6f, {engine ? engine->EffectsPanel2.Get() : nullptr, 1.0f,
                                            GetRect().Position(), iTarget->GetRect().Position(), key, hit});
            } else {
                // A copy without its controller would have nothing to move or end it.
                Platform::Destroy(light);
            }
        }
    }
    // Last among its siblings, the attacker is drawn over its neighbours.
    GetGameObject()->SetAsLastSibling();
    if (engine) {
        Velmont::CmnFuncForUI::CreateAudio(engine->AudioPanel.Get(), AttackAudioPath(source->id, source->rank), false,
                                           0.0f, 1.0f);
    }
    const CheChara* chara = source->AsChara();
    // Both bounds are exclusive: an attack of exactly 1000 with a speed of 5000 still uses the
    // plain animation.
    if (chara != nullptr && (chara->Atk() > 1000 || chara->Speed() > 5000)) {
        SetAnimeBool("AttackSp", true);
        Invoke("CloseAttackSpAnime", 0.5f, [this] { CloseAttackSpAnime(); });
    } else {
        SetAnimeBool("Attack", true);
        Invoke("CloseAttackAnime", 0.5f, [this] { CloseAttackAnime(); });
    }
}

// The draws go into named locals because C++ leaves the evaluation order of function arguments
// open; inside the call their sequence could differ between builds.
void ChessObj::BeenHit() {
    // Three draws in this order, also when the limit skips the effect.
    const float scale = Platform::Random::Range(0.15f, 0.25f);
    const int x = Platform::Random::Range(-35, 36);
    const int y = Platform::Random::Range(-35, 36);
    SetChessEffectAnime(BeenHitAnime, "dead", BeenHitAudio, 0.6f,
                        {static_cast<float>(x), static_cast<float>(y), 0.0f}, kHitLimit, scale);
}

// The healer and the healed each play their own effect under their own EA_Mgr; a null target
// leaves only the healer's.
void ChessObj::ChessCure(ChessObj* iTarget) {
    SetChessEffectAnime(CureAnime, "dead", CureAudio, 0.55f, {}, 99, 1.0f);
    if (iTarget != nullptr) iTarget->SetChessEffectAnime(BeenCuredAnime, "dead", BeenCureAudio, 0.55f, {}, 99, 1.0f);
}

void ChessObj::ChessRankUp(bool isChara) {
    SetChessEffectAnime(isChara ? CharaRankUpAnime : BldngRankUpAnime, "dead", RankUpAudio, 0.55f, {}, 99, 1.0f);
}

// The picture and the looping animation are switched together here, whereas InfoRefresh hides just
// the picture.
void ChessObj::ChessStealth(bool isStealth) {
    Show(StealthImg, GetGameObject(), isStealth);
    if (isStealth) {
        SetChessAnime(StealthAnime, "stand", true, 0.0f);
    } else if (ChessAnimator) {
        ChessAnimator->GetGameObject()->SetActive(false);
    }
}

// Borrows the "Attack" bool with a shorter time. An attack running at the same moment shares that
// bool, so whichever closing call comes first ends both.
void ChessObj::SetChessShake() {
    SetAnimeBool("Attack", true);
    Invoke("CancelChessShake", 0.35f, [this] { CancelChessShake(); });
}

void ChessObj::SetTimingAnime(const std::string& iImgName) {
    if (TimingImg) TimingImg->SetSpritePath("UI/EffectTiming/" + iImgName);
    if (TimingAnimeCtrler) TimingAnimeCtrler->SetBool("Start", true);
    // Brings the whole view to the front so that neighbouring pieces do not cover the timing
    // picture.
    GetGameObject()->SetAsLastSibling();
    Invoke("CloseTimingAnime", 1.0f, [this] { CloseTimingAnime(); });
}

// Keeps one lasting animation per iName. A child of that name is replayed with iAnimeName and its
// present skeleton, and iAnime is then ignored, so one name should stand for one skeleton.
// Otherwise a new child is made and named for the next search.
void ChessObj::SetAnimeOnChess(const std::string& iName, const std::string& iAnime, const std::string& iAnimeName,
                               bool iLoop) {
    if (!Effects) return;
    for (Platform::GameObject* child : Effects->Children()) {
        if (child->Name() != iName) continue;
        if (auto* player = child->GetComponent<IndieAnimeCtrler>()) {
            player->InitPlayer(iAnimeName, iLoop);
            return;
        }
    }
    Platform::GameObject* copy = Platform::Instantiate("Prefabs/Common/IndieAnime", Effects.Get());
    if (copy == nullptr) return;
    copy->SetName(iName);
    if (auto* player = copy->GetComponent<IndieAnimeCtrler>()) {
        player->InitPlayer(Platform::Resources::Load<Platform::SkeletonData>("Spine/" + iAnime), iAnimeName, iLoop);
    }
}

void ChessObj::SetChessSupplyAnime(bool iActive) { SetAnimeBool("SupplyAnime", iActive); }

// Turns the way to the destination into a constant speed per second: 60 pixels in a moveTime of
// 0.3 give 200. startTime holds the time elapsed, not a clock time, and restarts at 0. With no
// moveTime the speeds are 0 and the first SetMovePostion lands the view at once.
void ChessObj::SetMoveParas(Platform::Vec3 iDestination) {
    destination = iDestination;
    const Platform::Vec3 now = GetRect().Position();
    if (moveTime > 0.0f) {
        xMoveSpeed = (destination.x - now.x) / moveTime;
        yMoveSpeed = (destination.y - now.y) / moveTime;
    } else {
        xMoveSpeed = 0.0f;
        yMoveSpeed = 0.0f;
    }
    startTime = 0.0f;
}

// iXMoveValue and iYMoveValue are the steps in pixels for this frame, not speeds. Each axis
// settles by itself: with a minDistance of 0.5, an x of 99.6 goes straight to 100 while y may
// still be moving.
bool ChessObj::SetMovePostion(float iXMoveValue, float iYMoveValue, float iTime) {
    startTime += iTime;
    const Platform::Vec3 now = GetRect().Position();
    Platform::Vec3 next{std::fabs(destination.x - now.x) <= minDistance ? destination.x : now.x + iXMoveValue,
                        std::fabs(destination.y - now.y) <= minDistance ? destination.y : now.y + iYMoveValue, 0.0f};
    const float dx = destination.x - next.x;
    const float dy = destination.y - next.y;
    // Arrival means within twice minDistance, or the time being up. The second test ends the move
    // even when the steps overshoot or are too small, and the exact destination is then set.
    if (std::sqrt(dx * dx + dy * dy) <= 2.0f * minDistance || startTime >= moveTime) {
        GetRect().SetPosition({destination.x, destination.y, 0.0f});
        return true;
    }
    GetRect().SetPosition(next);
    return false;
}

// A RespondEnterDelay still pending can set repondEnter again, which is why the pointer handlers
// test destroying_ as well. Cancelling the tips call keeps a panel from opening for a piece that
// is leaving.
void ChessObj::OnDestroyChess() {
    destroying_ = true;
    repondEnter = false;
    CancelInvoke("SetChessTips");
    SetAnimeBool("Destroy", true);
    // A range frame moved out of the view's own tree would not go with the view, so it is
    // destroyed separately after the same delay.
    if (RangeImg && !RangeImg->GetGameObject()->IsChildOf(GetGameObject())) {
        Platform::Destroy(RangeImg->GetGameObject(), kDestroyDelay);
    }
    Platform::Destroy(GetGameObject(), kDestroyDelay);
}

// The plate's canvas group is preferred, then the view's own; with neither, nothing changes.
void ChessObj::SetRayTarget(bool iEnable) {
    Platform::GameObject* holder = BGImg ? BGImg->GetGameObject() : GetGameObject();
    Platform::CanvasGroup* group = holder->GetComponent<Platform::CanvasGroup>();
    if (group == nullptr) group = GetGameObject()->GetComponent<Platform::CanvasGroup>();
    if (group != nullptr) group->SetBlocksRaycasts(iEnable);
}

// The tips wait kTipsDelay, so a short press, whose release cancels the call, does not open them.
void ChessObj::OnPointerDown(const Platform::PointerEvent&) {
    if (!repondEnter || destroying_ || !engine || !engine->ChessRespond() || source == nullptr) return;
    SetAnimeBool("Enter", true);
    if (engine->ChessTipsEnabled()) Invoke("SetChessTips", kTipsDelay, [this] { SetChessTips(); });
    if (source->AsChara() != nullptr || source->AsRsrc() != nullptr) engine->MarkTheSame(source, true);
}

// Has none of the tests of the press: the highlight and the mark must be undone even if the view
// stopped responding while it was held.
void ChessObj::OnPointerUp(const Platform::PointerEvent&) {
    CancelInvoke("SetChessTips");
    SetAnimeBool("Enter", false);
    if (engine && source != nullptr && (source->AsChara() != nullptr || source->AsRsrc() != nullptr)) {
        engine->MarkTheSame(source, false);
    }
}

void ChessObj::OnBeginDrag(const Platform::PointerEvent&) {
    if (!engine || destroying_) return;
    // Read before PickChess, which may move the view to another parent and so change its local
    // scale.
    const Platform::Vec3 before = GetRect().LocalScale();
    engine->PickChess(this);
    // The screen refuses a drag while it holds the board, or during another drag.
    dragging_ = engine->DraggedChess() == this;
    if (!dragging_) return;
    repondEnter = false;
    // Relative to the size the view had on the board (a boss's, a board drawn smaller), which
    // the lift to the screen's own node kept.
    restScale_ = before;
    const Platform::Vec3 lifted = GetRect().LocalScale();
    // Multiplies the scale found after the pick, so a boss at 2.5 is lifted to 2.75 instead of
    // being reset to a common size.
    GetRect().SetLocalScale({lifted.x * kDragScale, lifted.y * kDragScale, lifted.z * kDragScale});
}

// Refuses the piece's own tile, so a view dragged near its start follows the pointer freely. oTile
// can be written even when the result is false because of the distance; use it only on true.
bool ChessObj::SnapTarget(Platform::Vec2 iPointer, Platform::Vec3& oTile) const {
    const TargetObj* target = engine ? engine->TargetTile() : nullptr;
    if (target == nullptr || source == nullptr) return false;
    if (target->RowIdx() == source->rowIdx && target->ColIdx() == source->colIdx) return false;
    oTile = target->GetGameObject()->GetRect().Position();
    if (engine->Board && engine->Board->GetTile(target->RowIdx(), target->ColIdx()) != nullptr) {
        // The board's own tile position takes precedence over the target object's when the board
        // has that tile.
        oTile = engine->Board->GetTilePosition(target->RowIdx(), target->ColIdx());
    }
    const float dx = iPointer.x - oTile.x;
    const float dy = iPointer.y - oTile.y;
    // ScaleRate brings the design distance to screen size: at a rate of 1.5 the view snaps within
    // 105 pixels.
    return std::sqrt(dx * dx + dy * dy) < kSnapDistance * CanvasCtrler::ScaleRate();
}

void ChessObj::OnDrag(const Platform::PointerEvent& iEvent) {
    if (!dragging_) return;
    Platform::Vec3 tile;
    if (SnapTarget(iEvent.position, tile)) {
        GetRect().SetPosition(tile);
    } else {
        GetRect().SetPosition({iEvent.position.x, iEvent.position.y, 0.0f});
    }
}

void ChessObj::OnEndDrag(const Platform::PointerEvent& iEvent) {
    if (!dragging_) return;
    // Cleared before PlaceChess, so that a view destroyed from here on does not report a lost
    // drag.
    dragging_ = false;
    // Released away from the board: the last tile entered is not where the player let go.
    if (const TargetObj* target = engine ? engine->TargetTile() : nullptr) {
        Platform::Vec3 tile;
        // The target survives if the pointer is inside the tile or close enough to snap; otherwise
        // it must be cleared before PlaceChess reads it.
        if (!target->GetGameObject()->GetRect().ContainsWorldPoint(iEvent.position) &&
            !SnapTarget(iEvent.position, tile)) {
            engine->ClearTargetTile();
        }
    }
    if (engine) engine->PlaceChess(this);
    // Set after PlaceChess, so that the resting scale is the last one applied. Presses stay
    // ignored for another kRespondDelay.
    GetRect().SetLocalScale(restScale_);
    Invoke("RespondEnterDelay", kRespondDelay, [this] { RespondEnterDelay(); });
}

void ChessObj::OnDestroy() {
    // A view removed in mid-drag gets no OnEndDrag of its own, so the engine is told here that the
    // dragged piece is gone.
    if (dragging_ && engine) engine->DragLost();
}

void ChessObj::RespondEnterDelay() { repondEnter = true; }
void ChessObj::CloseCreateAnime() { SetAnimeBool("Create", false); }
void ChessObj::CloseAttackAnime() { SetAnimeBool("Attack", false); }
void ChessObj::CloseAttackSpAnime() { SetAnimeBool("AttackSp", false); }
void ChessObj::CloseBeenHitAnime() { SetAnimeBool("BeenHit", false); }
void ChessObj::CancelChessShake() { SetAnimeBool("Attack", false); }
void ChessObj::CloseTimingAnime() {
    if (TimingAnimeCtrler) TimingAnimeCtrler->SetBool("Start", false);
}
void ChessObj::CloseChessAnime() {
    if (ChessAnimator) ChessAnimator->GetGameObject()->SetActive(false);
}

// The value is delivered through a callback, which may run after the component is gone. The handle
// is therefore tested before the captured reference is touched.
void ChessObj::LoadChessInfo(ChessObj& ioSelf, const YAML::Node& iNode, Platform::Layout::BindContext& ioContext) {
    const Platform::Handle<Platform::Component> alive(&ioSelf);
    Platform::Layout::Detail::LoadValue<Platform::Handle<::ChessInfoCtrler>>(
        iNode, ioContext, [&ioSelf, alive](Platform::Handle<::ChessInfoCtrler> iValue) {
            if (alive) ioSelf.ChessInfo = std::move(iValue);
        });
}

// Goes through iMap instead of plain assignment, so that the handle can be translated for the
// copied tree.
void ChessObj::CopyChessInfo(const ChessObj& iSource, ChessObj& ioCopy, const Platform::Layout::CloneMap& iMap) {
    ioCopy.ChessInfo = Platform::Layout::Detail::CopyValue<Platform::Handle<::ChessInfoCtrler>>(iSource.ChessInfo, iMap);
}
