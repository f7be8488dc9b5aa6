#include "ResourceTestSupport.h"

#include "Platform/Anim/SkeletonData.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Resources/StandInGenerator.h"
#include "Platform/Resources/TextAsset.h"
#include "Platform/UI/Sprite.h"
#include "Platform/Video/VideoClip.h"

namespace Platform {
namespace {

using Testing::ResourceFolderTest;

TEST(StandInListTest, ExpandsRangesAndChoices) {
    EXPECT_EQ(StandInGenerator::Expand("UI/Tiles/{1..3}"),
              (std::vector<std::string>{"UI/Tiles/1", "UI/Tiles/2", "UI/Tiles/3"}));
    // The leftmost brace changes slowest: x is paired with 1 and 2 before y is used.
    EXPECT_EQ(StandInGenerator::Expand("A{x,y}_{1..2}"), (std::vector<std::string>{"Ax_1", "Ax_2", "Ay_1", "Ay_2"}));
    EXPECT_EQ(StandInGenerator::Expand("plain"), (std::vector<std::string>{"plain"}));
    // In turn: an unclosed brace, a stray closing one, a falling range, no content, an empty
    // choice, a range end that is no number, and a range of 20001 values, which is refused as
    // well.
    for (const char* bad : {"a{1..", "a}", "a{3..1}", "a{}", "a{x,,y}", "a{1..x}", "a{0..20000}"}) {
        EXPECT_THROW(StandInGenerator::Expand(bad), std::runtime_error) << bad;
    }
}

TEST(StandInListTest, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* needle;
    };
    // The fifth case is well formed but fails because ParseList gets no assets folder here, so
    // there are no tables to read. The fourth lacks its column number.
    const Case cases[] = {
        {"sprite A\npicture B\n", "line 2"},
        {"sprite\n", "path is missing"},
        {"sprite A size\n", "key=value"},
        {"sprite A/{csv:Chara}\n", "column"},
        {"sprite A/{csv:Chara:0}\n", "no tables"},
        {"sprite ../A\n", "not a resource path"},
        {"sprite A{\n", "line 1"},
    };
    for (const Case& c : cases) {
        try {
            StandInGenerator::ParseList(c.text, "paths.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
        }
    }
    // The same path may have a stand-in of each kind; a repeat of one kind keeps the first.
    EXPECT_EQ(StandInGenerator::ParseList("sprite A\naudio A\n# note\n\n", "p").size(), 2u);
    const auto repeated = StandInGenerator::ParseList("sprite B/{1..2} size=10x10\nsprite B/2 size=99x99\n", "p");
    ASSERT_EQ(repeated.size(), 2u);
    // The first line gives B/1 and B/2, so the second line repeats B/2 and is dropped along with
    // its 99x99. Index 1 is B/2 with its first options.
    EXPECT_EQ(repeated[1].options.at("size"), "10x10");
}

TEST(StandInListTest, TheShippedListParses) {
    const std::filesystem::path assets(VELMONT_ASSETS);
    // The assets folder is passed so that any table braces in the list can be resolved.
    const auto entries = StandInGenerator::ParseList(ReadWholeFile(assets / "StandIns/paths.txt"), "paths.txt", assets);
    // A lower bound, so adding entries to the list does not break the test.
    EXPECT_GT(entries.size(), 100u);
}

class StandInTableTest : public ResourceFolderTest {};

TEST_F(StandInTableTest, TableBracesExpandToAColumnsDistinctValues) {
    // Columns count from 0. Column 1 gives Aldric twice, Maelis once, an empty value in row 4 and
    // no value in row 5, so two names remain. Row 1 ends in CRLF and the others in LF.
    Write(assets / "Csv/Chat.csv", "1/Aldric/11001/\r\n2/Aldric/11002/\n3/Maelis/11003/\n4//1/\n5\n");
    const auto entries = StandInGenerator::ParseList("sprite UI/Characters/{csv:Chat:1}\n", "list", assets);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, "UI/Characters/Aldric");
    EXPECT_EQ(entries[1].path, "UI/Characters/Maelis");
    EXPECT_EQ(StandInGenerator::TableColumn(assets, "Chat", 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_THROW(StandInGenerator::ParseList("sprite X/{csv:Nope:0}\n", "list", assets), std::runtime_error);
}

class StandInGenerateTest : public ResourceFolderTest {};

TEST_F(StandInGenerateTest, WritesLoadableStandInsForPathsWithoutArt) {
    const auto entries = StandInGenerator::ParseList(
        "sprite UI/Tiles/{1..2} size=150x150\n"
        "sprite UI/Real\n"
        "audio AudioClips/Chess/PickChess seconds=0.2\n"
        "skeleton Spine/CountDown/daojishi_1_SkeletonData\n"
        "skeleton Spine/Custom anims=open:0.4:flash,idle:2\n"
        "video UI/Videos/Intro frames=30 fps=15\n",
        "test list");
    Write(assets / "UI/Real.png", "real art is never replaced");
    const auto report = StandInGenerator::Generate(entries, assets, overlay);
    // Two tiles, one clip, two skeletons and one video make 6 written; UI/Real is the 1 skipped.
    // Its bytes are no picture, yet it still counts as existing art.
    EXPECT_EQ(report.written, 6);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_FALSE(std::filesystem::exists(overlay / "UI/Real.png"));
    EXPECT_EQ(ReadWholeFile(assets / "UI/Real.png"), "real art is never replaced");

    // Assets holds nothing but UI/Real.png, so the loads below are answered from the overlay.
    const auto tile = Resources::Load<Sprite>("UI/Tiles/2");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Size(), Vec2(150, 150));
    EXPECT_EQ(tile->Name(), "2");
    const auto clip = Resources::Load<AudioClip>("AudioClips/Chess/PickChess");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.2f, 1e-4f);
    const auto countdown = Resources::Load<SkeletonData>("Spine/CountDown/daojishi_1_SkeletonData");
    ASSERT_NE(countdown, nullptr);
    // The list line for this skeleton has no anims option, so all twelve names come from the
    // generator's defaults.
    for (const char* name : {"stand", "stand_1", "start", "dead", "dead_up", "dead_down", "dead_left", "dead_right",
                             "dead_5", "level1", "level2", "level3"}) {
        EXPECT_NE(countdown->FindAnimation(name), nullptr) << name;
    }
    EXPECT_FLOAT_EQ(countdown->FindAnimation("dead")->duration, 0.8f);
    const auto custom = Resources::Load<SkeletonData>("Spine/Custom");
    // Giving anims replaces the default set instead of adding to it, which is why "dead" is
    // absent. An item is name:seconds with an optional :show, as "idle:2" leaves it out.
    ASSERT_EQ(custom->Animations().size(), 2u);
    EXPECT_EQ(custom->FindAnimation("open")->show, SkeletonData::Show::Flash);
    EXPECT_EQ(custom->FindAnimation("dead"), nullptr);
    const auto video = Resources::Load<VideoClip>("UI/Videos/Intro");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->FrameCount(), 30);
    // 30 frames at 15 per second last 2 seconds.
    EXPECT_FLOAT_EQ(video->Length(), 2.0f);
}

