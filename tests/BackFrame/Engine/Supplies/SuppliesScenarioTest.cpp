// A shipped story stage played from a fixed seed: buildings built, ranked up, demolished and
// built again; every supply card played once on cells picked as the screen picks them; a
// move; the early fight with the pre-battle buildings. The same play on a second engine
// gives the same events.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"
#include "BackFrame/ChessFrame/BldEffect/BaseBldEffect.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Object/CheRsrc.h"
#include "BackFrame/Common/SupplyTarget.h"
#include "BackFrame/Engine/Supplies/SuppliesKit.h"
#include "Config/BuildingConfig.h"
#include "Config/BuildingConfigMgr.h"
#include "Config/CharaConfig.h"
#include "Config/ConfigTables.h"
#include "Config/SupplyConfig.h"

namespace SuppliesTest {
namespace {

using namespace Velmont;
using namespace Velmont::ChessGame;
using Cells = std::vector<std::pair<uint32_t, uint32_t>>;

// The phases run on one engine in a fixed order, each starting from the board, stocks and events
// that the phase before left behind.
class SuppliesScenarioTest : public ::testing::Test {
protected:
    SuppliesScenarioTest() {
        // The root is set before InitAll, so that the tables are those of the shipped assets.
        env.UseResourceRoot(TestSupport::ShippedAssets());
        ConfigTables::InitAll();
    }

    // The seed, stage and degree are the same on each call, so two engines can differ only through
    // the player record. The link hands out this fixture's record by reference and its save
    // callback does nothing, so an engine must not outlive the fixture.
    std::unique_ptr<ChessEngine> NewEngine() {
        proto::GameInput input;
        input.set_rand_seed(4711);
        input.set_stage_id(105);
        input.set_stage_degree(proto::SD_Eazy);
        EngineSetup setup;
        setup.Player = PlayerRecordLink{[this]() -> proto::UserData& { return record; }, [] {}};
        return std::make_unique<ChessEngine>(input, std::move(setup));
    }

    // The first cell, row by row, that the screen offers for the kind (and that was not
    // picked already); CharaDiff is judged against the first picked character.
    static std::optional<std::pair<uint32_t, uint32_t>> Offered(ChessEngine& iEngine, SupplyTarget iKind,
                                                                const Cells& iPicked) {
        // Stays null when nothing is picked yet or the first picked cell holds no character;
        // CharaDiff then offers no cell at all.
        const CheChara* first = nullptr;
        if (!iPicked.empty()) {
            CheBase* piece =
                iEngine.GetChess(static_cast<int32_t>(iPicked[0].first), static_cast<int32_t>(iPicked[0].second));
            first = piece != nullptr ? piece->AsChara() : nullptr;
        }
        for (int32_t row = 0; row < iEngine.rowCount; ++row) {
            for (int32_t col = 0; col < iEngine.colCount; ++col) {
                const std::pair<uint32_t, uint32_t> cell{static_cast<uint32_t>(row), static_cast<uint32_t>(col)};
                // A card that asks for the same kind twice gets two different cells: with (0, 0)
                // taken for the first Tile, the second search goes on to (0, 1).
                if (std::find(iPicked.begin(), iPicked.end(), cell) != iPicked.end()) {
                    continue;
                }
                const ChessTile& tile = iEngine.GetTile(row, col);
                CheBase* piece = tile.Chess;
                const CheChara* chara = piece != nullptr ? piece->AsChara() : nullptr;
                bool offered = false;
                // An unlisted kind leaves offered false on each cell, so the search ends in
                // nullopt and the caller's assertion reports the kind's number.
                switch (iKind) {
                    case SupplyTarget::Tile: offered = !tile.locked; break;
                    // A locked cell without a piece is refused too; both conditions are needed.
                    case SupplyTarget::Empty: offered = piece == nullptr && !tile.locked; break;
                    case SupplyTarget::Rsrc: offered = piece != nullptr && piece->AsRsrc() != nullptr; break;
                    // Despite its name the kind takes any rank below 3, so a rank-1 character is
                    // offered as well.
                    case SupplyTarget::CharaLv2: offered = chara != nullptr && chara->Cfg().Rank() < 3; break;
                    case SupplyTarget::CharaNormal: offered = chara != nullptr && chara->Cfg().ID() < 300; break;
                    case SupplyTarget::CharaDiff:
                        offered = chara != nullptr && first != nullptr && chara->Cfg().Type() != first->Cfg().Type();
                        break;
                    case SupplyTarget::ChessUnRanged: offered = piece != nullptr && piece->MoveSelf.empty(); break;
                    default: break;
                }
                if (offered) {
                    return cell;
                }
            }
        }
        return std::nullopt;
    }

