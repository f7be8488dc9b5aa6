// The shipped player card: level titles, experience numbers, bar and floating gains, the head
// picture list, and renaming, each checked against the save file where it saves.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Animetor/AnimetorFixture.h"
#include "Config/ConfigTables.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Input/Input.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/Text/RichText.h"
#include "Platform/Text/Utf8.h"
#include "Platform/App/App.h"
#include "Platform/UI/Picture.h"
#include "UIFrame/Animetor/TextAnimator.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/HeadObj.h"
#include "UIFrame/Common/UserInfoCtrler.h"

namespace {

// Runs the card from its shipped layout against the shared player record. A test changes the
// record or acts on the card, then compares three places: the record in memory, the widgets, and
// the save file read back from disk.
class UserInfoCtrlerTest : public AnimetorTest::AnimetorFixture {
protected:
    void SetUp() override {
        AnimetorFixture::SetUp();
        Velmont::ConfigTables::InitAll();
        // Errors and all other lines are kept apart, so one test can look for a certain message
        // and another can demand that no error was logged.
        Platform::Log::SetSink([this](Platform::Log::Level iLevel, std::string_view iLine) {
            (iLevel == Platform::Log::Level::Error ? errors : infos).emplace_back(iLine);
        });
        // A reference to the one shared record, filled before the card is made because
        // InitUserInfo shows what it finds there. Level 9, 3 points and head picture 3 are the
        // starting values the tests count on.
        proto::UserData& data = GameParameter::Instance().playerData;
        data.set_user_lv(9);
        data.set_user_exp(3);
        data.set_user_head("3");
        data.set_user_name("Anwen");
        card = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/Common/UserInfo"), canvas);
        ASSERT_NE(card, nullptr);
        info = card->GetComponent<UserInfoCtrler>();
        ASSERT_NE(info, nullptr);
        info->InitUserInfo();
        Frames(1);
    }

    static proto::UserData Saved(const std::filesystem::path& iFile) { return UITest::ReadSaveFile(iFile); }
    // The file is read anew on each call, so the result is what has reached the disk and not what
    // is held in memory.
    proto::UserData Saved() const { return Saved(dataEnv.SaveFile()); }

    HeadObj* Head(int iIndex) const { return info->HeadList->GetChild(iIndex)->GetComponent<HeadObj>(); }
    static bool Marked(const HeadObj* iHead) { return iHead->OnSelImg->ActiveSelf(); }
    // Press and release get a frame each, so the card sees them as two separate events at the
    // object's own position.
    static void Tap(const Platform::GameObject* iObject) {
        const Platform::Vec3 at = iObject->GetRect().Position();
        Platform::Input::InjectDown(at.x, at.y);
        Frames(1);
        Platform::Input::InjectUp(at.x, at.y);
        Frames(1);
    }
    // What the name shows: the visible characters and whether any markup took effect.
    struct Shown {
        std::u32string visible;
        bool styled = false;
    };
    // Parses the text as the label would and gathers the visible characters of all runs. The word
    // joiner U+2060 is left out because it shows nothing; without that, an escaped name would
    // never equal the saved one.
    static Shown Show(const std::string& iText) {
        Shown out;
        for (const Platform::RichTextRun& run : Platform::RichText::Parse(iText)) {
            out.styled = out.styled || run.size.has_value() || run.color.has_value();
            for (char32_t c : run.text) {
                if (c != U'\u2060') out.visible.push_back(c);
            }
        }
        return out;
    }

