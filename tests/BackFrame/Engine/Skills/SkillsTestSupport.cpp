/*
 * Builds the worlds the skill tests fight in and turns what happened there into values they can
 * compare. SkillTables loads the configuration first, since pieces, skills and engines all look up
 * their rows in it. A test then takes either the bare SkillsEngine or a story engine emptied by
 * MakeStoryWorld, and fills it with Put and PutBoss, which bypass the engine's own piece creation.
 * Script replaces the engine's random source, and the readers at the end summarise the engine's
 * event list and the source's log of draws.
 */
#include "BackFrame/Engine/Skills/SkillsTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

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
#include "BackFrame/ChessFrame/ChessTile.h"
#include "BackFrame/ChessFrame/ChessType.h"
#include "BackFrame/ChessFrame/Object/CheChief.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/SkillConfigMgr.h"

namespace SkillsTest {

// The root is set first because InitAll takes no path: it has to find the tables through the
// environment prepared here.
SkillTables::SkillTables(const std::filesystem::path& iRoot) {
    env_.UseResourceRoot(iRoot);
    Velmont::ConfigTables::InitAll();
}

namespace {

// A piece's position is held in three places: its own indexes, the tile's pointer and the list of
// its side. All three are written together so that a search by tile and a walk through a list
// agree. The tile is overwritten without a check, so callers choose a free one.
void PlaceOn(BaseEngine& ioEngine, CheChara* ioChara, int32_t iRow, int32_t iCol, Side iSide) {
    ioChara->rowIdx = iRow;
    ioChara->colIdx = iCol;
    ioEngine.GetTile(iRow, iCol).Chess = ioChara;
    (iSide == Side::Player ? ioEngine.allCharas : ioEngine.nextRound).push_back(ioChara);
}

// A negative attack, hit point or speed value means "not given". Attack and hit points then keep
// what construction set, while armor is written every time.
void Apply(CheChara& ioChara, const Stats& iStats) {
    if (iStats.atk >= 0) {
        ioChara.attack.SetFinalValue(iStats.atk);
    }
    if (iStats.hp >= 0) {
        // Hit points of 50 without a maximum give 50 of 50; with a maximum of 200 they give 50 of
        // 200. A maximum without hit points is ignored, because the outer test skips it.
        ioChara.hitPoint = BaseProperty(iStats.hp, iStats.maxHP >= 0 ? iStats.maxHP : iStats.hp);
    }
    // Without a given speed, the row's: no jitter.
    ioChara.speed.SetFinalValue(iStats.spd >= 0 ? iStats.spd : ioChara.Cfg().Spd());
    ioChara.armor.SetFinalValue(iStats.armor);
}

// Runs a construction with a throw-away fallback source in place of the engine's own.
template <class F>
auto Quietly(BaseEngine& ioEngine, F iMake) {
    // Draws made during construction go to the temporary source, so a script installed earlier
    // keeps its whole sequence for the code under test. The original object is moved out and back,
    // not copied, which keeps references returned by Script valid.
    std::unique_ptr<RandomSource> kept = std::move(ioEngine.gameRandom);
    ioEngine.gameRandom = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback, 1);
    auto made = iMake();
    ioEngine.gameRandom = std::move(kept);
    return made;
}

}  // namespace

SkillsEngine::SkillsEngine(int32_t iRows, int32_t iCols, EngineKind iKind, proto::StageDegree iDegree)
    : BaseEngine(iKind, EngineTest::DegreeInput(iDegree), EngineTest::QuietSetup()) {
    EngineTest::OpenBoard(*this, iRows, iCols);
}

// Gives null for anything but a character with a row on a free, unlocked tile. Unlike Put, it
// leaves the random source in place, so draws made by the constructor come from the engine's
// current one. The connection flag and the resource row have no effect here.
CheBase* SkillsEngine::CreateChe(int32_t iRowIdx, int32_t iColIdx, ChessType iType, bool /*iCheckConnection*/,
                                 const CharaConfig* iChara, const ResourceConfig* /*iRsrc*/, bool isPlayer) {
    const ChessTile& tile = GetTile(iRowIdx, iColIdx);
    if (iType != ChessType::Chara || iChara == nullptr || tile.Chess != nullptr || tile.locked) {
        return nullptr;
    }
    CheChara* chara = NewPiece<CheChara>(*iChara, iRowIdx, iColIdx, 1.0, 0, 0, 0, this);
    AddChess(chara, false, isPlayer);
    return chara;
}

