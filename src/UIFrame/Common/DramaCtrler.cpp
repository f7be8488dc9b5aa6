/*
 * Steps through a story scene as a small state machine. InitDrama queues the lines and shows the
 * first; each accepted ContinueDrama then plays the video left by the previous line, shows the
 * next line, or schedules the end. The flags showing, play and ending decide whether a step is
 * accepted. While a video plays, Update watches it and calls CloseVideo, and AfterCloseVideo moves
 * on to the next line. EndDelay finally hides the panel and calls back.
 */
#include "UIFrame/Common/DramaCtrler.h"

#include <array>
#include <utility>

#include "Config/ChatConfigMgr.h"
#include "PB/GameParameter.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Screen.h"
#include "Platform/UI/Image.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Video/VideoClip.h"
#include "UIFrame/Common/UserInfoCtrler.h"

namespace {

struct Jingle {
    int32_t chat;
    std::string_view path;
};

// The size is written out and must follow the list: too small does not compile, too large leaves
// zeroed entries with an empty path, which JinglePath skips.
constexpr std::array<Jingle, 21> kJingles{{
    {29, "AudioClips/Battle/Show443"},  {126, "AudioClips/Battle/Show443"}, {35, "AudioClips/Battle/Show444"},
    {121, "AudioClips/Battle/Show444"}, {43, "AudioClips/Battle/Show445"},  {130, "AudioClips/Battle/Show445"},
    {53, "AudioClips/Battle/ShowDG"},   {55, "AudioClips/Battle/ShowDG"},   {105, "AudioClips/Battle/ShowDG"},
    {141, "AudioClips/Battle/ShowDG"},  {58, "AudioClips/Battle/ShowBK"},   {102, "AudioClips/Battle/ShowBK"},
    {107, "AudioClips/Battle/ShowBK"},  {145, "AudioClips/Battle/ShowBK"},  {77, "AudioClips/Battle/Show440"},
    {113, "AudioClips/Battle/Show440"}, {117, "AudioClips/Battle/Show440"}, {83, "AudioClips/Battle/Show441"},
    {133, "AudioClips/Battle/Show441"}, {91, "AudioClips/Battle/Show442"},  {138, "AudioClips/Battle/Show442"},
}};

// How the chat table marks the player's name in a line (see ChatConfig::Content).
constexpr std::string_view kNameOpen = "<color=#60CDFF>";
constexpr std::string_view kNameClose = "</color>";

}  // namespace

void DramaCtrler::InitDrama(const DramaConfig& iCfg, Velmont::CmnFuncForUI::MethodSimple iMethod) {
    // A scene started over another one starts clean: nothing of the old one ends it.
    CancelInvoke("EndDelay");
    ending = false;
    // A video of the old scene is stopped and its panel hidden here, since Update does nothing
    // once play is false and would no longer close it.
    if (play) {
        play = false;
        if (Platform::VideoPlayer* player = videoPlayer.Get()) player->Stop();
        if (Platform::GameObject* panel = videoPanel.Get()) panel->SetActive(false);
    }
    chatVedio.clear();
    allChats.clear();
    leadRole = iCfg.LeadRoleName();
    for (int32_t id : iCfg.Chats()) allChats.push_back(ChatConfigMgr::Instance().Get(id));
    continueMethod = std::move(iMethod);
    if (ChatCtrler* left = LR_Ctrler.Get()) left->InitCharaChat(true, this);
    if (ChatCtrler* right = SR_Ctrler.Get()) right->InitCharaChat(false, this);
    // Must be cleared before the call below, or a scene that replaces a busy one would refuse its
    // own first line.
    showing = false;
    ContinueDrama();
}

void DramaCtrler::ContinueDrama() {
    // A video playing or the end on its way is as busy as a portrait in motion: a touch then
    // would replay the video or end the scene twice.
    if (showing || play || ending) {
        // Puts the notice at half the width and 80% of the height: (960, 864) on a 1920 by 1080
        // screen.
        const float width = static_cast<float>(Platform::Screen::Width());
        const float height = static_cast<float>(Platform::Screen::Height());
        Velmont::CmnFuncForUI::CreateInfo(Velmont::CmnFuncForUI::GetGameString(kBusyText), GetGameObject(),
                                          {width * 0.5f, height * 0.8f, 0.0f}, kBusyTextTime, 1.0f);
        return;
    }
    // Marks the step as busy before any work. The paths here that have no animation to wait for
    // clear it again themselves.
    showing = true;
    // The pending video comes before the next line. If it cannot play, PlayVideo has cleared
    // chatVedio and the same touch goes on to the next line.
    if (!chatVedio.empty() && PlayVideo()) return;
    if (allChats.empty()) {
        ending = true;
        ChatCtrler* left = LR_Ctrler.Get();
        ChatCtrler* right = SR_Ctrler.Get();
        if (left != nullptr) left->HideChara();
        if (right != nullptr) right->HideChara();
        float delay = 0.0f;
        // The wait is the time the left portrait needs to cross its own width plus the time for
        // one full unit at ChatShowSpd. A width of 600 at speed 1200 and a ChatShowSpd of 2 give
        // 0.5 + 0.5 = 1. Without a left side the delay is zero.
        if (left != nullptr) {
            const float width = left->Chara ? left->Chara->GetRect().Size().x : 0.0f;
            delay = width / left->CharaShowSpd + 1.0f / left->ChatShowSpd;
        }
        // Scheduled under the name that InitDrama cancels; the two strings must stay equal, or an
        // old scene could end a new one.
        Invoke("EndDelay", delay, [this] { EndDelay(); });
        return;
    }
    // Moved into a local before pop_front, which destroys the queue's element; the line is still
    // needed down to ShowLine.
    const ChatConfig chat = std::move(allChats.front());
    allChats.pop_front();
    // Only remembered here, and played by the next step. A line without a video overwrites it with
    // an empty name.
    chatVedio = chat.videoName();
    const std::string_view jingle = JinglePath(chat.ID());
    if (!jingle.empty()) {
        if (Platform::AudioClipPtr clip = Platform::Resources::Load<Platform::AudioClip>(jingle)) {
            Velmont::CmnFuncForUI::PlayUIAudio(clip, AudioPlayer.Get());
        }
    }
    ShowLine(chat);
}

