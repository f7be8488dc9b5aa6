#pragma once

// A player who plays a whole story or wild stage on the shipped screen, on top of the moves,
// supplies and buildings of StoryFixture: every supply card whose targets the board offers, the
// effect offers when the iron pays for one, the stage modifier offered after a hard victory,
// and frames that run fast while the screen only replays. While it plays it watches the lock:
// the board may stay locked only while the replay has an event scheduled or a wait running,
// and for the short respond delay after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/ChessFrame/Supply/BaseSupply.h"
#include "Config/BuffConfig.h"
#include "Config/SupplyConfig.h"
#include "Platform/App/App.h"
#include "Platform/UI/Text.h"
#include "StoryFixture.h"
#include "UIFrame/GameField/Controller/EffectCtrler.h"
#include "UIFrame/GameField/Controller/ResultCtrler.h"
#include "UIFrame/GameField/Object/EffectObj.h"
#include "UIFrame/GameField/Object/StageBuffObj.h"

namespace StoryTest {

class StoryDriver : public StoryFixture {
protected:
    // A frame while the screen replays and the player waits: nothing is timed finer than this.
    static constexpr float kFastFrame = 0.1f;
    // The board takes input again this long after a replay ends (and one frame more).
    static constexpr float kRespondLimit = 0.05f + 2.0f * kFrame;

    struct Play {
        int moves = 0;
        int supplies = 0;
        int buildings = 0;
        int effects = 0;
        int fights = 0;
        int dramas = 0;
    };

    bool Locked() const { return screen->LockScreen->Enabled() || !screen->ChessRespond(); }

    // One frame, with the lock watched.
    void Step(float iSeconds) {
        Platform::App::Step(iSeconds);
        Watch(iSeconds);
    }
    void Watch(float iSeconds) {
        // Before the first replay the loading screen holds the opening back.
        if (screen->eventCount <= 0.0f) return;
        // Locked with nothing under way: the replay has stopped and left the board locked, or
        // it has stopped with events left and no story scene to wait for.
        const bool pending = !Engine().Events.empty() && !DramaOpen();
        if ((Locked() || pending) && !screen->Replaying()) {
            // It began at some moment of the first such frame: that frame counts as a short one.
            stalled += stalled == 0.0f ? std::min(iSeconds, kFrame) : iSeconds;
            if (stalled > longestStall) {
                longestStall = stalled;
                stallNote = std::string(Locked() ? "locked" : "unlocked") + " with " +
                            std::to_string(Engine().Events.size()) + " events left";
                if (!Engine().Events.empty()) {
                    stallNote += ", the next a " + Velmont::BtlEvtTypeName(Engine().Events.front().Type());
                }
            }
        } else {
            stalled = 0.0f;
        }
        if (!screen->ErrorInfo->GetText().empty() && errorText.empty()) errorText = screen->ErrorInfo->GetText();
    }

    // Plays frames until the board takes input; story scenes are read through by taps.
    bool Settle(float iMaxSeconds) {
        float spent = 0.0f;
        int sinceTap = 0;
        while (spent < iMaxSeconds) {
            if (Idle() && !DramaOpen()) return true;
            if (DramaOpen()) {
                // A player reads on once the line has been written out.
                if (!screen->DramaShow->Showing() && ++sinceTap >= 20) {
                    Tap(screen->DramaShow->GetGameObject());
                    ++play.dramas;
                    sinceTap = 0;
                    Watch(2 * kFrame);
                    spent += 2 * kFrame;
                    continue;
                }
                Step(kFrame);
                spent += kFrame;
                continue;
            }
            // The respond delay and the moves of the pieces are timed finely, the rest fast.
            const float frame = screen->Replaying() && screen->movingChesses.empty() ? kFastFrame : kFrame;
            Step(frame);
            spent += frame;
        }
        return Idle();
    }

