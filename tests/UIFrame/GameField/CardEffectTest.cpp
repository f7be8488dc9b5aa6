// The shipped effect panel: offers filled from a real engine's offer and from chosen rows (names,
// texts, unique and exclusive marks, backs, card pictures, the characters they are for), the price
// against the iron in hand, the owned list (repeats counted, unique effects first in the order
// chosen) with the career record of equal effects saved, the role-playing forms, and the tips of
// offers and owned items.

#include "CardFixture.h"

#include "Config/BuffConfigMgr.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/SkillConfigMgr.h"
#include "UIFrame/Common/TipsExtra.h"
#include "UIFrame/Common/TipsNormal.h"
#include "UIFrame/GameField/Object/EffectObj.h"
#include "UIFrame/GameField/Object/EffectSimpleObj.h"

namespace {

using CardTest::CardFixture;
using Velmont::CmnFuncForUI::GetGameString;
using Velmont::CmnFuncForUI::LightBlue;
using Velmont::CmnFuncForUI::LightRed;

constexpr Platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Gives the address of the table's own row, so tests can compare sources by pointer and repeats of
// one id arrive as the same row.
const BuffConfig* Buff(int32_t iID) { return &BuffConfigMgr::Instance().Get(iID); }

// Runs the effect panel on its own copy of the prefab. Offers go in through RefreshList and owned
// effects through AddEffect; the tests then read the child objects back in the order in which they
// are shown.
class CardEffectTest : public CardFixture {
protected:
    // The base set-up comes first because it provides the canvas the panel is placed on. If the
    // panel is missing, the fatal check keeps the test body from running, and the extra frame lets
    // the new objects settle.
    void SetUp() override {
        CardFixture::SetUp();
        panel = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/EffectList"), canvas)
                    ->GetComponent<EffectCtrler>();
        ASSERT_NE(panel, nullptr);
        Frames(1);
    }
    // Collects the cards afresh from the children on every call. Pointers from an earlier call
    // must not be kept across RefreshList, which replaces the offer.
    std::vector<EffectObj*> Offers() const {
        std::vector<EffectObj*> out;
        for (Platform::GameObject* child : panel->EffectList->Children()) out.push_back(child->GetComponent<EffectObj>());
        return out;
    }
    std::vector<EffectSimpleObj*> Owned() const {
        std::vector<EffectSimpleObj*> out;
        for (Platform::GameObject* child : panel->SelectList->Children()) {
            out.push_back(child->GetComponent<EffectSimpleObj>());
        }
        return out;
    }
    // Reads Source(), so it suits lists of battle effects; role-playing items are checked through
    // RpgSource() instead.
    std::vector<int32_t> OwnedIds() const {
        std::vector<int32_t> ids;
        for (const EffectSimpleObj* item : Owned()) ids.push_back(item->Source()->ID());
        return ids;
    }
    // Fills the panel with a callback that notes the clicked card, so tests can see what a click
    // would have bought and how often.
    void Offer(const std::vector<const BuffConfig*>& iRows, int iPrice, int iHave) {
        panel->RefreshList(iRows, iPrice, iHave, [this](EffectObj* iCard) { clicked.push_back(iCard); },
                           screen->AudioPlayer.Get(), tips);
    }
    // The sprites of the shown character cards and their backs.
    static std::vector<Platform::SpritePtr> Charas(const EffectSimpleObj* iItem, bool iBacks) {
        std::vector<Platform::SpritePtr> out;
        for (Platform::GameObject* card : iItem->CharaCardList->Children()) {
            // Hidden cards are passed over, so the result holds just the characters the player
            // sees. The back is the card's own image and the character picture sits on its first
            // child.
            if (!card->ActiveSelf()) continue;
            out.push_back(iBacks ? card->GetComponent<Platform::Image>()->GetSprite()
                                 : card->GetChild(0)->GetComponent<Platform::Image>()->GetSprite());
        }
        return out;
    }