// Does not look at the tile first, unlike CreateChe, so the caller must have picked a usable one.
CheChief* SkillsEngine::CreateChief(int32_t iRowIdx, int32_t iColIdx, const CharaConfig& iCfg, bool isPlayer) {
    CheChief* chief = NewPiece<CheChief>(iCfg, iRowIdx, iColIdx, 0, 0, 0, this);
    AddChess(chief, false, isPlayer);
    return chief;
}

std::unique_ptr<StoryWorld> MakeStoryWorld(proto::StageDegree iDegree, int32_t iStageID, int32_t iSeed) {
    auto world = std::make_unique<StoryWorld>();
    proto::GameInput input;
    input.set_rand_seed(static_cast<uint32_t>(iSeed));
    input.set_stage_id(static_cast<uint32_t>(iStageID));
    input.set_stage_degree(iDegree);
    EngineSetup setup;
    setup.Random = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Fallback, iSeed);
    // The callback needs the record's address before the engine exists. The world lives on the
    // heap, so this pointer stays good when the owning unique_ptr is returned to the test.
    StoryWorld* raw = world.get();
    setup.Player = PlayerRecordLink{[raw]() -> proto::UserData& { return raw->record; }, [] {}};
    world->engine = std::make_unique<ChessEngine>(input, std::move(setup));
    ChessEngine& engine = *world->engine;
    // Constructing the engine sets up an opening. Tiles and lists are both emptied, or one would
    // still lead to pieces the other no longer knows; clearing the events makes index 0 the first
    // one the test causes.
    for (auto& row : engine.chessBoard) {
        for (ChessTile& tile : row) {
            tile.Chess = nullptr;
        }
    }
    engine.allCharas.clear();
    engine.allRsrcs.clear();
    engine.nextRound.clear();
    engine.allEnemies.clear();
    engine.Events.clear();
    return world;
}

// The reference is taken before ownership moves to the engine. It stays valid until another source
// replaces this one for good.
ScriptedRandomSource& Script(BaseEngine& ioEngine) {
    auto source = std::make_unique<ScriptedRandomSource>(ScriptedRandomSource::Mode::Strict);
    ScriptedRandomSource& raw = *source;
    ioEngine.gameRandom = std::move(source);
    return raw;
}

// Stats are applied after construction, so they override whatever the constructor computed or
// drew.
CheChara* Put(BaseEngine& ioEngine, int32_t iID, int32_t iRow, int32_t iCol, Side iSide, Stats iStats) {
    const CharaConfig& row = CharaConfigMgr::Instance().Get(iID);
    CheChara* chara =
        Quietly(ioEngine, [&] { return ioEngine.NewPiece<CheChara>(row, iRow, iCol, 1.0, 0, 0, 0, &ioEngine); });
    Apply(*chara, iStats);
    PlaceOn(ioEngine, chara, iRow, iCol, iSide);
    return chara;
}

