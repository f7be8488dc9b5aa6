/*
 * Runs one building slot: its list of cards, the chosen card, and the pictures and sounds when a
 * building is built, ranked up or removed. SetList creates the cards from `source`, the building
 * in the slot, or from the full list when the slot is empty. Choosing a card prepares the build
 * button, whose click goes to the UIEngine; the Execute methods then show the result. The owning
 * BoardCtrler records which slot is open, so slots close one another through it.
 */
#include "UIFrame/GameField/Object/BuildTapObj.h"

#include <string>

#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "Config/BuildingConfigMgr.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Button.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"

namespace {

constexpr const char* kShowParameter = "Show";

void ShowObject(Platform::Component* iComponent, bool iShown) {
    if (iComponent != nullptr) iComponent->GetGameObject()->SetActive(iShown);
}

void SetShow(const Platform::Handle<Platform::ParamAnimator>& iAnimator, bool iShown) {
    if (Platform::ParamAnimator* animator = iAnimator.Get()) animator->SetBool(kShowParameter, iShown);
}

}  // namespace

int32_t BuildTapObj::Wood() const { return engine != nullptr ? engine->RsrcWood() : 0; }

// The wired board wins; otherwise the nearest one among the parents is used, and null is a valid
// result that OnClick handles.
BoardCtrler* BuildTapObj::OwnerBoard() const {
    if (BoardCtrler* wired = board.Get()) return wired;
    return GetGameObject()->GetComponentInParent<BoardCtrler>();
}

// The price constant stands before the number and has to open the color tag that the text closes.
// Having exactly the price is enough: cost 50 with wood 50 takes kPriceEnough, with wood 49
// kPriceShort.
std::string BuildTapObj::PriceInfo(const std::string& iName, int iCost, int iWood, const std::string& iDes) {
    return iName + "\t" + "<size=30>(需要木材：" + (iWood < iCost ? kPriceShort : kPriceEnough) + std::to_string(iCost) +
           " / " + std::to_string(iWood) + "</color>)\n" + iDes + "</size>";
}

// Looks only at direct children and skips those without a BuildObj. A missing list gives no cards,
// so the refresh loops simply do nothing.
std::vector<BuildObj*> BuildTapObj::Cards() const {
    std::vector<BuildObj*> cards;
    Platform::GameObject* list = buildList.Get();
    if (list == nullptr) return cards;
    for (Platform::GameObject* child : list->Children()) {
        if (auto* card = child->GetComponent<BuildObj>()) cards.push_back(card);
    }
    return cards;
}

// Rebuilds the cards from scratch. `source` is read only at this point, so after a build or
// removal the old cards stay until this runs again.
void BuildTapObj::SetList(const std::vector<const BuildingConfig*>& iAllBlds, TipsManager* iTips,
                          Velmont::ChessGame::ChessEngine* iEngine, UIEngine* iUIEngine) {
    engine = iEngine;
    uiEngine = iUIEngine;
    Platform::DestroyChildren(buildList.Get());
    ShowObject(btnBuild.Get(), false);
    if (Platform::Text* info = buildInfo.Get()) info->SetText(kDefaultInfo);

    std::vector<const BuildingConfig*> rows;
    if (source != nullptr) {
        // An occupied slot offers its own building as the upgrade, unless it is at the highest
        // rank, and then the card that removes it.
        if (source->Rank() < kMaxRank) rows.push_back(&source->Cfg());
        rows.push_back(&BuildingConfigMgr::Instance().Get(kRemoveCardID));
    } else {
        rows = iAllBlds;
    }

    Platform::GameObject* list = buildList.Get();
    if (list == nullptr) return;
    // The slot's place among its siblings becomes the row of its cards, so the slots' order under
    // their parent matters.
    const int row = GetGameObject()->SiblingIndex();
    // The click handlers hold handles instead of pointers, so a slot or card destroyed in the
    // meantime is noticed when the click comes.
    Platform::Handle<BuildTapObj> self(this);
    for (const BuildingConfig* cfg : rows) {
        if (cfg == nullptr) continue;
        Platform::GameObject* copy = Platform::Instantiate(buildObj, list);
        if (copy == nullptr) return;
        copy->SetActive(true);
        auto* card = copy->GetComponent<BuildObj>();
        if (card == nullptr) {
            Platform::Destroy(copy);
            continue;
        }
        card->SetBuild(cfg, row, iTips, iEngine);
        Platform::Handle<BuildObj> cardHandle(card);
        if (Platform::Button* button = card->BtnOnClick.Get()) {
            // The remove card acts at once on its click; the other cards are only selected and
            // wait for the build button.
            if (cfg->ID() == kRemoveCardID) {
                button->OnClick().Add([self, cardHandle] {
                    BuildTapObj* slot = self.Get();
                    if (slot == nullptr) return;
                    if (UIEngine* screen = slot->uiEngine.Get()) screen->OnClickBuild(cardHandle.Get());
                });
            } else {
                button->OnClick().Add([self, cardHandle] {
                    if (BuildTapObj* slot = self.Get()) slot->OnSelBuildObj(cardHandle.Get());
                });
            }
        }
        card->AudioPlayer = clickPlayer;
    }
}