    EffectCtrler* panel = nullptr;
    // Cards in the order they were clicked; compared whole, so a second or unwanted click fails
    // the test too.
    std::vector<EffectObj*> clicked;
};

// Several effects share one card picture, named after the first id of the family: 100 to 104 give
// 100, and 105 starts the next. The ids 455 to 469 borrow the pictures of 355, 360 and 365, while
// 450 to 454 keep their own.
TEST_F(CardEffectTest, CardKeysGroupTheEffectFamilies) {
    const std::vector<std::pair<int32_t, std::string>> cases{
        {100, "100"}, {101, "100"}, {104, "100"}, {105, "105"}, {350, "350"}, {351, "350"}, {354, "350"},
        {355, "355"}, {356, "355"}, {359, "355"}, {455, "355"}, {458, "355"}, {459, "355"}, {360, "360"},
        {364, "360"}, {460, "360"}, {464, "360"}, {365, "365"}, {369, "365"}, {465, "365"}, {469, "365"},
        {450, "450"}, {451, "450"}, {454, "450"}, {470, "470"}, {300, "300"}};
    // Compares the text key, which becomes the last part of the sprite path, and prints the id
    // when a case fails.
    for (const auto& [id, key] : cases) EXPECT_EQ(EffectObj::CardKey(id), key) << id;
}

TEST_F(CardEffectTest, AnEngineOfferFillsTheCardsAndThePriceAgainstTheIron) {
    // The last argument is the iron in hand, which the panel shows below as \"/3\".
    StartStage(104, 0, 0, 3);
    Engine().CreateEffects();
    const Velmont::BattleEvent* offer = nullptr;
    for (const Velmont::BattleEvent& event : Engine().Events) {
        // Events without a payload are skipped, since the rows are read from entry 0. If several
        // match, the last one wins.
        if (event.Type() == Velmont::BtlEvtType::CreateEffect && event.ExtraCount() > 0) offer = &event;
    }
    ASSERT_NE(offer, nullptr);
    // A reference into the engine's event queue. It stays valid because nothing below changes that
    // queue before the rows are last used.
    const auto& rows = offer->Get<std::vector<const BuffConfig*>>(0);
    ASSERT_FALSE(rows.empty());
    const int price = Engine().EffectBuildingCost();
    Offer(rows, price, Engine().RsrcIron());
    ASSERT_EQ(Offers().size(), rows.size());
    // The cards must keep the order of the engine's rows, so they are compared index by index.
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]->ID());
        const EffectObj* card = Offers()[i];
        EXPECT_EQ(card->Source(), rows[i]);
        EXPECT_EQ(card->EffectName->GetText(), rows[i]->Name());
        EXPECT_EQ(card->EffectDes->GetText(), rows[i]->Des());
        EXPECT_EQ(card->EffectImg->GetSprite(), Sprite("UI/BuildingCard/" + EffectObj::CardKey(rows[i]->ID())));
        EXPECT_EQ(card->AudioPlayer(), screen->AudioPlayer.Get());
    }
    EXPECT_EQ(panel->Price->GetText(), std::to_string(price));
    EXPECT_EQ(panel->Have->GetText(), "/3");
    // Equality counts as affordable, so red is expected only when the price is above the 3 iron in
    // hand.
    EXPECT_EQ(panel->Price->GetColor(), price > 3 ? LightRed : LightBlue);

    // The stock against the same price: red while short, blue from the price up.
    for (const auto& [have, colour] : std::vector<std::pair<int, Platform::Color>>{
             {price - 1, LightRed}, {price, LightBlue}, {price + 5, LightBlue}, {0, LightRed}}) {
        SCOPED_TRACE(have);
        // Changes the stock without a new offer: the price text stays and its colour has to be
        // worked out again.
        panel->RefreshHave(have);
        EXPECT_EQ(panel->Have->GetText(), "/" + std::to_string(have));
        EXPECT_EQ(panel->Price->GetColor(), colour);
    }

    // A new offer replaces the old one whole.
    Offer({Buff(200)}, price, 0);
    // The old cards must be gone at once, with no frame in between, or the count would include
    // both offers.
    ASSERT_EQ(Offers().size(), 1u);
    EXPECT_EQ(Offers()[0]->Source(), Buff(200));
}

