// The building slots of the shipped column over a real engine of stage 102 (7 x 7, buildings 100
// to 104; 102 may stand once): the cards each slot lists, selection and the build button, prices
// and greying against the wood, counters and limits, one open list at a time, the screen's build
// handler with its refusals and real builds, upgrades and demolitions, and the slot's own
// reactions to a building set, ranked up and torn down.

#include "CardFixture.h"

#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/UI/Button.h"
#include "UIFrame/Common/ConfirmBoxCtrler.h"
#include "UIFrame/Common/TipsSimple.h"

namespace {

using CardTest::CardFixture;
using Velmont::BtlEvtType;
using Velmont::CmnFuncForUI::GetGameString;

const BuildingConfig& Row(int32_t iID) { return BuildingConfigMgr::Instance().Get(iID); }

bool Shown(const Platform::Component* iComponent) { return iComponent->GetGameObject()->ActiveSelf(); }

// Builds the line expected under an opened list. The colour tag closes after the wood, so cost and
// stock share one colour while the brackets around them do not. The cost and wood are passed in by
// the test, so the expected text does not depend on the arithmetic being tested.
std::string Info(const std::string& iName, const char* iColour, int iCost, int iWood, const std::string& iDes) {
    return iName + "\t<size=30>(需要木材：" + iColour + std::to_string(iCost) + " / " + std::to_string(iWood) +
           "</color>)\n" + iDes + "</size>";
}

// Green is expected while the stock covers the cost, equality included; red as soon as it is one
// short.
constexpr const char* kGreen = "<color=#5EFF85>";
constexpr const char* kRed = "<color=#FF5E5E>";

// Adds build-slot helpers to the shared card fixture. The tests compare three views of the same
// state: the engine's buildings and wood, the slot's widgets, and what the screen replayed or
// refused.
class CardBuildTest : public CardFixture {
protected:
    // Sets the stock directly on the engine, then empties its event queue, so events left over
    // from the setup do not mix with those of the build under test.
    void SetWood(int32_t iWood) {
        Engine().SetRsrcWood(iWood);
        Engine().Events.clear();
    }
    // Compares with the slot's own grey constant, so a card tinted in some other colour does not
    // count as greyed.
    bool Grey(const BuildObj* iCard) const { return iCard->BuildImg->GetColor() == BuildTapObj::kGrey; }
    Platform::Button* BuildButton(const BuildTapObj* iSlot) const {
        return iSlot->btnBuild->GetComponent<Platform::Button>();
    }
};

// Rows 0, 3 and 6 are the first, middle and last of the 7, so a slot that mixed up its row would
// show at an edge or in the middle.
TEST_F(CardBuildTest, SlotsListTheStageBuildingsThenTheirOwnRowAndTheRemoveCard) {
    StartStage(102, 100);
    const std::vector<int32_t> stage{100, 101, 102, 103, 104};
    for (int row : {0, 3, 6}) {
        SCOPED_TRACE(row);
        BuildTapObj* slot = Slot(row);
        EXPECT_EQ(CardIds(slot), stage);
        for (const BuildObj* card : slot->Cards()) {
            EXPECT_EQ(card->RowIdx(), row);
            // On an empty slot the price is the plain row cost. The rank extra comes in only once
            // a building stands there.
            EXPECT_EQ(card->Cost(), card->Source()->Cost());
            EXPECT_FALSE(Shown(card->BuildCount.Get()));
            EXPECT_EQ(card->BuildImg->GetSprite(), Sprite("UI/Chess/Build/" + std::to_string(card->Source()->ID())));
            EXPECT_EQ(card->AudioPlayer.Get(), slot->clickPlayer.Get());
        }
        EXPECT_FALSE(Shown(slot->btnBuild.Get()));
        EXPECT_EQ(slot->buildInfo->GetText(), "点击建筑棋子以查看详细信息");
    }

    Build(2, 101);
    // An occupied slot swaps the stage list for two cards: its own building, which now means an
    // upgrade, and id 1, the remove card.
    EXPECT_EQ(CardIds(Slot(2)), (std::vector<int32_t>{101, 1}));
    // Neither the building's own card nor the remove card counts.
    for (const BuildObj* card : Slot(2)->Cards()) EXPECT_FALSE(Shown(card->BuildCount.Get()));
    // The list depends on the slot's own building, so a neighbour that is still empty keeps the
    // full stage list.
    EXPECT_EQ(CardIds(Slot(3)), stage);

    // At rank 5 the building can only be torn down.
    for (int i = 0; i < 4; ++i) Engine().BldCheGrp()[2]->RankUp();
    // The four rank-ups, from 1 to 5, went straight to the engine and the slot has not heard of
    // them. The list has to be set again by hand before it can drop the upgrade card.
    Slot(2)->SetList(screen->buildingCfgs, tips, &Engine(), screen);
    EXPECT_EQ(CardIds(Slot(2)), (std::vector<int32_t>{1}));
    // The message is evaluated only when the check fails, and then the list has an entry, so
    // front() is not called on an empty one.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Wood 12 lies between the two prices: card 100 at 10 is affordable and card 102 at 15 is not, so
// changing the selection must change the colour of the price as well.
TEST_F(CardBuildTest, SelectionMovesTheFrameAndSetsTheButtonAndThePrice) {
    StartStage(102, 12);
    BuildTapObj* slot = Slot(0);
    BuildObj* cheap = Card(slot, 100);
    BuildObj* dear = Card(slot, 102);
    OpenAndClick(slot, cheap);
    EXPECT_TRUE(Shown(cheap->OnSelImg.Get()));
    EXPECT_EQ(slot->onSelBuild.Get(), cheap);
    EXPECT_TRUE(Shown(slot->btnBuild.Get()));
    EXPECT_EQ(slot->btnBuild->BtnText->GetText(), "建造");
    EXPECT_EQ(slot->buildInfo->GetText(), Info(Row(100).Name(), kGreen, 10, 12, Row(100).Des()));

    // Calls the card's click directly, since the list is already open and the first card is still
    // selected. The old frame has to go out as the new one comes on.
    dear->BtnOnClick->OnClick().Invoke();
    EXPECT_FALSE(Shown(cheap->OnSelImg.Get()));
    EXPECT_TRUE(Shown(dear->OnSelImg.Get()));
    EXPECT_EQ(slot->buildInfo->GetText(), Info(Row(102).Name(), kRed, 15, 12, Row(102).Des()));
    // The button keeps one listener, which builds the card selected now.
    EXPECT_EQ(BuildButton(slot)->OnClick().Count(), 1);

    // 103 costs 12, so 38 wood is left after the build, and the upgrade at 12 + 12 x 1 = 24 is
    // still affordable and green.
    SetWood(50);
    Build(1, 103);
    BuildTapObj* taken = Slot(1);
    OpenAndClick(taken, Card(taken, 103));
    EXPECT_EQ(taken->btnBuild->BtnText->GetText(), "升级");
    // With a building standing the line is the upgrade's, as the list refresh wrote it.
    const int32_t wood = Engine().RsrcWood();
    // The description comes from the standing building through RealDes(), not from the config row
    // as it does for a new build.
    EXPECT_EQ(taken->buildInfo->GetText(),
              Info(Row(103).Name(), kGreen, 24, wood, Engine().BldCheGrp()[1]->RealDes()));
}

// Covers both sides of the boundary: wood 12 against cost 12 is enough, wood 11 is not.
TEST_F(CardBuildTest, CardsAreGreyAndPricesRedExactlyWhenTheWoodFallsShort) {
    StartStage(102, 0);
    struct Case {
        int32_t wood;
        bool grey;
        const char* colour;
    };
    // Card 103 costs 12.
    for (const Case& c : {Case{12, false, kGreen}, Case{11, true, kRed}, Case{40, false, kGreen}, Case{0, true, kRed}}) {
        // The cases alternate between enough and short, so the one card has to turn grey and also
        // lose the grey again.
        SCOPED_TRACE(c.wood);
        SetWood(c.wood);
        // From the second case on, the list is still open from the pass before. It is closed first
        // so that OpenAndClick opens it anew; otherwise the card would keep the grey state worked
        // out for the old stock.
        BuildTapObj* slot = Slot(4);
        BuildObj* card = Card(slot, 103);
        // The list is refreshed as it opens.
        if (board->OnShowBuildTap() == slot) slot->OnClick();
        OpenAndClick(slot, card);
        EXPECT_EQ(Grey(card), c.grey);
        EXPECT_EQ(slot->buildInfo->GetText(), Info(Row(103).Name(), c.colour, 12, c.wood, Row(103).Des()));
    }
}

// Follows one building from rank 1 to 2 and checks that the price on the card and the price the
// handler takes are the same number.
TEST_F(CardBuildTest, TheUpgradeCardAsksForTheRankExtraAndTheHandlerHoldsToIt) {
    StartStage(102, 40);
    Build(0, 100);
    ASSERT_EQ(Engine().RsrcWood(), 30);
    BuildTapObj* slot = Slot(0);
    BuildObj* upgrade = Card(slot, 100);
    // Row cost 10 plus 10 x rank 1.
    EXPECT_EQ(upgrade->Cost(), 20);
    // Nothing has been clicked yet: the build alone has already put the upgrade's price, 20
    // against the remaining 30, on the slot's line.
    EXPECT_EQ(slot->buildInfo->GetText(), Info(Row(100).Name(), kGreen, 20, 30, Engine().BldCheGrp()[0]->RealDes()));

    // One short of the upgrade price of 20, yet more than the row cost of 10. A handler that
    // forgot the rank extra would let this through.
    SetWood(19);
    const int replays = screen->replays;
    OpenAndClick(slot, upgrade);
    BuildButton(slot)->OnClick().Invoke();
    // A refusal leaves the rank alone and replays nothing. It shows up as a floating text and the
    // card's own clip.
    EXPECT_EQ(Engine().BldCheGrp()[0]->Rank(), 1);
    EXPECT_EQ(screen->replays, replays);
    EXPECT_EQ(Refusals(), (std::vector<std::string>{GetGameString(101) + GetGameString(1)}));
    EXPECT_TRUE(PlayedClip(upgrade->RsrcNotEnough));

    SetWood(20);
    // The upgrade card is still selected after the refusal, so the button can be pressed again
    // without another click on the card. Exactly 20 wood is enough and leaves 0.
    BuildButton(slot)->OnClick().Invoke();
    EXPECT_EQ(Engine().BldCheGrp()[0]->Rank(), 2);
    EXPECT_EQ(Engine().RsrcWood(), 0);
    EXPECT_EQ(screen->replays, replays + 1);
    EXPECT_TRUE(screen->Played(BtlEvtType::BldingRankUp));

    // The slot's rank-up refreshes the price to the next rank.
    slot->ExecuteRankUp();
    // The price for the next step is 10 + 10 x rank 2 = 30. The card is looked up again, so the
    // check holds even if the refresh made new cards.
    EXPECT_EQ(Card(slot, 100)->Cost(), 30);
    EXPECT_EQ(slot->buildRank->GetText(), "2");
}

// Building 102 may stand once. It is built in slot 0 for 15 wood, and slot 5 has to learn of it
// without having been touched.
TEST_F(CardBuildTest, ABuildingAtItsLimitShowsFullAndGreyInTheOtherSlotsAndIsRefused) {
    StartStage(102, 100);
    Build(0, 102);
    ASSERT_EQ(Engine().RsrcWood(), 85);
    BuildTapObj* other = Slot(5);
    BuildObj* full = Card(other, 102);
    // On an empty board this count is hidden. It appears once one stands, and the limit flag is
    // set in the same step, before the list is opened.
    EXPECT_TRUE(Shown(full->BuildCount.Get()));
    EXPECT_EQ(full->BuildCount->GetText(), "1/1");
    EXPECT_TRUE(full->CntLmt());
    // Not yet greyed: that slot's list was not refreshed.
    EXPECT_FALSE(Grey(full));
    // Opening the list refreshes its greying. The 85 wood covers the cost of 15, so the grey here
    // comes from the limit and not from the price.
    other->OnClick();
    EXPECT_TRUE(Grey(full));
    EXPECT_FALSE(Grey(Card(other, 100)));
    EXPECT_FALSE(Shown(Card(other, 100)->BuildCount.Get()));

    const int replays = screen->replays;
    // A grey card can still be selected and its build button pressed. The handler is what refuses,
    // so greying alone must not be relied on to stop a build.
    full->BtnOnClick->OnClick().Invoke();
    BuildButton(other)->OnClick().Invoke();
    EXPECT_EQ(Refusals(), (std::vector<std::string>{Row(102).Name() + GetGameString(112)}));
    EXPECT_EQ(Engine().BldCheGrp()[5], nullptr);
    EXPECT_EQ(Engine().RsrcWood(), 85);
    EXPECT_EQ(screen->replays, replays);

    // With the short wood refusal first: it is checked before the limit.
    SetWood(3);
    // Both reasons apply now, 3 wood against 15 and the limit reached. The last entry is read
    // because the earlier refusal may still be floating.
    BuildButton(other)->OnClick().Invoke();
    EXPECT_EQ(Refusals().back(), GetGameString(101) + GetGameString(1));
}

// The board's current slot and the click catcher have to change together with the lists: one slot
// open and the catcher on, or none open and the catcher off.
TEST_F(CardBuildTest, OnlyOneSlotListIsOpenAndTheCatcherShowsWhileOneIs) {
    StartStage(102, 10);
    Platform::GameObject* block = board->Block.Get();
    // The animator flag tells what state the list is heading for, and the object's active flag
    // tells whether it is really there. They are read separately because the object may follow
    // later.
    auto open = [](const BuildTapObj* iSlot) { return iSlot->ListAnimator->GetBool("Show"); };
    auto list = [](const BuildTapObj* iSlot) { return iSlot->GetGameObject()->Find("List")->ActiveSelf(); };

    Slot(0)->OnClick();
    Wait(0.3f);
    EXPECT_EQ(board->OnShowBuildTap(), Slot(0));
    EXPECT_TRUE(open(Slot(0)));
    EXPECT_TRUE(list(Slot(0)));
    EXPECT_TRUE(block->ActiveSelf());

    // Opening a second slot closes the first without a click on it. The wait lets the closing
    // finish before the list object is expected to be inactive.
    Slot(3)->OnClick();
    Wait(0.3f);
    EXPECT_EQ(board->OnShowBuildTap(), Slot(3));
    EXPECT_FALSE(open(Slot(0)));
    EXPECT_FALSE(list(Slot(0)));
    EXPECT_TRUE(list(Slot(3)));
    EXPECT_TRUE(block->ActiveSelf());

    // A click on the slot that is already open closes it and leaves the board with no current
    // slot.
    Slot(3)->OnClick();
    Wait(0.3f);
    EXPECT_EQ(board->OnShowBuildTap(), nullptr);
    EXPECT_FALSE(list(Slot(3)));
    EXPECT_FALSE(block->ActiveSelf());

    // A click on the slot's picture opens its list too.
    Press(Slot(1)->buildImg->GetGameObject());
    Release(Slot(1)->buildImg->GetGameObject());
    EXPECT_EQ(board->OnShowBuildTap(), Slot(1));
}

// Three ways in which something is missing: a card but no open list, neither of them, and an open
// list without a card. None may build, spend wood or even show a refusal.
TEST_F(CardBuildTest, TheHandlerDoesNothingWithoutAnOpenListOrACard) {
    StartStage(102, 50);
    BuildObj* card = Card(Slot(0), 100);
    screen->OnClickBuild(card);
    screen->OnClickBuild(nullptr);
    Slot(0)->OnClick();
    screen->OnClickBuild(nullptr);
    EXPECT_EQ(Engine().BldCheGrp()[0], nullptr);
    EXPECT_EQ(Engine().RsrcWood(), 50);
    EXPECT_EQ(screen->replays, 0);
    EXPECT_TRUE(Refusals().empty());
}

TEST_F(CardBuildTest, ARefusalFloatsAtTheScreenCentreWithTheCardsClip) {
    StartStage(102, 5);
    BuildTapObj* slot = Slot(0);
    BuildObj* card = Card(slot, 100);
    OpenAndClick(slot, card);
    BuildButton(slot)->OnClick().Invoke();
    // A new floating text is added as the screen's last child, so the newest one is found at the
    // end.
    Platform::GameObject* info = screen->GetGameObject()->GetChild(screen->GetGameObject()->ChildCount() - 1);
    ASSERT_NE(info->GetComponent<TextAnimator>(), nullptr);
    EXPECT_NEAR(info->GetRect().Position().x, 540.0f, 0.5f);
    EXPECT_NEAR(info->GetRect().Position().y, 1080.0f, 0.5f);
    const auto& plays = Audio().Plays();
    ASSERT_FALSE(plays.empty());
    // The latest sound must be the refusal clip, after whatever the selection click played.
    EXPECT_EQ(plays.back().clipPtr, card->RsrcNotEnough);
    // The text removes itself; by 2.1 s no refusal may be left on the screen.
    Wait(2.1f);
    EXPECT_TRUE(Refusals().empty());
}

// The whole path of a successful build: card click, build button, the screen's handler, the
// engine, then one replay of the resulting events. 101 costs 8, so 30 wood becomes 22.
TEST_F(CardBuildTest, ABuildGoesToTheEngineAndIsReplayed) {
    StartStage(102, 30);
    BuildTapObj* slot = Slot(3);
    BuildObj* card = Card(slot, 101);
    OpenAndClick(slot, card);
    BuildButton(slot)->OnClick().Invoke();
    ASSERT_NE(Engine().BldCheGrp()[3], nullptr);
    EXPECT_EQ(Engine().BldCheGrp()[3]->ID(), 101);
    EXPECT_EQ(Engine().RsrcWood(), 22);
    EXPECT_EQ(screen->replays, 1);
    EXPECT_TRUE(screen->Played(BtlEvtType::BldingSet));
    EXPECT_TRUE(screen->Played(BtlEvtType::WoodRefresh));
    // The replay has to take the events out of the engine. Any left in the queue would be played
    // again with the next action.
    EXPECT_TRUE(Engine().Events.empty());
    EXPECT_TRUE(PlayedClip(card->ClipSelect));
    EXPECT_TRUE(Refusals().empty());
}

TEST_F(CardBuildTest, TheRemoveCardAsksFirstAndTearsDownOnConfirmation) {
    StartStage(102, 30);
    Build(2, 100);
    ASSERT_EQ(Engine().RsrcWood(), 20);
    BuildTapObj* slot = Slot(2);
    const int replays = screen->replays;
    // The remove card acts on its own click, without the build button, and does no more than open
    // the question box.
    OpenAndClick(slot, Card(slot, 1));
    auto* box = screen->GetGameObject()->GetComponentInChildren<ConfirmBoxCtrler>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Info->GetText(), GetGameString(521));
    // The screen remembers the row while the box is open, because the confirmation arrives later
    // and carries no row itself.
    EXPECT_EQ(screen->waitingToRemove, 2);
    EXPECT_NE(Engine().BldCheGrp()[2], nullptr);
    EXPECT_EQ(screen->replays, replays);

    // Confirming tears the building down and gives back 5 of the 10 wood it cost, so 20 becomes
    // 25.
    box->OnClickConfirm();
    EXPECT_EQ(Engine().BldCheGrp()[2], nullptr);
    // Half of what rank 1 cost.
    EXPECT_EQ(Engine().RsrcWood(), 25);
    EXPECT_EQ(screen->replays, replays + 1);
    EXPECT_TRUE(screen->Played(BtlEvtType::BldingSet));
}

TEST_F(CardBuildTest, TheSlotShowsABuildingSetRankedUpAndTornDown) {
    StartStage(102, 100);
    BuildTapObj* slot = Slot(1);
    Build(1, 104);
    Velmont::ChessGame::CheBldng* building = Engine().BldCheGrp()[1];
    // The slot holds the engine's own building object and not a copy, so later rank changes can be
    // read through the same pointer.
    EXPECT_EQ(slot->Source(), building);
    EXPECT_EQ(slot->buildImg->GetSprite(), Sprite("UI/Chess/Build/104"));
    EXPECT_TRUE(Shown(slot->buildRank.Get()));
    EXPECT_EQ(slot->buildRank->GetText(), "1");
    EXPECT_TRUE(PlayedClip(slot->buildingPlayer->GetClip()));
    // A building that is set also fills the tip panel, with no press on the slot.
    EXPECT_EQ(tipPanel->ChessName->GetText(), building->Name());
    EXPECT_EQ(tipPanel->ChessDes->GetText(), building->RealDes());
    EXPECT_TRUE(tipPanel->Property->ActiveSelf());
    // The range sweep of a 7-column board, for 0.7 s.
    ASSERT_TRUE(Shown(slot->rangeAnime.Get()));
    ASSERT_NE(slot->rangeAnime->Current(0), nullptr);
    EXPECT_EQ(slot->rangeAnime->Current(0)->animation, "dead_7");
    // 0.65 s is just before the end of the sweep and the further 0.1 s just past it, so both a
    // sweep cut short and one left standing are caught.
    Wait(0.65f);
    EXPECT_TRUE(Shown(slot->rangeAnime.Get()));
    Wait(0.1f);
    EXPECT_FALSE(Shown(slot->rangeAnime.Get()));

    // The engine object is ranked up first, because the slot reads the new rank from it when it
    // plays the rank-up.
    building->RankUp();
    slot->ExecuteRankUp();
    EXPECT_EQ(slot->buildRank->GetText(), "2");
    ASSERT_TRUE(Shown(slot->rankUpAnime.Get()));
    EXPECT_EQ(slot->rankUpAnime->Current(0)->animation, "dead");
    EXPECT_TRUE(PlayedClip(slot->rankUpPlayer->GetClip()));
    // Brackets the length of the rank-up effect: still there at 1.05 s, gone by 1.15 s.
    Wait(1.05f);
    EXPECT_TRUE(Shown(slot->rankUpAnime.Get()));
    Wait(0.1f);
    EXPECT_FALSE(Shown(slot->rankUpAnime.Get()));

    // A press on the picture shows the building again after the panel showed something else.
    tipPanel->ChessName->SetText("");
    // The panel is filled on the press itself, before any release.
    Press(slot->buildImg->GetGameObject());
    EXPECT_EQ(tipPanel->ChessName->GetText(), building->Name());
    Release(slot->buildImg->GetGameObject());

    // Called on the slot alone, without asking the engine to demolish. It has to drop its
    // building, show the empty picture again and put the panel back to its default text.
    slot->ExecuteRemove();
    EXPECT_EQ(slot->Source(), nullptr);
    EXPECT_EQ(slot->buildImg->GetSprite(), Sprite("UI/ChessBoard/Icon_NoBuild"));
    EXPECT_FALSE(Shown(slot->buildRank.Get()));
    EXPECT_FALSE(tipPanel->Property->ActiveSelf());
    EXPECT_TRUE(tipPanel->DefualtInfo->ActiveSelf());
    EXPECT_EQ(tipPanel->ChessDes->GetText(), "");
    EXPECT_TRUE(PlayedClip(slot->removePlayer->GetClip()));
}

TEST_F(CardBuildTest, NoTipsReachThePanelWhileTheScreenHasThemOff) {
    StartStage(102, 100);
    // Must come before the build, which would otherwise write the building's name over the marker
    // text.
    screen->SetChessTipsEnabled(false);
    tipPanel->ChessName->SetText("before");
    Build(0, 100);
    EXPECT_EQ(tipPanel->ChessName->GetText(), "before");
}

// Covers a hold that lasts long enough for the tip and one that ends too early.
TEST_F(CardBuildTest, AHeldCardShowsItsTipAboveItUntilReleased) {
    StartStage(102, 11);
    BuildTapObj* slot = Slot(0);
    slot->OnClick();
    Wait(0.3f);
    BuildObj* card = Card(slot, 100);
    Platform::GameObject* object = card->GetGameObject();
    const Platform::Vec3 at = object->GetRect().Position();
    Press(object);
    // No tip yet after 0.6 s, but there is one after 0.75 s, so the hold time lies between the
    // two.
    Wait(0.6f);
    EXPECT_EQ(tips->tips.Get(), nullptr);
    Wait(0.15f);
    ASSERT_NE(tips->tips.Get(), nullptr);
    // While held, the card is enlarged and takes over its own sorting. Both have to be undone on
    // release, or the card would stay large and in front of its neighbours.
    EXPECT_EQ(object->GetRect().LocalScale().x, 3.0f);
    EXPECT_TRUE(card->canvas->OverrideSorting());
    Platform::Text* title = tips->tips->Title.Get();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), Row(100).Name());
    EXPECT_GT(tips->tips->GetRect().Position().y, at.y);

    // The release is injected at the position noted before the press, and one frame is run so that
    // it is delivered.
    Platform::Input::InjectUp(at.x, at.y);
    Frames(1);
    EXPECT_EQ(tips->tips.Get(), nullptr);
    EXPECT_EQ(object->GetRect().LocalScale().x, 1.0f);
    EXPECT_FALSE(card->canvas->OverrideSorting());

    // Released early, no tip comes.
    Press(object);
    // 0.3 s is well short of the hold time. The further second runs past it and shows that the
    // release cancelled the pending tip and did not merely come before it.
    Wait(0.3f);
    Release(object);
    Wait(1.0f);
    EXPECT_EQ(tips->tips.Get(), nullptr);
}

}  // namespace
