/*
 * Tests ParamAnimator in its two forms. The first fixture binds Tweens to parameter values, which
 * gives states such as "Show=true"; the second declares parameters and adds named states whose
 * clips move curves on the object or its children. In both, setting a parameter may start a state,
 * frames advance it, and its end runs the registered callbacks, which the tests collect in a list
 * and compare. In the second form the end also calls methods on the object and may lead on to a
 * next state. Frame counts are chosen against state lengths, so changing either one shifts the
 * expected values.
 */
#include "Media/MethodReceiver.h"
#include "Core/HeadlessFixture.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"

#include <stdexcept>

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
        // One frame lets the new objects start before a test touches the parameters.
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
    // Halfway through the 0.5 s tween: alpha is 0.5, and y has gone from -100 to -50.
    Frames(15);  // 0.25 s
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(panel->GetRect().LocalPosition().y, -50.0f, 0.1f);
    EXPECT_EQ(animator->CurrentState(), std::optional<std::string>("Show=true"));
    EXPECT_TRUE(ended.empty());
    // 30 frames make up the full 0.5 s. After the end there is no current state, and only
    // LastState still names the one that finished.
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
    // 10 + 20 frames are exactly the 0.5 s of the show. Had the second SetBool restarted it, only
    // 20 of the 30 frames needed would have passed and the list would be empty.
    Frames(20);
    EXPECT_EQ(ended, (std::vector<std::string>{"shown"})) << "no restart";
    animator->SetBool("Show", false);
    // The hide needs 15 frames and gets 5, so "hidden" must be absent from the list; the 40 frames
    // that follow are more than the 30 of the new show.
    Frames(5);
    animator->SetBool("Show", true);  // interrupts the hide: its end never comes
    Frames(40);
    EXPECT_EQ(ended, (std::vector<std::string>{"shown", "shown"}));
}

TEST_F(ParamAnimatorTest, ALargeTimeScaleJumpsToTheEnd) {
    // At scale 100 a frame of 1/60 s counts for about 1.67 s, far beyond the 0.25 s of the hide.
    // The end values and the callback must still come, although no frame falls inside the tween.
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
    // The hook changes the very parameter that started the state. This must be allowed from inside
    // the end, and must not make the end run twice.
    animator->OnStateEnd("State", 2, [&] {
        ++ends;
        animator->SetInteger("State", 0);
    });
    // A parameter that was never set reads as 0, and an unknown name reads as false instead of
    // throwing.
    EXPECT_EQ(animator->GetInteger("State"), 0);
    EXPECT_FALSE(animator->GetBool("Unknown"));
    animator->SetInteger("State", 1);  // no state for 1: nothing plays
    EXPECT_FALSE(animator->CurrentState().has_value());
    animator->SetInteger("State", 2);
    // 12 frames make 0.2 s; the 13th leaves room for rounding.
    Frames(13);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(animator->GetInteger("State"), 0);
}

TEST_F(ParamAnimatorTest, AlphaGoesToTheGraphicWithoutACanvasGroup) {
    // The icon has no CanvasGroup of its own, although its parent has one. The fade must reach the
    // icon's own Image and not climb to the parent's group.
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
    // 60 frames are 1 s, enough to finish the tween several times over if it ran while inactive.
    Frames(60);
    EXPECT_TRUE(ended.empty());
    panel->SetActive(true);
    // 15 frames had passed before the pause and 15 remain; the 16th is a spare for rounding.
    Frames(16);
    EXPECT_EQ(ended, (std::vector<std::string>{"shown"}));
}


// Builds a linear key, so the value expected between two keys is a plain proportion of the time.
ClipKey At(float iTime, ClipValue iValue) { return {iTime, std::move(iValue), Ease::Linear}; }

