/*
 * Checks the path of an animator from YAML text to a playing component. ParseAnimator turns a node
 * into an AnimatorDefinition of parameters, states, clips and target paths with their lines;
 * CheckAnimatorTargets compares those paths with a real object tree; ApplyAnimator puts the
 * definition into a ParamAnimator, which is then driven by parameters and frames. The plain tests
 * stop at the definition or at the error thrown while reading it. The fixture tests carry the
 * button animator on to objects, where the check needs the children to exist already.
 */
#include "Media/MethodReceiver.h"
#include "Core/HeadlessFixture.h"
#include "Platform/Anim/AnimatorYaml.h"
#include "Platform/Layout/LayoutError.h"
#include "Platform/UI/CanvasGroup.h"

#include <yaml-cpp/yaml.h>

#include <string>
#include <vector>

namespace Platform {
namespace {

using PlatformTest::HeadlessFixture;

// The animator of a button: an idle loop, a fade-in that tells the object when it is done, and
// a spark popped by a trigger.
const char* const kButtonAnimator = R"(ParamAnimator:
  parameters: {Show: bool, State: int, Hit: trigger}
  default: Idle
  states:
    - name: Idle
      clip:
        length: 1.0
        loop: true
        curves: [{target: Icon, property: scale, keys: [[0, [1, 1]], [0.5, [1.1, 1.1]], [1, [1, 1]]]}]
    - name: Show
      when: {Show: true}
      clip: {length: 0.3, curves: [{property: alpha, keys: [[0, 0], [0.3, 1]]}]}
      on_end: [EndAnimeShow]
      next: Idle
    - name: Pop
      when: {Hit: trigger}
      clip: {length: 0.2, curves: [{property: active, target: Spark, keys: [[0, true], [0.2, false]]}]}
)";

// For texts that start directly with the animator's keys; the button text has an outer
// ParamAnimator key and must be indexed first. Malformed content surfaces as an exception from
// here.
AnimatorDefinition Parse(const std::string& iText) { return ParseAnimator(YAML::Load(iText)); }

// std::get throws std::bad_variant_access if the state's motion is not a clip, so a wrong kind
// fails the test instead of being misread. The reference points into the state, which must outlive
// it.
const AnimationClip& ClipOf(const AnimatorState& iState) { return std::get<AnimationClip>(iState.motion); }

TEST(AnimatorYamlTest, ReadsParametersStatesClipsAndEndEvents) {
    // Taking the inner node does not shift the line numbers: they still count from the top of the
    // whole text, with the ParamAnimator line as 1.
    const AnimatorDefinition definition = ParseAnimator(YAML::Load(kButtonAnimator)["ParamAnimator"]);
    ASSERT_EQ(definition.parameters.size(), 3u);
    EXPECT_EQ(definition.parameters[1].name, "State");
    EXPECT_EQ(definition.parameters[1].kind, AnimatorParameterKind::Int);
    EXPECT_EQ(definition.parameters[2].kind, AnimatorParameterKind::Trigger);
    EXPECT_EQ(definition.defaultState, "Idle");
    // Fatal, like the other size checks, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(definition.states.size(), 3u);

    const AnimationClip& idle = ClipOf(definition.states[0]);
    EXPECT_TRUE(idle.loop);
    EXPECT_FLOAT_EQ(idle.length, 1.0f);
    ASSERT_EQ(idle.curves.size(), 1u);
    EXPECT_EQ(idle.curves[0].target, "Icon");
    EXPECT_EQ(idle.curves[0].property, ClipProperty::Scale);
    ASSERT_EQ(idle.curves[0].keys.size(), 3u);
    EXPECT_FLOAT_EQ(idle.curves[0].keys[1].time, 0.5f);
    EXPECT_EQ(idle.curves[0].keys[1].value, ClipValue(Vec2(1.1f, 1.1f)));
    // A state without a when entry gets the None condition, so no parameter starts it; Idle is
    // reached as the default and through next.
    EXPECT_EQ(definition.states[0].when.kind, AnimatorCondition::Kind::None);

    const AnimatorState& show = definition.states[1];
    EXPECT_EQ(show.when, AnimatorCondition::Bool("Show", true));
    EXPECT_EQ(show.endMethods, (std::vector<std::string>{"EndAnimeShow"}));
    EXPECT_EQ(show.next, "Idle");
    EXPECT_FALSE(ClipOf(show).loop);
    // A curve without a target keeps the empty path, which stands for the object that carries the
    // animator.
    EXPECT_EQ(ClipOf(show).curves[0].target, "");

    const AnimatorState& pop = definition.states[2];
    EXPECT_EQ(pop.when, AnimatorCondition::Trigger("Hit"));
    // The variant comparison covers the type as well as the value: a number 0 in place of the flag
    // would not be equal.
    EXPECT_EQ(ClipOf(pop).curves[0].keys[1].value, ClipValue(false));

    // The Show curve has no target, so two entries remain for three curves. The lines let a later
    // check against the tree point back into the text.
    ASSERT_EQ(definition.targets.size(), 2u);
    EXPECT_EQ(definition.targets[0].path, "Icon");
    EXPECT_EQ(definition.targets[0].line, 9);
    EXPECT_EQ(definition.targets[1].path, "Spark");
    EXPECT_EQ(definition.targets[1].line, 17);

    // An empty map is a valid animator: neither states nor a default is required.
    EXPECT_TRUE(Parse("{}").states.empty());
}

// Covers the shorthands and defaults of the notation: a key is a time, a value and an optional
// ease. The ease named on a curve applies to its keys unless a key names its own, as the second
// scale key does.
TEST(AnimatorYamlTest, ReadsEveryPropertyAndEase) {
    const AnimatorDefinition definition = Parse(R"(states:
  - name: All
    clip:
      length: 2
      curves:
        - {property: position, keys: [[0, [1, 2]]]}
        - {target: A, property: scale, ease: out, keys: [[0, 2], [1, [1, 3], in-out], [2, 1]]}
        - {target: A/B, property: rotation, keys: [[0, -45]]}
        - {target: A, property: alpha, keys: [[0, 0.5, constant]]}
        - {target: A/B, property: color, keys: [[0, "#FF000080"], [1, [0, 1, 0]]]}
        - {target: A, property: sprite, keys: [[0, UI/Icons/Star], [1, ""]]}
        - {property: active, keys: [[0, false], [1.5, true, in]]}
)");
    const std::vector<ClipCurve>& curves = ClipOf(definition.states.at(0)).curves;
    ASSERT_EQ(curves.size(), 7u);
    EXPECT_EQ(curves[0].keys[0].value, ClipValue(Vec2(1, 2)));
    EXPECT_EQ(curves[1].keys[0].value, ClipValue(Vec2(2, 2))) << "one number scales both axes";
    EXPECT_EQ(curves[1].keys[0].ease, Ease::EaseOut) << "the curve's ease";
    EXPECT_EQ(curves[1].keys[1].ease, Ease::EaseInOut) << "the key's own ease";
    EXPECT_EQ(curves[2].property, ClipProperty::Rotation);
    EXPECT_EQ(curves[2].keys[0].value, ClipValue(-45.0f));
    EXPECT_EQ(curves[3].keys[0].ease, Ease::Constant);
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.502. The list form in the next
    // key gives three channels, and alpha then defaults to 1.
    EXPECT_EQ(curves[4].keys[0].value, ClipValue(Color(1, 0, 0, 128.0f / 255.0f)));
    EXPECT_EQ(curves[4].keys[1].value, ClipValue(Color(0, 1, 0, 1)));
    EXPECT_EQ(curves[5].keys[0].value, ClipValue(std::string("UI/Icons/Star")));
    // An empty text is kept as a valid sprite value and is not treated as a missing one.
    EXPECT_EQ(curves[5].keys[1].value, ClipValue(std::string()));
    EXPECT_EQ(curves[6].keys[1].value, ClipValue(true));
    // Unlike TargetPaths on a clip, this list is not reduced to distinct paths: five of the seven
    // curves name a target, though they share just A and A/B. The other two drive the object
    // itself.
    EXPECT_EQ(definition.targets.size(), 5u);
    EXPECT_EQ(definition.targets[1].path, "A/B");
    EXPECT_EQ(definition.targets[1].line, 8);
}

// The reported line is that of the offending entry, counted from 1, not of the state around it.
// For repeated things, such as a second state A or a second alpha curve, it is the later one.
// Problems are matched by a fragment, so the wording around it may change.
TEST(AnimatorYamlTest, BadAnimatorsNameTheLine) {
    struct Row {
        const char* text;
        int line;
        const char* problem;
    };
    std::string manyKeys = "states:\n  - name: A\n    clip:\n      length: 10\n      curves:\n";
    manyKeys += "        - property: alpha\n          keys: [";
    // The inclusive bound makes one key more than the limit allows. Steps of 0.001 survive the six
    // decimals of std::to_string, so the times stay distinct and rising.
    for (int i = 0; i <= AnimatorDefinition::kMaxKeys; ++i) {
        manyKeys += (i > 0 ? ", [" : "[") + std::to_string(i * 0.001) + ", 1]";
    }
    manyKeys += "]\n";
    // Several rows guard combinations in which single entries are fine but clash: a looping clip
    // never ends, so on_end and next on it are refused, and two states may not start on the same
    // condition. The row built from manyKeys holds a pointer into that string, which must not
    // change while the table is in use.
    const std::vector<Row> rows = {
        {"states: []\ncolour: red\n", 2, "unknown key 'colour'"},
        {"states:\n  - name: A\n    clip: {length: 1, loop: yes}\n", 3, "true or false"},
        {"states:\n  - name: A\n    clip: {length: 1}\n    next: B\n", 4, "no state named 'B'"},
        {"default: Idle\nstates:\n  - {name: A, clip: {length: 1}}\n", 1, "no state named 'Idle'"},
        {"states:\n  - name: A\n    clip:\n      length: 1\n      curves:\n        - property: alpha\n          keys:\n"
         "            - [0, 0]\n            - [0.5, 1]\n            - [0.5, 0]\n",
         10, "does not come after"},
        {"states:\n  - name: A\n    clip:\n      length: 0.5\n"
         "      curves: [{property: alpha, keys: [[0, 0], [0.75, 1]]}]\n",
         5, "outside the clip"},
        {manyKeys.c_str(), 7, "too many keys"},
        {"states:\n  - {name: A, clip: {length: 1}}\n  - {name: A, clip: {length: 2}}\n", 3,
         "a second state named 'A'"},
        {"parameters: {Show: bool}\nstates:\n  - name: A\n    when: {Hide: true}\n    clip: {length: 1}\n", 4,
         "'Hide' is not among"},
        {"parameters: {State: int}\nstates:\n  - name: A\n    clip: {length: 1}\n    when: {State: true}\n", 5,
         "whole number"},
        {"parameters: {Hit: trigger}\nstates:\n  - {name: A, clip: {length: 1}, when: {Hit: true}}\n", 3,
         "expected one of: trigger"},
        {"parameters: {Show: bool}\nstates:\n  - {name: A, clip: {length: 1}, when: {Show: true}}\n"
         "  - {name: B, clip: {length: 1}, when: {Show: true}}\n",
         4, "already starts on this condition"},
        {"states:\n  - name: A\n    clip: {length: 1, loop: true}\n    on_end: [Done]\n", 4, "never ends"},
        {"states:\n  - name: A\n    clip: {length: 1, loop: true}\n    next: A\n", 4, "never ends"},
        {"states:\n  - name: A\n    clip:\n      length: 1\n      curves: [{property: position, keys: [[0, 5]]}]\n", 5,
         "expected [x, y]"},
        {"states:\n  - name: A\n    clip:\n      length: 1\n      curves:\n"
         "        - {target: Icon//Glow, property: scale, keys: [[0, 1]]}\n",
         6, "empty name"},
        {"states:\n  - name: A\n    name: B\n    clip: {length: 1}\n", 3, "'name' is given twice"},
        {"states:\n  - name: A\n", 2, "'clip' is missing"},
        {"states:\n  - name: A\n    clip: {length: 1, curves: [{property: size, keys: [[0, 1]]}]}\n", 3,
         "unknown value 'size'"},
        {"states:\n  - name: A\n    clip:\n      length: 1\n      curves:\n"
         "        - {target: Icon, property: alpha, keys: [[0, 1]]}\n"
         "        - {target: Icon, property: alpha, keys: [[0, 0]]}\n",
         7, "a second alpha curve"},
        {"states:\n  - name: A\n    clip:\n      length: 1\n      curves:\n        - property: alpha\n"
         "          keys: [[0, 0, bounce], [1, 1]]\n",
         7, "unknown value 'bounce'"},
        {"states:\n  - name: A\n    clip:\n      length: 1\n      curves:\n        - property: alpha\n"
         "          keys: [[0, 1.5]]\n",
         7, "out of range"},
        {"states:\n  - name: A\n    clip:\n      length: 1\n      curves:\n        - property: alpha\n"
         "          keys: []\n",
         7, "at least one key"},
        {"states:\n  - name: A\n    clip:\n      length: 1\n      curves:\n        - property: alpha\n"
         "          keys: [[0]]\n",
         7, "expected a key"},
        {"states:\n  - name: A\n    clip: {length: -1}\n", 3, "out of range"},
        {"parameters:\n  Speed: float\n", 2, "unknown value 'float'"},
        {"states:\n  - name: \"\"\n    clip: {length: 1}\n", 2, "empty state name"},
    };
    for (const Row& row : rows) {
        try {
            Parse(row.text);
            // Reached when parsing did not throw. The failure is recorded without ending the loop,
            // so the remaining rows still run.
            ADD_FAILURE() << "accepted:\n" << row.text;
        } catch (const Layout::NodeError& e) {
            // An exception of another type is not caught here and fails the whole test, so a
            // reader that lets a bare YAML or conversion error escape is noticed.
            EXPECT_EQ(e.Line(), row.line) << e.what() << "\nin:\n" << row.text;
            EXPECT_NE(e.Problem().find(row.problem), std::string::npos) << e.what() << "\nwanted: " << row.problem;
        }
    }
}


// Parses the button animator for a real button that has an Icon but no Spark. The missing child is
// deliberate: one test adds it, the other relies on its absence.
class AnimatorYamlPlayTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        button = GameObject::Create("Button", MakeCanvas());
        group = button->AddComponent<CanvasGroup>();
        // The receiver writes into the fixture's journal when the named method is called on the
        // button, which is how the tests observe on_end.
        button->AddComponent<PlatformTest::MethodReceiver>(journal, "EndAnimeShow");
        icon = GameObject::Create("Icon", button);
        definition = ParseAnimator(YAML::Load(kButtonAnimator)["ParamAnimator"]);
    }
    GameObject* button = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* icon = nullptr;
    AnimatorDefinition definition;
    // Holds the names of the methods called, in order; it stays empty until a state with on_end
    // finishes.
    std::vector<std::string> journal;
};

