/*
 * Checks how an AnimationClip turns a time into property values on a small tree of objects, and
 * what a ParamAnimator does with such a clip while frames pass. SetUp builds the tree and one clip
 * covering the curve kinds. Most tests then call Sample on the root and read the result back from
 * the objects the paths lead to, while others ask the clip itself for its time mapping, its target
 * list or its validation. Sampling writes into the same objects again and again, so a table row
 * sees what earlier rows left unless its own sample overwrites it.
 */
#include "Core/HeadlessFixture.h"
#include "Platform/Anim/AnimationClip.h"
#include "Platform/Anim/AnimatorError.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;

// The ease belongs to the stretch that starts at this key and runs to the next one, so the ease of
// a curve's last key has no stretch to shape.
ClipKey Key(float iTime, ClipValue iValue, Ease iEase = Ease::Linear) { return {iTime, std::move(iValue), iEase}; }

// A card with an icon that holds a glow, and a spark beside it:
//   Card (Image)  Card/Icon (Image)  Card/Icon/Glow (Image + CanvasGroup)  Card/Spark
// and a clip of 1 s driving one property of each kind, one of them on a path that is not there.
class AnimationClipTest : public HeadlessFixture {
protected:
    // The base fixture is set up first, before MakeCanvas and the objects are used. The child
    // names matter, because the curve paths below are looked up by them from the card.
    void SetUp() override {
        HeadlessFixture::SetUp();
        card = GameObject::Create("Card", MakeCanvas());
        cardImage = card->AddComponent<Image>();
        icon = GameObject::Create("Icon", card);
        iconImage = icon->AddComponent<Image>();
        glow = GameObject::Create("Glow", icon);
        glowImage = glow->AddComponent<Image>();
        glowGroup = glow->AddComponent<CanvasGroup>();
        spark = GameObject::Create("Spark", card);
        // The non-zero z lets a test see that a two-axis position curve leaves depth alone.
        spark->GetRect().SetLocalPosition(Vec3(0, 0, 7));

        clip.length = 1.0f;
        // Tests reach into this list by index: 0 is the card position, 2 the icon scale, 7 the
        // spark's active flag and 8 its position. Inserting a curve earlier would silently make
        // the validation rows spoil a different one.
        clip.curves = {
            {"", ClipProperty::Position, {Key(0, Vec2(0, 0)), Key(1, Vec2(100, -50))}},
            {"", ClipProperty::Alpha, {Key(0, 0.0f), Key(0.5f, 1.0f)}},
            {"Icon",
             ClipProperty::Scale,
             {Key(0, Vec2(1, 1), Ease::EaseOut), Key(0.5f, Vec2(2, 3)), Key(1, Vec2(1, 1))}},
            {"Icon", ClipProperty::Color, {Key(0, Color(1, 0, 0, 1)), Key(1, Color(0, 0, 1, 0.5f))}},
            {"Icon",
             ClipProperty::Sprite,
             {Key(0, std::string("UI/Test/Closed")), Key(0.5f, std::string("UI/Test/Open"))}},
            {"Icon/Glow", ClipProperty::Rotation, {Key(0.25f, 0.0f, Ease::EaseInOut), Key(0.75f, 90.0f)}},
            {"Icon/Glow", ClipProperty::Alpha, {Key(0, 1.0f, Ease::Constant), Key(0.5f, 0.2f)}},
            {"Spark", ClipProperty::Active, {Key(0, true), Key(0.25f, false), Key(0.75f, true)}},
            {"Spark", ClipProperty::Position, {Key(0, Vec2(10, 20))}},
            {"Icon/Missing", ClipProperty::Scale, {Key(0, Vec2(5, 5))}},
        };
        // Proves the unspoiled clip is accepted, so a later throw from Validate comes from the one
        // change a row makes. A path that leads nowhere is no error here, since validation does
        // not see the tree.
        clip.Validate();
    }

    // Filled by SetUp; the tests use these pointers to read results and the fixture does not
    // delete them.
    GameObject* card = nullptr;
    Image* cardImage = nullptr;
    GameObject* icon = nullptr;
    Image* iconImage = nullptr;
    GameObject* glow = nullptr;
    Image* glowImage = nullptr;
    // The glow has both a group and an Image, while the card has an Image alone. That contrast
    // shows where an alpha curve writes: to the group if there is one, otherwise to the image
    // colour's alpha.
    CanvasGroup* glowGroup = nullptr;
    GameObject* spark = nullptr;
    // Tests may change it freely, for instance its loop flag, as SetUp fills it for the fixture
    // object of that test.
    AnimationClip clip;
};

