/*
 * Plays one bound clip through the bound audio source on request.
 */
#include "UIFrame/MainMenu/Object/TestHideMenu.h"

#include "UIFrame/Common/CmnFuncForUI.h"

void TestHideMenu::AudioHideMenu() { Velmont::CmnFuncForUI::PlayUIAudio(ClipHide, AudioPlayer.Get()); }
