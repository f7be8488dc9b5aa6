// Table files from arbitrary bytes: the reader and its field parsers, then a whole load
// through the table's real manager and the queries the game makes of a loaded table.
//
// Input: the first byte picks the table (byte % 13, in loading order, so 'A' to 'M' name
// Buff to Supply); the rest is the file as the resource loader would hand it over.
// A load either succeeds or throws TableLoadError and leaves the table empty; a query of a
// loaded table may only refuse an id it does not have. Anything else stops the run.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "BackFrame/Common/CmnFuncForBack.h"
#include "BackFrame/Common/DataEnv.h"
#include "BackFrame/Common/DataErrors.h"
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
#include "FuzzSupport.h"
#include "PB/GameParameter.h"
#include "ReaderChecks.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

using FuzzSupport::Check;
using Velmont::CmnFuncForBack;
namespace UI = Velmont::CmnFuncForUI;

namespace {

// The bytes handed out for the table under test, and how often they were asked for.
struct Served {
    std::string path;
    std::string bytes;
    // Set to zero by Load and raised by the provider, which lets Load prove that a second Init
    // leaves the file alone.
    int reads = 0;
};
// Load fills this before Init, and the provider installed at start-up answers from it when the
// manager asks for its file.
Served gServed;

// The shipped texts, kept aside while the Language table itself is being fuzzed.
std::unordered_map<int32_t, LanguageConfig> gSpareTexts;
std::vector<int32_t> gSpareTextKeys;
// True while the manager holds the shipped texts. After start-up, false means they are in the two
// spare containers, so the flag tells which way the next swap goes.
bool gShippedTextsLoaded = false;

// Swapping twice restores the start, so the callers test gShippedTextsLoaded first. Map and keys
// move together because a key without its row would be a missing id.
void SwapTexts() {
    LanguageConfigMgr& texts = LanguageConfigMgr::Instance();
    std::swap(texts.idMap, gSpareTexts);
    std::swap(texts.allKeys, gSpareTextKeys);
}

void UseShippedTexts() {
    if (!gShippedTextsLoaded) {
        SwapTexts();
        // A rejected Language load leaves inited false, as Load checks, so it is set again along
        // with the rows.
        LanguageConfigMgr::Instance().inited = true;
        gShippedTextsLoaded = true;
    }
}

// Has to run before Load resets the Language manager; otherwise the shipped rows would be in it
// when that happens.
void SetAsideShippedTexts() {
    if (gShippedTextsLoaded) {
        SwapTexts();
        gShippedTextsLoaded = false;
    }
}

// Texts are looked up on demand; an id the Language table lacks is the one refusal allowed.
template <class F>
void Looked(F&& iLookUp, bool iNoUnderscore = true) {
    // Exceptions other than MissingIdError pass through and end the run.
    try {
        const std::string text = iLookUp();
        Check(!iNoUnderscore || text.find('_') == std::string::npos, "looked-up texts show '_' as a line break",
              text);
    } catch (const Velmont::MissingIdError&) {
    }
}

template <class Row>
void LookUpNameAndDes(const Row& iRow) {
    Looked([&] { return iRow.Name(); });
    Looked([&] { return iRow.Des(); });
}

template <class Mgr>
void CheckRefusesMissingId(const Mgr& iMgr) {
    // The smallest id that is not in the table.
    int32_t missing = std::numeric_limits<int32_t>::min();
    // Ends because the table is finite: with rows at the two lowest int32 values, the third is
    // tried.
    while (iMgr.Contains(missing)) {
        ++missing;
    }
    try {
        (void)iMgr.Get(missing);
        // Fail aborts and does not throw, so the handler below cannot hide it.
        FuzzSupport::Fail("Get of a missing id throws");
    } catch (const Velmont::MissingIdError&) {
    }
}

// Runs one table through reset, load and queries. A rejected file returns early after the state
// and the error are checked, so iQueries sees loaded tables only. It gets a const reference and
// can rely on each key having passed the Get check.
template <class Mgr, class Queries>
void Load(std::string_view iBytes, Queries&& iQueries) {
    Mgr::ResetInstanceForTesting();
    Mgr& mgr = Mgr::Instance();
    gServed.path = mgr.ResourcePath();
    gServed.bytes.assign(iBytes);
    gServed.reads = 0;

    try {
        mgr.Init();
    } catch (const Velmont::TableLoadError& e) {
        Check(!mgr.inited && mgr.idMap.empty() && mgr.allKeys.empty(), "a failed load leaves the table empty",
              e.what());
        Check(e.Table() == mgr.ResourcePath(), "the load error names the table", e.what());
        // Counted as records of the decoded text: a three-line file permits 1 to 3. The lower
        // bound is tested first, so the cast to size_t never sees a negative number.
        const size_t lines = CmnFuncForBack::SplitRecords(CmnFuncForBack::DecodeText(iBytes)).size();
        Check(e.Line() >= 1 && static_cast<size_t>(e.Line()) <= lines, "the load error names a line of the file",
              e.what());
        return;
    }
    Check(mgr.inited && gServed.reads == 1, "a load reads the file once");
    mgr.Init();
    Check(gServed.reads == 1, "a second Init reads nothing");

    // idMap holds an id once, so a duplicate pushed twice to allKeys would show as a larger key
    // count.
    Check(mgr.allKeys.size() == mgr.idMap.size(), "one key per row");
    for (int32_t id : mgr.allKeys) {
        Check(mgr.Get(id).ID() == id, "a row is filed under its own id");
    }
    CheckRefusesMissingId(mgr);
    iQueries(static_cast<const Mgr&>(mgr));
}

// A few ids worth asking about: the table's own, their neighbours and the extremes.
template <class Mgr>
std::vector<int32_t> Probes(const Mgr& iMgr) {
    // Absent ids are wanted too, and repeats do no harm. A table with 5 and 9 adds 5, 6, 9 and 10
    // to the five fixed values.
    std::vector<int32_t> ids{0, -1, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (size_t i = 0; i < iMgr.allKeys.size() && i < 8; ++i) {
        const int32_t id = iMgr.allKeys[i];
        ids.push_back(id);
        // The largest int32 has no neighbour above; adding one would overflow.
        if (id != std::numeric_limits<int32_t>::max()) {
            ids.push_back(id + 1);
        }
    }
    return ids;
}

void QueryBuffs(const BuffConfigMgr& iMgr) {
    Check(iMgr.GetByStgID(false, iMgr.allKeys).empty(), "no effects when a stage offers none");
    const auto all = iMgr.GetAll();
    Check(all.size() == iMgr.allKeys.size(), "GetAll lists every effect");
    // Order inside each half is left open; an effect that is not unique must just never precede a
    // unique one.
    Check(std::is_partitioned(all.begin(), all.end(), [](const BuffConfig* row) { return row->Unique(); }),
          "unique effects come first");
    // Taking the first related id of every effect that has one makes a pool that touches all of
    // them. The check below goes one way: what is offered has to fit, while an effect left out
    // goes unnoticed.
    std::vector<int32_t> pool;
    for (const BuffConfig* row : all) {
        LookUpNameAndDes(*row);
        if (!row->Related().empty()) {
            pool.push_back(row->Related().front());
        }
    }
    for (const BuffConfig* row : iMgr.GetByStgID(true, pool)) {
        Check(row->Related().empty() || std::any_of(row->Related().begin(), row->Related().end(),
                                                    [&](int32_t id) {
                                                        return std::find(pool.begin(), pool.end(), id) != pool.end();
                                                    }),
              "an offered effect fits the stage's pool");
    }
}

void QueryBuildings(const BuildingConfigMgr& iMgr) {
    for (const BuildingConfig* row : iMgr.GetAll()) {
        Check(row->ID() >= 100, "GetAll lists only buildings a player can own");
        LookUpNameAndDes(*row);
    }
    Check(iMgr.GetByCount(iMgr.allKeys).size() == iMgr.allKeys.size(), "GetByCount keeps every id");
    for (int32_t id : Probes(iMgr)) {
        try {
            Check(iMgr.GetByCount({id, id}).size() == 2, "GetByCount keeps repeats");
        } catch (const Velmont::MissingIdError&) {
            Check(!iMgr.Contains(id), "GetByCount refuses only missing ids");
        }
    }
}

void QueryCharas(const CharaConfigMgr& iMgr) {
    for (int32_t id : iMgr.allKeys) {
        const CharaConfig& row = iMgr.Get(id);
        LookUpNameAndDes(row);
        const CharaConfig& next = iMgr.GetRankUp(row);
        // Identity is tested by address, so staying at the same row is accepted at whatever rank
        // it has; a different row must have rank 2.
        Check(&next == &row || next.Rank() == 2, "a rank-up is the same row or a rank-2 row");
        Check(iMgr.CheckCategory(id, id), "a character is of its own kind");
        Check(iMgr.CheckCategory(id, next.ID()), "a rank-up keeps the kind");
    }
    // Starts at -1 to ask for ranks no row may have; an empty list passes, since only returned
    // rows are checked.
    for (int32_t rank = -1; rank <= 10; ++rank) {
        for (const CharaConfig* row : iMgr.GetAllCharasByRank(rank)) {
            Check(row->Rank() == rank, "GetAllCharasByRank keeps the rank");
        }
    }
    for (const CharaConfig* row : iMgr.GetAllBosses()) {
        Check(row->Camp() == proto::Cp_ChiefNpc || row->Camp() == proto::Cp_BossNpc, "bosses are camps 4 and 5");
    }
    for (int32_t camp = -1; camp <= 10; ++camp) {
        for (const CharaConfig* row : iMgr.GetByCamp(static_cast<proto::Camp>(camp), 9)) {
            Check(row->Camp() == camp, "GetByCamp keeps the camp");
        }
        // These come back as ids, so each goes through Get; an id without a row would throw here
        // and end the run.
        for (int32_t id : iMgr.GetEnemiesByCamp(static_cast<proto::Camp>(camp), 9)) {
            Check(iMgr.Get(id).Camp() != camp, "enemies come from other camps");
        }
    }
    for (int32_t id : Probes(iMgr)) {
        try {
            (void)iMgr.CheckCategory(id, id);
        } catch (const Velmont::MissingIdError&) {
            Check(!iMgr.Contains(id), "CheckCategory refuses only missing ids");
        }
    }
}

void QueryChats(const ChatConfigMgr& iMgr) {
    for (int32_t id : iMgr.allKeys) {
        // The player's name goes in verbatim, '_' included.
        Looked([&] { return iMgr.Get(id).Content(); }, false);
    }
}

void QueryDramas(const DramaConfigMgr& iMgr) {
    std::vector<int32_t> stages{0, 10000};
    for (int32_t id : iMgr.allKeys) {
        const DramaConfig& row = iMgr.Get(id);
        if (row.Paras().size() > 1) {
            stages.push_back(row.Paras()[1]);
        }
    }
    for (int32_t stage : stages) {
        try {
            const DramaConfig* scene = iMgr.FindRPGStory(stage);
            // at(1) is reached only for an id from 1000 up. Too short a list would throw
            // std::out_of_range, a logic_error that neither handler takes, so it ends the run.
            Check(scene == nullptr || (scene->ID() >= 1000 && scene->Paras().at(1) == stage),
                  "FindRPGStory returns a role-playing scene of that stage");
        } catch (const Velmont::MissingIdError&) {
            FuzzSupport::Fail("FindRPGStory walks only ids the table has");
        } catch (const std::runtime_error& e) {
            // A role-playing scene without its stage entry is refused with a message.
            Check(std::string_view(e.what()).find("Paras") != std::string_view::npos, "scene error names Paras",
                  e.what());
        }
    }
}

void QueryTexts(const LanguageConfigMgr& iMgr) {
    // Every column, the out-of-range languages that fall back to English among them.
    static const std::vector<int32_t> kLanguages{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1,
                                                 std::numeric_limits<int32_t>::max()};
    // The language is chosen through the shared player record, which later inputs use as well;
    // that is why English is put back at the end.
    proto::UserData& player = GameParameter::Instance().playerData;
    for (int32_t language : kLanguages) {
        player.set_language(static_cast<proto::Language>(language));
        // Twelve languages by sixteen keys bounds the work at 192 texts, however long the table
        // is.
        for (size_t i = 0; i < iMgr.allKeys.size() && i < 16; ++i) {
            const std::string text = UI::GetGameString(iMgr.allKeys[i]);
            Check(text.find('_') == std::string::npos, "'_' reads as a line break", text);
            // Also called for texts with marks, to see that filling them ends normally; the result
            // is compared only when no '{' is present.
            const std::string filled = UI::FillPlaceholders(text, {7, -8}, 9);
            if (text.find('{') == std::string::npos) {
                Check(filled == text, "a text without marks is left as it is", text);
            }
            Check(UI::FillPlaceholders(text, {}) == text, "with no parameters every mark stays", text);
        }
    }
    player.set_language(proto::SL_English);
}

void QueryResources(const ResourceConfigMgr& iMgr) {
    for (int32_t id : iMgr.allKeys) {
        const ResourceConfig& row = iMgr.Get(id);
        LookUpNameAndDes(row);
        try {
            const ResourceConfig& next = iMgr.GetRank2(row);
            Check(&next == &row || next.ID() == id + 1, "the next rank is the next id");
        } catch (const Velmont::MissingIdError&) {
            // A legal refusal needs rank 1 and no row at id + 1. The largest int32 is tested
            // first, so the sum is not computed for it.
            Check(row.Rank() == 1 && (id == std::numeric_limits<int32_t>::max() || !iMgr.Contains(id + 1)),
                  "GetRank2 refuses only a missing next rank");
        }
    }
    for (int32_t rank = -1; rank <= 10; ++rank) {
        for (const ResourceConfig* row : iMgr.GetAll(rank)) {
            // Unlike in GetAllCharasByRank, the argument is a ceiling: rank 2 may bring rows of
            // rank 1.
            Check(row->Rank() <= rank, "GetAll keeps ranks up to the maximum");
        }
    }
}

template <class Mgr>
void LookUpAll(const Mgr& iMgr) {
    for (int32_t id : iMgr.allKeys) {
        LookUpNameAndDes(iMgr.Get(id));
    }
}

void QueryRPGEffects(const RPGEftConfigMgr& iMgr) {
    Check(iMgr.GetAll().size() == iMgr.allKeys.size(), "GetAll lists every role-playing effect");
    LookUpAll(iMgr);
}

void QuerySkills(const SkillConfigMgr& iMgr) {
    for (const SkillConfig* row : iMgr.GetAllPassive()) {
        Check(row->Type() == Velmont::SkillType::Passive, "GetAllPassive lists passive skills");
    }
    LookUpAll(iMgr);
}

void QueryStageBuffs(const StageBuffConfigMgr& iMgr) {
    const size_t modifiers = iMgr.GetAll(false).size();
    const size_t upgrades = iMgr.GetAll(true).size();
    Check(modifiers + upgrades <= iMgr.allKeys.size(), "modifiers and upgrades are separate rows");
    LookUpAll(iMgr);
}

void QueryStages(const StageConfigMgr& iMgr) {
    for (int32_t id : Probes(iMgr)) {
        Check(iMgr.CheckStage(id) == iMgr.Contains(id), "CheckStage tells whether the stage exists");
        // A stage that exists has a count of at least 1; an absent one may give 0 but nothing
        // negative.
        Check(iMgr.GetStageCount(id) >= (iMgr.Contains(id) ? 1 : 0), "a stage counts in its own run");
    }
    // 2147483648 narrowed to int32 becomes the smallest int32, which a table can hold, so the
    // answer must depend on the wide value.
    Check(!iMgr.CheckStage(int64_t{std::numeric_limits<int32_t>::max()} + 1), "ids beyond int32 do not exist");
}

void QuerySupplies(const SupplyConfigMgr& iMgr) {
    const size_t size = iMgr.allKeys.size();
    for (int32_t count : {std::numeric_limits<int32_t>::min(), -1, 0, 1, 3, std::numeric_limits<int32_t>::max()}) {
        // Testing the sign first matters, as -1 cast to size_t is huge. With two rows, counts 1
        // and 3 want 1 and 2.
        const size_t want = count <= 0 ? 0 : std::min(static_cast<size_t>(count), size);
        Check(iMgr.GetByCount(count).size() == want, "GetByCount takes the first rows");
    }
    LookUpAll(iMgr);
}

}  // namespace

// Order matters: the shipped Language table is loaded before the provider goes in, because from
// then on the provider answers for gServed.path alone, and that is still empty.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::SetUpDataEnv();
    // Rows look their names and descriptions up in the shipped texts.
    LanguageConfigMgr::Instance().Init();
    gShippedTextsLoaded = true;
    // Chat lines put the player's name in; this one holds every mark they replace.
    proto::UserData& player = GameParameter::Instance().playerData;
    player.set_user_name("$^&@_{0}");
    player.set_language(proto::SL_English);

