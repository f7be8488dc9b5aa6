#pragma once

// Small boards for the boss-skill tests: the skills fixture's tables, a board engine of a
// chosen kind and degree that can place summoned pieces, a story engine with its opening
// cleared, characters placed by hand with known properties, bosses holding exactly the
// skills a test gives them, and a readable form of the event list.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Skill/BaseSkill.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Engine/EngineKit.h"
#include "BackFrame/Engine/ScriptedRandomSource.h"
#include "Support/TestEnv.h"

namespace SkillsTest {

using namespace Velmont;
using namespace Velmont::ChessGame;
using EngineTest::ScriptedRandomSource;

// The tables of tests/fixtures/engine/skills (or another root), loaded fresh for one test.
class SkillTables {
public:
    explicit SkillTables(const std::filesystem::path& iRoot = TestSupport::FixturePath("engine/skills"));

private:
    TestSupport::ScopedDataEnv env_;
};

// A board engine of any kind: an unlocked board, its own battle engine, no pieces. Unlike
// the base it places the pieces skills create (rows as given, no scaling, no draws but
// the speed jitter and a chief's passives), so that summons can be tested in every kind.
class SkillsEngine final : public BaseEngine {
public:
    explicit SkillsEngine(int32_t iRows = 5, int32_t iCols = 5, EngineKind iKind = EngineKind::Base,
                          proto::StageDegree iDegree = proto::SD_Hard);

    CheBase* CreateChe(int32_t iRowIdx, int32_t iColIdx, ChessType iType, bool iCheckConnection,
                       const CharaConfig* iChara, const ResourceConfig* iRsrc, bool isPlayer) override;
    CheChief* CreateChief(int32_t iRowIdx, int32_t iColIdx, const CharaConfig& iCfg, bool isPlayer) override;
    int32_t GetSkillRate() const override { return skillRate; }

    int32_t skillRate = 0;
};

// A story engine of the stage (the fixture's 100 unless told) with its opening cleared: no
// pieces, no wave, no waves to come, no events; its draws from then on come from a
// fallback source of the seed.
struct StoryWorld {
    std::unique_ptr<ChessEngine> engine;
    proto::UserData record;
};
std::unique_ptr<StoryWorld> MakeStoryWorld(proto::StageDegree iDegree, int32_t iStageID = 100, int32_t iSeed = 5);

// A new strict scripted source in the engine.
ScriptedRandomSource& Script(BaseEngine& ioEngine);

enum class Side { Player, Enemy };

struct Stats {
    int32_t atk = -1;  // -1: the row's value
    int32_t hp = -1;   // hit points and maximum
    int32_t spd = -1;
    int32_t maxHP = -1;  // a maximum above hp (a wounded character)
    int32_t armor = 0;
};

// A character of the row on the cell and side; its construction's draws are answered by a
// throw-away source, so the engine's own source sees none of them.
CheChara* Put(BaseEngine& ioEngine, int32_t iID, int32_t iRow, int32_t iCol, Side iSide, Stats iStats = {});
// A boss of the row on the cell and side holding exactly the given skills (through the
// skill factory), in that order.
CheBoss* PutBoss(BaseEngine& ioEngine, int32_t iID, int32_t iRow, int32_t iCol, Side iSide,
                 const std::vector<int32_t>& iSkills, Stats iStats = {});
// The boss's only skill (or the one at index).
BaseSkill& SkillOf(CheBoss& iBoss, size_t iIndex = 0);

using EngineTest::Describe;
std::vector<std::string> Describe(const BaseEngine& iEngine, size_t iFrom = 0);
std::vector<BtlEvtType> Types(const BaseEngine& iEngine, size_t iFrom = 0);
size_t Count(const BaseEngine& iEngine, BtlEvtType iType, size_t iFrom = 0);

// The class a skill id must make.
const std::type_info& SkillClass(int32_t iID);

// The ranges of the draws made, in order.
std::vector<std::vector<int32_t>> Ranges(const ScriptedRandomSource& iSource);

}  // namespace SkillsTest
