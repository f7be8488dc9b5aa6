// Every skeleton the game loads has drawn data (parts and tracks) from the build's generator,
// with the animation names and durations the stand-in list gives and the screens play.

#include "ShippedApp.h"

#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Resources/StandInGenerator.h"
#include "Platform/Resources/TextAsset.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Platform::SkeletonData;
using Platform::SkeletonDataPtr;

class AnimDataTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::App::Init(UITest::ShippedAppConfig()); }
    void TearDown() override { Platform::App::Shutdown(); }

    // The list goes through the generator's own parser and is filtered by kind, so a skeleton
    // added to paths.txt is tested without a change here.
    static std::vector<std::string> SkeletonPaths() {
        const fs::path list = fs::path(VELMONT_ASSETS) / "StandIns" / "paths.txt";
        std::vector<std::string> paths;
        for (const auto& entry :
             Platform::StandInGenerator::ParseList(Platform::ReadWholeFile(list), list.string(), VELMONT_ASSETS)) {
            if (entry.kind == Platform::Resources::Kind::SkeletonData) paths.push_back(entry.path);
        }
        return paths;
    }
    static SkeletonDataPtr StandIn(const std::string& iPath) {
        return SkeletonData::FromFile(fs::path(VELMONT_STANDINS) / (iPath + ".skel"), iPath);
    }
    // Equal poses (turns equal up to iTurn degrees); unseen parts are all alike.
    static bool Same(const SkeletonData::Pose& a, const SkeletonData::Pose& b, float iTurn) {
        // Covers only the case where both parts are unseen. If one is visible, say alpha 0.5
        // against 0, the alpha check below tells them apart.
        if (a.alpha < 0.02f && b.alpha < 0.02f) return true;
        // The small offset is added before the remainder so that a difference just short of a
        // whole turn still wraps: 359.9995 becomes 360.0005 and leaves about 0.0005, under the
        // 0.01 limit. With iTurn 45 a difference of 90 passes and one of 30 does not.
        const float turn = std::fmod(std::fabs(a.rotation - b.rotation) + 1e-3f, iTurn);
        return std::hypot(a.position.x - b.position.x, a.position.y - b.position.y) < 0.5f &&
               std::fabs(a.scale.x - b.scale.x) < 0.01f && std::fabs(a.scale.y - b.scale.y) < 0.01f &&
               std::fabs(a.alpha - b.alpha) < 0.02f && turn < 0.01f && std::fabs(a.color.r - b.color.r) < 0.02f &&
               std::fabs(a.color.g - b.color.g) < 0.02f && std::fabs(a.color.b - b.color.b) < 0.02f;
    }
};

TEST_F(AnimDataTest, EverySkeletonHasDrawnDataWithTheStandInsNamesAndLengths) {
    const std::vector<std::string> paths = SkeletonPaths();
    ASSERT_GT(paths.size(), 60u);
    const fs::path anim = Platform::Resources::Anim();
    // An empty folder name must stop the test here, because every path starts with an empty string
    // and the prefix check in the loop would then accept all files.
    ASSERT_FALSE(anim.empty()) << "no anim folder beside the stand-ins";
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const auto file = Platform::Resources::Find(Platform::Resources::Kind::SkeletonData, path);
        ASSERT_TRUE(file.has_value());
        // rfind with start 0 can match only at the front, so the result 0 means that the file's
        // folder begins with the anim folder.
        EXPECT_EQ(file->parent_path().string().rfind(anim.string(), 0), 0u) << *file << " is not generated data";
        const SkeletonDataPtr data = Platform::Resources::Load<SkeletonData>(path);
        const SkeletonDataPtr standIn = StandIn(path);
        ASSERT_TRUE(data && standIn);
        EXPECT_TRUE(data->HasParts());
        // Equal counts are asserted, not just expected, since the loop indexes both lists with the
        // same i.
        ASSERT_EQ(data->Animations().size(), standIn->Animations().size());
        for (size_t i = 0; i < data->Animations().size(); ++i) {
            const SkeletonData::Animation& a = data->Animations()[i];
            EXPECT_EQ(a.name, standIn->Animations()[i].name);
            EXPECT_FLOAT_EQ(a.duration, standIn->Animations()[i].duration) << a.name;
            // Something moves, fades or changes colour while it plays.
            bool moves = false;
            for (size_t p = 0; p < data->Parts().size() && !moves; ++p) {
                const int part = static_cast<int>(p);
                // Two later times are compared with the start, so a part that is back in its first
                // pose at one of them can still be caught at the other. For a 2 s animation they
                // are 0.8 s and 1.6 s.
                moves = !Same(data->PoseAt(part, &a, 0.0f), data->PoseAt(part, &a, 0.4f * a.duration), 360.0f) ||
                        !Same(data->PoseAt(part, &a, 0.0f), data->PoseAt(part, &a, 0.8f * a.duration), 360.0f);
            }
            EXPECT_TRUE(moves) << a.name << " stands still";
        }
    }
}

