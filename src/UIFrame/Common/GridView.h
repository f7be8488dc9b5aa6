#pragma once

// A list view that makes its items from a template inside a scroll view's content, keeps them
// numbered in order, and reports item creation, selection and deletion to its owner.

#include <vector>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/ScrollView.h"
#include "UIFrame/Common/GridViewItem.h"

// Listeners get the item and its index.
using InitGridItem = Platform::Event<GridViewItem*, int>;
using SelGridItem = Platform::Event<GridViewItem*, int>;
using DelGridItem = Platform::Event<GridViewItem*, int>;

class GridView : public Platform::Component {
public:
    enum class AudioType { OnSel = 0, OnDel = 1 };

    // The item template (it needs a GridViewItem), and an optional object kept after the items.
    Platform::TemplateRef itemModel1;
    Platform::Handle<Platform::GameObject> itemModel2;
    InitGridItem onInitItem;
    SelGridItem onSelItem;
    DelGridItem onDelItem;
    Platform::Handle<Platform::ScrollView> scroll;
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    // The items in order; empty from the start, so that a view filled while still hidden keeps
    // its items when it first shows.
    std::vector<Platform::Handle<GridViewItem>> _objs;

    // Replaces every item by iCount new ones.
    void SetCount(int iCount);
    // Appends iCount items.
    void AddItem(int iCount);
    // nullptr for an index outside the list (or an item destroyed from outside).
    GridViewItem* GetItem(int iIndex) const;
    // Reports item iIndex as selected, without a sound; nothing for an index outside the list.
    void SelItemAt(int iIndex);
    // Removes item iIndex and numbers the rest again; nothing for an index outside the list.
    void DelItemAt(int iIndex);
    int Count() const { return static_cast<int>(_objs.size()); }

    static void Fields(Platform::Layout::FieldList<GridView>& f) {
        f.Bind("itemModel1", &GridView::itemModel1)
            .Bind("itemModel2", &GridView::itemModel2)
            .Bind("scroll", &GridView::scroll)
            .Bind("AudioPlayer", &GridView::AudioPlayer);
    }

private:
    Platform::GameObject& Content() const;
    void CreateItem(int iIndex);
    void KeepTrailerLast();
    void PlaySound(const GridViewItem& iItem, AudioType iType);
    bool InRange(int iIndex) const { return iIndex >= 0 && iIndex < Count(); }
};