void BuildTapObj::OnSelBuildObj(BuildObj* iObj) {
    if (iObj == nullptr) return;
    // The old frame is hidden before the new one is shown. In this order, choosing the same card
    // twice still leaves its frame visible.
    if (BuildObj* previous = onSelBuild.Get()) ShowObject(previous->OnSelImg.Get(), false);
    BtnBaseCtrler* button = btnBuild.Get();
    ShowObject(button, true);
    onSelBuild = iObj;
    ShowObject(iObj->OnSelImg.Get(), true);

    if (button != nullptr) {
        if (Platform::Text* label = button->BtnText.Get()) label->SetText(source != nullptr ? kUpgradeText : kBuildText);
        if (auto* click = button->GetComponent<Platform::Button>()) {
            // The button is shared by all cards of the slot, so earlier handlers are cleared;
            // otherwise each selection would add one more build per click.
            click->OnClick().Clear();
            Platform::Handle<BuildTapObj> self(this);
            click->OnClick().Add([self] {
                BuildTapObj* slot = self.Get();
                if (slot == nullptr) return;
                // The selected card is read at click time, not captured when the handler is added.
                if (UIEngine* screen = slot->uiEngine.Get()) screen->OnClickBuild(slot->onSelBuild.Get());
            });
        }
    }

    // Only an empty slot describes the chosen card here; in an occupied one RfhList writes the
    // text about the standing building.
    if (source == nullptr && iObj->Source() != nullptr) {
        if (Platform::Text* info = buildInfo.Get()) {
            info->SetText(PriceInfo(iObj->Source()->Name(), iObj->Cost(), Wood(), iObj->Source()->Des()));
        }
    }
}

// Toggles the list. If slot A is open and B is clicked, A closes, B opens and Block stays active;
// clicking B again closes it and hides Block. The cards are refreshed in each case, as wood may
// have changed.
void BuildTapObj::OnClick() {
    BoardCtrler* owner = OwnerBoard();
    if (owner == nullptr) {
        // Without a board there is no other slot to close and nothing behind to catch clicks.
        if (Platform::ParamAnimator* animator = ListAnimator.Get()) {
            animator->SetBool(kShowParameter, !animator->GetBool(kShowParameter));
        }
        RfhList();
        return;
    }
    if (owner->OnShowBuildTap() == this) {
        owner->SetOnShowBuildTap(nullptr);
        SetShow(ListAnimator, false);
        if (Platform::GameObject* block = owner->Block.Get()) block->SetActive(false);
    } else {
        // Block is switched on only when no list was open, since it is already active while
        // another slot is.
        if (BuildTapObj* open = owner->OnShowBuildTap()) {
            SetShow(open->ListAnimator, false);
        } else if (Platform::GameObject* block = owner->Block.Get()) {
            block->SetActive(true);
        }
        owner->SetOnShowBuildTap(this);
        SetShow(ListAnimator, true);
    }
    RfhList();
}

// Greys the cards that cannot be bought, from the price and limit flag stored on each card.
// RfhCost and RfhCount therefore have to run first when those values change. Without an engine the
// wood counts as 0.
void BuildTapObj::RfhList() {
    const int32_t wood = Wood();
    for (BuildObj* card : Cards()) {
        if (Platform::Image* image = card->BuildImg.Get()) {
            image->SetColor(wood < card->Cost() || card->CntLmt() ? kGrey : kWhite);
        }
    }
    if (source == nullptr) return;
    if (Platform::Text* info = buildInfo.Get()) {
        const int price = source->Cfg().Cost() + source->RankUpExtraCost();
        info->SetText(PriceInfo(source->Cfg().Name(), price, wood, source->RealDes()));
    }
}

// SetBuild gives the upgrade card the base price only; the rank's extra is added here. A base of
// 40 and an extra of 20 make 60. The card is found by the building's ID, and an empty slot has
// nothing to adjust.
void BuildTapObj::RfhCost() {
    if (source == nullptr) return;
    for (BuildObj* card : Cards()) {
        if (card->Source() != nullptr && card->Source()->ID() == source->ID()) {
            card->RfhCost(source->Cfg().Cost() + source->RankUpExtraCost());
            return;
        }
    }
}

