// The buff factory: the class behind every buff id, nothing for the others, and what every
// class does with a target that is not a character.

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

#include "BackFrame/BattleFrame/Buff/BuffFactory.h"
#include "BackFrame/BattleFrame/Buff/Buff_10.h"
#include "BackFrame/BattleFrame/Buff/Buff_107.h"
#include "BackFrame/BattleFrame/Buff/Buff_110.h"
#include "BackFrame/BattleFrame/Buff/Buff_120.h"
#include "BackFrame/BattleFrame/Buff/Buff_300.h"
#include "BackFrame/BattleFrame/Buff/Buff_302.h"
#include "BackFrame/BattleFrame/Buff/Buff_303.h"
#include "BackFrame/BattleFrame/Buff/Buff_305.h"
#include "BackFrame/BattleFrame/Buff/Buff_306.h"
#include "BackFrame/BattleFrame/Buff/Buff_307.h"
#include "BackFrame/BattleFrame/Buff/Buff_308.h"
#include "BackFrame/BattleFrame/Buff/Buff_309.h"
#include "BackFrame/BattleFrame/Buff/Buff_310.h"
#include "BackFrame/BattleFrame/Buff/Buff_312.h"
#include "BackFrame/BattleFrame/Buff/Buff_314.h"
#include "BackFrame/BattleFrame/Buff/Buff_4.h"
#include "BackFrame/BattleFrame/Buff/Buff_400.h"
#include "BackFrame/BattleFrame/Buff/Buff_401.h"
#include "BackFrame/BattleFrame/Buff/Buff_402.h"
#include "BackFrame/BattleFrame/Buff/Buff_403.h"
#include "BackFrame/BattleFrame/Buff/Buff_404.h"
#include "BackFrame/BattleFrame/Buff/Buff_405.h"
#include "BackFrame/BattleFrame/Buff/Buff_408.h"
#include "BackFrame/BattleFrame/Buff/Buff_410.h"
#include "BackFrame/BattleFrame/Buff/Buff_412.h"
#include "BackFrame/BattleFrame/Buff/Buff_414.h"
#include "BackFrame/BattleFrame/Buff/Buff_5.h"
#include "BackFrame/BattleFrame/Buff/Buff_6.h"
#include "BackFrame/BattleFrame/Buff/Buff_7.h"
#include "BackFrame/BattleFrame/Buff/Buff_8.h"
#include "BackFrame/BattleFrame/Buff/Buff_9.h"
#include "BackFrame/BattleFrame/Buff/Buff_ChgCheRange.h"
#include "BackFrame/BattleFrame/Buff/Buff_ChgPptAnyway.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Engine/Buffs/BuffsTestSupport.h"
#include "Config/ResourceConfigMgr.h"

