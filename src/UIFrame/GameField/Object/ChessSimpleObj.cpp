/*
 * Fills an enemy-list icon from one piece and opens the tip panel for it when pressed. ChessInit
 * stores the piece and the engine that the later calls read, so it comes first; it also restarts
 * the tally at one. AddCount then raises the tally for a further equal enemy and redraws it
 * through ShowCount. A press reaches SetChessTips if the engine has tips enabled, and the static
 * text and path builders need no icon at all.
 */
#include "UIFrame/GameField/Object/ChessSimpleObj.h"

#include <string>

#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheChief.h"
#include "Config/SkillConfig.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/GameField/Controller/UIBaseEngine.h"

using Velmont::ChessGame::CheBase;

// The hundreds part of the id picks the slot and the last digit goes with it to the skin lookup:
// 1213 asks for slot 12 and digit 3. Skin 0 means the plain folder, so the path is then
// UI/Chess/Chara/1213, while skin 2 gives UI/Chess/Skins2/1213.
std::string ChessSimpleObj::CharaSpritePath(int32_t iID, bool iAlly) {
    const uint32_t skin = Velmont::CmnFuncForUI::GetSkinID(iID / 100, (iID % 100) % 10, iAlly);
    const std::string folder = skin != 0 ? "Skins" + std::to_string(skin) : std::string("Chara");
    return "UI/Chess/" + folder + "/" + std::to_string(iID);
}

std::string ChessSimpleObj::TipsDescription(const CheBase& iChess) {
    std::string d;
    if (const Velmont::ChessGame::CheChief* chief = iChess.AsChief()) {
        for (const SkillConfig* skill : chief->AllPassive) {
            if (skill == nullptr) continue;
            d += "<color=#C2FCFF>" + skill->Name() + "</color>：" + skill->Des() + "\n";
        }
        d += "\n";
    }
    if (const Velmont::ChessGame::CheBoss* boss = iChess.AsBoss()) {
        for (const SkillConfig* skill : boss->AllActive) {
            if (skill == nullptr) continue;
            d += "<color=#FF9C92>" + skill->Name() + "</color>：" + skill->Des() + "\n";
        }
        d += "\n";
    }
    d += "<color=#7F7F7F>" + iChess.des + "</color>";
    return d;
}

void ChessSimpleObj::ChessInit(CheBase* iSource, UIBaseEngine* iEngine) {
    count = 1;
    if (CheCount) CheCount->GetGameObject()->SetActive(false);
    source = iSource;
    engine = iEngine;
    // A null piece still replaces the old one, so a later press shows no tip, but the picture and
    // badge stay as they were.
    if (source == nullptr) return;
    if (CheImg) CheImg->SetSpritePath(CharaSpritePath(source->id, false));
    if (ChiefImg) ChiefImg->GetGameObject()->SetActive(source->AsChief() != nullptr);
}

void ChessSimpleObj::SetChessTips() {
    if (!engine || source == nullptr) return;
    if (!engine->ChessTips) return;
    const Velmont::ChessGame::CheChara* chara = source->AsChara();
    // Pieces that are not characters have no combat values, so -1 is passed for all four.
    engine->ChessTips->RefreshTips(source->name, TipsDescription(*source), source->rank,
                                   chara != nullptr ? chara->Atk() : -1, chara != nullptr ? chara->HP() : -1,
                                   chara != nullptr ? chara->MaxHP() : -1, chara != nullptr ? chara->Speed() : -1, true);
}

void ChessSimpleObj::ShowCount() {
    if (!CheCount) return;
    CheCount->SetText("x" + std::to_string(count));
    CheCount->GetGameObject()->SetActive(count >= 2);
}

void ChessSimpleObj::AddCount() {
    ++count;
    ShowCount();
}

void ChessSimpleObj::SetGray() {
    if (CheImg) CheImg->SetColor(kGray);
    if (ChiefImg) ChiefImg->SetColor(kGray);
    if (CheCount) CheCount->SetColor(kGray);
}

void ChessSimpleObj::OnPointerDown(const Platform::PointerEvent&) {
    if (engine && engine->ChessTipsEnabled()) SetChessTips();
}

void ChessSimpleObj::OnPointerUp(const Platform::PointerEvent&) {}
