#pragma once

// One item of a GridView: its select and delete buttons (either may be missing), their sounds
// and its index in the list. Screens derive from it to show their own data.

#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Button.h"
#include "UIFrame/Common/CmnFuncForUI.h"

class GridViewItem : public Platform::Component {
public:
    Platform::Handle<Platform::Button> btnSel;
    Platform::Handle<Platform::Button> btnDel;
    Platform::AudioClipPtr AudioSelect;
    Platform::AudioClipPtr AudioDelete;
    int idx = 0;

    // Fills the item from a value and extras; the plain item shows nothing of its own.
    virtual void SetItem(const Velmont::CmnFuncForUI::Para& iItem,
                         const std::vector<Velmont::CmnFuncForUI::Para>& iExtras);

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        f.Bind("btnSel", &GridViewItem::btnSel)
            .Bind("btnDel", &GridViewItem::btnDel)
            .Bind("AudioSelect", &GridViewItem::AudioSelect)
            .Bind("AudioDelete", &GridViewItem::AudioDelete)
            .Bind("idx", &GridViewItem::idx);
    }
    static void Fields(Platform::Layout::FieldList<GridViewItem>& f) { DeclareFields(f); }
};
