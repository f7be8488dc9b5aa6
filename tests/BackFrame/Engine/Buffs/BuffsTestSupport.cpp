/*
 * Builds and inspects the small worlds that the buff tests run in. A test loads the tables first,
 * then makes a Stage, places characters on it, buys effects and fires a moment, either through
 * Start or by calling the engine itself. The results are read back in two ways: as event lines,
 * where the Stage remembers how far it has read, and as a fingerprint of characters and stocks.
 * Both are plain strings, so outcomes from two separate engines can be compared directly.
 */
#include "BackFrame/Engine/Buffs/BuffsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/BattleFrame/DataCollector.h"
#include "BackFrame/ChessFrame/ChessTile.h"
#include "Config/BuffConfigMgr.h"
#include "Config/ConfigTables.h"

namespace BuffsTest {

BuffTables::BuffTables() {
    env_.UseResourceRoot(TestSupport::FixturePath("engine/buffs"));
    Velmont::ConfigTables::InitAll();
}

// The initialisers lean on the members' declaration order: engine refers into world, battle comes
// from engine, and random points at the source found through engine. Reordering the members in the
// class would read them before they are set.
Stage::Stage(proto::StageDegree iDegree)
    : world(BattleTest::MakeChessWorld(iDegree)),
      engine(*world->engine),
      battle(*engine.BtlEngine()),
      random(&Script(engine)) {}

BaseBuff* Stage::Buy(int32_t iID) {
    BuffList* lists[] = {&battle.BeforeAttack, &battle.BeforeBattle, &battle.AfterBattle,
                         &battle.DeathRattle,  &battle.FirstMove,    &battle.KillOver,
                         &battle.StrikeBack,   &battle.DoubleHit,    &battle.BattleCry};
    // The new buff is found by growth: the sizes are noted before the effect runs, and the list
    // that is longer afterwards holds the buff at its back. The result is null when none of these
    // nine lists grew.
    std::vector<size_t> before;
    for (BuffList* list : lists) {
        before.push_back(list->size());
    }
    engine.EffectExecutor()->ExecuteByConfig(BuffConfigMgr::Instance().Get(iID));
    BaseBuff* joined = nullptr;
    for (size_t i = 0; i < std::size(lists); ++i) {
        if (lists[i]->size() > before[i]) {
            EXPECT_EQ(joined, nullptr) << "effect " << iID << " joined two lists";
            joined = lists[i]->back();
        }
    }
    return joined;
}

CheChara* Stage::Put(int32_t iID, int32_t iRow, int32_t iCol, Side iSide, Stats iStats) {
    return Make(engine, iID, iRow, iCol, iSide, iStats);
}

std::vector<std::string> Stage::NewEvents() {
    std::vector<std::string> lines;
    for (size_t i = seen_; i < engine.Events.size(); ++i) {
        lines.push_back(Describe(engine.Events[i]));
    }
    // Moving the mark to the end makes a second call without new events return nothing.
    seen_ = engine.Events.size();
    return lines;
}

void Stage::ClearEvents() {
    engine.Events.clear();
    // The mark is an index into the events, so it must drop to zero with them; a stale mark would
    // skip the first events that follow.
    seen_ = 0;
}

ScriptedRandomSource& Stage::Rescript(ScriptedRandomSource::Mode iMode, int32_t iSeed) {
    auto source = std::make_unique<ScriptedRandomSource>(iMode, iSeed);
    // The raw pointer has to be taken before the move, which leaves source empty.
    random = source.get();
    engine.gameRandom = std::move(source);
    return *random;
}

void Stage::Start() {
    battle.BuffTrigger(battle.BeforeBattle, nullptr);
    // A copy, taken after the BeforeBattle buffs ran, so that the loop sees their changes to the
    // side list but stays valid if a first move alters it.
    const std::vector<CheChara*> players = battle.player;
    for (CheChara* chara : players) {
        if (battle.CheckFirstMove(chara)) {
            battle.BuffTrigger(battle.FirstMove, chara);
        }
    }
}

const DataCollector* BuffRecord(const BattleEngine& iBattle, int32_t iCharaID, int32_t iBuffID) {
    for (const DataCollector* line : iBattle.CharaData) {
        if (line->DataID() != iCharaID) {
            continue;
        }
        for (const DataCollector* child : line->BuffData) {
            if (child->DataID() == iBuffID) {
                return child;
            }
        }
    }
    return nullptr;
}

std::vector<std::string> Fingerprint(const BaseEngine& iEngine) {
    std::vector<const CheChara*> seen;
    // Keeps each character once, in the order first met, because the same one can stand on the
    // board and in a side list.
    auto note = [&](const CheChara* iChara) {
        if (iChara != nullptr && std::find(seen.begin(), seen.end(), iChara) == seen.end()) {
            seen.push_back(iChara);
        }
    };
    for (const auto& row : iEngine.chessBoard) {
        for (const ChessTile& tile : row) {
            note(tile.Chess != nullptr ? tile.Chess->AsChara() : nullptr);
        }
    }
    for (const CheChara* chara : iEngine.allCharas) {
        note(chara);
    }
    for (const CheChara* chara : iEngine.nextRound) {
        note(chara);
    }
    std::vector<std::string> lines;
    for (const CheChara* c : seen) {
        std::ostringstream line;
        line << c->id << "@(" << c->rowIdx << "," << c->colIdx << ") board " << iEngine.CheckChess(c) << " player "
             << iEngine.CheckContain(c, true) << " enemy " << iEngine.CheckContain(c, false) << " hp " << c->HP() << "/"
             << c->MaxHP() << " atk " << c->Atk() << " spd " << c->Speed() << " armor " << c->Armor() << " state "
             << static_cast<int>(c->state) << " lock " << static_cast<int>(c->lockWay) << " stealth " << c->stealth
             << " hold " << c->stealthHold << " taunts " << c->NextTargets() << " recent " << c->RecentDamage;
        lines.push_back(line.str());
    }
    // Stocks exist only on a chess engine; for another engine the result ends with the last
    // character.
    if (const ChessEngine* chess = iEngine.AsChessEngine()) {
        lines.push_back("stocks " + std::to_string(chess->RsrcGold()) + " " + std::to_string(chess->RsrcWood()) + " " +
                        std::to_string(chess->RsrcIron()));
    }
    return lines;
}

std::vector<std::string> Labels(const BaseEngine& iEngine) {
    std::vector<std::string> labels;
    for (const BattleEvent* event : OfType(iEngine, BtlEvtType::Timing)) {
        labels.push_back(event->ExtrasText());
    }
    return labels;
}

}  // namespace BuffsTest
