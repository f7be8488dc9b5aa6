// Loading behaviour shared by every table: all-or-nothing loads with errors that point at
// the line and field, one read per process, and lookups that fail loudly.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BackFrame/Common/DataEnv.h"
#include "BackFrame/Common/DataErrors.h"
#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ChatConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/DramaConfigMgr.h"
#include "Config/EnemyConfigMgr.h"
#include "Config/LanguageConfigMgr.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/ResourceConfigMgr.h"
#include "Config/SkillConfigMgr.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/StageConfigMgr.h"
#include "Config/SupplyConfigMgr.h"
#include "Support/TestEnv.h"

namespace {

using TestSupport::ScopedDataEnv;

// Type-erased view of one manager, so that one table of cases covers every table.
struct Table {
    // Throws when the table cannot be loaded, and does nothing when it already is.
    std::function<void()> init;
    std::function<size_t()> rows;
    std::function<bool()> inited;
};

// The lambdas capture nothing and ask for the singleton on each call, so building the list of
// cases loads no table. A manager needs public allKeys, idMap and inited to be used here.
template <class Mgr>
Table TableOf() {
    return Table{[] { Mgr::Instance().Init(); },
                 [] {
                     // Both containers must agree whenever rows are counted. A row that reached
                     // only one of them, for example after a failed load, is reported here.
                     EXPECT_EQ(Mgr::Instance().allKeys.size(), Mgr::Instance().idMap.size());
                     return Mgr::Instance().allKeys.size();
                 },
                 [] { return Mgr::Instance().inited; }};
}

struct BadTableCase {
    // Also used as the generated test's name, so it has to be unique in the suite and made of
    // characters GoogleTest accepts in names.
    const char* name;
    Table table;
    std::string path;
    std::string badText;
    // Counted from 1, and blank lines count too.
    int line;
    // The index is counted from 0. The column name follows in parentheses when the field is
    // present but wrong; a field that is absent has the bare index. "4 (Atk)" is a bad fifth
    // field, while "9" means that the row ended after field 8.
    std::string field;
    std::string goodText;
    size_t goodRows;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages. Without it, the struct would be printed as raw bytes.
void PrintTo(const BadTableCase& c, std::ostream* os) { *os << c.name; }

class BadTableTest : public ::testing::TestWithParam<BadTableCase> {};

// Each case runs a full cycle in one process: a load that must fail with an exact position, a
// check that nothing was kept, then a second load with good text. An exception of another type is
// not caught here and fails the test.
TEST_P(BadTableTest, FailsNamingLineAndFieldLeavesTableEmptyAndRetries) {
    const BadTableCase& c = GetParam();
    ScopedDataEnv env;
    env.UseTables({{c.path, c.badText}});
    try {
        c.table.init();
        FAIL() << "the load should have failed";
    } catch (const Velmont::TableLoadError& e) {
        EXPECT_EQ(e.Table(), c.path);
        EXPECT_EQ(e.Line(), c.line);
        EXPECT_EQ(e.Field(), c.field);
        const std::string message = e.what();
        EXPECT_NE(message.find(c.path), std::string::npos) << message;
        EXPECT_NE(message.find("line " + std::to_string(c.line) + ", field " + c.field + ": "), std::string::npos)
            << message;
        // The field is named once, not repeated in the detail.
        EXPECT_EQ(message.find(c.field + ": ", message.find(c.field + ": ") + 1), std::string::npos) << message;
    }
    EXPECT_EQ(c.table.rows(), 0u);
    // The flag has to stay false after a failure, because Init skips a table that is marked as
    // loaded and the retry below would then read nothing.
    EXPECT_FALSE(c.table.inited());

    // Once the data is fixed the same process can load the table.
    env.UseTables({{c.path, c.goodText}});
    c.table.init();
    EXPECT_EQ(c.table.rows(), c.goodRows);
    EXPECT_TRUE(c.table.inited());
}

// Valid rows of ten fields, each ending in a newline so that they can be joined. The bad row's
// line number is the number of rows before it plus one.
const std::string kChara1 = "110/1/2/1/100/1000/500/120//110\n";
// Fields 7 and 8 are empty here, which is allowed for a character. ResourceConfigMgr refuses an
// empty NextID, as one of the cases below shows.
const std::string kChara2 = "120/1/2/1/200/2000/500///110\n";

INSTANTIATE_TEST_SUITE_P(
    Tables, BadTableTest,
    ::testing::Values(
        BadTableCase{"TooFewFields", TableOf<CharaConfigMgr>(), "Csv/Chara",
                     kChara1 + "120/1/2/1/200/2000/500//\n", 2, "9", kChara1 + kChara2, 2},
        BadTableCase{"MalformedNumber", TableOf<CharaConfigMgr>(), "Csv/Chara",
                     kChara1 + "120/1/2/1/2OO/2000/500///110\n", 2, "4 (Atk)", kChara1 + kChara2, 2},
        BadTableCase{"MalformedListPiece", TableOf<CharaConfigMgr>(), "Csv/Chara",
                     kChara1 + kChara2 + "130/1/2/1/1/1/1//1|x/110\n", 3, "8 (ASkls)", kChara1 + kChara2, 2},
        BadTableCase{"BlankLine", TableOf<CharaConfigMgr>(), "Csv/Chara", kChara1 + "\n" + kChara2, 2, "0 (ID)",
                     kChara1 + kChara2, 2},
        BadTableCase{"DuplicateId", TableOf<CharaConfigMgr>(), "Csv/Chara", kChara1 + kChara2 + kChara1, 3,
                     "0 (ID)", kChara1 + kChara2, 2},
        BadTableCase{"IdOverflow", TableOf<EnemyConfigMgr>(), "Csv/Enemy", "2147483648/1//0/\n", 1, "0 (ID)",
                     "2147483647/1//0/\n", 1},
        // Camp, rank and class are the id's digits, so a character id has exactly three.
        BadTableCase{"CharaIdWithFourDigits", TableOf<CharaConfigMgr>(), "Csv/Chara",
                     kChara1 + "1234/1/2/1/1/1/1///110\n", 2, "0 (ID)", kChara1, 1},
        BadTableCase{"CharaIdWithTwoDigits", TableOf<CharaConfigMgr>(), "Csv/Chara", "99/1/2/1/1/1/1///99\n", 1,
                     "0 (ID)", kChara1, 1},
        BadTableCase{"EmptyNextIdOnlyForCharacters", TableOf<ResourceConfigMgr>(), "Csv/Resource",
                     "111/1/2/1/1//111\n", 1, "5 (NextID)", "111/1/2/1/1/112/111\n", 1},
        BadTableCase{"LanguageNeedsAllTenFields", TableOf<LanguageConfigMgr>(), "Csv/Language",
                     "1/a/b/c/d/e/f/g/h\n", 1, "9", "1/a/b/c/d/e/f/g/h/i\n", 1},
        BadTableCase{"DramaMissingLastField", TableOf<DramaConfigMgr>(), "Csv/Drama", "1/Hero/1/0/\n", 1, "5",
                     "1/Hero/1/0//\n", 1},
        BadTableCase{"SupplyTypesEmpty", TableOf<SupplyConfigMgr>(), "Csv/Supply", "2/1/11/10//3/2/10\n", 1,
                     "4 (Types)", "2/1/11/10/1|2/3/2/10\n", 1},
        BadTableCase{"SupplyTypesEmptyPiece", TableOf<SupplyConfigMgr>(), "Csv/Supply", "2/1/11/10/1||2/3/2/10\n",
                     1, "4 (Types)", "2/1/11/10/1|2/3/2/10\n", 1},
        BadTableCase{"BuffUniqueNotABool", TableOf<BuffConfigMgr>(), "Csv/Buff", "1/1/11//1/yes///\n", 1,
                     "5 (Unique)", "1/1/11//1/fALSE///\n", 1},
        BadTableCase{"SkillTypeNotANumber", TableOf<SkillConfigMgr>(), "Csv/Skill", "1/1/11/Passive//\n", 1,
                     "3 (Type)", "1/1/11/1//\n", 1},
        BadTableCase{"RPGEffectTooFewFields", TableOf<RPGEftConfigMgr>(), "Csv/RPGEffect", "1/1/11/3\n", 1, "4",
                     "1/1/11/3/\n", 1},
        BadTableCase{"StageBuffMalformedParas", TableOf<StageBuffConfigMgr>(), "Csv/StageBuff", "1/1/11/1.5\n", 1,
                     "3 (Paras)", "1/1/11/1|5\n", 1},
        BadTableCase{"BuildingTooFewFields", TableOf<BuildingConfigMgr>(), "Csv/Building", "100/1/11/30/2/3\n", 1,
                     "6", "100/1/11/30/2/3/\n", 1},
        BadTableCase{"ChatTooFewFields", TableOf<ChatConfigMgr>(), "Csv/Chat", "1/Hero/20\n", 1, "3",
                     "1/Hero/20/\n", 1},
        BadTableCase{"StageTooFewFields", TableOf<StageConfigMgr>(), "Csv/Stage", "100/5|5/6|6\n", 1, "3",
                     "100/5|5/6|6/////////\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableLoadTest, MissingResourceFailsNamingTheTable) {
    ScopedDataEnv env;
    // No table is provided at all, so the load fails before there is any text to split.
    env.UseTables({});
    try {
        EnemyConfigMgr::Instance().Init();
        FAIL() << "the load should have failed";
    } catch (const Velmont::TableLoadError& e) {
        EXPECT_EQ(e.Table(), "Csv/Enemy");
        // Line numbers start at 1, so 0 tells that the error belongs to the whole table and not to
        // one row.
        EXPECT_EQ(e.Line(), 0);
    }
    EXPECT_FALSE(EnemyConfigMgr::Instance().inited);
}

TEST(TableLoadTest, InitReadsTheFileOnce) {
    ScopedDataEnv env;
    int reads = 0;
    // The provider refers to the local counter, so it must not be called once this test has ended.
    Velmont::DataEnv::SetResourceProvider([&reads](std::string_view path) -> std::optional<std::string> {
        // Returning nullopt is how a provider reports that a resource does not exist.
        if (path != "Csv/Enemy") {
            return std::nullopt;
        }
        ++reads;
        return std::string("1/10/412|513/3/310\n2/8/412/0/\n");
    });
    EnemyConfigMgr::Instance().Init();
    // The table is loaded by now, so this call must return without asking the provider again.
    EnemyConfigMgr::Instance().Init();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(EnemyConfigMgr::Instance().allKeys, (std::vector<int32_t>{1, 2}));
}

// Get throws for an unknown id instead of returning a default row. Code that is not sure of an id
// can ask Contains first, which answers false without throwing.
TEST(TableLoadTest, GetOfAMissingIdNamesTableAndId) {
    ScopedDataEnv env;
    env.UseResourceRoot(TestSupport::FixturePath("tables"));
    CharaConfigMgr::Instance().Init();
    try {
        CharaConfigMgr::Instance().Get(999);
        FAIL() << "Get should have failed";
    } catch (const Velmont::MissingIdError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Csv/Chara"), std::string::npos) << message;
        EXPECT_NE(message.find("999"), std::string::npos) << message;
    }
    EXPECT_FALSE(CharaConfigMgr::Instance().Contains(999));
}

TEST(TableLoadTest, InitAllLoadsEveryTableInMenuOrder) {
    ScopedDataEnv env;
    std::vector<std::string> order;
    Velmont::DataEnv::SetResourceProvider([&order](std::string_view path) -> std::optional<std::string> {
        // Recorded before the file is opened, so a table that cannot be found still appears in the
        // order.
        order.emplace_back(path);
        // Binary mode keeps the bytes as they are on disk; text mode would translate line endings
        // on Windows.
        std::ifstream in(TestSupport::FixturePath("tables") / (std::string(path) + ".csv"), std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    });

    Velmont::ConfigTables::InitAll();

    // The whole sequence is compared, so a table that is missing, read twice or moved fails the
    // test. A table added to InitAll needs an entry at the same position here.
    const std::vector<std::string> expected{"Csv/Buff",  "Csv/Building", "Csv/Chara",     "Csv/Chat",
                                            "Csv/Drama", "Csv/Enemy",    "Csv/Language",  "Csv/Resource",
                                            "Csv/RPGEffect", "Csv/Skill", "Csv/StageBuff", "Csv/Stage",
                                            "Csv/Supply"};
    EXPECT_EQ(order, expected);
    // These are the row counts of the fixture files; adding or removing a fixture row means
    // changing the number here.
    EXPECT_EQ(BuffConfigMgr::Instance().allKeys.size(), 4u);
    EXPECT_EQ(BuildingConfigMgr::Instance().allKeys.size(), 5u);
    EXPECT_EQ(CharaConfigMgr::Instance().allKeys.size(), 16u);
    EXPECT_EQ(ChatConfigMgr::Instance().allKeys.size(), 2u);
    EXPECT_EQ(DramaConfigMgr::Instance().allKeys.size(), 5u);
    EXPECT_EQ(EnemyConfigMgr::Instance().allKeys.size(), 2u);
    EXPECT_EQ(LanguageConfigMgr::Instance().allKeys.size(), 4u);
    EXPECT_EQ(ResourceConfigMgr::Instance().allKeys.size(), 7u);
    EXPECT_EQ(RPGEftConfigMgr::Instance().allKeys.size(), 2u);
    EXPECT_EQ(SkillConfigMgr::Instance().allKeys.size(), 3u);
    EXPECT_EQ(StageBuffConfigMgr::Instance().allKeys.size(), 12u);
    EXPECT_EQ(StageConfigMgr::Instance().allKeys.size(), 4u);
    EXPECT_EQ(SupplyConfigMgr::Instance().allKeys.size(), 3u);

    // A second round reads nothing.
    order.clear();
    Velmont::ConfigTables::InitAll();
    EXPECT_TRUE(order.empty());
}

}  // namespace
