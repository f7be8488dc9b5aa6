// What a character does and suffers in the automatic battle: attacks, damage through armor
// into hit points, heals, taunts and death.

#include <algorithm>
#include <string>

#include "BackFrame/BattleFrame/BattleEngine.h"
#include "BackFrame/BattleFrame/Buff/BaseBuffEffect.h"
#include "BackFrame/ChessFrame/BaseEngine.h"
#include "BackFrame/ChessFrame/Object/CheBoss.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"
#include "BackFrame/Common/EngineError.h"
#include "BackFrame/Common/NumberRules.h"
#include "Config/CharaConfig.h"

namespace Velmont::ChessGame {

namespace {

constexpr int32_t BombCharaID = 339;
constexpr int32_t KnightLeaderID = 550;
constexpr int32_t DeathLeaderID = 551;
constexpr int32_t BombRadius = 2;

// Throws instead of handing back null, so callers use the reference unchecked. A character without
// an engine and one whose engine has no battle engine fail the same way.
BattleEngine& BattleOf(const CheChara& iChara) {
    BattleEngine* battle = iChara.engine != nullptr ? iChara.engine->BtlEngine() : nullptr;
    if (battle == nullptr) {
        throw EngineError("character " + std::to_string(iChara.id) + " at (" + std::to_string(iChara.rowIdx) + ", " +
                          std::to_string(iChara.colIdx) + ") fights without a battle engine");
    }
    return *battle;
}

// Reads the engine pointer without a test of its own, so it may run only after BattleOf has passed
// for the same character, as in DoAttack.
BaseBuffEffect& StoreOf(const CheChara& iChara) {
    BaseBuffEffect* store = iChara.engine->EffectExecutor();
    if (store == nullptr) {
        throw EngineError("character " + std::to_string(iChara.id) + ": the board engine has no effect store");
    }
    return *store;
}

// Takes out the first match only and does nothing when the piece is absent; the piece itself is
// not deleted.
void EraseFirst(std::vector<CheChara*>& ioList, const CheChara* iChara) {
    auto it = std::find(ioList.begin(), ioList.end(), iChara);
    if (it != ioList.end()) {
        ioList.erase(it);
    }
}

}  // namespace

void CheChara::DoAttack(CheChara* iTarget, int32_t iDamage, bool iWithoutEffect, bool iExtraDmg) {
    // Both numbers are cleared before the guard, so a refused attack leaves zeros and not the
    // figures of the one before.
    RecentDamage = 0;
    RecentActualDmg = 0;
    // Only Dead is refused: a character in WaitingToDie can still strike and be struck. An attack
    // value of 0 stops the hit even when iDamage is not 0.
    if (Atk() == 0 || iTarget == nullptr || state == CharaState::Dead || iTarget->state == CharaState::Dead) {
        return;
    }
    BattleEngine& battle = BattleOf(*this);
    CheChara* target = iTarget;

    if (iExtraDmg) {
        RecentDamage = iDamage;
    } else {
        // From here on the code must use target, not iTarget, because a taunter may have taken its
        // place. The result is never null, since iTarget was checked and CheckTarget drops null
        // taunters.
        target = CheckTarget(target);
        RecentDamage = iDamage;
        if (battle.CheckBeforeAttack(this)) {
            battle.BuffTrigger(battle.BeforeAttack, this, {target});
        }
        // The chance is rolled only for a stealthed character. With a failed roll the change to 0
        // ends the stealth, before the attack event is appended.
        if (stealth && !engine->RateCal(stealthHold)) {
            ChangeProperty(0, PropertyType::Stealth);
        }
        if (!iWithoutEffect) {
            engine->AppendEvent(this, target, 0.0f, BtlEvtType::CharaAttack, {EvInt(Atk())});
        }
    }

    // Outside the Chess kind the damage stays as given. Here the attacker's camp rule runs first
    // and the target's rule then works on its result, so both can alter one hit and their order
    // matters.
    if (engine->Kind() == EngineKind::Chess) {
        if (battle.CheckContain(this, true) && Cfg().Camp() == proto::Cp_GodOfDeath) {
            RecentDamage = StoreOf(*this).SettleDamageValue(RecentDamage, this);
        }
        if (battle.CheckContain(target, true) && target->Cfg().Camp() == proto::Cp_BloodyKnight) {
            RecentDamage = StoreOf(*this).SettleDamageValue(RecentDamage, target);
        }
    }

    // Extra hits reach this too, and the list is triggered with the attacker, before the boss
    // loses anything.
    if (CheBoss* boss = target->AsBoss()) {
        battle.BuffTrigger(boss->BeforeDamage, this);
    }
    // Counts the full damage of the hit, before armor and overkill are taken into account.
    battle.CollectData(this, id, DataType::Chara, RecentDamage, DataOf::Damage);
    target->SettleDamage(RecentDamage, this, false);
    // Damage soaked up by armor still counts. With 50 damage on 20 armor and 10 hit points, 30
    // pass the armor, 20 are overkill, and the result is 30.
    RecentActualDmg = SatSub(RecentDamage, target->hitPoint.NegativeOverflow());
    if (iExtraDmg) {
        return;
    }

    if (battle.CheckDoubleHit(this)) {
        battle.BuffTrigger(battle.DoubleHit, this, {target});
    }
    // A killed target is told by its hit points, since its state is only WaitingToDie at this
    // stage. It sets off the kill timing and cannot strike back. The value is read after the
    // DoubleHit buffs, so what they did to the target counts.
    if (target->HP() == 0) {
        if (battle.CheckKillOver(this)) {
            battle.BuffTrigger(battle.KillOver, this, {target});
        }
    } else if (target->HP() >= 1 && battle.CheckStrikeBack(target)) {
        battle.BuffTrigger(battle.StrikeBack, target, {this});
    }
    // A leader's own lists run in addition to the battle's lists above, and after them. They are
    // handed the struck target, not the leader.
    if (CheChief* leader = AsChief()) {
        if (!leader->DoubleHit.empty()) {
            battle.BuffTrigger(leader->DoubleHit, target);
        }
        if (target->HP() <= 0 && !leader->KillOver.empty()) {
            battle.BuffTrigger(leader->KillOver, target);
        }
    }
}

void CheChara::SettleDamage(int32_t iDamage, CheChara* iSource, bool isTenbatsu) {
    if (isTenbatsu) {
        engine->AppendEvent(BtlEvtType::ScreenShake, 0.0f,
                            {EvInt(1), EvFloat(0.03f), EvFloat(50.0f), EvFloat(3000.0f)});
        engine->AppendEvent(this, nullptr, 0.2f, BtlEvtType::GameAnime,
                            {EvStr("Battle/tianfa_SkeletonData"), EvStr("Skill/Tenbatsu"), EvBool(false),
                             EvFloat(0.7f), EvBool(true), EvFloat(0.0f)});
    }
    engine->AppendEvent(this, iSource, 0.0f, BtlEvtType::CreateValue, {EvInt(iDamage)});
    int32_t rest = iDamage;
    // Armor takes the whole damage and what it could not hold goes on. With 20 armor and 50 damage
    // the armor ends at 0 and rest is 30; with 80 armor rest is 0, and SettleHP then returns
    // without an event.
    if (Armor() > 0) {
        ChangeProperty(SatNeg(iDamage), PropertyType::Armor);
        rest = armor.NegativeOverflow();
    }
    SettleHP(SatNeg(rest));
}

void CheChara::SettleHP(int32_t iChangeValue) {
    if (iChangeValue == 0) {
        return;
    }
    // The sum is taken in 64 bits so that a huge change cannot wrap around. The event below
    // carries the change asked for, not the one that took effect: 10 hit points and a change of
    // -30 give -30 and 0.
    hitPoint.SetFinalValue(static_cast<int64_t>(HP()) + iChangeValue);
    engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::HPRefresh,
                        {EvInt(iChangeValue), EvInt(HP()), EvInt(MaxHP()), EvBool(true)});
    if (HP() == 0) {
        std::vector<CheChara*>& waiting = BattleOf(*this).WaitingToDieList;
        // Several blows can land on a character already at 0, and it must be queued once only, or
        // its death would be carried out twice.
        if (std::find(waiting.begin(), waiting.end(), this) == waiting.end()) {
            state = CharaState::WaitingToDie;
            waiting.push_back(this);
        }
    }
}

