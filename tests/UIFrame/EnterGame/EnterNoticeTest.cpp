// The privacy notice in the player's language: every text of the scene in all nine languages,
// the notice's text fitting its box in each, and pictures of the notice in Chinese, English and
// Russian (saved under the build folder's screenshots/) checked by regions.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EnterFixture.h"
#include "Platform/UI/Picture.h"
#include "Platform/UI/Text.h"
#include "UIFrame/EnterGame/Object/SceneTextObj.h"

namespace EnterTest {
namespace {

// Checks the language choice first as a plain function, then in the running scene. The scene tests
// seed a save with a language, play the start-up through and either measure the texts against
// their boxes or save a frame as a PNG and count pixels by colour inside areas taken from the
// scene's own rectangles. The counts are lower bounds, so they show that something of the right
// colour is there without fixing its exact shape. Layout and pictures rely on the save being
// written before the scene loads.
TEST(SceneTextObjTest, PicksThePlayersLanguageWithEnglishBehindIt) {
    const std::vector<std::string> nine{"zh", "tw", "en", "ja", "ru", "es", "pt", "de", "fr"};
    // Stands for an unfinished list: one entry is empty and everything after English is absent.
    const std::vector<std::string> gap{"zh", "", "en"};
    struct Case {
        const std::vector<std::string>* texts;
        int language;
        std::string expected;
    };
    // Three languages with a text of their own, then the ways to fall back to English: 9 is one
    // past the last index, -1 lies below the first, and the gap list has an empty entry or ends
    // too early.
    const std::vector<Case> cases{
        {&nine, proto::SL_SChinese, "zh"}, {&nine, proto::SL_E_Yu, "ru"}, {&nine, proto::SL_Fa_Yu, "fr"},
        {&nine, 9, "en"},                  {&nine, -1, "en"},             {&gap, proto::SL_TChinese, "en"},
        {&gap, proto::SL_De_Yu, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(SceneTextObj::Pick(*c.texts, c.language), c.expected);
    }
    // With no English entry to fall back on, the answer is an empty string and not a read past the
    // end.
    EXPECT_EQ(SceneTextObj::Pick({"zh"}, proto::SL_English), "");
}

// The design screen itself, so that the pictures are the size a player sees.
class EnterNoticeTest : public EnterFixture {
protected:
    // Replaces the base set-up and does not call it, since that would start the app at 540 x 1080.
    void SetUp() override { SetUpApp(1080, 2160); }

    // A first start in iLanguage, through to the shown notice.
    void ShowNotice(int iLanguage) {
        // Not accepted, so the notice will appear, but already holding a language. The culture
        // stays en-US throughout, so a text in another language can only come from this record.
        SeedSave(false, iLanguage);
        StartScene();
        RunSequence();
        ASSERT_TRUE(NoticeShown());
    }
    Platform::Text* TextOf(const std::string& iPath) const {
        return Object(iPath)->GetComponent<Platform::Text>();
    }
};

TEST_F(EnterNoticeTest, EveryTextComesInNineLanguagesAndTheNoticeFitsItsBox) {
    ShowNotice(proto::SL_English);
    const char* paths[] = {"PolicyWindow/Panel/Title", "PolicyWindow/Panel/Body", "PolicyWindow/Panel/BtnAccept/Label",
                           "PolicyWindow/Panel/BtnDecline/Label", "LoginPanel/BtnLogin/Label",
                           "LoginPanel/BtnLogOut/Label"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // Null when the object has no such component, which would mean its text is never
        // translated; the assertion stops before it is used.
        const auto* texts = Object(path)->GetComponent<SceneTextObj>();
        ASSERT_NE(texts, nullptr);
        ASSERT_EQ(texts->Texts.size(), 9u);
        for (const std::string& text : texts->Texts) EXPECT_FALSE(text.empty());
    }
    // Titles and labels stay on one line inside their boxes.
    for (const char* path : paths) {
        Platform::Text* text = TextOf(path);
        // A wrapping text may be wider than its box when unwrapped; for the body the height is
        // what matters, checked further down.
        if (text->Wrap()) continue;
        for (const std::string& entry : Object(path)->GetComponent<SceneTextObj>()->Texts) {
            SCOPED_TRACE(entry);
            // Each entry is put into the real Text, so it is measured with the font and size the
            // scene uses. The shown language is overwritten, which does no harm as this test takes
            // no picture.
            text->SetText(entry);
            EXPECT_LE(text->PreferredWidth(), text->GetRect().Size().x);
        }
    }
    Platform::Text* body = TextOf("PolicyWindow/Panel/Body");
    // A copy of the list, one body per language, so the index in a failure's trace is the
    // language.
    const std::vector<std::string> bodies = Object("PolicyWindow/Panel/Body")->GetComponent<SceneTextObj>()->Texts;
    for (size_t language = 0; language < bodies.size(); ++language) {
        SCOPED_TRACE(language);
        body->SetText(bodies[language]);
        EXPECT_LE(body->PreferredHeight(), body->GetRect().Size().y) << "the notice runs out of its box";
    }
}

TEST_F(EnterNoticeTest, PicturesInChineseEnglishAndRussian) {
    struct Case {
        int language;
        const char* file;
        const char* opening;  // how the notice starts
        const char* accept;
    };
    const std::vector<Case> cases{
        {proto::SL_SChinese, "EnterNotice_zh.png", "欢迎！", "同意"},
        {proto::SL_English, "EnterNotice_en.png", "Welcome!", "Accept"},
        {proto::SL_E_Yu, "EnterNotice_ru.png", "Добро пожаловать!", "Принять"},
    };
    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    std::vector<int> bodyInk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The first round uses the app that the framework set up, when ctrler is still null. Later
        // rounds close that app and start a fresh one, because the language is taken from the save
        // at the start. The last app is closed by the framework.
        if (ctrler != nullptr) {
            TearDown();
            SetUp();
        }
        ShowNotice(c.language);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the body begins with the opening.
        EXPECT_EQ(TextOf("PolicyWindow/Panel/Body")->GetText().rfind(c.opening, 0), 0u);
        EXPECT_EQ(TextOf("PolicyWindow/Panel/BtnAccept/Label")->GetText(), c.accept);
        Frames(1);
        const std::filesystem::path file = folder / c.file;
        Platform::App::SaveFramePNG(file, 1.0f);
        PlatformTest::Picture picture(file, 1.0f);
        ASSERT_TRUE(picture.Loaded());
        // Turns an object's rectangle into a picture area. Position is the pivot's point, so the
        // pivot's share of the size is taken off to reach the lower left corner: with x at 540, a
        // width of 200 and a pivot of 0.5, the area starts at 440.
        const auto area = [this](const std::string& iPath) {
            const Platform::GameObject* object = Object(iPath);
            // The screen is the design's size: world pixels are design units.
            const Platform::Vec3 at = object->GetRect().Position();
            const Platform::Vec2 size = object->GetRect().Size();
            const Platform::Vec2 pivot = object->GetRect().Pivot();
            return Platform::RectF{at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
        };
        // Near-white ink; blue may be a little lower, so a warm white still counts.
        const auto light = [](Platform::Color p) { return p.r > 0.8f && p.g > 0.8f && p.b > 0.7f; };
        // The title in gold, the body in light ink over the dark panel, the buttons' colours
        // with white labels, and the login panel dimmed behind it all.
        const Platform::RectF title = area("PolicyWindow/Panel/Title");
        // The limit on blue separates gold from the white and light ink, which would pass the
        // other two conditions.
        EXPECT_GT(picture.Count(title, [](Platform::Color p) { return p.r > 0.9f && p.g > 0.75f && p.b < 0.7f; }), 400);
        const Platform::RectF body = area("PolicyWindow/Panel/Body");
        // y grows upwards, so the top 40 percent starts at 0.6 of the height. For a body 1000 high
        // starting at y 500, that is 1100 to 1500. Every language has lines there, however short
        // its text.
        const Platform::RectF upper{body.x, body.y + body.height * 0.6f, body.width, body.height * 0.4f};
        const int ink = picture.Count(upper, light);
        EXPECT_GT(ink, 4000) << "the body's first lines";
        bodyInk.push_back(ink);
        const Platform::RectF accept = area("PolicyWindow/Panel/BtnAccept");
        // Green must lead both other channels by 0.15. Half of the button's area is enough,
        // leaving room for the label and the edges.
        EXPECT_GT(picture.Count(accept, [](Platform::Color p) { return p.g > p.r + 0.15f && p.g > p.b + 0.15f; }),
                  static_cast<int>(accept.width * accept.height * 0.5f));
        EXPECT_GT(picture.Count(accept, light), 150) << "the accept label";
        const Platform::RectF decline = area("PolicyWindow/Panel/BtnDecline");
        EXPECT_GT(picture.Count(decline, [](Platform::Color p) { return p.r > p.g + 0.2f; }),
                  static_cast<int>(decline.width * decline.height * 0.5f));
        EXPECT_GT(picture.Count(decline, light), 150) << "the decline label";
        // A point near the screen's corner, away from the panel. The three channels together stay
        // under 0.6 out of a possible 3, so it is nearly black.
        const Platform::Color corner = picture.At(20.0f, 20.0f);
        EXPECT_LT(corner.r + corner.g + corner.b, 0.6f) << "the dimmed screen behind the notice";
    }
    // Three languages, three different pages.
    ASSERT_EQ(bodyInk.size(), 3u);
    // The same page drawn each time would give equal counts, so a difference shows that the
    // language reached the screen.
    EXPECT_NE(bodyInk[0], bodyInk[1]);
    EXPECT_NE(bodyInk[1], bodyInk[2]);
}

// A second start after a failed log-in: the panel alone, the failure's line above the button.
TEST_F(EnterNoticeTest, LoginPanelPicture) {
    SeedSave(true, proto::SL_English);
    StartScene();
    RunSequence();
    // Scripted before the tap, so this log-in is the one that fails and leaves its line on the
    // panel.
    Platform::Login::Instance().ScriptLogIn(Platform::Login::Failure("the store is unreachable"));
    Tap("LoginPanel/BtnLogin");
    // The call count is needed beside Idle, which also holds before the chain starts.
    ASSERT_TRUE(StepUntil([this] { return Platform::Login::Instance().LogInCalls() == 1 && ctrler->State() == EnterCtrler::LoginState::Idle; }));
    // One more frame, so the picture is taken with the failure's line in place.
    Frames(1);
    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "EnterLogin_en.png";
    Platform::App::SaveFramePNG(file, 1.0f);
    PlatformTest::Picture picture(file, 1.0f);
    ASSERT_TRUE(picture.Loaded());
    const Platform::Vec3 button = Object("LoginPanel/BtnLogin")->GetRect().Position();
    // A box of 600 x 140 around the button's position, 84000 pixels in all, of which a little
    // under half must be green.
    EXPECT_GT(picture.Count({button.x - 300.0f, button.y - 70.0f, 600.0f, 140.0f},
                            [](Platform::Color p) { return p.g > p.r + 0.15f; }),
              40000)
        << "the green login button";
    const Platform::Vec3 info = Object("LoginPanel/Info")->GetRect().Position();
    // Text covers little of its box, so 300 amber pixels out of 144000 are enough to show that the
    // line is drawn.
    EXPECT_GT(picture.Count({info.x - 480.0f, info.y - 75.0f, 960.0f, 150.0f},
                            [](Platform::Color p) { return p.r > 0.9f && p.g > 0.7f && p.b < 0.6f; }),
              300)
        << "the failure's line in amber";
}

}  // namespace
}  // namespace EnterTest
