/*
 * Stateless helpers that buff classes call from their Execute: they read parameters and character
 * rows, send events through the buff's engine, book statistics and draw random candidates. Label,
 * Anime, Replay and PickAvoiding use the engine without a null test, so it must be set by then.
 * Chess and the two record functions accept a buff without one.
 */
#include "BackFrame/BattleFrame/Buff/Buff_Frame.h"

#include <limits>
#include <string>
#include <utility>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/ChessEngine.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/BattleEvent.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"

namespace Velmont::ChessGame::BuffFrame {

int32_t Para(const BaseBuff& iBuff, const char* iClass, std::size_t iIndex) {
    if (iIndex >= iBuff.paras.size()) {
        throw EngineError(std::string(iClass) + " reads parameter " + std::to_string(iIndex) + ", and its row has " +
                          std::to_string(iBuff.paras.size()));
    }
    return iBuff.paras[iIndex];
}

// Widening to 64 bits keeps iSide - 1 from overflowing at the lowest int32. Side 5 gives 2, side 4
// gives 1, and side 0 gives 0 because the division truncates toward zero.
int32_t RadiusOf(int32_t iSide) { return static_cast<int32_t>((static_cast<int64_t>(iSide) - 1) / 2); }

BattleEngine& Battle(const BaseBuff& iBuff, const char* iClass) {
    BattleEngine* battle = iBuff.engine != nullptr ? iBuff.engine->BtlEngine() : nullptr;
    if (battle == nullptr) {
        throw EngineError(std::string(iClass) + " runs without a battle engine");
    }
    return *battle;
}

ChessEngine* Chess(const BaseBuff& iBuff) { return iBuff.engine != nullptr ? iBuff.engine->AsChessEngine() : nullptr; }

CheChara* CharaOf(CheBase* iPiece) { return iPiece != nullptr ? iPiece->AsChara() : nullptr; }

CheChara* FirstExtra(const BuffExtras& iExtras) { return iExtras.empty() ? nullptr : iExtras.front(); }

bool IsClass(const CheChara& iChara, int32_t iCamp, int32_t iType) {
    return static_cast<int32_t>(iChara.Cfg().Camp()) == iCamp && static_cast<int32_t>(iChara.Cfg().Type()) == iType;
}

int32_t RankOf(const CheChara& iChara) { return iChara.Cfg().Rank(); }

char ThirdDigit(const CheChara& iChara) {
    const std::string digits = std::to_string(iChara.Cfg().ID());
    return digits.size() >= 3 ? digits[2] : '\0';
}

// Base 2 with 3 per rank at rank 4 gives 14.
int32_t ByRank(int32_t iBase, int32_t iPerRank, int32_t iRank) { return SatAdd(iBase, SatMul(iPerRank, iRank)); }

int32_t Missing(const CheChara& iChara) { return SatSub(iChara.MaxHP(), iChara.HP()); }

Cell CellOf(const CheBase& iPiece) { return Cell{iPiece.rowIdx, iPiece.colIdx}; }

void Label(BaseBuff& iBuff, CheBase* iSource, const char* iLabel, CheBase* iTarget) {
    iBuff.engine->AppendEvent(iSource, iTarget, 0.2f, BtlEvtType::Timing, {EvStr(iLabel)});
}

void Anime(BaseBuff& iBuff, CheBase* iSource, float iDelay, const char* iSkeleton, const char* iSound, float iLifetime,
           std::optional<Cell> iCell) {
    // Row and column go after the six fixed extras, so those keep their positions with or without
    // a cell.
    EventExtras extras{EvStr(iSkeleton), EvStr(iSound), EvBool(false), EvFloat(iLifetime), EvBool(true), EvFloat(0.0f)};
    if (iCell) {
        extras.push_back(EvInt((*iCell)[0]));
        extras.push_back(EvInt((*iCell)[1]));
    }
    iBuff.engine->AppendEvent(iSource, nullptr, iDelay, BtlEvtType::GameAnime, std::move(extras));
}

void ExtraHit(CheChara& iActor, CheChara* iTarget, int32_t iDamage) { iActor.DoAttack(iTarget, iDamage, false, true); }

void ClassRecord(const BaseBuff& iBuff, CheChara* iActor, int32_t iBuffID, int32_t iAmount, DataOf iKind) {
    // Tested before Battle(), which throws without a battle engine; in other engines the record is
    // skipped quietly instead.
    if (Chess(iBuff) == nullptr) {
        return;
    }
    Battle(iBuff, "a class buff").CollectData(iActor, iBuffID, DataType::Buff, iAmount, iKind);
}

void SkillRecord(const BaseBuff& iBuff, CheChara* iOwner, int32_t iBuffID, int32_t iAmount, DataOf iKind) {
    // A null engine returns here, so Battle() can throw only for an RPG engine that has no battle
    // engine.
    if (iBuff.engine == nullptr || iBuff.engine->Kind() != EngineKind::RPG) {
        return;
    }
    Battle(iBuff, "a leader's buff").CollectData(iOwner, iBuffID, DataType::Skill, iAmount, iKind);
}

int32_t Replay(BaseBuff& iBuff, const std::vector<CheChara*>& iCandidates, const BuffList& iList,
               const std::function<int32_t()>& iWanted, bool iOnBoardOnly) {
    if (iCandidates.empty()) {
        return 0;
    }
    int32_t successes = 0;
    for (int32_t tries = 1;; ++tries) {
        // Every try uses up one random draw, even for a single candidate, so skipping it would
        // shift the later results of the generator.
        const int32_t index = iBuff.engine->RandomCalculate(0, static_cast<int32_t>(iCandidates.size()));
        CheChara* candidate = iCandidates.at(static_cast<size_t>(index));
        if (!iOnBoardOnly || iBuff.engine->CheckChess(candidate)) {
            // The replayed buffs may change the list they sit in: run it as it stood.
            const BuffList snapshot = iList;
            for (BaseBuff* buff : snapshot) {
                // The replayed buffs get empty extras, so FirstExtra gives them null. A false
                // result passes the same candidate on to the next buff; a true one ends this try.
                if (buff->Execute(candidate, {})) {
                    ++successes;
                    break;
                }
            }
        }
        // iWanted is asked after the buffs ran, so it sees their changes. With 2 wanted and
        // successes on tries 1 and 3, the loop returns 2 after three draws.
        if (successes >= iWanted() || tries >= MaxReplayTries) {
            return successes;
        }
    }
}

CheChara* PickAvoiding(BaseBuff& iBuff, const std::vector<CheChara*>& iCandidates,
                       const std::function<bool(const CheChara&)>& iAgain) {
    if (iCandidates.empty()) {
        throw EngineError("a buff picks among no candidates");
    }
    CheChara* pick = nullptr;
    int32_t picks = 0;
    // One pick has to exist before iAgain can judge it. The cap ends the loop when every candidate
    // satisfies iAgain, so the caller may still receive one it wanted to avoid.
    do {
        const int32_t index = iBuff.engine->RandomCalculate(0, static_cast<int32_t>(iCandidates.size()));
        pick = iCandidates.at(static_cast<size_t>(index));
        ++picks;
    } while (iAgain(*pick) && picks < MaxPicks);
    return pick;
}

CheChara* MostWounded(const std::vector<CheChara*>& iCandidates) {
    CheChara* best = nullptr;
    int64_t bestMissing = std::numeric_limits<int64_t>::min();
    for (CheChara* chara : iCandidates) {
        // Computed in 64 bits, where Missing() would saturate and make very large gaps look equal.
        // Gaps of 3, 8 and 8 choose the second candidate, since a tie does not replace the best.
        const int64_t missing = int64_t{chara->MaxHP()} - chara->HP();
        if (missing > bestMissing) {
            bestMissing = missing;
            best = chara;
        }
    }
    return best;
}

}  // namespace Velmont::ChessGame::BuffFrame
