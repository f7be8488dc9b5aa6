#pragma once

// One entry of the camp choice: a camp's first story stage, or the training stage (camp 0). A
// camp whose campaign the player has finished starts its runs on Hard, shown by the entry's
// pictures and mode line; an unfinished one on Easy.

#include <string>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Text.h"
#include "shared.pb.h"

class CampObj : public Platform::Component {
public:
    // The mode line's back.
    Platform::Handle<Platform::Image> ModeBG;
    // The entry's picture and its pressed picture.
    Platform::Handle<Platform::Image> BtnImg;
    Platform::Handle<Platform::Image> BtnSelImg;
    Platform::SpritePtr NrmSpt;
    Platform::SpritePtr HardSpt;
    Platform::SpritePtr NrmSelSpt;
    Platform::SpritePtr HardSelSpt;
    Platform::Handle<Platform::Text> Mode;
    // 0: the training entry; 1 and 2: the camps.
    proto::Camp Camp = proto::Cp_None;
    // The run's first stage.
    int StageID = 0;
    // The mode line's colour on Easy, in 0..225 per channel.
    int EasyColorR = 225;
    int EasyColorG = 225;
    int EasyColorB = 225;
    proto::StageDegree degree = proto::SD_Eazy;

    proto::StageDegree Degree() const { return degree; }
    bool IsTraining() const { return Camp == proto::Cp_None; }

    // The mode line's template ("#" is the degree's name) and the degrees' names.
    static constexpr int kModeText = 128;
    static constexpr int kEasyText = 126;
    static constexpr int kHardText = 127;
    static constexpr const char* kModeBGPath = "UI/MainMenu/BGMode";
    static constexpr const char* kEasySuffix = "_Eazy";

    // Takes the degree from the record and shows it (when the entry is created, and again after
    // a change of language).
    void RefreshCamp();

    static void Fields(Platform::Layout::FieldList<CampObj>& f) {
        f.Bind("ModeBG", &CampObj::ModeBG)
            .Bind("BtnImg", &CampObj::BtnImg)
            .Bind("BtnSelImg", &CampObj::BtnSelImg)
            .Bind("NrmSpt", &CampObj::NrmSpt)
            .Bind("HardSpt", &CampObj::HardSpt)
            .Bind("NrmSelSpt", &CampObj::NrmSelSpt)
            .Bind("HardSelSpt", &CampObj::HardSelSpt)
            .Bind("Mode", &CampObj::Mode)
            .Choice<proto::Camp>(
                "Camp", [](const CampObj& iSelf) { return iSelf.Camp; },
                [](CampObj& ioSelf, proto::Camp iCamp) { ioSelf.Camp = iCamp; },
                {{"Training", proto::Cp_None}, {"BloodyKnight", proto::Cp_BloodyKnight},
                 {"GodOfDeath", proto::Cp_GodOfDeath}})
            .Bind("StageID", &CampObj::StageID)
            .Bind("EasyColorR", &CampObj::EasyColorR)
            .Bind("EasyColorG", &CampObj::EasyColorG)
            .Bind("EasyColorB", &CampObj::EasyColorB);
    }

protected:
    void Awake() override;

private:
    Platform::Color hardColor_;
    bool hardColorTaken_ = false;
};
