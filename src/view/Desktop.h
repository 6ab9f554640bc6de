#pragma once
// What the window does as a desktop program: where screenshots go, the size a window opens at on
// a screen of many dots an inch, and the short notices it shows over the game.
#include <optional>
#include <string>
#include <vector>

#include "view/UiPainter.h"

namespace View {

// The folders F12 saves into, in order: "<pictures>/Ravelo Parking", where <pictures> is
// $XDG_PICTURES_DIR, else what `xdg-user-dir PICTURES` answers, else ~/Pictures; then the game's
// data folder's "screenshots" (beside the store).
std::vector<std::string> ScreenshotFolders();

// The display's scale for the UI: 1 at 96 dots an inch, in steps of a quarter, 1 to 4.
float DisplayScale(float dotsPerInch);
// The dots an inch of the first display, as the desktop says (X11: the Xft.dpi the desktop's
// scaling sets, else the screen's size in millimetres); 0 when it cannot tell.
float DesktopDotsPerInch();
// The size a window first opens at: the canvas's 1280x720 scaled by the display's scale, kept
// within the display's usable area (its aspect kept).
void FirstWindowSize(float scale, int usableW, int usableH, int& w, int& h);

// A window on a screen of many dots an inch: its size in screen units (what events and the
// pointer use) and its drawable's pixels (what GL draws; twice as many each way where the
// desktop doubles them). The UI's canvas spans the whole drawable, so the layout is the same at
// any scale, and its text is rasterised at the drawable's pixels, so it stays sharp.
struct Surface {
    int windowW = 1, windowH = 1;
    int drawableW = 1, drawableH = 1;

    // The canvas point under a window event's x, y (from the top left).
    Engine::Vec2 CanvasOf(int x, int y) const;
    // The drawable's pixel (from the lower left) a canvas point is drawn at.
    Engine::Vec2 PixelOf(Engine::Vec2 canvas) const;
    // The pixel height text of a canvas size is rasterised at.
    int TextPixels(float size) const { return TextPixelsFor(size, drawableH); }
    static int TextPixelsFor(float size, int drawableHeight);
};

// A line shown at the bottom of the window for a few seconds (a screenshot's file, mute).
class Notice {
public:
    static constexpr double Seconds = 3;
    void Show(std::string text, double now) {
        _text = std::move(text);
        _until = now + Seconds;
    }
    const std::string& Text(double now) const { return now < _until ? _text : Empty(); }
    void Draw(UiPainter& painter, double now) const;

private:
    static const std::string& Empty() {
        static const std::string e;
        return e;
    }
    std::string _text;
    double _until = -1;
};

}  // namespace View
