// The confirm box from its template: set up by CreateConfirmBox, answered by its buttons once,
// closed after either answer, and legible in the game's scripts.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Platform/Core/Handle.h"
#include "Platform/Core/Templates.h"
#include "Platform/UI/Picture.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/ConfirmBoxCtrler.h"
#include "WidgetFixture.h"

namespace WidgetTest {
namespace {

namespace Cmn = Velmont::CmnFuncForUI;
using Platform::Handle;

// Opens confirm boxes through CreateConfirmBox under one panel, answers them, and checks the
// callbacks, the sounds and what stays behind. Open passes two lambdas that add to the fixture's
// confirms and cancels, and Box then finds the result as the panel's last child, so a test calls
// Open before Box. Some tests press real buttons through Click, while others call the controller's
// handlers directly to control what happens between two answers. The last test renders the box in
// three languages and checks the saved picture by regions.
class ConfirmBoxTest : public WidgetFixture {
protected:
    void SetUp() override {
        // The base goes first because the canvas used on the next line is its own.
        WidgetFixture::SetUp();
        panel = Platform::GameObject::Create("Panel", canvas);
        // The panel fills the canvas, so a box laid out under it can reach the screen corner that
        // the first test probes.
        panel->GetRect().StretchToParent();
        player = panel->AddComponent<Platform::AudioSource>();
    }
    // The box CreateConfirmBox made last under the panel, or nullptr.
    ConfirmBoxCtrler* Box() const {
        // Without this guard an empty panel would ask for child -1. The result is also nullptr
        // when the last child has no controller.
        if (panel->ChildCount() == 0) return nullptr;
        return panel->GetChild(panel->ChildCount() - 1)->GetComponent<ConfirmBoxCtrler>();
    }
    void Open(const Platform::TemplateRef& iBox = {}) {
        // The lambdas capture the fixture, not locals, so an answer given after Open has returned
        // still has counters to write to.
        Cmn::CreateConfirmBox(iBox, panel, "Leave the stage?", [this] { ++confirms; }, [this] { ++cancels; }, player);
    }

    Platform::GameObject* panel = nullptr;
    Platform::AudioSource* player = nullptr;
    int confirms = 0;
    int cancels = 0;
};

TEST_F(ConfirmBoxTest, TheTemplateMakesACentredBoxWithTheQuestionAndTheButtonsSounds) {
    Open();
    ConfirmBoxCtrler* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetGameObject()->Name(), "ConfirmBox");
    EXPECT_EQ(box->Info->GetText(), "Leave the stage?");
    EXPECT_EQ(box->GetRect().LocalPosition(), (Platform::Vec3{0, 0, 0}));
    EXPECT_EQ(box->GetRect().LocalScale(), (Platform::Vec3{1, 1, 1}));
    ASSERT_TRUE(box->BtnConfirm);
    ASSERT_TRUE(box->BtnCancel);
    EXPECT_EQ(box->BtnConfirm->AudioPlayer.Get(), player);
    EXPECT_EQ(box->BtnCancel->AudioPlayer.Get(), player);
    // The blocker covers the screen.
    Frames(1);
    // A point 5 pixels in from the corner lies far outside the centred panel, so hitting the box's
    // own object shows that taps can't reach what is behind it.
    EXPECT_EQ(Platform::Input::Raycast({5.0f, 5.0f}), box->GetGameObject());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ConfirmBoxTest, EachButtonAnswersOnceAndClosesTheBox) {
    struct Case {
        const char* button;
        int confirms;
        int cancels;
    };
    for (const Case c : {Case{"BtnConfirm", 1, 0}, Case{"BtnCancel", 0, 1}}) {
        SCOPED_TRACE(c.button);
        // Both rows share one fixture, so without the reset the cancel row would still see the
        // confirm row's 1.
        confirms = cancels = 0;
        Open();
        ConfirmBoxCtrler* box = Box();
        ASSERT_NE(box, nullptr);
        // The handle turns false once the object is destroyed. The raw box and button pointers
        // can't tell, so they are not used after the click.
        Handle<Platform::GameObject> alive(box->GetGameObject());
        Platform::GameObject* button = box->GetGameObject()->FindDescendant(c.button);
        ASSERT_NE(button, nullptr);
        Frames(1);
        // Drops anything recorded earlier, because the clip list below is compared whole and in
        // order.
        Audio().ClearRecords();
        Click(button);
        EXPECT_EQ(confirms, c.confirms);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_FALSE(alive);
        EXPECT_EQ(panel->ChildCount(), 0);
        // The button's own sounds went to the player the box was given.
        EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"BtnPress", "BtnUp"}));
    }
}

