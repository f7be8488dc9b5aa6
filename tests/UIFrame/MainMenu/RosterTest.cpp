// The shipped wild roster over the shipped tables: its rules (three characters, seven buildings,
// the refusal and the counters), the record's lists and the save file, stale entries of an edited
// save, the tip panel, and pictures of the panel in three scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Config/BuildingConfig.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfig.h"
#include "Config/CharaConfigMgr.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Input/Input.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Picture.h"
#include "Platform/UI/Sprite.h"
#include "ScreenFixture.h"
#include "UIFrame/Animetor/TextAnimator.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/ChessTipsCtrler.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/MainMenu/Ctrler/WildSelectCtrler.h"
#include "UIFrame/MainMenu/Object/BuildingObj.h"
#include "UIFrame/MainMenu/Object/CharaObj.h"

namespace {

namespace fs = std::filesystem;
namespace Cmn = Velmont::CmnFuncForUI;

// Plays the roster as a finger would: Open builds the panel from the record, Tap and Press inject
// touches at an item's position, and the tests compare the record's lists, the marks, the
// counters, the tip panel and the sounds with what the rules ask for. The panel and the tests
// share one record, so its lists are filled before InitList reads them and can be read back right
// after a tap. A frame of 1/64 s is exact in binary, so frame times add up without rounding: 128
// frames are 2 s.
constexpr float kFrame = 1.0f / 64.0f;

// The roster opened under a canvas of the full design size (a pixel is a design unit), over the
// shipped tables, with a fresh save folder.
class RosterTest : public UITest::ScreenFixture {
protected:
    // The sink splits the log: Error lines join the fixture's errors, which tests expect to stay
    // empty, and the other levels go to infos. It receives a string_view, so each line is copied
    // into a string that outlives the call.
    void SetUp() override {
        StartApp(1080, 2160, kFrame, Tables::Shipped);
        Platform::Log::SetSink([this](Platform::Log::Level iLevel, std::string_view iLine) {
            (iLevel == Platform::Log::Level::Error ? errors : infos).emplace_back(iLine);
        });
        Record().set_main_vol(100);
        Record().set_audio_vol(100);
        // Expected counters such as "Characters 0/3" depend on English; a test that wants another
        // language sets it itself.
        Record().set_language(proto::SL_English);
    }

    // A new panel in the current scene, filled from the record as the menu does, and opened.
    void Open() {
        // Each call builds another panel and points panel and roster at it, so items found before
        // a second Open belong to the old one. A failed ASSERT here leaves only Open, not the test
        // that called it.
        panel = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/MainMenu/WildSelect"), MakeCanvas());
        ASSERT_NE(panel, nullptr);
        roster = panel->GetComponent<WildSelectCtrler>();
        ASSERT_NE(roster, nullptr);
        EXPECT_FALSE(panel->ActiveSelf()) << "hidden until the menu opens it";
        // The record's lists must be ready by now, because the items, marks and counters are made
        // from them before the panel is shown.
        roster->InitList();
        roster->OpenPanel();
        Frames(2);
    }

    static std::vector<uint32_t> Ids(const google::protobuf::RepeatedField<uint32_t>& iList) {
        return {iList.begin(), iList.end()};
    }

