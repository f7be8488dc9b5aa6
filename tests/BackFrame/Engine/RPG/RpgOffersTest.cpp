// Offers of role-playing effects and passive skills, their purchase with gold, and the
// seven effects.

#include <gtest/gtest.h>

#include <algorithm>

#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/DataErrors.h"
#include "BackFrame/Engine/RPG/RpgKit.h"
#include "Config/CharaConfig.h"
#include "Config/RPGEftConfig.h"
#include "Config/RPGEftConfigMgr.h"
#include "Config/ResourceConfig.h"
#include "Config/SkillConfigMgr.h"

namespace RpgTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;

class RpgOffersTest : public RpgFixture {
protected:
    void SetUp() override {
        // The pool keeps 110, 112 and 113.
        Build(RpgStart{}, [](ScriptedRandomSource& s) { s.Answer(1).Answer(1).Expect(0, 4, 1); });
        ClearBoard();
    }

    static const RPGCmnCfg* Effect(int32_t iID) { return &RPGEftConfigMgr::Instance().Get(iID); }
    static const RPGCmnCfg* Skill(int32_t iID) { return &SkillConfigMgr::Instance().Get(iID); }

    // One effect row with its own parameter.
    static RPGEftConfig EffectRow(int32_t iID, int32_t iPara) {
        return RPGEftConfig(CsvRecord{std::to_string(iID), "1", "2", "1", std::to_string(iPara)});
    }
};

TEST_F(RpgOffersTest, AnOfferDrawsEffectsAtSixtyPercentAndSkillsOtherwise) {
    // Eight effect rows and four passive skills are candidates.
    random->Roll(60).Expect(0, 8, 4).Roll(61).Expect(0, 4, 0).Roll(100).Expect(0, 3, 2);
    size_t mark = Mark();
    engine->CreateEffects();
    random->ExpectAllUsed();
    ASSERT_EQ(Mark(), mark + 1);
    EXPECT_EQ(engine->Events.back().Type(), BtlEvtType::CreateEffect);
    EXPECT_EQ(engine->Events.back().Delay(), 0.5f);
    EXPECT_EQ(engine->Events.back().ExtrasText(), "[RPGCmn[#5,#1,#11]]");

    // With the one skill slot taken only effects come; a failed roll finds no skill and
    // rolls again.
    engine->selEft.push_back(Skill(2));
    random->Roll(61).Roll(1).Expect(0, 8, 0).Roll(100).Roll(100).Roll(2).Expect(0, 7, 6).Roll(3).Expect(0, 6, 0);
    engine->CreateEffects();
    random->ExpectAllUsed();
    EXPECT_EQ(engine->Events.back().ExtrasText(), "[RPGCmn[#1,#8,#2]]");

    // Every effect at its limit and no slot left: an empty offer, without a draw.
    for (const RPGEftConfig* row : RPGEftConfigMgr::Instance().GetAll()) {
        for (int32_t i = 0; i < row->LmtCnt(); ++i) {
            engine->selEft.push_back(row);
        }
    }
    const size_t draws = random->DrawCount();
    engine->CreateEffects();
    EXPECT_EQ(random->DrawCount(), draws);
    EXPECT_EQ(engine->Events.back().ExtrasText(), "[RPGCmn[]]");
}

TEST_F(RpgOffersTest, BoughtRowsLeaveTheOfferByLimitHoldingAndExclusion) {
    const auto skillChoices = [&] {
        // Fail every effect roll once, so that the first pick is a skill: its range is the
        // number of skill candidates.
        const size_t before = random->DrawCount();
        random->Roll(100).Answer(0);
        engine->CreateEffects();
        const auto& draw = random->Log().at(before + 1);
        // The rest of the offer is whatever the generator gives.
        return draw.max;
    };
    engine->sklCount = 5;
    EXPECT_EQ(skillChoices(), 4);
    // Skill 11 excludes id 3: the role-playing effect 3 bought blocks it too.
    engine->selEft.push_back(Effect(3));
    EXPECT_EQ(skillChoices(), 3);
    // A skill held is not offered again.
    engine->selEft.push_back(Skill(1));
    EXPECT_EQ(skillChoices(), 2);

    // Effect 3 may be taken twice: once held it is still offered, at twice no more.
    engine->sklCount = 0;
    engine->selEft.clear();
    engine->selEft.push_back(Effect(3));
    const size_t before = random->DrawCount();
    random->Roll(1).Answer(0);
    engine->CreateEffects();
    EXPECT_EQ(random->Log().at(before + 1).max, 8);
    engine->selEft.push_back(Effect(3));
    const size_t after = random->DrawCount();
    random->Roll(1).Answer(0);
    engine->CreateEffects();
    EXPECT_EQ(random->Log().at(after + 1).max, 7);
}

