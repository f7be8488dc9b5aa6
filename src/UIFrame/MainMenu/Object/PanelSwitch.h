#pragma once

// Shows and hides the panel it sits on, for buttons of the menu's panels that only open or close
// one (settings, career, credits, the camp choice); what a panel does when it opens belongs to
// its own controller.

#include "Platform/Core/Component.h"
#include "Platform/Layout/ComponentTypes.h"

class PanelSwitch : public Platform::Component {
public:
    void Open();
    void Close();

    static void Fields(Platform::Layout::FieldList<PanelSwitch>& f) {
        f.Method("Open", &PanelSwitch::Open).Method("Close", &PanelSwitch::Close);
    }
};
