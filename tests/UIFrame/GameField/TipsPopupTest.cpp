// The pop-ups of a piece view: the combo counter's styles, the bonus and rank-up pop-ups and how
// they close, the damage numbers that add up per attacker, the merge preview's cross-fade and the
// aura of strong characters, on the shipped templates and pieces of a real story engine.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/ChessFrame/Object/PropertyType.h"
#include "BoardFixture.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/Random.h"
#include "UIFrame/GameField/Controller/ChessEftCtrler.h"
#include "UIFrame/GameField/Controller/ChessInfoCtrler.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameField/Object/ChessTipsObj.h"
#include "UIFrame/GameField/Object/ValueObj.h"

namespace BoardTest {
namespace {

using Velmont::RsrcType;
using Velmont::ChessGame::CheBase;
using Velmont::ChessGame::CheChara;

// Builds pop-ups from their templates, drives them through their own calls and reads back texts,
// colours, animator parameters and alpha. SetUp starts a story engine whose pieces feed the views,
// the damage numbers and the merge preview; some tests change a piece's rank or stats in place
// before using it. Time passes only through Frames, at 64 frames a second, so the frame counts
// below stand for fixed durations. A number needs InitObj before RefreshObj, and a preview needs
// ChessInit before it can fade.
constexpr Platform::Color kDarkRed{79.0f / 255.0f, 0.0f, 0.0f, 1.0f};
constexpr Platform::Color kLightRed{253.0f / 255.0f, 79.0f / 255.0f, 80.0f / 255.0f, 1.0f};
// Two steps of 255 away from kDarkRed, about 0.0078, which Near tells apart, so the two can't be
// swapped.
constexpr Platform::Color kDeepRed{77.0f / 255.0f, 0.0f, 0.0f, 1.0f};

// The tolerance is far below one 8-bit colour step (1/255 is about 0.0039): it absorbs float
// rounding but still separates neighbouring colours. Alpha is compared too.
bool Near(Platform::Color a, Platform::Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

class TipsPopupTest : public BoardFixture {
protected:
    // The aura test calls this again in its loop to get an engine with unchanged pieces.
    void SetUp() override {
        BoardFixture::SetUp();
        MakeEngine(100);
    }
    Platform::GameObject* NewCopy(const char* iTemplate) {
        Platform::GameObject* copy = Platform::Layout::Instantiate(*Platform::Layout::Load(iTemplate), canvas);
        EXPECT_NE(copy, nullptr);
        return copy;
    }
    ChessInfoCtrler* NewInfo() { return NewCopy("Prefabs/GameField/ChessInfo")->GetComponent<ChessInfoCtrler>(); }
    ValueObj* NewNumber() { return NewCopy("Prefabs/GameField/ValueObj")->GetComponent<ValueObj>(); }
    ChessObj* NewView(CheBase* iPiece) {
        auto* view = NewCopy("Prefabs/GameField/Chess")->GetComponent<ChessObj>();
        view->ChessInit(iPiece, {540.0f, 1080.0f, 0.0f}, screen, {Velmont::EvBool(true)});
        return view;
    }
    // The index is checked: with too few pieces at() throws, and the test fails instead of reading
    // past the end.
    CheChara* Chara(size_t iIndex) const { return engine->allCharas.at(iIndex); }
    // The animator's own object isn't what the tests watch; its child "Body" is switched on and
    // off as the pop-up opens and closes.
    static Platform::GameObject* Body(const Platform::Handle<Platform::ParamAnimator>& iPopup) {
        return iPopup->GetGameObject()->Find("Body");
    }
    static bool Shown(const Platform::GameObject* iObject) { return iObject->ActiveSelf(); }
};

TEST_F(TipsPopupTest, TheComboCounterTakesItsStyleFromTheCombo) {
    struct Case {
        int combo;
        int size;
        Platform::Color outline;
        Platform::Color colour;
        const char* animation;
    };
    // The cases sit on both sides of each change of style, at 5 and 6 and at 9 and 10. The size is
    // 40, then 50, and in the third style grows with the combo as 50 + combo: 60 at 10 and 81 at
    // 31. Between the first two styles the outline and the text swap colours.
    const std::vector<Case> cases{
        {1, 40, kLightRed, kDarkRed, "level1"},
        {5, 40, kLightRed, kDarkRed, "level1"},
        {6, 50, kDarkRed, kLightRed, "level2"},
        {9, 50, kDarkRed, kLightRed, "level2"},
        {10, 60, kDarkRed, Platform::Color::White(), "level3"},
        {31, 81, kDarkRed, Platform::Color::White(), "level3"},
    };
    ChessInfoCtrler* info = NewInfo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        info->SetConflate(c.combo);
        const Platform::Text* text = info->ConfalteValue.Get();
        EXPECT_EQ(text->GetText(), std::to_string(c.combo));
        EXPECT_EQ(text->FontSize(), c.size);
        EXPECT_TRUE(Near(text->OutlineColor(), c.outline));
        EXPECT_TRUE(text->HasOutline());
        EXPECT_TRUE(Near(text->GetColor(), c.colour));
        EXPECT_TRUE(info->Conflate->GetBool("Show"));
        const Platform::SkeletonGraphic::TrackEntry* glow = info->ConflateAnime->Current(0);
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->animation, c.animation);
        EXPECT_FALSE(glow->loop);
        EXPECT_FLOAT_EQ(glow->trackTime, 0.0f);
        // Moves the glow off its start, so the track time of 0 in the next case shows a real
        // restart, even where the animation stays "level1" or "level2".
        Frames(3);
    }
}

TEST_F(TipsPopupTest, APopupPlaysOnceClosesItselfAndPlaysAgainOnTheNextShow) {
    ChessInfoCtrler* info = NewInfo();
    Platform::GameObject* combo = Body(info->Conflate);
    EXPECT_FALSE(Shown(combo));
    info->SetConflate(3);
    Frames(1);
    EXPECT_TRUE(Shown(combo));
    // 70 frames are about 1.09 s, time for the pop-up to play out and clear its "Show" flag with
    // no call from outside.
    Frames(70);
    EXPECT_FALSE(info->Conflate->GetBool("Show"));
    EXPECT_FALSE(Shown(combo));
    // The second show starts from a closed pop-up whose flag has been cleared, so it has to open
    // the body again.
    info->SetConflate(4);
    Frames(1);
    EXPECT_TRUE(Shown(combo));
    EXPECT_EQ(info->ConfalteValue->GetText(), "4");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TipsPopupTest, TheBonusPopupShowsACharactersOrAResourcesGain) {
    struct Case {
        bool chara;
        int atk;
        int hp;
        int rsrc;
        RsrcType type;
        Platform::Color rsrcColour;
    };
    ChessInfoCtrler* info = NewInfo();
    // The character case with no resource type and the unknown type 42 are both expected in the
    // iron colour.
    const std::vector<Case> cases{
        {true, 12, 340, 0, RsrcType::None, info->Iron},
        {false, 0, 0, 7, RsrcType::Gold, info->Gold},
        {false, 0, 0, 8, RsrcType::Wood, info->Wood},
        {false, 0, 0, 9, RsrcType::Iron, info->Iron},
        {false, 0, 0, 1, static_cast<RsrcType>(42), info->Iron},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chara) + " " + std::to_string(static_cast<int>(c.type)));
        // Puts the badge up and hides the three values first, so SetExtraValue has to undo that in
        // every case.
        info->SetRankUp();
        info->SetExtraValue(c.chara, c.atk, c.hp, c.rsrc, c.type);
        EXPECT_TRUE(info->ExtraInfo->GetBool("Show"));
        EXPECT_FALSE(info->RankUpImg->GetGameObject()->ActiveSelf());
        EXPECT_EQ(info->ATKObj->ActiveSelf(), c.chara);
        EXPECT_EQ(info->HPObj->ActiveSelf(), c.chara);
        EXPECT_EQ(info->RsrcVale->GetGameObject()->ActiveSelf(), !c.chara);
        // All three are written in both modes.
        EXPECT_EQ(info->ATKObj->GetComponentInChildren<Platform::Text>(true)->GetText(), "+" + std::to_string(c.atk));
        // The true lets the search find the text while its row is switched off, as it is in the
        // resource cases.
        EXPECT_EQ(info->HPObj->GetComponentInChildren<Platform::Text>(true)->GetText(), "+" + std::to_string(c.hp));
        EXPECT_EQ(info->RsrcVale->GetText(), "+" + std::to_string(c.rsrc));
        EXPECT_TRUE(Near(info->RsrcVale->GetColor(), c.rsrcColour));
    }
}