TEST_F(AnimatorYamlPlayTest, AnAppliedDefinitionPlays) {
    // Must come before the target check, which looks for the child and would otherwise throw.
    GameObject* spark = GameObject::Create("Spark", button);
    CheckAnimatorTargets(definition, *button);
    auto* animator = button->AddComponent<ParamAnimator>();
    // No Play call follows. The default state, Idle, starts by itself once frames run.
    ApplyAnimator(*animator, definition);
    EXPECT_EQ(animator->ParameterKind("Hit"), AnimatorParameterKind::Trigger);
    Frames(1, 0.25f);
    EXPECT_EQ(animator->CurrentState(), std::optional<std::string>("Idle"));
    // Idle grows the icon from 1 to 1.1 over 0.5 s, so 0.25 s is halfway: 1.05.
    EXPECT_FLOAT_EQ(icon->GetRect().LocalScale().x, 1.05f);

    animator->SetBool("Show", true);
    // No frame has run since the parameter was set: the setter itself starts the state and applies
    // the clip's first key.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // 0.25 s of a 0.3 s clip, so the end method must not have been called yet.
    Frames(2, 0.125f);
    EXPECT_TRUE(journal.empty());
    // 0.375 s passes the end. The method is called once and next leads back to Idle, although the
    // Show parameter is still true.
    Frames(1, 0.125f);
    EXPECT_EQ(journal, (std::vector<std::string>{"EndAnimeShow"}));
    EXPECT_EQ(animator->CurrentState(), std::optional<std::string>("Idle"));
    // The step from 0.25 to 0.375 s jumps over the last key at 0.3, so the end value has to be
    // applied on finishing. Idle has no alpha curve and leaves it at 1.
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    animator->SetTrigger("Hit");
    EXPECT_TRUE(spark->ActiveSelf());
    // 0.25 s is past the 0.2 s clip, whose last key turns the spark off.
    Frames(2, 0.125f);
    EXPECT_FALSE(spark->ActiveSelf());
    // Pop has no next state, so the test asks for the last state instead of the current one.
    EXPECT_EQ(animator->LastState(), "Pop");
    // Still the single call from Show: Pop has no end method, and Show did not run again.
    EXPECT_EQ(journal.size(), 1u);

    // Applying adds states and does not replace them, so a definition can go onto the same
    // animator just once.
    EXPECT_THROW(ApplyAnimator(*animator, definition), AnimatorError) << "the states are there already";
}

TEST_F(AnimatorYamlPlayTest, AMissingTargetIsReportedAtItsLine) {
    try {
        CheckAnimatorTargets(definition, *button);
        ADD_FAILURE() << "Spark is missing";
    } catch (const Layout::NodeError& e) {
        EXPECT_EQ(e.Line(), 17);
        EXPECT_NE(e.Problem().find("Spark"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Platform