    // Builds, ranks up and demolishes; checks the wood of each step.
    void PlayTheBuildings(ChessEngine& ioEngine) {
        // A known stock makes each later balance computable. With c as the cost of building 101,
        // the tower takes it from 400 to 400 - c, then to 400 - 3c after the rank-up.
        ioEngine.SetRsrcWood(400);
        const auto cost = [](int32_t id) { return BuildingConfigMgr::Instance().Get(id).Cost(); };
        ioEngine.ExecuteBuild(BuildCommand(101, 0));
        ASSERT_NE(ioEngine.bldCheGrp.at(0), nullptr);
        // Kept to show that the rank-up changes this same object, and later that the rebuilt tower
        // is another one.
        CheBldng* tower = ioEngine.bldCheGrp.at(0);
        int32_t wood = 400 - cost(101);
        EXPECT_EQ(ioEngine.RsrcWood(), wood);
        // The same id on its own occupied slot ranks the building up instead of replacing it, and
        // this second rank costs twice the base price.
        ioEngine.ExecuteBuild(BuildCommand(101, 0));
        wood -= cost(101) * 2;
        EXPECT_EQ(ioEngine.RsrcWood(), wood);
        EXPECT_EQ(tower->Rank(), 2);
        // The effect has exactly one parameter and rank 2 adds 1 to it. The expected value is read
        // from the config row, so the row itself must stay unchanged by the rank-up.
        EXPECT_EQ(tower->effect->paras, std::vector<int32_t>{BuildingConfigMgr::Instance().Get(101).Paras().at(0) + 1});
        for (const auto& [id, slot] :
             std::vector<std::pair<uint32_t, uint32_t>>{{202, 1}, {205, 2}, {100, 3}, {106, 4}}) {
            // Each of these goes to a slot still empty, so it costs its base price once.
            ioEngine.ExecuteBuild(BuildCommand(id, slot));
            ASSERT_NE(ioEngine.bldCheGrp.at(slot), nullptr) << id;
            wood -= cost(static_cast<int32_t>(id));
        }
        EXPECT_EQ(ioEngine.RsrcWood(), wood);
        // Half of what the rank-2 tower cost comes back.
        ioEngine.ExecuteBuild(BuildCommand(1, 0));
        EXPECT_EQ(ioEngine.bldCheGrp.at(0), nullptr);
        // The tower cost c + 2c = 3c, and half of that is refunded. Multiplying before dividing
        // matters for odd prices: c = 25 gives 75 / 2 = 37, while 25 / 2 * 3 would give 36.
        wood += cost(101) * 3 / 2;
        EXPECT_EQ(ioEngine.RsrcWood(), wood);
        // Built again, it starts over from the row's values.
        ioEngine.ExecuteBuild(BuildCommand(101, 0));
        ASSERT_NE(ioEngine.bldCheGrp.at(0), nullptr);
        // Only the addresses are compared; the demolished tower is not read any more.
        EXPECT_NE(ioEngine.bldCheGrp.at(0), tower);
        EXPECT_EQ(ioEngine.bldCheGrp.at(0)->effect->paras, BuildingConfigMgr::Instance().Get(101).Paras());
    }

