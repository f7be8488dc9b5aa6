// The shared screen-test set-up puts back what one test can leave process-wide for the next.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <typeindex>

#include "Platform/Core/Clock.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Screen.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"
#include "ScreenFixture.h"

namespace {

class ScreenFixtureTest : public UITest::ScreenFixture {};

// A stand-in that a test registers under a game component's name.
class StandInScreen : public UIEngine {};

std::optional<std::string> Env(const char* iName) {
    const char* value = std::getenv(iName);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

TEST_F(ScreenFixtureTest, AStoppedAppLeavesNothingProcessWideForTheNextTest) {
    const std::optional<std::string> xdgBefore = Env("XDG_DATA_HOME");
    UseXdgDataHome(true);
    StartApp(540, 1080, 1.0f / 64.0f, Tables::Shipped);
    EXPECT_EQ(Env("XDG_DATA_HOME"), dataEnv.DataDir().string());
    EXPECT_TRUE(Platform::Text::HasTextResolver());

    // What screens and tests leave behind.
    Platform::GameObject::Create("Canvas")->AddComponent<CanvasCtrler>();
    ASSERT_FLOAT_EQ(CanvasCtrler::ScaleRate(), 0.5f);
    Platform::Clock::SetFake(Platform::Clock::DateTime{2001, 2, 3, 4, 5, 6});
    UIEngine::EngineInfo.set_stage_id(101);
    UIRPGEngine::EngineInfo.set_avatar_id(3);
    Record().set_user_name("Left Behind");
    Platform::Layout::RegisterComponentType<StandInScreen>("UIEngine");

    StopApp();
    RestoreXdgDataHome();

    // A screen of another size: a scale kept from the last canvas would still say 0.5.
    Platform::Screen::SetSizeForTest(1080, 2160);
    EXPECT_FLOAT_EQ(CanvasCtrler::ScaleRate(), 1.0f);
    EXPECT_NE(Platform::Clock::LocalNow().year, 2001);
    EXPECT_EQ(UIEngine::EngineInfo.stage_id(), 0u);
    EXPECT_EQ(UIRPGEngine::EngineInfo.avatar_id(), 0u);
    EXPECT_FALSE(Platform::Text::HasTextResolver());
    const Platform::Layout::ComponentType* type = Platform::Layout::FindType("UIEngine");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->type, std::type_index(typeid(UIEngine)));
    EXPECT_EQ(Env("XDG_DATA_HOME"), xdgBefore);
    EXPECT_EQ(SaveFile(), dataEnv.SaveFile());

    // The next start reads a fresh game state, not the record left in memory.
    StartApp(540, 1080, 1.0f / 64.0f, Tables::AsTheyAre);
    EXPECT_NE(Record().user_name(), "Left Behind");
}

}  // namespace