// One effect of each kind: 100 exclusive, 300 unique, 351 with a shared picture and 200 with no
// characters.
TEST_F(CardEffectTest, OfferCardsMarkUniqueAndExclusiveEffectsAndTheirCharacters) {
    Offer({Buff(100), Buff(300), Buff(351), Buff(200)}, 2, 5);
    const std::vector<EffectObj*> cards = Offers();
    ASSERT_EQ(cards.size(), 4u);
    // 100 excludes its kind, 300 is unique, the others neither.
    EXPECT_EQ(cards[0]->UniqueInfo->GetText(), GetGameString(123));
    EXPECT_EQ(cards[1]->UniqueInfo->GetText(), GetGameString(124));
    EXPECT_EQ(cards[2]->UniqueInfo->GetText(), "");
    EXPECT_EQ(cards[3]->UniqueInfo->GetText(), "");
    // An exclusive effect gets the same special back as a unique one, although the two carry
    // different texts.
    EXPECT_EQ(cards[0]->EffectBG->GetSprite(), cards[0]->UniqueBG);
    EXPECT_EQ(cards[2]->EffectBG->GetSprite(), cards[2]->NormalBG);
    // 351 has no picture of its own here; its key leads to that of 350.
    EXPECT_EQ(cards[2]->EffectImg->GetSprite(), Sprite("UI/BuildingCard/350"));
    // Related characters 110 and 210 show their rank-3 pieces, 351's 111 as 131; none for 200.
    EXPECT_EQ(Charas(cards[0], false), (std::vector<Platform::SpritePtr>{Sprite("UI/Chess/Chara/130"),
                                                                         Sprite("UI/Chess/Chara/230")}));
    EXPECT_EQ(Charas(cards[2], false), (std::vector<Platform::SpritePtr>{Sprite("UI/Chess/Chara/131")}));
    EXPECT_TRUE(Charas(cards[3], false).empty());

    // The callback has to hand over the very card that was clicked, not just its effect.
    cards[1]->OnClick();
    EXPECT_EQ(clicked, (std::vector<EffectObj*>{cards[1]}));
}

TEST_F(CardEffectTest, TheCharacterCardsWearThePlayersOwnSkin) {
    // Line 0 of camp 1: skin 2 on the player's side, skin 1 on the enemy's.
    proto::UserData& data = GameParameter::Instance().playerData;
    // The two sides get different skins, so taking the enemy's by mistake would show in the
    // picture. Both are set before the panel is filled, because the cards choose their sprites at
    // that point.
    data.set_ally_bk_0(2);
    data.set_enemy_bk_0(1);
    panel->AddEffect(Buff(350), tips);
    Offer({Buff(100)}, 2, 5);
    EXPECT_EQ(Charas(Owned()[0], false), (std::vector<Platform::SpritePtr>{Sprite("UI/Chess/Skins2/130")}));
    // Only the line with a chosen skin changes: 130 comes from the skin folder while 230 keeps its
    // standard picture.
    EXPECT_EQ(Charas(Offers()[0], false), (std::vector<Platform::SpritePtr>{Sprite("UI/Chess/Skins2/130"),
                                                                            Sprite("UI/Chess/Chara/230")}));
}

// RefreshHave is given the stock alone and takes the price from the text on show, so that text may
// hold something that is not a number.
TEST_F(CardEffectTest, ThePriceTextIsReadBackOnlyWhenItIsANumber) {
    // The scene's text before the first offer.
    EXPECT_EQ(panel->Price->GetText(), "0");
    // A price of 0 reads as a number, and 4 covers it, so the colour is blue even before any
    // offer.
    panel->RefreshHave(4);
    EXPECT_EQ(panel->Price->GetColor(), LightBlue);
    const Platform::Color before{0.2f, 0.3f, 0.4f, 1.0f};
    // A colour that is neither the red nor the blue, so any recolouring would be noticed.
    panel->Price->SetColor(before);
    panel->Price->SetText("--");
    panel->RefreshHave(4);
    // The stock is still updated when the price cannot be read; just the colour is left as it was.
    EXPECT_EQ(panel->Have->GetText(), "/4");
    EXPECT_EQ(panel->Price->GetColor(), before);
}

TEST_F(CardEffectTest, RepeatsCountOnOneItemAndSetTheCareerRecord) {
    // The record starts at 2, so the first two copies do not beat it and the third does.
    GameParameter::Instance().playerData.mutable_career()->set_most_same_effect_count(2);
    for (int i = 0; i < 3; ++i) panel->AddEffect(Buff(350), tips);
    ASSERT_EQ(Owned().size(), 1u);
    EffectSimpleObj* item = Owned()[0];
    // Adding the same row again raises the count on the existing item and makes no second one.
    EXPECT_EQ(item->count, 3);
    EXPECT_TRUE(item->EffectCount->GetGameObject()->ActiveSelf());
    EXPECT_EQ(item->EffectCount->GetText(), "x3");
    EXPECT_EQ(GameParameter::Instance().playerData.career().most_same_effect_count(), 3u);
    // Checked in the saved data as well as in memory, because a record changed only in memory
    // would be lost.
    EXPECT_EQ(SavedRecord().career().most_same_effect_count(), 3u);

    // A better record stays.
    GameParameter::Instance().playerData.mutable_career()->set_most_same_effect_count(7);
    // Saved first, so that the stored value is 7 before the fourth copy arrives. A count of 4 must
    // not overwrite it.
    UserManager::Instance().SaveUser();
    panel->AddEffect(Buff(350), tips);
    EXPECT_EQ(item->EffectCount->GetText(), "x4");
    EXPECT_EQ(SavedRecord().career().most_same_effect_count(), 7u);
}

