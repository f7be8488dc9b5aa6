/*
 * Checks delayed calls that a component schedules by name, and the game clock that decides when
 * they are due. Note schedules a call that writes its name and frame number into the fixture's
 * journal, so a test steps a few 1/60 s frames and compares what ran, in which order and when. The
 * first step counts as frame 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/HeadlessFixture.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"

namespace {

using namespace Platform;
using PlatformTest::HeadlessFixture;

using Journal = std::vector<std::string>;

class Host : public Component {};

class InvokeTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        object = GameObject::Create("Host");
        host = object->AddComponent<Host>();
    }
    // Schedules a call that notes its name and the frame it ran in.
    void Note(const std::string& iName, float iDelay) {
        host->Invoke(iName, iDelay, [this, iName] { journal.push_back(iName + "@" + std::to_string(Time::FrameCount())); });
    }
    GameObject* object = nullptr;
    Host* host = nullptr;
    Journal journal;
};

TEST_F(InvokeTest, DueCallsRunInDueOrderThenScheduleOrder) {
    Note("late", 0.05f);
    Note("b", 0.01f);
    Note("c", 0.01f);
    Note("early", 0.005f);
    Frames(1);  // t = 1/60
    EXPECT_EQ(journal, (Journal{"early@1", "b@1", "c@1"}));
    Frames(2);  // t = 3/60 = 0.05
    // 0.05 s is three whole frames, so a call counts as due in the frame whose time reaches its
    // delay, not the one after.
    EXPECT_EQ(journal.back(), "late@3");
}

TEST_F(InvokeTest, DelaysAreScaledGameTime) {
    // The menu's case: at time scale 100 every short call falls into the first frame.
    Time::SetTimeScale(100.0f);
    Note("a", 0.1f);
    Note("b", 0.2f);
    Note("c", 0.7f);
    Frames(1);
    EXPECT_EQ(journal, (Journal{"a@1", "b@1", "c@1"}));

    journal.clear();
    Time::SetTimeScale(0.0f);
    Note("frozen", 0.0f);
    Frames(5);
    EXPECT_EQ(journal, (Journal{"frozen@2"})) << "delay 0 runs even with time stopped";
    Note("paused", 0.01f);
    Frames(5);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(host->IsInvoking("paused"));
}

TEST_F(InvokeTest, CancelOneNameOrAll) {
    Note("keep", 0.1f);
    Note("drop", 0.1f);
    Note("drop", 0.2f);
    EXPECT_TRUE(host->IsInvoking("drop"));
    host->CancelInvoke("drop");
    EXPECT_FALSE(host->IsInvoking("drop"));
    EXPECT_TRUE(host->IsInvoking("keep"));
    EXPECT_TRUE(host->IsInvoking());
    Frames(20);
    EXPECT_EQ(journal, (Journal{"keep@6"}));

    Note("x", 0.1f);
    Note("y", 0.1f);
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());
    Frames(20);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(InvokeTest, ACallCanCancelALaterOneDueInTheSameFrame) {
    // Both calls are due in the first frame and this one was scheduled first, so the cancel has to
    // reach a call that is already due.
    host->Invoke("first", 0.01f, [this] { host->CancelInvoke("second"); });
    Note("second", 0.01f);
    Frames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(InvokeTest, SurvivesDisableAndDeactivationButNotDestruction) {
    // 0.02 s is reached in frame 2, when the component is off, and 0.04 s in frame 3, when the
    // whole object is inactive as well.
    Note("disabled", 0.02f);
    Note("inactive", 0.04f);
    host->SetEnabled(false);
    Frames(2);
    object->SetActive(false);
    Frames(2);
    EXPECT_EQ(journal, (Journal{"disabled@2", "inactive@3"}));

    Note("never", 0.02f);
    Destroy(object);
    // The host's memory lasts until the end of the frame, so it can be asked here but not after
    // the steps below.
    EXPECT_FALSE(host->IsInvoking("never"));
    Frames(5);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(InvokeTest, ACallScheduledByACallWaitsForTheNextFrame) {
    // Even with no delay the inner call waits, so a call that schedules itself again cannot keep
    // one frame running forever.
    host->Invoke("outer", 0.0f, [this] { Note("inner", 0.0f); });
    Frames(1);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (Journal{"inner@2"}));
}

// The game names its methods once and invokes them by name.
class Named : public Component {
public:
    int plays = 0;

protected:
    void Awake() override { RegisterMethod("Play", [this] { ++plays; }); }
};

TEST_F(InvokeTest, RegisteredMethodsByNameAndUnknownNames) {
    Named* named = object->AddComponent<Named>();
    named->Invoke("Play", 0.01f);
    EXPECT_TRUE(named->IsInvoking("Play"));
    // An unknown name fails when it is scheduled, not when it would come due.
    EXPECT_THROW(named->Invoke("Stop", 0.01f), MethodNotFound);
    Frames(1);
    EXPECT_EQ(named->plays, 1);
}

TEST_F(InvokeTest, FrameTimeCounters) {
    EXPECT_EQ(Time::FrameCount(), 0u);
    Time::SetTimeScale(2.0f);
    // Each step adds 0.1 s of real time and 0.2 s of game time, so three give 0.3 and 0.6.
    Frames(3, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 3u);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::GameTime(), 0.6f, 1e-5f);
    EXPECT_NEAR(Time::UnscaledTime(), 0.3f, 1e-5f);
    EXPECT_THROW(Time::SetTimeScale(-1.0f), PlatformError);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 2.0f);
}

}  // namespace
