#pragma once

namespace engine::render {

// The drawable area of the game, in pixels, and the display's dots per inch. The window keeps
// it up to date; without a window (headless runs, tests) it is 960 x 640 at 96 dpi unless set.
struct ScreenInfo {
    int width = 960;
    int height = 640;
    float dpi = 96.f;
};

const ScreenInfo& screen();
inline int screenWidth() { return screen().width; }
inline int screenHeight() { return screen().height; }
inline float screenDpi() { return screen().dpi; }
void setScreen(ScreenInfo info);  // sizes below one pixel become one pixel

}  // namespace engine::render