// Ease-out at 0.25 s is halfway through the first 0.5 s, and 1 - (1 - 0.5)^2 = 0.75, so x goes
// from 1 to 1.75 and y from 1 to 2.5. Ease-in-out at 0.375 s is a quarter of the way from 0.25 to
// 0.75, and 2 * 0.25^2 = 0.125, so 90 degrees gives 11.25.
TEST_F(AnimationClipTest, ValuesAtChosenTimes) {
    struct Row {
        float time;
        const char* what;
        // Called after the sample, so it must fetch the value afresh; a value taken while the
        // table is built would predate the sampling.
        std::function<float()> read;
        float expected;
    };
    const std::vector<Row> rows = {
        {0.0f, "card x", [&] { return card->GetRect().LocalPosition().x; }, 0.0f},
        {0.25f, "card x", [&] { return card->GetRect().LocalPosition().x; }, 25.0f},
        {0.25f, "card y", [&] { return card->GetRect().LocalPosition().y; }, -12.5f},
        {0.25f, "card alpha (its Image, no group)", [&] { return cardImage->GetColor().a; }, 0.5f},
        {0.9f, "card alpha after its last key", [&] { return cardImage->GetColor().a; }, 1.0f},
        {0.25f, "icon scale x, eased out", [&] { return icon->GetRect().LocalScale().x; }, 1.75f},
        {0.25f, "icon scale y, eased out", [&] { return icon->GetRect().LocalScale().y; }, 2.5f},
        {0.75f, "icon scale x, back linearly", [&] { return icon->GetRect().LocalScale().x; }, 1.5f},
        {0.75f, "icon scale z untouched", [&] { return icon->GetRect().LocalScale().z; }, 1.0f},
        {0.5f, "icon red", [&] { return iconImage->GetColor().r; }, 0.5f},
        {0.5f, "icon colour alpha", [&] { return iconImage->GetColor().a; }, 0.75f},
        {0.1f, "glow rotation before its first key", [&] { return glow->GetRect().RotationZ(); }, 0.0f},
        {0.375f, "glow rotation, eased in-out", [&] { return glow->GetRect().RotationZ(); }, 11.25f},
        {1.0f, "glow rotation after its last key", [&] { return glow->GetRect().RotationZ(); }, 90.0f},
        {0.49f, "glow alpha held by a constant key", [&] { return glowGroup->Alpha(); }, 1.0f},
        {0.5f, "glow alpha at the next key", [&] { return glowGroup->Alpha(); }, 0.2f},
        {0.49f, "glow image alpha (the group takes it)", [&] { return glowImage->GetColor().a; }, 1.0f},
        {0.5f, "spark z kept", [&] { return spark->GetRect().LocalPosition().z; }, 7.0f},
        {2.0f, "card x clamped past the end", [&] { return card->GetRect().LocalPosition().x; }, 100.0f},
        {-1.0f, "card x clamped before the start", [&] { return card->GetRect().LocalPosition().x; }, 0.0f},
    };
    for (const Row& row : rows) {
        // The last rows pass 2 and -1, outside the clip. It does not loop, so they land on its end
        // and start.
        clip.Sample(*card, row.time);
        EXPECT_NEAR(row.read(), row.expected, 1e-4f) << row.what << " at " << row.time;
    }
}

// Sprites and active flags cannot be blended, so a key's value holds until the next key's time and
// switches exactly there: the spark is still on at 0.24 and off at 0.25.
TEST_F(AnimationClipTest, StepCurvesHoldTheLastKeyPassed) {
    struct Row {
        float time;
        const char* sprite;
        bool sparkActive;
    };
    // The final row steps back from 1.0 to 0.1, which shows that a sample depends on its time and
    // not on the one before it.
    const std::vector<Row> rows = {
        {0.0f, "Closed", true}, {0.24f, "Closed", true}, {0.25f, "Closed", false}, {0.5f, "Open", false},
        {0.74f, "Open", false}, {0.75f, "Open", true},   {1.0f, "Open", true},     {0.1f, "Closed", true},
    };
    for (const Row& row : rows) {
        clip.Sample(*card, row.time);
        // Fatal on purpose, because the next line dereferences the sprite.
        ASSERT_NE(iconImage->GetSprite(), nullptr);
        EXPECT_EQ(iconImage->GetSprite()->Name(), row.sprite) << "at " << row.time;
        EXPECT_EQ(spark->ActiveSelf(), row.sparkActive) << "at " << row.time;
    }
    EXPECT_EQ(icon->Find("Missing"), nullptr) << "the missing target was skipped, not made";
}

