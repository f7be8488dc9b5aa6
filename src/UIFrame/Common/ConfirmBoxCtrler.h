#pragma once

// A question with a confirm and a cancel button: either one runs its callback (when there is
// one) and closes the box.

#include <string>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"
#include "UIFrame/Common/BtnBaseCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"

class ConfirmBoxCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::Text> Info;
    Platform::Handle<BtnBaseCtrler> BtnConfirm;
    Platform::Handle<BtnBaseCtrler> BtnCancel;
    Velmont::CmnFuncForUI::MethodSimple confirmMethod;
    Velmont::CmnFuncForUI::MethodSimple cancelMethod;

    // Centres the box in its parent at scale 1, shows iInfo and gives both buttons iPlayer for
    // their sounds. Either callback may be empty.
    void InitBox(const std::string& iInfo, Velmont::CmnFuncForUI::MethodSimple iConfirm,
                 Velmont::CmnFuncForUI::MethodSimple iCancel, Platform::AudioSource* iPlayer);
    void OnClickConfirm();
    void OnClickCancel();

    static void Fields(Platform::Layout::FieldList<ConfirmBoxCtrler>& f) {
        f.Bind("Info", &ConfirmBoxCtrler::Info)
            .Bind("BtnConfirm", &ConfirmBoxCtrler::BtnConfirm)
            .Bind("BtnCancel", &ConfirmBoxCtrler::BtnCancel)
            .Method("OnClickConfirm", &ConfirmBoxCtrler::OnClickConfirm)
            .Method("OnClickCancel", &ConfirmBoxCtrler::OnClickCancel);
    }

private:
    // Runs one answer at most once: the box is gone after the first.
    void Answer(Velmont::CmnFuncForUI::MethodSimple& ioMethod);

    bool answered_ = false;
};
