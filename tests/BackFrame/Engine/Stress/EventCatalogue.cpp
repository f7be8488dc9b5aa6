/*
 * Checks that a battle event carries extras of the number and kinds that its type permits in the
 * engine that appended it. CatalogueMismatch chooses the permitted forms, from the source piece
 * for three event types and from a fixed table for the others. Mismatch then tries the forms open
 * to that engine, with Fits comparing them position by position. Kinds and engines are both bit
 * masks, so one position can admit several kinds and one form can serve several engines. An empty
 * optional means that the event fits; otherwise the text says what was found and what was allowed.
 */
#include "BackFrame/Engine/Stress/EventCatalogue.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <variant>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/Common/BtlEvtType.h"

namespace StressTest {
namespace {

using namespace Velmont;
using Velmont::ChessGame::EngineKind;

// One bit per kind of EventValue; a position allows the kinds of its mask.
using Kinds = uint64_t;
// Turns a type into the bit of its place in EventValue: index 3 gives 1 << 3, which is 8. Masks
// combine with |, as in Cells | Null.
template <class T>
constexpr Kinds K() {
    // Shifting a 64-bit value by 64 or more is undefined, so a kind placed that far along must
    // stop the build.
    static_assert(EventValueIndex<T>() < 64);
    return Kinds{1} << EventValueIndex<T>();
}
constexpr Kinds I = K<int32_t>();
constexpr Kinds U = K<uint32_t>();
constexpr Kinds F = K<float>();
constexpr Kinds B = K<bool>();
constexpr Kinds S = K<std::string>();
constexpr Kinds Rsrc = K<RsrcType>();
constexpr Kinds Degree = K<proto::StageDegree>();
constexpr Kinds Cells = K<CellList>();
// The empty alternative of the variant. It marks a position that is present but may hold no value,
// which is not the same as a shorter layout.
constexpr Kinds Null = K<std::monostate>();
constexpr Kinds Drama = K<const DramaConfig*>();
constexpr Kinds Buff = K<const BuffConfig*>();
constexpr Kinds SupplyRow = K<const SupplyConfig*>();
constexpr Kinds BuildingRow = K<const BuildingConfig*>();
constexpr Kinds SkillRow = K<const SkillConfig*>();
constexpr Kinds RpgRow = K<const RPGCmnCfg*>();
constexpr Kinds BuffOffer = K<std::vector<const BuffConfig*>>();
constexpr Kinds RpgOffer = K<std::vector<const RPGCmnCfg*>>();
constexpr Kinds BoardRef = K<const ChessGame::Board*>();
constexpr Kinds SupplyList = K<const std::vector<ChessGame::BaseSupply*>*>();
constexpr Kinds BuildingList = K<const std::vector<const BuildingConfig*>*>();
constexpr Kinds SkillList = K<const std::vector<const SkillConfig*>*>();
constexpr Kinds SupplyCard = K<ChessGame::BaseSupply*>();
constexpr Kinds Building = K<ChessGame::CheBldng*>();

using Layout = std::vector<Kinds>;

// Which engines append a layout.
using Engines = unsigned;
// These bits are separate from the kind masks above. EngineBit makes the same shift at run time,
// so the two must stay in step.
constexpr Engines Chess = 1u << static_cast<unsigned>(EngineKind::Chess);
constexpr Engines Rpg = 1u << static_cast<unsigned>(EngineKind::RPG);
constexpr Engines Training = 1u << static_cast<unsigned>(EngineKind::Training);
constexpr Engines All = Chess | Rpg | Training;

// One accepted shape of the extras and the engines that may use it. An empty layout demands no
// extras at all; it does not mean that anything goes.
struct Form {
    Engines engines;
    Layout layout;
};

// Built on the first call and shared afterwards. A type lists several forms when its engines
// differ or when one engine has variants: GameResult needs three extras from the chess engine but
// two from the others, and None may come bare or with one float. A new event type needs an entry
// here, or CatalogueMismatch rejects it.
const std::map<BtlEvtType, std::vector<Form>>& Catalogue() {
    using T = BtlEvtType;
    // The battle runs in every engine, so the events of pieces, buffs and skills come from
    // all three.
    static const std::map<BtlEvtType, std::vector<Form>> catalogue = {
        {T::None, {{All, {}}, {All, {F}}}},
        {T::BattleData, {{All, {}}}},
        {T::CloseEftList, {{All, {}}}},
        {T::DramaShow, {{Chess | Rpg, {Drama}}, {Training, {I}}}},
        {T::ScreenShake, {{All, {I, F, F, F}}}},
        {T::GameAnime, {{All, {S, S, B, F, B, F}}, {All, {S, S, B, F, B, F, I, I}}}},
        {T::GameAnimeOnChess, {{All, {S, S, S, B}}}},
        {T::MoveAnime, {{All, {S, S, S, F, F, B}}}},
        {T::GameAudio, {{All, {S}}}},
        {T::GameInit,
         {{Chess, {BoardRef, SupplyList, BuildingList, I}},
          {Rpg, {BoardRef, I, I, I, I, I, SkillList}},
          {Training, {BoardRef, B}}}},
        {T::GameResult, {{Chess, {B, I, Degree}}, {Rpg | Training, {B, I}}}},
        {T::GameStage, {{All, {B}}}},
        {T::UnlockTile, {{All, {I, I, I}}}},
        {T::UnlockAudio, {{All, {}}}},
        {T::VictoryExp, {{Chess | Rpg, {U}}}},
        {T::Debug, {{All, {S}}}},
        // CreateChess, BonusInfo and InfoRefresh: the form follows the source piece (below).
        {T::CreateEffect, {{Chess, {BuffOffer, I, I}}, {Chess, {}}, {Rpg, {RpgOffer}}}},
        {T::CreateValue, {{All, {I}}}},
        {T::ConflateAudio, {{All, {I}}}},
        {T::ConflateInfo, {{All, {I, I}}}},
        {T::MoveChess, {{All, {I, I, B}}}},
        {T::RemoveChess, {{All, {}}}},
        // A merge's stocks, a collected piece or a building's yield, and the merge of the
        // role-playing engine.
        {T::RsrcInfo, {{Chess, {I, I, I, I, I, I}}, {Chess, {I, I, Rsrc, I}}, {Rpg, {I, I, I, I}}}},
        {T::SelectEffect, {{Chess, {Buff}}, {Rpg, {RpgRow}}}},
        {T::BldingSet, {{Chess, {I, B, Building}}}},
        {T::BldingRankUp, {{Chess, {I}}}},
        {T::CharaRankUp, {{All, {}}}},
        {T::CharaAttack, {{All, {I}}}},
        {T::CharaCure, {{All, {I}}}},
        {T::CharaStealth, {{All, {B}}}},
        {T::CharaShake, {{All, {I}}}},
        {T::ClearMark, {{Chess | Training, {}}}},
        {T::EnemyInfo, {{Chess, {}}, {Rpg, {I}}}},
        {T::EnemyPosition, {{Chess, {Cells, Cells | Null}}, {Training, {I, I}}}},
        {T::SkillName, {{All, {S}}}},
        {T::Timing, {{All, {S}}}},
        {T::Achieve_S_B, {{Chess, {SupplyRow}}, {Chess, {BuildingRow}}}},
        {T::Achieve_Step, {{Chess, {I}}}},
        {T::Achieve_Chara, {{Chess, {}}}},
        {T::Achieve_Rsrc, {{Chess, {}}}},
        {T::Achieve_Move, {{Chess, {I}}}},
        {T::SupplyEffect, {{Chess, {I, I}}}},
        {T::SupplyCD, {{Chess, {SupplyCard}}}},
        {T::ArmorRefresh, {{All, {I, I}}}},
        {T::AtkRefresh, {{All, {I}}}},
        {T::HPRefresh, {{All, {I, I, I, B}}}},
        {T::SpdRefresh, {{All, {I}}}},
        {T::SkillRefresh, {{Rpg, {SkillRow}}}},
        {T::GoldRefresh, {{Chess | Rpg, {I, I}}}},
        {T::IronRefresh, {{Chess, {I, I}}}},
        {T::StepRefresh, {{All, {I}}}},
        {T::WoodRefresh, {{Chess, {I, I}}}},
        {T::WaveRefresh, {{Chess, {I}}}},
    };
    return catalogue;
}

// The count must match exactly, so a surplus extra fails just like a missing one. Two empty lists
// fit, since the loop then has nothing to reject.
bool Fits(const EventExtras& iExtras, const Layout& iLayout) {
    if (iExtras.size() != iLayout.size()) {
        return false;
    }
    for (size_t i = 0; i < iExtras.size(); ++i) {
        // Shifts the index of the alternative actually held into the same bit space as the masks.
        // No conversion is considered: an int32_t does not pass where the layout asks for a
        // uint32_t or a float.
        if ((iLayout[i] & (Kinds{1} << iExtras[i].index())) == 0) {
            return false;
        }
    }
    return true;
}

// Writes a layout in brackets, with the alternatives of one position joined by "|". They appear in
// the order of the variant, whatever order the mask was written in.
std::string LayoutText(const Layout& iLayout) {
    std::string text = "[";
    for (size_t i = 0; i < iLayout.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        std::string kinds;
        for (size_t kind = 0; kind < std::variant_size_v<EventValue>; ++kind) {
            if ((iLayout[i] & (Kinds{1} << kind)) != 0) {
                kinds += (kinds.empty() ? "" : "|") + EventValueKindName(kind);
            }
        }
        text += kinds;
    }
    return text + "]";
}

Engines EngineBit(EngineKind iKind) {
    // Engines built by tests alone may append anything the three engines do.
    return iKind == EngineKind::Base ? All : 1u << static_cast<unsigned>(iKind);
}

// Succeeds at the first form that fits. Forms of other engines are passed over and left out of the
// message, so a chess GameResult with only a bool and an int32_t is told of the three-part layout
// alone.
std::optional<std::string> Mismatch(const BattleEvent& iEvent, const std::vector<Form>& iForms, Engines iEngine) {
    std::string allowed;
    for (const Form& form : iForms) {
        if ((form.engines & iEngine) == 0) {
            continue;
        }
        if (Fits(iEvent.Extras(), form.layout)) {
            return std::nullopt;
        }
        allowed += (allowed.empty() ? "" : " or ") + LayoutText(form.layout);
    }
    // Empty exactly when no form was open to this engine, because LayoutText returns at least "[]"
    // even for a layout without extras.
    if (allowed.empty()) {
        return BtlEvtTypeName(iEvent.Type()) + " is not appended by this engine";
    }
    return BtlEvtTypeName(iEvent.Type()) + " " + ExtraKinds(iEvent) + " fits none of " + allowed;
}

}  // namespace

// Uses the same bracketed style as LayoutText, so that the found and the allowed kinds can be
// compared by eye in a mismatch message.
std::string ExtraKinds(const BattleEvent& iEvent) {
    std::string text = "[";
    for (size_t i = 0; i < iEvent.Extras().size(); ++i) {
        text += (i > 0 ? ", " : "") + EventValueKindName(iEvent.Extras()[i].index());
    }
    return text + "]";
}

std::optional<std::string> CatalogueMismatch(const BattleEvent& iEvent, EngineKind iKind) {
    const Engines engine = EngineBit(iKind);
    const ChessGame::CheBase* source = iEvent.Source();
    // Both flags are false for a null source, so the cases below can use them without testing the
    // pointer again.
    const bool charaSource = source != nullptr && source->AsChara() != nullptr;
    const bool rsrcSource = source != nullptr && source->AsRsrc() != nullptr;
    switch (iEvent.Type()) {
        case BtlEvtType::CreateChess:
            // A character: on the player's side, attack, hit points; any other piece: true.
            if (source == nullptr) {
                // Without this test a null source would count as a piece that is no character, and
                // an event with a single bool would pass.
                return std::string("CreateChess without its piece");
            }
            // The source decides the one layout on offer, so a character's event with just the
            // bool fails instead of matching the form for other pieces.
            return Mismatch(iEvent, {{All, charaSource ? Layout{B, I, I} : Layout{B}}}, engine);
        case BtlEvtType::InfoRefresh:
            // Stricter than CreateChess: a piece that is neither of the two is refused here, not
            // treated as a plain piece.
            if (!charaSource && !rsrcSource) {
                return std::string("InfoRefresh of neither a character nor a resource");
            }
            return Mismatch(iEvent, {{All, charaSource ? Layout{B, I} : Layout{B}}}, engine);
        case BtlEvtType::BonusInfo:
            // A resource merge's bonus count; a character's rank skip, or its gains. The
            // training engine only shows the gains.
            if (!charaSource && !rsrcSource) {
                return std::string("BonusInfo of neither a character nor a resource");
            }
            if (rsrcSource) {
                // Training is not in the mask, so a resource's bonus from that engine is reported
                // as not appended by it.
                return Mismatch(iEvent, {{Chess | Rpg, {I}}}, engine);
            }
            // The chess and role-playing engines may use either form. For the training engine the
            // empty one is skipped, so an event without extras fails there.
            return Mismatch(iEvent, {{Chess | Rpg, {}}, {All, {I, I}}}, engine);
        default:
            break;
    }
    // Looked up with find because the table is const and an absent type needs its own message,
    // apart from that of a type which other engines append.
    const auto found = Catalogue().find(iEvent.Type());
    if (found == Catalogue().end()) {
        // BldObjRfh and any value outside the enumeration: no producer appends them.
        return "event type " + std::to_string(static_cast<int32_t>(iEvent.Type())) + " (" +
               BtlEvtTypeName(iEvent.Type()) + ") is never appended";
    }
    return Mismatch(iEvent, found->second, engine);
}

}  // namespace StressTest