TEST_F(ConfirmBoxTest, OnlyTheFirstAnswerCounts) {
    // Both buttons tapped in one frame, before the box is gone.
    Open();
    ConfirmBoxCtrler* box = Box();
    ASSERT_NE(box, nullptr);
    // The handlers are called directly with no frame between them, which puts three answers on one
    // box. The first cancel makes the counts 1 and 0, and the later two must leave them so.
    box->OnClickCancel();
    box->OnClickConfirm();
    box->OnClickCancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 0);
    Frames(1);
    EXPECT_EQ(panel->ChildCount(), 0);
}

TEST_F(ConfirmBoxTest, AMissingCallbackStillCloses) {
    Cmn::CreateConfirmBox({}, panel, "?", nullptr, nullptr, nullptr);
    ConfirmBoxCtrler* box = Box();
    ASSERT_NE(box, nullptr);
    Handle<Platform::GameObject> alive(box->GetGameObject());
    Frames(1);
    Click(box->GetGameObject()->FindDescendant("BtnCancel"));
    EXPECT_FALSE(alive);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ConfirmBoxTest, ACallbackThatThrowsStillClosesTheBox) {
    // Only the confirm callback is set, and it throws, so closing can't depend on the callback
    // returning normally.
    Cmn::CreateConfirmBox({}, panel, "?", [] { throw std::runtime_error("stage gone"); }, nullptr, nullptr);
    ConfirmBoxCtrler* box = Box();
    ASSERT_NE(box, nullptr);
    Handle<Platform::GameObject> alive(box->GetGameObject());
    // The exception must reach the caller, and the box must already count as destroyed without
    // another frame.
    EXPECT_THROW(box->OnClickConfirm(), std::runtime_error);
    EXPECT_FALSE(alive);
}

TEST_F(ConfirmBoxTest, TheCallersOwnBoxIsCopiedAndAGoneOneFallsBackToOurs) {
    // A box kept in the scene, hidden, as the menu keeps its own.
    Platform::GameObject* own = Platform::Instantiate(std::string_view("Prefabs/Common/ConfirmBox"), canvas);
    // The new name tells a copy of this object from a box made from the shared template, which is
    // called "ConfirmBox".
    own->SetName("MenuConfirmBox");
    own->SetActive(false);
    Platform::TemplateRef ref;
    ref.object = own;
    Open(ref);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->GetGameObject()->Name(), "MenuConfirmBox");
    Platform::Destroy(Box()->GetGameObject());

    Platform::Destroy(own);
    // The same ref is used again on purpose: its object has just been destroyed, so the box must
    // now come from the template.
    Open(ref);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->GetGameObject()->Name(), "ConfirmBox");
    Platform::Destroy(Box()->GetGameObject());

    // A path that names nothing is as good as gone.
    Platform::TemplateRef lost;
    lost.path = "Prefabs/Common/NoSuchBox";
    Open(lost);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->GetGameObject()->Name(), "ConfirmBox");
}

TEST_F(ConfirmBoxTest, ABoxWithoutItsControllerIsRefusedAndLeavesNothing) {
    Platform::GameObject* plain = Platform::GameObject::Create("NotABox", canvas);
    Platform::TemplateRef ref;
    ref.object = plain;
    // The object exists, so there is no fallback as for a gone one; lacking the controller is an
    // error. The frame that follows lets any destroyed copy leave the panel before the children
    // are counted.
    EXPECT_THROW(Open(ref), std::runtime_error);
    Frames(1);
    EXPECT_EQ(panel->ChildCount(), 0);
}

