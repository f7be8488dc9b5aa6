#pragma once

// One row of the damage meter: the picture and name of a fighter, one of its skills or one of
// the effects that fought for it, and three bars (damage, healing, armor) drawn against the
// largest value recorded in the stage so far.

#include "BackFrame/BattleFrame/DataCollector.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

class DpsObj : public Platform::Component {
public:
    Platform::Handle<Platform::Image> ObjImg;
    Platform::Handle<Platform::Text> ObjName;
    // Each bar: the object shown for a positive value, its number, and the rectangle whose
    // width is the bar.
    Platform::Handle<Platform::GameObject> DamageObj;
    Platform::Handle<Platform::Text> DamageValue;
    Platform::Handle<Platform::GameObject> DamageRect;
    Platform::Handle<Platform::GameObject> CureObj;
    Platform::Handle<Platform::Text> CureValue;
    Platform::Handle<Platform::GameObject> CureRect;
    Platform::Handle<Platform::GameObject> ArmorObj;
    Platform::Handle<Platform::Text> ArmorValue;
    Platform::Handle<Platform::GameObject> ArmorRect;
    // Bar length in design units at the scale's maximum; the scale never drops below it.
    float maxLength = 630.0f;

    static constexpr const char* kSkillIcon = "UI/ChessBoard/Icon_Skill";
    static constexpr const char* kBuffIcon = "UI/ChessBoard/Icon_BldEft";

    void SetData(const Velmont::ChessGame::DataCollector& iData);

    // The bar length of iValue against the stage's largest value iLargest.
    float BarLength(int32_t iValue, int32_t iLargest) const;

    static void Fields(Platform::Layout::FieldList<DpsObj>& f) {
        f.Bind("ObjImg", &DpsObj::ObjImg)
            .Bind("ObjName", &DpsObj::ObjName)
            .Bind("DamageObj", &DpsObj::DamageObj)
            .Bind("DamageValue", &DpsObj::DamageValue)
            .Bind("DamageRect", &DpsObj::DamageRect)
            .Bind("CureObj", &DpsObj::CureObj)
            .Bind("CureValue", &DpsObj::CureValue)
            .Bind("CureRect", &DpsObj::CureRect)
            .Bind("ArmorObj", &DpsObj::ArmorObj)
            .Bind("ArmorValue", &DpsObj::ArmorValue)
            .Bind("ArmorRect", &DpsObj::ArmorRect)
            .Bind("maxLength", &DpsObj::maxLength);
    }

private:
    void SetBar(const Platform::Handle<Platform::GameObject>& iObj, const Platform::Handle<Platform::Text>& iValue,
                const Platform::Handle<Platform::GameObject>& iRect, int32_t iAmount, int32_t iLargest);
};