    // Every card once, in panel order, each with the effect it stands for.
    void PlayEverySupply(ChessEngine& ioEngine) {
        // The switch below has a case for each id from 1 to 8. A further card would reach its
        // default and get only the common checks, so the count is pinned here.
        ASSERT_EQ(ioEngine.Supplies().size(), 8u);
        for (BaseSupply* card : ioEngine.Supplies()) {
            const SupplyConfig& row = card->Cfg();
            SCOPED_TRACE("supply " + std::to_string(row.ID()));
            // The market empties the largest stock, gold among them.
            ioEngine.SetRsrcGold(100);
            Cells cells;
            // Cells are collected in the order of the row's kinds, so cells[i] answers Types()[i];
            // the command and the checks by index both rely on this.
            for (SupplyTarget kind : row.Types()) {
                const auto cell = Offered(ioEngine, kind, cells);
                ASSERT_TRUE(cell.has_value()) << "no cell of kind " << static_cast<int32_t>(kind);
                cells.push_back(*cell);
            }
            // Looks the cell up afresh on each call, so after the play it gives the piece standing
            // there now. Since at(0) is called for each card, a card without any target kind would
            // throw here.
            const auto at = [&](size_t i) {
                return ioEngine.GetChess(static_cast<int32_t>(cells.at(i).first),
                                         static_cast<int32_t>(cells.at(i).second));
            };
            // Cases 3 and 5 read this piece again after the play, so those cards must leave the
            // object alive. It is null when the first cell is empty.
            CheBase* before = at(0);
            const int32_t rank = before != nullptr ? before->Rank() : 0;
            const int32_t range = before != nullptr ? before->Range() : 0;
            const int32_t steps = ioEngine.RestStep();
            const int32_t gold = ioEngine.RsrcGold();
            // Price and parameters are copied before the play because a card may change its own:
            // case 7 raises a parameter and case 8 the price.
            const int32_t price = card->Cost();
            const std::vector<int32_t> paras = card->paras;
            const size_t mark = ioEngine.Events.size();
            ioEngine.ExecuteSupply(SupplyCommand(static_cast<uint32_t>(row.ID()), cells));

            // Checked first because the next line reads the event at mark, which exists only if
            // the play added one.
            ASSERT_GT(ioEngine.Events.size(), mark);
            // Paying is the first event of the play, with the new stock and the change: 100 gold
            // and a price of 30 would read "GoldRefresh 0.1 [70, -30]".
            EXPECT_EQ(Line(ioEngine.Events.at(mark)),
                      "GoldRefresh 0.1 [" + std::to_string(gold - price) + ", -" + std::to_string(price) + "]");
            // The achievement event closes the play, after whatever events the effect itself
            // added.
            EXPECT_EQ(Line(ioEngine.Events.back()), "Achieve_S_B 0 [Supply#" + std::to_string(row.ID()) + "]");
            EXPECT_EQ(card->CoolDown(), row.CoolDown());
            switch (row.ID()) {
                case 1:
                    ASSERT_NE(at(0), nullptr);
                    EXPECT_NE(at(0)->AsChara(), nullptr);
                    break;
                case 2:
                    ASSERT_NE(at(1), nullptr);
                    EXPECT_NE(at(1)->AsRsrc(), nullptr);
                    break;
                // A piece that cannot move gains nothing: range 0 stays 0, while range 2 with a
                // parameter of 1 becomes 3.
                case 3: EXPECT_EQ(before->Range(), range == 0 ? 0 : range + paras.at(0)); break;
                case 4:
                    ASSERT_NE(at(0), nullptr);
                    // The cell is read again instead of using before, so the check also holds if
                    // the card puts a new piece there.
                    EXPECT_GT(at(0)->Rank(), rank);
                    break;
                case 5:
                    ASSERT_NE(at(1), nullptr);
                    EXPECT_EQ(at(1)->AsChara()->Cfg().Type(), before->AsChara()->Cfg().Type());
                    break;
                case 6: {
                    // The full width becomes a reach on each side of the centre: a width of 3
                    // gives 1, a width of 5 gives 2. No resource may be left within that reach.
                    const int32_t half = (row.EffectRange() - 1) / 2;
                    const auto [r, c] = cells.at(0);
                    for (CheBase* piece :
                         ioEngine.GetChesses(static_cast<int32_t>(r), static_cast<int32_t>(c), half, true, false)) {
                        EXPECT_EQ(piece->AsRsrc(), nullptr);
                    }
                    break;
                }
                // Each play adds the second parameter to the first, up to 90: 80 and 15 give 90,
                // not 95.
                case 7: EXPECT_EQ(card->paras.at(0), std::min(90, paras.at(0) + paras.at(1))); break;
                case 8:
                    // The steps gained may be any number from the first parameter to the second,
                    // both included, so a range is checked. The price rise is exact.
                    EXPECT_GE(ioEngine.RestStep(), steps + paras.at(0));
                    EXPECT_LE(ioEngine.RestStep(), steps + paras.at(1));
                    EXPECT_EQ(card->Cost(), price + paras.at(2));
                    break;
                default: break;
            }
        }
    }

