/*
 * Fills the piece tip panel from plain values, where a negative number means that the piece has no
 * such value. RefreshTips swaps the default hint for the property block, writes the texts and then
 * hides the rows without a value.
 */
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"

#include "Platform/Core/GameObject.h"

namespace {

void SetText(const Platform::Handle<Platform::Text>& iText, const std::string& iValue) {
    if (Platform::Text* text = iText.Get()) text->SetText(iValue);
}

void SetActive(const Platform::Handle<Platform::GameObject>& iObject, bool iActive) {
    if (Platform::GameObject* object = iObject.Get()) object->SetActive(iActive);
}

}  // namespace

void ChessTipsCtrler::RefreshTips(const std::string& iName, const std::string& iDes, int iRank, int iAtk, int iHP,
                                  int iMaxHP, int iSpd, bool iOnlyMaxHP) {
    SetActive(DefualtInfo, false);
    SetActive(Property, true);
    SetText(ChessName, iName);
    SetText(ChessDes, iDes);
    SetText(ChessRank, std::to_string(iRank));
    SetText(ChessAtk, iAtk < 0 ? std::string(kNoValue) : std::to_string(iAtk));
    // With 30 of 50 hit points the row reads "50" when only the maximum is wanted, else "30 / 50",
    // or just "30" when the maximum is negative.
    if (iOnlyMaxHP) {
        SetText(ChessHP, std::to_string(iMaxHP));
    } else if (iHP < 0) {
        SetText(ChessHP, kNoValue);
    } else if (iMaxHP >= 0) {
        SetText(ChessHP, std::to_string(iHP) + " / " + std::to_string(iMaxHP));
    } else {
        SetText(ChessHP, std::to_string(iHP));
    }
    SetText(ChessSpd, iSpd < 0 ? std::string(kNoValue) : SpeedText(iSpd, "0.#"));
    SetActive(AtkObj, iAtk >= 0);
    SetActive(HPObj, iHP >= 0);
    SetActive(SpdObj, iSpd >= 0);
}
