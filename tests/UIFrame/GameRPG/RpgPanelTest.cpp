// The role-playing entry panel as the menu nests it: the record's values, one item per boss with
// the chosen one's skills and camp, the refused and the accepted start, and its picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RpgFixture.h"
#include "Config/CharaConfigMgr.h"
#include "Platform/Core/Templates.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Picture.h"

namespace {

using namespace RpgTest;
namespace fs = std::filesystem;

// Drives the entry panel by itself on a bare canvas, with no game scene loaded. Each test gets a
// new, inactive panel from SetUp, opens it with InitPanel, picks a boss through its list item, and
// then reads the label texts, the panel's fields, the stored EngineInfo or a screenshot. Values
// flow from the shared Record() into the panel and, on a start, on into the static EngineInfo, so
// record edits must precede the call that reads them.
class RpgPanelTest : public RpgFixture {
protected:
    void SetUp() override {
        // Must come first: it starts the app and sets the record's language before the prefab is
        // instantiated.
        RpgFixture::SetUp();
        canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        canvas->AddComponent<Platform::CanvasScaler>();
        Platform::GameObject* object = Platform::Instantiate("Prefabs/GameRPG/RPGPanel", canvas);
        ASSERT_NE(object, nullptr);
        // Hidden on purpose, so a test that finds the panel active knows that InitPanel showed it.
        object->SetActive(false);
        panel = object->GetComponent<RPGPanelCtrler>();
        ASSERT_NE(panel, nullptr);
        Frames(1);
    }
    // Scans the current list, so it finds nothing before InitPanel has filled it. Look the item up
    // again after another InitPanel, because the list is rebuilt.
    BossObj* Item(int32_t iID) const {
        for (Platform::GameObject* child : panel->BossList->Children()) {
            auto* item = child->GetComponent<BossObj>();
            if (item != nullptr && item->Source() != nullptr && item->Source()->ID() == iID) return item;
        }
        return nullptr;
    }
    // Has no null checks: a wrong name crashes the test instead of failing an expectation.
    std::string Value(const char* iName) const { return canvas->Find(std::string("RPGPanel/Frame/Values/") + iName + "/Value")->GetComponent<Platform::Text>()->GetText(); }