void BuildTapObj::RfhCount() {
    for (BuildObj* card : Cards()) {
        const BuildingConfig* cfg = card->Source();
        if (cfg == nullptr) continue;
        const bool own = source != nullptr && cfg->ID() == source->ID();
        // The upgrade and remove cards add no new building, so they get 0, which also hides their
        // counter. Other cards get the number standing on the board.
        const int count = own || cfg->ID() == kRemoveCardID || engine == nullptr ? 0 : engine->GetBuildCount(cfg->ID());
        card->SetCount(count);
    }
}

// Takes the new building as `source` before the tips are refreshed, because SetChessTips reads it.
void BuildTapObj::ExecuteBuild(Velmont::ChessGame::CheBldng* iSource) {
    source = iSource;
    if (Platform::Image* image = buildImg.Get(); image != nullptr && iSource != nullptr) {
        image->SetSpritePath(BuildObj::kBuildSpritePath + std::to_string(iSource->ID()));
    }
    if (Platform::Text* rank = buildRank.Get()) {
        rank->GetGameObject()->SetActive(iSource != nullptr);
        if (iSource != nullptr) rank->SetText(std::to_string(iSource->Rank()));
    }
    Velmont::CmnFuncForUI::PlayUIAudio(buildingPlayer.Get());
    SetChessTips();
    ShowRange();
}

// Restarts the animation from a clean pose, even if it was still playing.
void BuildTapObj::PlayOnce(Platform::SkeletonGraphic* iAnime, const std::string& iAnimation) {
    if (iAnime == nullptr) return;
    iAnime->GetGameObject()->SetActive(true);
    iAnime->SetToSetupPose();
    iAnime->ClearTracks();
    try {
        iAnime->SetAnimation(0, iAnimation, false);
    } catch (const Platform::AnimationNotFound& e) {
        // A slot whose art lacks the animation still works; it only shows nothing.
        Platform::Log::Error(std::string("building slot: ") + e.what());
        iAnime->GetGameObject()->SetActive(false);
    }
}

void BuildTapObj::ShowRange() {
    // The earlier timer is dropped first; otherwise it would hide the restarted animation too
    // soon.
    CancelInvoke("RangeOver");
    const int32_t columns = engine != nullptr ? engine->ColCount() : 0;
    // The animation is chosen by the board's width: 9 columns play "dead_9". PlayOnce logs and
    // hides a width that has no animation.
    PlayOnce(rangeAnime.Get(), "dead_" + std::to_string(columns));
    Invoke("RangeOver", kRangeTime, [this] { RangeOver(); });
}

void BuildTapObj::RangeOver() { ShowObject(rangeAnime.Get(), false); }

// Shows a rank the building has already gained; the new value is only read from `source` here.
void BuildTapObj::ExecuteRankUp() {
    Velmont::CmnFuncForUI::PlayUIAudio(rankUpPlayer.Get());
    CancelInvoke("RankUpOver");
    PlayOnce(rankUpAnime.Get(), "dead");
    Invoke("RankUpOver", kRankUpTime, [this] { RankUpOver(); });
    if (Platform::Text* rank = buildRank.Get(); rank != nullptr && source != nullptr) {
        rank->SetText(std::to_string(source->Rank()));
    }
    // The price comes before the list, since RfhList colours the upgrade card by the cost stored
    // on it.
    RfhCost();
    RfhList();
    SetChessTips();
    ShowRange();
}

void BuildTapObj::RankUpOver() { ShowObject(rankUpAnime.Get(), false); }

void BuildTapObj::ExecuteRemove() {
    Velmont::CmnFuncForUI::PlayUIAudio(removePlayer.Get());
    // Clearing `source` marks the slot as empty for the other methods.
    source = nullptr;
    if (Platform::Image* image = buildImg.Get()) image->SetSpritePath(kEmptySlotSprite);
    ShowObject(buildRank.Get(), false);
    UIEngine* screen = uiEngine.Get();
    ChessTipsCtrler* panel = screen != nullptr ? screen->ChessTips.Get() : nullptr;
    // From here on the tip panel returns to its default hint, so it stops describing the removed
    // building.
    if (panel == nullptr) return;
    if (Platform::GameObject* property = panel->Property.Get()) property->SetActive(false);
    if (Platform::GameObject* hint = panel->DefualtInfo.Get()) hint->SetActive(true);
    if (Platform::Text* des = panel->ChessDes.Get()) des->SetText("");
}

// Does nothing for an empty slot or while the screen has its tips turned off, leaving the panel as
// it was.
void BuildTapObj::SetChessTips() {
    UIEngine* screen = uiEngine.Get();
    if (source == nullptr || screen == nullptr || !screen->ChessTipsEnabled()) return;
    ChessTipsCtrler* panel = screen->ChessTips.Get();
    if (panel == nullptr) return;
    panel->RefreshTips(source->Name(), source->RealDes(), source->Rank(), -1, -1, -1, -1, false);
}
