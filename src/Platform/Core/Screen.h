#pragma once

// The size of the screen in pixels: the window's drawable size, or the headless frame size.

namespace Platform::Screen {

int Width();
int Height();
// Headless runs and tests; the windowed app sets it from the window.
void SetSizeForTest(int iWidth, int iHeight);

}  // namespace Platform::Screen
