/*
 * Finds out what the desktop offers a window: folders for pictures, the screen's density, a size
 * to open at, and the mapping between window points, canvas points and pixels. The lookups try
 * sources in order of preference and move on when one gives nothing usable. DesktopDotsPerInch
 * yields 0 for an unknown density, which DisplayScale turns into a scale of 1, the form
 * FirstWindowSize takes.
 */
#include "view/Desktop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include "platform/engine/PreferenceStore.h"

namespace View {

namespace fs = std::filesystem;

namespace {

// The answer of `xdg-user-dir PICTURES`, where the tool is installed; empty otherwise.
std::string AskXdgUserDir() {
    const char* path = std::getenv("PATH");
    bool present = false;
    std::string dirs = path ? path : "";
    // Walks PATH one colon-separated entry at a time, so no shell is started when the tool is
    // absent. Empty entries are skipped, and the error_code overload keeps an unreadable folder
    // from throwing.
    for (std::size_t at = 0; at <= dirs.size() && !present;) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        std::error_code ec;
        present = end > at && fs::exists(fs::path(dirs.substr(at, end - at)) / "xdg-user-dir", ec);
        at = end + 1;
    }
    if (!present) return {};
    std::FILE* p = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
    if (!p) return {};
    std::array<char, 4096> buffer{};
    std::string answer;
    while (std::fgets(buffer.data(), int(buffer.size()), p)) answer += buffer.data();
    pclose(p);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // Only an absolute path counts; other answers become empty, so ScreenshotFolders falls back to
    // HOME.
    return !answer.empty() && answer.front() == '/' ? answer : std::string();
}

}  // namespace

std::vector<std::string> ScreenshotFolders() {
    std::vector<std::string> folders;
    std::string pictures;
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && xdg[0] == '/') pictures = xdg;
    if (pictures.empty()) pictures = AskXdgUserDir();
    if (pictures.empty())
        if (const char* home = std::getenv("HOME"); home && *home) pictures = (fs::path(home) / "Pictures").string();
    if (!pictures.empty()) folders.push_back((fs::path(pictures) / "Ravelo Parking").string());
    try {
        folders.push_back((fs::path(Engine::PreferenceStore::DefaultPath()).parent_path() / "screenshots").string());
    } catch (const std::exception&) {
        // No data folder either (neither XDG_DATA_HOME nor HOME): the first choice is all there is.
    }
    return folders;
}

float DesktopDotsPerInch() {
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) return dpi;
    // SDL asks the outputs, which a virtual screen leaves without a size; the X server knows.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) != "x11") return 0;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase db = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            // value.addr points into the database, so it is parsed before XrmDestroyDatabase. Text
            // that is no number parses as 0, which leaves the answer to the millimetres below.
            if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
                dpi = std::strtof(value.addr, nullptr);
            XrmDestroyDatabase(db);
        }
    }
    const int screen = DefaultScreen(display);
    // A screen 1920 pixels wide and 508 mm across gives 1920 * 25.4 / 508 = 96. A width of 0 mm is
    // passed over, as it would divide by zero.
    if (!(dpi > 0) && DisplayWidthMM(display, screen) > 0)
        dpi = float(DisplayWidth(display, screen)) * 25.4f / float(DisplayWidthMM(display, screen));
    XCloseDisplay(display);
    return dpi;
}

float DisplayScale(float dotsPerInch) {
    // The negated test also catches NaN, which compares false.
    if (!(dotsPerInch > 0) || !std::isfinite(dotsPerInch)) return 1;
    // For 110 dots, 110 / 96 * 4 is about 4.58, rounded to 5, so the scale is 1.25.
    return std::clamp(std::round(dotsPerInch / 96.f * 4) / 4, 1.f, 4.f);
}

void FirstWindowSize(float scale, int usableW, int usableH, int& w, int& h) {
    float fw = 1280 * scale, fh = 720 * scale;
    if (usableW > 0 && usableH > 0) {
        // One factor for both sides keeps the aspect, and the 1 stops it enlarging: scale 2 asks
        // for 2560x1440, and a usable 1920x1080 gives 0.75, hence 1920x1080.
        const float fit = std::min({1.f, float(usableW) / fw, float(usableH) / fh});
        fw *= fit;
        fh *= fit;
    }
    // The floor comes last, so it wins even over a smaller usable area.
    w = std::max(320, int(std::lround(fw)));
    h = std::max(180, int(std::lround(fh)));
}

Engine::Vec2 Surface::CanvasOf(int x, int y) const {
    // As the window feeds the input (window units, lower-left origin) and the UI reads it.
    return {float(x) * Engine::CanvasWidth / float(std::max(1, windowW)),
            float(windowH - y) * Engine::CanvasHeight / float(std::max(1, windowH))};
}

Engine::Vec2 Surface::PixelOf(Engine::Vec2 canvas) const {
    return {canvas.x * float(drawableW) / Engine::CanvasWidth, canvas.y * float(drawableH) / Engine::CanvasHeight};
}

int Surface::TextPixelsFor(float size, int drawableHeight) {
    return std::max(4, static_cast<int>(std::lround(size * float(drawableHeight) / Engine::CanvasHeight)));
}

void Notice::Draw(UiPainter& painter, double now) const {
    const std::string& text = Text(now);
    // Text is empty once the notice has run out, so nothing is drawn then.
    if (text.empty()) return;
    const Engine::Rect box{240, 24, 800, 44};
    painter.FillRect(box, {0.05f, 0.06f, 0.08f, 0.82f});
    painter.Text(text, {box.x + 16, box.y, box.w - 32, box.h}, 22, {1, 1, 1, 1}, Engine::TextAlign::Center);
}

}  // namespace View
