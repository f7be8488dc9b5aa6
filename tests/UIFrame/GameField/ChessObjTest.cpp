// The shipped piece view on a real story board: pictures by class, side and skin, badges and
// numbers, the hit-point bar, boss sizes, presses and the tip delay, attacks (light, sound,
// animation, the hit it brings), the hit limit, cures, armour, stealth, timing labels, named
// animations, the animated move and the removal.

#include <gtest/gtest.h>

#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BaseFixture.h"
#include "PB/GameParameter.h"
#include "UIFrame/Animetor/EffectAtkCtrler.h"
#include "UIFrame/Animetor/IndieAnimeCtrler.h"
#include "Config/SkillConfig.h"

namespace BaseTest {
namespace {

// Each test gets a piece from the engine or a shipped layout, then calls the view's own methods or
// injects input and reads the widgets and animator flags that result. Time moves only through
// Frames, at 1/64 s a frame, so a check placed right after a call sees the state before any timer
// has run, and the frame counts are chosen to fall just before or just after a delay.
class ChessObjTest : public BaseScreenFixture {
protected:
    void SetUp() override {
        BaseScreenFixture::SetUp();
        // The tests place their pieces on fixed cells such as (0, 0) and (3, 3), so the board has
        // to be emptied once the base set-up is done.
        ClearBoard();
    }
    // An image without a sprite gives an empty name, so a missing picture fails the comparison
    // instead of dereferencing null.
    static std::string SpriteName(const Platform::Image* iImage) {
        return iImage->GetSprite() ? iImage->GetSprite()->Name() : std::string();
    }
    // A part also counts as hidden when one of its parents is switched off, not just when its own
    // object is.
    static bool Shown(const Platform::Component* iPart) { return iPart->GetGameObject()->ActiveInHierarchy(); }
    // A boss of the row on the cell, shown on the enemy's side.
    ChessObj* BossView(int iID, int iRow, int iCol) {
        const CharaConfig& cfg = CharaConfigMgr::Instance().Get(iID);
        auto* boss = Engine().NewPiece<Velmont::ChessGame::CheBoss>(cfg, iRow, iCol, 0, 0, 0, &Engine());
        // The view is created directly rather than by replaying an event, so the values an event
        // would carry are passed by hand in this order: side (false for the enemy), attack, hit
        // points.
        return screen->CreateNewChess(boss, {Velmont::EvBool(false), Velmont::EvInt(boss->Atk()), Velmont::EvInt(boss->HP())});
    }
};

TEST_F(ChessObjTest, PicturesFollowTheClassTheSideAndTheSkin) {
    // A reference to the live record: CharaSpritePath takes just an id and a side, so the chosen
    // skin has to come from here and must be set before any path or view is asked for.
    proto::UserData& record = GameParameter::Instance().playerData;
    record.set_ally_bk_1(2);   // camp 1, slot 1: characters 1x1
    record.set_enemy_bk_1(0);
    struct Case {
        int id;
        bool ally;
        const char* path;
    };
    // With the ally's value at 2, ids 111 and 121 move to the Skins2 folder. 110 does not end in
    // 1, 211 and 610 belong to other camps, and the enemy's value is 0, so those stay in Chara.
    const std::vector<Case> cases{
        {111, true, "UI/Chess/Skins2/111"}, {111, false, "UI/Chess/Chara/111"},
        {121, true, "UI/Chess/Skins2/121"}, {110, true, "UI/Chess/Chara/110"},
        {211, true, "UI/Chess/Chara/211"},  {610, true, "UI/Chess/Chara/610"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ChessSimpleObj::CharaSpritePath(c.id, c.ally), c.path);
    }
    CheBase* chara = PlaceChara(111, 0, 0);
    ChessObj* view = View(chara);
    EXPECT_EQ(SpriteName(view->CheImg.Get()), "111");
    // Both folders hold a picture named 111, so the name alone cannot tell the skin from the plain
    // picture; the sprite itself is compared.
    EXPECT_EQ(view->CheImg->GetSprite(), Platform::Resources::Load<Platform::Sprite>("UI/Chess/Skins2/111"));
    EXPECT_EQ(view->BGImg->GetSprite(), Platform::Resources::Load<Platform::Sprite>("UI/Chess/Chara/BG_P"));
    // Passing false turns the same view to the enemy's side, which must change both the picture
    // and the plate behind it.
    view->InfoRefresh(false, 0);
    EXPECT_EQ(view->CheImg->GetSprite(), Platform::Resources::Load<Platform::Sprite>("UI/Chess/Chara/111"));
    EXPECT_EQ(view->BGImg->GetSprite(), Platform::Resources::Load<Platform::Sprite>("UI/Chess/Chara/BG_N"));
}

TEST_F(ChessObjTest, ACharacterShowsRankAttackAndHitPointsAResourceOnlyItsRank) {
    CheBase* piece = PlaceChara(112, 0, 0);
    const auto* chara = piece->AsChara();
    ChessObj* view = View(piece);
    EXPECT_EQ(view->Rank->GetText(), std::to_string(piece->rank));
    EXPECT_EQ(view->Atk->GetText(), std::to_string(chara->Atk()));
    EXPECT_EQ(view->HP->GetText(), std::to_string(chara->HP()));
    EXPECT_TRUE(Shown(view->Atk.Get()));
    EXPECT_TRUE(Shown(view->HPBar.Get()));
    EXPECT_TRUE(view->BGImg->Enabled());
    EXPECT_FALSE(Shown(view->ChiefImg.Get()));
    EXPECT_EQ(view->Armor->GetText(), "");
    // 138 is the width of the mask at full hit points; the refresh test below scales from it.
    EXPECT_NEAR(view->HPBar->Mask->GetRect().Width(), 138.0f, 0.01f);

    // The id is the same as a character's, but the piece's class selects the folder, so the
    // picture comes from Rsrc.
    CheBase* gold = PlaceRsrc(111, 1, 1);
    ChessObj* goldView = View(gold);
    EXPECT_EQ(goldView->CheImg->GetSprite(), Platform::Resources::Load<Platform::Sprite>("UI/Chess/Rsrc/111"));
    EXPECT_EQ(goldView->Rank->GetText(), std::to_string(gold->rank));
    EXPECT_FALSE(Shown(goldView->Atk.Get()));
    EXPECT_FALSE(Shown(goldView->HP.Get()));
    EXPECT_FALSE(Shown(goldView->HPBar.Get()));
    // The plate goes, the picture still catches a press.
    EXPECT_FALSE(goldView->BGImg->Enabled());
    EXPECT_TRUE(Shown(goldView->CheImg.Get()));
}

TEST_F(ChessObjTest, HitPointRefreshes) {
    ChessObj* view = View(PlaceChara(112, 0, 0));
    const std::string before = view->HP->GetText();
    // The arguments start with the change, the current value and the maximum. With a change of 0
    // and the last flag false nothing is redrawn, so the 1 passed here must not appear.
    view->HPRefresh(0, 1, 100, true, false);
    EXPECT_EQ(view->HP->GetText(), before);
    view->HPRefresh(-30, 70, 100, false, false);
    EXPECT_EQ(view->HP->GetText(), "70");
    // 70 of 100 gives 138 x 0.7 = 96.6.
    EXPECT_NEAR(view->HPBar->Mask->GetRect().Width(), 138.0f * 0.7f, 0.01f);
    EXPECT_FALSE(view->AnimeCtrler->GetBool("BeenHit"));
    // The fourth argument asks for the hit animation. The previous call also lost hit points but
    // passed false, and left the flag alone.
    view->HPRefresh(-20, 50, 100, true, false);
    EXPECT_TRUE(view->AnimeCtrler->GetBool("BeenHit"));
    Frames(33);  // 0.52 s
    EXPECT_FALSE(view->AnimeCtrler->GetBool("BeenHit"));
    // No maximum: an empty bar, not an endless one.
    view->HPRefresh(0, 10, 0, false, true);
    // The last flag forces the redraw although the change is 0. The mask was 69 wide before, from
    // 50 of 100, so an exact 0 shows that the bar was really updated.
    EXPECT_EQ(view->HPBar->Mask->GetRect().Width(), 0.0f);
}

TEST_F(ChessObjTest, ArmourTextAndItsEffect) {
    ChessObj* view = View(PlaceChara(112, 0, 0));
    // The first number is the armour now held and the second the change. A gain starts an effect;
    // the loss below clears the text and starts none, so the count stays at 1 from the first call.
    view->ChessArmor(5, 5);
    EXPECT_EQ(view->Armor->GetText(), "+5");
    EXPECT_EQ(view->EA_Mgr->ChildCount(), 1);
    view->ChessArmor(0, -5);
    EXPECT_EQ(view->Armor->GetText(), "");
    EXPECT_EQ(view->EA_Mgr->ChildCount(), 1);
    Frames(24);  // 0.375 s: the effect is gone
    EXPECT_EQ(view->EA_Mgr->ChildCount(), 0);
}

TEST_F(ChessObjTest, BossesAreDrawnLargerByTheirRank) {
    ChessObj* rank4 = BossView(440, 1, 1);
    ChessObj* rank5 = BossView(550, 3, 3);
    // Rank 4 is scaled by 2.5 and rank 5 by 3.0; one axis is checked on each boss.
    EXPECT_FLOAT_EQ(rank4->GetRect().LocalScale().x, 2.5f);
    EXPECT_FLOAT_EQ(rank5->GetRect().LocalScale().y, 3.0f);
    EXPECT_TRUE(Shown(rank4->ChiefImg.Get()));
    EXPECT_EQ(rank4->BGImg->GetSprite(), Platform::Resources::Load<Platform::Sprite>("UI/Chess/Chara/BG_N"));
}

TEST_F(ChessObjTest, PressesWaitForTheViewAndTheTipPanelForHalfASecond) {
    const CharaConfig& cfg = CharaConfigMgr::Instance().Get(112);
    // The piece is created and its events replayed with no frame in between, so the first press
    // meets a view that has just been made.
    CheBase* piece = Engine().CreateChe(0, 0, Velmont::ChessType::Chara, false, &cfg, nullptr, true);
    screen->EventAnalysis();
    ChessObj* view = View(piece);
    // Within 0.05 s of its creation the view ignores a press.
    const Platform::PointerEvent press;
    view->OnPointerDown(press);
    EXPECT_FALSE(view->AnimeCtrler->GetBool("Enter"));
    EXPECT_FALSE(view->IsInvoking("SetChessTips"));
    view->OnPointerUp(press);
    // 6 frames are 0.09 s, enough to pass the 0.05 s in which presses are ignored.
    Frames(6);
    view->OnPointerDown(press);
    EXPECT_TRUE(view->AnimeCtrler->GetBool("Enter"));
    // The tip is a delayed call found by its name, so the test can see it scheduled or cancelled
    // without waiting for it to run.
    EXPECT_TRUE(view->IsInvoking("SetChessTips"));
    // Released before 0.5 s: no tip.
    Frames(10);
    view->OnPointerUp(press);
    EXPECT_FALSE(view->IsInvoking("SetChessTips"));
    // With tips off, a press schedules none.
    screen->SetChessTipsEnabled(false);
    view->OnPointerDown(press);
    EXPECT_FALSE(view->IsInvoking("SetChessTips"));
    view->OnPointerUp(press);
}

TEST_F(ChessObjTest, HoldingAPieceFillsTheTipPanel) {
    CheBase* piece = PlaceChara(112, 1, 1);
    ASSERT_TRUE(screen->ChessTips);
    // This press goes through the input system at the cell's position, so the piece must also be
    // found under the pointer, unlike the direct handler calls in the previous test.
    Platform::Input::InjectDown(Cell(1, 1));
    Frames(20);  // 0.31 s
    EXPECT_NE(screen->ChessTips->ChessName->GetText(), piece->name);
    Frames(14);  // 0.53 s
    EXPECT_EQ(screen->ChessTips->ChessName->GetText(), piece->name);
    EXPECT_EQ(screen->ChessTips->ChessAtk->GetText(), std::to_string(piece->AsChara()->Atk()));
    // The description is searched for as a part of the text, because other lines may stand before
    // it.
    EXPECT_NE(screen->ChessTips->ChessDes->GetText().find("<color=#7F7F7F>" + piece->des + "</color>"),
              std::string::npos);
    Platform::Input::InjectUp(Cell(1, 1));
    Frames(1);
}

TEST_F(ChessObjTest, AnAttackSendsALightThatHitsItsTarget) {
    CheBase* attacker = PlaceChara(110, 0, 0);
    CheBase* target = PlaceChara(120, 3, 3);
    ChessObj* from = View(attacker);
    ChessObj* to = View(target);
    Played();
    from->ChessAttack(to);
    ASSERT_EQ(screen->EffectsPanel2->ChildCount(), 1);
    const auto* light = screen->EffectsPanel2->GetChild(0)->GetComponent<EffectAtkCtrler>();
    ASSERT_NE(light, nullptr);
    // The attacker's id 110 gives the light key "10", which names the picture.
    EXPECT_EQ(light->LightImg->GetSprite(), Platform::Resources::Load<Platform::Sprite>("UI/Chess/Effect/10"));
    // Being the last sibling draws the attacker over the other pieces while it strikes.
    EXPECT_EQ(from->GetGameObject()->SiblingIndex(), from->GetGameObject()->Parent()->ChildCount() - 1);
    EXPECT_TRUE(from->AnimeCtrler->GetBool("Attack"));
    Frames(4);
    EXPECT_TRUE(Contains(Played(), "AudioClips/Battle/Attack"));
    // The light arrives and the target shows the hit; the attack animation closes at 0.5 s.
    for (int i = 0; i < 60 && screen->EffectsPanel2->ChildCount() > 0; ++i) Frames(1);
    EXPECT_EQ(screen->EffectsPanel2->ChildCount(), 0);
    EXPECT_EQ(to->EA_Mgr->ChildCount(), 1);
    // The hit's offset and size are only held to a range, up to 35 units on each axis and a scale
    // from 0.15 to 0.25, so no exact value is expected.
    const Platform::Vec3 hit = to->EA_Mgr->GetChild(0)->GetRect().LocalPosition();
    EXPECT_LE(std::abs(hit.x), 35.0f);
    EXPECT_LE(std::abs(hit.y), 35.0f);
    const float scale = to->EA_Mgr->GetChild(0)->GetRect().LocalScale().x;
    EXPECT_GE(scale, 0.15f);
    EXPECT_LE(scale, 0.25f);
    // 40 frames are 0.63 s, longer than both the attack flag and the hit effect last.
    Frames(40);
    EXPECT_FALSE(from->AnimeCtrler->GetBool("Attack"));
    EXPECT_EQ(to->EA_Mgr->ChildCount(), 0);

    // A strong attacker plays the special attack; a target gone before the light lands is
    // passed over.
    attacker->AsChara()->attack.SetFinalValue(1500);
    from->ChessAttack(to);
    EXPECT_TRUE(from->AnimeCtrler->GetBool("AttackSp"));
    // The target is destroyed after the light has been sent, so the light has to notice that its
    // goal is gone and still remove itself.
    Platform::Destroy(to->GetGameObject());
    for (int i = 0; i < 60; ++i) Frames(1);
    EXPECT_EQ(screen->EffectsPanel2->ChildCount(), 0);
}

TEST_F(ChessObjTest, AttackSoundsAndLightKeys) {
    // The second argument is the rank: the cases of rank 4 and 5 have a clip named after the id,
    // while the one of rank 3 uses the shared clip.
    EXPECT_EQ(ChessObj::AttackAudioPath(213, 4), "Battle/Attack213");
    EXPECT_EQ(ChessObj::AttackAudioPath(212, 3), "Battle/Attack");
    EXPECT_EQ(ChessObj::AttackAudioPath(550, 5), "Battle/Attack550");
    // The key joins the hundreds digit and the last digit: 110 gives 1 and 0, 243 gives 2 and 3.
    // 99 has no hundreds digit and gives an empty key.
    EXPECT_EQ(ChessObj::AttackLightKey(110), "10");
    EXPECT_EQ(ChessObj::AttackLightKey(243), "23");
    EXPECT_EQ(ChessObj::AttackLightKey(99), "");
}

TEST_F(ChessObjTest, HitsStopPilingUpPastTheLimit) {
    ChessObj* view = View(PlaceChara(112, 0, 0));
    // Five placeholder children fill the effect holder to one below the limit. The first hit is
    // still added as the sixth child, and the second finds six and is dropped.
    for (int i = 0; i < 5; ++i) Platform::GameObject::Create("Busy", view->EA_Mgr.Get());
    view->BeenHit();
    EXPECT_EQ(view->EA_Mgr->ChildCount(), 6);
    view->BeenHit();
    EXPECT_EQ(view->EA_Mgr->ChildCount(), 6);
    // Cures and rank-ups have room for many.
    view->ChessCure(View(PlaceChara(120, 2, 2)));
    EXPECT_EQ(view->EA_Mgr->ChildCount(), 7);
    EXPECT_EQ(screen->GetChess(2, 2)->EA_Mgr->ChildCount(), 1);
    view->ChessRankUp(true);
    EXPECT_EQ(view->EA_Mgr->ChildCount(), 8);
    // The newest effect is the last child, index 7 of 8.
    const auto* rankUp = view->EA_Mgr->GetChild(7)->GetComponent<IndieAnimeCtrler>();
    ASSERT_NE(rankUp, nullptr);
    EXPECT_EQ(rankUp->Animator->Data(), view->CharaRankUpAnime);
    ASSERT_NE(rankUp->Animator->Current(0), nullptr);
    // In the rank-up data the animation to play is called "dead"; the name does not mean that the
    // piece dies.
    EXPECT_EQ(rankUp->Animator->Current(0)->animation, "dead");
}

TEST_F(ChessObjTest, StealthTimingLabelsAndNamedAnimations) {
    ChessObj* view = View(PlaceChara(112, 0, 0));
    view->ChessStealth(true);
    EXPECT_TRUE(Shown(view->StealthImg.Get()));
    // Stealth switches two parts together, the still image and the animator, so both are checked
    // in each direction.
    EXPECT_TRUE(Shown(view->ChessAnimator.Get()));
    EXPECT_EQ(view->ChessAnimator->Data(), view->StealthAnime);
    view->ChessStealth(false);
    EXPECT_FALSE(Shown(view->StealthImg.Get()));
    EXPECT_FALSE(Shown(view->ChessAnimator.Get()));

    view->SetTimingAnime("ZhanSha");
    EXPECT_EQ(view->TimingImg->GetSprite(), Platform::Resources::Load<Platform::Sprite>("UI/EffectTiming/ZhanSha"));
    EXPECT_TRUE(view->TimingAnimeCtrler->GetBool("Start"));
    // 65 frames are 1.02 s, by which time the label's Start flag must have been cleared.
    Frames(65);
    EXPECT_FALSE(view->TimingAnimeCtrler->GetBool("Start"));

    view->SetAnimeOnChess("tieti", "SkillEffect/jiantayinji_SkeletonData", "stand", true);
    ASSERT_EQ(view->Effects->ChildCount(), 1);
    EXPECT_EQ(view->Effects->GetChild(0)->Name(), "tieti");
    // Effects are kept by name: a second call with "tieti" must not leave a second child, but the
    // animation playing under that name changes from "stand" to "dead".
    view->SetAnimeOnChess("tieti", "SkillEffect/jiantayinji_SkeletonData", "dead", false);
    ASSERT_EQ(view->Effects->ChildCount(), 1);
    const auto* mark = view->Effects->GetChild(0)->GetComponent<IndieAnimeCtrler>();
    EXPECT_EQ(mark->Animator->Current(0)->animation, "dead");

    view->SetChessSupplyAnime(true);
    EXPECT_TRUE(view->AnimeCtrler->GetBool("SupplyAnime"));
    view->SetChessShake();
    // The shake borrows the Attack flag of a real attack but holds it for less time: it is clear
    // after 23 frames, 0.36 s, where an attack takes 0.5 s.
    EXPECT_TRUE(view->AnimeCtrler->GetBool("Attack"));
    Frames(23);
    EXPECT_FALSE(view->AnimeCtrler->GetBool("Attack"));
}

TEST_F(ChessObjTest, AnimatedMoves) {
    ChessObj* view = View(PlaceRsrc(110, 0, 0));
    const Platform::Vec3 start = view->GetRect().Position();
    // Per axis: x within the tolerance snaps at once, y moves by its step.
    view->SetMoveParas({start.x + 0.4f, start.y - 100.0f, 0.0f});
    EXPECT_FLOAT_EQ(view->YMoveSpeed(), -100.0f / 0.3f);
    // The caller passes the step for each axis and the time it took; the result is true once the
    // whole move is finished. A tenth of a second moves y by -33.3.
    EXPECT_FALSE(view->SetMovePostion(view->XMoveSpeed() * 0.1f, view->YMoveSpeed() * 0.1f, 0.1f));
    EXPECT_FLOAT_EQ(view->GetRect().Position().x, start.x + 0.4f);
    EXPECT_NEAR(view->GetRect().Position().y, start.y - 33.333f, 0.01f);
    // A step that would overshoot still ends on the destination once the time is up.
    EXPECT_FALSE(view->SetMovePostion(0.0f, -10.0f, 0.1f));
    // This third step brings the time to 0.3 s. Added up, y would be at -543.3, but the view is
    // put on its destination at -100.
    EXPECT_TRUE(view->SetMovePostion(0.0f, -500.0f, 0.1f));
    EXPECT_FLOAT_EQ(view->GetRect().Position().y, start.y - 100.0f);
}

TEST_F(ChessObjTest, ARemovedViewFadesForASecondAndStopsReacting) {
    CheBase* piece = PlaceChara(112, 0, 0);
    ChessObj* view = View(piece);
    // The handle turns false when the view is destroyed, so it can be tested after the plain
    // pointer must no longer be used.
    Platform::Handle<ChessObj> handle(view);
    view->OnDestroyChess();
    EXPECT_TRUE(view->AnimeCtrler->GetBool("Destroy"));
    view->OnPointerDown(Platform::PointerEvent{});
    EXPECT_FALSE(view->AnimeCtrler->GetBool("Enter"));
    // 60 frames are 0.94 s, still inside the fade; the 6 after them make 1.03 s, when the view
    // must be gone.
    Frames(60);
    EXPECT_TRUE(handle);
    Frames(6);
    EXPECT_FALSE(handle);
}

TEST_F(ChessObjTest, EnemyListIconsCountAndGreyOut) {
    Platform::GameObject* icon = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/SimpleChess"), root);
    auto* simple = icon->GetComponent<ChessSimpleObj>();
    ASSERT_NE(simple, nullptr);
    const CharaConfig& cfg = CharaConfigMgr::Instance().Get(440);
    auto* boss = Engine().NewPiece<Velmont::ChessGame::CheBoss>(cfg, 1, 1, 0, 0, 0, &Engine());
    // The first piece counts as one without showing a number, so the single AddCount below gives
    // "x2".
    simple->ChessInit(boss, screen);
    EXPECT_EQ(simple->CheImg->GetSprite(), Platform::Resources::Load<Platform::Sprite>("UI/Chess/Chara/440"));
    EXPECT_TRUE(Shown(simple->ChiefImg.Get()));
    EXPECT_FALSE(Shown(simple->CheCount.Get()));
    simple->AddCount();
    EXPECT_TRUE(Shown(simple->CheCount.Get()));
    EXPECT_EQ(simple->CheCount->GetText(), "x2");
    simple->SetGray();
    EXPECT_EQ(simple->CheImg->GetColor(), (Platform::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // The tip text lists the boss's passive and active skills before its description.
    const std::string tips = ChessSimpleObj::TipsDescription(*boss);
    EXPECT_NE(tips.find("<color=#7F7F7F>" + boss->des + "</color>"), std::string::npos);
    for (const SkillConfig* skill : boss->AllActive) {
        // The skill's name is followed by a full-width colon, which has to match exactly for the
        // search to succeed.
        EXPECT_NE(tips.find("<color=#FF9C92>" + skill->Name() + "</color>："), std::string::npos);
    }
}

}  // namespace
}  // namespace BaseTest
