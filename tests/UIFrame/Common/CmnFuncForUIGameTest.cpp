// The shared screen functions that read the player record and start stages, and the screen scale.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "BackFrame/ChessFrame/EngineKind.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Core/Clock.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Screen.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Support/TestEnv.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"

namespace UITest {
namespace {

namespace Cmn = Velmont::CmnFuncForUI;

// Boots the platform app for each test, because the functions under test reach the player record,
// the scene manager, the audio backend and the canvas scale through process-wide state. A test may
// therefore change any of these without putting it back.
class CmnFuncForUIGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AppConfig config = UITest::ShippedAppConfig();
        Platform::App::Init(config);
        // The record singleton outlives a test, so it is dropped here and the next Instance()
        // starts from the save data and not from an earlier test's values.
        GameParameter::ResetInstanceForTesting();
        // The play screens come later; empty scenes stand in for them.
        for (const char* scene : {Cmn::BtlScene, Cmn::RPGScene}) {
            // The builder does nothing. Registering the name is enough for a stage start to
            // request the scene and for a later step to make it current.
            Platform::SceneManager::RegisterScene(scene, [](Platform::Scene&) {});
        }
        CanvasCtrler::ResetForTesting();
    }
    void TearDown() override {
        Platform::App::Shutdown();
        // The stage starts leave their inputs, the canvases their scale.
        UITest::ResetSharedState();
    }

    // The live record in memory. Changes made through it are not on disk until something saves
    // them, and the reference must not be kept across Saved(), which resets the instance it points
    // into.
    static proto::UserData& Record() { return GameParameter::Instance().playerData; }
    // A fresh read of the save file.
    static proto::UserData Saved() {
        // Dropping the instance throws away unsaved changes, so the result holds only what was
        // really written. It is returned by value and so outlasts the next reset.
        GameParameter::ResetInstanceForTesting();
        return GameParameter::Instance().playerData;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it covers both the
    // start and the shutdown of the app.
    TestSupport::ScopedDataEnv dataEnv;
};

TEST_F(CmnFuncForUIGameTest, TheSeedIsTheLocalDateAndTimeAsDigits) {
    Platform::Clock::SetFake(Platform::Clock::DateTime{2027, 1, 3, 9, 5, 7});
    // Month, day, hour, minute and second follow each other in two digits each: 01 03 09 05 07
    // gives 103090507, the leading zero being lost in the number. The year plays no part, and the
    // largest value, 1231235959 below, still fits 32 bits.
    EXPECT_EQ(Cmn::StageSeed(), 103090507u);
    Platform::Clock::SetFake(Platform::Clock::DateTime{2027, 12, 31, 23, 59, 59});
    EXPECT_EQ(Cmn::StageSeed(), 1231235959u);
}

TEST_F(CmnFuncForUIGameTest, AStoryStageStartSavesTheStageAndCopiesTheLists) {
    Platform::Clock::SetFake(Platform::Clock::DateTime{2027, 1, 3, 9, 5, 7});
    std::vector<uint32_t> buffs{3, 4};
    const std::vector<uint32_t> charas{110, 120};
    Cmn::StartGame(102, proto::SD_Hard, &buffs, &charas, nullptr);
    buffs.push_back(9);  // the input never shares the caller's lists
    const proto::GameInput& input = UIEngine::EngineInfo;
    EXPECT_EQ(input.rand_seed(), 103090507u);
    EXPECT_EQ(input.stage_id(), 102u);
    EXPECT_EQ(input.stage_degree(), proto::SD_Hard);
    EXPECT_EQ(std::vector<uint32_t>(input.stage_buffs().begin(), input.stage_buffs().end()), (std::vector<uint32_t>{3, 4}));
    EXPECT_EQ(std::vector<uint32_t>(input.chara_list().begin(), input.chara_list().end()), charas);
    EXPECT_TRUE(input.building_list().empty());
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "GameField");
    // Reading the save back, not the live record, proves that StartGame itself wrote the stage.
    const proto::UserData saved = Saved();
    EXPECT_EQ(saved.stage_id(), 102u);
    EXPECT_EQ(saved.stage_degree(), proto::SD_Hard);