// Leaves ending set, so touches stay refused until InitDrama starts another scene. Because the
// member is emptied before the call, a callback that starts a new scene can store its own
// continueMethod without losing it.
void DramaCtrler::EndDelay() {
    GetGameObject()->SetActive(false);
    // Cleared before the call: whatever happens next, the caller hears of the end once.
    Velmont::CmnFuncForUI::MethodSimple method = std::move(continueMethod);
    continueMethod = nullptr;
    if (method) method();
}

void DramaCtrler::CloseVideo() {
    // Keeps touches refused while the panel closes, since play, which refused them until now, is
    // cleared next. Clearing play also stops Update from closing the video again.
    showing = true;
    play = false;
    if (Platform::ParamAnimator* animator = videoAnime.Get()) {
        animator->SetBool("Show", false);
        return;
    }
    // No closing animation to wait for.
    showing = false;
    AfterCloseVideo();
}

void DramaCtrler::AfterCloseVideo() {
    // Has to happen before ContinueDrama, which would otherwise start the same video again. With
    // the name empty that call cannot start any video, so the panel can be hidden after it.
    chatVedio.clear();
    if (Platform::VideoPlayer* player = videoPlayer.Get()) player->Stop();
    play = false;
    ContinueDrama();
    if (Platform::GameObject* panel = videoPanel.Get()) panel->SetActive(false);
}

std::string_view DramaCtrler::JinglePath(int32_t iChatID) {
    for (const Jingle& jingle : kJingles) {
        if (jingle.chat == iChatID && !jingle.path.empty()) return jingle.path;
    }
    return {};
}

std::string DramaCtrler::LineText(const ChatConfig& iChat) {
    const std::string& name = GameParameter::Instance().playerData.user_name();
    // Matches the name together with its colour tags, so the same letters elsewhere in the line
    // are left alone. Only the name is escaped; the tags around it keep working.
    const std::string marked = std::string(kNameOpen) + name + std::string(kNameClose);
    const std::string safe = std::string(kNameOpen) + UserInfoCtrler::EscapeMarkup(name) + std::string(kNameClose);
    return Velmont::CmnFuncForUI::ReplaceAll(iChat.Content(), marked, safe);
}

void DramaCtrler::Update() {
    if (!play) return;
    Platform::VideoPlayer* player = videoPlayer.Get();
    if (player == nullptr) {
        CloseVideo();
        return;
    }
    if (Platform::RawImage* image = videoImg.Get()) image->SetTexture(player->GetTexture());
    // Made signed to compare with frame. Frames count from 0, so a video of 300 frames closes at
    // frame 299.
    const auto count = static_cast<int64_t>(player->FrameCount());
    const int64_t frame = player->Frame();
    if (BarCtrler* bar = progress.Get()) {
        // A count of 0 shows a full bar instead of dividing by zero; frame 50 of 200 gives 0.25.
        bar->SetProgress(count > 0 ? static_cast<float>(frame) / static_cast<float>(count) : 1.0f);
    }
    // At or past the last frame (a frame can be skipped), or the player stopped by itself.
    if (frame + 1 >= count || !player->IsPlaying()) CloseVideo();
}

bool DramaCtrler::PlayVideo() {
    Platform::VideoPlayer* player = videoPlayer.Get();
    Platform::VideoClipPtr clip = Platform::Resources::Load<Platform::VideoClip>(kVideoPath + chatVedio);
    Platform::GameObject* panel = videoPanel.Get();
    if (player == nullptr || !clip || panel == nullptr) {
        // Nothing to wait for: the scene goes on as if the video had closed.
        Platform::Log::Error("no video '" + std::string(kVideoPath) + chatVedio + "' for the dialogue");
        chatVedio.clear();
        return false;
    }
    panel->SetAsLastSibling();
    panel->SetActive(true);
    if (Platform::ParamAnimator* animator = videoAnime.Get()) {
        animator->SetBool("Show", true);
    } else {
        // With no opening animation nothing would clear showing later. Touches stay refused all
        // the same, because play is set below.
        showing = false;
    }
    player->SetClip(std::move(clip));
    player->Play();
    play = true;
    return true;
}

void DramaCtrler::ShowLine(const ChatConfig& iChat) {
    const bool lead = iChat.Name() == leadRole;
    ChatCtrler* speaker = (lead ? LR_Ctrler : SR_Ctrler).Get();
    ChatCtrler* other = (lead ? SR_Ctrler : LR_Ctrler).Get();
    const std::string text = LineText(iChat);
    if (speaker != nullptr) {
        if (Platform::Image* image = speaker->CharaImg.Get()) image->SetColor(Platform::Color::White());
        speaker->GetGameObject()->SetAsLastSibling();
        // With the right portrait already up only the text changes; otherwise the portrait is
        // exchanged along with it.
        if (speaker->PortraitName() == iChat.Name()) {
            speaker->ShowChat(text);
        } else {
            speaker->Change_Chat(iChat.Name(), text);
        }
    } else {
        // No speaker means no animation that could finish the step, so the next touch is let
        // through at once.
        showing = false;
    }
    if (other != nullptr) other->SetRetractChat();
}
