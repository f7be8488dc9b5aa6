/*
 * Fills the four credit blocks once when the component wakes, then waits for a later frame before
 * letting the fitter follow the texts' preferred height. Update disables the component after that
 * single pass.
 */
#include "UIFrame/MainMenu/Ctrler/AboutUsCtrler.h"

#include "Platform/Core/Time.h"

// Placeholder credits until the final list is agreed; fixed texts, whatever the language.
const char* const AboutUsCtrler::kStudioLines = "Development\n\tThe game studio";
const char* const AboutUsCtrler::kPartnerLines = "Publishing\n\tThe publishing partner";
const char* const AboutUsCtrler::kStaffLines =
    "Design\t\tThe design team\n"
    "Programming\tThe programming team\n"
    "Art\t\tThe art team\n"
    "Sound\t\tThe sound team\n"
    "Testing\t\tThe test team";
const char* const AboutUsCtrler::kThanksLines = "Special thanks\n\tEveryone who played the early versions";

void AboutUsCtrler::Awake() {
    if (Platform::Text* text = VXIsGod.Get()) text->SetText(kStudioLines);
    if (Platform::Text* text = SZorbel.Get()) text->SetText(kPartnerLines);
    if (Platform::Text* text = Stuffs.Get()) text->SetText(kStaffLines);
    if (Platform::Text* text = SpThanks.Get()) text->SetText(kThanksLines);
    // Update compares with this number, so the fitter is left alone in the frame that set the
    // texts: filled in frame 120, it switches in frame 121 at the earliest.
    resetFrame = static_cast<int>(Platform::Time::FrameCount());
}

void AboutUsCtrler::Update() {
    // The texts have been measured by now.
    if (static_cast<int>(Platform::Time::FrameCount()) <= resetFrame) return;
    if (Platform::ContentSizeFitter* fitter = Fitter.Get()) {
        fitter->SetVerticalFit(Platform::ContentSizeFitter::FitMode::PreferredSize);
    }
    // Reached even when no fitter is bound, so Update does not keep polling.
    SetEnabled(false);
}