// A button with an icon: an idle loop (1 s) by default; "Show" fades in (0.5 s), tells the
// object and goes back to idle; the "Hit" trigger pops the icon (0.25 s); "State" 2 tints it.
// Frames of 0.125 s keep the times exact.
class AnimatorStatesTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        button = GameObject::Create("Button", MakeCanvas());
        group = button->AddComponent<CanvasGroup>();
        button->AddComponent<PlatformTest::MethodReceiver>(journal, "method");
        icon = GameObject::Create("Icon", button);
        image = icon->AddComponent<Image>();
        animator = button->AddComponent<ParamAnimator>();
        animator->AddParameter("Show", AnimatorParameterKind::Bool);
        animator->AddParameter("State", AnimatorParameterKind::Int);
        animator->AddParameter("Hit", AnimatorParameterKind::Trigger);
        // The first field of a curve is the path of its target: "Icon" is the child, while the
        // empty path used by "Show" below means the animator's own object. The scale runs from 1
        // to 2 in 1 s, so it reads as 1 plus the time within the loop.
        animator->AddState(
            State("Idle", {}, 1.0f, true, {"Icon", ClipProperty::Scale, {At(0, Vec2(1, 1)), At(1, Vec2(2, 2))}}));
        AnimatorState show = State("Show", AnimatorCondition::Bool("Show", true), 0.5f, false,
                                   {"", ClipProperty::Alpha, {At(0, 0.0f), At(0.5f, 1.0f)}});
        // The method is looked up by name on the button, where the MethodReceiver added above
        // registers it.
        show.endMethods = {"EndAnimeShow"};
        show.next = "Idle";
        animator->AddState(show);
        animator->AddState(State("Pop", AnimatorCondition::Trigger("Hit"), 0.25f, false,
                                 {"Icon", ClipProperty::Position, {At(0, Vec2(0, 0)), At(0.25f, Vec2(0, 40))}}));
        animator->AddState(State("Tinted", AnimatorCondition::Int("State", 2), 0.25f, false,
                                 {"Icon", ClipProperty::Color, {At(0, Color(1, 1, 1)), At(0.25f, Color(1, 0, 0))}}));
        animator->SetDefaultState("Idle");
        animator->OnStateEnd("Show", [this] { journal.push_back("callback"); });
        // Idle loops, so this entry must not turn up; an unexpected one makes the journal
        // comparisons fail.
        animator->OnStateEnd("Idle", [this] { journal.push_back("idle ended"); });
    }
    // Wraps a single curve in a clip and the clip in a state. The end methods and the next state
    // stay at their defaults, and a test that needs them sets them on the result before adding it.
    static AnimatorState State(std::string iName, AnimatorCondition iWhen, float iLength, bool iLoop,
                               ClipCurve iCurve) {
        AnimatorState state;
        state.name = std::move(iName);
        state.when = std::move(iWhen);
        AnimationClip clip;
        clip.length = iLength;
        clip.loop = iLoop;
        clip.curves = {std::move(iCurve)};
        state.motion = std::move(clip);
        return state;
    }
    static void Step(int iFrames) { Frames(iFrames, 0.125f); }
    std::string Current() const { return animator->CurrentState().value_or("-"); }

    GameObject* button = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* icon = nullptr;
    Image* image = nullptr;
    ParamAnimator* animator = nullptr;
    std::vector<std::string> journal;
};

TEST_F(AnimatorStatesTest, TheDefaultStateLoopsAndNeverEnds) {
    EXPECT_EQ(Current(), "-") << "the default state waits for the animator to start";
    Step(1);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.125f) << "the first frame plays too";
    // 19 frames of 0.125 s give 2.375 s. StateTime wraps to 0.375 within the 1 s loop, while
    // NormalizedTime counts on through the loops to 2.375.
    Step(18);  // 2.375 s
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.375f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 2.375f);
    EXPECT_FLOAT_EQ(icon->GetRect().LocalScale().x, 1.375f) << "the wrapped time is sampled";
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(animator->LastState(), "");
}

TEST_F(AnimatorStatesTest, BoolIntAndTriggerParametersStartTheirStates) {
    Step(1);
    animator->SetBool("Show", true);
    EXPECT_EQ(Current(), "Show");
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "the first frame applies at once";
    Step(2);
    animator->SetBool("Show", true);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.25f) << "the same value again does not restart";

    animator->SetInteger("State", 1);  // no state for 1
    EXPECT_EQ(Current(), "Show");
    // The new state takes over although "Show" is still playing and its parameter is still true:
    // the latest change decides.
    animator->SetInteger("State", 2);
    EXPECT_EQ(Current(), "Tinted");
    EXPECT_EQ(animator->GetInteger("State"), 2);

    animator->SetTrigger("Hit");
    EXPECT_EQ(Current(), "Pop");
    EXPECT_FALSE(animator->IsTriggerSet("Hit")) << "the state consumed its trigger";
    Step(1);
    // Unlike a bool set to its old value, a trigger restarts a state that is already playing, so
    // the 0.125 s it had run are lost.
    animator->SetTrigger("Hit");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f) << "every trigger starts the state again";

    animator->SetTrigger("Nobody");  // no state waits for it: it stays set
    EXPECT_TRUE(animator->IsTriggerSet("Nobody"));
    animator->ResetTrigger("Nobody");
    EXPECT_FALSE(animator->IsTriggerSet("Nobody"));
    EXPECT_EQ(Current(), "Pop");

    // Play starts a state by name without looking at its condition or changing a parameter.
    animator->Play("Show");
    EXPECT_EQ(Current(), "Show");
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(AnimatorStatesTest, AnEndRunsItsCallbacksAndMethodsOnceThenTheNextState) {
    Step(1);
    animator->SetBool("Show", true);
    // 0.375 s of 0.5 s give alpha 0.75; the fourth frame lands exactly on the end, so nothing is
    // left over and Idle starts at 0.
    Step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.75f);
    Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"callback", "method"}));
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f) << "the last frame is applied";
    EXPECT_EQ(animator->LastState(), "Show");
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f);
    // 2.5 s of Idle pass two loop ends, and neither adds to the journal.
    Step(20);
    EXPECT_EQ(journal.size(), 2u);

    // A long frame: the time past the end carries into the next state.
    animator->SetBool("Show", false);
    animator->SetBool("Show", true);
    // The 0.5 s state ends inside a 0.75 s frame. The remaining 0.25 s go to Idle, whose scale is
    // then 1.25, and the end adds its two journal entries again.
    Frames(1, 0.75f);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.25f);
    EXPECT_FLOAT_EQ(icon->GetRect().LocalScale().x, 1.25f);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(AnimatorStatesTest, AStateStartedAtTheEndWinsOverNext) {
    // This callback joins the one from SetUp. It starts "Pop" during the end of "Show", so the
    // animator must not go on to replace it with the next state, Idle.
    animator->OnStateEnd("Show", [this] { animator->SetTrigger("Hit"); });
    Step(1);
    animator->SetBool("Show", true);
    Step(4);
    EXPECT_EQ(Current(), "Pop");
    Step(2);
    EXPECT_EQ(Current(), "-") << "a state without next leaves nothing playing";
    EXPECT_EQ(animator->LastState(), "Pop");
    EXPECT_FLOAT_EQ(icon->GetRect().LocalPosition().y, 40.0f) << "its last pose stays";
}

