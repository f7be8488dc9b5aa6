#pragma once

// The dialogue player: plays a story scene line by line on touches. The scene's lead role
// speaks on the left, everyone else on the right; a line may carry a video, which plays on the
// next touch, and a few lines announce a character with a jingle. When the lines are used up both
// portraits leave, the panel hides and the caller is called back, once.

#include <deque>
#include <string>
#include <string_view>

#include "Config/ChatConfig.h"
#include "Config/DramaConfig.h"
#include "Platform/Anim/ParamAnimator.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Handle.h"
#include "Platform/Layout/ComponentTypes.h"
#include "Platform/UI/RawImage.h"
#include "Platform/Video/VideoPlayer.h"
#include "UIFrame/Common/BarCtrler.h"
#include "UIFrame/Common/ChatCtrler.h"
#include "UIFrame/Common/CmnFuncForUI.h"

class DramaCtrler : public Platform::Component {
public:
    // The lead role's side.
    Platform::Handle<ChatCtrler> LR_Ctrler;
    Platform::Handle<ChatCtrler> SR_Ctrler;
    // Plays the jingles.
    Platform::Handle<Platform::AudioSource> AudioPlayer;
    // Its animator's "Show" opens and closes it; the animations end by calling SP_Stupid.
    Platform::Handle<Platform::GameObject> videoPanel;
    Platform::Handle<Platform::ParamAnimator> videoAnime;
    Platform::Handle<Platform::RawImage> videoImg;
    Platform::Handle<Platform::VideoPlayer> videoPlayer;
    // The video's progress.
    Platform::Handle<BarCtrler> progress;

    // Busy: a line or a video is being shown.
    bool showing = false;
    // The video of the line last shown; empty when none.
    std::string chatVedio;
    std::string leadRole;
    // The lines still to show, in order.
    std::deque<ChatConfig> allChats;
    Velmont::CmnFuncForUI::MethodSimple continueMethod;
    // A video is playing.
    bool play = false;
    // The last line is done and the end is scheduled: touches are refused from then on.
    bool ending = false;

    // The text shown to a touch while busy.
    static constexpr int kBusyText = 129;
    static constexpr float kBusyTextTime = 1.0f;
    static constexpr const char* kVideoPath = "UI/Videos/";

    bool Showing() const { return showing; }

    // Starts a scene; iMethod (may be empty) runs once it has ended.
    void InitDrama(const DramaConfig& iCfg, Velmont::CmnFuncForUI::MethodSimple iMethod);
    // The next step: bound to a touch on the panel.
    void ContinueDrama();
    void EndDelay();
    void CloseVideo();
    void AfterCloseVideo();

    // The jingle a line announces its speaker with, or "" for none.
    static std::string_view JinglePath(int32_t iChatID);
    // The line's text, with the player's name spliced in as text that cannot carry markup.
    static std::string LineText(const ChatConfig& iChat);

    static void Fields(Platform::Layout::FieldList<DramaCtrler>& f) {
        f.Bind("LR_Ctrler", &DramaCtrler::LR_Ctrler)
            .Bind("SR_Ctrler", &DramaCtrler::SR_Ctrler)
            .Bind("AudioPlayer", &DramaCtrler::AudioPlayer)
            .Bind("videoPanel", &DramaCtrler::videoPanel)
            .Bind("videoAnime", &DramaCtrler::videoAnime)
            .Bind("videoImg", &DramaCtrler::videoImg)
            .Bind("videoPlayer", &DramaCtrler::videoPlayer)
            .Bind("progress", &DramaCtrler::progress)
            .Method("ContinueDrama", &DramaCtrler::ContinueDrama)
            .Method("EndDelay", &DramaCtrler::EndDelay)
            .Method("CloseVideo", &DramaCtrler::CloseVideo)
            .Method("AfterCloseVideo", &DramaCtrler::AfterCloseVideo);
    }

protected:
    void Update() override;

private:
    // Step 3 of a touch: the previous line's video; false when it cannot play.
    bool PlayVideo();
    void ShowLine(const ChatConfig& iChat);
};
