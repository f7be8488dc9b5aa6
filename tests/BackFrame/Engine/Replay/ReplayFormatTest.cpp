// The replay file, its errors and the log difference printer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BackFrame/Engine/Replay/LineDiff.h"
#include "BackFrame/Engine/Replay/ReplayFile.h"
#include "BackFrame/Engine/Replay/ReplayRun.h"
#include "Config/ConfigTables.h"
#include "Support/TestEnv.h"

namespace ReplayTest {
namespace {

// Every command once, with comments, blank lines, Windows line ends and a record.
constexpr const char* kFullReplay =
    "# a story stage\n"
    "\n"
    "[input]\n"
    "rand_seed: 7\n"
    "stage_id: 105  # the sixth stage\n"
    "stage_degree: SD_Hard\n"
    "stage_buffs: 3\n"
    "stage_buffs: 15\n"
    "[record]\r\n"
    "stories: 20\n"
    "rpg_data { atk: 100 }\n"
    "[commands]\n"
    "move 3 2 3 3\n"
    "  battle   # fight now\n"
    "\n"
    "build 100 2\n"
    "supply 2 3,4 0,0\r\n"
    "effect 7\n"
    "effect 3001 rpg\n"
    "renew\n"
    "recall\n"
    "award wood 30\n";

TEST(ReplayFormatTest, AFileReadsIntoItsInputRecordAndCommands) {
    const Replay replay = ParseReplay(kFullReplay, "full.replay");
    EXPECT_EQ(replay.input.rand_seed(), 7u);
    EXPECT_EQ(replay.input.stage_id(), 105u);
    EXPECT_EQ(replay.input.stage_degree(), proto::SD_Hard);
    EXPECT_EQ(std::vector<uint32_t>(replay.input.stage_buffs().begin(), replay.input.stage_buffs().end()),
              (std::vector<uint32_t>{3, 15}));
    ASSERT_TRUE(replay.record.has_value());
    EXPECT_EQ(replay.record->stories_size(), 1);
    EXPECT_EQ(replay.record->rpg_data().atk(), 100u);
    const std::vector<Command> expected = {
        MoveCmd{{3, 2}, {3, 3}}, BattleCmd{}, BuildCmd{100, 2}, SupplyCmd{2, {{3, 4}, {0, 0}}}, EffectCmd{7, false},
        EffectCmd{3001, true},   RenewCmd{},  RecallCmd{},      AwardCmd{Stock::Wood, 30},
    };
    EXPECT_TRUE(replay.commands == expected);
    EXPECT_EQ(replay.commandLines, (std::vector<int>{13, 14, 16, 17, 18, 19, 20, 21, 22}));
    EXPECT_EQ(replay.Where(4), "full.replay:18");
}

// Covers the cases where a part is absent or empty, since those are the easiest to lose between
// writing and reading.
TEST(ReplayFormatTest, WritingAndReadingBackGivesTheSameReplay) {
    const Replay full = ParseReplay(kFullReplay, "full.replay");
    Replay noRecord = full;
    noRecord.record.reset();
    Replay emptyRecord = full;
    // Written as a bare [record] header, which must read back as a present but empty record.
    emptyRecord.record.emplace();
    Replay noCommands = full;
    // Leaves commandLines as they were; equality ignores them.
    noCommands.commands.clear();
    // A card sent without cells.
    Replay bareSupply = full;
    bareSupply.commands.push_back(SupplyCmd{4, {}});
    for (const Replay* replay : std::vector<const Replay*>{&full, &noRecord, &emptyRecord, &noCommands, &bareSupply}) {
        // The empty comment line is written as a lone "#".
        const std::string text = WriteReplay(*replay, {"written by a test", ""});
        SCOPED_TRACE(text);
        const Replay read = ParseReplay(text, "written.replay");
        EXPECT_TRUE(read == *replay);
        EXPECT_EQ(read.record.has_value(), replay->record.has_value());
        // Writing what was read must give the same text byte for byte, so a replay that is read
        // and saved again does not change.
        EXPECT_EQ(WriteReplay(read, {"written by a test", ""}), text);
    }
    // The comparison sees each part.
    Replay other = full;
    other.input.set_rand_seed(8);
    EXPECT_FALSE(other == full);
    other = full;
    other.record->add_stories(21);
    EXPECT_FALSE(other == full);
    other = full;
    // Entry 5 is "effect 3001 rpg". Clearing the flag keeps the row number, so this shows that the
    // flag alone makes two commands differ.
    std::get<EffectCmd>(other.commands.at(5)).rpg = false;
    EXPECT_FALSE(other == full);
    // Both print no record fields, so only the presence of the record separates them.
    EXPECT_FALSE(noRecord == emptyRecord);
}

// The message is a part of the expected error text, so a case can check just the piece it is
// about.
struct Malformed {
    const char* text;
    const char* message;
};

// The first list puts its command lines behind a valid head; the second holds whole files, for
// errors in the sections themselves.
TEST(ReplayFormatTest, AMalformedFileNamesItsLineAndWhatIsWrong) {
    const std::string head = "[input]\nstage_id: 1\n[commands]\n";  // commands start on line 4
    const std::vector<Malformed> cases = {
        {"jump 1 2\n", "bad.replay:4: unknown command \"jump\" in \"jump 1 2\""},
        {"move 3 x 3 3\n", "bad.replay:4: bad number \"x\" (a whole number from 0 to 4294967295) in \"move 3 x 3 3\""},
        {"battle\nmove -1 2 3 3\n", "bad.replay:5: bad number \"-1\""},
        {"move 3 2 3 3.5\n", "bad number \"3.5\""},
        {"build 4294967296 1\n", "bad.replay:4: bad number \"4294967296\""},
        {"move 3 2 3\n",
         "bad.replay:4: missing part: move takes old row, old column, new row, new column in \"move 3 2 3\""},
        {"build 100\n", "missing part: build takes a building row and a slot row"},
        {"battle now\n", "bad.replay:4: too many parts: battle takes nothing in \"battle now\""},
        {"move 1 2 3 4 5\n", "too many parts: move takes"},
        {"supply\n", "bad.replay:4: missing part: supply takes a supply row and the picked row,column cells"},
        {"supply 2 3;4\n", "bad.replay:4: bad cell \"3;4\" (row,column)"},
        {"supply 2 3,4 5,\n", "bad number \"\""},
        {"effect\n", "missing part: effect takes an effect row and optionally \"rpg\""},
        {"effect 7 skill\n", "effect takes \"rpg\" after its row, not \"skill\""},
        {"award stone 5\n", "award takes gold, wood or iron, not \"stone\""},
        {"award gold 3000000000\n", "award amount 3000000000 is above 2147483647"},
        {"award gold\n", "missing part: award takes gold, wood or iron and an amount"},
        {"[record]\n", "bad.replay:4: [record] after the [commands] section"},
        {"[commands]\n", "bad.replay:4: a second [commands] section"},
        {"[moves]\n", "bad.replay:4: unknown section (expected [input], [record] or [commands]) in \"[moves]\""},
    };
    for (const Malformed& test : cases) {
        SCOPED_TRACE(test.text);
        try {
            ParseReplay(head + test.text, "bad.replay");
            // Reached only if parsing succeeds. ADD_FAILURE records the failure without throwing,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(test.message), std::string::npos) << e.what();
        }
    }
    // Sections and the text-format parts.
    const std::vector<Malformed> files = {
        {"", "bad.replay: no [input] section"},
        {"[input]\nstage_id: 1\n", "bad.replay: no [commands] section"},
        {"# fine\nmove 1 2 3 4\n[input]\n[commands]\n", "bad.replay:2: text before the [input] section"},
        {"[commands]\n[input]\n", "bad.replay:1: [commands] before the [input] section"},
        {"[input]\n[input]\n[commands]\n", "bad.replay:2: a second [input] section"},
        {"[input]\nrand_seed: 1\nstage_id: abc\n[commands]\n", "bad.replay:3: [input] column 11: "},
        {"[input]\nstage_idd: 1\n[commands]\n", "bad.replay:2: [input] column "},
        {"[input]\nstage_degree: SD_Medium\n\n[commands]\n",
         "bad.replay:2: [input]: Unknown enumeration value of \"SD_Medium\" for field \"stage_degree\"."},
        {"[input]\n[record]\nuser_lv: 1\n\nrpg_data { atk: -3 }\n[commands]\n", "bad.replay:5: [record] column "},
    };
    for (const Malformed& test : files) {
        SCOPED_TRACE(test.text);
        try {
            ParseReplay(test.text, "bad.replay");
            ADD_FAILURE() << "no error";
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(test.message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(ReadReplay(TestSupport::FixturePath("engine/replay") / "none.replay"), ReplayError);
}

// These replays are well-formed text. What is refused here depends on the engine the stage gets,
// which the parser knows nothing about.
TEST(ReplayFormatTest, TheRunnerRefusesWhatTheEnginesScreenCannotSendAndLogsAnEngineFailure) {
    TestSupport::ScopedDataEnv env;
    Velmont::ConfigTables::InitAll();
    const Replay training = ParseReplay("[input]\nstage_id: 1\n[commands]\nmove 3 4 3 3\nbuild 100 1\n", "t.replay");
    ReplayRun run(training);
    // An accepted command first, so that the log and the count have something to keep when the
    // next one is refused.
    run.Send(training.commands.at(0), training.Where(0));
    try {
        run.Send(training.commands.at(1), training.Where(1));
        ADD_FAILURE() << "no error";
    } catch (const ReplayError& e) {
        EXPECT_STREQ(e.what(), "t.replay:5: the Training engine's screen sends no build command");
    }
    // The refused command leaves no trace.
    EXPECT_EQ(run.CommandCount(), 1u);
    // Commands are numbered from 1 in the log, and each entry carries its outcome behind the
    // arrow.
    EXPECT_EQ(std::count(run.Log().begin(), run.Log().end(), "== 1: move 3 4 3 3 -> moved"), 1);
    // rfind with position 0 tests for a prefix, so this counts any entry for a second command,
    // whatever its text.
    EXPECT_EQ(std::count_if(run.Log().begin(), run.Log().end(),
                            [](const std::string& iLine) { return iLine.rfind("== 2", 0) == 0; }),
              0);

    const Replay rpg = ParseReplay("[input]\nstage_id: 10000\navatar_id: 440\n[commands]\naward iron 5\n", "r.replay");
    ReplayRun rpgRun(rpg);
    // The parser accepts iron for every stage; it is the run of this stage that refuses the award.
    EXPECT_THROW(rpgRun.Send(rpg.commands.at(0), rpg.Where(0)), ReplayError);

    // A stage the tables do not have: the set-up's exception ends the run.
    const std::vector<std::string> log = RunReplay(ParseReplay("[input]\nstage_id: 777\n[commands]\nbattle\n", "x"));
    // An assertion, because the lines below index into the log. RunReplay itself does not throw
    // here: the exception becomes the last log line.
    ASSERT_EQ(log.size(), 3u);
    // The input sets neither degree nor seed, so the log shows their defaults.
    EXPECT_EQ(log[0], "engine Chess, stage 777, SD_Eazy, seed 0");
    EXPECT_EQ(log[2].rfind("!! threw: ", 0), 0u) << log[2];
}

TEST(ReplayFormatTest, TheDiffShowsTheFirstDifferingRegionInContextAndCountsTheRest) {
    // Equal logs give an empty string, so a caller can test for a difference by the text alone.
    EXPECT_EQ(LineDiff({"a", "b"}, {"a", "b"}), "");
    // Three regions differ: d became X and Y, i is gone between h and j, and k was added at the
    // end. That makes 2 missing and 3 unexpected lines.
    const std::vector<std::string> expected = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    const std::vector<std::string> actual = {"a", "b", "c", "X", "Y", "e", "f", "g", "h", "j", "k"};
    // Two lines of context surround the first region, b and c before it, e and f after it. The
    // later regions show up only in the counts. Context lines carry their number in the expected
    // log: e is 5 there, but 6 in the actual one.
    EXPECT_EQ(LineDiff(expected, actual, 2),
              "5 differing lines (2 expected lines missing, 3 unexpected); expected 10 lines, actual 11\n"
              "first difference at expected line 4, actual line 4:\n"
              "      2 | b\n"
              "      3 | c\n"
              "-     4 | d\n"
              "+     4 | X\n"
              "+     5 | Y\n"
              "      5 | e\n"
              "      6 | f\n");
    // Lines only added at the end, and only lost at the start.
    EXPECT_EQ(LineDiff({"a"}, {"a", "b"}, 1),
              "1 differing lines (0 expected lines missing, 1 unexpected); expected 1 lines, actual 2\n"
              "first difference at expected line 2, actual line 2:\n"
              "      1 | a\n"
              "+     2 | b\n");
    // The change is on the first line, so there is no context before it. The b after it is
    // numbered 2, its place in the expected log.
    EXPECT_EQ(LineDiff({"a", "b"}, {"b"}, 1),
              "1 differing lines (1 expected lines missing, 0 unexpected); expected 2 lines, actual 1\n"
              "first difference at expected line 1, actual line 1:\n"
              "-     1 | a\n"
              "      2 | b\n");
}

TEST(ReplayFormatTest, TheDiffOfLongLogsStaysShort) {
    // Everything after an early change differs, as when a seeded game takes another turn:
    // the region is cut, the count is complete.
    std::vector<std::string> expected{"same"};
    std::vector<std::string> actual{"same"};
    for (int i = 0; i < 3000; ++i) {
        expected.push_back("old " + std::to_string(i));
        actual.push_back("new " + std::to_string(i));
    }
    const std::string diff = LineDiff(expected, actual);
    // All 3000 lines of each side count, although few of them are printed.
    EXPECT_EQ(diff.rfind("6000 differing lines (3000 expected lines missing, 3000 unexpected)", 0), 0u) << diff;
    EXPECT_NE(diff.find("-     2 | old 0\n"), std::string::npos);
    EXPECT_NE(diff.find("+     2 | new 0\n"), std::string::npos);
    // 3000 lines less the 2980 left out means that 20 of each side are shown.
    EXPECT_NE(diff.find("... 2980 more expected and 2980 more actual lines in this region"), std::string::npos);
    // A bound on the size, not an exact text. Printing all 6000 lines would take tens of thousands
    // of characters, so this fails if the cut is lost.
    EXPECT_LT(diff.size(), 2000u);
}

}  // namespace
}  // namespace ReplayTest