TEST_F(RpgOffersTest, PurchasesCostFiveMoreEachAndShortGoldIsIgnored) {
    engine->rsrcGold = 4;
    size_t mark = Mark();
    const size_t draws = random->DrawCount();
    engine->SelectEffect(Choice(8, true));
    EXPECT_EQ(Mark(), mark);
    EXPECT_EQ(random->DrawCount(), draws);
    EXPECT_TRUE(engine->selEft.empty());

    engine->rsrcGold = 100;
    const int32_t prices[] = {5, 10, 15, 20, 25};
    for (int32_t price : prices) {
        EXPECT_EQ(engine->NextEftCost(), price);
        const int32_t gold = engine->RsrcGold();
        mark = Mark();
        engine->SelectEffect(Choice(8, true));
        EXPECT_EQ(engine->RsrcGold(), gold - price);
        const std::vector<std::string> lines = LinesSince(mark);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "GoldRefresh [" + std::to_string(gold - price) + ", -" + std::to_string(price) + "] @0.1");
        EXPECT_EQ(lines[1], "SelectEffect [RPGCmn#8]");
        EXPECT_EQ(lines[2].rfind("CreateEffect", 0), 0u);
    }
    EXPECT_EQ(engine->SelEftCnt(), 5);
    EXPECT_EQ(engine->RsrcGold(), 25);
    EXPECT_EQ(engine->NextEftCost(), 30);
}

TEST_F(RpgOffersTest, ABoughtSkillIsTheAvatarsPassive) {
    engine->rsrcGold = 5;
    engine->comboCount = 7;
    const size_t mark = Mark();
    engine->SelectEffect(Choice(2, false));
    CheBoss* avatar = engine->Avatar();
    EXPECT_EQ(avatar->LockWay(), LockChara::MostAtkEnemy);
    ASSERT_EQ(avatar->AllPassive.size(), 1u);
    EXPECT_EQ(avatar->AllPassive[0]->ID(), 2);
    EXPECT_EQ(engine->comboCount, 1);
    const std::vector<std::string> lines = LinesSince(mark);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("SkillRefresh #440@", 0), 0u);
    EXPECT_EQ(lines[0].substr(lines[0].find('[')), "[Skill#2]");
    EXPECT_EQ(lines[1], "GoldRefresh [0, -5] @0.1");
    EXPECT_EQ(lines[2], "SelectEffect [RPGCmn#2]");
    EXPECT_EQ(engine->selEft, (std::vector<const RPGCmnCfg*>{Skill(2)}));

    // A row that does not exist is an error of the caller.
    engine->rsrcGold = 100;
    EXPECT_THROW(engine->SelectEffect(Choice(77, true)), MissingIdError);
    EXPECT_THROW(engine->SelectEffect(Choice(77, false)), MissingIdError);
}

TEST_F(RpgOffersTest, StepEffectsAddAndMultiply) {
    engine->restStep = 7;
    engine->ExecuteRPGEffect(RPGEftConfigMgr::Instance().Get(6));
    EXPECT_EQ(engine->RestStep(), 14);
    EXPECT_EQ(engine->Events.back().ExtrasText(), "[14]");
    engine->ExecuteRPGEffect(RPGEftConfigMgr::Instance().Get(5));
    EXPECT_EQ(engine->RestStep(), 19);

    engine->ExecuteRPGEffect(RPGEftConfigMgr::Instance().Get(3));
    engine->ExecuteRPGEffect(RPGEftConfigMgr::Instance().Get(4));
    engine->ExecuteRPGEffect(EffectRow(4, 2));
    EXPECT_EQ(engine->extraMoveChess, 1);
    EXPECT_EQ(engine->extraConChess, 3);

    // An id without an effect does nothing.
    const size_t mark = Mark();
    engine->ExecuteRPGEffect(RPGEftConfigMgr::Instance().Get(8));
    EXPECT_EQ(Mark(), mark);
}

