// Every scene and template file shipped under assets/ loads and makes a working copy, with the
// game's component types, its texts and the build's stand-ins.

#include <gtest/gtest.h>

#include <string>

#include "ScreenFixture.h"
#include "Config/ConfigTables.h"
#include "Platform/App/App.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Support/TestEnv.h"
#include "UIFrame/Common/CmnFuncForUI.h"

namespace UITest {
namespace {

class ShippedLayoutsTest : public UITest::ScreenFixture {
protected:
    void SetUp() override { StartApp(UITest::ShippedAppConfig(), Tables::Shipped); }
};

TEST_F(ShippedLayoutsTest, EveryFileLoadsAndInstantiates) {
    for (const std::string& path : Platform::Layout::AllFiles()) {
        SCOPED_TRACE(path);
        Platform::App::ResetForTesting();
        std::vector<std::string> errors;
        Platform::Log::SetSink([&errors](Platform::Log::Level iLevel, std::string_view iLine) {
            if (iLevel == Platform::Log::Level::Error) errors.emplace_back(iLine);
        });
        Platform::Layout::DocumentPtr doc;
        ASSERT_NO_THROW(doc = Platform::Layout::Load(path));
        if (doc->IsScene()) {
            Platform::SceneManager::LoadScene(path.substr(std::string("Scenes/").size()));
        } else {
            Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
            canvas->AddComponent<Platform::Canvas>();
            canvas->AddComponent<Platform::CanvasScaler>();
            EXPECT_NE(Platform::Layout::Instantiate(*doc, canvas), nullptr);
        }
        // A few frames: the copy wakes, starts and updates without an error.
        for (int i = 0; i < 10; ++i) Platform::App::Step(1.0f / 60.0f);
        EXPECT_GT(Platform::SceneManager::Current().RootCount(), 0);
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace
}  // namespace UITest