// What the screens play, by name: loops without a jump at the seam; deaths and effects end faded.
TEST_F(AnimDataTest, LoopsCloseAndEndingsFade) {
    struct Play {
        const char* path;
        std::vector<const char*> loops;
        std::vector<const char*> endings;
    };
    const std::vector<Play> plays = {
        {"Spine/CountDown/daojishi_3_SkeletonData", {}, {"dead"}},
        {"Spine/UI/CelebrateAnime", {"stand"}, {}},
        {"Spine/Battle/AnimeVictory", {"stand"}, {}},
        {"Spine/Battle/AnimeFailed", {"stand"}, {}},
        {"Spine/Battle/StealthAnime", {"stand"}, {}},
        {"Spine/Battle/TheSameChess", {"stand"}, {}},
        {"Spine/Battle/EftBldGlow", {"stand"}, {}},
        {"Spine/UI/RPGEftGlow", {"stand"}, {}},
        {"Spine/Battle/EnemyMark", {"stand"}, {"dead_up", "dead_down", "dead_left", "dead_right"}},
        {"Spine/Battle/FogAnime", {}, {"dead_up", "dead_down", "dead_left", "dead_right"}},
        {"Spine/Battle/BldngRangeAnime", {}, {"dead_1", "dead_6", "dead_9"}},
        {"Spine/Battle/BeenHitAnime", {}, {"dead"}},
        {"Spine/Battle/ArmorAnime", {}, {"dead"}},
        {"Spine/SkillEffect/shandianlian_SkeletonData", {}, {"dead"}},
        {"Spine/SkillEffect/baofengxue_SkeletonData", {"stand"}, {"dead"}},
        {"Spine/Battle/RestStepsCounter", {}, {"dead"}},
    };
    for (const Play& play : plays) {
        SCOPED_TRACE(play.path);
        const SkeletonDataPtr data = Platform::Resources::Load<SkeletonData>(play.path);
        // HasParts matters as much as the pointer: without parts the loops over them would run
        // zero times and the skeleton would pass unchecked.
        ASSERT_TRUE(data && data->HasParts());
        for (const char* name : play.loops) {
            const SkeletonData::Animation* a = data->FindAnimation(name);
            ASSERT_NE(a, nullptr) << name;
            for (size_t p = 0; p < data->Parts().size(); ++p) {
                const int part = static_cast<int>(p);
                // A star counts as closed at any multiple of 45 degrees, because a shape that
                // repeats every eighth of a turn looks the same there. Other shapes must come back
                // to a full turn.
                const float turn = data->Parts()[p].shape == SkeletonData::Shape::Star ? 45.0f : 360.0f;
                EXPECT_TRUE(Same(data->PoseAt(part, a, 0.0f), data->PoseAt(part, a, a->duration), turn))
                    << name << " part " << p << " jumps at the loop";
            }
        }
        for (const char* name : play.endings) {
            const SkeletonData::Animation* a = data->FindAnimation(name);
            ASSERT_NE(a, nullptr) << name;
            for (size_t p = 0; p < data->Parts().size(); ++p) {
                EXPECT_LT(data->PoseAt(static_cast<int>(p), a, a->duration).alpha, 0.05f)
                    << name << " part " << p << " is still shown at the end";
            }
        }
    }
}

