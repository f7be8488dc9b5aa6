// Texts in the player's language, the parameter marks of descriptions and chat lines.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BackFrame/Common/DataErrors.h"
#include "Config/BuffConfigMgr.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ChatConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/LanguageConfigMgr.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/SkillConfigMgr.h"
#include "Config/StageBuffConfigMgr.h"
#include "Config/SupplyConfigMgr.h"
#include "PB/GameParameter.h"
#include "Support/TestEnv.h"
#include "UIFrame/Common/CmnFuncForUIData.h"

namespace {

using TestSupport::ScopedDataEnv;
namespace UI = Velmont::CmnFuncForUI;

// The expected markup around a filled-in parameter, kept in one place so that a new colour is
// changed only here.
std::string Green(const std::string& iValue) { return "<color=#60FF6B>" + iValue + "</color>"; }

// Loads every table, because names and descriptions in the other tables are ids of rows in the
// Language table and cannot be resolved without it.
class TextLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.UseResourceRoot(TestSupport::FixturePath("tables"));
        Velmont::ConfigTables::InitAll();
    }

    // The language lives in the global GameParameter, so a test that compares text sets it first.
    // The cast does no range check, which lets a test pass numbers outside the enum.
    void SetLanguage(int32_t iLanguage) {
        GameParameter::Instance().playerData.set_language(static_cast<proto::Language>(iLanguage));
    }

    ScopedDataEnv env;
};

