#pragma once

// The stat panel of the role-playing avatar: each refresh appends to the description and
// rewrites only the values it is given (a negative value leaves its text as it was).

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"

class CharaTipsCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::Text> ChessRank;
    Platform::Handle<Platform::Text> ChessAtk;
    Platform::Handle<Platform::Text> ChessHP;
    Platform::Handle<Platform::Text> ChessSpd;
    Platform::Handle<Platform::Text> ChessDes;

    // iRate is a percentage; iSpd is in thousandths.
    void RefreshTips(const std::string& iDes, int iRate, int iAtk, int iHP, int iMaxHP, int iSpd);

    // Speed in thousandths as the panels show it.
    static std::string SpeedText(int iSpd, const char* iPattern);

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        f.Bind("ChessRank", &CharaTipsCtrler::ChessRank)
            .Bind("ChessAtk", &CharaTipsCtrler::ChessAtk)
            .Bind("ChessHP", &CharaTipsCtrler::ChessHP)
            .Bind("ChessSpd", &CharaTipsCtrler::ChessSpd)
            .Bind("ChessDes", &CharaTipsCtrler::ChessDes);
    }
    static void Fields(Platform::Layout::FieldList<CharaTipsCtrler>& f) { DeclareFields(f); }
};
