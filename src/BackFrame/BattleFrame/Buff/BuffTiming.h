#pragma once

#include <cstdint>

namespace Velmont {

// The moments at which buffs run; each names the list a buff of that timing waits in.
enum class BuffTiming : int32_t {
    BfAtk = 0,         // battle engine BeforeAttack: attacker; [defender]
    AfAtk = 1,         // no list: such a buff never runs
    AfMoveSelf = 2,    // the source piece's MoveSelf: the moved piece; []
    BfBtl = 3,         // battle engine BeforeBattle: no target; []
    AfBtl = 4,         // battle engine AfterBattle: no target; []
    DeathRattle = 10,  // battle engine DeathRattle: the dying character; []
    FirstMove = 11,    // battle engine FirstMove: the player character; []
    KillOver = 12,     // battle engine KillOver: attacker; [victim]
    StrikeBack = 13,   // battle engine StrikeBack: the hit character; [attacker]
    DoubleHit = 14,    // battle engine DoubleHit: attacker; [defender]
    BattleCry = 15,    // battle engine BattleCry: the placed character; []
    NPCFirstMove = 30,   // the source leader's FirstMove: the leader; []
    NPCKillOver = 31,    // the source leader's KillOver: the victim; []
    NPCDoubleHit = 32,   // the source leader's DoubleHit: the character hit; []
    BossBeforeDmg = 50,  // the source boss's BeforeDamage: the attacker; []
};

}  // namespace Velmont
