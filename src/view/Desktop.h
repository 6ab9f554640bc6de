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
// The size a window first opens at: the canvas's 1280x720 scaled by the display's scale, kept
// within the display's usable area (its aspect kept).
void FirstWindowSize(float scale, int usableW, int usableH, int& w, int& h);

// How the drawable's pixels relate to the window's units: 2 on a screen that doubles them.
// The UI's canvas always spans the whole drawable; its text is drawn at the drawable's pixels.
struct Surface {
    int windowW = 1, windowH = 1;      // the window's size in screen units (events, the pointer)
    int drawableW = 1, drawableH = 1;  // its pixels (GL)
    float PixelsPerUnit() const { return float(drawableH) / float(windowH > 0 ? windowH : 1); }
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
