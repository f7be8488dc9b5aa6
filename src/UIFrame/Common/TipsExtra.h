#pragma once

// A tip with a title and a text below it, as tall as its text; also the side tips beside a
// detailed tip.

#include <string>

#include "UIFrame/Common/TipsSimple.h"

class TipsExtra : public TipsSimple {
public:
    Platform::Handle<Platform::Text> Content;

    // Shows the two texts where the tip stands, fading in from nothing.
    void ActiveTips(const std::string& iTitle, const std::string& iContent);
    // Base plus the text's height plus the margins; it stays where it is.
    void ResetSize() override;

    template <class T>
    static void DeclareFields(Platform::Layout::FieldList<T>& f) {
        TipsSimple::DeclareFields(f);
        f.Bind("Content", &TipsExtra::Content);
    }
    static void Fields(Platform::Layout::FieldList<TipsExtra>& f) { DeclareFields(f); }

protected:
    void SetContent(const std::string& iContent);
    // The laid-out height of the text (0 without one).
    float ContentHeight() const;
};