// A sheet of skeletons at four times of one animation each (kept as build/<dir>/screenshots/anim.png).
TEST_F(AnimDataTest, FramesOfASheetShowTheEffects) {
    struct Row {
        const char* path;
        const char* animation;
        bool loop;
    };
    const std::vector<Row> rows = {
        {"Spine/CountDown/daojishi_3_SkeletonData", "dead", false},
        {"Spine/SkillEffect/shandianlian_SkeletonData", "dead", false},
        {"Spine/SkillEffect/shenglin_SkeletonData", "dead", false},
        {"Spine/SkillEffect/heianlongzhao_SkeletonData", "dead", false},
        {"Spine/SkillEffect/zhadan_SkeletonData", "dead", false},
        {"Spine/Battle/CureAnime", "dead", false},
        {"Spine/UI/CelebrateAnime", "stand", true},
        {"Spine/Battle/EnemyMark", "dead_left", false},
    };
    Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
    canvas->AddComponent<Platform::Canvas>();
    canvas->AddComponent<Platform::CanvasScaler>();
    // The sheet is 1080 by 2160 units: eight rows give cells 270 high, and four columns of 270
    // fill the width.
    const float cell = 2160.0f / static_cast<float>(rows.size());
    const float times[] = {0.08f, 0.22f, 0.36f, 0.5f};
    for (size_t r = 0; r < rows.size(); ++r) {
        const SkeletonDataPtr data = Platform::Resources::Load<SkeletonData>(rows[r].path);
        ASSERT_TRUE(data) << rows[r].path;
        // Fits the longer side into nine tenths of a cell. With a cell of 270 that is 243 units,
        // so a skeleton 486 units long is drawn at 0.5.
        const float scale = 0.9f * cell / std::max(data->Size().x, data->Size().y);
        for (int c = 0; c < 4; ++c) {
            Platform::GameObject* object = Platform::GameObject::Create(std::string(rows[r].path), canvas);
            auto* skeleton = object->AddComponent<Platform::SkeletonGraphic>();
            skeleton->SetData(data);
            skeleton->Initialize(true);
            const float duration = data->FindAnimation(rows[r].animation)->duration;
            // SetAnimation returns the track entry, so writing its trackTime puts the skeleton
            // directly at the wanted moment without stepping the app through the animation.
            skeleton->SetAnimation(0, rows[r].animation, rows[r].loop).trackTime = times[c] * duration;
            object->GetRect().SetLocalScale({scale, scale, 1});
            // Positions are relative to the canvas centre. Columns lie at -405, -135, 135 and 405;
            // the first row is at 945 and the eighth at -945.
            object->GetRect().SetLocalPosition(
                {-405.0f + 270.0f * static_cast<float>(c), 1080.0f - cell * (static_cast<float>(r) + 0.5f), 0});
        }
    }
    // One frame is run for the objects just made, and it is kept tiny so that the chosen track
    // times hardly advance.
    Platform::App::Step(1e-4f);
    const fs::path folder = fs::path(VELMONT_STANDINS).parent_path() / "screenshots";
    fs::create_directories(folder);
    const fs::path file = folder / "anim.png";
    Platform::App::SaveFramePNG(file, 0.5f);
    const PlatformTest::Picture sheet(file, 0.5f);
    ASSERT_TRUE(sheet.Loaded());
    // Each cell is lit, and the four times of a row differ.
    for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(rows[r].path);
        std::vector<int> lit;
        for (int c = 0; c < 4; ++c) {
            // Here y counts from the bottom edge, so row 0 is the strip from 1890 to 2160. Its
            // middle, 2025, is the row's centre of 945 plus half the canvas height.
            const Platform::RectF box{270.0f * static_cast<float>(c), 2160.0f - cell * static_cast<float>(r + 1), 270.0f,
                                      cell};
            lit.push_back(sheet.Count(box, [](Platform::Color p) { return p.r + p.g + p.b > 0.6f; }));
            EXPECT_GT(lit.back(), 200) << "time " << times[c];
        }
        // Fails only if all four counts are equal; one differing time is enough.
        EXPECT_FALSE(lit[0] == lit[1] && lit[1] == lit[2] && lit[2] == lit[3]);
    }
}

}  // namespace
