/*
 * Copies a template into the scroll view's content and keeps a handle to each copy in _objs, where
 * the position is the item's index. SetCount and AddItem both build through CreateItem, which
 * wires the buttons and then fires onInitItem, so a listener has to be attached before the items
 * are made. Clicks go out through onSelItem and onDelItem. A delete click only reports; DelItemAt
 * is what takes a single item out. After each of these changes the optional trailer goes back
 * behind the items.
 */
#include "UIFrame/Common/GridView.h"

#include <stdexcept>
#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Templates.h"

Platform::GameObject& GridView::Content() const {
    const Platform::ScrollView* view = scroll.Get();
    Platform::GameObject* content = view != nullptr ? view->Content() : nullptr;
    if (content == nullptr) {
        throw std::runtime_error("GridView '" + GetGameObject()->Name() + "': no scroll view content for its items");
    }
    return *content;
}

void GridView::SetCount(int iCount) {
    // Fetched before the list is cleared, so a missing content throws while the old items are
    // still listed.
    Platform::GameObject& content = Content();
    _objs.clear();
    const Platform::GameObject* trailer = itemModel2.Get();
    // A template kept inside the content is no item: it stays for the next copies.
    const Platform::GameObject* model = itemModel1.object.Get();
    // Clears by child, not by _objs: other objects placed in the content go too, apart from the
    // trailer and the template.
    for (Platform::GameObject* child : content.Children()) {
        if (child != trailer && child != model) Platform::Destroy(child);
    }
    for (int i = 0; i < iCount; ++i) CreateItem(i);
    KeepTrailerLast();
}

void GridView::AddItem(int iCount) {
    // Called for its check alone: a missing content throws here even when iCount is 0.
    Content();
    // Taken before the loop, because Count() grows with each new item: with 3 items and iCount 2,
    // the new ones get 3 and 4.
    const int first = Count();
    for (int i = 0; i < iCount; ++i) CreateItem(first + i);
    KeepTrailerLast();
}

void GridView::CreateItem(int iIndex) {
    Platform::GameObject& content = Content();
    Platform::GameObject* copy = Platform::Instantiate(itemModel1, &content);
    if (copy == nullptr) throw std::runtime_error("GridView '" + GetGameObject()->Name() + "': no item template");
    GridViewItem* item = copy->GetComponent<GridViewItem>();
    if (item == nullptr) {
        // The copy already hangs under the content, so it is destroyed first and leaves no stray
        // child behind the exception.
        Platform::Destroy(copy);
        throw std::runtime_error("GridView '" + GetGameObject()->Name() + "': its item template has no GridViewItem");
    }
    // Templates kept in a scene are usually hidden; their copies are items to show.
    copy->SetActive(true);
    // Listed before onInitItem fires, so a listener can already reach the item through GetItem.
    _objs.emplace_back(item);
    item->idx = iIndex;
    // The click handlers hold handles instead of raw pointers: a click that comes after the view
    // or the item is gone finds null and does nothing.
    const Platform::Handle<GridView> view(this);
    const Platform::Handle<GridViewItem> held(item);
    // A click reports the index the item has at that moment.
    if (Platform::Button* sel = item->btnSel.Get()) {
        sel->OnClick().Add([view, held] {
            GridView* self = view.Get();
            GridViewItem* clicked = held.Get();
            if (self == nullptr || clicked == nullptr) return;
            self->onSelItem.Invoke(clicked, clicked->idx);
            self->PlaySound(*clicked, AudioType::OnSel);
        });
    }
    if (Platform::Button* del = item->btnDel.Get()) {
        del->OnClick().Add([view, held] {
            GridView* self = view.Get();
            GridViewItem* clicked = held.Get();
            if (self == nullptr || clicked == nullptr) return;
            self->onDelItem.Invoke(clicked, clicked->idx);
            self->PlaySound(*clicked, AudioType::OnDel);
        });
    }
    onInitItem.Invoke(item, iIndex);
}

void GridView::KeepTrailerLast() {
    if (Platform::GameObject* trailer = itemModel2.Get()) trailer->SetAsLastSibling();
}

GridViewItem* GridView::GetItem(int iIndex) const { return InRange(iIndex) ? _objs[iIndex].Get() : nullptr; }

void GridView::SelItemAt(int iIndex) {
    GridViewItem* item = GetItem(iIndex);
    if (item != nullptr) onSelItem.Invoke(item, iIndex);
}

void GridView::DelItemAt(int iIndex) {
    if (!InRange(iIndex)) return;
    if (GridViewItem* item = _objs[iIndex].Get()) Platform::Destroy(item->GetGameObject());
    // Moves the later handles down one place: removing 1 from 0, 1, 2, 3 turns the old 2 and 3
    // into 1 and 2, which the loop then writes to idx and to the sibling order. A slot whose item
    // was destroyed elsewhere is skipped but keeps its number.
    _objs.erase(_objs.begin() + iIndex);
    for (int i = 0; i < Count(); ++i) {
        if (GridViewItem* item = _objs[i].Get()) {
            item->GetGameObject()->SetSiblingIndex(i);
            item->idx = i;
        }
    }
    KeepTrailerLast();
}

void GridView::PlaySound(const GridViewItem& iItem, AudioType iType) {
    Platform::AudioSource* player = AudioPlayer.Get();
    const Platform::AudioClipPtr& clip = iType == AudioType::OnSel ? iItem.AudioSelect : iItem.AudioDelete;
    if (player == nullptr || !clip) return;
    // The player is shared by all items and both sounds, so looping is switched off before each
    // clip.
    player->SetLoop(false);
    Velmont::CmnFuncForUI::PlayUIAudio(clip, player);
}
