// The landing markers and the wave icons of the shipped board template.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "UIFrame/GameField/Object/MarkObj.h"
#include "UIFrame/GameField/Object/WaveObj.h"

namespace BoardTest {
namespace {

// Copies of the board's marker and wave templates are driven through their state calls, and the
// resulting animation track, speed, colour and sound are read back. The tests first show a stage,
// because the marker positions come from its tiles. Copy finds both the template and the target
// layer inside the board instance that SetUp created, so it works from SetUp on. Timed changes
// need Frames to advance the clock, while the state calls take effect at once and are checked
// without a frame in between.
class BoardMarkTest : public BoardFixture {
protected:
    template <class T>
    T* Copy(const char* iTemplate, const char* iLayer) {
        Platform::GameObject* copy = Platform::Instantiate(Platform::TemplateRef{boardObject->Find(iTemplate), ""},
                                                           boardObject->Find(iLayer));
        EXPECT_NE(copy, nullptr);
        // Activating the copy makes it live whatever active state the template was stored with.
        copy->SetActive(true);
        return copy->GetComponent<T>();
    }
    MarkObj* NewMark() { return Copy<MarkObj>("Templates/EnemyMark", "MarkPanel"); }
    WaveObj* NewWave() { return Copy<WaveObj>("Templates/WaveObject", "WaveInfo"); }
};

TEST_F(BoardMarkTest, AMarkerStandsOnItsCellAtItsScale) {
    ShowStage(100);
    MarkObj* mark = NewMark();
    ASSERT_NE(mark, nullptr);
    // The marker hangs under MarkPanel, not under the tile, so the place it must match is the
    // tile's world position. The scale of 3 has to reach both axes.
    mark->InitMark(board->GetTilePosition(2, 3), 3.0f);
    EXPECT_NEAR(mark->GetRect().Position().x, board->GetTilePosition(2, 3).x, 0.01f);
    EXPECT_NEAR(mark->GetRect().Position().y, board->GetTilePosition(2, 3).y, 0.01f);
    EXPECT_FLOAT_EQ(mark->GetRect().LocalScale().x, 3.0f);
    EXPECT_FLOAT_EQ(mark->GetRect().LocalScale().y, 3.0f);
    ASSERT_NE(mark->MarkAnimator->Current(0), nullptr);
    EXPECT_EQ(mark->MarkAnimator->Current(0)->animation, "stand_1");
    EXPECT_FALSE(mark->MarkAnimator->Current(0)->loop);
    EXPECT_FALSE(mark->active);

    // The count is taken after InitMark and compared relatively, so poses set during
    // initialisation do not matter. One SetMarkAnime call must reset the skeleton to its setup
    // pose exactly once.
    const int poses = mark->MarkAnimator->SetupPoseCount();
    mark->SetMarkAnime("stand", true);
    EXPECT_EQ(mark->MarkAnimator->SetupPoseCount(), poses + 1);
    EXPECT_EQ(mark->MarkAnimator->Current(0)->animation, "stand");
    EXPECT_TRUE(mark->MarkAnimator->Current(0)->loop);
}

TEST_F(BoardMarkTest, AMarkerPulsesFasterAsTheStepsRunOut) {
    struct Case {
        std::vector<int> steps;
        const char* animation;
        bool loop;
        bool active;
        float timeScale;
    };
    // The pulsing speeds follow (11 - steps) * 0.3: 10 steps give 0.3, 5 give 1.8, 1 gives 3.0 and
    // 0 gives 3.3. Above ten the marker stands still and the speed is left alone, which is why {5,
    // 11} ends at 1.8 and a fresh marker given 11 keeps 1.0.
    const std::vector<Case> cases{
        {{11}, "stand_1", false, false, 1.0f},
        {{10}, "stand", true, true, 0.3f},
        {{10, 1}, "stand", true, true, 3.0f},
        {{10, 0}, "stand", true, true, 3.3f},
        {{5, 11}, "stand_1", false, false, 1.8f},
        {{10, 11, 12}, "stand_1", false, false, 0.3f},
    };
    ShowStage(100);
    // The outcome depends on the earlier steps, so each case starts from a new marker.
    for (const Case& c : cases) {
        std::string trace;
        for (int n : c.steps) trace += std::to_string(n) + " ";
        SCOPED_TRACE(trace);
        MarkObj* mark = NewMark();
        ASSERT_NE(mark, nullptr);
        mark->InitMark(board->GetTilePosition(0, 0), 1.0f);
        for (int n : c.steps) mark->SetMarkState(n);
        const Platform::SkeletonGraphic::TrackEntry* entry = mark->MarkAnimator->Current(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->animation, c.animation);
        EXPECT_EQ(entry->loop, c.loop);
        EXPECT_EQ(mark->active, c.active);
        EXPECT_NEAR(mark->MarkAnimator->TimeScale(), c.timeScale, 1e-5f);
    }
}

TEST_F(BoardMarkTest, TheStepsFromTenOnDoNotRestartThePulse) {
    ShowStage(100);
    MarkObj* mark = NewMark();
    mark->InitMark(board->GetTilePosition(0, 0), 1.0f);
    mark->SetMarkState(10);
    // 16 frames are 0.25 s. The track has to have moved off zero, or the comparison below would
    // pass even after a restart.
    Frames(16);
    const float before = mark->MarkAnimator->Current(0)->trackTime;
    EXPECT_GT(before, 0.0f);
    // No frame runs after this call, so an unchanged track time means the pulse was not started
    // again, although 9 steps ask for a new speed.
    mark->SetMarkState(9);
    EXPECT_FLOAT_EQ(mark->MarkAnimator->Current(0)->trackTime, before);
}

TEST_F(BoardMarkTest, WaveIconsClearOnceTheirWaveIsReached) {
    ShowStage(100);
    std::vector<WaveObj*> waves;
    for (int i = 1; i <= 3; ++i) {
        waves.push_back(NewWave());
        ASSERT_NE(waves.back(), nullptr);
        waves.back()->InitWave(i);
    }
    for (WaveObj* wave : waves) {
        EXPECT_EQ(wave->WaveIcon->GetColor(), Platform::Color::White());
        EXPECT_FALSE(wave->WaveAnime->Enabled());
    }
    // Sounds played before this point are dropped, so the count below covers the clearing alone.
    Audio().ClearRecords();
    // Reaching wave 2 clears icons 1 and 2 and leaves icon 3. The return value is false for all
    // three, so it does not tell whether an icon cleared; the clear flag does.
    for (WaveObj* wave : waves) EXPECT_FALSE(wave->SetWaveObj(2));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(waves[static_cast<size_t>(i)]->clear);
        EXPECT_FALSE(waves[static_cast<size_t>(i)]->WaveIcon->Enabled());
        EXPECT_TRUE(waves[static_cast<size_t>(i)]->WaveAnime->Enabled());
        ASSERT_NE(waves[static_cast<size_t>(i)]->WaveAnime->Current(0), nullptr);
        EXPECT_EQ(waves[static_cast<size_t>(i)]->WaveAnime->Current(0)->animation, "dead");
        EXPECT_FALSE(waves[static_cast<size_t>(i)]->WaveAnime->Current(0)->loop);
    }
    EXPECT_FALSE(waves[2]->clear);
    EXPECT_TRUE(waves[2]->WaveIcon->Enabled());
    // One sound for each cleared icon, none for icon 3.
    ASSERT_EQ(Audio().Plays().size(), 2u);
    EXPECT_EQ(Audio().Plays()[0].clip, "WaveClear");
    // A cleared icon does not clear again.
    EXPECT_FALSE(waves[0]->SetWaveObj(3));
    EXPECT_EQ(Audio().Plays().size(), 2u);
    EXPECT_TRUE(waves[0]->WaveAnime->Enabled());

    // 0.833 s later the cleared icons show the greyed picture. 53 frames are 0.828 s.
    Frames(53);
    EXPECT_FALSE(waves[1]->WaveIcon->Enabled());
    // The 54th frame brings the time to 0.84375 s, just past the delay.
    Frames(1);
    constexpr float kGrey = 178.0f / 255.0f;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        const WaveObj* wave = waves[static_cast<size_t>(i)];
        EXPECT_TRUE(wave->WaveIcon->Enabled());
        EXPECT_FALSE(wave->WaveAnime->Enabled());
        EXPECT_EQ(SpriteName(wave->WaveIcon.Get()), "WaveClear");
        EXPECT_EQ(wave->WaveIcon->GetColor(), Platform::Color(kGrey, kGrey, kGrey, 1.0f));
        EXPECT_FLOAT_EQ(wave->WaveIcon->GetGameObject()->GetRect().LocalScale().x, 1.0f);
    }
    // Icon 3 waited; wave 3 clears it.
    waves[2]->SetWaveObj(3);
    EXPECT_TRUE(waves[2]->clear);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace BoardTest