    // Looks the item up by its config's id and skips items without a config. A miss is recorded as
    // a failure with the id and gives null; the callers use the result at once, so they must ask
    // for ids the list offers.
    CharaObj* Chara(int iID) const {
        for (CharaObj* item : roster->CharaList->GetComponentsInChildren<CharaObj>(true)) {
            if (item->Cfg() != nullptr && item->Cfg()->ID() == iID) return item;
        }
        ADD_FAILURE() << "no character item " << iID;
        return nullptr;
    }
    BuildingObj* Building(int iID) const {
        for (BuildingObj* item : roster->BuildingList->GetComponentsInChildren<BuildingObj>(true)) {
            if (item->Cfg() != nullptr && item->Cfg()->ID() == iID) return item;
        }
        ADD_FAILURE() << "no building item " << iID;
        return nullptr;
    }
    // Down and up fall in separate frames at the same point, which makes a full click. The rect's
    // position can serve as the touch point because canvas and screen have the same size.
    static void Tap(const Platform::GameObject* iObject) {
        const Platform::Vec2 at = iObject->GetRect().Position().XY();
        Platform::Input::InjectDown(at);
        Frames(1);
        Platform::Input::InjectUp(at);
        Frames(1);
    }
    // Leaves the finger down. Tests then release it at (2000, 2000), beyond the right edge of the
    // 1080 wide screen, so the press does not end as a click on the item.
    static void Press(const Platform::GameObject* iObject) {
        Platform::Input::InjectDown(iObject->GetRect().Position().XY());
        Frames(1);
    }
    // Ids of the items whose mark shows, in list order.
    std::vector<uint32_t> MarkedCharas() const {
        // Marks are gathered in list order while the record keeps the order of choosing, so tests
        // compare this with a Sorted copy of the record's ids. That works as long as the list runs
        // in ascending id.
        std::vector<uint32_t> ids;
        for (CharaObj* item : roster->CharaList->GetComponentsInChildren<CharaObj>(true)) {
            if (item->OnSelImg->ActiveSelf()) ids.push_back(static_cast<uint32_t>(item->Cfg()->ID()));
        }
        return ids;
    }
    std::vector<uint32_t> MarkedBuildings() const {
        std::vector<uint32_t> ids;
        for (BuildingObj* item : roster->BuildingList->GetComponentsInChildren<BuildingObj>(true)) {
            if (item->OnSelImg->ActiveSelf()) ids.push_back(static_cast<uint32_t>(item->Cfg()->ID()));
        }
        return ids;
    }
    static std::vector<uint32_t> Sorted(std::vector<uint32_t> iIds) {
        std::sort(iIds.begin(), iIds.end());
        return iIds;
    }
    // The floating refusals under the panel.
    std::vector<TextAnimator*> Refusals() const { return panel->GetComponentsInChildren<TextAnimator>(); }
    std::string Counter(const Platform::Handle<Platform::Text>& iText) const { return iText->GetText(); }

    // Both belong to the panel of the latest Open and are null before the first one.
    Platform::GameObject* panel = nullptr;
    WildSelectCtrler* roster = nullptr;
    std::vector<std::string> infos;
};

TEST_F(RosterTest, TheListsOfferRankOneCharactersAndOwnableBuildingsInFileOrder) {
    Open();
    std::vector<int32_t> shown;
    for (CharaObj* item : roster->CharaList->GetComponentsInChildren<CharaObj>(true)) {
        shown.push_back(item->Cfg()->ID());
        EXPECT_EQ(item->CharaImg->GetSprite(), Platform::Resources::Load<Platform::Sprite>(
                                                   "UI/Chess/Chara/" + std::to_string(item->Cfg()->ID())));
    }
    std::vector<int32_t> expected;
    // The list is checked twice: against the table's rank 1 rows, which follow an edit of the
    // table, and against the ids written out below, which do not and so make such an edit visible.
    for (const CharaConfig* row : CharaConfigMgr::Instance().GetAllCharasByRank(1)) expected.push_back(row->ID());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown, (std::vector<int32_t>{110, 111, 112, 113, 114, 210, 211, 212, 213, 214}));
    shown.clear();
    for (BuildingObj* item : roster->BuildingList->GetComponentsInChildren<BuildingObj>(true)) {
        shown.push_back(item->Cfg()->ID());
        EXPECT_EQ(item->BuildingImg->GetSprite(), Platform::Resources::Load<Platform::Sprite>(
                                                      "UI/Chess/Build/" + std::to_string(item->Cfg()->ID())));
    }
    expected.clear();
    for (const BuildingConfig* row : BuildingConfigMgr::Instance().GetAll()) expected.push_back(row->ID());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.size(), 14u);
    EXPECT_TRUE(MarkedCharas().empty());
    EXPECT_EQ(Counter(roster->charaCountText), "Characters 0/3");
    EXPECT_EQ(Counter(roster->buildingCountText), "Buildings 0/7");
    // Built again, the roster does not double its items.
    roster->InitList();
    // Counted with no frame in between, so the old items must leave the lists within InitList
    // itself. If they stayed until a later frame, the counts would be 20 and 28.
    EXPECT_EQ(roster->CharaList->ChildCount(), 10);
    EXPECT_EQ(roster->BuildingList->ChildCount(), 14);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// One tap. The flag says which list to search, through Building or through Chara, and later which
