// The frame animators: values at chosen times, how each ends, and the extras they read.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "AnimetorFixture.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Handle.h"
#include "Platform/Core/Time.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "UIFrame/Animetor/AnimatorGoBigger.h"
#include "UIFrame/Animetor/AnimatorTurnAround.h"
#include "UIFrame/Animetor/CanvasShaker.h"
#include "UIFrame/Animetor/EffectAtkCtrler.h"
#include "UIFrame/Animetor/MisslieObj.h"
#include "UIFrame/Animetor/RestStepObj.h"

namespace AnimetorTest {
namespace {

using Platform::Handle;
using Platform::Vec3;

// Frames until the animator stops (at most iLimit), calling iEach after every frame.
template <class F>
int RunUntilStopped(const BaseAnimator& iAnimator, int iLimit, F iEach) {
    // The flag is read before each step, so a stopped animator gives 0 frames, and iEach also runs
    // after the frame in which it stops. A result below iLimit proves that the animator stopped by
    // itself.
    int frames = 0;
    while (iAnimator.activeFlag && frames < iLimit) {
        Platform::App::Step(kFrame);
        ++frames;
        iEach();
    }
    return frames;
}

using AnimatorsTest = AnimetorFixture;

// --- Pop

struct PopCase {
    const char* name;
    float maxValue;
    float speed;
    float expectedPeak;  // the largest scale seen, within one step above
};

TEST_F(AnimatorsTest, PopGrowsToItsPeakShrinksBackToExactlyOneAndStops) {
    const PopCase cases[] = {
        {"peak 1.5", 1.5f, 4.0f, 1.5f},
        // Growth stops at 2.0: a higher peak is taken as 2.0 rather than hanging there.
        {"peak above 2", 3.0f, 4.0f, 2.0f},
        {"peak below 1", 0.5f, 4.0f, 1.0f},
    };
    for (const PopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::GameObject* object = Platform::GameObject::Create("Pop", canvas);
        // A start scale other than 1 shows that InitAnimator itself resets the scale, before any
        // frame has run.
        object->GetRect().SetLocalScale({0.3f, 0.3f, 0.3f});
        auto* pop = object->AddComponent<AnimatorGoBigger>();
        pop->AnimeSpeed = c.speed;
        pop->MaxValue = c.maxValue;
        pop->InitAnimator(0.0f, {});
        EXPECT_EQ(object->GetRect().LocalScale(), Vec3(1.0f, 1.0f, 1.0f));
        float peak = 0.0f;
        const int frames =
            RunUntilStopped(*pop, 1000, [&] { peak = std::fmax(peak, object->GetRect().LocalScale().x); });
        // Growth goes in whole steps, so the peak may pass the goal by up to one step: speed 4
        // gives 4/64 = 0.0625 a frame. For the peak below 1 the largest scale may thus lie between
        // 1 and 1.0625.
        const float step = c.speed * kFrame;
        EXPECT_GE(peak, c.expectedPeak);
        EXPECT_LE(peak, c.expectedPeak + step + 1e-4f);
        EXPECT_LT(frames, 1000);
        EXPECT_FALSE(pop->activeFlag);
        EXPECT_EQ(object->GetRect().LocalScale(), Vec3(1.0f, 1.0f, 1.0f));
        Frames(3);
        EXPECT_EQ(object->GetRect().LocalScale(), Vec3(1.0f, 1.0f, 1.0f));
    }
}

// Steps of 1/32 are exact in binary, so counted frames give exact scales: 1 + 4/32 = 1.125, then
// 1.25, then 1.25 - 2/32 = 1.1875, and six more steps reach 1. Reading x, y and z at different
// times brings each axis into the check.
TEST_F(AnimatorsTest, PopScaleAtChosenTimes) {
    Platform::GameObject* object = Platform::GameObject::Create("Pop", canvas);
    auto* pop = object->AddComponent<AnimatorGoBigger>();
    pop->AnimeSpeed = 2.0f;  // 1/32 a frame
    pop->MaxValue = 1.25f;
    pop->InitAnimator(0.0f, {});
    Frames(4);
    EXPECT_FLOAT_EQ(object->GetRect().LocalScale().x, 1.125f);
    EXPECT_TRUE(pop->biggerFlag);
    Frames(4);  // 1.25 reached: shrinking starts on the next frame
    EXPECT_FLOAT_EQ(object->GetRect().LocalScale().y, 1.25f);
    EXPECT_FALSE(pop->biggerFlag);
    Frames(2);
    EXPECT_FLOAT_EQ(object->GetRect().LocalScale().z, 1.1875f);
    Frames(6);
    EXPECT_FALSE(pop->activeFlag);
    EXPECT_EQ(object->GetRect().LocalScale(), Vec3(1.0f, 1.0f, 1.0f));
}

TEST_F(AnimatorsTest, PopOrSpinThatCannotMoveStaysAtRest) {
    Platform::GameObject* object = Platform::GameObject::Create("Still", canvas);
    auto* pop = object->AddComponent<AnimatorGoBigger>();
    // With speed 0 the scale would never reach its peak, nor the angle a full turn, so both
    // animators must end up inactive instead of running for ever.
    pop->AnimeSpeed = 0.0f;
    pop->InitAnimator(0.0f, {});
    auto* spin = object->AddComponent<AnimatorTurnAround>();
    spin->AnimeSpeed = 0.0f;
    spin->InitAnimator(0.0f, {});
    Frames(2);
    EXPECT_FALSE(pop->activeFlag);
    EXPECT_FALSE(spin->activeFlag);
    EXPECT_EQ(object->GetRect().LocalScale(), Vec3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(object->GetRect().RotationZ(), 0.0f);
}

// --- Spin

TEST_F(AnimatorsTest, SpinTurnsClockwiseOnceAndRestsUnrotated) {
    Platform::GameObject* object = Platform::GameObject::Create("Spin", canvas);
    auto* spin = object->AddComponent<AnimatorTurnAround>();
    spin->AnimeSpeed = 720.0f;  // 11.25 degrees a frame: a turn in half a second
    spin->InitAnimator(0.0f, {});
    Frames(8);
    EXPECT_FLOAT_EQ(object->GetRect().RotationZ(), -90.0f);
    // 32 frames of 11.25 degrees make exactly 360, and the spin is still active there: it ends
    // only once the turn is exceeded. Frame 33 would be at 371.25 and puts the rotation back to
    // exactly 0 instead.
    Frames(24);
    EXPECT_FLOAT_EQ(object->GetRect().RotationZ(), -360.0f);
    EXPECT_TRUE(spin->activeFlag);
    Frames(1);  // past the full turn
    EXPECT_FALSE(spin->activeFlag);
    EXPECT_EQ(object->GetRect().RotationZ(), 0.0f);
    Frames(2);
    EXPECT_EQ(object->GetRect().RotationZ(), 0.0f);
}

// --- Attack light

class AttackLightTest : public AnimetorFixture {
protected:
    // A light with its picture on a child and an animator with "Hit".
    EffectAtkCtrler* MakeLight() {
        // The light starts under a holder of its own, so a test can see that InitAnimator moves it
        // under the target.
        Platform::GameObject* holder = Platform::GameObject::Create("Holder", canvas);
        Platform::GameObject* light = Platform::GameObject::Create("Light", holder);
        Platform::GameObject* picture = Platform::GameObject::Create("Img", light);
        auto* image = picture->AddComponent<Platform::Image>();
        animator = light->AddComponent<Platform::ParamAnimator>();
        animator->AddParameter("Hit", Platform::AnimatorParameterKind::Bool);
        auto* ctrl = light->AddComponent<EffectAtkCtrler>();
        ctrl->LightImg = image;
        ctrl->Anime = animator;
        // Each call replaces the animator and target members, so after a second MakeLight they
        // refer to the newer light's objects, and LightExtras hands out the newer target.
        target = Platform::GameObject::Create("Target", canvas);
        return ctrl;
    }
    BaseAnimator::Extras LightExtras(Vec3 iStart, Vec3 iEnd, float iScale = 1.0f) {
        Velmont::CmnFuncForUI::MethodSimple onArrive = [this] { ++explosions; };
        // The order is fixed: new parent, scale, start, end, picture name and arrival callback.
        return {target, iScale, iStart, iEnd, uint32_t{13}, std::move(onArrive)};
    }

    Platform::ParamAnimator* animator = nullptr;
    Platform::GameObject* target = nullptr;
    int explosions = 0;
};

TEST_F(AttackLightTest, SetUpPlacesTurnsAndAimsTheLight) {
    EffectAtkCtrler* light = MakeLight();
    light->InitAnimator(0.6f, LightExtras({100, 200, 0}, {100, 700, 0}, 1.5f));
    Platform::GameObject* object = light->GetGameObject();
    EXPECT_EQ(object->Parent(), target);
    EXPECT_EQ(object->GetRect().LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(object->GetRect().Position(), Vec3(100, 200, 0));
    EXPECT_FLOAT_EQ(object->GetRect().RotationZ(), 90.0f);
    // 500 px at 2000 px/s: a quarter of a second, straight up.
    EXPECT_NEAR(light->x_spd, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(light->y_spd, 2000.0f);
    // The light's picture from its name, at 0.7 of its native size (220 x 72).
    const Platform::Image* image = light->LightImg.Get();
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite(), Platform::Resources::Load<Platform::Sprite>("UI/Chess/Effect/13"));
    EXPECT_NEAR(image->GetRect().Width(), 154.0f, 1e-3f);
    EXPECT_NEAR(image->GetRect().Height(), 50.4f, 1e-3f);

    struct TurnCase {
        Vec3 end;
        float degrees;
    };
    // The angle follows end minus start in x and y: (-100, -100) gives -135, (200, 0) gives 0 and
    // (-200, 0) gives 180. The z of 50 in the second case must not count.
    const TurnCase turns[] = {{{0, 100, 0}, -135.0f}, {{300, 200, 50}, 0.0f}, {{-100, 200, 0}, 180.0f}};
    for (const TurnCase& c : turns) {
        EffectAtkCtrler* other = MakeLight();
        other->InitAnimator(0.6f, LightExtras({100, 200, 0}, c.end));
        EXPECT_FLOAT_EQ(other->GetGameObject()->GetRect().RotationZ(), c.degrees);
    }
}

TEST_F(AttackLightTest, ArrivingLightExplodesOnceAndIsDestroyed) {
    EffectAtkCtrler* light = MakeLight();
    light->InitAnimator(0.6f, LightExtras({100, 200, 0}, {100, 700, 0}));
    // The handle turns false when its object is destroyed, which a raw pointer could not show. It
    // is made before the frames that may end the light.
    Handle<Platform::GameObject> object(light->GetGameObject());
    // 31.25 px a frame: within 50 px of the end after 15 frames.
    Frames(14);
    ASSERT_TRUE(object);
    // After 14 frames y is 637.5, still 62.5 from the end. The next frame leaves 31.25, which is
    // inside the 50 px.
    EXPECT_FLOAT_EQ(object->GetRect().Position().y, 200.0f + 14 * 31.25f);
    EXPECT_EQ(explosions, 0);
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(explosions, 1);
    Frames(5);
    EXPECT_EQ(explosions, 1);
}

TEST_F(AttackLightTest, LightOnItsTargetEndsInItsFirstFrame) {
    EffectAtkCtrler* light = MakeLight();
    // Start and end coincide, so there is no direction to turn to and the rotation stays 0.
    // InitAnimator does not end the light; the first frame finds it within range and explodes it.
    light->InitAnimator(0.6f, LightExtras({300, 300, 0}, {300, 300, 0}));
    Handle<Platform::GameObject> object(light->GetGameObject());
    EXPECT_EQ(light->GetGameObject()->GetRect().RotationZ(), 0.0f);
    Frames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(explosions, 1);
}

TEST_F(AttackLightTest, LightThatNeverArrivesEndsAfterMaxTimeWithoutExploding) {
    EffectAtkCtrler* light = MakeLight();
    // 10000 px would take 5 s.
    light->InitAnimator(0.6f, LightExtras({0, 0, 0}, {10000, 0, 0}));
    Handle<Platform::GameObject> object(light->GetGameObject());
    // 159/64 is just short of the 2.5 s limit and 160/64 meets it exactly, so reaching the limit
    // is enough. The timeout destroys the light but leaves the callback uncalled.
    Frames(159);  // 2.484 s
    EXPECT_TRUE(object);
    Frames(1);  // 2.5 s
    EXPECT_FALSE(object);
    EXPECT_EQ(explosions, 0);
}

TEST_F(AttackLightTest, LightWithoutCallbackStillEnds) {
    EffectAtkCtrler* light = MakeLight();
    // The callback is left out, so explode stays empty and arrival must cope with that. The
    // picture name is a string here and a uint32 in LightExtras; both kinds are taken. The 10 px
    // distance puts the light in range in its first frame.
    light->InitAnimator(0.6f, {target, 1.0f, Vec3{0, 0, 0}, Vec3{10, 0, 0}, std::string("21")});
    Handle<Platform::GameObject> object(light->GetGameObject());
    EXPECT_FALSE(light->explode);
    Frames(1);
    EXPECT_FALSE(object);
}

TEST_F(AttackLightTest, ExplodeHitsAndGoesAfterTheDuration) {
    EffectAtkCtrler* light = MakeLight();
    light->InitAnimator(0.5f, LightExtras({0, 0, 0}, {10000, 0, 0}));
    Handle<Platform::GameObject> object(light->GetGameObject());
    light->GetGameObject()->SendMessage("Explode");
    EXPECT_TRUE(animator->GetBool("Hit"));
    // 31 frames are 0.484 s and 33 are 0.516 s, on either side of the 0.5 s duration given to
    // InitAnimator.
    Frames(31);
    EXPECT_TRUE(object);
    Frames(2);
    EXPECT_FALSE(object);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AttackLightTest, ExplodeThatFailsIsLoggedAndGoesAtOnce) {
    EffectAtkCtrler* light = MakeLight();
    light->InitAnimator(0.5f, LightExtras({0, 0, 0}, {10000, 0, 0}));
    // Without an animator Explode cannot set "Hit". It must log one error and destroy the object
    // within the call, so no frame is run before the check.
    light->Anime = nullptr;
    Handle<Platform::GameObject> object(light->GetGameObject());
    light->Explode();
    EXPECT_FALSE(object);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "特效动画参数错误！");

    // "Hit" of another kind fails the same way.
    EffectAtkCtrler* other = MakeLight();
    // InitAnimator is not called for this light; the Int parameter is enough to make Explode fail.
    // The error list keeps growing, so 2 means one more error.
    auto* wrong = Platform::GameObject::Create("Wrong", canvas)->AddComponent<Platform::ParamAnimator>();
    wrong->AddParameter("Hit", Platform::AnimatorParameterKind::Int);
    other->Anime = wrong;
    Handle<Platform::GameObject> second(other->GetGameObject());
    other->Explode();
    EXPECT_FALSE(second);
    EXPECT_EQ(errors.size(), 2u);
}

// --- Screen shake

class ShakeTest : public AnimetorFixture {
protected:
    void SetUp() override {
        AnimetorFixture::SetUp();
        content = Platform::GameObject::Create("Content", canvas);
        shaker = content->AddComponent<CanvasShaker>();
    }
    // The local y after every frame until the shake stops.
    std::vector<float> Run() {
        std::vector<float> ys;
        RunUntilStopped(*shaker, 2000, [&] { ys.push_back(content->GetRect().LocalPosition().y); });
        return ys;
    }
    // Where the motion turned, and where it ended.
    static std::vector<float> TurningPoints(const std::vector<float>& iYs) {
        // Repeats are dropped first, because a difference of 0 would make the product below 0 and
        // hide a turn at which the motion rests for a frame.
        std::vector<float> distinct;
        for (float y : iYs) {
            if (distinct.empty() || distinct.back() != y) distinct.push_back(y);
        }
        std::vector<float> turns;
        for (size_t i = 1; i + 1 < distinct.size(); ++i) {
            // Two neighbouring steps of opposite sign mark a turn. For 30, 60, 30, 0, -30, 0 the
            // turns are 60 and -30, and the last value 0 is added after the loop.
            if ((distinct[i] - distinct[i - 1]) * (distinct[i + 1] - distinct[i]) < 0) turns.push_back(distinct[i]);
        }
        if (!distinct.empty()) turns.push_back(distinct.back());
        return turns;
    }

    Platform::GameObject* content = nullptr;
    CanvasShaker* shaker = nullptr;
};

TEST_F(ShakeTest, FirstCycleGoesToTwiceTheRangeLaterOnesOnlyDown) {
    // 1920 units/s: 30 a frame.
    shaker->InitAnimator(0.0f, {int32_t{2}, 0.0f, 30.0f, 1920.0f});
    const std::vector<float> ys = Run();
    // The first cycle rises to 60, twice the range of 30, falls to -30 and returns to 0; the
    // second goes only from 0 to -30 and back. Steps of 30 land exactly on these values, so exact
    // comparison works.
    EXPECT_EQ(TurningPoints(ys), (std::vector<float>{60.0f, -30.0f, 0.0f, -30.0f, 0.0f}));
    EXPECT_FALSE(shaker->activeFlag);
    EXPECT_EQ(shaker->shakeCount, 2);
    EXPECT_EQ(content->GetRect().LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(ShakeTest, NothingMovesBeforeTheDelay) {
    shaker->InitAnimator(0.0f, {int32_t{1}, 0.25f, 30.0f, 1920.0f});
    Frames(16);  // exactly 0.25 s: not more than the delay yet
    EXPECT_EQ(content->GetRect().LocalPosition().y, 0.0f);
    // The first moving frame takes one full step of 1920/64 = 30; the time spent waiting is not
    // caught up.
    Frames(1);
    EXPECT_EQ(content->GetRect().LocalPosition().y, 30.0f);
    // Local units: on the half-size screen that is 15 pixels.
    EXPECT_FLOAT_EQ(content->GetRect().Position().y - canvas->GetRect().Position().y, 15.0f);
}

TEST_F(ShakeTest, SimpleShakeRestartsARunningShakeWithOneCycle) {
    shaker->InitAnimator(0.0f, {int32_t{5}, 0.0f, 20.0f, 1280.0f});
    Frames(4);
    EXPECT_NE(content->GetRect().LocalPosition().y, 0.0f);
    // SimpleShake takes no arguments: it replaces the running shake's five cycles, range 20 and
    // speed 1280 with one cycle, range 30 and speed 1800.
    ASSERT_EQ(content->SendMessage("SimpleShake"), 1);
    EXPECT_EQ(shaker->maxCount, 1);
    EXPECT_EQ(shaker->shakeCount, 0);
    EXPECT_TRUE(shaker->upward);
    EXPECT_FALSE(shaker->back);
    EXPECT_EQ(shaker->shakeRange, 30.0f);
    EXPECT_EQ(shaker->shakeSpeed, 1800.0f);
    const std::vector<float> ys = Run();
    const std::vector<float> turns = TurningPoints(ys);
    // Up past +60 from where it was, down past -30, back to rest.
    ASSERT_GE(turns.size(), 3u);
    // A step is now 1800/64 = 28.125, which does not divide the limits evenly, so the motion may
    // go past 60 and -30, but the end must be exactly 0.
    EXPECT_GE(turns[0], 60.0f);
    EXPECT_LE(turns[1], -30.0f);
    EXPECT_EQ(turns.back(), 0.0f);
    EXPECT_EQ(shaker->shakeCount, 1);
}

// --- Projectile and countdown

TEST_F(AnimatorsTest, ProjectileFliesAtHalfSizeAndGoesOnArrival) {
    Platform::GameObject* object = Platform::GameObject::Create("Missile", canvas);
    auto* missile = object->AddComponent<MisslieObj>();
    missile->Effect = object->AddComponent<Platform::SkeletonGraphic>();
    missile->InitAnimator(0.0f, {Vec3{100, 100, 0}, Vec3{100, 600, 0}, std::string("Arrow")});
    Handle<Platform::GameObject> handle(object);
    EXPECT_EQ(object->GetRect().LocalScale(), Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(object->GetRect().Position(), Vec3(100, 100, 0));
    EXPECT_FLOAT_EQ(object->GetRect().RotationZ(), 90.0f);
    EXPECT_FLOAT_EQ(missile->ySped, 1000.0f);
    // 15.625 px a frame: within 10 px of the end after 32 frames.
    Frames(31);
    // After 31 frames 15.625 px are left, more than the 10 px at which the missile goes.
    EXPECT_TRUE(handle);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(AnimatorsTest, CountdownPlaysTheNumberAndItsVoiceThenGoes) {
    struct CountCase {
        int32_t steps;
        const char* voice;
    };
    const CountCase cases[] = {{1, "one"}, {2, "two"}, {3, "three"}, {4, "five-four"}, {5, "five-four"}};
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.steps);
        // Clearing the records for each case keeps the single play expected below from being mixed
        // with those of earlier counts.
        Audio().ClearRecords();
        Platform::GameObject* object = Platform::GameObject::Create("RestStep", canvas);
        auto* countdown = object->AddComponent<RestStepObj>();
        auto* number = object->AddComponent<Platform::SkeletonGraphic>();
        auto* player = object->AddComponent<Platform::AudioSource>();
        countdown->RestStep = number;
        countdown->AudioPlayer = player;
        countdown->Clip1 = Tone("one", 0.3f);
        countdown->Clip2 = Tone("two", 0.3f);
        countdown->Clip3 = Tone("three", 0.3f);
        countdown->Clip54 = Tone("five-four", 0.3f);
        countdown->InitAnimator(0.0f, {c.steps});
        Handle<Platform::GameObject> handle(object);
        ASSERT_NE(number->Data(), nullptr);
        EXPECT_EQ(number->Data(), Platform::Resources::Load<Platform::SkeletonData>(
                                      "Spine/CountDown/daojishi_" + std::to_string(c.steps) + "_SkeletonData"));
        ASSERT_NE(number->Current(0), nullptr);
        EXPECT_EQ(number->Current(0)->animation, "dead");
        EXPECT_FALSE(number->Current(0)->loop);
        ASSERT_EQ(Audio().Plays().size(), 1u);
        EXPECT_EQ(Audio().Plays()[0].clip, c.voice);
        // 0.4 is the product of the volumes set in the fixture: main 80 and effects 50, as 0.8 *
        // 0.5.
        EXPECT_FLOAT_EQ(Audio().Plays()[0].volume, 0.4f);
        // The object outlasts its 0.3 s tone: it is still there at 57/64 s and gone at 58/64 s.
        Frames(57);  // 0.89 s
        EXPECT_TRUE(handle);
        Frames(1);  // 0.906 s
        EXPECT_FALSE(handle);
    }
}

// --- Extras

TEST_F(AnimatorsTest, ExtrasOfAnotherKindOrMissingAreErrorsNamingTheAnimator) {
    Platform::GameObject* object = Platform::GameObject::Create("Content", canvas);
    auto* shaker = object->AddComponent<CanvasShaker>();
    try {
        // The cycle count must be an int32_t; 2.0f is not converted although its value is whole.
        // FAIL is reached only if nothing was thrown.
        shaker->InitAnimator(0.0f, {2.0f, 0.0f, 30.0f, 1800.0f});
        FAIL() << "a float for the cycles was taken";
    } catch (const BaseAnimator::ExtrasError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("CanvasShaker"), std::string::npos) << message;
        EXPECT_NE(message.find("'Content'"), std::string::npos) << message;
        EXPECT_NE(message.find("[0] is a float, expected an int32"), std::string::npos) << message;
    }
    EXPECT_FALSE(shaker->activeFlag);
    // The last extra, the speed, is missing. For the shaker that is an error, unlike the callback
    // that the light can do without.
    EXPECT_THROW(shaker->InitAnimator(0.0f, {int32_t{2}, 0.0f, 30.0f}), BaseAnimator::ExtrasError);
    auto* missile = object->AddComponent<MisslieObj>();
    EXPECT_THROW(missile->InitAnimator(0.0f, {Vec3{}, Vec3{}, int32_t{3}}), BaseAnimator::ExtrasError);
}

}  // namespace
}  // namespace AnimetorTest