    // One move of the first movable piece to a free neighbour cell.
    void PlayAMove(ChessEngine& ioEngine) {
        for (int32_t row = 0; row < ioEngine.rowCount; ++row) {
            // Only the right-hand neighbour is tried, so the last column is left out to keep col +
            // 1 on the board.
            for (int32_t col = 0; col + 1 < ioEngine.colCount; ++col) {
                CheBase* piece = ioEngine.GetChess(row, col);
                if (piece != nullptr && piece->Range() > 0 && ioEngine.GetChess(row, col + 1) == nullptr) {
                    // Noted before the move, since the move itself lowers them.
                    std::vector<int32_t> coolDowns;
                    for (const BaseSupply* card : ioEngine.Supplies()) {
                        coolDowns.push_back(card->CoolDown());
                    }
                    ASSERT_TRUE(
                        ioEngine.MoveChess(MoveCommand(static_cast<uint32_t>(row), static_cast<uint32_t>(col),
                                                       static_cast<uint32_t>(row), static_cast<uint32_t>(col + 1))));
                    for (size_t i = 0; i < coolDowns.size(); ++i) {
                        // One move takes 2 off each cooldown and stops at zero: 5 becomes 3, and 1
                        // becomes 0.
                        EXPECT_EQ(ioEngine.Supplies()[i]->CoolDown(), std::max(0, coolDowns[i] - 2));
                    }
                    return;
                }
            }
        }
        FAIL() << "no piece could move";
    }

    // A fatal assertion in a helper leaves only that helper and the play goes on, so the caller
    // has to check for failures before it uses the lines.
    std::vector<std::string> Play(ChessEngine& ioEngine) {
        PlayTheBuildings(ioEngine);
        PlayEverySupply(ioEngine);
        PlayAMove(ioEngine);
        // Pauses are counted from here on, so equal lines from the earlier play cannot stand in
        // for the totem's.
        const size_t mark = ioEngine.Events.size();
        ioEngine.GoBattle();
        // The moon totem's two pauses come after the arrival, before the battle.
        size_t pauses = 0;
        for (size_t i = mark; i < ioEngine.Events.size(); ++i) {
            pauses += Line(ioEngine.Events[i]) == "None 0.5 []" ? 1 : 0;
        }
        EXPECT_GE(pauses, 2u);
        std::vector<std::string> lines;
        for (const BattleEvent& event : ioEngine.Events) {
            // The whole run is searched, not just the battle: a single Debug event anywhere fails
            // the test and shows its text.
            EXPECT_NE(event.Type(), BtlEvtType::Debug) << event.ExtrasText();
            lines.push_back(Line(event));
        }
        return lines;
    }

    // Both members outlive the engines, which are locals of the test body and reach record through
    // a reference.
    TestSupport::ScopedDataEnv env;
    proto::UserData record;
};

TEST_F(SuppliesScenarioTest, ABuildingAndSupplyRunOfAShippedStageIsPlayableAndRepeatable) {
    std::unique_ptr<ChessEngine> first = NewEngine();
    const std::vector<std::string> firstLines = Play(*first);
    // Without a clean first run the comparison would say nothing, so the test stops here.
    ASSERT_FALSE(HasFailure());
    // Both engines use the same record, so whatever the first play wrote is wiped to give the
    // second the same start.
    record.Clear();
    std::unique_ptr<ChessEngine> second = NewEngine();
    const std::vector<std::string> secondLines = Play(*second);
    // Equal lengths are required before the loop indexes both lists; the loop then stops at the
    // first event that differs.
    ASSERT_EQ(secondLines.size(), firstLines.size());
    for (size_t i = 0; i < firstLines.size(); ++i) {
        ASSERT_EQ(secondLines[i], firstLines[i]) << "event " << i;
    }
}

}  // namespace
}  // namespace SuppliesTest
