#pragma once

// The merge preview of a supply pick: over the piece a supply would raise, the piece it would
// become cross-fades with the real one, the preview's alpha swinging between 0.5 and 1.

#include "BackFrame/Common/EngineFwd.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"

class ChessObj;

class ChessTipsObj : public Platform::Component {
public:
    Platform::Handle<Platform::Image> CheImg;
    // Blinking on.
    bool activeFlag = false;
    // The picture of the piece view being cross-faded, or null.
    Platform::Handle<Platform::Image> targetImg;
    // Fading the preview in.
    bool goWhatever = true;
    // Alpha change per second.
    float goSpeed = 1.0f;

    static constexpr float kLowAlpha = 0.5f;

    void ChessInit(Velmont::ChessGame::CheBase* iSource, ChessObj* iTarget);
    void Unenabled();

    static void Fields(Platform::Layout::FieldList<ChessTipsObj>& f) {
        f.Bind("CheImg", &ChessTipsObj::CheImg).Bind("goSpeed", &ChessTipsObj::goSpeed);
    }

protected:
    void Update() override;
};
