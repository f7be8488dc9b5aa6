/*
 * Handles the thirteen config tables as a group: loads them, drops their instances for tests, or
 * reports path and key count. Each manager is its own type, so the three lists are written out by
 * hand. A new table must be added to InitAll, ResetAllForTesting and Summary, or that step passes
 * it over.
 */
#include "Config/ConfigTables.h"

#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ChatConfigMgr.h"
#include "Config/DramaConfigMgr.h"
#include "Config/EnemyConfigMgr.h"
#include "Config/LanguageConfigMgr.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/SkillConfigMgr.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "Config/SupplyConfigMgr.h"

namespace Velmont::ConfigTables {

// Nothing is caught here: if one Init throws, the tables after it are not reached.
void InitAll() {
    BuffConfigMgr::Instance().Init();
    BuildingConfigMgr::Instance().Init();
    CharaConfigMgr::Instance().Init();
    ChatConfigMgr::Instance().Init();
    DramaConfigMgr::Instance().Init();
    EnemyConfigMgr::Instance().Init();
    LanguageConfigMgr::Instance().Init();
    ResourceConfigMgr::Instance().Init();
    RPGEftConfigMgr::Instance().Init();
    SkillConfigMgr::Instance().Init();
    StageBuffConfigMgr::Instance().Init();
    StageConfigMgr::Instance().Init();
    SupplyConfigMgr::Instance().Init();
}

// Called on the class instead of through Instance(), so a reset does not ask for an instance
// first.
void ResetAllForTesting() {
    BuffConfigMgr::ResetInstanceForTesting();
    BuildingConfigMgr::ResetInstanceForTesting();
    CharaConfigMgr::ResetInstanceForTesting();
    ChatConfigMgr::ResetInstanceForTesting();
    DramaConfigMgr::ResetInstanceForTesting();
    EnemyConfigMgr::ResetInstanceForTesting();
    LanguageConfigMgr::ResetInstanceForTesting();
    ResourceConfigMgr::ResetInstanceForTesting();
    RPGEftConfigMgr::ResetInstanceForTesting();
    SkillConfigMgr::ResetInstanceForTesting();
    StageBuffConfigMgr::ResetInstanceForTesting();
    StageConfigMgr::ResetInstanceForTesting();
    SupplyConfigMgr::ResetInstanceForTesting();
}

namespace {

// Calls no Init itself, so run InitAll first to get the counts of loaded tables.
template <class Mgr>
TableSummary SummaryOf() {
    const Mgr& mgr = Mgr::Instance();
    return {mgr.ResourcePath(), mgr.allKeys.size()};
}

}  // namespace

// The entries come in the same order as the calls in InitAll.
std::vector<TableSummary> Summary() {
    return {SummaryOf<BuffConfigMgr>(),      SummaryOf<BuildingConfigMgr>(), SummaryOf<CharaConfigMgr>(),
            SummaryOf<ChatConfigMgr>(),      SummaryOf<DramaConfigMgr>(),    SummaryOf<EnemyConfigMgr>(),
            SummaryOf<LanguageConfigMgr>(),  SummaryOf<ResourceConfigMgr>(), SummaryOf<RPGEftConfigMgr>(),
            SummaryOf<SkillConfigMgr>(),     SummaryOf<StageBuffConfigMgr>(), SummaryOf<StageConfigMgr>(),
            SummaryOf<SupplyConfigMgr>()};
}

}  // namespace Velmont::ConfigTables
