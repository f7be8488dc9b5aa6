// The three card panels filled from a real engine of stage 102 on the design screen, saved under
// the build folder: the building column beside the board with a building standing and one slot's
// list open on a selected card, a row of supply cards with one cooling, and the effect panel with
// the engine's offer and a few owned effects, the unique one first.

#include "CardFixture.h"

#include "Config/BuffConfigMgr.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/Picture.h"
#include "UIFrame/Common/TipsSimple.h"
#include "UIFrame/GameField/Object/EffectObj.h"
#include "UIFrame/GameField/Object/EffectSimpleObj.h"
#include "UIFrame/GameField/Object/SupplyObj.h"

namespace {

using CardTest::CardFixture;

Platform::RectF WorldRect(const Platform::GameObject* iObject) { return iObject->GetRect().WorldCorners().Bounds(); }

float Share(const PlatformTest::Picture& iPicture, const Platform::RectF& iRect,
            const std::function<bool(Platform::Color)>& iMatch) {
    const int all = iPicture.Count(iRect, [](Platform::Color) { return true; });
    return all == 0 ? 0.0f : static_cast<float>(iPicture.Count(iRect, iMatch)) / static_cast<float>(all);
}

bool Near(Platform::Color iColour, float iR, float iG, float iB) {
    const float tolerance = 18.0f / 255.0f;
    return std::abs(iColour.r - iR / 255.0f) < tolerance && std::abs(iColour.g - iG / 255.0f) < tolerance &&
           std::abs(iColour.b - iB / 255.0f) < tolerance;
}

class CardPanelsPictureTest : public CardFixture {};

TEST_F(CardPanelsPictureTest, ThreePanelsFromARealEngine) {
    StartStage(102, 60, 20, 9);
    board->BoardInit(Engine().chessBoard, screen);

    // A building in row 1, then row 3's list open on a card.
    Build(1, 103);
    Slot(1)->OnClick();
    BuildTapObj* open = Slot(3);
    OpenAndClick(open, Card(open, 101));

    // The supply row along the top.
    Platform::GameObject* row = Platform::GameObject::Create("Supplies", screen->GetGameObject());
    row->GetRect().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    row->GetRect().SetAnchoredPosition({0.0f, -160.0f});
    row->GetRect().SetSize({1000.0f, 200.0f});
    row->AddComponent<Platform::HorizontalLayoutGroup>()->SetSpacing(24.0f);
    std::vector<SupplyObj*> cards;
    for (Velmont::ChessGame::BaseSupply* supply : Engine().Supplies()) {
        auto* card = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/Supply"), row)
                         ->GetComponent<SupplyObj>();
        card->SetSupply(supply, tips, &Engine());
        cards.push_back(card);
    }
    ASSERT_GE(cards.size(), 2u);
    cards[1]->source->coolDown = 4;
    cards[1]->SetCoolDown();

    // The effect panel along the bottom, with the engine's offer and three owned effects.
    Platform::GameObject* panelObject =
        Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/EffectList"), screen->GetGameObject());
    panelObject->GetRect().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    panelObject->GetRect().SetAnchoredPosition({0.0f, 345.0f});
    auto* panel = panelObject->GetComponent<EffectCtrler>();
    Engine().CreateEffects();
    std::vector<const BuffConfig*> offer;
    for (const Velmont::BattleEvent& event : Engine().Events) {
        if (event.Type() == Velmont::BtlEvtType::CreateEffect && event.ExtraCount() > 0) {
            offer = event.Get<std::vector<const BuffConfig*>>(0);
        }
    }
    Engine().Events.clear();
    ASSERT_FALSE(offer.empty());
    panel->RefreshList(offer, Engine().EffectBuildingCost(), Engine().RsrcIron(), nullptr, screen->AudioPlayer.Get(),
                       tips);
    const BuffConfigMgr& buffs = BuffConfigMgr::Instance();
    panel->AddEffect(&buffs.Get(350), tips);
    panel->AddEffect(&buffs.Get(350), tips);
    panel->AddEffect(&buffs.Get(200), tips);
    panel->AddEffect(&buffs.Get(300), tips);
    Wait(0.5f);

    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "CardPanels.png";
    Platform::App::SaveFramePNG(file, 1.0f);
    PlatformTest::Picture picture(file, 1.0f);
    ASSERT_TRUE(picture.Loaded());

    // The open list's build button is green, the closed lists show nothing over the board.
    EXPECT_GT(Share(picture, WorldRect(open->btnBuild->GetGameObject()),
                    [](Platform::Color c) { return Near(c, 0x3F, 0x8F, 0x52); }),
              0.5f);
    EXPECT_TRUE(open->GetGameObject()->Find("List")->ActiveSelf());
    EXPECT_FALSE(Slot(1)->GetGameObject()->Find("List")->ActiveSelf());
    // The cooling card lies under its dark mask (all but its count), the ready one does not.
    auto dimmed = [](Platform::Color c) { return std::max({c.r, c.g, c.b}) < 0.33f; };
    EXPECT_GT(Share(picture, WorldRect(cards[1]->SupplyImg->GetGameObject()), dimmed), 0.6f);
    EXPECT_LT(Share(picture, WorldRect(cards[0]->SupplyImg->GetGameObject()), dimmed), 0.4f);
    // The unique owned effect leads the list on its own back.
    const EffectSimpleObj* first = panel->SelectList->GetChild(0)->GetComponent<EffectSimpleObj>();
    ASSERT_EQ(first->Source()->ID(), 300);
    EXPECT_GT(Share(picture, WorldRect(first->GetGameObject()), [](Platform::Color c) { return Near(c, 0x47, 0x33, 0x6B); }),
              0.3f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A held building card is drawn three times as large over its neighbours in the list (which come
// after it and would otherwise cover it), and its tip over the card.
TEST_F(CardPanelsPictureTest, AHeldCardIsLiftedOverItsNeighbours) {
    StartStage(102, 20);
    board->BoardInit(Engine().chessBoard, screen);
    BuildTapObj* open = Slot(3);
    open->OnClick();
    Wait(0.3f);
    BuildObj* held = Card(open, 102);
    BuildObj* next = Card(open, 103);
    // A point of the neighbour's picture, away from the labels at the pictures' centres.
    const Platform::Vec3 neighbour = next->BuildImg->GetRect().Position() - Platform::Vec3{0.0f, 40.0f, 0.0f};
    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    Platform::App::SaveFramePNG(folder / "CardNotHeld.png", 1.0f);
    const Platform::Color before = PlatformTest::Picture(folder / "CardNotHeld.png", 1.0f).At(neighbour.x, neighbour.y);

    Press(held->GetGameObject());
    Wait(0.8f);
    ASSERT_NE(tips->tips.Get(), nullptr);
    // The tip has faded in.
    Wait(0.5f);
    const std::filesystem::path file = folder / "CardHeld.png";
    Platform::App::SaveFramePNG(file, 1.0f);
    PlatformTest::Picture picture(file, 1.0f);
    ASSERT_TRUE(picture.Loaded());
    const Platform::Color after = picture.At(neighbour.x, neighbour.y);
    EXPECT_NE(after, before) << "the lifted card covers its neighbour";
    // The tip's dark frame lies over the lifted card where they meet.
    const Platform::RectF tip = tips->tips->GetRect().WorldCorners().Bounds();
    const Platform::RectF card = held->GetRect().WorldCorners().Bounds();
    const float left = std::max(tip.x, card.x);
    const float bottom = std::max(tip.y, card.y);
    const Platform::RectF overlap{left, bottom, std::min(tip.XMax(), card.XMax()) - left,
                                  std::min(tip.YMax(), card.YMax()) - bottom};
    ASSERT_GT(overlap.width, 0.0f);
    ASSERT_GT(overlap.height, 0.0f);
    EXPECT_GT(Share(picture, overlap, [](Platform::Color c) { return std::max({c.r, c.g, c.b}) < 0.25f; }), 0.5f);
    Release(held->GetGameObject());
}

}  // namespace