    // A wild stage with no lists: the wild stage is recorded, the input's lists stay empty.
    Cmn::StartGame(1003, proto::SD_Eazy, nullptr, nullptr, nullptr);
    // The first start left buffs 3, 4 and characters 110, 120 in this same static input, so empty
    // lists show that a new start does not keep the old ones.
    EXPECT_TRUE(UIEngine::EngineInfo.stage_buffs().empty());
    EXPECT_TRUE(UIEngine::EngineInfo.chara_list().empty());
    EXPECT_EQ(Saved().wild_stage_id(), 1003u);
    // StartGame only requests the scene. One frame is run so that the load has happened before the
    // current scene is checked.
    Platform::App::Step(1.0f / 60.0f);
    EXPECT_EQ(Platform::SceneManager::Current().Name(), "GameField");
}

TEST_F(CmnFuncForUIGameTest, ARolePlayingStartFillsItsOwnSlotAndSavesNothing) {
    Record().mutable_rpg_data()->set_stage_id(10004);
    // The copy must be taken before Saved() below: stage 10004 is set in memory only, and the
    // reset inside Saved() discards it from the record.
    proto::RPGData data = Record().rpg_data();
    const proto::UserData before = Saved();
    Cmn::StartGame(data, 442, proto::Cp_BloodyKnight);
    const proto::GameInput& input = UIRPGEngine::EngineInfo;
    EXPECT_EQ(input.stage_id(), 10004u);
    // The call passes no degree, yet the input carries SD_Hard.
    EXPECT_EQ(input.stage_degree(), proto::SD_Hard);
    EXPECT_EQ(input.avatar_id(), 442u);
    EXPECT_EQ(input.player_camp(), proto::Cp_BloodyKnight);
    EXPECT_EQ(input.rpg_input().stage_id(), 10004u);
    EXPECT_EQ(Platform::SceneManager::LastLoadRequest(), "GameRPG");
    // Comparing the whole serialized record catches a write to any field, not just to the stage.
    EXPECT_EQ(Saved().SerializeAsString(), before.SerializeAsString());
}

TEST_F(CmnFuncForUIGameTest, SkinsComeFromTheRecordByCampSlotAndSide) {
    // The setter names carry side, camp and slot. Each gets a different skin, so a lookup that
    // mixes up any of the three returns a visibly wrong number.
    Record().set_ally_bk_2(3);
    Record().set_enemy_bk_0(1);
    Record().set_ally_dg_4(2);
    Record().set_enemy_dg_1(4);
    struct Case {
        int camp, slot;
        bool ally;
        uint32_t skin;
    };
    // Camp 1 reads the bk fields and camp 2 the dg fields. Zero is the answer for a skin never
    // set, as in {1, 2, false}, and also for camps 0 and 3 and slots -1 and 5, which have no
    // field.
    const Case cases[] = {
        {1, 2, true, 3}, {1, 0, false, 1}, {2, 4, true, 2}, {2, 1, false, 4}, {1, 2, false, 0},
        {3, 0, true, 0}, {1, 5, true, 0}, {2, -1, true, 0}, {0, 0, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cmn::GetSkinID(c.camp, c.slot, c.ally), c.skin) << c.camp << "/" << c.slot << "/" << c.ally;
    }
}