TEST_F(CardEffectTest, AFirstEffectShowsNoCountAndItsKind) {
    panel->AddEffect(Buff(351), tips);
    panel->AddEffect(Buff(300), tips);
    ASSERT_EQ(Owned().size(), 2u);
    // The unique effect was added second but stands first, which is why the positions are the
    // reverse of the calls.
    const EffectSimpleObj* unique = Owned()[0];
    const EffectSimpleObj* normal = Owned()[1];
    // A single copy hides its count instead of showing \"x1\".
    EXPECT_FALSE(normal->EffectCount->GetGameObject()->ActiveSelf());
    EXPECT_EQ(normal->EffectName->GetText(), Buff(351)->Name());
    EXPECT_EQ(normal->EffectName->GetColor(), kWhite);
    EXPECT_EQ(unique->EffectName->GetColor(), LightBlue);
    EXPECT_EQ(normal->EffectBG->GetSprite(), normal->NormalBG);
    EXPECT_EQ(unique->EffectBG->GetSprite(), unique->UniqueBG);
    // The back follows the type of the character, so 351 and 300 show different ones.
    EXPECT_EQ(Charas(normal, true), (std::vector<Platform::SpritePtr>{Sprite("UI/ChessBoard/CharaTypeBG_2")}));
    EXPECT_EQ(Charas(unique, true), (std::vector<Platform::SpritePtr>{Sprite("UI/ChessBoard/CharaTypeBG_1")}));
    EXPECT_EQ(Charas(unique, false), (std::vector<Platform::SpritePtr>{Sprite("UI/Chess/Chara/130")}));
}

TEST_F(CardEffectTest, UniqueEffectsLeadTheOwnedListInTheOrderChosen) {
    panel->AddEffect(Buff(350), tips);
    panel->AddEffect(Buff(200), tips);
    panel->AddEffect(Buff(400), tips);
    panel->AddEffect(Buff(350), tips);
    panel->AddEffect(Buff(300), tips);
    panel->AddEffect(Buff(201), tips);
    // Step by step: 350, 200, then 400 goes to the front. The second 350 only raises a count. 300
    // goes behind 400 and ahead of 350, and 201 goes to the end.
    EXPECT_EQ(OwnedIds(), (std::vector<int32_t>{400, 300, 350, 200, 201}));
    // The number of unique items is also the place where the next unique one goes in. It has to
    // rise with each new one, or the order chosen would be lost.
    EXPECT_EQ(panel->UniqueCount, 2);
    EXPECT_EQ(Owned()[2]->count, 2);
    // A repeat saves the record; none of the others did.
    EXPECT_EQ(SavedRecord().career().most_same_effect_count(), 2u);
}

// Role-playing rows have another type than battle effects and go through their own forms of
// RefreshList and AddEffect, with skills treated as the unique kind.
TEST_F(CardEffectTest, RolePlayingOffersAndOwnedSkillsAndEffects) {
    const RPGCmnCfg* effect = &RPGEftConfigMgr::Instance().Get(1);
    const RPGCmnCfg* other = &RPGEftConfigMgr::Instance().Get(3);
    // Skill 1 shares its id with effect 1.
    const RPGCmnCfg* skill = &SkillConfigMgr::Instance().Get(1);
    // Skills and effects share one row type and may share an id, so the panel needs this test to
    // tell them apart.
    ASSERT_TRUE(EffectSimpleObj::IsSkill(skill));
    ASSERT_FALSE(EffectSimpleObj::IsSkill(effect));

    // The picture the prefab comes with. Role-playing offers leave it alone, so the first card
    // must still show it.
    const Platform::SpritePtr scenePicture = Sprite("UI/BuildingCard/100");
    // Callback and audio player are both null here, which the panel has to accept.
    panel->RefreshList(std::vector<const RPGCmnCfg*>{effect, skill}, 30, 12, nullptr, nullptr, tips);
    ASSERT_EQ(Offers().size(), 2u);
    EXPECT_EQ(Offers()[0]->RpgSource(), effect);
    EXPECT_EQ(Offers()[0]->EffectName->GetText(), effect->Name());
    EXPECT_EQ(Offers()[0]->EffectDes->GetText(), effect->Des());
    EXPECT_EQ(Offers()[0]->EffectBG->GetSprite(), Offers()[0]->NormalBG);
    EXPECT_EQ(Offers()[1]->EffectBG->GetSprite(), Offers()[1]->UniqueBG);
    // The whole text object is switched off for these offers, not just emptied as it is for plain
    // battle effects.
    EXPECT_FALSE(Offers()[0]->UniqueInfo->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Offers()[0]->EffectImg->GetSprite(), scenePicture);
    EXPECT_EQ(panel->Price->GetColor(), LightRed);
    // No callback: a click does nothing.
    Offers()[0]->OnClick();

    // Set to 0, so that the repeat below would be seen if it were counted as a record.
    GameParameter::Instance().playerData.mutable_career()->set_most_same_effect_count(0);
    panel->AddEffect(effect, tips);
    panel->AddEffect(other, tips);
    panel->AddEffect(skill, tips);
    panel->AddEffect(effect, tips);
    ASSERT_EQ(Owned().size(), 3u);
    EXPECT_EQ(Owned()[0]->RpgSource(), skill);
    EXPECT_EQ(Owned()[0]->EffectName->GetColor(), LightBlue);
    // The count stays 1 although effect 1 is in the list twice: repeats must not be matched on the
    // id alone, or skill and effect would merge.
    EXPECT_EQ(Owned()[0]->count, 1);
    EXPECT_EQ(Owned()[1]->RpgSource(), effect);
    EXPECT_EQ(Owned()[1]->EffectCount->GetText(), "x2");
    EXPECT_EQ(Owned()[1]->EffectName->GetColor(), kWhite);
    EXPECT_EQ(Owned()[2]->RpgSource(), other);
    EXPECT_EQ(panel->UniqueCount, 1);
    // Role-playing repeats are no career record.
    EXPECT_EQ(GameParameter::Instance().playerData.career().most_same_effect_count(), 0u);
}