    Platform::GameObject* canvas = nullptr;
    RPGPanelCtrler* panel = nullptr;
};

TEST_F(RpgPanelTest, OpeningShowsTheRecordsValuesAndEveryBoss) {
    proto::RPGData& rpg = *Record().mutable_rpg_data();
    rpg.set_atk(120);
    rpg.set_spd(1250);
    rpg.set_hp(2400);
    rpg.set_skl_rate(12);
    rpg.set_p_skl_ct(2);
    rpg.set_p_skl_pt(35);
    rpg.set_step_ct(11);
    rpg.set_comfort_step(3);
    rpg.set_che_atk(110);
    rpg.set_che_spd(105);
    rpg.set_che_hp(120);
    // Opened by method name, as a message, while the object is still inactive; the other tests
    // call InitPanel directly.
    panel->GetGameObject()->SendMessage("InitPanel");
    EXPECT_TRUE(panel->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(Value("Atk"), "120");
    // Speed is stored in thousandths: 1250 reads as 1.25, followed by the localized text 108.
    EXPECT_EQ(Value("Spd"), "1.25" + T(108));
    EXPECT_EQ(Value("HP"), "2400");
    EXPECT_EQ(Value("SklRate"), "12%");
    EXPECT_EQ(Value("PSklCt"), "2(35/100)");
    EXPECT_EQ(Value("StepCt"), "11");
    EXPECT_EQ(Value("ExStepCt"), "3");
    EXPECT_EQ(Value("CheAtk"), "110%");
    EXPECT_EQ(Value("CheSpd"), "105%");
    EXPECT_EQ(Value("CheHp"), "120%");
    const auto bosses = CharaConfigMgr::Instance().GetAllBosses();
    ASSERT_EQ(panel->BossList->Children().size(), bosses.size());
    // Opening again rebuilds the list instead of adding to it.
    panel->InitPanel();
    // If reopening appended instead, the count after this frame would be twice bosses.size().
    Frames(1);
    EXPECT_EQ(panel->BossList->Children().size(), bosses.size());
}

// Avatars and their camps; the choice stays when the panel opens again.
TEST_F(RpgPanelTest, ChoosingAnAvatarSetsItsCampAndSkills) {
    panel->InitPanel();
    struct Case {
        int32_t id;
        proto::Camp camp;
    };
    // 440 has to stay last, because the checks after the loop expect it to be the remaining
    // choice.
    for (const Case& c : {Case{551, proto::Cp_GodOfDeath}, Case{550, proto::Cp_BloodyKnight},
                          Case{443, proto::Cp_GodOfDeath}, Case{440, proto::Cp_BloodyKnight}}) {
        SCOPED_TRACE(c.id);
        BossObj* item = Item(c.id);
        ASSERT_NE(item, nullptr);
        item->OnClick();
        EXPECT_EQ(panel->avatarID, c.id);
        EXPECT_EQ(panel->avatarCamp, c.camp);
        EXPECT_TRUE(item->OnSelImg->GetGameObject()->ActiveSelf());
        EXPECT_NE(panel->SklDetail->GetText().find("<color=#31B9FF><size=35>"), std::string::npos);
    }
    // Only the chosen item is framed.
    int framed = 0;
    for (Platform::GameObject* child : panel->BossList->Children()) {
        if (child->GetComponent<BossObj>()->OnSelImg->GetGameObject()->ActiveSelf()) ++framed;
    }
    EXPECT_EQ(framed, 1);
    // An integer instead of a list item must be ignored, leaving 440 chosen.
    panel->OnSelBoss({int32_t{7}});
    EXPECT_EQ(panel->avatarID, 440);
    panel->InitPanel();
    EXPECT_EQ(panel->avatarID, 440);
    // The frame is checked on a freshly looked-up item, since the choice has to be applied again
    // to the rebuilt list.
    EXPECT_TRUE(Item(440)->OnSelImg->GetGameObject()->ActiveSelf());
}

TEST_F(RpgPanelTest, TheStartIsRefusedUntilAnAvatarIsChosen) {
    panel->InitPanel();
    panel->StartRPGGame();
    Frames(1);
    // Both effects of a start must be absent: no scene request and no stored input.
    EXPECT_TRUE(Platform::SceneManager::LoadRequests().empty());
    EXPECT_FALSE(UIRPGEngine::EngineInfo.has_rpg_input());

    // Changed after the panel opened, so finding 321 in the input below proves that the start
    // doesn't use attack values captured at opening.
    Record().mutable_rpg_data()->set_atk(321);
    Item(551)->OnClick();
    panel->StartRPGGame();
    // No frame is stepped after the start, so the request and EngineInfo must both be set within
    // the call itself.
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "GameRPG");
    EXPECT_EQ(UIRPGEngine::EngineInfo.avatar_id(), 551u);
    EXPECT_EQ(UIRPGEngine::EngineInfo.player_camp(), proto::Cp_GodOfDeath);
    EXPECT_EQ(UIRPGEngine::EngineInfo.rpg_input().atk(), 321u);
}

TEST_F(RpgPanelTest, ThePanelReadsWellOnTheDesignScreen) {
    panel->InitPanel();
    Item(550)->OnClick();
    Frames(10);
    const fs::path folder = fs::path(VELMONT_STANDINS).parent_path() / "screenshots";
    fs::create_directories(folder);
    const fs::path file = folder / "rpg_entry_panel.png";
    // Saved at half scale; the same 0.5 goes to Picture so that the regions below can stay in
    // design units.
    Platform::App::SaveFramePNG(file, 0.5f);
    const PlatformTest::Picture shot(file, 0.5f);
    ASSERT_TRUE(shot.Loaded());
    // Gold values in the values block (upper part), light text in the skills block.
    const int gold = shot.Count({560.0f, 1350.0f, 440.0f, 600.0f}, [](Platform::Color c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.55f; });
    EXPECT_GT(gold, 30);
    // The two colour tests can't match the same pixel: gold needs blue below 0.55, light text
    // needs it above 0.7. White text therefore never counts as gold.
    const int light = shot.Count({100.0f, 500.0f, 880.0f, 600.0f}, [](Platform::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; });
    EXPECT_GT(light, 30);
}

}  // namespace