// item's clips to expect.
struct Pick {
    bool building;
    int id;
};

// A run of taps on an empty roster and the state after the last of them. The two id lists are in
// the record's order, which is the order of choosing and not the order on screen.
struct RuleCase {
    const char* name;
    std::vector<Pick> clicks;
    std::vector<uint32_t> charas;
    std::vector<uint32_t> buildings;
    // The last click was refused (text 507, nothing changed).
    bool refused;
    std::string charaCounter;
    std::string buildingCounter;
};

// All cases share one panel. In "dropping from a full list", 110, 111 and 112 fill the three
// places, the second tap on 111 takes it out and leaves 110, 112, and 214 then joins at the end:
// 110, 112, 214 and a counter of 3/3.
TEST_F(RosterTest, ClicksFollowTheRosterRules) {
    const std::vector<RuleCase> cases{
        {"a fourth character is refused",
         {{false, 110}, {false, 111}, {false, 112}, {false, 113}},
         {110, 111, 112},
         {},
         true,
         "Characters 3/3",
         "Buildings 0/7"},
        {"a chosen character is dropped",
         {{false, 210}, {false, 111}, {false, 210}},
         {111},
         {},
         false,
         "Characters 1/3",
         "Buildings 0/7"},
        {"dropping from a full list frees a place",
         {{false, 110}, {false, 111}, {false, 112}, {false, 111}, {false, 214}},
         {110, 112, 214},
         {},
         false,
         "Characters 3/3",
         "Buildings 0/7"},
        // Fewer than five buildings is the start's refusal, not the roster's.
        {"four buildings are taken",
         {{true, 100}, {true, 101}, {true, 102}, {true, 103}},
         {},
         {100, 101, 102, 103},
         false,
         "Characters 0/3",
         "Buildings 4/7"},
        {"an eighth building is refused",
         {{true, 100}, {true, 101}, {true, 102}, {true, 103}, {true, 104}, {true, 105}, {true, 106}, {true, 200}},
         {},
         {100, 101, 102, 103, 104, 105, 106},
         true,
         "Characters 0/3",
         "Buildings 7/7"},
        {"a chosen building is dropped",
         {{true, 203}, {true, 100}, {true, 203}, {false, 213}},
         {213},
         {100},
         false,
         "Characters 1/3",
         "Buildings 1/7"},
    };
    Open();
    // Taken before the first tap and compared as bytes at the end, so a change to any saved field
    // would show, not just one to the roster's lists.
    const proto::UserData before = Saved();
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is emptied first and the items are rebuilt from it after; the other way round
        // they would still show the choice of the case before.
        GameParameter::Instance().ResetWildData();
        roster->InitList();
        Frames(1);
        for (int i = 0; i < static_cast<int>(c.clicks.size()); ++i) {
            const Pick& pick = c.clicks[static_cast<size_t>(i)];
            const bool last = i + 1 == static_cast<int>(c.clicks.size());
            // Cleared just before the last tap, so the single play expected below is that tap's
            // own.
            if (last) Audio().ClearRecords();
            Tap(pick.building ? Building(pick.id)->GetGameObject() : Chara(pick.id)->GetGameObject());
        }
        EXPECT_EQ(Ids(Record().wild_chara_list()), c.charas);
        EXPECT_EQ(Ids(Record().wild_building_list()), c.buildings);
        EXPECT_EQ(MarkedCharas(), Sorted(c.charas));
        EXPECT_EQ(MarkedBuildings(), Sorted(c.buildings));
        EXPECT_EQ(Counter(roster->charaCountText), c.charaCounter);
        EXPECT_EQ(Counter(roster->buildingCountText), c.buildingCounter);

        // The last click's sound: the select clip when it took an item, the cancel clip otherwise.
        const Pick& last = c.clicks.back();
        // The id is sought in both expected lists, so a dropped item and a refused one both count
        // as not taken: 210 is gone from {111}, and 113 did not get into {110, 111, 112}. The case
        // that drops a building ends on character 213, so there a select clip is expected.
        const bool taken = std::count(c.charas.begin(), c.charas.end(), static_cast<uint32_t>(last.id)) +
                               std::count(c.buildings.begin(), c.buildings.end(), static_cast<uint32_t>(last.id)) >
                           0;
        const Platform::AudioClipPtr expected =
            last.building ? (taken ? Building(last.id)->OnSelect : Building(last.id)->CancelSelect)
                          : (taken ? Chara(last.id)->OnSelect : Chara(last.id)->CancelSelect);
        ASSERT_EQ(Audio().Plays().size(), 1u);
        EXPECT_EQ(Audio().Plays().front().clipPtr, expected);
        // Two null clips would compare equal in the line above, so the clip must also exist.
        ASSERT_NE(expected, nullptr);

        const std::vector<TextAnimator*> refusals = Refusals();
        if (c.refused) {
            ASSERT_EQ(refusals.size(), 1u);
            EXPECT_EQ(refusals.front()->Content->GetText(), Cmn::GetGameString(507));
            // At the screen centre, rising since.
            const Platform::Vec3 at = refusals.front()->GetRect().Position();
            // Half of the screen's 1080 across and half of its 2160 up. The text may have risen
            // during the tap's frames, hence a range of ten units for y.
            EXPECT_FLOAT_EQ(at.x, 540.0f);
            EXPECT_GE(at.y, 1080.0f);
            EXPECT_LT(at.y, 1090.0f);
            // 140 frames of 1/64 s are about 2.19 s, past the text's 2 s. The wait also clears the
            // panel for the next case, which counts refusals from none.
            Frames(140);
            EXPECT_TRUE(Refusals().empty()) << "gone after 2 s";
        } else {
            EXPECT_TRUE(refusals.empty());
        }
    }
    // The roster itself writes nothing.
    EXPECT_EQ(Saved().SerializeAsString(), before.SerializeAsString());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RosterTest, CounterTemplatesTakeTheCountBeforeTheirFirstDigit) {
    // CountText is static and works on the pattern alone, so no panel is opened. In "3 of 3 (max
    // 7)" the first digit is 3, so with a count of 1 both 3s become 1/3 and the 7 stays. A pattern
    // without a digit gives nullopt, not the unchanged text, so a caller can tell the two apart.
    const std::vector<std::tuple<std::string, int, std::optional<std::string>>> cases{
        {"Characters 3", 2, "Characters 2/3"},
        {"角色 3", 0, "角色 0/3"},
        // Every occurrence of that digit, and only of that one.
        {"3 of 3 (max 7)", 1, "1/3 of 1/3 (max 7)"},
        // A full-width digit stays full-width after the slash.
        {"キャラ３人", 2, "キャラ2/３人"},
        {"Buildings", 4, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const auto& [pattern, count, expected] : cases) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(WildSelectCtrler::CountText(pattern, count), expected);
    }
}

