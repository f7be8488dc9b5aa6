/*
 * Writes avatar values into the panel's texts, skipping a text that is not wired or a value that
 * is negative.
 */
#include "UIFrame/GameRPG/CharaTipsCtrler.h"

#include "BackFrame/Common/NumberRules.h"

std::string CharaTipsCtrler::SpeedText(int iSpd, const char* iPattern) {
    // Dividing as double keeps the fraction: 1250 becomes 1.25.
    return Velmont::FormatNumber(static_cast<double>(iSpd) / 1000.0, iPattern);
}

void CharaTipsCtrler::RefreshTips(const std::string& iDes, int iRate, int iAtk, int iHP, int iMaxHP, int iSpd) {
    if (Platform::Text* des = ChessDes.Get()) des->SetText(des->GetText() + iDes);
    if (iRate >= 0) {
        if (Platform::Text* rate = ChessRank.Get()) rate->SetText(std::to_string(iRate) + "%");
    }
    if (iAtk >= 0) {
        if (Platform::Text* atk = ChessAtk.Get()) atk->SetText(std::to_string(iAtk));
    }
    // Both numbers share one text, so a negative one of either leaves the whole line alone.
    if (iMaxHP >= 0 && iHP >= 0) {
        if (Platform::Text* hp = ChessHP.Get()) hp->SetText(std::to_string(iHP) + " / " + std::to_string(iMaxHP));
    }
    if (iSpd >= 0) {
        if (Platform::Text* spd = ChessSpd.Get()) spd->SetText(SpeedText(iSpd, "0.##"));
    }
}