// Looping wraps into a range that excludes the end, so 1.0 becomes 0 and -0.25 becomes 0.75.
// Played once, 1.0 is the upper bound. NaN gives 0 in both modes, while infinity gives the end
// when played once and 0 when looping.
TEST_F(AnimationClipTest, ClipTimeClampsOrWraps) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        bool loop;
        float time;
        float expected;
    };
    for (const Row& row : std::vector<Row>{{false, -1, 0},
                                           {false, 0.5f, 0.5f},
                                           {false, 3, 1},
                                           {false, inf, 1},
                                           {false, nan, 0},
                                           {true, 1.25f, 0.25f},
                                           {true, 1.0f, 0.0f},
                                           {true, -0.25f, 0.75f},
                                           {true, inf, 0},
                                           {true, nan, 0}}) {
        clip.loop = row.loop;
        EXPECT_FLOAT_EQ(clip.ClipTime(row.time), row.expected) << (row.loop ? "loop " : "once ") << row.time;
    }
    AnimationClip empty;
    // A zero length must not reach a division or remainder, which would yield NaN; looping is
    // switched on to take that path.
    empty.loop = true;
    EXPECT_FLOAT_EQ(empty.ClipTime(5), 0.0f) << "a clip of no length stays at 0";

    clip.loop = true;
    clip.Sample(*card, 1.25f);
    EXPECT_NEAR(card->GetRect().LocalPosition().x, 25.0f, 1e-4f) << "a looping clip samples the wrapped time";
}

// The card's own curves have an empty path and are left out. The others keep the order of first
// appearance, and a path stays listed even though no object answers to it.
TEST_F(AnimationClipTest, TargetPathsAreListedOnceEach) {
    EXPECT_EQ(clip.TargetPaths(), (std::vector<std::string>{"Icon", "Icon/Glow", "Spark", "Icon/Missing"}));
}

TEST_F(AnimationClipTest, ValidateRejectsKeysThatDoNotFit) {
    struct Row {
        const char* what;
        std::function<void(AnimationClip&)> spoil;
    };
    // Key times must rise strictly: the out-of-order row sets the second key to 0, equal to the
    // first, and that is refused too.
    const std::vector<Row> rows = {
        {"negative length", [](AnimationClip& c) { c.length = -1; }},
        {"infinite length", [](AnimationClip& c) { c.length = std::numeric_limits<float>::infinity(); }},
        {"a curve without keys", [](AnimationClip& c) { c.curves[0].keys.clear(); }},
        {"times out of order", [](AnimationClip& c) { c.curves[2].keys[1].time = 0.0f; }},
        {"a key after the end", [](AnimationClip& c) { c.curves[0].keys[1].time = 1.5f; }},
        {"a key before the start", [](AnimationClip& c) { c.curves[8].keys[0].time = -0.1f; }},
        {"a NaN time", [](AnimationClip& c) { c.curves[8].keys[0].time = std::nanf(""); }},
        {"a number for a position", [](AnimationClip& c) { c.curves[0].keys[1].value = 3.0f; }},
        {"a text for an active flag", [](AnimationClip& c) { c.curves[7].keys[0].value = std::string("yes"); }},
    };
    for (const Row& row : rows) {
        // Each row spoils a fresh copy, so the faults do not add up and the fixture's clip stays
        // valid.
        AnimationClip spoiled = clip;
        row.spoil(spoiled);
        EXPECT_THROW(spoiled.Validate(), AnimatorError) << row.what;
    }
}

// A playing animator sets a step curve's value when its key changes: the sprite is not loaded
// again every frame, and code that switches the object meanwhile is not overridden until the next key.
TEST_F(AnimationClipTest, APlaybackSetsStepValuesOncePerKey) {
    Frames(1);
    auto* animator = card->AddComponent<ParamAnimator>();
    AnimatorState state;
    state.name = "Blink";
    AnimationClip blink;
    blink.length = 1.0f;
    blink.loop = true;
    // The sprite curve has a single key, so wrapping from 1.0 back to 0 does not change its
    // current key and causes no second load. The active curve has two keys, so its key does change
    // on the wrap.
    blink.curves = {{"Icon", ClipProperty::Sprite, {Key(0, std::string("UI/Test/Closed"))}},
                    {"Spark", ClipProperty::Active, {Key(0, true), Key(0.5f, false)}}};
    state.motion = blink;
    animator->AddState(state);
    Resources::ScopedRequestLog requestLog;
    // Emptied just before Play, so a load made by the starting state is counted.
    Resources::ClearRequests();
    animator->Play("Blink");
    Frames(2, 0.125f);
    // At 0.25 s the current key says active, so hiding the object here contradicts the curve.
    spark->SetActive(false);  // code hides the spark early
    Frames(1, 0.125f);
    EXPECT_FALSE(spark->ActiveSelf()) << "0.375 s: still the first key, which was applied already";
    // On the way the key at 0.5 s sets the spark inactive. The wrap then makes the key at 0
    // current again, and that change turns it back on.
    Frames(6, 0.125f);  // 1.125 s: wrapped back to the first key
    EXPECT_TRUE(spark->ActiveSelf());
    const auto& requests = Resources::Requests();
    const auto loads = std::count_if(requests.begin(), requests.end(), [](const Resources::Request& iRequest) {
        return iRequest.path == "UI/Test/Closed";
    });
    EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace Platform
