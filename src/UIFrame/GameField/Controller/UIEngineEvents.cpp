// The story and wild screen's event player: how each engine event shows on this screen.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheBldng.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "Config/BuffConfig.h"
#include "Config/BuildingConfig.h"
#include "PB/GameParameter.h"
#include "PB/UserManager.h"
#include "Platform/Anim/SkeletonGraphic.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Animetor/TextAnimator.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/GameField/Controller/EffectCtrler.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Controller/StoryEventPlayer.h"
#include "UIFrame/GameField/Controller/UIEngine.h"
#include "UIFrame/GameField/Object/BoardCtrler.h"
#include "UIFrame/GameField/Object/BuildTapObj.h"
#include "UIFrame/GameField/Object/ChessObj.h"
#include "UIFrame/GameField/Object/ChessSimpleObj.h"
#include "UIFrame/GameField/Object/MarkObj.h"
#include "UIFrame/GameField/Object/SupplyObj.h"
#include "UIFrame/GameField/Object/WaveObj.h"

using Velmont::BattleEvent;
using Velmont::BtlEvtType;
using Velmont::ChessGame::CheBase;
namespace Cmn = Velmont::CmnFuncForUI;

namespace {

// The board node's child that BuildList takes during a fight (under the pieces).
constexpr int kBuildListBattleIndex = 3;
// Wave icons and their gaps measure this much in a long row.
constexpr float kWaveRowWidth = 270.0f;
constexpr float kWaveIconWidth = 70.0f;
// The floating resource gain lasts this long.
constexpr float kRsrcInfoTime = 1.0f;
// Boss and elite waves have their own music.
constexpr int32_t kBossRank = 5;
constexpr int32_t kEliteRank = 4;

// mutable_career() hands out the live message inside playerData and creates it if the field was
// still unset. Writes through this reference change the player's data at once; SaveUser() in
// Paused() is what stores them.
proto::UserCareer& Career() { return *GameParameter::Instance().playerData.mutable_career(); }

// A career best: kept when larger than the one recorded. True when the record changed (it is
// saved when the replay pauses).
bool RecordCareer(int64_t iValue, const std::function<uint32_t(const proto::UserCareer&)>& iGet,
                  const std::function<void(proto::UserCareer&, uint32_t)>& iSet) {
    proto::UserCareer& career = Career();
    // The comparison is made in 64 bits, so a negative value can't turn into a huge unsigned one:
    // -1 against a record of 0 returns false. An equal value is no new record either.
    if (iValue <= static_cast<int64_t>(iGet(career))) return false;
    // Clamped before the cast, since a value above the 32-bit range would otherwise wrap to a
    // small number and replace a better record.
    iSet(career, static_cast<uint32_t>(std::min<int64_t>(iValue, std::numeric_limits<uint32_t>::max())));
    return true;
}

// A career counter: one more, never wrapping.
bool CountCareer(const std::function<uint32_t(const proto::UserCareer&)>& iGet,
                 const std::function<void(proto::UserCareer&, uint32_t)>& iSet) {
    proto::UserCareer& career = Career();
    const uint32_t now = iGet(career);
    // At the largest value the counter stays where it is instead of wrapping to 0.
    if (now < std::numeric_limits<uint32_t>::max()) iSet(career, now + 1);
    return true;
}

// Expands to two arguments, a getter and a setter for the same protobuf field, so one use fills
// the last two parameters of RecordCareer or CountCareer. The field name is pasted after set_, so
// it must match the name in the message exactly.
#define CAREER_FIELD(name) \
    [](const proto::UserCareer& iCareer) { return iCareer.name(); }, \
        [](proto::UserCareer& ioCareer, uint32_t iValue) { ioCareer.set_##name(iValue); }

// Gives the localized name for the three stock kinds. Another kind gives an empty name, so
// PlayRsrcInfo would then show just "+" and the amount.
std::string RsrcName(Velmont::RsrcType iType) {
    switch (iType) {
        case Velmont::RsrcType::Gold:
            return Cmn::GetGameString(UIEngine::kGoldText);
        case Velmont::RsrcType::Wood:
            return Cmn::GetGameString(UIEngine::kWoodText);
        case Velmont::RsrcType::Iron:
            return Cmn::GetGameString(UIEngine::kIronText);
        default:
            return "";
    }
}

}  // namespace

// The same screen goes to the base class and to story, through which this class reaches the
// screen's own nodes and engine.
StoryEventPlayer::StoryEventPlayer(UIEngine& iScreen) : EventPlayer(iScreen), story(iScreen) {}

void StoryEventPlayer::Paused() {
    // A fight can raise a record with every event of a frame: one save for all of them.
    if (!careerChanged) return;
    // Lowered here so that a later pause with no new record or count writes nothing.
    careerChanged = false;
    UserManager::Instance().SaveUser();
}

// Tells whether a career record may be taken from this piece. A null piece, a piece that is no
// chara, and a screen without an engine or battle engine all give false, so callers can pass
// event.Source() unchecked.
bool StoryEventPlayer::IsPlayerChara(const CheBase* iPiece) const {
    const Velmont::ChessGame::CheChara* chara = iPiece != nullptr ? iPiece->AsChara() : nullptr;
    const Velmont::ChessGame::ChessEngine* engine = story.Engine();
    return chara != nullptr && engine != nullptr && engine->BtlEngine() != nullptr &&
           engine->BtlEngine()->CheckContain(chara, true);
}

// Sends each event to its own step, or to PlayShared() when this screen adds nothing. A case that
// doesn't call PlayShared() replaces the shared display entirely; armor, attack and HP call it and
// then add a career record. The meaning of the numbered values depends on the event type, so a
// case must read the indexes and types its event was made with.
void StoryEventPlayer::Handle(Turn& ioTurn) {
    const BattleEvent& event = ioTurn.event;
    ChessObj* view = ioTurn.source;
    switch (event.Type()) {
        case BtlEvtType::GameInit:
            PlayGameInit(event);
            return;
        case BtlEvtType::GameResult:
            if (story.GameResult) {
                // The callback holds a handle, not a bare pointer, so if the screen is gone when
                // the result panel calls back, Get() gives null and nothing runs. Otherwise
                // EventAnalysis() carries on with the events.
                Platform::Handle<UIEngine> self(&story);
                story.GameResult->Active(event.GetBool(0), event.GetInt(1), event.Get<proto::StageDegree>(2),
                                         story.Engine(), [self] {
                                             if (UIEngine* screen = self.Get()) screen->EventAnalysis();
                                         });
            }
            return;
        case BtlEvtType::GameStage:
            PlayGameStage(event);
            return;
        case BtlEvtType::CreateChess:
            PlayCreateChess(event);
            return;
        case BtlEvtType::CreateEffect:
            PlayCreateEffect(event);
            return;
        case BtlEvtType::ConflateInfo:
            PlayConflateInfo(ioTurn);
            return;
        case BtlEvtType::RsrcInfo:
            PlayRsrcInfo(event);
            return;
        case BtlEvtType::SelectEffect:
            if (story.EffectList) story.EffectList->AddEffect(event.Get<const BuffConfig*>(0), story.TipsMgr.Get());
            // The |= operator evaluates its right side even when the flag is already set, so the
            // counter still moves. Writing it with || would skip the count once an earlier event
            // had raised the flag.
            careerChanged |= CountCareer(CAREER_FIELD(effect_count));
            return;
        case BtlEvtType::BldingSet:
            PlayBldingSet(ioTurn);
            return;
        case BtlEvtType::BldingRankUp:
            PlayBldingRankUp(event);
            return;
        case BtlEvtType::ClearMark:
            PlayClearMark(event);
            return;
        case BtlEvtType::EnemyInfo:
            PlayEnemyInfo(event);
            return;
        case BtlEvtType::EnemyPosition:
            PlayEnemyPosition(event);
            return;
        case BtlEvtType::Achieve_S_B:
            // The type held in value 0 picks the counter: a supply config or a building config.
            // Anything else counts nothing.
            if (event.Holds<const SupplyConfig*>(0)) {
                careerChanged |= CountCareer(CAREER_FIELD(supply_count));
            } else if (event.Holds<const BuildingConfig*>(0)) {
                careerChanged |= CountCareer(CAREER_FIELD(building_count));
            }
            return;
        case BtlEvtType::Achieve_Step:
            careerChanged |= RecordCareer(event.GetInt(0), CAREER_FIELD(most_rest_step));
            return;
        case BtlEvtType::Achieve_Chara:
            careerChanged |= CountCareer(CAREER_FIELD(chara_cps_count));
            return;
        case BtlEvtType::Achieve_Rsrc:
            careerChanged |= CountCareer(CAREER_FIELD(rsrc_cps_count));
            return;
        case BtlEvtType::Achieve_Move:
            careerChanged |= RecordCareer(event.GetInt(0), CAREER_FIELD(most_move_range));
            return;
        case BtlEvtType::SupplyEffect:
            // Value 0 must be 3 for the icon to change; value 1 then shows it when positive and
            // hides it at 0 or below.
            if (event.GetInt(0) == 3 && view != nullptr && view->IconS2) view->IconS2->SetActive(event.GetInt(1) > 0);
            return;
        case BtlEvtType::SupplyCD: {
            const Velmont::ChessGame::BaseSupply* supply = event.Get<Velmont::ChessGame::BaseSupply*>(0);
            for (const auto& card : story.supplyCtrlers) {
                // Cards are matched by the identity of the engine's supply object, not by an id,
                // so two supplies of the same kind keep separate cooldowns. The search stops at
                // the first match.
                if (card && card->Source() == supply) {
                    card->SetCoolDown();
                    break;
                }
            }
            return;
        }
        case BtlEvtType::ArmorRefresh:
            PlayShared(ioTurn);
            if (IsPlayerChara(event.Source())) {
                careerChanged |= RecordCareer(event.GetInt(0), CAREER_FIELD(most_armor));
            }
            return;
        case BtlEvtType::AtkRefresh:
            PlayShared(ioTurn);
            if (IsPlayerChara(event.Source())) {
                careerChanged |= RecordCareer(event.GetInt(0), CAREER_FIELD(most_attack));
            }
            return;
        case BtlEvtType::HPRefresh:
            PlayShared(ioTurn);
            if (IsPlayerChara(event.Source())) {
                // The maximum is value 2 of this event, while armor and attack take their record
                // from value 0.
                careerChanged |= RecordCareer(event.GetInt(2), CAREER_FIELD(most_maxhp));
            }
            return;
        case BtlEvtType::SpdRefresh:
            // Speed has no display step on this screen: PlayShared() is not called and only the
            // record is kept.
            if (IsPlayerChara(event.Source())) {
                careerChanged |= RecordCareer(event.GetInt(0), CAREER_FIELD(most_speed));
            }
            return;
        case BtlEvtType::GoldRefresh:
            PlayStock(story.Gold.Get(), event);
            story.RfhSplObjState(event.GetInt(0));
            return;
        case BtlEvtType::IronRefresh:
            PlayIronRefresh(event);
            return;
        case BtlEvtType::WoodRefresh:
            PlayStock(story.Wood.Get(), event);
            return;
        case BtlEvtType::StepRefresh:
            PlayStepRefresh(event);
            return;
        case BtlEvtType::WaveRefresh:
            PlayWaveRefresh(event);
            return;
        default:
            PlayShared(ioTurn);
            return;
    }
}

// Builds the screen from the event's four values: board, supplies, building configs and number of
// waves. The board pointer must be valid when the screen has a board, while either list may be
// null and then counts as empty.
void StoryEventPlayer::PlayGameInit(const BattleEvent& iEvent) {
    if (story.Board) story.Board->BoardInit(*iEvent.Get<const Velmont::ChessGame::Board*>(0), &story);

    const std::vector<Velmont::ChessGame::BaseSupply*>* supplies =
        iEvent.Get<const std::vector<Velmont::ChessGame::BaseSupply*>*>(1);
    if (supplies != nullptr) {
        for (Velmont::ChessGame::BaseSupply* supply : *supplies) {
            Platform::GameObject* copy = Platform::Instantiate(story.Supply, story.supplyList.Get());
            // A failed copy ends the loop, as the next one would be made from the same template
            // and parent.
            if (copy == nullptr) break;
            copy->SetActive(true);
            SupplyObj* card = copy->GetComponent<SupplyObj>();
            if (card == nullptr) continue;
            card->SetSupply(supply, story.TipsMgr.Get(), story.Engine());
            // This list is what the SupplyCD event searches to find the card of a supply.
            story.supplyCtrlers.emplace_back(card);
            if (card->BtnOnClick) {
                Platform::Handle<UIEngine> self(&story);
                Platform::Handle<SupplyObj> mine(card);
                // Both the screen and the card are captured as handles, because a click comes long
                // after this method has returned and either object may have been destroyed by
                // then.
                card->BtnOnClick->OnClick().Add([self, mine] {
                    if (UIEngine* screen = self.Get()) screen->OnClickSupply(mine.Get());
                });
            }
        }
    }

    const std::vector<const BuildingConfig*>* buildings = iEvent.Get<const std::vector<const BuildingConfig*>*>(2);
    // The configs are copied into the screen because PlayBldingSet() and PlayBldingRankUp() need
    // them again, long after this event is over. A null list clears whatever was there before.
    story.buildingCfgs = buildings != nullptr ? *buildings : std::vector<const BuildingConfig*>{};
    if (!story.buildingCfgs.empty() && story.Board && story.buildList) {
        // One building slot for each board row, filled only when there is something to build. A
        // row without a slot card is passed over.
        for (int r = 0; r < story.Board->RowCount(); ++r) {
            BuildTapObj* slot = story.SlotCard(r);
            if (slot == nullptr) continue;
            slot->GetGameObject()->SetActive(true);
            slot->SetList(story.buildingCfgs, story.TipsMgr.Get(), story.Engine(), &story);
        }
    }

    const int32_t waves = iEvent.GetInt(3);
    // Waves are numbered from 1, and a count of 0 or less makes no icons.
    for (int32_t i = 1; i <= waves; ++i) {
        Platform::GameObject* copy = Platform::Instantiate(story.WaveObject, story.WaveInfo.Get());
        if (copy == nullptr) break;
        copy->SetActive(true);
        if (WaveObj* icon = copy->GetComponent<WaveObj>()) icon->InitWave(i);
    }
    // Long rows are squeezed into the row width. Three icons take 210 and keep the layout's own
    // spacing; four take 280, so the spacing becomes (270 - 280) / 3, about -3.3, and they overlap
    // slightly to fill 270. The test for two or more waves keeps the divisor above zero.
    if (waves >= 2 && kWaveIconWidth * static_cast<float>(waves) >= 271.0f && story.WaveInfo) {
        if (auto* row = story.WaveInfo->GetComponent<Platform::HorizontalLayoutGroup>()) {
            const float count = static_cast<float>(waves);
            row->SetSpacing((kWaveRowWidth - kWaveIconWidth * count) / (count - 1.0f));
        }
    }
    // Starts the refresh with the gold held now; GoldRefresh repeats the same call with each new
    // amount.
    if (const Velmont::ChessGame::ChessEngine* engine = story.Engine()) story.RfhSplObjState(engine->RsrcGold());
    // Reported last, once the board, cards, slots and wave icons have been set up.
    if (story.Loading) story.Loading->SetProgress(100, nullptr);
}

// Switches the screen between the player's turn to operate (value 0 true) and a fight (false): the
// order of the building column, the banner, then the music.
void StoryEventPlayer::PlayGameStage(const BattleEvent& iEvent) {
    const bool operate = iEvent.GetBool(0);
    if (story.Board && story.Board->BuildList) {
        Platform::GameObject* column = story.Board->BuildList.Get();
        if (operate) {
            // As the last sibling the column lies over the pieces while the player operates; the
            // fight branch puts it back under them.
            column->SetAsLastSibling();
        } else {
            column->SetSiblingIndex(kBuildListBattleIndex);
        }
    }
    // Shown before the engine and music checks, so a missing engine or player costs the music but
    // not the banner.
    ShowStageBanner(operate);

    const Velmont::ChessGame::ChessEngine* engine = story.Engine();
    if (engine == nullptr || !story.BGMPlayer) return;
    // Stage ids up to 999 use the story tracks, and 1000 and above the wild ones.
    const bool storyStage = engine->stageID <= 999;
    Platform::AudioClipPtr music;
    if (operate) {
        music = storyStage ? story.BGMStory : story.BGMWild;
    } else {
        // The highest rank among the enemies picks the track: ranks 2, 4 and 1 give 4, the elite
        // music. With no battle engine or no enemies it stays 0 and the normal battle music plays.
        int32_t strongest = 0;
        if (const Velmont::ChessGame::BattleEngine* battle = engine->BtlEngine()) {
            for (const Velmont::ChessGame::CheChara* enemy : battle->NPC()) {
                if (enemy != nullptr) strongest = std::max(strongest, enemy->rank);
            }
        }
        if (strongest == kBossRank) {
            music = storyStage ? story.BGMStoryBossBattle : story.BGMWildBossBattle;
        } else if (strongest == kEliteRank) {
            music = storyStage ? story.BGMStoryEliteBattle : story.BGMWildEliteBattle;
        } else {
            music = storyStage ? story.BGMStoryNormalBattle : story.BGMWildNormalBattle;
        }
    }
    story.BGMPlayer->SetClip(music);
    story.BGMPlayer->Play();
}

void StoryEventPlayer::PlayCreateChess(const BattleEvent& iEvent) {
    const CheBase* piece = iEvent.Source();
    // The id counts only together with AsChara(), so a piece of another kind that also has id 610
    // still gets the common prefab.
    const bool zorbel = piece != nullptr && piece->AsChara() != nullptr && piece->id == 610;
    CreateChessView(iEvent, zorbel ? "Chess/CreateZorbel" : "Chess/CreateChess", true);
}

void StoryEventPlayer::PlayCreateEffect(const BattleEvent& iEvent) {
    // An event without values hides BtnEB and leaves the effect list as it is. Otherwise value 0
    // is the list of effects on offer, and picking one leads back to the screen's
    // OnSelectEffect().
    if (iEvent.ExtraCount() == 0) {
        if (story.BtnEB) story.BtnEB->SetActive(false);
        return;
    }
    if (!story.EffectList) return;
    const Platform::Handle<UIEngine> self(&story);
    story.EffectList->RefreshList(
        iEvent.Get<std::vector<const BuffConfig*>>(0), iEvent.GetInt(1), iEvent.GetInt(2),
        [self](EffectObj* iEffect) {
            if (UIEngine* screen = self.Get()) screen->OnSelectEffect(iEffect);
        },
        story.AudioPlayer.Get(), story.TipsMgr.Get());
}

// Turns a merge into experience, popups and career records. Value 0 is the combo and value 1 the
// size of the group.
void StoryEventPlayer::PlayConflateInfo(const Turn& iTurn) {
    const int32_t combo = iTurn.event.GetInt(0);
    const int32_t group = iTurn.event.GetInt(1);
    // Never negative, whatever the values.
    const int64_t exp = std::max<int64_t>(0, int64_t{combo} + group - Velmont::ChessGame::BaseEngine::ConnExtraCount);
    // Capped at the signed 32-bit maximum because the same number is cast back to int for
    // RefreshExp() below.
    const uint32_t gained = static_cast<uint32_t>(std::min<int64_t>(exp, std::numeric_limits<int32_t>::max()));
    const bool levelled = GameParameter::Instance().GetUserExp(gained);
    if (UserInfoCtrler* card = story.PlayerInfo.Get()) {
        card->RefreshExp(static_cast<int>(gained));
        // The level is redrawn only when GetUserExp() reported a level gained.
        if (levelled) card->RefreshLv(true);
    }
    ShowConflatePopups(iTurn);
    // The record is one higher than the event's combo, so an event with combo 0 records 1. The sum
    // is made in 64 bits, so the largest combo can't overflow.
    careerChanged |= RecordCareer(int64_t{combo} + 1, CAREER_FIELD(most_combo_count));
    careerChanged |= RecordCareer(group, CAREER_FIELD(most_compose_count));
}

// Floats a resource gain over a board tile or building slot. The event has two forms after row and
// column: a resource type with its amount, or gold, wood and iron amounts followed by a shared
// bonus.
void StoryEventPlayer::PlayRsrcInfo(const BattleEvent& iEvent) {
    std::string text;
    if (iEvent.Holds<Velmont::RsrcType>(2)) {
        text = RsrcName(iEvent.Get<Velmont::RsrcType>(2)) + "+" + std::to_string(iEvent.GetInt(3));
    } else {
        // The bonus is added to each resource whose own amount is positive. With gold 2, wood 0,
        // iron 1 and bonus 3 the text shows gold +5 and iron +4, and wood is left out. Being
        // 64-bit, it also widens the sums so they can't overflow.
        const int64_t bonus = iEvent.GetInt(5);
        const int32_t gold = iEvent.GetInt(2);
        const int32_t wood = iEvent.GetInt(3);
        const int32_t iron = iEvent.GetInt(4);
        if (gold > 0) text += Cmn::GetGameString(UIEngine::kGoldText) + "+" + std::to_string(gold + bonus) + "\t\t";
        if (wood > 0) text += Cmn::GetGameString(UIEngine::kWoodText) + "+" + std::to_string(wood + bonus) + "\t\t";
        if (iron > 0) text += Cmn::GetGameString(UIEngine::kIronText) + "+" + std::to_string(iron + bonus);
    }
    const int32_t row = iEvent.GetInt(0);
    const int32_t col = iEvent.GetInt(1);
    Platform::Vec3 position;
    // This column number stands for the building slots beside the board, so the position comes
    // from the slot node of that row. Other columns are looked up as tiles, and a cell with no
    // position shows nothing.
    if (col == Velmont::BuildingSlotColumn) {
        Platform::GameObject* slots = story.buildList.Get();
        if (slots == nullptr || row < 0 || row >= slots->ChildCount()) return;
        position = slots->GetChild(row)->GetRect().Position();
    } else if (!TilePosition(row, col, position)) {
        return;
    }
    Platform::GameObject* copy = Platform::Instantiate(story.RsrcInfo, nullptr);
    if (copy == nullptr) return;
    copy->SetActive(true);
    if (TextAnimator* floating = copy->GetComponent<TextAnimator>()) {
        floating->InitAnimator(kRsrcInfoTime, {text, story.GetGameObject(), position});
    } else {
        // Without a TextAnimator nothing would animate this copy, so it is removed at once.
        Platform::Destroy(copy);
    }
}

// Puts a building into its slot or takes it away, refreshes the slot's choices, then holds the
// replay until the delayed board refresh is done.
void StoryEventPlayer::PlayBldingSet(Turn& ioTurn) {
    const BattleEvent& event = ioTurn.event;
    const int32_t row = event.GetInt(0);
    const bool built = event.GetBool(1);
    Velmont::ChessGame::CheBldng* building = event.Get<Velmont::ChessGame::CheBldng*>(2);
    BuildTapObj* slot = story.SlotCard(row);
    // Leaving here skips Suspend() too, so a row without a slot card doesn't hold the replay.
    if (slot == nullptr) return;
    if (built) {
        slot->ExecuteBuild(building);
    } else {
        slot->ExecuteRemove();
    }
    slot->SetList(story.buildingCfgs, story.TipsMgr.Get(), story.Engine(), &story);
    // Read now, so the delayed task carries a plain id and not a pointer to a building that may be
    // gone by then. 0 stands for no building.
    const int buildingID = building != nullptr ? building->Cfg().ID() : 0;
    UIEngine& screen = story;
    Suspend(ioTurn, [&screen, row, buildingID, built](std::function<void()> iResume) {
        // The task takes over iResume, and the replay stays suspended until that is called. A
        // change to BuildObjRefreshDelay() must keep calling it on each way out, or the events
        // after this one would never play.
        screen.StartTask(screen.BuildObjRefreshDelay(row, buildingID, built ? 1 : 0, std::move(iResume)));
    });
}

void StoryEventPlayer::PlayBldingRankUp(const BattleEvent& iEvent) {
    BuildTapObj* slot = story.SlotCard(iEvent.GetInt(0));
    if (slot == nullptr) return;
    slot->ExecuteRankUp();
    // The slot's choices are rebuilt only when the building has reached the top rank; at lower
    // ranks the present list stays.
    if (slot->Source() != nullptr && slot->Source()->rank == BuildTapObj::kMaxRank) {
        slot->SetList(story.buildingCfgs, story.TipsMgr.Get(), story.Engine(), &story);
    }
}

void StoryEventPlayer::PlayClearMark(const BattleEvent& iEvent) {
    Platform::DestroyChildren(story.MarkPanel.Get());
    // The marks are cleared in either case, but the enemy icons turn gray only when the event
    // names no source piece.
    if (iEvent.Source() != nullptr || !story.EnemyList) return;
    for (Platform::GameObject* icon : story.EnemyList->Children()) {
        if (ChessSimpleObj* simple = icon->GetComponent<ChessSimpleObj>()) simple->SetGray();
    }
}

// Adds one enemy to the list of icons, stacking equal ordinary ones. An event without a source
// empties the list instead.
void StoryEventPlayer::PlayEnemyInfo(const BattleEvent& iEvent) {
    Platform::GameObject* list = story.EnemyList.Get();
    if (list == nullptr) return;
    CheBase* enemy = iEvent.Source();
    if (enemy == nullptr) {
        Platform::DestroyChildren(list);
        return;
    }
    // Chiefs and pieces that are not charas always get an icon of their own. Ordinary charas share
    // one by id: three with the same id give one icon and two AddCount() calls.
    const bool single = enemy->AsChief() != nullptr || enemy->AsChara() == nullptr;
    if (!single) {
        for (Platform::GameObject* child : list->Children()) {
            ChessSimpleObj* icon = child->GetComponent<ChessSimpleObj>();
            if (icon == nullptr || icon->Source() == nullptr) continue;
            // The icon found must not belong to a chief, so an ordinary enemy with a chief's id
            // doesn't raise the chief's count.
            if (icon->Source()->AsChief() == nullptr && icon->Source()->id == enemy->id) {
                icon->AddCount();
                return;
            }
        }
    }
    Platform::GameObject* copy = Platform::Instantiate(story.SimpleChess, list);
    if (copy == nullptr) return;
    copy->SetActive(true);
    if (ChessSimpleObj* icon = copy->GetComponent<ChessSimpleObj>()) icon->ChessInit(enemy, &story);
}

void StoryEventPlayer::AddMark(const Velmont::Cell& iCell, float iScale) {
    Platform::Vec3 position;
    // A cell is row then column. One without a position on the board gets no mark.
    if (!TilePosition(iCell[0], iCell[1], position)) return;
    Platform::GameObject* copy = Platform::Instantiate(story.EnmeyMark, story.MarkPanel.Get());
    if (copy == nullptr) return;
    copy->SetActive(true);
    if (MarkObj* mark = copy->GetComponent<MarkObj>()) mark->InitMark(position, iScale);
}

void StoryEventPlayer::PlayEnemyPosition(const BattleEvent& iEvent) {
    const Velmont::CellList& leaders = iEvent.Get<Velmont::CellList>(0);
    // One cell for a chief; a boss's 3 x 3 square around index 4. Other sizes show no leader.
    if (leaders.size() == 1) {
        AddMark(leaders[0], 1.0f);
    } else if (leaders.size() == 9) {
        // Index 4 is the middle of the nine cells, so a single mark there at scale 3 covers the
        // whole square.
        AddMark(leaders[4], 3.0f);
    }
    // The second list is optional; each of its cells gets a mark of normal size.
    if (iEvent.Holds<Velmont::CellList>(1)) {
        for (const Velmont::Cell& cell : iEvent.Get<Velmont::CellList>(1)) AddMark(cell, 1.0f);
    }
}

// Shared by gold, wood and iron: value 0 is the new stock to show, and value 1 goes to
// ExecuteMemoRsrc() even when the screen has no text for that stock.
void StoryEventPlayer::PlayStock(Platform::Text* iText, const BattleEvent& iEvent) {
    if (iText != nullptr) {
        iText->SetText(std::to_string(iEvent.GetInt(0)));
        PopText(iText);
    }
    story.ExecuteMemoRsrc(iEvent.GetInt(1));
}

void StoryEventPlayer::PlayIronRefresh(const BattleEvent& iEvent) {
    const int32_t iron = iEvent.GetInt(0);
    PlayStock(story.Iron.Get(), iEvent);
    if (story.EffectList) story.EffectList->RefreshHave(iron);
    Platform::SkeletonGraphic* glow = story.EftBldAnime.Get();
    const Velmont::ChessGame::ChessEngine* engine = story.Engine();
    if (glow == nullptr || engine == nullptr) return;
    // Having exactly the cost is enough: with a cost of 5, 5 iron lights the glow and 4 puts it
    // out.
    const bool affordable = iron >= engine->EffectBuildingCost();
    glow->SetEnabled(affordable);
    if (!affordable) return;
    // The pose and tracks are reset first, so nothing of an earlier run shows through. "start"
    // then plays once, and "stand" is queued behind it on the same track and loops. Each iron
    // event that still covers the cost starts this sequence again.
    glow->SetToSetupPose();
    glow->ClearTracks();
    glow->SetAnimation(0, "start", false);
    glow->AddAnimation(0, "stand", true, 0.0f);
}

// One step count drives three displays: the remaining steps, the countdown and the state of each
// enemy mark. Marks exist only as children of MarkPanel, so they are looked up there each time.
void StoryEventPlayer::PlayStepRefresh(const BattleEvent& iEvent) {
    const int32_t steps = iEvent.GetInt(0);
    ShowRestSteps(steps);
    ShowCountdown(steps);
    if (!story.MarkPanel) return;
    for (Platform::GameObject* child : story.MarkPanel->Children()) {
        if (MarkObj* mark = child->GetComponent<MarkObj>()) mark->SetMarkState(steps);
    }
}

void StoryEventPlayer::PlayWaveRefresh(const BattleEvent& iEvent) {
    if (!story.WaveInfo) return;
    const int32_t beaten = iEvent.GetInt(0);
    for (Platform::GameObject* child : story.WaveInfo->Children()) {
        // Each icon gets the same count of beaten waves; its own number was set by InitWave() when
        // the game was set up.
        if (WaveObj* icon = child->GetComponent<WaveObj>()) icon->SetWaveObj(beaten);
    }
}