TEST_F(CmnFuncForUIGameTest, InterfaceSoundsPlayAtMainTimesEffectVolume) {
    Record().set_main_vol(80);
    Record().set_audio_vol(50);
    Platform::GameObject* object = Platform::GameObject::Create("Player");
    auto* player = object->AddComponent<Platform::AudioSource>();
    // A cast to a reference throws std::bad_cast if another backend is running, so the test cannot
    // go on with the wrong one.
    auto& backend = dynamic_cast<Platform::NullAudioBackend&>(Platform::AudioBackend::Current());
    // No clip yet: nothing plays.
    Cmn::PlayUIAudio(player);
    EXPECT_TRUE(backend.Plays().empty());
    const Platform::AudioClipPtr clip = Platform::Resources::Load<Platform::AudioClip>("AudioClips/Chess/PickChess");
    ASSERT_NE(clip, nullptr);
    Cmn::PlayUIAudio(clip, player);
    ASSERT_EQ(backend.Plays().size(), 1u);
    // Both volumes are percentages and multiply: 80/100 * 50/100 = 0.4.
    EXPECT_FLOAT_EQ(backend.Plays()[0].volume, 0.4f);
    EXPECT_EQ(player->GetClip(), clip);
    // An absent clip keeps the player's own.
    Cmn::PlayUIAudio(nullptr, player);
    ASSERT_EQ(backend.Plays().size(), 2u);
    EXPECT_EQ(backend.Plays()[1].clipPtr, clip);
}

TEST_F(CmnFuncForUIGameTest, TheScaleFollowsTheScreenShape) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // Match 0 scales by width / 1080 and match 1 by height / 2160; a width above half the height
    // selects the latter. So 540x1280 gives 540 / 1080 = 0.5, while 1200x1600, at 0.75 of its
    // height, gives 1600 / 2160.
    const Case cases[] = {
        {1080, 2160, 0.0f, 1.0f},   // exactly 1 : 2 matches the width
        {1440, 2160, 1.0f, 1.0f},   // wider: the height
        {1080, 2400, 0.0f, 1.0f},   // taller: the width
        {540, 1280, 0.0f, 0.5f},
        {1200, 1600, 1.0f, 1600.0f / 2160.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Platform::Screen::SetSizeForTest(c.width, c.height);
        // Forgets the scale of the previous case, which would otherwise hide whether the rate is
        // worked out from the new screen size.
        CanvasCtrler::ResetForTesting();
        // Before any canvas the rule is applied to the screen.
        EXPECT_FLOAT_EQ(CanvasCtrler::ScaleRate(), c.scale);
        Platform::GameObject* canvas = nullptr;
        Platform::CanvasScaler* scaler = nullptr;
        {
            // As a layout file builds it: the fields are wired before the controller wakes.
            Platform::BuildScope scope;
            canvas = Platform::GameObject::Create("Canvas");
            canvas->AddComponent<Platform::Canvas>();
            scaler = canvas->AddComponent<Platform::CanvasScaler>();
            // A value that no case expects, so the match read afterwards must have been set by the
            // controller.
            scaler->SetMatch(0.5f);
            canvas->AddComponent<CanvasCtrler>()->Scaler = scaler;
        }
        EXPECT_FLOAT_EQ(scaler->Match(), c.match);
        EXPECT_FLOAT_EQ(CanvasCtrler::ScaleRate(), c.scale);
        Platform::Destroy(canvas);
    }
}

TEST(EngineKindForTest, TheStageIdChoosesTheEngine) {
    using Velmont::ChessGame::EngineKind;
    using Velmont::ChessGame::EngineKindFor;
    // Stage 1 is the training stage; from 10000 on the role-playing engine takes over, with 9999
    // and 10000 pinning the border. The other ids tried, 0 included, fall to the chess engine.
    EXPECT_EQ(EngineKindFor(1), EngineKind::Training);
    EXPECT_EQ(EngineKindFor(100), EngineKind::Chess);
    EXPECT_EQ(EngineKindFor(205), EngineKind::Chess);
    EXPECT_EQ(EngineKindFor(1009), EngineKind::Chess);
    EXPECT_EQ(EngineKindFor(9999), EngineKind::Chess);
    EXPECT_EQ(EngineKindFor(10000), EngineKind::RPG);
    EXPECT_EQ(EngineKindFor(0), EngineKind::Chess);
}

}  // namespace
}  // namespace UITest