    Platform::GameObject* card = nullptr;
    UserInfoCtrler* info = nullptr;
    std::vector<std::string> infos;
};

TEST_F(UserInfoCtrlerTest, LevelTitlesFollowTheThresholds) {
    // The pairs sit on both sides of several steps: 7 and 8, 14 and 15, 71 and 72. Level 0 shares
    // the first title with level 1, and levels past the last step, such as 90, keep the last
    // title.
    const std::vector<std::pair<uint32_t, int>> cases{{0, 10000},  {1, 10000},  {7, 10000},  {8, 10001},
                                                       {14, 10001}, {15, 10002}, {21, 10003}, {27, 10004},
                                                       {52, 10010}, {71, 10018}, {72, 10019}, {90, 10019}};
    for (const auto& [level, id] : cases) {
        SCOPED_TRACE(level);
        EXPECT_EQ(UserInfoCtrler::TitleTextId(level), id);
        // RefreshLv takes the level from the record, so the record has to change first.
        GameParameter::Instance().playerData.set_user_lv(level);
        info->RefreshLv(false);
        EXPECT_EQ(info->UserTitle->GetText(), Velmont::CmnFuncForUI::GetGameString(id));
        EXPECT_EQ(info->UserLv->GetText(), "Lv " + std::to_string(level));
    }
}

TEST_F(UserInfoCtrlerTest, TheCardShowsTheRecordAndMarksItsHeadPicture) {
    EXPECT_EQ(info->UserName->GetText(), "Anwen");
    EXPECT_EQ(info->UserLv->GetText(), "Lv 9");
    EXPECT_EQ(info->UserTitle->GetText(), Velmont::CmnFuncForUI::GetGameString(10001));
    // 1.2^9 = 5.16: the maximum is shown rounded.
    EXPECT_EQ(info->UserExp->GetText(), "3/5");
    // The bar uses the unrounded maximum: 654 * 3 / 5.16 is about 380 units. Dividing by the 5
    // shown in the text would give about 392, well outside the tolerance of 0.5.
    EXPECT_NEAR(info->ExpBar->Mask->GetRect().Width(), 654.0f * 3.0f / 5.16f, 0.5f);
    ASSERT_EQ(info->HeadList->ChildCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Head(i)->PictureName(), std::to_string(i));
        // The record's head "3" is matched by picture name, and as the names equal the positions
        // in the list, only index 3 may carry the mark.
        EXPECT_EQ(Marked(Head(i)), i == 3) << i;
    }
    EXPECT_EQ(info->onSelHead.Get(), Head(3));
    EXPECT_EQ(info->HeadImg->GetSprite()->Name(), "3");
    // Filled again, the list is not doubled.
    info->InitUserInfo();
    Frames(1);
    EXPECT_EQ(info->HeadList->ChildCount(), 8);
}

// A tap has to move the mark, change the large picture and write the choice to disk, all without a
// further call from the test.
TEST_F(UserInfoCtrlerTest, TappingAHeadPictureMovesTheMarkAndSavesIt) {
    Tap(Head(5)->GetGameObject());
    EXPECT_TRUE(Marked(Head(5)));
    EXPECT_FALSE(Marked(Head(3)));
    EXPECT_EQ(info->HeadImg->GetSprite()->Name(), "5");
    EXPECT_EQ(Saved().user_head(), "5");
    EXPECT_NE(std::find(infos.begin(), infos.end(), "!"), infos.end()) << "the click logs \"!\"";

    // Payloads without a head choice first change nothing and save nothing.
    std::filesystem::remove(dataEnv.SaveFile());
    Platform::Component* notAHead = info;
    // In turn: nothing at all, a number, a component that isn't a head, and a real head in second
    // place. The last shows that only the first value is looked at.
    for (const auto& paras : std::vector<std::vector<Velmont::CmnFuncForUI::Para>>{
             {}, {int32_t{2}}, {notAHead}, {std::string("1"), static_cast<Platform::Component*>(Head(1))}}) {
        info->OnSelHeadImg(paras);
    }
    EXPECT_TRUE(Marked(Head(5)));
    EXPECT_EQ(GameParameter::Instance().playerData.user_head(), "5");
    EXPECT_FALSE(std::filesystem::exists(dataEnv.SaveFile()));
}