void CheChara::DoCure(CheChara* iTarget, int32_t iCure) {
    if (iTarget == nullptr || state == CharaState::Dead || iTarget->state == CharaState::Dead) {
        return;
    }
    // The event comes even for a cure of 0, while SettleHP then does nothing. A target in
    // WaitingToDie is not refused.
    engine->AppendEvent(this, iTarget, 0.0f, BtlEvtType::CharaCure, {EvInt(iCure)});
    iTarget->SettleHP(iCure);
}

void CheChara::BeMocked(CheChara* iTarget) {
    // The same taunter may be entered more than once. Being chosen does not use an entry up;
    // CheckTarget drops it when the taunter is dead or dying.
    nextTargets.push_back(iTarget);
    engine->AppendEvent(this, nullptr, 0.0f, BtlEvtType::GameAnime,
                        {EvStr("Battle/chaofeng_2_SkeletonData"), EvStr("Battle/BeenMocked"), EvBool(false),
                         EvFloat(0.7f), EvBool(true), EvFloat(0.0f)});
}

CheChara* CheChara::CheckTarget(CheChara* iOldTarget) {
    if (nextTargets.empty()) {
        return iOldTarget;
    }
    // The null test must come first, as the state is read through the pointer. Dropped entries are
    // gone for good: from a dead A, then B and C, the list becomes B, C and B is the target.
    std::erase_if(nextTargets, [](const CheChara* taunter) {
        return taunter == nullptr || taunter->state == CharaState::Dead || taunter->state == CharaState::WaitingToDie;
    });
    return nextTargets.empty() ? iOldTarget : nextTargets.front();
}

