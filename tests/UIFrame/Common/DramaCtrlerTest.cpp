// The shipped dialogue panel playing shipped scenes by taps: sides, portraits, bubbles, greying,
// jingles, the player's name, refused taps, videos and the end callback; and pictures of a line in
// three scripts.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "Config/ChatConfigMgr.h"
#include "Config/ConfigTables.h"
#include "Config/DramaConfigMgr.h"
#include "PB/GameParameter.h"
#include "Platform/App/App.h"
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/NullAudioBackend.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/Input.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Text/RichText.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "UIFrame/Animetor/TextAnimator.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/Common/DramaCtrler.h"
#include "Platform/UI/Picture.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 64.0f;

// A headless app with the dialogue panel under a canvas. The screen is 540 x 1080 (half a pixel per
// design unit, so that pixels and units tell apart) unless a test asks for the full design size.
class DramaCtrlerTest : public UITest::ScreenFixture {
protected:
    void TearDown() override {
        ScreenFixture::TearDown();
        std::error_code ec;
        if (!base.empty()) fs::remove_all(base, ec);
    }

    void Start(const fs::path& iAssets = VELMONT_ASSETS, int iWidth = 540, int iHeight = 1080) {
        Platform::AppConfig config = UITest::ShippedAppConfig(iWidth, iHeight, kFrame);
        config.assets = iAssets;
        StartApp(config, Tables::Shipped);
        proto::UserData& data = Record();
        data.set_main_vol(100);
        data.set_audio_vol(100);
        data.set_user_name("Anwen");
        panel = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/Common/Drama"), MakeCanvas());
        ASSERT_NE(panel, nullptr);
        drama = panel->GetComponent<DramaCtrler>();
        ASSERT_NE(drama, nullptr);
        left = drama->LR_Ctrler.Get();
        right = drama->SR_Ctrler.Get();
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
    }