// GetUserExp changes and saves the record, and the two refreshes then draw it. They come second
// because they show what the record holds at that moment.
TEST_F(UserInfoCtrlerTest, ExperienceGainsFillTheBarAndFloatAGain) {
    proto::UserData& data = GameParameter::Instance().playerData;
    data.set_user_lv(1);
    data.set_user_exp(0);
    // 1.2 for level 1 and 1.44 for level 2: 3 points give two levels and 0.36 left, kept as 0.
    EXPECT_TRUE(GameParameter::Instance().GetUserExp(3));
    EXPECT_EQ(data.user_lv(), 3u);
    info->RefreshLv(true);
    info->RefreshExp(3);
    EXPECT_EQ(info->UserLv->GetText(), "Lv 3");
    EXPECT_EQ(info->UserExp->GetText(), std::to_string(data.user_exp()) + "/2");
    // The maximum for level 3 is 1.2^3 = 1.728, shown as 2. With no points left over, the bar's
    // mask has no width.
    EXPECT_NEAR(info->ExpBar->Mask->GetRect().Width(), 654.0f * static_cast<float>(data.user_exp()) / 1.728f, 0.5f);
    EXPECT_EQ(Saved().user_lv(), 3u);

    TextAnimator* gain = nullptr;
    // The gain is found by its TextAnimator among the card's direct children. Inactive ones are
    // passed over, since only a visible text counts as floating.
    for (Platform::GameObject* child : card->Children()) {
        if (auto* animator = child->GetComponent<TextAnimator>(); animator != nullptr && child->ActiveSelf()) gain = animator;
    }
    ASSERT_NE(gain, nullptr) << "a floating gain under the card";
    EXPECT_EQ(gain->Content->GetText(), "+3");
    const Platform::Vec3 bar = info->ExpBar->GetRect().Position();
    // The gain starts 130 design units to the right of the bar, turned into pixels by the canvas
    // scale, and is measured before any frame can move it.
    EXPECT_NEAR(gain->GetRect().Position().x, bar.x + 130.0f * CanvasCtrler::ScaleRate(), 0.01f);
    Frames(8);
    EXPECT_GT(info->UserLv->GetRect().LocalScale().x, 1.0f) << "the level pops";
    // The object is expected to be destroyed during the next frames, so its end is watched through
    // a handle and gain isn't used again.
    Platform::Handle<Platform::GameObject> floating(gain->GetGameObject());
    Frames(100);  // 1.6 s
    EXPECT_FALSE(floating) << "the gain is gone after 1.5 s";
    EXPECT_FLOAT_EQ(info->UserLv->GetRect().LocalScale().x, 1.0f);

    // No gain text for 0.
    const int children = card->ChildCount();
    info->RefreshExp(0);
    EXPECT_EQ(card->ChildCount(), children);
}

