/*
 * Declares the panel that shows the career record: the text handles are bound by name from the
 * layout, CareerLines formats the values, and ShowCareer joins the two by position. Adding a
 * statistic therefore means changing the handle, its binding, the line count, the formatted line
 * and the text array together.
 */
#pragma once

// The career panel: the player's lifetime statistics, each value highlighted and followed by its
// unit.

#include <array>
#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"
#include "shared.pb.h"

// Holds no copy of the statistics; ShowCareer reads the player record afresh on each call, so
// calling it again is enough to bring the panel up to date.
class CareerCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::Text> Supply;
    Platform::Handle<Platform::Text> Building;
    Platform::Handle<Platform::Text> BtlEft;
    Platform::Handle<Platform::Text> DefeatBK;
    Platform::Handle<Platform::Text> DefeatDG;
    Platform::Handle<Platform::Text> CharaChess;
    Platform::Handle<Platform::Text> RsrcChess;
    Platform::Handle<Platform::Text> RsrcGet;
    Platform::Handle<Platform::Text> MostAtk;
    Platform::Handle<Platform::Text> MostHP;
    Platform::Handle<Platform::Text> MostSpd;
    Platform::Handle<Platform::Text> MostArmor;
    Platform::Handle<Platform::Text> MaxRestStep;
    Platform::Handle<Platform::Text> MaxConflate;
    Platform::Handle<Platform::Text> MaxCombo;
    Platform::Handle<Platform::Text> MaxMoveRange;
    Platform::Handle<Platform::Text> MaxSameBtlEft;

    // Sizes both the array of lines and the array of texts. Too small a value fails to compile,
    // while too large a one leaves empty strings and null texts at the end.
    static constexpr int kLineCount = 17;
    // Rich text tags placed around the value; the opening and closing tags must stay a pair.
    static constexpr const char* kValueOpen = "<color=#FFE290>";
    static constexpr const char* kValueClose = "</color>";

    // The seventeen lines in the order of the fields above.
    static std::array<std::string, kLineCount> CareerLines(const proto::UserCareer& iCareer);
    // Fills the texts from the record (when the panel is created, and after a change of language).
    void ShowCareer();

    // The strings are the names the layout uses for these handles, so renaming one here needs the
    // same change there.
    static void Fields(Platform::Layout::FieldList<CareerCtrler>& f) {
        f.Bind("Supply", &CareerCtrler::Supply)
            .Bind("Building", &CareerCtrler::Building)
            .Bind("BtlEft", &CareerCtrler::BtlEft)
            .Bind("DefeatBK", &CareerCtrler::DefeatBK)
            .Bind("DefeatDG", &CareerCtrler::DefeatDG)
            .Bind("CharaChess", &CareerCtrler::CharaChess)
            .Bind("RsrcChess", &CareerCtrler::RsrcChess)
            .Bind("RsrcGet", &CareerCtrler::RsrcGet)
            .Bind("MostAtk", &CareerCtrler::MostAtk)
            .Bind("MostHP", &CareerCtrler::MostHP)
            .Bind("MostSpd", &CareerCtrler::MostSpd)
            .Bind("MostArmor", &CareerCtrler::MostArmor)
            .Bind("MaxRestStep", &CareerCtrler::MaxRestStep)
            .Bind("MaxConflate", &CareerCtrler::MaxConflate)
            .Bind("MaxCombo", &CareerCtrler::MaxCombo)
            .Bind("MaxMoveRange", &CareerCtrler::MaxMoveRange)
            .Bind("MaxSameBtlEft", &CareerCtrler::MaxSameBtlEft);
    }

protected:
    void Awake() override;
};
