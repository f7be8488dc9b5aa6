/*
 * Holds one process-wide screen size, 1080 by 2160 until set, and raises zero or negative
 * dimensions to 1.
 */
#include "Platform/Core/Screen.h"

namespace Platform::Screen {

namespace {

struct Size {
    int width = 1080;
    int height = 2160;
};

Size& S() {
    static Size size;
    return size;
}

}  // namespace

int Width() { return S().width; }
int Height() { return S().height; }

void SetSizeForTest(int iWidth, int iHeight) {
    S().width = iWidth > 0 ? iWidth : 1;
    S().height = iHeight > 0 ? iHeight : 1;
}

}  // namespace Platform::Screen
