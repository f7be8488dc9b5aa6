/*
 * Fills a confirm box and turns a click on either button into at most one callback, after which
 * the box is destroyed. InitBox stores the callbacks, and both click handlers pass theirs to
 * Answer, which shares one flag between them.
 */
#include "UIFrame/Common/ConfirmBoxCtrler.h"

#include <utility>

#include "Platform/Core/GameObject.h"

void ConfirmBoxCtrler::InitBox(const std::string& iInfo, Velmont::CmnFuncForUI::MethodSimple iConfirm,
                               Velmont::CmnFuncForUI::MethodSimple iCancel, Platform::AudioSource* iPlayer) {
    GetRect().SetLocalScale({1.0f, 1.0f, 1.0f});
    GetRect().SetLocalPosition({0.0f, 0.0f, 0.0f});
    if (Platform::Text* info = Info.Get()) info->SetText(iInfo);
    confirmMethod = std::move(iConfirm);
    cancelMethod = std::move(iCancel);
    for (const auto& button : {BtnConfirm, BtnCancel}) {
        // A box template may lack a button or the text; an unbound handle is skipped.
        if (BtnBaseCtrler* b = button.Get()) b->AudioPlayer = iPlayer;
    }
}

void ConfirmBoxCtrler::Answer(Velmont::CmnFuncForUI::MethodSimple& ioMethod) {
    if (answered_) return;
    answered_ = true;
    // The callbacks are dropped before one runs, so nothing it starts can run them again; the
    // box goes even when the callback throws.
    Velmont::CmnFuncForUI::MethodSimple method = std::move(ioMethod);
    confirmMethod = nullptr;
    cancelMethod = nullptr;
    // The destructor runs on normal return and during unwinding alike, and also when there was no
    // callback to run.
    struct CloseAfter {
        Platform::GameObject* box;
        ~CloseAfter() { Platform::Destroy(box); }
    } close{GetGameObject()};
    if (method) method();
}

void ConfirmBoxCtrler::OnClickConfirm() { Answer(confirmMethod); }

void ConfirmBoxCtrler::OnClickCancel() { Answer(cancelMethod); }