    // The shipped assets with the shipped tables, except that the given chat lines name a video;
    // the video "SceneVideo" (12 frames) exists, any other name does not.
    fs::path AssetsWithVideos(const std::vector<std::pair<int, std::string>>& iVideos) {
        base = fs::temp_directory_path() / ("velmont-drama-" + std::to_string(::getpid()));
        fs::remove_all(base);
        const fs::path root = base / "assets";
        fs::create_directories(root / "Csv");
        for (const fs::directory_entry& entry : fs::directory_iterator(VELMONT_ASSETS)) {
            if (entry.path().filename() != "Csv") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VELMONT_ASSETS) / "Csv")) {
            if (entry.path().filename() != "Chat.csv") fs::create_symlink(entry.path(), root / "Csv" / entry.path().filename());
        }
        std::ifstream in(fs::path(VELMONT_ASSETS) / "Csv/Chat.csv");
        std::ofstream out(root / "Csv/Chat.csv");
        std::string line;
        while (std::getline(in, line)) {
            for (const auto& [id, video] : iVideos) {
                if (line.rfind(std::to_string(id) + "/", 0) == 0 && !line.empty() && line.back() == '/') line += video;
            }
            out << line << "\n";
        }
        fs::create_directories(root / "UI/Videos");
        std::ofstream(root / "UI/Videos/SceneVideo.video") << "frames=12\nfps=24\n";
        return root;
    }

    // A tap on the dimmed area between the bubbles and the top of the screen.
    void Tap() {
        const float x = 270.0f;
        const float y = 1000.0f;
        Platform::Input::InjectDown(x, y);
        Frames(1);
        Platform::Input::InjectUp(x, y);
        Frames(1);
    }
    static bool Moving(const ChatCtrler* iSpeaker) {
        return iSpeaker->showChara || iSpeaker->hideChara || iSpeaker->changeChara || iSpeaker->showChat ||
               iSpeaker->retractChat || iSpeaker->IsInvoking();
    }
    // Steps until the player and both speakers are at rest; false when they never were.
    bool Settle(int iLimit = 600) {
        for (int i = 0; i < iLimit; ++i) {
            if (!drama->showing && !drama->play && !Moving(left) && !Moving(right)) return true;
            Frames(1);
        }
        return false;
    }
    static float X(const ChatCtrler* iSpeaker) { return iSpeaker->Chara->GetRect().Position().x; }
    static float BubbleScale(const ChatCtrler* iSpeaker) { return iSpeaker->Chat->GetRect().LocalScale().x; }
    static bool Greyed(const ChatCtrler* iSpeaker) { return iSpeaker->CharaImg->GetColor().r < 0.75f; }
    int BusyTexts() const {
        int count = 0;
        for (Platform::GameObject* child : panel->Children()) {
            if (auto* info = child->GetComponent<TextAnimator>(); info != nullptr && info->Content) {
                count += info->Content->GetText() == Velmont::CmnFuncForUI::GetGameString(129) ? 1 : 0;
            }
        }
        return count;
    }
    bool Played(const std::string& iClip) const {
        const auto& plays = Audio().Plays();
        return std::any_of(plays.begin(), plays.end(), [&](const auto& p) { return p.clip == iClip; });
    }
    void Begin(int iDrama) {
        panel->SetActive(true);
        drama->InitDrama(DramaConfigMgr::Instance().Get(iDrama), [this] { ++ended; });
    }
    // The speaker at rest on the screen with the line's text and picture.
    void ExpectSpeaking(const ChatCtrler* iSpeaker, int iChat) {
        const ChatConfig& chat = ChatConfigMgr::Instance().Get(iChat);
        EXPECT_FLOAT_EQ(X(iSpeaker), iSpeaker->showPosX);
        EXPECT_EQ(iSpeaker->PortraitName(), chat.Name());
        EXPECT_FALSE(Greyed(iSpeaker));
        EXPECT_FLOAT_EQ(BubbleScale(iSpeaker), 1.0f);
        EXPECT_EQ(iSpeaker->ChatContent->GetText(), DramaCtrler::LineText(chat));
        const ChatCtrler* other = iSpeaker == left ? right : left;
        EXPECT_GT(iSpeaker->GetGameObject()->SiblingIndex(), other->GetGameObject()->SiblingIndex())
            << "the speaker is drawn over the other one";
    }

    fs::path base;
    Platform::GameObject* panel = nullptr;
    DramaCtrler* drama = nullptr;
    ChatCtrler* left = nullptr;
    ChatCtrler* right = nullptr;
    int ended = 0;
};

TEST_F(DramaCtrlerTest, AShippedSceneBySidesPortraitsBubblesAndOneEnd) {
    Start();
    // Scene 3: Seraphine (lead), Morrow, Corvane (announced by a jingle), Seraphine.
    Begin(3);
    EXPECT_FLOAT_EQ(left->showPosX, 100.0f);   // half a 400-unit portrait at 0.5 px per unit
    EXPECT_FLOAT_EQ(right->hidePosX, 640.0f);  // off the right edge of 540 pixels
    ASSERT_TRUE(Settle());
    ExpectSpeaking(left, 100);
    EXPECT_NE(left->ChatContent->GetText().find("<color=#60CDFF>Anwen</color>"), std::string::npos);
    EXPECT_FLOAT_EQ(X(right), right->hidePosX);

    // A tap while the next portrait slides in is refused with the wait text and skips nothing.
    Tap();
    ASSERT_TRUE(right->showChara);
    const size_t left_lines = drama->allChats.size();
    Tap();
    EXPECT_EQ(BusyTexts(), 1);
    EXPECT_EQ(drama->allChats.size(), left_lines);
    ASSERT_TRUE(Settle());
    ExpectSpeaking(right, 101);
    EXPECT_TRUE(Greyed(left));
    EXPECT_FLOAT_EQ(BubbleScale(left), 0.0f);

    // A new speaker on the right: the bubble closes, Morrow leaves, Corvane comes in.
    Audio().ClearRecords();
    Tap();
    EXPECT_TRUE(Played("ShowBK"));
    float farthest = X(right);
    for (int i = 0; i < 600 && (drama->showing || Moving(right)); ++i) {
        Frames(1);
        farthest = std::max(farthest, X(right));
    }
    EXPECT_FLOAT_EQ(farthest, right->hidePosX) << "the old portrait leaves the screen first";
    ExpectSpeaking(right, 102);

    // The lead again: its portrait stays where it is and only its bubble opens.
    Tap();
    for (int i = 0; i < 600 && (drama->showing || Moving(left)); ++i) {
        EXPECT_FLOAT_EQ(X(left), left->showPosX);
        Frames(1);
    }
    ExpectSpeaking(left, 103);
    EXPECT_TRUE(Greyed(right));

    // No lines left: both leave; a tap while they go is refused; the callback runs once.
    Tap();
    Frames(6);
    EXPECT_EQ(ended, 0);
    Tap();
    EXPECT_GE(BusyTexts(), 1);
    for (int i = 0; i < 600 && ended == 0; ++i) Frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(X(left), left->hidePosX);
    EXPECT_FLOAT_EQ(X(right), right->hidePosX);
    Frames(120);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DramaCtrlerTest, TheSameSpeakerTwiceOnlyChangesTheBubbleText) {
    Start();
    Begin(1);  // Aldric, Aldric, Maelis, Aldric
    ASSERT_TRUE(Settle());
    ExpectSpeaking(left, 1);
    Tap();
    EXPECT_FALSE(left->showChara);
    EXPECT_FALSE(left->changeChara);
    ASSERT_TRUE(Settle());
    ExpectSpeaking(left, 2);
}

