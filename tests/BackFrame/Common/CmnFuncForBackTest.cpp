/*
 * Checks the steps that turn a table file into values: bytes are decoded to UTF-8, cut into
 * records at line breaks and into fields at '/', and a field is then parsed as a number, a boolean
 * or a '|' list. The parsers answer nullopt for text they refuse, while ReadCSV throws
 * ResourceError for a path it refuses or cannot find. The last two tests run ReadCSV as a whole,
 * on tables given as literals and on fixture files.
 */
#include "BackFrame/Common/CmnFuncForBack.h"

#include <gtest/gtest.h>

#include "BackFrame/Common/DataEnv.h"
#include "BackFrame/Common/DataErrors.h"
#include "Support/TestEnv.h"

using Velmont::CmnFuncForBack;
using Velmont::CsvRecord;

namespace {

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<CsvRecord> records;
};

class SplitRecordsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRecordsTest, SplitsLinesAndFields) {
    EXPECT_EQ(CmnFuncForBack::SplitRecords(GetParam().text), GetParam().records);
}

// A break ends a record, so a final one adds nothing, but a break with nothing before it still
// yields a record with one empty field. CR LF counts as one break, LF CR as two. In "5/12//3|4|/"
// the closing '/' opens a fifth, empty field, and the bars stay in place for the list parsers.
INSTANTIATE_TEST_SUITE_P(
    LineRules, SplitRecordsTest,
    ::testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"FinalBreakAddsNothing", "1/a\n2/b\n", {{"1", "a"}, {"2", "b"}}},
        SplitCase{"NoFinalBreak", "1/a\n2/b", {{"1", "a"}, {"2", "b"}}},
        SplitCase{"CrLf", "1/a\r\n2/b\r\n", {{"1", "a"}, {"2", "b"}}},
        SplitCase{"CrOnly", "1/a\r2/b\r", {{"1", "a"}, {"2", "b"}}},
        SplitCase{"LfCrIsTwoBreaks", "1\n\r2", {{"1"}, {""}, {"2"}}},
        SplitCase{"BlankLineIsARecord", "1\n\n2\n", {{"1"}, {""}, {"2"}}},
        SplitCase{"LoneBreak", "\n", {{""}}},
        SplitCase{"EmptyFieldsCount", "5/12//3|4|/", {{"5", "12", "", "3|4|", ""}}},
        SplitCase{"NoTrimming", " 1 / a b ", {{" 1 ", " a b "}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeTextTest, ByteOrderMarksPickTheEncodingAndAreDropped) {
    const std::string utf8 = "1/\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";  // 1/é中😀
    EXPECT_EQ(CmnFuncForBack::DecodeText("\xEF\xBB\xBF" + utf8), utf8);
    EXPECT_EQ(CmnFuncForBack::DecodeText(utf8), utf8);
    // The length is given because the text holds zero bytes, at which the plain C string
    // constructor would stop. The literal is split after the mark because "\xFE1" would be read as
    // one hex escape. The last four bytes are the surrogate pair D83D DE00, which has to join into
    // U+1F600.
    const std::string utf16le("\xFF\xFE" "1\0/\0\xE9\0\x2D\x4E\x3D\xD8\x00\xDE", 14);
    EXPECT_EQ(CmnFuncForBack::DecodeText(utf16le), utf8);
    const std::string utf16be("\xFE\xFF" "\0" "1\0/\0\xE9\x4E\x2D\xD8\x3D\xDE\x00", 14);
    EXPECT_EQ(CmnFuncForBack::DecodeText(utf16be), utf8);
    // This mark begins with the same FF FE as UTF-16LE, so the four-byte mark has to be tested
    // before the two-byte one.
    const std::string utf32le("\xFF\xFE\0\0" "1\0\0\0/\0\0\0\xE9\0\0\0\x2D\x4E\0\0\x00\xF6\x01\0", 24);
    EXPECT_EQ(CmnFuncForBack::DecodeText(utf32le), utf8);
    const std::string utf32be("\0\0\xFE\xFF" "\0\0\0" "1\0\0\0/\0\0\0\xE9\0\0\x4E\x2D\0\x01\xF6\x00", 24);
    EXPECT_EQ(CmnFuncForBack::DecodeText(utf32be), utf8);
}

TEST(ParseIntTest, AcceptsOnlyWholeSigned32BitNumbers) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // White space around the number and a leading '+' are accepted. The 20-digit case does not fit
    // 64 bits either, so parsing into a wider type and checking the range afterwards is not
    // enough.
    const Case cases[] = {
        {"0", 0},           {"42", 42},          {" 7 ", 7},         {"\t-3\r", -3},   {"+5", 5},
        {"-0", 0},          {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"", std::nullopt}, {" ", std::nullopt}, {"+", std::nullopt}, {"12abc", std::nullopt},
        {"1 2", std::nullopt}, {"0x10", std::nullopt}, {"1.5", std::nullopt}, {"--1", std::nullopt},
        {"\xEF\xBC\x91", std::nullopt},  // a full-width digit is not a digit
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CmnFuncForBack::ParseInt(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ParseBoolTest, TrueOrFalseInAnyCase) {
    EXPECT_EQ(CmnFuncForBack::ParseBool("true"), true);
    EXPECT_EQ(CmnFuncForBack::ParseBool("FALSE"), false);
    EXPECT_EQ(CmnFuncForBack::ParseBool("TrUe"), true);
    EXPECT_EQ(CmnFuncForBack::ParseBool(" false "), false);
    EXPECT_EQ(CmnFuncForBack::ParseBool("1"), std::nullopt);
    EXPECT_EQ(CmnFuncForBack::ParseBool(""), std::nullopt);
    EXPECT_EQ(CmnFuncForBack::ParseBool("yes"), std::nullopt);
}

// One bad piece makes the whole list nullopt instead of a shorter list. The strict form also
// refuses empty pieces, so the trailing bar that is harmless in "3|4|" makes "1|" fail.
TEST(ParseListTest, SkipsEmptyPiecesUnlessStrict) {
    using V = std::vector<int32_t>;
    EXPECT_EQ(CmnFuncForBack::ParseList(""), V{});
    EXPECT_EQ(CmnFuncForBack::ParseList("3|4|"), (V{3, 4}));
    EXPECT_EQ(CmnFuncForBack::ParseList("|3||4"), (V{3, 4}));
    EXPECT_EQ(CmnFuncForBack::ParseList("-1| 2 "), (V{-1, 2}));
    EXPECT_EQ(CmnFuncForBack::ParseList("3| |4"), std::nullopt);  // white space is not empty
    EXPECT_EQ(CmnFuncForBack::ParseList("3|x"), std::nullopt);

    EXPECT_EQ(CmnFuncForBack::ParseStrictList("1|2"), (V{1, 2}));
    EXPECT_EQ(CmnFuncForBack::ParseStrictList("4"), (V{4}));
    EXPECT_EQ(CmnFuncForBack::ParseStrictList(""), std::nullopt);
    EXPECT_EQ(CmnFuncForBack::ParseStrictList("1||2"), std::nullopt);
    EXPECT_EQ(CmnFuncForBack::ParseStrictList("1|"), std::nullopt);
}

TEST(ReadCsvTest, ReadsResourcesByPathAndRefusesUnsafePaths) {
    TestSupport::ScopedDataEnv env;
    // The byte order mark and the CR LF show that ReadCSV decodes the text before it splits it: a
    // mark left in place would end up in the first field.
    env.UseTables({{"Csv/Thing", "\xEF\xBB\xBF" "1/a\r\n2/b"}});
    const auto records = CmnFuncForBack::Instance().ReadCSV("Csv/Thing");
    EXPECT_EQ(records, (std::vector<CsvRecord>{{"1", "a"}, {"2", "b"}}));
    EXPECT_THROW(CmnFuncForBack::Instance().ReadCSV("Csv/Missing"), Velmont::ResourceError);
    // Absolute paths, parent steps at the start or in the middle, doubled slashes, backslashes and
    // the empty path are all refused, both by the check itself and by ReadCSV.
    for (const char* bad : {"/etc/passwd", "../secret", "Csv/../../x", "Csv//Chara", "Csv\\Chara", ""}) {
        EXPECT_FALSE(Velmont::DataEnv::IsSafeResourcePath(bad)) << bad;
        EXPECT_THROW(CmnFuncForBack::Instance().ReadCSV(bad), Velmont::ResourceError) << bad;
    }
}

TEST(ReadCsvTest, FindsTableFilesUnderTheResourceRoot) {
    TestSupport::ScopedDataEnv env;
    env.UseResourceRoot(TestSupport::FixturePath("reader"));
    const auto records = CmnFuncForBack::Instance().ReadCSV("Csv/Simple");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], (CsvRecord{"2", "two", "3|4"}));
}

}  // namespace
