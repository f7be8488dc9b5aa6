#pragma once

// What the buff classes share: parameter reads, the gates on a character's row, the label
// and animation events, extra hits, statistics and the replay of another timing's list.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"
#include "BackFrame/BattleFrame/DataOf.h"
#include "BackFrame/Common/EngineFwd.h"
#include "shared.pb.h"

namespace Velmont::ChessGame::BuffFrame {

// Labels of the Timing event, one per kind of moment.
inline constexpr const char* LabelDeathRattle = "WangYu";
inline constexpr const char* LabelFirstMove = "XianShou";
inline constexpr const char* LabelKill = "ZhanSha";
inline constexpr const char* LabelStrikeBack = "FanJi";
inline constexpr const char* LabelDoubleHit = "LianJi";
inline constexpr const char* LabelBattleCry = "ZhanHou";

// A replay tries at most this many times, successful or not.
inline constexpr int32_t MaxReplayTries = 99;
// A pick that avoids characters already affected redraws at most up to this many picks.
inline constexpr int32_t MaxPicks = 9;

// The buff's parameter at iIndex, read from its own copy each time it is used. A row with
// fewer parameters than the class reads is broken content: EngineError naming class and index.
int32_t Para(const BaseBuff& iBuff, const char* iClass, std::size_t iIndex);

// The half side of a square of side iSide: (iSide - 1) / 2 in integer division.
int32_t RadiusOf(int32_t iSide);

// The battle engine of the buff's board engine; EngineError when there is none.
BattleEngine& Battle(const BaseBuff& iBuff, const char* iClass);
// The story and wild engine, or null in any other engine.
ChessEngine* Chess(const BaseBuff& iBuff);

// The piece as a character, or null.
CheChara* CharaOf(CheBase* iPiece);
// The first extra (the other character of the attack), or null when none was given.
CheChara* FirstExtra(const BuffExtras& iExtras);

// Whether the character's row has that camp and class number.
bool IsClass(const CheChara& iChara, int32_t iCamp, int32_t iType);
// The rank of the character's row.
int32_t RankOf(const CheChara& iChara);
// The third character of the row id written in decimal ('\0' for a shorter id): it tells
// the animation of a few classes.
char ThirdDigit(const CheChara& iChara);
// iBase + iPerRank x iRank, saturated.
int32_t ByRank(int32_t iBase, int32_t iPerRank, int32_t iRank);
// Maximum minus current hit points.
int32_t Missing(const CheChara& iChara);
Cell CellOf(const CheBase& iPiece);

// One Timing event [label] (delay 0.2), shown over iSource.
void Label(BaseBuff& iBuff, CheBase* iSource, const char* iLabel, CheBase* iTarget = nullptr);
// GameAnime [skeleton, sound, false, lifetime, true, 0.0], plus the cell when given.
void Anime(BaseBuff& iBuff, CheBase* iSource, float iDelay, const char* iSkeleton, const char* iSound, float iLifetime,
           std::optional<Cell> iCell = std::nullopt);
// An extra hit of iActor: no taunt, no stealth roll, no attack animation, no timing after it.
void ExtraHit(CheChara& iActor, CheChara* iTarget, int32_t iDamage);

// A class buff's statistics, kept in the story and wild engine only.
void ClassRecord(const BaseBuff& iBuff, CheChara* iActor, int32_t iBuffID, int32_t iAmount, DataOf iKind);
// A leader's or boss's buff statistics, kept in the role-playing engine only.
void SkillRecord(const BaseBuff& iBuff, CheChara* iOwner, int32_t iBuffID, int32_t iAmount, DataOf iKind);

// Replays another timing's list for randomly drawn candidates: each try draws one candidate
// (also when there is only one), then calls the list's buffs in order directly, without their
// use count, until one returns true, which counts a success. With iOnBoardOnly a candidate
// that no longer stands on its cell passes the try without a call. It stops once the successes
// reach iWanted() (read after every try, so at least one try runs) or after MaxReplayTries.
// Returns the successes.
int32_t Replay(BaseBuff& iBuff, const std::vector<CheChara*>& iCandidates, const BuffList& iList,
               const std::function<int32_t()>& iWanted, bool iOnBoardOnly);

// Draws picks among iCandidates while the picked one satisfies iAgain and fewer than
// MaxPicks picks were made; the last pick stands. iCandidates must not be empty.
CheChara* PickAvoiding(BaseBuff& iBuff, const std::vector<CheChara*>& iCandidates,
                       const std::function<bool(const CheChara&)>& iAgain);

// The most wounded of the candidates: the first whose missing hit points are strictly
// greater than the best so far, which starts below every value, so an unhurt one is chosen
// when no one is hurt. Null for no candidates.
CheChara* MostWounded(const std::vector<CheChara*>& iCandidates);

}  // namespace Velmont::ChessGame::BuffFrame