TEST_F(DramaCtrlerTest, APlayerNameHoldingMarkupStaysText) {
    Start();
    GameParameter::Instance().playerData.set_user_name("</color><size=400>X");
    Begin(3);
    ASSERT_TRUE(Settle());
    bool sawName = false;
    for (const Platform::RichTextRun& run : Platform::RichText::Parse(left->ChatContent->GetText())) {
        EXPECT_FALSE(run.size.has_value()) << "the name opened a size tag";
        if (run.text.find(U"X") != std::u32string::npos) {
            sawName = true;
            ASSERT_TRUE(run.color.has_value());
            EXPECT_EQ(*run.color, (Platform::TextRgba{0x60, 0xCD, 0xFF, 0xFF})) << "the whole name is in the name colour";
        }
        if (run.text.find(U"Welcome") != std::u32string::npos || run.text.find(U"帷幕") != std::u32string::npos) {
            EXPECT_FALSE(run.color.has_value()) << "the colour leaks into the rest of the line";
        }
    }
    EXPECT_TRUE(sawName);
}

TEST_F(DramaCtrlerTest, VideosPlayOnTheNextTapAndTheSceneGoesOnWhenTheyClose) {
    // Scene 3 again, with a video on its second and last lines and a missing one on its third.
    Start(AssetsWithVideos({{101, "SceneVideo"}, {102, "NoSuchVideo"}, {103, "SceneVideo"}}));
    Begin(3);
    ASSERT_TRUE(Settle());
    Tap();
    ASSERT_TRUE(Settle());
    ExpectSpeaking(right, 101);
    EXPECT_EQ(drama->chatVedio, "SceneVideo");
    Platform::GameObject* video = drama->videoPanel.Get();
    EXPECT_FALSE(video->ActiveSelf());

    Tap();
    EXPECT_TRUE(drama->play);
    EXPECT_TRUE(video->ActiveSelf());
    EXPECT_EQ(video->SiblingIndex(), panel->ChildCount() - 1) << "the video is drawn over the portraits";
    Frames(24);  // the panel is open
    EXPECT_FALSE(drama->showing);
    Tap();
    EXPECT_GE(BusyTexts(), 1) << "a tap while the video plays does not replay it";
    float shown = 0.0f;
    bool pictured = false;
    for (int i = 0; i < 600 && video->ActiveSelf(); ++i) {
        shown = std::max(shown, drama->progress->Mask->GetRect().Width());
        pictured = pictured || drama->videoImg->GetTexture() != nullptr;
        Frames(1);
    }
    EXPECT_FALSE(video->ActiveSelf());
    EXPECT_GT(shown, 600.0f) << "the progress bar follows the video";
    EXPECT_TRUE(pictured) << "the video's pictures reach the screen";
    // Closed, the next line followed at once; its video names nothing, so the next tap goes on.
    ASSERT_TRUE(Settle());
    ExpectSpeaking(right, 102);
    Tap();
    EXPECT_FALSE(drama->play);
    EXPECT_FALSE(errors.empty()) << "the missing video is logged";
    ASSERT_TRUE(Settle());
    ExpectSpeaking(left, 103);

    // The last line's video: when it closes the scene ends.
    Tap();
    EXPECT_TRUE(drama->play);
    for (int i = 0; i < 1200 && ended == 0; ++i) Frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(DramaCtrlerTest, ASceneWithoutCallbackEndsQuietly) {
    Start();
    panel->SetActive(true);
    drama->InitDrama(DramaConfigMgr::Instance().Get(101), nullptr);  // one line
    ASSERT_TRUE(Settle());
    Tap();
    Frames(60);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// One line of scene 3 at the full design size, in a script of each family, saved under the build
// folder and checked by regions: the portrait on the left, the bubble above it with light text on
// dark, the player's name in its colour, the rest of the screen dimmed.
TEST_F(DramaCtrlerTest, ALineDrawsInChineseRussianAndEnglish) {
    const fs::path folder = fs::path(VELMONT_STANDINS).parent_path() / "screenshots";
    fs::create_directories(folder);
    const std::vector<std::pair<proto::Language, std::string>> languages{
        {proto::SL_SChinese, "zh"}, {proto::SL_E_Yu, "ru"}, {proto::SL_English, "en"}};
    for (const auto& [language, tag] : languages) {
        SCOPED_TRACE(tag);
        Start(VELMONT_ASSETS, 1080, 2160);
        GameParameter::Instance().playerData.set_language(language);
        Begin(3);
        ASSERT_TRUE(Settle());
        const fs::path file = folder / ("DramaLine_" + tag + ".png");
        Platform::App::SaveFramePNG(file, 0.5f);
        PlatformTest::Picture picture(file, 0.5f);
        ASSERT_TRUE(picture.Loaded());

        // The bubble: 960 x 330 units from x 60 at y 620 (units are pixels here).
        const Platform::RectF bubble{60.0f, 620.0f, 960.0f, 330.0f};
        const int area = static_cast<int>(bubble.width * bubble.height * 0.25f);
        const int fill = picture.Count(bubble, [](Platform::Color c) {
            return PlatformTest::SameColor(c, {0x1C / 255.0f, 0x25 / 255.0f, 0x30 / 255.0f, 1.0f}, 0.03f);
        });
        const int ink = picture.Count(bubble, [](Platform::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.7f; });
        const int name = picture.Count(bubble, [](Platform::Color c) { return c.b > 0.8f && c.r < 0.6f && c.g > 0.6f; });
        EXPECT_GT(fill, area / 2) << "the bubble is drawn";
        EXPECT_GT(ink, area / 200) << "the line is written in the bubble";
        EXPECT_GT(name, 50) << "the player's name in its colour";
        // The text stays inside the bubble: nothing light in the dimmed area above it.
        const int above = picture.Count({60.0f, 960.0f, 960.0f, 400.0f}, [](Platform::Color c) { return c.r > 0.5f; });
        EXPECT_EQ(above, 0) << "nothing spills over the top of the bubble";
        const int portrait = picture.Count({20.0f, 40.0f, 360.0f, 520.0f},
                                           [](Platform::Color c) { return c.r + c.g + c.b > 0.6f; });
        // A bust cut out of its box: a tenth of the box is lit.
        EXPECT_GT(portrait, 360 * 520 / 10) << "the lead's portrait at the bottom left";
        Platform::App::Shutdown();
    }
}

}  // namespace
