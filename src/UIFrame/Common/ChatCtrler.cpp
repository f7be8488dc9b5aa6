/*
 * Runs a speaker's portrait and bubble as a set of flags that the public calls raise and Update
 * works off frame by frame. A line for a hidden portrait starts the slide and books two delayed
 * calls, which open the bubble and fill in its text; a portrait already in gets both at once. When
 * a slide in, a bubble opening or a hiding ends, Update clears the showing flag of the
 * DramaCtrler, which is separate from this object's own. InitCharaChat comes first, since it sets
 * the positions the slides run between.
 */
#include "UIFrame/Common/ChatCtrler.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Screen.h"
#include "Platform/Core/Time.h"
#include "UIFrame/Common/CanvasCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"
#include "UIFrame/Common/DramaCtrler.h"

namespace {

constexpr Platform::Color kGreyed{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

void ChatCtrler::InitCharaChat(bool iOnLeft, DramaCtrler* iCtrler) {
    onLeft = iOnLeft;
    ctrler = iCtrler;
    // Calls still pending from an earlier line would otherwise open the bubble again after this
    // reset.
    CancelInvoke("SetShowChat");
    CancelInvoke("SetContent");
    const float scale = CanvasCtrler::ScaleRate();
    if (Platform::GameObject* frame = Chara.Get()) {
        const Platform::Vec2 size = frame->GetRect().Size();
        // With a width of 400, a scale of 0.5 and a screen 540 wide, this is 100: the left side
        // hides at -100 and shows at 100, the right side hides at 640 and shows at 440.
        const float halfWidth = size.x * 0.5f * scale;
        const float screenWidth = static_cast<float>(Platform::Screen::Width());
        hidePosX = onLeft ? -halfWidth : screenWidth + halfWidth;
        showPosX = onLeft ? halfWidth : screenWidth - halfWidth;
        frame->GetRect().SetPosition({hidePosX, size.y * 0.5f * scale, 0.0f});
    }
    SetChatScale(0.0f);
    showChara = hideChara = changeChara = showChat = retractChat = false;
    showing = chatting = false;
}

void ChatCtrler::ShowChat(const std::string& iContent) {
    content = iContent;
    if (showing) {
        SetShowChat();
        SetContent();
        return;
    }
    showChara = true;
    SetChatScale(0.0f);
    chatting = false;
    Invoke("SetShowChat", SlideTime(), [this] { SetShowChat(); });
    Invoke("SetContent", SlideTime(), [this] { SetContent(); });
}

void ChatCtrler::Change_Chat(const std::string& iImgName, const std::string& iContent) {
    content = iContent;
    imageName = iImgName;
    if (!showing) {
        SetImage();
        // The argument is the member itself, so the assignment in ShowChat is a self-assignment,
        // which leaves the string as it is.
        ShowChat(content);
        return;
    }
    PlayClip(ClipHideBox);
    // The picture is not touched yet: Update swaps it once the old portrait is off the screen.
    changeChara = true;
}

void ChatCtrler::HideChara() {
    PlayClip(ClipHideBox);
    hideChara = true;
}

void ChatCtrler::SetRetractChat() {
    if (chatting) PlayClip(ClipHideBox);
    retractChat = true;
    if (Platform::Image* image = CharaImg.Get()) image->SetColor(kGreyed);
}

void ChatCtrler::SetShowChat() {
    showChat = true;
    PlayClip(ClipShowBox);
}

void ChatCtrler::SetContent() {
    if (Platform::Text* text = ChatContent.Get()) text->SetText(content);
}

void ChatCtrler::SetImage() {
    if (Platform::Image* image = CharaImg.Get()) image->SetSpritePath(kPortraitPath + imageName);
}

// The step that brings the scale to 0 still returns true, and only the next call clears chatting.
// At 5 per second and frames of 0.1 s, a full bubble goes 1, 0.5, 0, and the third call returns
// false.
bool ChatCtrler::RetractChat() {
    if (chatting) {
        const float scale = ChatScale();
        if (scale > 0.0f) {
            SetChatScale(std::max(0.0f, scale - ChatShowSpd * Platform::Time::DeltaTime()));
        } else {
            chatting = false;
        }
    }
    return chatting;
}

std::string ChatCtrler::PortraitName() const {
    const Platform::Image* image = CharaImg.Get();
    if (image == nullptr || !image->GetSprite()) return {};
    return image->GetSprite()->Name();
}

void ChatCtrler::Update() {
    const float dt = Platform::Time::DeltaTime();
    DramaCtrler* player = ctrler.Get();
    if (showChara) {
        float x = PortraitX();
        const bool arrived = onLeft ? x >= showPosX : x <= showPosX;
        if (!arrived) {
            // Clamping lands exactly on showPosX, so the arrival test succeeds on the next frame.
            x = onLeft ? std::min(showPosX, x + CharaShowSpd * dt) : std::max(showPosX, x - CharaShowSpd * dt);
            SetPortraitX(x);
        } else {
            showing = true;
            showChara = false;
            if (player != nullptr) player->showing = false;
        }
    }
    if (showChat) {
        // A bubble that is already open has nothing to animate, so the motion ends at once.
        if (chatting) {
            showChat = false;
            if (player != nullptr) player->showing = false;
        } else {
            const float scale = ChatScale();
            if (scale < 1.0f) {
                SetChatScale(std::min(1.0f, scale + ChatShowSpd * dt));
            } else {
                chatting = true;
                showChat = false;
                if (player != nullptr) player->showing = false;
            }
        }
    }
    if (changeChara) {
        // The result is ignored on purpose of timing: the bubble closes while the portrait slides
        // out. Hiding, further down, moves the portrait only after RetractChat returns false.
        RetractChat();
        if (MoveOut(dt)) {
            // Must be cleared before ShowChat, which would otherwise take the portrait as in place
            // and skip the slide back.
            showing = false;
            changeChara = false;
            SetImage();
            ShowChat(content);
        }
    }
    if (retractChat && !RetractChat()) retractChat = false;
    if (hideChara && !RetractChat() && MoveOut(dt)) {
        showing = false;
        hideChara = false;
        if (player != nullptr) player->showing = false;
    }
}

float ChatCtrler::PortraitX() const {
    const Platform::GameObject* frame = Chara.Get();
    // Without a frame the portrait counts as already at its hiding place, so MoveOut returns true
    // at once and a change or hiding can still finish.
    return frame != nullptr ? frame->GetRect().Position().x : hidePosX;
}

void ChatCtrler::SetPortraitX(float iX) {
    Platform::GameObject* frame = Chara.Get();
    if (frame == nullptr) return;
    Platform::Vec3 at = frame->GetRect().Position();
    at.x = iX;
    at.z = 0.0f;
    frame->GetRect().SetPosition(at);
}

bool ChatCtrler::MoveOut(float iDt) {
    float x = PortraitX();
    const bool out = onLeft ? x <= hidePosX : x >= hidePosX;
    if (out) return true;
    x = onLeft ? std::max(hidePosX, x - CharaShowSpd * iDt) : std::min(hidePosX, x + CharaShowSpd * iDt);
    SetPortraitX(x);
    return false;
}

float ChatCtrler::ChatScale() const {
    const Platform::GameObject* bubble = Chat.Get();
    return bubble != nullptr ? bubble->GetRect().LocalScale().x : 0.0f;
}

void ChatCtrler::SetChatScale(float iScale) {
    if (Platform::GameObject* bubble = Chat.Get()) bubble->GetRect().SetLocalScale({iScale, iScale, 1.0f});
}

float ChatCtrler::SlideTime() const {
    const Platform::GameObject* frame = Chara.Get();
    // A frame 1000 wide at the default speed of 5000 gives a delay of 0.2 s; without a frame the
    // delay is 0.
    return frame != nullptr ? frame->GetRect().Size().x / CharaShowSpd : 0.0f;
}

void ChatCtrler::PlayClip(const Platform::AudioClipPtr& iClip) {
    if (iClip) Velmont::CmnFuncForUI::PlayUIAudio(iClip, AudioPlayer.Get());
}