TEST_F(RosterTest, TextsFollowTheLanguage) {
    Record().set_language(proto::SL_SChinese);
    Record().add_wild_chara_list(111);
    Open();
    EXPECT_EQ(Counter(roster->charaCountText), "角色 1/3");
    EXPECT_EQ(Counter(roster->buildingCountText), "建筑 0/7");
    Press(Chara(111)->GetGameObject());
    // Released away from the item: a click here would drop 111, and the count after the language
    // change would be 0/3 instead of 1/3.
    Platform::Input::InjectUp(2000.0f, 2000.0f);
    Frames(1);
    ChessTipsCtrler* tips = roster->ChessTips.Get();
    ASSERT_TRUE(tips->Property->ActiveSelf());

    // The settings' arrows change the language with the roster open: from its next frame on it
    // shows no text of the old one.
    Record().set_language(proto::SL_E_Yu);
    // One frame and no call on the roster: it has to notice the record's new language by itself.
    Frames(1);
    EXPECT_EQ(Counter(roster->charaCountText), "Бойцы 1/3");
    EXPECT_EQ(Counter(roster->buildingCountText), "Постройки 0/7");
    EXPECT_EQ(panel->Find("Title")->GetComponent<Platform::Text>()->GetText(), Cmn::GetGameString(46));
    EXPECT_EQ(panel->Find("BtnStartWild/Label")->GetComponent<Platform::Text>()->GetText(), Cmn::GetGameString(170));
    // The tip was written in Chinese: the panel shows its hint again, in Russian.
    EXPECT_FALSE(tips->Property->ActiveSelf());
    EXPECT_TRUE(tips->DefualtInfo->ActiveSelf());
    EXPECT_EQ(tips->DefualtInfo->GetComponent<Platform::Text>()->GetText(), Cmn::GetGameString(157));
    Press(Chara(111)->GetGameObject());
    // The expected name is fetched after the change of language, not kept from before it.
    EXPECT_EQ(tips->ChessName->GetText(), CharaConfigMgr::Instance().Get(111).Name());
}