// The boss ends up with exactly the requested skills, in the given order, whatever its constructor
// chose.
CheBoss* PutBoss(BaseEngine& ioEngine, int32_t iID, int32_t iRow, int32_t iCol, Side iSide,
                 const std::vector<int32_t>& iSkills, Stats iStats) {
    const CharaConfig& row = CharaConfigMgr::Instance().Get(iID);
    CheBoss* boss = Quietly(ioEngine, [&] {
        return ioEngine.NewPiece<CheBoss>(row, iRow, iCol, row.Atk(), row.HP(), row.Spd(), &ioEngine);
    });
    boss->activeSkill.clear();
    boss->AllActive.clear();
    for (int32_t id : iSkills) {
        const SkillConfig& skill = SkillConfigMgr::Instance().Get(id);
        std::unique_ptr<BaseSkill> made = MakeSkill(skill, boss);
        // A failed expectation does not stop the loop. If the second of three ids made no skill,
        // the third would sit at index 1 for SkillOf.
        EXPECT_NE(made, nullptr) << "skill " << id;
        if (made) {
            // The engine takes ownership of the skill and the boss keeps only the pointer. Both
            // lists grow together, so equal indexes refer to the same skill.
            boss->activeSkill.push_back(ioEngine.AdoptEffect(std::move(made)));
            boss->AllActive.push_back(&skill);
        }
    }
    // Passives drawn on the hard degree change the targeting rule; the tests set their own.
    boss->AllPassive.clear();
    boss->lockWay = LockChara::RandomEnemy;
    Apply(*boss, iStats);
    PlaceOn(ioEngine, boss, iRow, iCol, iSide);
    return boss;
}

// An index past the boss's skills throws std::out_of_range.
BaseSkill& SkillOf(CheBoss& iBoss, size_t iIndex) { return *iBoss.activeSkill.at(iIndex); }

// Passing the event count noted before an action returns only what followed: with 7 events noted
// and 9 now, entries 7 and 8. A start at or past the end gives an empty list.
std::vector<std::string> Describe(const BaseEngine& iEngine, size_t iFrom) {
    std::vector<std::string> lines;
    for (size_t i = iFrom; i < iEngine.Events.size(); ++i) {
        lines.push_back(Describe(iEngine.Events[i]));
    }
    return lines;
}

std::vector<BtlEvtType> Types(const BaseEngine& iEngine, size_t iFrom) {
    std::vector<BtlEvtType> types;
    for (size_t i = iFrom; i < iEngine.Events.size(); ++i) {
        types.push_back(iEngine.Events[i].Type());
    }
    return types;
}

size_t Count(const BaseEngine& iEngine, BtlEvtType iType, size_t iFrom) {
    size_t count = 0;
    for (size_t i = iFrom; i < iEngine.Events.size(); ++i) {
        count += iEngine.Events[i].Type() == iType ? 1 : 0;
    }
    return count;
}

// States the expected class separately from MakeSkill, so the factory can be checked against it. A
// new skill needs a case here and its header above, as typeid requires the complete class.
const std::type_info& SkillClass(int32_t iID) {
    switch (iID) {
        case 100:
            return typeid(Skl_100);
        case 101:
            return typeid(Skl_101);
        case 102:
            return typeid(Skl_102);
        case 103:
            return typeid(Skl_103);
        case 104:
            return typeid(Skl_104);
        case 105:
            return typeid(Skl_105);
        case 106:
            return typeid(Skl_106);
        case 107:
            return typeid(Skl_107);
        case 108:
            return typeid(Skl_108);
        case 109:
            return typeid(Skl_109);
        case 110:
            return typeid(Skl_110);
        case 111:
            return typeid(Skl_111);
        case 112:
            return typeid(Skl_112);
        case 113:
            return typeid(Skl_113);
        case 114:
            return typeid(Skl_114);
        case 115:
            return typeid(Skl_115);
        case 116:
            return typeid(Skl_116);
        case 117:
            return typeid(Skl_117);
        case 118:
            return typeid(Skl_118);
        case 119:
            return typeid(Skl_119);
        case 120:
            return typeid(Skl_120);
        case 121:
            return typeid(Skl_121);
        case 122:
            return typeid(Skl_122);
        case 123:
            return typeid(Skl_123);
        default:
            // No object has type void, so an unknown id fails a comparison with any skill's type
            // instead of matching by accident.
            return typeid(void);
    }
}

// One {min, max} pair per logged draw, in log order. Draws made while Put or PutBoss constructs a
// piece are absent, having gone to the temporary source.
std::vector<std::vector<int32_t>> Ranges(const ScriptedRandomSource& iSource) {
    std::vector<std::vector<int32_t>> ranges;
    for (const auto& draw : iSource.Log()) {
        ranges.push_back({draw.min, draw.max});
    }
    return ranges;
}

}  // namespace SkillsTest