    // The first effect offer, through the effect button, when the iron pays for it.
    bool PickEffect() {
        const Velmont::ChessGame::ChessEngine& engine = Engine();
        if (!screen->BtnEB || !screen->BtnEB->ActiveInHierarchy() || !screen->EffectList) return false;
        if (engine.RsrcIron() < engine.EffectBuildingCost()) return false;
        std::vector<EffectObj*> offers;
        for (Platform::GameObject* child : screen->EffectList->EffectList->Children()) {
            if (auto* card = child->GetComponent<EffectObj>(); card != nullptr && child->ActiveSelf()) {
                offers.push_back(card);
            }
        }
        if (offers.empty()) return false;
        Tap(screen->BtnEB.Get());
        Frames(10);
        Platform::GameObject* panel = Obj("Play/EffectPanel");
        if (panel == nullptr || !panel->ActiveInHierarchy()) {
            ADD_FAILURE() << "the effect button opens no panel";
            return false;
        }
        const uint32_t chosen = Record().career().effect_count();
        Tap(offers.front()->GetGameObject());
        Frames(2);
        Settle(30.0f);
        if (Record().career().effect_count() != chosen + 1) {
            ADD_FAILURE() << "an effect offer tapped with iron enough was not taken";
        }
        if (panel->ActiveInHierarchy()) Tap(Obj("Play/EffectPanel/BtnClose"));
        Frames(2);
        ++play.effects;
        return true;
    }

    // The first ready supply card that the gold pays for and whose every target the board
    // offers, its targets picked as a player picks them: the strongest piece of a kind that
    // takes pieces, else the first cell offered.
    bool UseAnySupply() {
        const Velmont::ChessGame::ChessEngine& engine = Engine();
        for (const auto& card : screen->supplyCtrlers) {
            if (!card || card->Source() == nullptr) continue;
            const Velmont::ChessGame::BaseSupply& supply = *card->Source();
            if (supply.CoolDown() > 0 || engine.RsrcGold() < supply.Cost()) continue;
            if (!FirstTargetOffered(supply)) continue;
            const uint32_t used = Record().career().supply_count();
            Tap(card->GetGameObject());
            Frames(2);
            if (!screen->onSelSply) {
                ADD_FAILURE() << "supply " << supply.Cfg().ID() << " ready and paid for opens no target picking";
                return false;
            }
            const size_t kinds = supply.Cfg().Types().size();
            for (size_t k = 0; k < kinds && screen->onSelSply; ++k) {
                const Velmont::CellList cells = screen->GetPosByType(supply.Cfg().Types()[k]);
                if (cells.empty()) {
                    // The first pick left nothing for the second: the player cancels.
                    Tap(Obj("Play/PickHint/BtnCancel"));
                    Frames(2);
                    if (screen->onSelSply) screen->OnCanelSB();
                    return false;
                }
                const Velmont::Cell pick = Strongest(cells);
                Tap(Cell(pick[0], pick[1]));
                Frames(1);
            }
            Settle(60.0f);
            // What it earns may pay its price back; the career counts the use.
            if (Record().career().supply_count() != used + 1) {
                ADD_FAILURE() << "supply " << supply.Cfg().ID() << " picked to its last target and not used";
            }
            ++play.supplies;
            return true;
        }
        return false;
    }

    // The piece of highest rank among cells (the first empty one when none holds a piece).
    Velmont::Cell Strongest(const Velmont::CellList& iCells) const {
        Velmont::Cell pick = iCells.front();
        for (const Velmont::Cell& cell : iCells) {
            const Velmont::ChessGame::CheBase* there = Engine().GetChess(cell[0], cell[1]);
            const Velmont::ChessGame::CheBase* best = Engine().GetChess(pick[0], pick[1]);
            if (there != nullptr && (best == nullptr || there->rank > best->rank)) pick = cell;
        }
        return pick;
    }
    // Whether the board offers a cell for the first target kind of a supply; for later kinds
    // the picks decide, so they are looked at while picking.
    bool FirstTargetOffered(const Velmont::ChessGame::BaseSupply& iSupply) {
        const auto& kinds = iSupply.Cfg().Types();
        if (kinds.empty()) return false;
        const Velmont::SupplyTarget kept = screen->onSelSBTarType;
        const bool offered = !screen->GetPosByType(kinds.front()).empty();
        screen->onSelSBTarType = kept;
        return offered;
    }

