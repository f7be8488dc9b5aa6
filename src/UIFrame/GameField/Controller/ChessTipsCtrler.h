#pragma once

// The piece tip panel beside the board (and of the roster's items): name, description, rank
// and the attack, hit-point and speed rows of a character; rows a piece has no value for hide.
// Until the first piece is chosen it shows a default hint.

#include <string>

#include "Platform/Core/Handle.h"
#include "UIFrame/GameRPG/CharaTipsCtrler.h"

class ChessTipsCtrler : public CharaTipsCtrler {
public:
    Platform::Handle<Platform::GameObject> Property;
    Platform::Handle<Platform::GameObject> DefualtInfo;
    Platform::Handle<Platform::Text> ChessName;
    Platform::Handle<Platform::GameObject> AtkObj;
    Platform::Handle<Platform::GameObject> HPObj;
    Platform::Handle<Platform::GameObject> SpdObj;

    // Shown in place of a value the piece does not have (two U+2014).
    static constexpr const char* kNoValue = "\u2014\u2014";

    // -1 for a value the piece does not have; iOnlyMaxHP shows the maximum alone.
    void RefreshTips(const std::string& iName, const std::string& iDes, int iRank, int iAtk, int iHP, int iMaxHP,
                     int iSpd, bool iOnlyMaxHP);
    using CharaTipsCtrler::RefreshTips;

    static void Fields(Platform::Layout::FieldList<ChessTipsCtrler>& f) {
        DeclareFields(f);
        f.Bind("Property", &ChessTipsCtrler::Property)
            .Bind("DefualtInfo", &ChessTipsCtrler::DefualtInfo)
            .Bind("ChessName", &ChessTipsCtrler::ChessName)
            .Bind("AtkObj", &ChessTipsCtrler::AtkObj)
            .Bind("HPObj", &ChessTipsCtrler::HPObj)
            .Bind("SpdObj", &ChessTipsCtrler::SpdObj);
    }
};