TEST_F(TipsPopupTest, TheRankUpBadgeShowsAloneWithItsSound) {
    ChessInfoCtrler* info = NewInfo();
    // Fills the pop-up with values first, so that the badge has something to hide.
    info->SetExtraValue(true, 1, 2, 3, RsrcType::Gold);
    // Clears the sounds recorded so far, so that the single play counted below is the badge's own.
    Audio().ClearRecords();
    info->SetRankUp();
    EXPECT_TRUE(info->ExtraInfo->GetBool("Show"));
    EXPECT_TRUE(info->RankUpImg->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(info->ATKObj->ActiveSelf());
    EXPECT_FALSE(info->HPObj->ActiveSelf());
    EXPECT_FALSE(info->RsrcVale->GetGameObject()->ActiveSelf());
    ASSERT_EQ(Audio().Plays().size(), 1u);
    EXPECT_EQ(Audio().Plays()[0].clip, "Rankup");
}

TEST_F(TipsPopupTest, HitsOfOneAttackerAddUpInOneNumberThatPopsAgain) {
    ValueObj* number = NewNumber();
    CheBase* attacker = Chara(0);
    number->InitObj(60, attacker);
    EXPECT_EQ(number->ValueSource(), attacker);
    EXPECT_EQ(number->animator->GetInteger("State"), 1);
    EXPECT_EQ(number->value->GetText(), "60");
    EXPECT_EQ(number->value->FontSize(), 50);
    // 60 + 50 = 110 passes 100, which changes the size from 50 to 80. The state becomes 3 here,
    // not the 2 that InitObj gives to a total of the same range.
    number->RefreshObj(50);
    EXPECT_EQ(number->sumValue, 110);
    EXPECT_EQ(number->value->GetText(), "110");
    EXPECT_EQ(number->value->FontSize(), 80);
    EXPECT_EQ(number->animator->GetInteger("State"), 3);
    // Further hits switch the state between 0 and 3, so the animator sees a changed value at every
    // hit and can pop again; setting the same number twice would give it no change to react to.
    number->RefreshObj(1);
    EXPECT_EQ(number->animator->GetInteger("State"), 0);
    number->RefreshObj(1);
    EXPECT_EQ(number->animator->GetInteger("State"), 3);
    EXPECT_EQ(number->value->GetText(), "112");
}

TEST_F(TipsPopupTest, ANumbersStyleFollowsItsTotal) {
    struct Case {
        int total;
        int state;
        int size;
        Platform::Color colour;
        Platform::Color outline;
    };
    const Platform::Color red{228.0f / 255.0f, 54.0f / 255.0f, 54.0f / 255.0f, 1.0f};
    const Platform::Color gold{1.0f, 194.0f / 255.0f, 56.0f / 255.0f, 1.0f};
    // Totals on both sides of 100 and 1000. The size and the colours change at both limits, the
    // state only at 100. A total of 0 is still drawn, as "0".
    const std::vector<Case> cases{
        {0, 1, 50, kDeepRed, Platform::Color::White()}, {99, 1, 50, kDeepRed, Platform::Color::White()},
        {100, 2, 80, red, kDeepRed},                    {999, 2, 80, red, kDeepRed},
        {1000, 2, 150, gold, kDeepRed},                 {250000, 2, 150, gold, kDeepRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        ValueObj* number = NewNumber();
        number->InitObj(c.total, nullptr);
        EXPECT_EQ(number->ValueSource(), nullptr);
        EXPECT_EQ(number->animator->GetInteger("State"), c.state);
        EXPECT_EQ(number->value->GetText(), std::to_string(c.total));
        EXPECT_EQ(number->value->FontSize(), c.size);
        EXPECT_TRUE(Near(number->value->GetColor(), c.colour));
        EXPECT_TRUE(Near(number->value->OutlineColor(), c.outline));
    }
}

TEST_F(TipsPopupTest, ANumberLeavesThreeQuartersOfASecondAfterItsLastHit) {
    ValueObj* number = NewNumber();
    // The handle tests false once the object is destroyed. The raw pointer can't tell that and
    // must not be used after the last frames.
    const Platform::Handle<Platform::GameObject> alive(number->GetGameObject());
    number->InitObj(10, nullptr);
    // Half a second passes before the second hit. Without a restart of the timer the number would
    // be gone 16 frames after that hit, so still being there after 46 shows that RefreshObj starts
    // the time anew.
    Frames(32);
    number->RefreshObj(10);
    // 46 frames are 0.719 s: still there; by 49 (0.766 s) gone.
    Frames(46);
    EXPECT_TRUE(alive);
    Frames(3);
    EXPECT_FALSE(alive);
}

TEST_F(TipsPopupTest, ANewNumberStartsAtItsPlaceWithASmallRandomOffset) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Platform::Random::SeedForTest(seed);
        // Draws the two offsets that InitObj is expected to draw, with the same ranges and in the
        // same order, x before y. A change of range or order in InitObj has to be repeated here.
        const int x = Platform::Random::Range(-25, 26);
        const int y = Platform::Random::Range(-10, 11);
        ValueObj* number = NewNumber();
        // A wrong scale and position are set on purpose: InitObj has to replace them, since adding
        // to them would leave x near 300.
        number->GetRect().SetLocalScale({2.0f, 2.0f, 2.0f});
        number->GetRect().SetLocalPosition({300.0f, 300.0f, 0.0f});
        // Seeding again right before InitObj replays the same draws, whatever making the copy may
        // have drawn in between.
        Platform::Random::SeedForTest(seed);
        number->InitObj(5, nullptr);
        EXPECT_FLOAT_EQ(number->GetRect().LocalPosition().x, static_cast<float>(x));
        EXPECT_FLOAT_EQ(number->GetRect().LocalPosition().y, static_cast<float>(y));
        EXPECT_FLOAT_EQ(number->GetRect().LocalScale().x, 1.0f);
    }
}

