#pragma once

// One speaker of the dialogue player: a portrait that slides in from its edge of the screen, a
// speech bubble that opens by scaling, and the motions between lines (bubble open and closed,
// portrait changed, greyed while the other side speaks, gone at the end).

#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

class DramaCtrler;

class ChatCtrler : public Platform::Component {
public:
    Platform::Handle<Platform::Image> CharaImg;
    // The portrait's frame: its size in design units sets how far it slides.
    Platform::Handle<Platform::GameObject> Chara;
    // The speech bubble, shown by scaling from 0 to 1.
    Platform::Handle<Platform::GameObject> Chat;
    Platform::Handle<Platform::Text> ChatContent;
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    Platform::AudioClipPtr ClipShowBox;
    Platform::AudioClipPtr ClipHideBox;

    std::string content;
    std::string imageName;
    bool onLeft = false;
    // Pending motions.
    bool showChara = false;
    bool hideChara = false;
    bool changeChara = false;
    bool showChat = false;
    bool retractChat = false;
    // The portrait is on the screen.
    bool showing = false;
    // The bubble is open.
    bool chatting = false;
    // The portrait's x off and on the screen, in world pixels.
    float hidePosX = 0.0f;
    float showPosX = 0.0f;
    Platform::Handle<DramaCtrler> ctrler;
    // World pixels per second.
    float CharaShowSpd = 5000.0f;
    // Bubble scale per second.
    float ChatShowSpd = 5.0f;

    // Portraits are these sprites + the speaker's name.
    static constexpr const char* kPortraitPath = "UI/Characters/";

    // Puts the portrait off its edge with the bubble closed and every motion cleared.
    void InitCharaChat(bool iOnLeft, DramaCtrler* iCtrler);
    // The line in the bubble: at once when the portrait is in, else after it has slid in.
    void ShowChat(const std::string& iContent);
    // Another speaker on this side: the portrait leaves and comes back with the new picture.
    void Change_Chat(const std::string& iImgName, const std::string& iContent);
    void HideChara();
    // Steps back while the other side speaks: bubble closed, portrait greyed.
    void SetRetractChat();
    void SetShowChat();
    void SetContent();
    void SetImage();
    // One frame of closing the bubble; whether it is still open.
    bool RetractChat();
    // The name of the portrait picture shown ("" for none).
    std::string PortraitName() const;

    static void Fields(Platform::Layout::FieldList<ChatCtrler>& f) {
        f.Bind("CharaImg", &ChatCtrler::CharaImg)
            .Bind("Chara", &ChatCtrler::Chara)
            .Bind("Chat", &ChatCtrler::Chat)
            .Bind("ChatContent", &ChatCtrler::ChatContent)
            .Bind("AudioPlayer", &ChatCtrler::AudioPlayer)
            .Bind("ClipShowBox", &ChatCtrler::ClipShowBox)
            .Bind("ClipHideBox", &ChatCtrler::ClipHideBox)
            .Bind("CharaShowSpd", &ChatCtrler::CharaShowSpd)
            .Bind("ChatShowSpd", &ChatCtrler::ChatShowSpd)
            .Method("SetShowChat", &ChatCtrler::SetShowChat)
            .Method("SetContent", &ChatCtrler::SetContent);
    }

protected:
    void Update() override;

private:
    float PortraitX() const;
    void SetPortraitX(float iX);
    // Moves the portrait toward its edge; true once it is off the screen.
    bool MoveOut(float iDt);
    float ChatScale() const;
    void SetChatScale(float iScale);
    // Seconds the portrait takes to slide in, as the timing of the line's bubble.
    float SlideTime() const;
    void PlayClip(const Platform::AudioClipPtr& iClip);
};
