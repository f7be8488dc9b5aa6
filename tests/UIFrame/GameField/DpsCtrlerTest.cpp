// The shipped damage meter: the blocks of a real battle's statistics in damage order, their
// pictures, names and bars against the stage's largest value, the rows of skills and effects and
// the block heights they give, a rebuild, and a picture of the meter.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameField/ResultFixture.h"
#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/DataCollector.h"
#include "Config/BuffConfigMgr.h"
#include "Config/CharaConfigMgr.h"
#include "Config/SkillConfigMgr.h"
#include "Platform/Layout/LayoutFile.h"
#include "Platform/UI/Picture.h"
#include "UIFrame/GameField/Controller/DPSCtrler.h"
#include "UIFrame/GameField/Object/DPSCharaObj.h"
#include "UIFrame/GameField/Object/DpsObj.h"

namespace ResultTest {
namespace {

using Velmont::DataType;
using Velmont::ChessGame::BattleEngine;
using Velmont::ChessGame::DataCollector;

// Each test gets a freshly instantiated meter and a story engine. A test either fights a real
// battle or fills CharaData and LargestBattleValue by hand; SetDpsChecker then turns that data
// into blocks, and the helpers below read the blocks back from the object tree.
class DpsMeterTest : public ResultFixture {
protected:
    // The base set-up has to run first because the panel is instantiated under its canvas. A
    // failed ASSERT leaves this method at once, and gtest then skips the test body, so the tests
    // can use root, meter and battle without checking them again.
    void SetUp() override {
        ResultFixture::SetUp();
        root = Platform::Layout::Instantiate(*Platform::Layout::Load("Prefabs/GameField/DpsPanel"), canvas);
        ASSERT_NE(root, nullptr);
        meter = root->GetComponent<DPSCtrler>();
        ASSERT_NE(meter, nullptr);
        engine = StoryEngine(100, proto::SD_Eazy);
        battle = engine->BtlEngine();
        ASSERT_NE(battle, nullptr);
    }

    // Children are read in list order, so index 0 is the top block. The pointers belong to the
    // blocks of the latest SetDpsChecker call; after another call the list has to be fetched
    // again.
    std::vector<DPSCharaObj*> Blocks() const {
        std::vector<DPSCharaObj*> blocks;
        for (Platform::GameObject* child : meter->DataList->Children()) blocks.push_back(child->GetComponent<DPSCharaObj>());
        return blocks;
    }
    // Rows come in child order, which the tests rely on: the skills of the record first, its
    // effects after them.
    static std::vector<DpsObj*> Extras(const DPSCharaObj& iBlock) {
        std::vector<DpsObj*> rows;
        for (Platform::GameObject* child : iBlock.ExtraList->Children()) rows.push_back(child->GetComponent<DpsObj>());
        return rows;
    }
    // A missing image or sprite gives an empty name, so a comparison fails with a readable message
    // instead of dereferencing null.
    static std::string SpriteName(const DpsObj& iRow) {
        const Platform::Image* image = iRow.ObjImg.Get();
        return image != nullptr && image->GetSprite() ? image->GetSprite()->Name() : "";
    }
    // A record of the battle engine with the three counters.
    DataCollector* Make(int32_t iID, DataType iType, int32_t iDamage, int32_t iCure = 0, int32_t iArmor = 0) {
        // The record is obtained from the battle engine, but its place in the statistics is up to
        // the caller, who puts the pointer into CharaData, SkillData or BuffData.
        DataCollector* record = battle->NewDataCollector(iID, iType);
        record->damage = iDamage;
        record->cure = iCure;
        record->armor = iArmor;
        return record;
    }
    // The three bars of a row as they show: a hidden bar reads -1.
    struct Bars {
        float damage;
        float cure;
        float armor;
    };
    // Visibility and length sit on two different objects: the Obj handle is switched on or off,
    // while the Rect handle carries the width. The -1 for a hidden bar cannot be mistaken for a
    // width, not even for a zero one.
    static Bars Shown(const DpsObj& iRow) {
        const auto bar = [](const Platform::Handle<Platform::GameObject>& iObj, const Platform::Handle<Platform::GameObject>& iRect) {
            return iObj->ActiveSelf() ? iRect->GetRect().Width() : -1.0f;
        };
        return {bar(iRow.DamageObj, iRow.DamageRect), bar(iRow.CureObj, iRow.CureRect), bar(iRow.ArmorObj, iRow.ArmorRect)};
    }
    // Gives the length a bar should have, in canvas units, with -1 for a value of zero or less to
    // match Shown. With a largest value of 1260, 630 gives 630 * 630 / 1260 = 315; with a largest
    // value of 400 the divisor stays 630, so 400 gives 400.
    static float Expected(int32_t iValue, int32_t iLargest) {
        return iValue > 0 ? 630.0f * static_cast<float>(iValue) / std::max(630.0f, static_cast<float>(iLargest)) : -1.0f;
    }