// A Language row is an id followed by nine texts, and the first nine cases take one text each. The
// language is read at each lookup, so switching it needs no reload.
TEST_F(TextLookupTest, ColumnFollowsThePlayersLanguage) {
    struct Case {
        int32_t language;
        const char* text;
    };
    const Case cases[] = {
        {proto::SL_SChinese, "欢迎"},
        {proto::SL_TChinese, "歡迎"},
        {proto::SL_English, "Welcome"},
        {proto::SL_Japanese, "ようこそ"},
        {proto::SL_E_Yu, "Добро пожаловать"},
        {proto::SL_Xi_Yu, "Bienvenido"},
        {proto::SL_Pu_Yu, "Bem-vindo"},
        {proto::SL_De_Yu, "Willkommen"},
        {proto::SL_Fa_Yu, "Bienvenue"},
        // Values outside the enum (an edited or newer save) read English.
        {9, "Welcome"}, {-1, "Welcome"}, {42, "Welcome"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        EXPECT_EQ(UI::GetGameString(1), c.text) << "language " << c.language;
    }
}

// Every underscore is replaced, not just the first, so a text in the table cannot show a literal
// underscore.
TEST_F(TextLookupTest, UnderscoreBreaksTheLine) {
    SetLanguage(proto::SL_English);
    EXPECT_EQ(UI::GetGameString(2), "Gold\ncoin");
    SetLanguage(proto::SL_Xi_Yu);
    EXPECT_EQ(UI::GetGameString(2), "Moneda\nde\noro");
}

// An unknown text id throws; there is no fallback to an empty string or to another language.
TEST_F(TextLookupTest, MissingTextFails) {
    EXPECT_THROW(UI::GetGameString(3), Velmont::MissingIdError);
}

// The row keeps text ids and not the texts, so the same reference gives the German name after the
// switch.
TEST_F(TextLookupTest, NamesAreLookedUpOnEveryCall) {
    const CharaConfig& chara = CharaConfigMgr::Instance().Get(110);
    SetLanguage(proto::SL_English);
    EXPECT_EQ(chara.Name(), "Welcome");
    EXPECT_EQ(chara.Des(), "Gold\ncoin");
    SetLanguage(proto::SL_De_Yu);
    EXPECT_EQ(chara.Name(), "Willkommen");
}

struct MarkCase {
    const char* name;
    std::string text;
    std::vector<int32_t> paras;
    // The number shown for every negative mark. Without a value such marks stay as written; 0
    // counts as a value and is shown.
    std::optional<int32_t> negative;
    std::string expected;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class FillPlaceholdersTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(FillPlaceholdersTest, FillsMarksInColour) {
    const MarkCase& c = GetParam();
    EXPECT_EQ(UI::FillPlaceholders(c.text, c.paras, c.negative), c.expected);
}

// A mark is a whole number in braces, used as an index from 0 into the list: with [10, 20], "{1}"
// shows 20. White space and a sign are allowed, and "{-0}" is index 0, not a negative mark.
// Whatever cannot be resolved stays as written, including an index past the end or one too large
// for int32_t. A brace that opens before another mark is plain text, so "{1{0}}" fills only the
// inner mark and leaves "{1" and "}" around it.
INSTANTIATE_TEST_SUITE_P(
    Marks, FillPlaceholdersTest,
    ::testing::Values(
        MarkCase{"EveryOccurrence", "{1}, {0}, {1}", {10, 20}, std::nullopt,
                 Green("20") + ", " + Green("10") + ", " + Green("20")},
        MarkCase{"NoMarks", "plain text", {10}, std::nullopt, "plain text"},
        MarkCase{"PastTheList", "{2} and {0}", {10, 20}, std::nullopt, "{2} and " + Green("10")},
        MarkCase{"EmptyList", "{0}", {}, std::nullopt, "{0}"},
        MarkCase{"Letter", "{a} {x1} {}", {10}, std::nullopt, "{a} {x1} {}"},
        MarkCase{"Unclosed", "{0", {10}, std::nullopt, "{0"},
        MarkCase{"WhiteSpaceInsideTheMark", "{ 1 } {\n0}", {10, 20}, std::nullopt, Green("20") + " " + Green("10")},
        MarkCase{"SignedMarksAreTheirOwnText", "{+1} {1} {-0}", {10, 20}, std::nullopt,
                 Green("20") + " " + Green("20") + " " + Green("10")},
        MarkCase{"DoubleOpenBrace", "{{1}", {10, 20}, std::nullopt, "{" + Green("20")},
        MarkCase{"Nested", "{1{0}}", {10, 20}, std::nullopt, "{1" + Green("10") + "}"},
        MarkCase{"StrayBraces", "}{0}{", {10}, std::nullopt, "}" + Green("10") + "{"},
        MarkCase{"Overflow", "{2147483648} {0}", {10}, std::nullopt, "{2147483648} " + Green("10")},
        MarkCase{"NegativeValue", "{0}", {-5}, std::nullopt, Green("-5")},
        MarkCase{"NegativeMarkWithoutRange", "{-1} {0}", {10}, std::nullopt, "{-1} " + Green("10")},
        MarkCase{"NegativeMarkShowsRange", "{-1} {-7} {0}", {10}, 3, Green("3") + " " + Green("3") + " " + Green("10")},
        MarkCase{"NegativeMarkWithEmptyList", "{-1}", {}, 0, Green("0")}),
    [](const auto& info) { return std::string(info.param.name); });

// Only buildings and supplies pass a range, so their {-1} becomes 3, while the other four tables
// leave the mark in the text. Rows with a single parameter also leave {1}.
TEST_F(TextLookupTest, DescriptionsFillTheirRowsParameters) {
    SetLanguage(proto::SL_English);
    // Text 11 is "Area {-1}: {0} then {1}, not {2}"; every row below has Paras [10, 20] or [10].
    const std::string both = ": " + Green("10") + " then " + Green("20") + ", not {2}";
    EXPECT_EQ(BuildingConfigMgr::Instance().Get(100).Des(), "Area " + Green("3") + both);
    EXPECT_EQ(SupplyConfigMgr::Instance().Get(2).Des(), "Area " + Green("3") + both);
    EXPECT_EQ(BuffConfigMgr::Instance().Get(1).Des(), "Area {-1}" + both);
    EXPECT_EQ(RPGEftConfigMgr::Instance().Get(1).Des(), "Area {-1}" + both);
    EXPECT_EQ(StageBuffConfigMgr::Instance().Get(1).Des(), "Area {-1}: " + Green("10") + " then {1}, not {2}");
    EXPECT_EQ(SkillConfigMgr::Instance().Get(1).Des(), "Area {-1}: " + Green("100") + " then {1}, not {2}");
    EXPECT_EQ(BuildingConfigMgr::Instance().Get(100).Name(), "Welcome");
}

// The slash separates the fields of a table, so a text writes @ where a slash should appear. The
// name has to go in after @ and _ are replaced, otherwise the name "a$^&b@c_d" would be shown with
// a slash and a line break. An empty name still leaves its colour tags.
TEST_F(TextLookupTest, ChatContentShowsSlashesAndThePlayersName) {
    SetLanguage(proto::SL_English);
    // Text 20 is "Hi $^&, either@or_Bye".
    struct Case {
        std::string userName;
        std::string shown;
    };
    const Case cases[] = {
        {"<Unnamed>", "<Unnamed>"},
        // The name is shown as typed: its own marks are not replaced again.
        {"a$^&b@c_d", "a$^&b@c_d"},
        {"$^&", "$^&"},
        {"", ""},
    };
    // One reference serves all cases, because Content reads the user name on each call.
    const ChatConfig& line = ChatConfigMgr::Instance().Get(1);
    for (const Case& c : cases) {
        GameParameter::Instance().playerData.set_user_name(c.userName);
        EXPECT_EQ(line.Content(), "Hi <color=#60CDFF>" + c.shown + "</color>, either/or\nBye") << c.userName;
    }
}

// The search resumes behind the inserted text, so replacing "a" by "aa" comes to an end. In "aaa"
// the match at 0 gives "b", the search goes on at index 2, and the last "a" remains. An empty
// search string returns the text unchanged.
TEST(ReplaceAllTest, NeverSearchesInsertedText) {
    EXPECT_EQ(UI::ReplaceAll("a-a", "a", "aa"), "aa-aa");
    EXPECT_EQ(UI::ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(UI::ReplaceAll("abc", "", "x"), "abc");
}

TEST(GetBytesTest, RawBytesOrAnError) {
    ScopedDataEnv env;
    // The text starts with the UTF-8 byte order mark, which GetBytes must keep. The literal is
    // split because a hex escape takes in all hex digits that follow, so the "1" would become part
    // of the last escape.
    env.UseTables({{"Csv/Thing", "\xEF\xBB\xBF" "1/a"}});
    EXPECT_EQ(UI::GetBytes("Csv/Thing"), "\xEF\xBB\xBF" "1/a");
    EXPECT_THROW(UI::GetBytes("Csv/Missing"), Velmont::ResourceError);
}

}  // namespace
