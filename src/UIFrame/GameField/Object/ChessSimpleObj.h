#pragma once

// A small piece icon of the wave's enemy list: the picture, the chief badge and how many equal
// enemies it stands for. Also the base of the board piece view.

#include <cstdint>

#include "BackFrame/Common/EngineFwd.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Input/PointerEvent.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

class UIBaseEngine;

class ChessSimpleObj : public Platform::Component, public Platform::PointerHandler {
public:
    ChessSimpleObj() : PointerHandler(Platform::PointerEvents::kPress) {}

    Platform::Handle<Platform::Image> CheImg;
    Platform::Handle<Platform::Image> ChiefImg;
    // "x" + count, shown from the second equal enemy on.
    Platform::Handle<Platform::Text> CheCount;
    // The piece shown; the engine keeps every piece for its own life, which outlasts the views.
    Velmont::ChessGame::CheBase* source = nullptr;
    Platform::Handle<UIBaseEngine> engine;
    int32_t count = 1;

    Velmont::ChessGame::CheBase* Source() const { return source; }

    // Sets up an enemy-list icon.
    void ChessInit(Velmont::ChessGame::CheBase* iSource, UIBaseEngine* iEngine);
    // Fills the screen's piece tip panel; nothing without a panel or a piece.
    void SetChessTips();
    void AddCount();
    void SetGray();

    void OnPointerDown(const Platform::PointerEvent& iEvent) override;
    void OnPointerUp(const Platform::PointerEvent& iEvent) override;

    // The picture of a character: "UI/Chess/Chara/<id>", or "UI/Chess/Skins<s>/<id>" for the
    // skin s the player chose for its slot on that side.
    static std::string CharaSpritePath(int32_t iID, bool iAlly);
    // The tip text of a piece: chief passives, boss actives, then the description.
    static std::string TipsDescription(const Velmont::ChessGame::CheBase& iChess);

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        f.Bind("CheImg", &ChessSimpleObj::CheImg)
            .Bind("ChiefImg", &ChessSimpleObj::ChiefImg)
            .Bind("CheCount", &ChessSimpleObj::CheCount)
            .Method("SetChessTips", &ChessSimpleObj::SetChessTips);
    }
    static void Fields(Platform::Layout::FieldList<ChessSimpleObj>& f) { DeclareFields(f); }

protected:
    static constexpr Platform::Color kGray{0.5f, 0.5f, 0.5f, 1.0f};
    void ShowCount();
};