    Platform::GameObject* root = nullptr;
    DPSCtrler* meter = nullptr;
    std::unique_ptr<Velmont::ChessGame::ChessEngine> engine;
    // Plain pointer obtained from engine, so it must not be used once engine is replaced or
    // destroyed.
    BattleEngine* battle = nullptr;
};

TEST_F(DpsMeterTest, ARealBattlesFightersShowLargestDamageFirstWithBarsAgainstTheStagesLargestValue) {
    engine->GoBattle();
    ASSERT_GE(battle->CharaData.size(), 2u) << "the opening characters fought";
    // The copy is taken before SetDpsChecker because that call reorders CharaData itself. Only
    // pointers are copied, so the records compared later are the very ones the meter has read.
    std::vector<DataCollector*> expected = battle->CharaData;
    // The sort must be stable: fighters with equal damage keep the engine's order, and an unstable
    // sort could disagree with the meter on such ties.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const DataCollector* a, const DataCollector* b) { return a->damage > b->damage; });

    meter->SetDpsChecker(battle);
    EXPECT_EQ(battle->CharaData, expected) << "the engine keeps the sorted list";
    const std::vector<DPSCharaObj*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), expected.size());
    const int32_t largest = battle->LargestBattleValue;
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE("block " + std::to_string(i));
        const DataCollector& record = *expected[i];
        const DpsObj& own = *blocks[i]->CharaObj;
        EXPECT_EQ(own.ObjName->GetText(), CharaConfigMgr::Instance().Get(record.dataID).Name());
        EXPECT_EQ(SpriteName(own), std::to_string(record.dataID)) << "the piece picture of the default look";
        const Bars bars = Shown(own);
        EXPECT_FLOAT_EQ(bars.damage, Expected(record.damage, largest));
        EXPECT_FLOAT_EQ(bars.cure, Expected(record.cure, largest));
        EXPECT_FLOAT_EQ(bars.armor, Expected(record.armor, largest));
        EXPECT_EQ(own.DamageValue->GetText(), std::to_string(record.damage));
        // One row is expected for each skill record and each effect record, including those whose
        // counters are zero.
        EXPECT_EQ(Extras(*blocks[i]).size(), record.SkillData.size() + record.BuffData.size());
        // If a counter exceeded the largest value, its bar would come out longer than the full
        // 630.
        EXPECT_GE(largest, std::max({record.damage, record.cure, record.armor}));
    }
    // The blocks take their final height with a delay. Seven frames are enough for it, as the next
    // test shows by checking on both sides of the change.
    Frames(7);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const DataCollector& record = *expected[i];
        // A block is 180 high without rows and grows by 100 per row, so three rows make 480.
        EXPECT_FLOAT_EQ(blocks[i]->GetRect().Height(),
                        180.0f + 100.0f * static_cast<float>(record.SkillData.size() + record.BuffData.size()));
        EXPECT_FLOAT_EQ(blocks[i]->GetRect().Width(), 960.0f);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DpsMeterTest, EqualDamageKeepsTheEnginesOrderAndSkillsAndEffectsAddRows) {
    const int32_t skill1 = SkillConfigMgr::Instance().allKeys.at(0);
    const int32_t skill2 = SkillConfigMgr::Instance().allKeys.at(1);
    const int32_t buff = BuffConfigMgr::Instance().allKeys.at(0);
    // No battle is fought here, so the scale is set by hand. 1260 is twice the bar's 630, which
    // makes each expected length half its value.
    battle->LargestBattleValue = 1260;
    // The fighter without damage is put first in the list below, so it has to travel to the very
    // end. The two fighters with 630 damage differ in cure and armor, which tells their blocks
    // apart.
    DataCollector* quiet = Make(112, DataType::Chara, 0);
    DataCollector* first = Make(110, DataType::Chara, 630, 120);
    DataCollector* second = Make(111, DataType::Chara, 630, 0, 40);
    DataCollector* leader = Make(120, DataType::Chara, 900);
    // Skill and effect records hang on their fighter's record and are not in CharaData, so they
    // become rows of the leader's block rather than blocks of their own.
    leader->SkillData = {Make(skill1, DataType::Skill, 300), Make(skill2, DataType::Skill, 0, 50)};
    leader->BuffData = {Make(buff, DataType::Buff, 0, 0, 1260)};
    battle->CharaData = {quiet, first, second, leader};

    meter->SetDpsChecker(battle);
    EXPECT_EQ(battle->CharaData, (std::vector<DataCollector*>{leader, first, second, quiet}));
    const std::vector<DPSCharaObj*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 4u);
    // With 1260 the largest value of the stage, 630 fills half a bar.
    const Bars firstBars = Shown(*blocks[1]->CharaObj);
    EXPECT_FLOAT_EQ(firstBars.damage, 315.0f);
    // 630 * 120 / 1260 = 60, on the same scale as the damage bar; the three counters do not have
    // scales of their own.
    EXPECT_FLOAT_EQ(firstBars.cure, 60.0f);
    EXPECT_FLOAT_EQ(firstBars.armor, -1.0f);
    EXPECT_FLOAT_EQ(Shown(*blocks[2]->CharaObj).armor, 20.0f);
    const Bars quietBars = Shown(*blocks[3]->CharaObj);
    // A visible bar would add zero or more, so the sum can reach -3 only with all three bars
    // hidden.
    EXPECT_EQ(quietBars.damage + quietBars.cure + quietBars.armor, -3.0f) << "no bar without a value";

    const std::vector<DpsObj*> rows = Extras(*blocks[0]);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(SpriteName(*rows[0]), "Icon_Skill");
    EXPECT_EQ(rows[0]->ObjName->GetText(), SkillConfigMgr::Instance().Get(skill1).Name());
    EXPECT_FLOAT_EQ(Shown(*rows[0]).damage, 150.0f);
    EXPECT_EQ(SpriteName(*rows[1]), "Icon_Skill");
    EXPECT_EQ(rows[1]->ObjName->GetText(), SkillConfigMgr::Instance().Get(skill2).Name());
    EXPECT_EQ(SpriteName(*rows[2]), "Icon_BldEft");
    EXPECT_EQ(rows[2]->ObjName->GetText(), BuffConfigMgr::Instance().Get(buff).Name());
    // The effect's armor equals the stage's largest value, so its bar is the full 630. Rows are
    // measured against the stage and not against their fighter.
    EXPECT_FLOAT_EQ(Shown(*rows[2]).armor, 630.0f);

    // The block takes its height a tenth of a second later: two skills and an effect, 480.
    Frames(5);
    // Five frames in, the height is still the one of a block without rows; two frames later it has
    // changed. The pair of checks pins the delay from both sides.
    EXPECT_FLOAT_EQ(blocks[0]->GetRect().Height(), 180.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(blocks[0]->GetRect().Height(), 480.0f);
    EXPECT_FLOAT_EQ(blocks[1]->GetRect().Height(), 180.0f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The scale never drops below the bar's own length: small battles keep their true lengths.
TEST_F(DpsMeterTest, BarsScaleAgainstTheLargerOfTheirLengthAndTheStagesLargestValue) {
    struct Case {
        int32_t largest;
        int32_t damage;
        float width;
    };
    // The divisor is the larger of 630 and the largest value. For {0, 315} it is 630, which also
    // avoids a division by zero, and the bar is 315 long; for {6300, 63} it is 6300, and the bar
    // is 630 * 63 / 6300 = 6.3 long.
    const Case cases[] = {{400, 400, 400.0f}, {0, 315, 315.0f}, {630, 630, 630.0f}, {1260, 630, 315.0f}, {6300, 63, 6.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        battle->LargestBattleValue = c.largest;
        battle->CharaData = {Make(110, DataType::Chara, c.damage)};
        // The same meter is filled again for each case, so blocks left over from the previous case
        // would show up in the count below.
        meter->SetDpsChecker(battle);
        ASSERT_EQ(Blocks().size(), 1u) << "a rebuild leaves only the new blocks";
        EXPECT_FLOAT_EQ(Shown(*Blocks().front()->CharaObj).damage, c.width);
    }
}

// The meter after a fight: a block per fighter down the panel, the leader's block taller for its
// skill and effect rows, each bar red over its dark track and as long as its share.
TEST_F(DpsMeterTest, PictureOfTheMeter) {
    const std::filesystem::path folder = std::filesystem::path(VELMONT_STANDINS).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    // With 1200 as the largest value, damage of 1200, 600 and 300 gives bars of 630, 315 and
    // 157.5.
    battle->LargestBattleValue = 1200;
    DataCollector* leader = Make(120, DataType::Chara, 1200, 300, 600);
    leader->SkillData = {Make(SkillConfigMgr::Instance().allKeys.at(0), DataType::Skill, 480)};
    leader->BuffData = {Make(BuffConfigMgr::Instance().allKeys.at(0), DataType::Buff, 0, 240)};
    // The leader stands in the middle of the list, so the picture has the right order only if the
    // meter has sorted it.
    battle->CharaData = {Make(110, DataType::Chara, 600, 0, 120), leader, Make(111, DataType::Chara, 300)};
    meter->SetDpsChecker(battle);
    // Enough frames for the delayed block heights to be in place before the picture is taken.
    Frames(12);
    const std::filesystem::path file = folder / "Dps_meter.png";
    Platform::App::SaveFramePNG(file, 1.0f);
    PlatformTest::Picture picture(file, 1.0f);
    ASSERT_TRUE(picture.Loaded());

    const std::vector<DPSCharaObj*> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 3u);
    const auto bounds = [](const Platform::GameObject* iObject) { return iObject->GetRect().WorldCorners().Bounds(); };
    // The blocks stand one under the other, the leader's first and tallest.
    EXPECT_GT(bounds(blocks[0]->GetGameObject()).height, bounds(blocks[1]->GetGameObject()).height * 2.0f);
    for (size_t i = 1; i < blocks.size(); ++i) {
        // The y axis points up here: a lower block's top edge must not rise above the bottom edge
        // of the block before it. Half a pixel is allowed for rounding.
        EXPECT_LE(bounds(blocks[i]->GetGameObject()).YMax(), bounds(blocks[i - 1]->GetGameObject()).y + 0.5f);
    }
    const auto red = [](Platform::Color c) { return PlatformTest::SameColor(c, {0xE0 / 255.0f, 0x52 / 255.0f, 0x4A / 255.0f, 1}, 0.06f); };
    const float scale = kScale;
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        const DpsObj& own = *blocks[i]->CharaObj;
        const Platform::RectF bar = bounds(own.DamageRect.Get());
        EXPECT_NEAR(bar.width, own.DamageRect->GetRect().Width() * scale, 0.5f);
        // Up to a fifth of the bar's pixels may have another colour before the check fails.
        EXPECT_GT(picture.Count(bar, red), bar.width * bar.height * 0.8f) << "the bar is red";
        // Past the bar's end its track is dark.
        const Platform::RectF track = bounds(own.DamageObj->Find("Track"));
        // A bar that fills its track leaves nothing to look at. Otherwise the checked strip starts
        // 4 pixels after the bar and ends 4 before the track's end, and the 10 pixel condition
        // keeps its width above 2.
        if (bar.XMax() + 10.0f < track.XMax()) {
            const Platform::RectF rest{bar.XMax() + 4.0f, bar.y, track.XMax() - bar.XMax() - 8.0f, bar.height};
            EXPECT_EQ(picture.Count(rest, red), 0);
        }
    }
    // The leader's bar is full length, the second's half, the third's a quarter.
    EXPECT_NEAR(bounds(blocks[0]->CharaObj->DamageRect.Get()).width, 630.0f * scale, 0.5f);
    EXPECT_NEAR(bounds(blocks[1]->CharaObj->DamageRect.Get()).width, 315.0f * scale, 0.5f);
    EXPECT_NEAR(bounds(blocks[2]->CharaObj->DamageRect.Get()).width, 157.5f * scale, 0.5f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace ResultTest