    Velmont::DataEnv::SetResourceProvider([](std::string_view iPath) -> std::optional<std::string> {
        if (iPath != gServed.path) {
            return std::nullopt;
        }
        ++gServed.reads;
        return gServed.bytes;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
    if (iSize == 0) {
        return 0;
    }
    // A view into the fuzzer's buffer behind the selector byte; Load copies it, because gServed
    // outlives this call.
    const std::string_view bytes(reinterpret_cast<const char*>(iData) + 1, iSize - 1);
    FuzzSupport::CheckReader(bytes);

    // 'G' is 71 and 71 % 13 is 6, the Language table; 'N' (78) starts over at 0.
    const int table = iData[0] % 13;
    // Only the Language table replaces the texts that other tables look names up in, so it alone
    // needs them out of the way.
    if (table == 6) {
        SetAsideShippedTexts();
    } else {
        UseShippedTexts();
    }
    switch (table) {
        case 0:
            Load<BuffConfigMgr>(bytes, QueryBuffs);
            break;
        case 1:
            Load<BuildingConfigMgr>(bytes, QueryBuildings);
            break;
        case 2:
            Load<CharaConfigMgr>(bytes, QueryCharas);
            break;
        case 3:
            Load<ChatConfigMgr>(bytes, QueryChats);
            break;
        case 4:
            Load<DramaConfigMgr>(bytes, QueryDramas);
            break;
        case 5:
            Load<EnemyConfigMgr>(bytes, [](const EnemyConfigMgr&) {});
            break;
        case 6:
            Load<LanguageConfigMgr>(bytes, QueryTexts);
            break;
        case 7:
            Load<ResourceConfigMgr>(bytes, QueryResources);
            break;
        case 8:
            Load<RPGEftConfigMgr>(bytes, QueryRPGEffects);
            break;
        case 9:
            Load<SkillConfigMgr>(bytes, QuerySkills);
            break;
        case 10:
            Load<StageBuffConfigMgr>(bytes, QueryStageBuffs);
            break;
        case 11:
            Load<StageConfigMgr>(bytes, QueryStages);
            break;
        // Just 12 arrives here, since the remainder is 0 to 12 and the rest have cases.
        default:
            Load<SupplyConfigMgr>(bytes, QuerySupplies);
            break;
    }
    return 0;
}
