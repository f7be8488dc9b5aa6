// Every scene and panel in use, at 1080 x 2160 and 720 x 1280 pixels, in Chinese, English,
// Russian and German: no text runs past its box, no shown element leaves the screen, no two
// touchable buttons overlap. A picture of each case is kept under <build>/screenshots/layout/.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BackFrame/Common/DataEnv.h"
#include "Config/ConfigTables.h"
#include "LayoutCheck.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/App/App.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Input/Input.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "PlayInputs.h"
#include "ScreenFixture.h"
#include "Support/TestEnv.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/EnterGame/Ctrler/EnterCtrler.h"
#include "UIFrame/EnterGame/GameLaunch.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameRPG/UIRPGEngine.h"
#include "UIFrame/MainMenu/Ctrler/MenuCtrler.h"

namespace {

namespace fs = std::filesystem;

// The fixed step handed to StartApp, and the unit in which Wait turns seconds into frames: one
// second is 60 frames.
constexpr float kFrame = 1.0f / 60.0f;

struct Screen {
    int width;
    int height;
};
// The id goes into the player's record before the scene loads; the tag only labels the picture and
// the failure message.
struct Language {
    proto::Language id;
    const char* tag;
};
// Each state runs once for each pair of size and language, so 2 x 4 = 8 app starts per state. The
// 14 states of the main menu make 112.
const Screen kScreens[] = {{1080, 2160}, {720, 1280}};
const Language kLanguages[] = {{proto::SL_SChinese, "zh"}, {proto::SL_English, "en"}, {proto::SL_E_Yu, "ru"}, {proto::SL_De_Yu, "de"}};

// One state of a screen: how the record looks before the scene loads, and what is done to the
// loaded scene before it is checked.
struct State {
    // Part of the picture's file name, so it must be unique within a scene, or a later state
    // overwrites the earlier picture.
    const char* name;
    // Runs after Start has filled the record and before it is saved, so it can override what Start
    // set. Null leaves the record as Start made it.
    std::function<void(proto::UserData&)> prepare;
    // Runs on the settled scene and is given one more second before the check. Null checks the
    // scene as it came to rest.
    std::function<void()> open;
};

// CheckScene brings the whole app up and down again for each combination through Start and Stop,
// while the checker's own test starts it once and builds small canvases in it. Both end in
// LayoutCheck::Check, which works on the live object tree and therefore needs frames to have run.
class LayoutCheckTest : public UITest::ScreenFixture {
protected:
    // A failed ASSERT leaves CheckScene or the checker's test early with the app still running;
    // this stops it. After a normal Stop the started flag makes the second call do nothing.
    void TearDown() override { Stop(); }

    // Every state starts on a save folder of its own.
    void Start(const Screen& iScreen, const Language& iLanguage) {
        // The folder must exist before the data home is pointed at it, and both come before
        // StartApp, so the app starts on the new folder.
        env = std::make_unique<TestSupport::ScopedDataEnv>();
        UseXdgDataHome(true, env->DataDir());
        StartApp(iScreen.width, iScreen.height, kFrame, Tables::Unloaded);
        // A fixed seed, so that random choices made through Platform::Random repeat from run to
        // run.
        Platform::Random::SeedForTest(20240611);
        Velmont::DataEnv::SetCultureOverride("en-US");
        Velmont::ConfigTables::InitAll();
        proto::UserData& data = Record();
        data.set_language(iLanguage.id);
        data.set_first_rename(true);
        started = true;
    }
    // Takes things down in the reverse order of Start: the app first, while its data folder is
    // still in place, then the data home, then the folder's owner.
    void Stop() {
        if (!started) return;
        started = false;
        StopApp();
        RestoreXdgDataHome();
        env.reset();
    }

