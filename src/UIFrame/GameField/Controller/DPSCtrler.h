#pragma once

// The damage meter shown after every fight: one block per fighter of the player's side, the
// largest damage first.

#include "BackFrame/Common/EngineFwd.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"

class DPSCtrler : public Platform::Component {
public:
    // One fighter's block (DPSCharaObj).
    Platform::TemplateRef CharaData;
    // Holds the blocks, and nothing else: every new meter clears it.
    Platform::Handle<Platform::GameObject> DataList;

    // Rebuilds the meter from the battle's statistics. The engine's list is left sorted by
    // damage, largest first; equal damage keeps the engine's order.
    void SetDpsChecker(Velmont::ChessGame::BattleEngine* iEngine);

    static void Fields(Platform::Layout::FieldList<DPSCtrler>& f) {
        f.Bind("CharaData", &DPSCtrler::CharaData).Bind("DataList", &DPSCtrler::DataList);
    }
};