    // After a hard victory with a next stage: the first modifier offered, by a tap.
    bool PickStageBuff() {
        ResultCtrler& result = *screen->GameResult;
        if (!result.BuffPanel || !result.BuffPanel->ActiveInHierarchy()) return false;
        for (Platform::GameObject* child : result.BuffList->Children()) {
            auto* card = child->GetComponent<StageBuffObj>();
            if (card == nullptr || !child->ActiveInHierarchy()) continue;
            pickedBuff = card->source->ID();
            Tap(child);
            Frames(5);
            return true;
        }
        return false;
    }

    // Between two commands the screen shows what the engine holds: one live view per piece on
    // the board, standing on its piece's tile, and the stocks and steps as the engine counts
    // them. The first difference is kept.
    void CheckScreen() {
        if (!mismatch.empty()) return;
        const Velmont::ChessGame::ChessEngine& engine = Engine();
        int pieces = 0;
        for (int r = 0; r < engine.rowCount && mismatch.empty(); ++r) {
            for (int c = 0; c < engine.colCount; ++c) {
                const Velmont::ChessGame::CheBase* piece = engine.GetChess(r, c);
                if (piece == nullptr || piece->AsBldng() != nullptr) continue;
                ++pieces;
                const ChessObj* view = screen->GetChess(piece);
                const std::string where = "piece " + std::to_string(piece->id) + " on " + std::to_string(r) + "," +
                                          std::to_string(c);
                if (view == nullptr || view->Destroying()) {
                    mismatch = where + " has no view";
                    break;
                }
                const Platform::Vec3 at = view->GetRect().Position();
                const Platform::Vec3 tile = Board().GetTilePosition(r, c);
                if (std::abs(at.x - tile.x) > 1.0f || std::abs(at.y - tile.y) > 1.0f) {
                    mismatch = where + " shows off its tile";
                    break;
                }
            }
        }
        int views = 0;
        for (const auto& view : screen->chesses) {
            if (view && !view->Destroying()) ++views;
        }
        if (mismatch.empty() && views != pieces) {
            mismatch = std::to_string(views) + " live views for " + std::to_string(pieces) + " pieces";
        }
        const auto stock = [this](const char* iName, const Platform::Text* iText, int32_t iValue) {
            if (mismatch.empty() && iText != nullptr && iText->GetText() != std::to_string(iValue)) {
                mismatch = std::string(iName) + " shows " + iText->GetText() + ", the engine holds " +
                           std::to_string(iValue);
            }
        };
        stock("gold", screen->Gold.Get(), engine.RsrcGold());
        stock("wood", screen->Wood.Get(), engine.RsrcWood());
        stock("iron", screen->Iron.Get(), engine.RsrcIron());
        if (screen->RestSteps) {
            stock("the step counter",
                  screen->RestSteps->GetGameObject()->GetComponentInChildren<Platform::Text>(true), engine.RestStep());
        }
        if (!mismatch.empty()) mismatch += " (after " + std::to_string(play.moves) + " moves)";
    }

    // Plays until the result panel shows: effects, supplies and buildings when they are paid
    // for, else the best move, else (nothing to move, or nothing to gather with the first
    // wave's last two steps) the fight at once.
    void PlayStage(int iMaxTurns) {
        for (int turn = 0; turn < iMaxTurns && !ResultShown(); ++turn) {
            if (!Settle(600.0f)) {
                ADD_FAILURE() << "the replay never ends: " << stallNote;
                return;
            }
            if (ResultShown()) break;
            CheckScreen();
            if (PickEffect()) continue;
            if (UseAnySupply()) continue;
            if (BuildSomething()) {
                ++play.buildings;
                continue;
            }
            const std::optional<Move> move = FindMove();
            // The first wave, with a step or two left and nothing to gather, is called at once.
            const bool early = Engine().EnemyWaveIndex() == 0 && Engine().RestStep() <= 2;
            if (move && (move->group >= 2 || !early)) {
                Drag(move->fromRow, move->fromCol, move->toRow, move->toCol);
                Watch(12 * kFrame);
                ++play.moves;
            } else {
                FightNow();
                ++play.fights;
            }
        }
        Settle(120.0f);
    }

    Play play;
    float stalled = 0.0f;
    float longestStall = 0.0f;
    std::string stallNote;
    std::string errorText;
    std::string mismatch;
    int32_t pickedBuff = 0;
};

}  // namespace StoryTest