// --- The picture, in three scripts (kept in the build folder's screens/ for review)

TEST_F(ConfirmBoxTest, LegibleInChineseRussianAndEnglish) {
    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screens";
    std::filesystem::create_directories(folder);
    const Platform::Color inner{0x23 / 255.0f, 0x28 / 255.0f, 0x34 / 255.0f};
    const Platform::Color green{0x3F / 255.0f, 0x8F / 255.0f, 0x52 / 255.0f};
    const Platform::Color red{0xA3 / 255.0f, 0x3E / 255.0f, 0x3E / 255.0f};
    // Design units to screen pixels, from the screen centre.
    auto area = [](float iX, float iY, float iW, float iH) {
        return Platform::RectF{kScreenWidth / 2.0f + (iX - iW / 2) * kScale,
                               kScreenHeight / 2.0f + (iY - iH / 2) * kScale, iW * kScale, iH * kScale};
    };
    // The limits keep out the dimmed backdrop, the panel's face and both button fills; the green,
    // for one, has a red part of only 0.56.
    auto light = [](Platform::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.75f; };
    struct Case {
        proto::Language language;
        const char* file;
    };
    for (const Case c : {Case{proto::SL_SChinese, "ConfirmBox_zh.png"}, Case{proto::SL_E_Yu, "ConfirmBox_ru.png"},
                         Case{proto::SL_English, "ConfirmBox_en.png"}}) {
        SCOPED_TRACE(c.file);
        // Set before GetGameString below, so that the question is fetched in this row's language.
        Record().set_language(c.language);
        Platform::Image* backdrop = Block("Backdrop", canvas, {}, {1080.0f, 2160.0f})->GetComponent<Platform::Image>();
        backdrop->SetColor({0.9f, 0.9f, 0.9f});
        // As first sibling the backdrop is drawn behind the panel, where the box can dim it.
        backdrop->GetGameObject()->SetAsFirstSibling();
        Cmn::CreateConfirmBox({}, panel, Cmn::GetGameString(114), nullptr, nullptr, nullptr);
        Frames(2);
        const std::filesystem::path file = folder / c.file;
        Platform::App::SaveFramePNG(file, 1.0f);
        PlatformTest::Picture picture(file, 1.0f);
        ASSERT_TRUE(picture.Loaded());
        // The backdrop shows dimmed around the panel.
        const Platform::Color dimmed = picture.At(20.0f, 20.0f);
        // The 0.9 grey must end between 0.1 and 0.4: brighter would mean no dimming, darker a
        // blocker that hides the scene.
        EXPECT_LT(dimmed.r, 0.4f);
        EXPECT_GT(dimmed.r, 0.1f);
        // The panel's face, the question in light glyphs in its upper part, the two buttons below.
        EXPECT_TRUE(PlatformTest::Near(picture.At(kScreenWidth / 2.0f - 200.0f, kScreenHeight / 2.0f - 10.0f), inner));
        const Platform::RectF question = area(0, 110, 760, 240);
        EXPECT_GT(picture.Count(question, light), 150);
        const Platform::RectF confirm = area(-200, -150, 300, 120);
        const Platform::RectF cancel = area(200, -150, 300, 120);
        EXPECT_GT(picture.Count(confirm, [&](Platform::Color p) { return PlatformTest::SameColor(p, green); }), 600);
        EXPECT_GT(picture.Count(cancel, [&](Platform::Color p) { return PlatformTest::SameColor(p, red); }), 600);
        // Each button carries its white sign.
        EXPECT_GT(picture.Count(confirm, light), 20);
        EXPECT_GT(picture.Count(cancel, light), 20);
        // The next row draws on the same canvas, so this box and backdrop must be gone before its
        // picture is taken.
        Platform::DestroyChildren(panel);
        Platform::Destroy(backdrop->GetGameObject());
        Frames(1);
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace WidgetTest
