#pragma once

// The notched volume slider: its handle sits on one of the notches (ShabiObj children), the text
// shows that notch's value, and the setters store it as one of the player's volumes.

#include <cstdint>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Text.h"

class ShabiObj;

class ShabiCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::GameObject> Hander;
    // Plays the click sound (its own clip).
    Platform::Handle<Platform::AudioSource> Player;
    Platform::Handle<Platform::Text> ValueNow;
    // The value shown.
    int posNow = 0;

    // Set by the scene while the handle is held; notches answer the pointer only then.
    bool HanderDraging() const { return handerDraging_; }
    void SetHanderDraging(bool iDragging) { handerDraging_ = iDragging; }

    // The handle to a notch, with the click sound.
    void ActiveSBObj(ShabiObj* iSB);
    // The handle to the first notch (in tree order) carrying iValue, silently; nothing when no
    // notch carries it.
    void ActiveSBObj(int iValue);

    // posNow (0..100) into the player's main, music or effect volume; the record is saved.
    void SetSysVol();
    void SetBGMVol();
    void SetAudioVol();

    static void Fields(Platform::Layout::FieldList<ShabiCtrler>& f) {
        f.Bind("Hander", &ShabiCtrler::Hander)
            .Bind("Player", &ShabiCtrler::Player)
            .Bind("ValueNow", &ShabiCtrler::ValueNow)
            .Bind("posNow", &ShabiCtrler::posNow)
            .Property("HanderDraging", &ShabiCtrler::HanderDraging, &ShabiCtrler::SetHanderDraging)
            .Method("SetSysVol", &ShabiCtrler::SetSysVol)
            .Method("SetBGMVol", &ShabiCtrler::SetBGMVol)
            .Method("SetAudioVol", &ShabiCtrler::SetAudioVol);
    }

private:
    void MoveTo(const ShabiObj& iSB);
    // posNow as a volume.
    uint32_t Volume() const;

    bool handerDraging_ = false;
};
