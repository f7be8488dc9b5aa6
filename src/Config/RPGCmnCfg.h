#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BackFrame/Common/SkillType.h"

// What role-playing effects and skills have in common; the two tables fill it differently.
class RPGCmnCfg {
public:
    int32_t ID() const { return id_; }
    std::string Name() const;
    // The description with its marks filled from Paras.
    std::string Des() const;
    Velmont::SkillType Type() const { return type_; }
    // How often the effect can be taken in one stage.
    int32_t LmtCnt() const { return lmtCnt_; }
    // Ids that cannot be held together with this one.
    const std::vector<int32_t>& MutualExclusion() const { return mutualExclusion_; }
    const std::vector<int32_t>& Paras() const { return paras_; }

protected:
    struct Columns {
        int32_t id = 0;
        int32_t name = 0;
        int32_t des = 0;
        Velmont::SkillType type = Velmont::SkillType::Active;
        int32_t lmtCnt = 0;
        std::vector<int32_t> mutualExclusion;
        std::vector<int32_t> paras;
    };
    explicit RPGCmnCfg(Columns iColumns);

private:
    int32_t id_;
    int32_t name_;
    int32_t des_;
    Velmont::SkillType type_;
    int32_t lmtCnt_;
    std::vector<int32_t> mutualExclusion_;
    std::vector<int32_t> paras_;
};