TEST_F(TipsPopupTest, TheMergePreviewShowsAResourceWithoutBlinking) {
    auto* preview = NewCopy("Prefabs/GameField/MergePreview")->GetComponent<ChessTipsObj>();
    Velmont::ChessGame::CheRsrc* rsrc = engine->allRsrcs.at(0);
    // A view to fade with is passed, yet a resource doesn't take it: the flag stays off and no
    // target is kept.
    preview->ChessInit(rsrc, NewView(Chara(0)));
    EXPECT_EQ(SpriteName(preview->CheImg.Get()), std::to_string(rsrc->id));
    EXPECT_FALSE(preview->activeFlag);
    EXPECT_EQ(preview->targetImg.Get(), nullptr);
    // No piece, or a character without a view to raise: nothing changes.
    preview->ChessInit(nullptr, nullptr);
    preview->ChessInit(Chara(0), nullptr);
    EXPECT_EQ(SpriteName(preview->CheImg.Get()), std::to_string(rsrc->id));
    EXPECT_FALSE(preview->activeFlag);
}

TEST_F(TipsPopupTest, TheMergePreviewCrossFadesWithThePieceItWouldRaise) {
    CheChara* source = Chara(0);
    CheChara* raised = Chara(1);
    // The rank is changed before the view is made, so the view is set up from a piece that already
    // has it.
    raised->rank = source->rank + 2;
    ChessObj* view = NewView(raised);
    Platform::GameObject* object = NewCopy("Prefabs/GameField/MergePreview");
    // The copy is switched on by hand so that it is active during the frames below; Unenabled
    // switches it off again.
    object->SetActive(true);
    auto* preview = object->GetComponent<ChessTipsObj>();
    preview->ChessInit(source, view);
    // A character's picture is named 20 + id, while a resource's is named by its id alone.
    EXPECT_EQ(SpriteName(preview->CheImg.Get()), std::to_string(20 + source->id));
    EXPECT_TRUE(preview->activeFlag);
    EXPECT_EQ(preview->targetImg.Get(), view->CheImg.Get());

    // The sum of both alphas, taken before the first frame, is what every later frame must keep.
    // With 0.5 and 1, the values checked after Unenabled, it would be 1.5, and the piece would be
    // down to 0.5 when the preview reaches 1.
    const float total = preview->CheImg->GetColor().a + view->CheImg->GetColor().a;
    float low = 1.0f;
    float high = 0.0f;
    int swings = 0;
    bool rising = true;
    // 192 frames are 3 s, long enough for at least four turns of the fade.
    for (int i = 0; i < 192; ++i) {
        Frames(1);
        const float alpha = preview->CheImg->GetColor().a;
        low = std::fmin(low, alpha);
        high = std::fmax(high, alpha);
        // A turn is counted when the direction flag changes. Counting starts from rising, so a
        // preview that is falling after the first frame adds one.
        if (rising != preview->goWhatever) ++swings;
        rising = preview->goWhatever;
        // The two pictures trade alpha: what one gains the other loses.
        ASSERT_NEAR(alpha + view->CheImg->GetColor().a, total, 1e-4f) << "frame " << i;
    }
    EXPECT_GE(high, 1.0f);
    EXPECT_LE(low, 0.5f + 1.0f / 64.0f);
    EXPECT_GE(low, 0.5f - 1.0f / 64.0f);
    EXPECT_GE(swings, 4);

    // Ending the preview in mid-fade has to give the piece its full alpha back, or it would stay
    // half transparent on the board, and has to let go of the target.
    preview->Unenabled();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(preview->activeFlag);
    EXPECT_FLOAT_EQ(preview->CheImg->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(view->CheImg->GetColor().a, 1.0f);
    EXPECT_EQ(preview->targetImg.Get(), nullptr);
}

TEST_F(TipsPopupTest, TheMergePreviewOutlivesThePieceItBlinksOver) {
    CheChara* raised = Chara(1);
    raised->rank = Chara(0)->rank + 1;
    ChessObj* view = NewView(raised);
    Platform::GameObject* object = NewCopy("Prefabs/GameField/MergePreview");
    object->SetActive(true);
    auto* preview = object->GetComponent<ChessTipsObj>();
    preview->ChessInit(Chara(0), view);
    Frames(4);
    // The piece's view goes away while the fade is running, so both the 40 frames that follow and
    // Unenabled have to cope with a target that no longer exists.
    Platform::Destroy(view->GetGameObject());
    Frames(40);
    preview->Unenabled();
    EXPECT_FLOAT_EQ(preview->CheImg->GetColor().a, 0.5f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TipsPopupTest, AStrongCharacterShowsItsAuraOnce) {
    struct Case {
        int atkGain;
        int spdGain;
        bool shown;
        bool attackAura;
    };
    // Speed is capped at 10000 for every character, so the speed aura's 40000 is never reached.
    const std::vector<Case> cases{{0, 0, false, false}, {1000, 0, true, true}, {0, 50000, false, false},
                                  {1000, 50000, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.atkGain) + " " + std::to_string(c.spdGain));
        // A fresh engine for every case: gains stay on the piece, so without it the 1000 attack of
        // the second case would still raise the aura in the third, where none is expected. The
        // piece has to be fetched after this call.
        SetUp();
        CheChara* chara = Chara(0);
        ChessObj* view = NewView(chara);
        auto* aura = view->GetComponent<ChessEftCtrler>();
        ASSERT_NE(aura, nullptr);
        // The unchanged attack must not be above the limit already, or the first case, which
        // expects no aura, would mean nothing.
        ASSERT_LE(chara->Atk(), ChessEftCtrler::kAtkAura);
        chara->ChangeProperty(c.atkGain, Velmont::PropertyType::Atk);
        chara->ChangeProperty(c.spdGain, Velmont::PropertyType::Speed);
        aura->SetAnime();
        Platform::SkeletonGraphic* anime = aura->spineAnime.Get();
        EXPECT_EQ(anime->GetGameObject()->ActiveSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(anime->Data(), c.attackAura ? aura->atkData : aura->spdData);
        ASSERT_NE(anime->Current(0), nullptr);
        EXPECT_EQ(anime->Current(0)->animation, "dead");
        EXPECT_FALSE(anime->Current(0)->loop);
        // Shown already: a further check leaves it playing.
        Frames(8);
        // Eight frames have moved the track off 0, so a restart by the second SetAnime would show
        // as a smaller time.
        const float played = anime->Current(0)->trackTime;
        aura->SetAnime();
        EXPECT_FLOAT_EQ(anime->Current(0)->trackTime, played);
        aura->DisableAnime();
        EXPECT_FALSE(anime->GetGameObject()->ActiveSelf());
    }
}

TEST_F(TipsPopupTest, AResourceOrAViewWithoutAPieceHasNoAura) {
    ChessObj* view = NewView(engine->allRsrcs.at(0));
    auto* aura = view->GetComponent<ChessEftCtrler>();
    aura->SetAnime();
    EXPECT_FALSE(aura->spineAnime->GetGameObject()->ActiveSelf());
    // Drops the piece from the controller, so SetAnime has to do without one and still leave the
    // aura hidden.
    aura->source.Reset();
    aura->SetAnime();
    EXPECT_FALSE(aura->spineAnime->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace BoardTest
