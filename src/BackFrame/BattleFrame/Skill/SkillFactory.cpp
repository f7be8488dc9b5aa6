/*
 * Turns a skill row into the matching skill object. A single switch on the row's id picks the
 * class, and the row and the boss go on to its constructor. The result is returned as a unique_ptr
 * to the common base, so the receiver owns it and runs it through the virtual Execute without
 * knowing the class.
 */
#include "BackFrame/BattleFrame/Skill/SkillFactory.h"

#include "BackFrame/BattleFrame/Skill/Skl_100.h"
#include "BackFrame/BattleFrame/Skill/Skl_101.h"
#include "BackFrame/BattleFrame/Skill/Skl_102.h"
#include "BackFrame/BattleFrame/Skill/Skl_103.h"
#include "BackFrame/BattleFrame/Skill/Skl_104.h"
#include "BackFrame/BattleFrame/Skill/Skl_105.h"
#include "BackFrame/BattleFrame/Skill/Skl_106.h"
#include "BackFrame/BattleFrame/Skill/Skl_107.h"
#include "BackFrame/BattleFrame/Skill/Skl_108.h"
#include "BackFrame/BattleFrame/Skill/Skl_109.h"
#include "BackFrame/BattleFrame/Skill/Skl_110.h"
#include "BackFrame/BattleFrame/Skill/Skl_111.h"
#include "BackFrame/BattleFrame/Skill/Skl_112.h"
#include "BackFrame/BattleFrame/Skill/Skl_113.h"
#include "BackFrame/BattleFrame/Skill/Skl_114.h"
#include "BackFrame/BattleFrame/Skill/Skl_115.h"
#include "BackFrame/BattleFrame/Skill/Skl_116.h"
#include "BackFrame/BattleFrame/Skill/Skl_117.h"
#include "BackFrame/BattleFrame/Skill/Skl_118.h"
#include "BackFrame/BattleFrame/Skill/Skl_119.h"
#include "BackFrame/BattleFrame/Skill/Skl_120.h"
#include "BackFrame/BattleFrame/Skill/Skl_121.h"
#include "BackFrame/BattleFrame/Skill/Skl_122.h"
#include "BackFrame/BattleFrame/Skill/Skl_123.h"
#include "Config/SkillConfig.h"

namespace Velmont::ChessGame {

// The boss must not be null for an id that has a class, because BaseSkill's constructor then
// throws EngineError. For other ids the boss is not looked at.
std::unique_ptr<BaseSkill> MakeSkill(const SkillConfig& iCfg, CheBoss* iOwner) {
    // Row id 103, for example, gives a Skl_103 whose cfg points at that same row. A further skill
    // class needs both its include above and a case here; without the case its rows fall through
    // to the default.
    switch (iCfg.ID()) {
        case 100:
            return std::make_unique<Skl_100>(iCfg, iOwner);
        case 101:
            return std::make_unique<Skl_101>(iCfg, iOwner);
        case 102:
            return std::make_unique<Skl_102>(iCfg, iOwner);
        case 103:
            return std::make_unique<Skl_103>(iCfg, iOwner);
        case 104:
            return std::make_unique<Skl_104>(iCfg, iOwner);
        case 105:
            return std::make_unique<Skl_105>(iCfg, iOwner);
        case 106:
            return std::make_unique<Skl_106>(iCfg, iOwner);
        case 107:
            return std::make_unique<Skl_107>(iCfg, iOwner);
        case 108:
            return std::make_unique<Skl_108>(iCfg, iOwner);
        case 109:
            return std::make_unique<Skl_109>(iCfg, iOwner);
        case 110:
            return std::make_unique<Skl_110>(iCfg, iOwner);
        case 111:
            return std::make_unique<Skl_111>(iCfg, iOwner);
        case 112:
            return std::make_unique<Skl_112>(iCfg, iOwner);
        case 113:
            return std::make_unique<Skl_113>(iCfg, iOwner);
        case 114:
            return std::make_unique<Skl_114>(iCfg, iOwner);
        case 115:
            return std::make_unique<Skl_115>(iCfg, iOwner);
        case 116:
            return std::make_unique<Skl_116>(iCfg, iOwner);
        case 117:
            return std::make_unique<Skl_117>(iCfg, iOwner);
        case 118:
            return std::make_unique<Skl_118>(iCfg, iOwner);
        case 119:
            return std::make_unique<Skl_119>(iCfg, iOwner);
        case 120:
            return std::make_unique<Skl_120>(iCfg, iOwner);
        case 121:
            return std::make_unique<Skl_121>(iCfg, iOwner);
        case 122:
            return std::make_unique<Skl_122>(iCfg, iOwner);
        case 123:
            return std::make_unique<Skl_123>(iCfg, iOwner);
        // An unknown id is answered with null and not with an exception, so the result has to be
        // tested before Execute is called on it.
        default:
            return nullptr;
    }
}

}  // namespace Velmont::ChessGame
