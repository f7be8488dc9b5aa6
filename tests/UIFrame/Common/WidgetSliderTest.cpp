// The notched volume slider, saving to the player record; the progress bar; the horizontal
// handle.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Platform/UI/Text.h"
#include "UIFrame/Common/BarCtrler.h"
#include "UIFrame/Common/HorCtrler.h"
#include "UIFrame/Common/ShabiCtrler.h"
#include "UIFrame/Common/ShabiObj.h"
#include "WidgetFixture.h"

namespace WidgetTest {
namespace {

using Platform::Vec3;

// Moves a volume slider along six notches, by value and by pointer, and checks its handle, label,
// sound and the volume written to the player record. A notch is chosen first, which sets posNow,
// and the setters then save posNow as one of the three volumes. To prove a save, the test drops
// the singletons and reads the record again. The tests at the end use the plain fixture and check
// how a progress bar and a horizontal handle turn a rate or a pointer position into a size or
// place kept within the bar.
class WidgetSliderTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Platform::GameObject* root = Platform::GameObject::Create("MainVol", canvas);
        root->GetRect().SetSize({800.0f, 100.0f});
        slider = root->AddComponent<ShabiCtrler>();
        // Notches 0, 20, .. 100, 150 units apart; the last two sit in a group of their own.
        Platform::GameObject* group = Platform::GameObject::Create("High", root);
        for (int i = 0; i <= 5; ++i) {
            // Notches 4 and 5, with the values 80 and 100, hang one level deeper, so a search
            // through the root's direct children alone would miss them.
            Platform::GameObject* parent = i >= 4 ? group : root;
            Platform::GameObject* notch =
                Block("Notch" + std::to_string(i), parent, {-375.0f + 150.0f * i, 0.0f}, {60, 60});
            auto* obj = notch->AddComponent<ShabiObj>();
            obj->Value = i * 20;
            // The notch needs its slider as well: the pointer lands on the notch, but the handle,
            // the label and the value belong to the controller.
            obj->Ctrler = slider;
            notches.push_back(obj);
        }
        Platform::GameObject* hander = Platform::GameObject::Create("Hander", root);
        slider->Hander = hander;
        slider->ValueNow = Platform::GameObject::Create("Value", root)->AddComponent<Platform::Text>();
        auto* player = root->AddComponent<Platform::AudioSource>();
        player->SetClip(Tone("click"));
        slider->Player = player;
    }
    // The position on the screen, because handle and notches can have different parents and their
    // local positions would not compare.
    Vec3 HanderAt() const { return slider->Hander->GetRect().Position(); }

    ShabiCtrler* slider = nullptr;
    std::vector<ShabiObj*> notches;
};

TEST_F(WidgetSliderTest, ASavedValueMovesTheHandleSilently) {
    // 100 is carried by the last notch, inside the group, so this also covers finding a nested
    // one.
    slider->ActiveSBObj(100);
    EXPECT_EQ(HanderAt(), notches[5]->GetRect().Position());
    EXPECT_EQ(slider->posNow, 100);
    EXPECT_EQ(slider->ValueNow->GetText(), "100");
    EXPECT_TRUE(Audio().Plays().empty());

    // The first notch carrying the value wins.
    notches[3]->Value = 40;
    // Notches 2 and 3 both carry 40 now; the handle must go to notch 2.
    slider->ActiveSBObj(40);
    EXPECT_EQ(HanderAt(), notches[2]->GetRect().Position());

    // A value no notch carries leaves everything as it was.
    slider->ActiveSBObj(55);
    EXPECT_EQ(HanderAt(), notches[2]->GetRect().Position());
    EXPECT_EQ(slider->posNow, 40);
    EXPECT_EQ(slider->ValueNow->GetText(), "40");
}

TEST_F(WidgetSliderTest, NotchesAnswerThePointerOnlyWhileTheHandleIsHeld) {
    slider->ActiveSBObj(0);
    Frames(1);
    // The handle is not held, so pressing the notch of 60 must change neither value nor sound.
    Press(notches[3]->GetGameObject());
    Release(notches[3]->GetGameObject());
    EXPECT_EQ(slider->posNow, 0);
    EXPECT_TRUE(Audio().Plays().empty());

    // Stands in for the player grabbing the handle; the following press is the same as the one
    // ignored above.
    slider->SetHanderDraging(true);
    Press(notches[3]->GetGameObject());
    EXPECT_EQ(slider->posNow, 60);
    EXPECT_EQ(HanderAt(), notches[3]->GetRect().Position());
    EXPECT_EQ(slider->ValueNow->GetText(), "60");
    ASSERT_EQ(PlayedClips(), std::vector<std::string>{"click"});
    // Main volume 80 and effect volume 50 from the fixture give 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Audio().Plays().back().volume, 0.4f);
}

