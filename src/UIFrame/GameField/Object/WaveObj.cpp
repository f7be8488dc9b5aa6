/*
 * Turns a wave's icon into its cleared look once the wave count reaches its index: the icon gives
 * way to a death animation, then ShowIcon brings it back greyed with another picture.
 */
#include "UIFrame/GameField/Object/WaveObj.h"

#include "Platform/Core/GameObject.h"
#include "UIFrame/Common/CmnFuncForUI.h"

void WaveObj::InitWave(int index) {
    waveIndex = index;
    if (Platform::Image* icon = WaveIcon.Get()) icon->SetColor(Platform::Color::White());
    if (Platform::SkeletonGraphic* anime = WaveAnime.Get()) anime->SetEnabled(false);
}

bool WaveObj::SetWaveObj(int iWaveNow) {
    // The clear flag lets this run once, so later wave counts neither replay the animation and
    // sound nor schedule ShowIcon again.
    if (iWaveNow < waveIndex || clear) return false;
    if (Platform::Image* icon = WaveIcon.Get()) icon->SetEnabled(false);
    if (Platform::SkeletonGraphic* anime = WaveAnime.Get()) {
        anime->SetEnabled(true);
        anime->Restart();
        if (anime->IsValid()) anime->SetAnimation(0, "dead", false);
    }
    Velmont::CmnFuncForUI::PlayUIAudio(AudioPlayer.Get());
    Invoke("ShowIcon", kShowIconDelay, [this] { ShowIcon(); });
    clear = true;
    return false;
}

void WaveObj::ShowIcon() {
    // The animation is switched off before the icon returns, so the two are not drawn over each
    // other.
    if (Platform::SkeletonGraphic* anime = WaveAnime.Get()) anime->SetEnabled(false);
    Platform::Image* icon = WaveIcon.Get();
    if (icon == nullptr) return;
    icon->SetEnabled(true);
    icon->SetSpritePath(kClearSprite);
    icon->GetGameObject()->GetRect().SetLocalScale({1.0f, 1.0f, 1.0f});
    constexpr float kGrey = 178.0f / 255.0f;
    icon->SetColor({kGrey, kGrey, kGrey, 1.0f});
}
