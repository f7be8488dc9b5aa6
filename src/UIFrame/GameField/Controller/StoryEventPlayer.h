#pragma once

// The event player of the story and wild screen: the shared types as every play screen shows
// them, and on this screen also the stage set-up, the cards and their panels, the enemy list and
// markers, the phase music, the stocks, the step counter, the wave icons and the career records.

#include "UIFrame/GameField/Controller/EventPlayer.h"

class UIEngine;

class StoryEventPlayer final : public EventPlayer {
public:
    explicit StoryEventPlayer(UIEngine& iScreen);

protected:
    void Handle(Turn& ioTurn) override;
    void Paused() override;

private:
    void PlayGameInit(const Velmont::BattleEvent& iEvent);
    void PlayGameStage(const Velmont::BattleEvent& iEvent);
    void PlayCreateChess(const Velmont::BattleEvent& iEvent);
    void PlayCreateEffect(const Velmont::BattleEvent& iEvent);
    void PlayConflateInfo(const Turn& iTurn);
    void PlayRsrcInfo(const Velmont::BattleEvent& iEvent);
    void PlayBldingSet(Turn& ioTurn);
    void PlayBldingRankUp(const Velmont::BattleEvent& iEvent);
    void PlayClearMark(const Velmont::BattleEvent& iEvent);
    void PlayEnemyInfo(const Velmont::BattleEvent& iEvent);
    void PlayEnemyPosition(const Velmont::BattleEvent& iEvent);
    void PlayStock(Platform::Text* iText, const Velmont::BattleEvent& iEvent);
    void PlayIronRefresh(const Velmont::BattleEvent& iEvent);
    void PlayStepRefresh(const Velmont::BattleEvent& iEvent);
    void PlayWaveRefresh(const Velmont::BattleEvent& iEvent);
    // A landing marker on a cell's tile; nothing off the board.
    void AddMark(const Velmont::Cell& iCell, float iScale);
    // A player-side character's value as a career record.
    bool IsPlayerChara(const Velmont::ChessGame::CheBase* iPiece) const;

    UIEngine& story;
    // A career record or counter changed since the last save.
    bool careerChanged = false;
};
