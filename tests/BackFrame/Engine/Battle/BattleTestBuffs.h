#pragma once

// Buffs and skills that only record what happens to them, for tests that need a timing list
// filled without the real buff classes.

#include <functional>
#include <string>
#include <vector>

#include "BackFrame/BattleFrame/Buff/BaseBuff.h"
#include "BackFrame/BattleFrame/Skill/BaseSkill.h"
#include "BackFrame/ChessFrame/Object/CheBase.h"
#include "BackFrame/ChessFrame/Object/CheChara.h"

namespace BattleTest {

// One firing as seen by a recording buff: its tag, the target's row id (0 for none) and
// the row ids of the extras.
struct Firing {
    std::string tag;
    int32_t target;
    std::vector<int32_t> extras;

    bool operator==(const Firing&) const = default;
};

class RecordingBuff final : public Velmont::BaseBuff {
public:
    RecordingBuff(std::string iTag, int32_t iCount, std::vector<Velmont::BuffList*> iLists,
                  std::vector<Firing>* ioLog, Velmont::ChessGame::BaseEngine* iEngine, bool iResult = true)
        : BaseBuff(iCount, 0, std::move(iLists), {}, nullptr, iEngine),
          tag(std::move(iTag)),
          log(ioLog),
          result(iResult) {}

    bool Execute(Velmont::ChessGame::CheBase* iTarget, const Velmont::BuffExtras& iExtras) override {
        Firing firing{tag, iTarget != nullptr ? iTarget->id : 0, {}};
        for (const Velmont::ChessGame::CheChara* chara : iExtras) {
            firing.extras.push_back(chara != nullptr ? chara->id : 0);
        }
        log->push_back(firing);
        if (onRun) {
            onRun(iTarget);
        }
        return result;
    }

    std::string tag;
    std::vector<Firing>* log;
    bool result;
    std::function<void(Velmont::ChessGame::CheBase*)> onRun;
};

// A boss skill that announces itself and counts its uses.
class CountingSkill final : public Velmont::ChessGame::BaseSkill {
public:
    using BaseSkill::BaseSkill;

    void Execute() override {
        BaseSkill::Execute();
        ++uses;
    }

    int32_t uses = 0;
};

}  // namespace BattleTest