TEST_F(WidgetSliderTest, EachSetterSavesItsVolume) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*set)(ShabiCtrler&);
        int value;
        uint32_t main;
        uint32_t bgm;
        uint32_t audio;
    };
    // Each row differs from the starting 80, 30 and 50 in one volume, so a setter that writes to
    // the wrong field, or to two, fails.
    for (const Case& c : {Case{"main", [](ShabiCtrler& s) { s.SetSysVol(); }, 60, 60, 30, 50},
                          Case{"music", [](ShabiCtrler& s) { s.SetBGMVol(); }, 20, 80, 20, 50},
                          Case{"effects", [](ShabiCtrler& s) { s.SetAudioVol(); }, 100, 80, 30, 100}}) {
        SCOPED_TRACE(c.name);
        GameParameter::ResetInstanceForTesting();
        // Removes what the previous row saved; together with the reset above, the row starts from
        // a new record.
        std::filesystem::remove(dataEnv.SaveFile());
        Record().set_main_vol(80);
        Record().set_bgm_vol(30);
        Record().set_audio_vol(50);
        // Choosing a notch sets posNow to its value, which the setter then saves.
        slider->ActiveSBObj(c.value);
        c.set(*slider);
        // Read back from the file.
        GameParameter::ResetInstanceForTesting();
        // Both singletons are dropped, so the values checked below can't come from memory.
        UserManager::ResetInstanceForTesting();
        EXPECT_EQ(Record().main_vol(), c.main);
        EXPECT_EQ(Record().bgm_vol(), c.bgm);
        EXPECT_EQ(Record().audio_vol(), c.audio);
    }
}

TEST_F(WidgetSliderTest, AVolumeStaysWithin0To100) {
    for (const auto& [shown, saved] : {std::pair{-20, 0u}, std::pair{250, 100u}}) {
        // Set directly, because no notch carries these values. The limit is applied on saving: -20
        // is stored as 0 and 250 as 100.
        slider->posNow = shown;
        slider->SetSysVol();
        EXPECT_EQ(Record().main_vol(), saved);
    }
}

// --- Progress bar and horizontal handle

using WidgetBarTest = WidgetFixture;

TEST_F(WidgetBarTest, TheMaskShowsTheRateOfTheFullLength) {
    Platform::GameObject* bar = Platform::GameObject::Create("ExpBar", canvas);
    auto* ctrler = bar->AddComponent<BarCtrler>();
    // The starting width of 10 is none of the expected results, so a call that did nothing would
    // show. The height of 24 must stay as it is.
    Platform::GameObject* mask = Block("Mask", bar, {}, {10.0f, 24.0f});
    ctrler->Mask = mask->GetComponent<Platform::Image>();
    ctrler->UILength = 600;
    const struct {
        float rate;
        float width;
    } cases[] = {{0.25f, 150.0f}, {1.0f, 600.0f}, {0.0f, 0.0f},
                 // Out of range and NaN fill no more than the bar and no less than nothing.
                 {1.7f, 600.0f}, {-0.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        // The width is UILength times the rate held within 0 to 1: 600 * 0.25 = 150, while 1.7
        // counts as 1 and gives 600.
        ctrler->SetProgress(c.rate);
        EXPECT_FLOAT_EQ(mask->GetRect().Width(), c.width) << c.rate;
        EXPECT_FLOAT_EQ(mask->GetRect().Height(), 24.0f);
    }
    // With no mask to size, the call below has to return without doing anything; reaching the end
    // of the test is the check.
    ctrler->Mask.Reset();
    ctrler->SetProgress(0.5f);
}

TEST_F(WidgetBarTest, TheHorizontalHandleStaysOnItsBar) {
    Platform::GameObject* bar = Platform::GameObject::Create("Bar", canvas);
    auto* ctrler = bar->AddComponent<HorCtrler>();
    Platform::GameObject* hander = Platform::GameObject::Create("Hander", bar);
    // Odd values in y and z show what the controller touches: y stays 33, while z is set to 0.
    hander->GetRect().SetLocalPosition({5.0f, 33.0f, 7.0f});
    ctrler->Hander = hander;
    // An odd length tells the two halves apart: InitHorCtrler subtracts the whole number 150,
    // ResetPosition limits at 150.5. A rate of 0.5 therefore gives 301 * 0.5 - 150 = 0.5, not 0.
    ctrler->BarLength = 301;
    // The half length drops its remainder: 150.
    ctrler->InitHorCtrler(0.5f);
    EXPECT_EQ(hander->GetRect().LocalPosition(), (Vec3{0.5f, 33.0f, 0.0f}));
    ctrler->InitHorCtrler(0.0f);
    EXPECT_FLOAT_EQ(hander->GetRect().LocalPosition().x, -150.0f);

    // Under the pointer (pixels), within half the bar either side (units).
    const float centre = kScreenWidth / 2.0f;
    // 40 pixels right of the centre are 80 units at half a pixel per unit. 200 pixels would be 400
    // units, so the handle stops at 301 / 2 = 150.5.
    for (const auto& [pointerX, localX] : {std::pair{centre + 40.0f, 80.0f}, std::pair{centre + 200.0f, 150.5f},
                                           std::pair{centre - 200.0f, -150.5f}}) {
        Platform::Input::InjectMove(pointerX, 500.0f);
        // The frame takes in the injected move, so that ResetPosition reads the new pointer
        // position.
        Frames(1);
        ctrler->ResetPosition();
        EXPECT_FLOAT_EQ(hander->GetRect().LocalPosition().x, localX) << pointerX;
        EXPECT_FLOAT_EQ(hander->GetRect().LocalPosition().y, 33.0f);
    }
}

}  // namespace
}  // namespace WidgetTest
