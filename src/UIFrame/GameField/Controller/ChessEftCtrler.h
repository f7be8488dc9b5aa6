#pragma once

// The aura of a very strong character: an attack aura above 100 attack, else a speed aura above
// 40000 speed. The view template decides when it is asked to show or hide.

#include "Platform/Anim/SkeletonData.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"

class ChessObj;

class ChessEftCtrler : public Platform::Component {
public:
    // The piece view it belongs to.
    Platform::Handle<ChessObj> source;
    Platform::Handle<Platform::SkeletonGraphic> spineAnime;
    Platform::SkeletonDataPtr atkData;
    Platform::SkeletonDataPtr spdData;

    static constexpr int kAtkAura = 100;
    static constexpr int kSpdAura = 40000;

    void SetAnime();
    void DisableAnime();

    static void Fields(Platform::Layout::FieldList<ChessEftCtrler>& f) {
        f.Bind("source", &ChessEftCtrler::source)
            .Bind("spineAnime", &ChessEftCtrler::spineAnime)
            .Bind("atkData", &ChessEftCtrler::atkData)
            .Bind("spdData", &ChessEftCtrler::spdData)
            .Method("SetAnime", &ChessEftCtrler::SetAnime)
            .Method("DisableAnime", &ChessEftCtrler::DisableAnime);
    }
};
