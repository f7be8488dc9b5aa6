#include "Core/HeadlessFixture.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;

// A panel that slides in and fades when "Show" turns on, and shrinks away when it turns off.
class ParamAnimatorTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        panel = GameObject::Create("Panel", MakeCanvas());
        group = panel->AddComponent<CanvasGroup>();
        animator = panel->AddComponent<ParamAnimator>();
        Tween show;
        show.duration = 0.5f;
        show.fromPosition = Vec3(0, -100);
        show.toPosition = Vec3(0, 0);
        show.fromAlpha = 0.0f;
        show.toAlpha = 1.0f;
        animator->AddState("Show", true, show);
        Tween hide;
        hide.duration = 0.25f;
        hide.toScale = Vec3(0, 0, 1);
        animator->AddState("Show", false, hide);
        animator->OnStateEnd("Show", true, [this] { ended.push_back("shown"); });
        animator->OnStateEnd("Show", false, [this] { ended.push_back("hidden"); });
        Frames(1);
    }

    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    ParamAnimator* animator = nullptr;
    std::vector<std::string> ended;
};

TEST_F(ParamAnimatorTest, AStatePlaysItsTweenOnScaledTimeThenCallsItsEnd) {
    animator->SetBool("Show", true);
    EXPECT_TRUE(animator->GetBool("Show"));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "the start values apply at once";
    EXPECT_FLOAT_EQ(panel->GetRect().LocalPosition().y, -100.0f);
    Frames(15);  // 0.25 s
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(panel->GetRect().LocalPosition().y, -50.0f, 0.1f);
    EXPECT_EQ(animator->CurrentState(), std::optional<std::string>("Show=true"));
    EXPECT_TRUE(ended.empty());
    Frames(15);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel->GetRect().LocalPosition().y, 0.0f);
    EXPECT_EQ(ended, (std::vector<std::string>{"shown"}));
    EXPECT_FALSE(animator->CurrentState().has_value());
    EXPECT_EQ(animator->LastState(), "Show=true");
}

TEST_F(ParamAnimatorTest, SettingTheSameValueChangesNothingAndANewValueTakesOver) {
    animator->SetBool("Show", true);
    Frames(10);
    animator->SetBool("Show", true);
    Frames(20);
    EXPECT_EQ(ended, (std::vector<std::string>{"shown"})) << "no restart";
    animator->SetBool("Show", false);
    Frames(5);
    animator->SetBool("Show", true);  // interrupts the hide: its end never comes
    Frames(40);
    EXPECT_EQ(ended, (std::vector<std::string>{"shown", "shown"}));
}

TEST_F(ParamAnimatorTest, ALargeTimeScaleJumpsToTheEnd) {
    Time::SetTimeScale(100.0f);
    Frames(1);
    animator->SetBool("Show", false);
    Frames(1);
    EXPECT_EQ(panel->GetRect().LocalScale(), Vec3(0, 0, 1));
    EXPECT_EQ(ended, (std::vector<std::string>{"hidden"}));
}

TEST_F(ParamAnimatorTest, IntegerParametersAndStatesWithoutMotion) {
    int ends = 0;
    Tween clip;
    clip.duration = 0.2f;  // a fixed length, for the end hook only
    animator->AddState("State", 2, clip);
    animator->OnStateEnd("State", 2, [&] {
        ++ends;
        animator->SetInteger("State", 0);
    });
    EXPECT_EQ(animator->GetInteger("State"), 0);
    EXPECT_FALSE(animator->GetBool("Unknown"));
    animator->SetInteger("State", 1);  // no state for 1: nothing plays
    EXPECT_FALSE(animator->CurrentState().has_value());
    animator->SetInteger("State", 2);
    Frames(13);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(animator->GetInteger("State"), 0);
}

TEST_F(ParamAnimatorTest, AlphaGoesToTheGraphicWithoutACanvasGroup) {
    GameObject* icon = GameObject::Create("Icon", panel);
    Image* image = icon->AddComponent<Image>();
    auto* fade = icon->AddComponent<ParamAnimator>();
    Tween out;
    out.duration = 0.1f;
    out.toAlpha = 0.0f;
    fade->AddState("Hit", true, out);
    Frames(1);
    fade->SetBool("Hit", true);
    Frames(10);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
}

TEST_F(ParamAnimatorTest, AnInactiveObjectHoldsItsTween) {
    animator->SetBool("Show", true);
    Frames(15);
    panel->SetActive(false);
    Frames(60);
    EXPECT_TRUE(ended.empty());
    panel->SetActive(true);
    Frames(16);
    EXPECT_EQ(ended, (std::vector<std::string>{"shown"}));
}

}  // namespace
}  // namespace Platform