    // Adding 0.5 rounds to the nearest frame. Without it a quotient just under 60 would be cut to
    // 59. 14 seconds give 840 frames.
    static void Wait(float iSeconds) { Frames(static_cast<int>(iSeconds / kFrame + 0.5f)); }
    static Platform::GameObject* Canvas() { return Platform::SceneManager::Current().Find("Canvas"); }
    // The path starts below the Canvas. A missing object is recorded as a failure but does not
    // stop the test, so null comes back and the caller has to expect it.
    static Platform::GameObject* Obj(const std::string& iPath) {
        Platform::GameObject* found = Canvas() != nullptr ? Canvas()->Find(iPath) : nullptr;
        EXPECT_NE(found, nullptr) << iPath;
        return found;
    }
    // Sends a touch through the input system at the object's current position instead of calling
    // the button. Press and release each get a frame of their own, so the app sees them as two
    // separate steps.
    static void Tap(const std::string& iPath) {
        const Platform::GameObject* object = Obj(iPath);
        if (object == nullptr) return;
        const Platform::Vec3 at = object->GetRect().Position();
        Platform::Input::InjectDown(at.x, at.y);
        Frames(1);
        Platform::Input::InjectUp(at.x, at.y);
        Frames(1);
    }

    // Every state of the scene at both sizes and in the four languages: each checked over the
    // object tree of the scene's roots and photographed.
    void CheckScene(const std::string& iScene, const std::vector<State>& iStates, float iSettle,
                    const std::function<bool()>& iReady = nullptr) {
        const fs::path folder = fs::path(VELMONT_STANDINS).parent_path() / "screenshots" / "layout";
        fs::create_directories(folder);
        for (const Screen& screen : kScreens) {
            for (const Language& language : kLanguages) {
                for (const State& state : iStates) {
                    // For example MainMenu_Settings_720x1280_de.
                    const std::string name = iScene + "_" + state.name + "_" + std::to_string(screen.width) + "x" +
                                             std::to_string(screen.height) + "_" + language.tag;
                    SCOPED_TRACE(name);
                    Start(screen, language);
                    if (state.prepare) state.prepare(Record());
                    // Saved before the scene loads, so the stored record already holds the
                    // language and whatever prepare changed.
                    UserManager::Instance().SaveUser();
                    Platform::SceneManager::LoadScene(iScene);
                    Frames(2);
                    Wait(iSettle);
                    // Polls only when a condition was given, for at most 6000 frames, which is 100
                    // seconds of app time. The loop ends quietly at the limit; the ASSERT below
                    // tells the two outcomes apart.
                    for (int i = 0; iReady && !iReady() && i < 6000; ++i) Frames(1);
                    if (iReady) {
                        // Returns from CheckScene at once, so the remaining states, languages and
                        // sizes of this scene are not run.
                        ASSERT_TRUE(iReady()) << "the scene never came to rest";
                    }
                    if (state.open) {
                        state.open();
                        Wait(1.0f);
                    }
                    // Taken before the check, so a failing layout has its picture too.
                    Platform::App::SaveFramePNG(folder / (name + ".png"), 0.5f);
                    // World pixels with the origin in a corner, the same size the app was started
                    // with.
                    const Platform::RectF area{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
                    // Roots are checked one at a time, so buttons are compared for overlap only
                    // within the same root. Paths from Check leave the root out, hence its name in
                    // front of the problem below.
                    for (Platform::GameObject* root : Platform::SceneManager::Current().Roots()) {
                        for (const std::string& problem : LayoutCheck::Check(*root, area)) {
                            ADD_FAILURE() << iScene << " " << state.name << " at " << screen.width << " x " << screen.height
                                          << " in " << language.tag << ": " << root->Name() << "/" << problem;
                        }
                    }
                    // The message is evaluated only when the expectation fails, so front() is not
                    // called on an empty list. Clearing keeps one state's errors out of the next
                    // one's result.
                    EXPECT_TRUE(errors.empty()) << errors.front();
                    errors.clear();
                    Stop();
                }
            }
        }
    }
    std::unique_ptr<TestSupport::ScopedDataEnv> env;
    bool started = false;
};

// Looked up on each call, because each state loads the scene anew. It needs a loaded scene with a
// Canvas, so it belongs in open and not in prepare.
MenuCtrler* Menu() { return Platform::SceneManager::Current().Find("Canvas")->GetComponent<MenuCtrler>(); }

// A player past the training with a story run in progress and the menu past its title.
void Trained(proto::UserData& ioData) {
    // Set on the GameParameter singleton, unlike the fields below, which go into the record.
    GameParameter::Instance().OpenMenu = true;
    ioData.set_trained(true);
    ioData.set_first_for_bk(true);
    ioData.set_stage_id(203);
    ioData.set_stage_degree(proto::SD_Hard);
    ioData.set_user_name("Anwen");
    ioData.set_user_lv(9);
}

// The checker on small screens built in code: what it must report and what it must let pass.
struct CheckerCase {
    const char* name;
    // Receives a new, empty canvas and adds the objects of the case to it.
    std::function<void(Platform::GameObject*)> build;
    // A part of the one problem expected, or "" for none.
    std::string expected;
};

// A bare rectangle without a graphic, so Check never reports the box itself, only what is put in
// it.
Platform::GameObject* Box(Platform::GameObject* iParent, const char* iName, Platform::Vec2 iPos, Platform::Vec2 iSize) {
    Platform::GameObject* object = Platform::GameObject::Create(iName, iParent);
    object->GetRect().SetAnchoredPosition(iPos);
    object->GetRect().SetSizeDelta(iSize);
    return object;
}
// Opaque, so the checker counts it as shown. A case that wants a transparent picture changes the
// colour afterwards.
Platform::GameObject* Picture(Platform::GameObject* iParent, const char* iName, Platform::Vec2 iPos, Platform::Vec2 iSize) {
    Platform::GameObject* object = Box(iParent, iName, iPos, iSize);
    object->AddComponent<Platform::Image>()->SetColor({0.3f, 0.3f, 0.3f, 1.0f});
    return object;
}
Platform::GameObject* Press(Platform::GameObject* iParent, const char* iName, Platform::Vec2 iPos, Platform::Vec2 iSize) {
    Platform::GameObject* object = Picture(iParent, iName, iPos, iSize);
    object->AddComponent<Platform::Button>();
    return object;
}
// The font size is fixed, so whether a text fits depends only on the box and the words of the
// case.
Platform::Text* Label(Platform::GameObject* iParent, const char* iName, Platform::Vec2 iSize, const std::string& iText) {
    auto* text = Box(iParent, iName, {0, 0}, iSize)->AddComponent<Platform::Text>();
    text->SetFontSize(40);
    text->SetText(iText);
    return text;
}

TEST_F(LayoutCheckTest, TheCheckerFindsWhatIsWrongAndLetsDeliberateLayoutsPass) {
    // Positions are offsets from the canvas centre at 540, 1080. "Half" at 500 with width 200 runs
    // from x 940 to 1140 and passes the right edge at 1080. "Band" runs from -60 to 1140: it
    // overhangs both sides but spans the width, so it passes. "Top" spans the width as well, but
    // reaches 70 past the screen vertically without spanning the height, so it is reported.
    const std::vector<CheckerCase> cases{
        {"a label that fits", [](Platform::GameObject* c) { Label(c, "Ok", {400, 60}, "Start"); }, ""},
        {"a one-line label too wide",
         [](Platform::GameObject* c) { Label(c, "Long", {120, 60}, "Einstellungen")->SetWrap(false); }, "Long: text runs past"},
        {"wrapped lines too high",
         [](Platform::GameObject* c) { Label(c, "Tall", {200, 50}, "one two three four five six seven"); }, "Tall: text runs past"},
        {"a word wider than its wrapped box",
         [](Platform::GameObject* c) { Label(c, "Word", {120, 400}, "Spielstandsverwaltung"); }, "the word"},
        {"an empty label in a small box", [](Platform::GameObject* c) { Label(c, "Empty", {10, 10}, ""); }, ""},
        {"a picture past the right edge", [](Platform::GameObject* c) { Picture(c, "Half", {500, 0}, {200, 200}); },
         "Half: leaves the screen"},
        {"a panel wholly off the screen, waiting to slide in",
         [](Platform::GameObject* c) { Picture(c, "Waiting", {1200, 0}, {600, 600}); }, ""},
        {"a background larger than the screen", [](Platform::GameObject* c) { Picture(c, "Back", {0, 0}, {1400, 2600}); }, ""},
        {"a band across the screen, cut at both sides",
         [](Platform::GameObject* c) { Picture(c, "Band", {0, 300}, {1200, 200}); }, ""},
        {"a band across the screen that also leaves at the top",
         [](Platform::GameObject* c) { Picture(c, "Top", {0, 1050}, {1200, 200}); }, "Top: leaves the screen"},
        {"a transparent picture past the edge",
         [](Platform::GameObject* c) { Picture(c, "Clear", {500, 0}, {200, 200})->GetComponent<Platform::Image>()->SetColor({1, 1, 1, 0}); },
         ""},
        {"a picture past the edge of its mask only",
         [](Platform::GameObject* c) {
             Platform::GameObject* view = Box(c, "View", {0, 0}, {300, 300});
             view->AddComponent<Platform::RectMask>();
             // Runs from x 140 to 940, past the mask's 390 to 690 but still inside the screen.
             Picture(view, "Row", {0, 0}, {800, 100});
             // Lies wholly outside the mask, so nothing of it is visible and Check skips it.
             Picture(view, "Gone", {0, 600}, {800, 100});
         },
         ""},
        {"two buttons side by side", [](Platform::GameObject* c) {
             // Left ends at x 530 and Right begins at 550, which leaves a gap of 20.
             Press(c, "Left", {-110, 0}, {200, 100});
             Press(c, "Right", {110, 0}, {200, 100});
         }, ""},
        {"two overlapping buttons, cousins", [](Platform::GameObject* c) {
             // First covers x 390 to 590 and Second 490 to 690, so they share 100 x 100. First
             // still takes touches at its uncovered left part, so both count as live buttons and
             // the pair is reported once.
             Press(Box(c, "RowA", {0, 0}, {400, 100}), "First", {-50, 0}, {200, 100});
             Press(Box(c, "RowB", {0, 0}, {400, 100}), "Second", {50, 0}, {200, 100});
         }, "RowA/First: overlaps the button RowB/Second"},
        {"a button covered by a panel over it", [](Platform::GameObject* c) {
             // The panel covers all 25 sample points of this button. A touch there reaches the
             // panel or Close, so Under drops out before overlaps are compared.
             Press(c, "Under", {0, 0}, {200, 100});
             Platform::GameObject* panel = Picture(c, "Panel", {0, 0}, {600, 600});
             Press(panel, "Close", {50, 0}, {200, 100});
         }, ""},
        {"buttons over a catcher of the whole screen", [](Platform::GameObject* c) {
             // Covers the screen exactly and is left out of the comparison; otherwise it would be
             // reported against both cards. The cards themselves are 100 apart.
             Press(c, "Catcher", {0, 0}, {1080, 2160});
             Press(c, "Card", {0, 0}, {600, 200});
             Press(c, "Card2", {0, -300}, {600, 200});
         }, ""},
        {"a button that does not take touches", [](Platform::GameObject* c) {
             // Shares 150 x 100 with Live, but a button that is not interactable is dropped, which
             // leaves no pair to compare.
             Press(c, "Idle", {0, 0}, {200, 100})->GetComponent<Platform::Button>()->SetInteractable(false);
             Press(c, "Live", {50, 0}, {200, 100});
         }, ""},
    };
    Start({1080, 2160}, {proto::SL_English, "en"});
    for (const CheckerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        // The reference equals the screen size, so one design unit is one pixel and the numbers in
        // the cases can be read as pixels.
        canvas->AddComponent<Platform::CanvasScaler>()->SetReference(1080, 2160);
        c.build(canvas);
        // Gives the new canvas a frame to be laid out before it is measured.
        Frames(1);
        const std::vector<std::string> problems = LayoutCheck::Check(*canvas, {0, 0, 1080, 2160});
        if (c.expected.empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // Exactly one problem, so a case also fails when the checker reports something besides
            // the expected fault. It has to be an ASSERT, since front() below needs an element.
            ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? std::string("none") : problems.front());
            EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
        }
        Platform::Destroy(canvas);
        // TakesTouch casts its rays by point alone, not within one root, so objects left from this
        // case could cover the buttons of the next.
        Frames(1);
    }
}

TEST_F(LayoutCheckTest, StartUpScene) {
    CheckScene("EnterGame",
               {{"Notice", nullptr, nullptr},
                {"Login",
                 [](proto::UserData& ioData) { ioData.set_accept(true); }, nullptr}},
               1.0f, [] {
                   // The controller may not be there yet; that counts as not ready, and the
                   // polling goes on.
                   const EnterCtrler* ctrler = GameLaunch::FindEnterCtrler();
                   return ctrler != nullptr && ctrler->SequenceDone();
               });
}

TEST_F(LayoutCheckTest, MainMenuWithEachPanel) {
    // Builds an open step that calls a method on a panel by name. The two pointers are captured by
    // copy because the step runs long after send has returned; they stay valid as they point to
    // string literals.
    const auto send = [](const char* iPath, const char* iMethod) {
        return [=] {
            if (Platform::GameObject* panel = Obj(iPath)) panel->SendMessage(iMethod);
        };
    };
    CheckScene("MainMenu",
               {{"Title", nullptr, nullptr},
                {"Rename", [](proto::UserData& ioData) {
                     Trained(ioData);
                     // Start sets this to true for every state; only this one turns it back.
                     ioData.set_first_rename(false);
                 }, nullptr},
                {"Main", Trained, nullptr},
                {"StoryMenu", Trained, [] { Menu()->ShowSubMenu(Obj("MainMenu/Body/BtnStoryMode")); }},
                {"WildMenu", Trained, [] { Menu()->ShowSubMenu(Obj("MainMenu/Body/BtnWildMode")); }},
                {"CampSelect", Trained, [] { Menu()->OpenSelectCamp(); }},
                {"Settings", Trained, send("Panels/Settings", "Open")},
                {"RecreateConfirm", Trained, [] {
                     Obj("Panels/Settings")->SendMessage("Open");
                     // Half a second for the settings to open, because Tap reads the button's
                     // position at the moment it presses.
                     Frames(30);
                     Tap("Panels/Settings/Frame/BtnRecreate");
                 }},
                {"Career", Trained, send("Panels/Career", "Open")},
                {"AboutUs", Trained, send("Panels/AboutUs", "Open")},
                {"Roster", Trained, send("Panels/WildSelect", "OpenPanel")},
                {"HandBook", Trained, send("Panels/HandBook", "OpenPanel")},
                {"Wardrobe", Trained, [] { Menu()->OpenSkinWindow(); }},
                {"RolePlayEntry", Trained, send("Panels/RPGPanel", "InitPanel")}},
               1.0f);
}

TEST_F(LayoutCheckTest, StoryScreenMidPlay) {
    // No ready condition here: the board is checked after a fixed 14 seconds, or 840 frames, of
    // play.
    CheckScene("GameField",
               {{"Board",
                 [](proto::UserData& ioData) {
                     ioData.set_trained(true);
                     // A static outside the record, set in prepare so that it is in place before
                     // the scene loads.
                     UIEngine::EngineInfo = PlayInputs::Story(100, 1234);
                     GameParameter::Instance().SaveStageData(100, proto::SD_Hard);
                 },
                 nullptr}},
               14.0f);
}

TEST_F(LayoutCheckTest, RolePlayScreenMidPlay) {
    CheckScene("GameRPG",
               {{"Board",
                 [](proto::UserData& ioData) {
                     ioData.set_trained(true);
                     UIRPGEngine::EngineInfo = PlayInputs::RolePlay(4321);
                 },
                 nullptr}},
               14.0f);
}

TEST_F(LayoutCheckTest, TrainingScreenMidPlay) {
    // Unlike the two boards above, the record is not marked as trained, and the check comes after
    // 10 seconds, or 600 frames.
    CheckScene("GameTraining", {{"Board", nullptr, nullptr}}, 10.0f);
}

}  // namespace
