#pragma once

// The credits panel: four blocks of credit lines (names and roles separated by tabs and line
// breaks). The content is laid out once the texts are in: on the frame after the panel is
// created its fitter starts following the texts' height, and the component switches itself off.

#include <cstdint>

#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/Text.h"

class AboutUsCtrler : public Platform::Component {
public:
    // The studio, its partner, the staff and the thanks.
    Platform::Handle<Platform::Text> VXIsGod;
    Platform::Handle<Platform::Text> SZorbel;
    Platform::Handle<Platform::Text> Stuffs;
    Platform::Handle<Platform::Text> SpThanks;
    Platform::Handle<Platform::ContentSizeFitter> Fitter;
    // The frame the texts were filled in.
    int resetFrame = 0;

    // The fixed lines of each block.
    static const char* const kStudioLines;
    static const char* const kPartnerLines;
    static const char* const kStaffLines;
    static const char* const kThanksLines;

    static void Fields(Platform::Layout::FieldList<AboutUsCtrler>& f) {
        f.Bind("VXIsGod", &AboutUsCtrler::VXIsGod)
            .Bind("SZorbel", &AboutUsCtrler::SZorbel)
            .Bind("Stuffs", &AboutUsCtrler::Stuffs)
            .Bind("SpThanks", &AboutUsCtrler::SpThanks)
            .Bind("Fitter", &AboutUsCtrler::Fitter);
    }

protected:
    void Awake() override;
    void Update() override;
};