TEST_F(AnimatorStatesTest, TimeRunsScaledAndOnlyWhileEnabledAndActive) {
    Step(1);
    animator->SetBool("Show", true);
    Time::SetTimeScale(0.5f);
    // Two frames of 0.125 s at half scale advance the state by 0.125 s.
    Step(2);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.125f);
    Time::SetTimeScale(0.0f);
    Step(3);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.125f);
    Time::SetTimeScale(1.0f);
    Step(1);
    // The pause is tested both ways: first a disabled animator on an active object, then an
    // enabled animator on an inactive one. The state holds at 0.25 s throughout, and the last two
    // frames bring it to its 0.5 s end.
    animator->SetEnabled(false);
    Step(8);
    button->SetActive(false);
    animator->SetEnabled(true);
    Step(8);
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.25f);
    EXPECT_TRUE(journal.empty());
    button->SetActive(true);
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"callback", "method"}));
}

TEST_F(AnimatorStatesTest, MisuseIsRefusedLoudly) {
    EXPECT_THROW(animator->Play("Hide"), AnimatorError);
    // Declared parameters are bound to their kind: "Show" is a bool and "State" an int, so access
    // as another kind throws, for reading as well as writing.
    EXPECT_THROW(animator->SetInteger("Show", 1), AnimatorError);
    EXPECT_THROW(animator->GetBool("State"), AnimatorError);
    EXPECT_THROW(animator->SetTrigger("Show"), AnimatorError);
    EXPECT_THROW(animator->AddParameter("Hit", AnimatorParameterKind::Bool), AnimatorError);
    const ClipCurve fine{"", ClipProperty::Alpha, {At(0, 1.0f)}};
    EXPECT_THROW(animator->AddState(State("Idle", {}, 1, false, fine)), AnimatorError) << "a taken name";
    EXPECT_THROW(animator->AddState(State("Odd", AnimatorCondition::Int("Show", 1), 1, false, fine)), AnimatorError);
    // The key at 0.75 s lies past the clip's length of 0.5 s and could never be reached.
    EXPECT_THROW(animator->AddState(State("Late", {}, 0.5f, false, {"", ClipProperty::Alpha, {At(0.75f, 1.0f)}})),
                 AnimatorError);
    EXPECT_THROW(animator->OnStateEnd("Hide", [] {}), AnimatorError);
    EXPECT_THROW(animator->SetDefaultState("Hide"), AnimatorError);
    // The refused name has left the earlier default in place.
    EXPECT_EQ(animator->DefaultState(), "Idle");

    // Names only an end event uses are reported when the end comes.
    AnimatorState lost = State("Lost", {}, 0.125f, false, fine);
    lost.endMethods = {"NoSuchMethod"};
    lost.next = "NoSuchState";
    animator->AddState(lost);
    // The animator gets its first frame before Play, so the start of the default state cannot
    // replace "Lost".
    Step(1);
    animator->Play("Lost");
    Step(1);
    EXPECT_EQ(Current(), "-");
    // The method is reported first and the next state second. Neither throws, and with no valid
    // next state nothing is left playing.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("NoSuchMethod"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("NoSuchState"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace Platform