TEST_F(RpgOffersTest, EffectSevenTakesOneWaitingEnemy) {
    const std::vector<CheChara*> group = engine->nextRound;
    ASSERT_EQ(group.size(), 10u);
    random->Expect(0, 10, 3);
    engine->ExecuteRPGEffect(RPGEftConfigMgr::Instance().Get(7));
    EXPECT_EQ(engine->nextRound.size(), 9u);
    EXPECT_EQ(std::find(engine->nextRound.begin(), engine->nextRound.end(), group[3]), engine->nextRound.end());
    EXPECT_EQ(engine->Events.back().ExtrasText(), "[9]");
    EXPECT_EQ(engine->EnemyCount(), 10);

    engine->nextRound.clear();
    const size_t draws = random->DrawCount();
    engine->ExecuteRPGEffect(RPGEftConfigMgr::Instance().Get(7));
    EXPECT_EQ(random->DrawCount(), draws);
    EXPECT_EQ(engine->Events.back().Type(), BtlEvtType::EnemyInfo);
    EXPECT_EQ(engine->Events.back().ExtrasText(), "[0]");
}

TEST_F(RpgOffersTest, EffectOneReplacesAClassAndAnEmptiedPoolReplacesNothing) {
    // A replacement draws a free cell, a pool row and the new character's speed.
    const auto replace = [&](int32_t iCell, int32_t iPoolRow) {
        random->Answer(iCell).Answer(iPoolRow).Expect(-10, 11, 0);
    };
    // Two 110s (class 0) and one 112; the pool loses 110.
    PutChara(110, 5, 0);
    PutChara(110, 7, 5);
    CheChara* kept = PutChara(112, 6, 3);
    random->Expect(0, 3, 0);
    replace(0, 0);  // the pool is now 112, 113: a 112 on (0,0)
    replace(1, 1);  // a 113 on (0,2)
    const size_t mark = Mark();
    engine->ExecuteRPGEffect(RPGEftConfigMgr::Instance().Get(1));
    random->ExpectAllUsed();
    EXPECT_EQ(engine->Events.at(mark).Type(), BtlEvtType::CloseEftList);
    EXPECT_EQ(engine->Events.at(mark).Source(), nullptr);
    ASSERT_EQ(engine->charaPool.size(), 2u);
    EXPECT_EQ(engine->charaPool[0]->ID(), 112);
    std::vector<int32_t> ids;
    for (const CheChara* chara : engine->allCharas) {
        ids.push_back(chara->id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{112, 112, 113}));
    EXPECT_TRUE(engine->CheckChess(kept));
    EXPECT_EQ(engine->GetChess(0, 2)->id, 113);

    // Five passes over a pool of two: 112 leaves and its pieces become 113s; then 113
    // leaves, its pieces go and nothing replaces them (their free cells are still drawn);
    // then the loop stops.
    random->Expect(0, 2, 0);
    replace(3, 0);  // (0,5)
    replace(4, 0);  // (1,0)
    random->Expect(0, 1, 0).Answer(0).Answer(0).Answer(0);
    engine->ExecuteRPGEffect(EffectRow(1, 5));
    random->ExpectAllUsed();
    EXPECT_TRUE(engine->charaPool.empty());
    EXPECT_TRUE(engine->allCharas.empty());
    // Nothing can be made from the empty pool, and nothing is drawn for it.
    const size_t draws = random->DrawCount();
    EXPECT_EQ(engine->CreateChe(3, 3, ChessType::Chara, true, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(random->DrawCount(), draws);
}

TEST_F(RpgOffersTest, EffectTwoReplacesAKindAndAnEmptiedPoolReplacesNothing) {
    PutRsrc(110, 5, 0);
    PutRsrc(210, 6, 3);
    // The pool of 110, 210, 310 loses 110; its piece becomes a 310 on (0,0).
    random->Expect(0, 3, 0);
    random->Answer(0).Expect(0, 2, 1);
    engine->ExecuteRPGEffect(RPGEftConfigMgr::Instance().Get(2));
    random->ExpectAllUsed();
    std::vector<int32_t> ids;
    for (const CheRsrc* rsrc : engine->allRsrcs) {
        ids.push_back(rsrc->id);
    }
    EXPECT_EQ(ids, (std::vector<int32_t>{210, 310}));

    engine->ExecuteRPGEffect(EffectRow(2, 9));
    EXPECT_TRUE(engine->resourcePool.empty());
    EXPECT_TRUE(engine->allRsrcs.empty());
    const size_t draws = random->DrawCount();
    engine->CreateRandomCheByType(ChessType::Rsrc, Cell{3, 3}, nullptr, nullptr);
    EXPECT_EQ(engine->GetChess(3, 3), nullptr);
    EXPECT_EQ(random->DrawCount(), draws);
}

}  // namespace
}  // namespace RpgTest
