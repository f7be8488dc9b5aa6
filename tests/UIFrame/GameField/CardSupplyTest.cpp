// The shipped supply card over the supplies of a real engine: its picture, the cool-down mask and
// count, and the press that shows the supply's tip after 0.7 s, enlarged above the others, until
// released.

#include "CardFixture.h"

#include "Config/SupplyConfig.h"
#include "UIFrame/Common/TipsNormal.h"
#include "UIFrame/GameField/Object/SupplyObj.h"

namespace {

using CardTest::CardFixture;

// The fixture adds one supply card to the story screen and keeps the supply it was made from, so a
// test can change the supply and read the card, or press the card and read the screen's tips
// manager. A press and a release each take one frame, and Wait rounds to whole frames of 1/64 s.
class CardSupplyTest : public CardFixture {
protected:
    void SetUp() override {
        CardFixture::SetUp();
        // StartStage makes the engine, so it has to run before the supplies are read.
        StartStage(102, 0, 9);
        ASSERT_FALSE(Engine().Supplies().empty());
        supply = Engine().Supplies().front();
        Platform::GameObject* row = Platform::GameObject::Create("Supplies", screen->GetGameObject());
        row->GetRect().SetAnchoredPosition({0.0f, -700.0f});
        row->GetRect().SetSize({900.0f, 200.0f});
        card = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/Supply"), row)
                   ->GetComponent<SupplyObj>();
        ASSERT_NE(card, nullptr);
        card->SetSupply(supply, tips, &Engine());
        Frames(1);
    }
    bool Cooling() const { return card->CDMask->GetGameObject()->ActiveSelf(); }
    bool CountShown() const { return card->CDText->GetGameObject()->ActiveSelf(); }
    float Scale() const { return card->GetRect().LocalScale().x; }

    Velmont::ChessGame::BaseSupply* supply = nullptr;
    SupplyObj* card = nullptr;
};

TEST_F(CardSupplyTest, TheCardShowsItsSupplyAndCoversItWhileItCools) {
    EXPECT_EQ(card->Source(), supply);
    EXPECT_EQ(card->SupplyImg->GetSprite(), Sprite("UI/Supplies/" + std::to_string(supply->Cfg().ID())));
    EXPECT_FALSE(Cooling());
    EXPECT_FALSE(CountShown());
    // The 0 after 1 checks that the mask comes off, and the 7 after it that the mask returns. At 0
    // the label is hidden, but its text is still written as "0".
    for (int left : {3, 1, 0, 7}) {
        SCOPED_TRACE(left);
        supply->coolDown = left;
        card->SetCoolDown();
        EXPECT_EQ(Cooling(), left > 0);
        EXPECT_EQ(CountShown(), left > 0);
        EXPECT_EQ(card->CDText->GetText(), std::to_string(left));
    }
}

TEST_F(CardSupplyTest, AHoldShowsTheTipAfterSevenTenthsAndTheReleaseTakesItAway) {
    Platform::GameObject* object = card->GetGameObject();
    const Platform::Vec3 at = object->GetRect().Position();
    Press(object);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    // The press took one frame and 0.66 s rounds to 42, so 43 frames or 0.67 s have passed and no
    // tip is due. The next 0.06 s adds 4 frames, making 47 or 0.73 s, just past the delay.
    Wait(0.66f);
    EXPECT_EQ(tips->tips.Get(), nullptr);
    Wait(0.06f);
    auto* tip = dynamic_cast<TipsNormal*>(tips->tips.Get());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Title->GetText(), supply->Cfg().Name());
    EXPECT_EQ(tip->Content->GetText(), supply->RealDes());
    // The price line in gold: 9 in hand against the card's price.
    EXPECT_NE(tip->Cost->GetText().find(std::to_string(supply->Cost())), std::string::npos);
    EXPECT_GT(tip->GetRect().Position().y, at.y);
    EXPECT_FLOAT_EQ(Scale(), 3.0f);
    EXPECT_TRUE(card->canvas->OverrideSorting());

    Release(object);
    EXPECT_EQ(tips->tips.Get(), nullptr);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(card->canvas->OverrideSorting());
}

TEST_F(CardSupplyTest, ACardReleasedEarlyShowsNoTip) {
    Platform::GameObject* object = card->GetGameObject();
    Press(object);
    Wait(0.5f);
    Release(object);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Waiting beyond the delay proves that the release cancelled the pending tip.
    Wait(1.0f);
    EXPECT_EQ(tips->tips.Get(), nullptr);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(CardSupplyTest, ACardHiddenWhileHeldComesBackAsItWas) {
    Platform::GameObject* object = card->GetGameObject();
    Press(object);
    Wait(0.8f);
    ASSERT_NE(tips->tips.Get(), nullptr);
    // No release is injected here: hiding the card must by itself remove the tip and restore the
    // scale.
    object->SetActive(false);
    EXPECT_EQ(tips->tips.Get(), nullptr);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    object->SetActive(true);
    // The pointer is still down, yet a wait longer than the delay must not bring the tip back.
    Wait(1.0f);
    EXPECT_EQ(tips->tips.Get(), nullptr);
}

}  // namespace