TEST_F(StandInGenerateTest, ASecondRunChangesNothingAndDropsWhatIsNoLongerListed) {
    const auto both = StandInGenerator::ParseList("sprite A\naudio B\n", "list");
    StandInGenerator::Generate(both, assets, overlay);
    // An equal write time after the second run shows that the file was left alone, not rewritten
    // with the same bytes.
    const auto time = std::filesystem::last_write_time(overlay / "A.png");
    const auto again = StandInGenerator::Generate(both, assets, overlay);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.unchanged, 2);
    EXPECT_EQ(std::filesystem::last_write_time(overlay / "A.png"), time);

    // B was generated by the earlier runs and is missing from this list, so its file goes while A
    // stays.
    const auto fewer = StandInGenerator::Generate(StandInGenerator::ParseList("sprite A\n", "list"), assets, overlay);
    EXPECT_EQ(fewer.removed, 1);
    EXPECT_FALSE(std::filesystem::exists(overlay / "B.wav"));
    EXPECT_TRUE(std::filesystem::exists(overlay / "A.png"));
}

TEST_F(StandInGenerateTest, RefusesAFolderItDidNotMake) {
    // The folder holds a file that no run wrote. Since a run can delete files, Generate must throw
    // here and leave the folder's content in place.
    Write(overlay / "keep.txt", "someone's file");
    EXPECT_THROW(StandInGenerator::Generate(StandInGenerator::ParseList("sprite A\n", "list"), assets, overlay),
                 std::runtime_error);
    EXPECT_TRUE(std::filesystem::exists(overlay / "keep.txt"));
}

TEST_F(StandInGenerateTest, BadOptionsNameTheEntry) {
    // The first size means width 0 and height 10, not a hexadecimal number.
    for (const char* line : {"sprite A size=0x10\n", "audio B seconds=abc\n", "skeleton C anims=stand\n",
                             "video D frames=0\n", "sprite E color=red\n"}) {
        try {
            StandInGenerator::Generate(StandInGenerator::ParseList(line, "list"), assets, overlay);
            ADD_FAILURE() << "accepted: " << line;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("line 1"), std::string::npos) << e.what();
        }
    }
}

// The build's own overlay beside the test executable answers the paths of the shipped list.
TEST(BuildStandInsTest, TheBuildOverlayAnswersListedPaths) {
    // There is no fixture here to restore the global roots, so the test saves them and sets them
    // back itself.
    const auto oldRoot = Resources::Root();
    const auto oldOverlay = Resources::Overlay();
    Resources::UseDefaultRoots();
    ASSERT_FALSE(Resources::Overlay().empty()) << "no standins folder beside the build's assets";
    EXPECT_NE(Resources::Load<SkeletonData>("Spine/CountDown/daojishi_3_SkeletonData"), nullptr);
    EXPECT_NE(Resources::Load<AudioClip>("AudioClips/Chess/PickChess"), nullptr);
    EXPECT_NE(Resources::Load<Sprite>("UI/Tiles/7"), nullptr);
    // Tile 77 has to stay out of the shipped list and the real assets; it shows that an unlisted
    // path still finds nothing.
    EXPECT_EQ(Resources::Load<Sprite>("UI/Tiles/77"), nullptr);
    Resources::SetRoot(oldRoot);
    Resources::SetOverlay(oldOverlay);
}

}  // namespace
}  // namespace Platform