namespace BuffsTest {

// Every buff id with its class, shared with the content test.
const std::vector<std::pair<int32_t, std::type_index>>& FactoryTable() {
    // type_index wraps a type_info so that it can be stored and compared, which a bare type_info
    // cannot. Some neighbouring ids share a class, such as 300 and 301 or 405 to 407, so the id is
    // the key and the class may repeat. The order of rows carries no meaning, because both tests
    // that look ids up copy them into a sorted container first.
    static const std::vector<std::pair<int32_t, std::type_index>> table = {
        {2, typeid(Buff_ChgPptAnyway)},
        {3, typeid(Buff_ChgCheRange)},
        {4, typeid(Buff_4)},
        {5, typeid(Buff_5)},
        {6, typeid(Buff_6)},
        {7, typeid(Buff_7)},
        {8, typeid(Buff_8)},
        {9, typeid(Buff_9)},
        {10, typeid(Buff_10)},
        {107, typeid(Buff_107)},
        {110, typeid(Buff_110)},
        {120, typeid(Buff_120)},
        {300, typeid(Buff_300)},
        {301, typeid(Buff_300)},
        {302, typeid(Buff_302)},
        {303, typeid(Buff_303)},
        {304, typeid(Buff_303)},
        {305, typeid(Buff_305)},
        {306, typeid(Buff_306)},
        {307, typeid(Buff_307)},
        {308, typeid(Buff_308)},
        {309, typeid(Buff_309)},
        {310, typeid(Buff_310)},
        {311, typeid(Buff_310)},
        {312, typeid(Buff_312)},
        {313, typeid(Buff_312)},
        {314, typeid(Buff_314)},
        {400, typeid(Buff_400)},
        {401, typeid(Buff_401)},
        {402, typeid(Buff_402)},
        {403, typeid(Buff_403)},
        {404, typeid(Buff_404)},
        {405, typeid(Buff_405)},
        {406, typeid(Buff_405)},
        {407, typeid(Buff_405)},
        {408, typeid(Buff_408)},
        {409, typeid(Buff_408)},
        {410, typeid(Buff_410)},
        {411, typeid(Buff_410)},
        {412, typeid(Buff_412)},
        {413, typeid(Buff_412)},
        {414, typeid(Buff_414)},
    };
    // The table is a function-local static, built on the first call, so the reference stays valid
    // for callers in other test files whatever the order in which those files are initialised.
    return table;
}

namespace {

TEST(BuffsFactory, EveryBuffIdMakesItsClassAndNoOtherIdMakesAnything) {
    BuffTables tables;
    TestEngine engine;
    std::map<int32_t, std::type_index> expected;
    for (const auto& [id, type] : FactoryTable()) {
        // type_index has no default constructor, so operator[] of the map would not compile here.
        // With emplace, a repeated id would keep its first class.
        expected.emplace(id, type);
    }
    // Everything from far below to far above the table's ids.
    for (int32_t id = -5; id <= 1100; ++id) {
        // A new list for each id keeps the previous buff's pointer out of the comparison. It is
        // declared before the buff, so it is also destroyed after it.
        BuffList list;
        std::unique_ptr<BaseBuff> buff = MakeBuff(id, -1, 0, {&list}, {1, 2, 3, 4}, nullptr, &engine);
        auto it = expected.find(id);
        // An id outside the table must leave no trace: no object, and nothing added to the list
        // that was handed in.
        if (it == expected.end()) {
            EXPECT_EQ(buff, nullptr) << id;
            EXPECT_TRUE(list.empty()) << id;
            continue;
        }
        // This has to be an ASSERT, since the checks after it dereference the pointer.
        ASSERT_NE(buff, nullptr) << id;
        // typeid on the dereferenced pointer names the class of the object itself, and the match
        // is exact: a class derived from the expected one would fail.
        EXPECT_EQ(std::type_index(typeid(*buff)), it->second) << id;
        // The list holds the plain pointer while the unique_ptr keeps the ownership, so the
        // factory itself registers the buff in the lists it is given.
        EXPECT_EQ(list, BuffList{buff.get()}) << id;
        EXPECT_EQ(buff->paras, (std::vector<int32_t>{1, 2, 3, 4})) << id;
        EXPECT_EQ(buff->executeCount, -1) << id;
    }
}

TEST(BuffsFactory, ATargetThatIsNoCharacterIsNoOneToServe) {
    BuffTables tables;
    for (const auto& [id, type] : FactoryTable()) {
        if (id == 2) {
            continue;  // the battle-start undo reads its owner only
        }
        SCOPED_TRACE("buff " + std::to_string(id));
        Stage s;
        // The buff joins no list, so nothing but the two direct Execute calls below can run it.
        BaseBuff* buff = s.engine.AdoptEffect(MakeBuff(id, -1, 0, {}, {1, 1, 1, 1}, nullptr, &s.engine));
        CheRsrc* coin = s.engine.NewPiece<CheRsrc>(ResourceConfigMgr::Instance().Get(110), 0, 0, &s.engine);
        s.engine.GetTile(0, 0).Chess = coin;
        // Drops whatever the setup recorded, so the check for no events below covers just the
        // Execute calls.
        s.ClearEvents();
        // The battle-start orders act on the side, not on a target.
        const bool actsOnOthers = type == typeid(Buff_312) || type == typeid(Buff_405);
        EXPECT_EQ(buff->Execute(nullptr, {}), actsOnOthers);
        if (id != 3) {
            // The range undo serves any moved piece; everyone else needs a character (or an owner).
            EXPECT_EQ(buff->Execute(coin, {}), actsOnOthers);
            // This holds for the orders that return true as well: with a coin as the one piece
            // placed, there is no character to act on. A true result therefore does not prove that
            // anything happened on the board.
            EXPECT_TRUE(s.engine.Events.empty());
        }
        // A refused target must not use up a random draw either, because that would shift the
        // later draws of a seeded battle.
        EXPECT_EQ(s.random->DrawCount(), 0u);
    }
}

}  // namespace
}  // namespace BuffsTest
