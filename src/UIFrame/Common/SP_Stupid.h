#pragma once

// On the dialogue's video panel: the panel's open and close animations end by calling it.

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "UIFrame/Common/DramaCtrler.h"

class SP_Stupid : public Platform::Component {
public:
    Platform::Handle<DramaCtrler> ctrler;

    // The panel is open: the player is no longer busy.
    void EndAnimeShow();
    // The panel is closed: no longer busy, and the scene goes on.
    void EndAnimeClose();

    static void Fields(Platform::Layout::FieldList<SP_Stupid>& f) {
        f.Bind("ctrler", &SP_Stupid::ctrler)
            .Method("EndAnimeShow", &SP_Stupid::EndAnimeShow)
            .Method("EndAnimeClose", &SP_Stupid::EndAnimeClose);
    }
};