TEST_F(RosterTest, TheRecordsListsShowMarkedWhenTheRosterOpens) {
    // Stored as 213, 110, and the buildings out of order too, so the checks can tell the list's
    // order from the record's.
    for (uint32_t id : {213u, 110u}) Record().add_wild_chara_list(id);
    for (uint32_t id : {200u, 101u, 100u, 204u, 206u}) Record().add_wild_building_list(id);
    Open();
    EXPECT_EQ(MarkedCharas(), (std::vector<uint32_t>{110, 213}));
    EXPECT_EQ(MarkedBuildings(), (std::vector<uint32_t>{100, 101, 200, 204, 206}));
    EXPECT_EQ(Counter(roster->charaCountText), "Characters 2/3");
    EXPECT_EQ(Counter(roster->buildingCountText), "Buildings 5/7");
    // The record keeps its order.
    EXPECT_EQ(Ids(Record().wild_chara_list()), (std::vector<uint32_t>{213, 110}));

    // The menu's new run: the wild data is reset, then the selection cleared.
    GameParameter::Instance().ResetWildData();
    // The panel is not rebuilt here. Clearing has to take the marks off the items already there
    // and reset both counters at once, since no frame runs before the checks.
    roster->ClearSelection();
    EXPECT_TRUE(MarkedCharas().empty());
    EXPECT_TRUE(MarkedBuildings().empty());
    EXPECT_EQ(Counter(roster->charaCountText), "Characters 0/3");
    EXPECT_EQ(Counter(roster->buildingCountText), "Buildings 0/7");
    // The record then holds 112 alone, which shows that neither 213 nor 110 was kept back in the
    // roster and written again.
    Tap(Chara(112)->GetGameObject());
    EXPECT_EQ(Ids(Record().wild_chara_list()), (std::vector<uint32_t>{112}));
}

