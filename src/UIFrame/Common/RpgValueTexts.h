#pragma once

// The ten values of the player's role-playing progress as texts, as the entry panel and the
// role-playing result both show them; the result adds what its upgrades gained in green. A
// mix-in beside Component.

#include <cstdint>
#include <string>

#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"
#include "shared.pb.h"

class RpgValueTexts {
public:
    Platform::Handle<Platform::Text> Atk;
    Platform::Handle<Platform::Text> Spd;
    Platform::Handle<Platform::Text> HP;
    Platform::Handle<Platform::Text> SklRate;
    Platform::Handle<Platform::Text> PSklCt;
    Platform::Handle<Platform::Text> StepCt;
    Platform::Handle<Platform::Text> ExStepCt;
    Platform::Handle<Platform::Text> CheAtk;
    Platform::Handle<Platform::Text> CheSpd;
    Platform::Handle<Platform::Text> CheHp;

    static constexpr int kSpeedUnitText = 108;

    // What each value gained; 0 shows the value alone.
    struct Gains {
        int64_t atk = 0;
        int64_t spd = 0;
        int64_t hp = 0;
        int64_t sklRate = 0;
        int64_t pSklPt = 0;
        int64_t stepCt = 0;
        int64_t exStepCt = 0;
        int64_t cheAtk = 0;
        int64_t cheSpd = 0;
        int64_t cheHp = 0;
    };

    // The value V alone without a gain A, else "(V - A)\t<color=#82EF88> +A </color>"; the speed
    // form shows both numbers in thousandths ("0.###").
    static std::string GainText(int64_t iValue, int64_t iAdded);
    static std::string SpeedGainText(int64_t iValue, int64_t iAdded);

    // Binds the ten texts, in the order above.
    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        f.Bind("Atk", &RpgValueTexts::Atk)
            .Bind("Spd", &RpgValueTexts::Spd)
            .Bind("HP", &RpgValueTexts::HP)
            .Bind("SklRate", &RpgValueTexts::SklRate)
            .Bind("PSklCt", &RpgValueTexts::PSklCt)
            .Bind("StepCt", &RpgValueTexts::StepCt)
            .Bind("ExStepCt", &RpgValueTexts::ExStepCt)
            .Bind("CheAtk", &RpgValueTexts::CheAtk)
            .Bind("CheSpd", &RpgValueTexts::CheSpd)
            .Bind("CheHp", &RpgValueTexts::CheHp);
    }

protected:
    ~RpgValueTexts() = default;

    // Fills the texts from iData with the gains iGains.
    void ShowValues(const proto::RPGData& iData, const Gains& iGains);
};