// What is typed is cleaned, stored and saved as plain text, and only the label gets an escaped
// form. Tags thus stay in the saved name letter for letter but have no effect on the card.
TEST_F(UserInfoCtrlerTest, RenamingCleansTheNameSavesItAndShowsItAsText) {
    struct Case {
        std::string typed;
        std::string saved;
    };
    // Control and invisible characters and broken bytes are dropped, not replaced by a space. The
    // limit is 16 characters, not bytes: the Chinese name keeps 16 of them, 48 bytes. Spaces are
    // trimmed after the cut too, or "Ann" would keep the 13 spaces that fit within the limit. A
    // name with nothing left becomes "<Unnamed>".
    const std::vector<Case> cases{
        {"Ser Anwen", "Ser Anwen"},
        {"", "<Unnamed>"},
        {" \t\n ", "<Unnamed>"},
        {"  Bad\nName\x01\x7f  ", "BadName"},
        {"\u202Eevil\u200B", "evil"},
        {"AbcdefghijKLMNOPqrstuvwxyz", "AbcdefghijKLMNOP"},
        {"灰烬玫瑰骑士团的指挥官大人阁下您好呀", "灰烬玫瑰骑士团的指挥官大人阁下您"},
        {"Ann                 x", "Ann"},
        {"<size=9>B</size>", "<size=9>B</size>"},
        {"</color>Red", "</color>Red"},
        {"<color=#FF0000>R", "<color=#FF0000>R"},
        {"\xff\xfeRaw", "Raw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The sound records are emptied for every case, so the single play expected below belongs
        // to this rename alone.
        Audio().ClearRecords();
        info->OnEditUserName(c.typed);
        EXPECT_EQ(GameParameter::Instance().playerData.user_name(), c.saved);
        EXPECT_EQ(Saved().user_name(), c.saved);
        const Shown shown = Show(info->UserName->GetText());
        EXPECT_FALSE(shown.styled) << "a name never carries markup into the card";
        EXPECT_EQ(shown.visible, Platform::Utf8::Decode(c.saved));
        ASSERT_EQ(Audio().Plays().size(), 1u);
        EXPECT_EQ(Audio().Plays().front().clip, "EditName");
    }
    // The text after << is only evaluated when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Plain and escaped forms are measured in the same label with the same font, so equal widths mean
// that whatever the escape adds takes no room. The samples cover one bracket, two in a row and
// several within a word.
TEST_F(UserInfoCtrlerTest, TheMarkupEscapeIsInvisible) {
    Platform::Text* text = info->UserName.Get();
    for (const std::string& name : {std::string("<Unnamed>"), std::string("<<灰烬>"), std::string("a<b<c")}) {
        SCOPED_TRACE(name);
        text->SetText(name);
        const float plain = text->PreferredWidth();
        text->SetText(UserInfoCtrler::EscapeMarkup(name));
        EXPECT_FLOAT_EQ(text->PreferredWidth(), plain);
    }
}

TEST_F(UserInfoCtrlerTest, TheNameFieldStartsFromTheNameAndCommitsOnEnter) {
    Platform::InputField* field = info->NameInputer.Get();
    EXPECT_EQ(field->CharacterLimit(), static_cast<int>(UserInfoCtrler::kMaxNameLength));
    Tap(field->GetGameObject());
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "Anwen");
    // Five steps back remove exactly the five letters of "Anwen". The word joiner typed after the
    // new name must be gone from the saved one.
    for (int i = 0; i < 5; ++i) field->Backspace();
    field->TypeText("Corin\u2060");
    EXPECT_FALSE(info->UserName->Enabled()) << "the typed text shows in place of the name";
    field->Submit();
    Frames(1);
    EXPECT_EQ(Saved().user_name(), "Corin");
    EXPECT_EQ(info->UserName->GetText(), "Corin");
    EXPECT_TRUE(info->UserName->Enabled());
    // Label and field text take turns: during the edit only the typed text shows, and afterwards
    // only the label, so they never overlap.
    EXPECT_FALSE(field->TextComponent()->Enabled());

    // An edit given up keeps the name.
    Tap(field->GetGameObject());
    ASSERT_TRUE(field->IsFocused());
    // The letters are added to the field but not submitted, and Cancel must leave record, file and
    // label as they were.
    field->TypeText("zz");
    field->Cancel();
    Frames(1);
    EXPECT_EQ(GameParameter::Instance().playerData.user_name(), "Corin");
    EXPECT_EQ(Saved().user_name(), "Corin");
    EXPECT_EQ(info->UserName->GetText(), "Corin");
}

// The card at the top of the screen, saved under the build folder: its name, level and numbers in
// light text, the bar filled to its share, the chosen head picture framed.
TEST_F(UserInfoCtrlerTest, CardPicture) {
    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "UserInfo.png";
    Platform::App::SaveFramePNG(file, 1.0f);
    PlatformTest::Picture picture(file, 1.0f);
    ASSERT_TRUE(picture.Loaded());
    auto light = [](Platform::Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; };
    for (const Platform::Text* text : {info->UserName.Get(), info->UserExp.Get()}) {
        const Platform::Vec3 at = text->GetRect().Position();
        // The strip begins at the text's position and reaches 120 pixels right and 20 down. More
        // than 20 light pixels are enough to show that something was written there.
        EXPECT_GT(picture.Count({at.x, at.y - 20.0f, 120.0f, 20.0f}, light), 20) << text->GetText();
    }
    const Platform::Vec3 bar = info->ExpBar->GetRect().Position();
    auto green = [](Platform::Color c) { return c.g > 0.75f && c.r < 0.6f && c.b < 0.45f; };
    // At least four fifths of the strip from 5 to 155 pixels must be green, and from 200 to 300
    // nothing may be. Together they place the end of the fill between 155 and 200 without tying
    // the test to an exact edge.
    EXPECT_GT(picture.Count({bar.x + 5.0f, bar.y - 4.0f, 150.0f, 8.0f}, green), 150 * 8 * 8 / 10) << "the filled part";
    EXPECT_EQ(picture.Count({bar.x + 200.0f, bar.y - 4.0f, 100.0f, 8.0f}, green), 0) << "the rest of the bar";
    const Platform::Vec3 chosen = Head(3)->GetRect().Position();
    auto gold = [](Platform::Color c) { return c.r > 0.9f && c.g > 0.7f && c.b < 0.4f; };
    EXPECT_GT(picture.Count({chosen.x - 28.0f, chosen.y - 28.0f, 56.0f, 56.0f}, gold), 20) << "the chosen head's frame";
    const Platform::Vec3 other = Head(4)->GetRect().Position();
    // The neighbouring picture is searched with the same 56 pixel square around its centre, so the
    // gold can't be part of every head and the chosen frame doesn't spill over.
    EXPECT_EQ(picture.Count({other.x - 28.0f, other.y - 28.0f, 56.0f, 56.0f}, gold), 0);
}

}  // namespace