TEST_F(CardEffectTest, AnOwnedItemExplainsItselfToItsRightWithItsKeywords) {
    panel->AddEffect(Buff(400), tips);
    // One frame lets the list place the new item before its position is read.
    Frames(1);
    Platform::GameObject* item = Owned()[0]->GetGameObject();
    const Platform::Vec3 at = item->GetRect().Position();
    Press(item);
    // The cast gives null both when no tip is open and when it is of another kind, so one check
    // covers the two.
    auto* tip = dynamic_cast<TipsNormal*>(tips->tips.Get());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Title->GetText(), Buff(400)->Name());
    EXPECT_EQ(tip->Content->GetText(), Buff(400)->Des());
    // The tip has to stand to the right of the item; an offer's tip goes to the left.
    EXPECT_GT(tip->GetRect().Position().x, at.x);
    // Keywords 601 and 606: their names and the texts 100 on.
    const std::vector<TipsExtra*> sides = tip->Right->GetComponentsInChildren<TipsExtra>(true);
    // The tip carries one side box per keyword, in the order of the effect's keywords.
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0]->Title->GetText(), GetGameString(601));
    EXPECT_EQ(sides[0]->Content->GetText(), GetGameString(701));
    EXPECT_EQ(sides[1]->Title->GetText(), GetGameString(606));
    Release(item);
    EXPECT_EQ(tips->tips.Get(), nullptr);
}

TEST_F(CardEffectTest, AnOfferShowsOnlyItsKeywordsUpAndToTheLeft) {
    Offer({Buff(300), Buff(350)}, 2, 5);
    Frames(1);
    Platform::GameObject* card = Offers()[0]->GetGameObject();
    const Platform::Vec3 at = card->GetRect().Position();
    Press(card);
    auto* tip = dynamic_cast<TipsNormal*>(tips->tips.Get());
    ASSERT_NE(tip, nullptr);
    // The title stays empty because the card already shows name and text; the tip adds just the
    // keywords.
    EXPECT_EQ(tip->Title->GetText(), "");
    EXPECT_LT(tip->GetRect().Position().x, at.x);
    const std::vector<TipsExtra*> sides = tip->Right->GetComponentsInChildren<TipsExtra>(true);
    ASSERT_EQ(sides.size(), 1u);
    // Effect 300 has a single keyword, 600.
    EXPECT_EQ(sides[0]->Title->GetText(), GetGameString(600));
    Release(card);
    EXPECT_EQ(tips->tips.Get(), nullptr);
    // The press did not buy it: that takes a click, which the release gives.
    EXPECT_EQ(clicked, (std::vector<EffectObj*>{Offers()[0]}));

    // An effect without keywords opens nothing.
    Press(Offers()[1]->GetGameObject());
    // Checked while still pressed, since a release would close a tip and hide a wrong one.
    EXPECT_EQ(tips->tips.Get(), nullptr);
    // This release ends a second click, so it comes after the check of the recorded clicks.
    Release(Offers()[1]->GetGameObject());
}

}  // namespace