TEST_F(RosterTest, TheRunStartSavesTheRosterAndTheNextMenuShowsIt) {
    // The run's start loads the play scene; an empty one stands in for it here.
    Platform::SceneManager::RegisterScene(Cmn::BtlScene, [](Platform::Scene&) {});
    Open();
    // Tapped out of id order, so the file and the engine's info can be seen to keep the order of
    // choosing.
    for (int id : {212, 110}) Tap(Chara(id)->GetGameObject());
    for (int id : {205, 100, 101, 102, 103}) Tap(Building(id)->GetGameObject());
    EXPECT_EQ(Saved().wild_chara_list_size(), 0) << "nothing saved before the run starts";

    // What the menu's start does with a complete roster.
    const std::vector<uint32_t> charas = Ids(Record().wild_chara_list());
    // Ids copies the lists, so the pointers given to StartGame do not lead into the record, and
    // the copies still hold the chosen ids for the comparison with EngineInfo.
    const std::vector<uint32_t> buildings = Ids(Record().wild_building_list());
    const std::vector<uint32_t> buffs = Ids(Record().wild_stage_buffs());
    Cmn::StartGame(1000, proto::SD_Hard, &buffs, &charas, &buildings);
    Frames(2);
    const proto::UserData saved = Saved();
    EXPECT_EQ(Ids(saved.wild_chara_list()), (std::vector<uint32_t>{212, 110}));
    EXPECT_EQ(Ids(saved.wild_building_list()), (std::vector<uint32_t>{205, 100, 101, 102, 103}));
    EXPECT_EQ(Ids(UIEngine::EngineInfo.chara_list()), charas);
    EXPECT_EQ(Ids(UIEngine::EngineInfo.building_list()), buildings);

    // A later start of the game reads the file again; its menu shows the same roster.
    GameParameter::ResetInstanceForTesting();
    // Both singletons are dropped before the next Open, so the roster it shows has to come from
    // the save file and not from a record still in memory.
    UserManager::ResetInstanceForTesting();
    Open();
    EXPECT_EQ(MarkedCharas(), (std::vector<uint32_t>{110, 212}));
    EXPECT_EQ(MarkedBuildings(), (std::vector<uint32_t>{100, 101, 102, 103, 205}));
    EXPECT_EQ(Counter(roster->charaCountText), "Characters 2/3");
    EXPECT_EQ(Counter(roster->buildingCountText), "Buildings 5/7");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RosterTest, EntriesTheRosterCannotOfferAreDroppedFromTheRecord) {
    // What an edited save holds and what the roster keeps of it. The kept ids stay in the order
    // the save had them.
    struct StaleCase {
        const char* name;
        std::vector<uint32_t> charas;
        std::vector<uint32_t> buildings;
        std::vector<uint32_t> keptCharas;
        std::vector<uint32_t> keptBuildings;
    };
    const std::vector<StaleCase> cases{
        // 999 names nothing; 130 and 310 exist but are not offered; building 1 is not ownable.
        {"unknown and unoffered ids", {999, 110, 130, 310, 211}, {1, 100, 9999, 101}, {110, 211}, {100, 101}},
        {"repeats", {110, 110, 111}, {100, 100}, {110, 111}, {100}},
        {"more than the maximum", {110, 111, 112, 113}, {100, 101, 102, 103, 104, 105, 106, 200, 201},
         {110, 111, 112}, {100, 101, 102, 103, 104, 105, 106}},
    };
    // Opened once on an empty record; each case then fills the lists with its own ids and leaves
    // the cleaning to InitList.
    Open();
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameParameter::Instance().ResetWildData();
        for (uint32_t id : c.charas) Record().add_wild_chara_list(id);
        for (uint32_t id : c.buildings) Record().add_wild_building_list(id);
        // Emptied here so that the log line expected below comes from this InitList and not from
        // an earlier case.
        infos.clear();
        roster->InitList();
        Frames(1);
        EXPECT_EQ(Ids(Record().wild_chara_list()), c.keptCharas);
        EXPECT_EQ(Ids(Record().wild_building_list()), c.keptBuildings);
        // Places go to the first ids that can be offered: of 110, 111, 112, 113 the last is
        // dropped, and of the nine buildings 200 and 201 are. In the first case 110 and 211
        // remain, so the counter reads 2/3.
        EXPECT_EQ(MarkedCharas(), Sorted(c.keptCharas));
        EXPECT_EQ(MarkedBuildings(), Sorted(c.keptBuildings));
        EXPECT_EQ(Counter(roster->charaCountText), "Characters " + std::to_string(c.keptCharas.size()) + "/3");
        EXPECT_FALSE(infos.empty()) << "the log says what was dropped";
    }
    // The cleaned roster works as usual: a click drops a kept character.
    Tap(Chara(110)->GetGameObject());
    // Rests on the last case of the table, which leaves 110, 111, 112. A case added after it
    // changes the ids to expect here.
    EXPECT_EQ(Ids(Record().wild_chara_list()), (std::vector<uint32_t>{111, 112}));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RosterTest, APressShowsTheItemInTheTipPanel) {
    Open();
    ChessTipsCtrler* tips = roster->ChessTips.Get();
    ASSERT_NE(tips, nullptr);
    // The hint and the properties take turns: before the first press the hint shows alone, and a
    // press swaps the two.
    EXPECT_TRUE(tips->DefualtInfo->ActiveSelf());
    EXPECT_FALSE(tips->Property->ActiveSelf());

    const CharaConfig& archer = CharaConfigMgr::Instance().Get(112);
    Press(Chara(112)->GetGameObject());
    // Checked with the finger still down: the tip answers the press and does not wait for the
    // release.
    EXPECT_FALSE(tips->DefualtInfo->ActiveSelf());
    EXPECT_TRUE(tips->Property->ActiveSelf());
    EXPECT_EQ(tips->ChessName->GetText(), archer.Name());
    EXPECT_EQ(tips->ChessDes->GetText(), archer.Des());
    EXPECT_EQ(tips->ChessRank->GetText(), "1");
    EXPECT_EQ(tips->ChessAtk->GetText(), std::to_string(archer.Atk()));
    EXPECT_EQ(tips->ChessHP->GetText(), std::to_string(archer.HP())) << "no maximum on the roster";
    EXPECT_EQ(tips->ChessSpd->GetText(), "1.1") << "speed 1100 in thousandths";
    EXPECT_TRUE(tips->AtkObj->ActiveSelf() && tips->HPObj->ActiveSelf() && tips->SpdObj->ActiveSelf());
    // A press alone chooses nothing.
    Platform::Input::InjectUp(2000.0f, 2000.0f);
    Frames(1);
    EXPECT_TRUE(Record().wild_chara_list().empty());

    const BuildingConfig& building = BuildingConfigMgr::Instance().Get(103);
    Press(Building(103)->GetGameObject());
    Platform::Input::InjectUp(2000.0f, 2000.0f);
    Frames(1);
    // Here the finger is already lifted, so this also shows that the tip stays after the release
    // and that a second press replaces the first item's text.
    EXPECT_EQ(tips->ChessName->GetText(), building.Name());
    EXPECT_EQ(tips->ChessDes->GetText(), building.Des());
    EXPECT_NE(tips->ChessDes->GetText().find("<color=#60FF6B>"), std::string::npos) << "its marks in colour";
    EXPECT_EQ(tips->ChessRank->GetText(), "1");
    // A building shows none of the three values. With || a single visible one is enough to fail.
    EXPECT_FALSE(tips->AtkObj->ActiveSelf() || tips->HPObj->ActiveSelf() || tips->SpdObj->ActiveSelf());
}