// The explosion and the death-rattle buffs must come before the state turns Dead, because DoAttack
// refuses a dead attacker.
void CheChara::ExecuteDeath() {
    BattleEngine& battle = BattleOf(*this);
    if (id == BombCharaID) {
        engine->AppendEvent(BtlEvtType::ScreenShake, 0.0f, {EvInt(1), EvFloat(0.0f), EvFloat(50.0f), EvFloat(3000.0f)});
        engine->AppendEvent(this, nullptr, 0.7f, BtlEvtType::GameAnime,
                            {EvStr("SkillEffect/zhadan_SkeletonData"), EvStr("Skill/BigWind"), EvBool(false),
                             EvFloat(0.7f), EvBool(true), EvFloat(0.0f)});
        // Only bosses and characters that are not Alive are passed over; the side is not looked
        // at. Each blow is an extra hit, so a taunt on the bomb cannot draw it away from its
        // victim, and victims that fall are queued rather than removed during the walk.
        for (CheChara* victim : engine->GetCheCharas(rowIdx, colIdx, BombRadius)) {
            if (victim->AsBoss() == nullptr && victim->state == CharaState::Alive) {
                DoAttack(victim, Atk(), true, true);
            }
        }
    }
    if (battle.CheckDeathRattle(this)) {
        battle.BuffTrigger(battle.DeathRattle, this);
    }
    if (id == KnightLeaderID) {
        engine->AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Battle/DeadBK")});
    } else if (id == DeathLeaderID) {
        engine->AppendEvent(BtlEvtType::GameAudio, 0.0f, {EvStr("Battle/DeadDG")});
    }
    state = CharaState::Dead;
    engine->RemoveChess(this);
    // The removal leaves a piece alone that no longer stands on its cell; a dead character
    // must still leave its side, or the battle could never end.
    EraseFirst(battle.player, this);
    // Both sides are tried because nothing here tells which one the character was on; the list
    // without it stays as it is.
    EraseFirst(battle.npc, this);
}

}  // namespace Velmont::ChessGame
