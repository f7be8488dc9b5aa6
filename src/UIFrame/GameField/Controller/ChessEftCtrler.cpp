/*
 * Starts and hides a one-shot spine aura on a piece view. SetAnime goes from the view in source to
 * its piece and on to the character, and gives up quietly at the first missing link. DisableAnime
 * undoes what Shown tests for, so that a later SetAnime can start the aura again.
 */
#include "UIFrame/GameField/Controller/ChessEftCtrler.h"

#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "Platform/Core/GameObject.h"
#include "UIFrame/GameField/Object/ChessObj.h"

namespace {

// Shown: drawn, its object active and the animation switched on.
bool Shown(const Platform::SkeletonGraphic& iAura) {
    return iAura.Enabled() && iAura.GetGameObject()->ActiveSelf();
}

}  // namespace

void ChessEftCtrler::SetAnime() {
    const ChessObj* view = source.Get();
    if (view == nullptr || view->source == nullptr) return;
    const Velmont::ChessGame::CheChara* chara = view->source->AsChara();
    if (chara == nullptr) return;
    const bool strong = chara->Atk() > kAtkAura;
    // Attack goes first when both limits are passed: 101 attack with 50000 speed takes atkData,
    // while exactly 100 and 40000 show nothing.
    if (!strong && chara->Speed() <= kSpdAura) return;
    Platform::SkeletonGraphic* aura = spineAnime.Get();
    // An aura already shown is left alone, so that repeated calls do not restart its animation.
    if (aura == nullptr || Shown(*aura)) return;
    aura->SetEnabled(true);
    aura->GetGameObject()->SetActive(true);
    aura->SetData(strong ? atkData : spdData);
    aura->Initialize(true);
    if (aura->IsValid()) aura->SetAnimation(0, "dead", false);
}

void ChessEftCtrler::DisableAnime() {
    Platform::SkeletonGraphic* aura = spineAnime.Get();
    if (aura == nullptr) return;
    // The aura may sit on this very object: then only the animation hides.
    if (aura->GetGameObject() == GetGameObject()) {
        aura->SetEnabled(false);
    } else {
        aura->GetGameObject()->SetActive(false);
    }
}