// The roster at the full design size with two characters and three buildings chosen and an item
// pressed, in a script of each family, saved under the build folder and checked by regions: the
// chosen items framed in gold and the others not, the counters and the tip written, the two
// buttons drawn.
TEST_F(RosterTest, TheRosterDrawsInChineseEnglishAndRussian) {
    const fs::path folder = fs::path(VELMONT_STANDINS).parent_path() / "screenshots";
    fs::create_directories(folder);
    for (const auto& [language, tag] : std::vector<std::pair<proto::Language, std::string>>{
             {proto::SL_SChinese, "zh"}, {proto::SL_English, "en"}, {proto::SL_E_Yu, "ru"}}) {
        SCOPED_TRACE(tag);
        Platform::App::ResetForTesting();
        Record().set_language(language);
        // The lists are emptied before they are filled, or each language would add its ids to
        // those of the language before.
        GameParameter::Instance().ResetWildData();
        for (uint32_t id : {110u, 213u}) Record().add_wild_chara_list(id);
        for (uint32_t id : {100u, 104u, 201u}) Record().add_wild_building_list(id);
        Open();
        Press(Chara(110)->GetGameObject());
        Platform::Input::InjectUp(2000.0f, 2000.0f);
        Frames(1);
        const fs::path file = folder / ("Roster_" + tag + ".png");
        // Saved at half scale, 540 x 1080. Picture gets the same 0.5, so the regions below can be
        // given in design units while Count answers in picture pixels.
        Platform::App::SaveFramePNG(file, 0.5f);
        PlatformTest::Picture picture(file, 0.5f);
        ASSERT_TRUE(picture.Loaded());

        // The three text and frame colours part on blue: gold stays below 0.4, cream lies between
        // 0.4 and 0.7, light is above 0.7. A pixel therefore never counts for two of them.
        auto gold = [](Platform::Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.4f; };
        auto light = [](Platform::Color c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.7f; };
        auto cream = [](Platform::Color c) { return c.r > 0.9f && c.g > 0.78f && c.b > 0.4f && c.b < 0.7f; };
        auto frameOf = [&](const Platform::GameObject* iItem) {
            // The item's top edge band.
            const Platform::Vec3 at = iItem->GetRect().Position();
            // The band covers 160 x 8 = 1280 square units, which is 320 pixels at half scale. More
            // than 200 means gold along well over half of it, while an item that is not chosen
            // must have none.
            return picture.Count({at.x - 80.0f, at.y + 80.0f, 160.0f, 8.0f}, gold);
        };
        for (int id : {110, 213}) EXPECT_GT(frameOf(Chara(id)->GetGameObject()), 200) << id;
        for (int id : {111, 214}) EXPECT_EQ(frameOf(Chara(id)->GetGameObject()), 0) << id;
        for (int id : {100, 104, 201}) EXPECT_GT(frameOf(Building(id)->GetGameObject()), 200) << id;
        EXPECT_EQ(frameOf(Building(206)->GetGameObject()), 0);

        for (const Platform::Text* counter : {roster->charaCountText.Get(), roster->buildingCountText.Get()}) {
            const Platform::Vec3 at = counter->GetRect().Position();
            // Counts lit pixels and reads no letters: the region holds 3750 pixels, and just over
            // 100 light ones show that something is written there, whatever the script.
            EXPECT_GT(picture.Count({at.x - 480.0f, at.y - 60.0f, 300.0f, 50.0f}, light), 100) << counter->GetText();
        }
        const ChessTipsCtrler* tips = roster->ChessTips.Get();
        const Platform::Vec3 name = tips->ChessName->GetRect().Position();
        // y grows upwards and a region starts at its lower edge, so a strip 60 high that hangs
        // down from the name's position starts at y - 60. The description's region below is built
        // the same way.
        EXPECT_GT(picture.Count({name.x, name.y - 60.0f, 400.0f, 60.0f}, cream), 120) << "the name";
        const Platform::Vec3 des = tips->ChessDes->GetRect().Position();
        EXPECT_GT(picture.Count({des.x, des.y - 120.0f, 880.0f, 120.0f}, light), 800) << "the description";
        // Nothing of the description runs out of the panel's bottom edge.
        const Platform::Vec3 panelAt = tips->GetRect().Position();
        // The strip runs from 560 to 510 units below the panel's position. A description that grew
        // too long in one of the scripts would leave light pixels in it.
        EXPECT_EQ(picture.Count({panelAt.x - 480.0f, panelAt.y - 560.0f, 960.0f, 50.0f}, light), 0);

        auto green = [](Platform::Color c) { return c.g > 0.5f && c.r < 0.35f && c.b < 0.4f; };
        auto red = [](Platform::Color c) { return c.r > 0.55f && c.g < 0.3f && c.b < 0.3f; };
                // Quarters of the two buttons away from their labels (a picture pixel is four units here).
        EXPECT_GT(picture.Count({580.0f, 70.0f, 60.0f, 30.0f}, green), 400) << "the start button";
        EXPECT_GT(picture.Count({340.0f, 70.0f, 60.0f, 30.0f}, red), 400) << "the cancel button";
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace
