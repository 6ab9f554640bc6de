// The window's event loop in this process, on an Xvfb of the test's own: keys, the mouse and
// F12 pushed as window events reach the game the way a player's would.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <thread>

#include <stb/stb_image.h>

#include "testing/Harness.h"
#include "platform/engine/Gamepad.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"
#include "support/Files.h"
#include "support/ShippedContent.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/KeyMapping.h"
#include "platform/engine/PlayerSettings.h"
#include "platform/kit/ParkingLevel.h"
#include "scenes/game/Registry.h"
#include "scenes/play/CityObjects.h"
#include "testing/VirtualDisplay.h"
#include "view/Window.h"

// Last, as its macros (None, Bool, Status) would clash with the names of the headers above.
#include <SDL2/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#undef None
#undef Bool
#undef Status

namespace {

// The event starts zeroed and only the scancode names the key. SDL copies the event into its
// queue, so a local is enough; the window's loop picks it up in a later frame.
void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
}

// x, y in window pixels from the top-left corner.
void PushMouse(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

class WindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp, like a failed ASSERT there, keeps the test's body from running
        // without a display.
        if (View::VirtualDisplay::FindXvfb().empty())
            GTEST_SKIP() << "Xvfb is not installed (package xvfb): the window cannot be tested here";
        ASSERT_TRUE(_display.Start()) << "Xvfb did not start";
        // The display's name is asked for only after Start. The list builds each variable in place
        // and never moves it when another is added.
        _env.emplace_back("DISPLAY", _display.Name().c_str());
        _env.emplace_back("LIBGL_ALWAYS_SOFTWARE", "1");
        _env.emplace_back("SDL_AUDIODRIVER", "dummy");
    }

    // Runs the window over the harness's scene; at frame n (counted from 1) the step for n runs
    // after that frame was shown. The run ends after the last step.
    void Run(const std::map<int, std::function<void()>>& steps, const View::WindowOptions& options = {}) {
        int frame = 0;
        int status = View::RunWindow(h.runtime(), options, [&] {
            ++frame;
            if (auto it = steps.find(frame); it != steps.end()) it->second();
            return frame < steps.rbegin()->first;
        });
        ASSERT_EQ(status, 0);
    }

    View::VirtualDisplay _display;
    std::list<TestFiles::EnvVar> _env;
    Engine::Harness h;
};

TEST_F(WindowEvents, EscapeClicksThePauseButtonAndTheMouseClicksWhatItPresses) {
    int pauses = 0, plays = 0;
    h.Build([&](Engine::Scene& s) {
        auto& pause = s.CreateObject(Engine::PauseButtonName);
        pause.Add<Engine::UiRect>(Engine::Rect{1180, 640, 80, 60});
        pause.Add<Engine::UiButton>().onClick.AddListener([&] { ++pauses; });
        // Canvas (lower-left origin) 1000..1250 x 20..100: window pixels 1000..1250 x 620..700.
        auto& play = s.CreateObject("PlayButton");
        play.Add<Engine::UiRect>(Engine::Rect{1000, 20, 250, 80});
        play.Add<Engine::UiButton>().onClick.AddListener([&] { ++plays; });
    });
    // What a step pushes is handled in a later frame, so presses and releases get steps of their
    // own, and the empty step 7 keeps the loop alive long enough for the last release to be seen.
    Run({{2, [] { PushKey(SDL_SCANCODE_ESCAPE, true); }},
         {3, [&] {
              // The pause counts while Escape is still down; it does not wait for the key to come
              // up.
              EXPECT_EQ(pauses, 1);
              PushKey(SDL_SCANCODE_ESCAPE, false);
              // Window y 660 from the top is canvas y 720 - 660 = 60, inside the play button's
              // 20..100.
              PushMouse(1100, 660, true);
          }},
         {4, [] { PushMouse(1100, 660, false); }},
         {5, [] { PushMouse(20, 20, true); }},
         {6, [] { PushMouse(20, 20, false); }},
         {7, [] {}}});
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(plays, 1) << "the press on the play button clicks it; the one on empty canvas nothing";
}

TEST_F(WindowEvents, ArrowKeysDriveTheAxesOverTheFramesOfTheRealClock) {
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    // Each starts at the opposite of what is expected, so a step that never ran would fail the
    // test.
    float held = 0, released = 1;
    Run({{2, [] { PushKey(SDL_SCANCODE_UP, true); }},
         // A third of a second of keys held takes the axis all the way up.
         {30, [&] { held = Engine::Input::Axis("Vertical"); }},
         {31, [] { PushKey(SDL_SCANCODE_UP, false); }},
         {60, [&] { released = Engine::Input::Axis("Vertical"); }}});
    EXPECT_FLOAT_EQ(held, 1);
    EXPECT_FLOAT_EQ(released, 0);
}

// The player's bindings hold in the window: the key bound to the throttle drives, the key it
// replaced no longer does.
TEST_F(WindowEvents, AReboundKeyDrivesAndTheKeyItReplacedDoesNot) {
    Engine::KeyBindings& keys = Engine::KeyBindings::Current();
    ASSERT_TRUE(keys.Clear(Engine::Action::Forward, 1));
    ASSERT_TRUE(keys.Bind(Engine::Action::Forward, 0, Engine::Key::I));
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    float byOldKey = -1, byNewKey = 0;
    Run({{2, [] { PushKey(SDL_SCANCODE_W, true); }},
         {20, [&] {
              byOldKey = Engine::Input::Axis("Vertical");
              PushKey(SDL_SCANCODE_W, false);
              PushKey(SDL_SCANCODE_I, true);
          }},
         {50, [&] { byNewKey = Engine::Input::Axis("Vertical"); }}});
    EXPECT_EQ(byOldKey, 0);
    EXPECT_FLOAT_EQ(byNewKey, 1);
}

// What the hook does (a script's commands and screenshots) is not the game's time: a hook that
// takes a quarter of a second leaves the next frame a frame's delta, not the quarter.
TEST_F(WindowEvents, TheHooksTimeIsNotTheGamesTime) {
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    float afterSlowHook = 0;
    double realBefore = 0;
    // The sleep happens in frame 2's hook, so frame 3's delta is the one that would show it. The
    // 0.2 s limit lies below the 0.25 s slept, while a delta above zero shows that the clock still
    // runs.
    Run({{2, [&] {
              realBefore = Engine::Time::RealNow();
              std::this_thread::sleep_for(std::chrono::milliseconds(250));
          }},
         {3, [&] { afterSlowHook = Engine::Time::Delta(); }}});
    EXPECT_LT(afterSlowHook, 0.2f) << "the quarter second the hook slept counted as game time";
    EXPECT_GT(afterSlowHook, 0.f);
    EXPECT_LT(Engine::Time::RealNow() - realBefore, 0.2) << "nor as the real clock's";
}

// F12 saves into the pictures folder, else the data folder, and says where on screen; with
// neither writable the notice says why. A regular file stands where a folder should be: no one,
// root included, can make a folder under it.
TEST_F(WindowEvents, F12SavesAScreenshotInThePicturesFolderAndSaysWhereOnScreen) {
    namespace fs = std::filesystem;
    TestFiles::TempDir dir;
    const fs::path root = dir.path();
    const std::string pictures = (root / "Pictures").string(), data = (root / "data").string();
    const std::string blocked = (root / "file").string();
    TestFiles::WriteBytes(blocked, "not a folder");
    std::list<TestFiles::EnvVar> env;
    env.emplace_back("XDG_PICTURES_DIR", pictures.c_str());
    env.emplace_back("XDG_DATA_HOME", data.c_str());
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    std::vector<std::string> notices;
    auto shoot = [](int frame) {
        return std::pair<const int, std::function<void()>>{frame, [] { PushKey(SDL_SCANCODE_F12, true); }};
    };
    auto release = [&](int frame, std::function<void()> then) {
        return std::pair<const int, std::function<void()>>{frame, [&notices, then] {
            notices.push_back(View::CurrentNotice());
            PushKey(SDL_SCANCODE_F12, false);
            if (then) then();
        }};
    };
    const std::string pictureBlocked = blocked + "/Pictures", dataBlocked = blocked + "/data";
    Run({shoot(2), release(3, [&] { setenv("XDG_PICTURES_DIR", pictureBlocked.c_str(), 1); }),
         shoot(4), release(5, [&] { setenv("XDG_DATA_HOME", dataBlocked.c_str(), 1); }),
         shoot(6), release(7, nullptr), {8, [] {}}});
    auto pngs = [](const fs::path& folder) {
        int n = 0;
        std::error_code ec;
        for (auto& f : fs::directory_iterator(folder, ec))
            n += f.path().extension() == ".png" && f.path().filename().string().rfind("screenshot-", 0) == 0;
        return n;
    };
    EXPECT_EQ(pngs(fs::path(pictures) / "Ravelo Parking"), 1);
    EXPECT_EQ(pngs(fs::path(data) / PARKING_PRODUCT_NAME / "screenshots"), 1);
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].rfind("Screenshot saved: " + pictures + "/Ravelo Parking/screenshot-", 0), 0u) << notices[0];
    EXPECT_EQ(notices[1].rfind("Screenshot saved: " + data, 0), 0u) << notices[1];
    EXPECT_EQ(notices[2].rfind("Screenshot not saved: cannot write " + dataBlocked, 0), 0u) << notices[2];
}

// The window's class as the X server holds it (WM_CLASS), which the desktop entry names.
std::string WindowClassOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XClassHint hint{};
    if (!XGetClassHint(info.info.x11.display, info.info.x11.window, &hint)) return {};
    std::string name = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

// The width of the icon the window shows (_NET_WM_ICON), 0 without one.
long WindowIconWidth(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    Display* d = info.info.x11.display;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long width = 0;
    if (XGetWindowProperty(d, info.info.x11.window, XInternAtom(d, "_NET_WM_ICON", False), 0, 2, False,
                           AnyPropertyType, &type, &format, &items, &after, &data) == 0 &&
        data && items >= 2)
        width = reinterpret_cast<long*>(data)[0];
    if (data) XFree(data);
    return width;
}

void PushAltEnter(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&e);
}

void PushWindowEvent(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}

// F11 and Alt+Enter switch between a window and the whole screen; the Enter of Alt+Enter never
// reaches the game, so the focused button stays unpressed, while a plain Enter presses it.
TEST_F(WindowEvents, F11AndAltEnterSwitchFullScreenAndAltEnterPressesNothing) {
    int plays = 0;
    bool enterSeen = false;
    h.Build([&](Engine::Scene& s) {
        auto& play = s.CreateObject("PlayButton");
        play.Add<Engine::UiRect>(Engine::Rect{500, 300, 280, 120});
        play.Add<Engine::UiButton>().onClick.AddListener([&] { ++plays; });
    });
    std::vector<View::WindowState> states;
    auto note = [&] {
        states.push_back(View::CurrentWindow());
        enterSeen |= Engine::Input::KeyHeld(Engine::Key::Enter);
    };
    View::WindowOptions small;
    small.width = 800;
    small.height = 450;
    std::string windowClass;
    long iconWidth = 0;
    Run({{2,
          [&] {
              note();
              windowClass = WindowClassOf(SDL_GL_GetCurrentWindow());
              iconWidth = WindowIconWidth(SDL_GL_GetCurrentWindow());
              PushKey(SDL_SCANCODE_TAB, true);  // the focus onto the button
          }},
         {3, [] { PushKey(SDL_SCANCODE_TAB, false); }},
         {4, [] { PushKey(SDL_SCANCODE_F11, true); }},
         {5, [] { PushKey(SDL_SCANCODE_F11, false); }},
         {12, note},
         {13, [] { PushKey(SDL_SCANCODE_F11, true); }},
         {14, [] { PushKey(SDL_SCANCODE_F11, false); }},
         {21, [&] {
              note();
              PushAltEnter(true);
          }},
         {22, [&] {
              enterSeen |= Engine::Input::KeyHeld(Engine::Key::Enter);
              PushAltEnter(false);
          }},
         {29, [&] {
              note();
              PushAltEnter(true);
          }},
         {30, [] { PushAltEnter(false); }},
         {37, [&] {
              note();
              EXPECT_EQ(plays, 0) << "Alt+Enter pressed the focused button";
              PushKey(SDL_SCANCODE_RETURN, true);
          }},
         {38, [] { PushKey(SDL_SCANCODE_RETURN, false); }},
         {40, [] {}}},
        small);
    EXPECT_FALSE(enterSeen);
    EXPECT_EQ(plays, 1) << "a plain Enter presses the focused button";
    EXPECT_EQ(windowClass, PARKING_PRODUCT_NAME) << "the desktop entry's StartupWMClass";
    if (PARKING_ICONS_MADE) {
        EXPECT_EQ(iconWidth, 64) << "the icon's artwork at 64 pixels";
    }
    ASSERT_EQ(states.size(), 5u);
    const View::WindowState screen{true, 1280, 720, 1280, 720}, window{false, 800, 450, 800, 450};
    auto same = [](const View::WindowState& a, const View::WindowState& b) {
        return a.fullscreen == b.fullscreen && a.width == b.width && a.height == b.height && a.pixelsW == b.pixelsW &&
               a.pixelsH == b.pixelsH;
    };
    EXPECT_TRUE(same(states[0], window)) << states[0].width << "x" << states[0].height;
    EXPECT_TRUE(same(states[1], screen)) << "F11: " << states[1].width << "x" << states[1].height;
    EXPECT_TRUE(same(states[2], window)) << "F11 again: " << states[2].width << "x" << states[2].height;
    EXPECT_TRUE(same(states[3], screen)) << "Alt+Enter: " << states[3].width << "x" << states[3].height;
    EXPECT_TRUE(same(states[4], window)) << "Alt+Enter again: " << states[4].width << "x" << states[4].height;
}

// In a career level the leave window that losing focus opens holds the level's clock until the
// player drives on; focus back alone does not start it again.
TEST_F(WindowEvents, TheLevelClockStandsWhileTheWindowIsAway) {
    h.prefs().WriteText("CurrentScene", "Levels");
    h.prefs().WriteInt("LevelID", 0);
    h.prefs().WriteInt("ControlType", 2);
    Ravelo::Scenes::RegisterGameScenes(h.runtime(), TestContent::Shipped());
    h.runtime().Start("City");
    auto clock = [&] {
        auto* level = h.runtime().ActiveScene()->FindFirst<Kit::ParkingLevel>();
        return level ? level->TimeLeft() : -1.f;
    };
    float early = 0, atFocusLoss = 0, whileAway = 0, afterFocusBack = 0;
    bool leaveShown = false;
    Run({{10, [&] { early = clock(); }},
         {30, [&] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }},
         {32, [&] { atFocusLoss = clock(); }},
         {60, [&] {
              whileAway = clock();
              PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
          }},
         {90, [&] {
              afterFocusBack = clock();
              auto* leave = h.runtime().ActiveScene()->FindAnyByName(Ravelo::Scenes::Objects::LeaveWindow);
              leaveShown = leave && leave->IsShown();
          }}});
    EXPECT_GT(atFocusLoss, 0);
    EXPECT_LT(atFocusLoss, early) << "the clock ran while the window had focus";
    EXPECT_EQ(whileAway, atFocusLoss) << "the level's clock ran while the window was away";
    EXPECT_EQ(afterFocusBack, atFocusLoss) << "focus back started the clock without the player";
    EXPECT_TRUE(leaveShown);
}

// A player's window remembers where it stood and how large it was, and whether it was full
// screen, in the player's settings; the next run opens so. A window nobody moved writes nothing.
TEST_F(WindowEvents, APlayersWindowRemembersItsSizePlaceAndFullScreen) {
    namespace fs = std::filesystem;
    TestFiles::TempDir dir;
    const std::string file = (fs::path(dir.path()) / "settings.json").string();
    Engine::PlayerSettings::Load(file);
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    View::WindowOptions player;
    player.playerSettings = true;
    Run({{3, [] {}}}, player);
    EXPECT_FALSE(fs::exists(file)) << "a window nobody moved wrote the settings";

    Run({{2, [] {
              SDL_Window* w = SDL_GL_GetCurrentWindow();
              SDL_SetWindowSize(w, 900, 500);
              SDL_SetWindowPosition(w, 50, 60);
          }},
         // The X server answers a move in its own time: a loaded machine takes some frames.
         {40, [] {}}},
        player);
    Engine::PlayerSettings::Load(file);
    EXPECT_EQ(Engine::PlayerSettings::Current().window, (Engine::WindowPlace{900, 500, 50, 60}));

    View::WindowState reopened, full;
    Run({{2, [&] {
              reopened = View::CurrentWindow();
              PushKey(SDL_SCANCODE_F11, true);
          }},
         {3, [] { PushKey(SDL_SCANCODE_F11, false); }},
         {40, [] {}}},
        player);
    EXPECT_EQ(reopened.width, 900);
    EXPECT_EQ(reopened.height, 500);
    Engine::PlayerSettings::Load(file);
    EXPECT_TRUE(Engine::PlayerSettings::Current().fullscreen);
    SDL_Rect screen{};
    Run({{20, [&] {
              full = View::CurrentWindow();
              SDL_GetDisplayBounds(0, &screen);
          }}},
        player);
    EXPECT_TRUE(full.fullscreen);
    EXPECT_EQ(full.width, screen.w) << "full screen at the screen's size";
    Engine::PlayerSettings::Load(file);
    EXPECT_EQ(Engine::PlayerSettings::Current().window, (Engine::WindowPlace{900, 500, 50, 60}))
        << "the window's own size and place outlive a run in full screen";
}

// A window that loses focus, or is minimised, in a scene with a pause button clicks it once (the
// leave window opens) and goes silent; focus back leaves the window open. With the setting off,
// nothing is clicked.
TEST_F(WindowEvents, LosingFocusClicksThePauseButtonOnceAndFocusBackLeavesItOpen) {
    int pauses = 0;
    Engine::SceneObject* leave = nullptr;
    h.Build([&](Engine::Scene& s) {
        leave = &s.CreateObject("LeaveWindow");
        leave->Hide();
        auto& pause = s.CreateObject(Engine::PauseButtonName);
        pause.Add<Engine::UiRect>(Engine::Rect{1180, 640, 80, 60});
        pause.Add<Engine::UiButton>().onClick.AddListener([&] {
            ++pauses;
            leave->Show();
        });
    });
    bool openWhileAway = false, openAfter = false;
    Run({{2, [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }},
         {4, [&] { openWhileAway = leave->IsShown(); }},
         {5, [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }},
         {7, [&] {
              openAfter = leave->IsShown();
              EXPECT_EQ(pauses, 1);
              PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
          }},
         {9, [] { PushWindowEvent(SDL_WINDOWEVENT_RESTORED); }},
         {11, [&] {
              EXPECT_EQ(pauses, 2) << "minimised";
              Engine::PlayerSettings::Current().pauseOnFocusLoss = false;
              PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
          }},
         {13, [] {}}});
    EXPECT_TRUE(openWhileAway);
    EXPECT_TRUE(openAfter) << "focus back closed the leave window";
    EXPECT_EQ(pauses, 2) << "with the setting off, losing focus pauses nothing";
}

TEST_F(WindowEvents, AResizedWindowScalesTheCanvasForDrawingAndForThePointer) {
    TestFiles::TempDir dir;
    int plays = 0;
    h.Build([&](Engine::Scene& s) {
        auto& play = s.CreateObject("PlayButton");
        play.Add<Engine::UiRect>(Engine::Rect{1000, 20, 250, 80});
        play.Add<Engine::UiButton>().onClick.AddListener([&] { ++plays; });
    });
    // At half size the button covers window pixels 500..625 x 310..350.
    Run({{2, [] { SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 360); }},
         {4, [&] {
              EXPECT_TRUE(View::SaveScreenshot(dir / "half.png"));
              PushMouse(1100, 660, true);  // where the button was before
          }},
         {5, [] { PushMouse(1100, 660, false); }},
         {6, [&] {
              EXPECT_EQ(plays, 0);
              // At half scale, pixel (560, 330) is canvas (1120, 720 - 660 = 60), inside the
              // button.
              PushMouse(560, 330, true);
          }},
         {7, [] { PushMouse(560, 330, false); }},
         {8, [] {}}});
    EXPECT_EQ(plays, 1);
    // This h is the picture's height and hides the fixture's harness from here on.
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info((dir / "half.png").c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
}

}  // namespace

namespace {

// SDL gives a finger's place as fractions of the window, 0 to 1 from the top-left corner, not as
// pixels.
void PushFinger(SDL_EventType type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

TEST_F(WindowEvents, FingersOfATouchScreenBecomeTouchesWithIdsOfTheirOwn) {
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    std::vector<Engine::Touch> seen;
    // The system's finger ids are arbitrary numbers; the game should see 1 and 2 in the order the
    // fingers came down.
    Run({{2, [] {
              PushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
              PushFinger(SDL_FINGERDOWN, 12345, 0.75f, 0.25f);
          }},
         {3, [&] {
              // Copied here because the live list changes as soon as a finger lifts.
              seen = Engine::Input::Touches();
              PushFinger(SDL_FINGERUP, 77, 0.25f, 0.5f);
          }},
         {5, [&] {
              ASSERT_EQ(Engine::Input::Touches().size(), 1u);
              // The finger still down keeps id 2 though it is now the only one; ids do not close
              // up when another is freed.
              EXPECT_EQ(Engine::Input::Touches()[0].id, 2);
              PushFinger(SDL_FINGERDOWN, 99, 0.5f, 0.5f);  // takes the free id
          }},
         {6, [&] {
              // Finger 99 came down last, yet it is listed first, with the id 1 that finger 77
              // gave back.
              ASSERT_EQ(Engine::Input::Touches().size(), 2u);
              EXPECT_EQ(Engine::Input::Touches()[0].id, 1);
          }}});
    ASSERT_EQ(seen.size(), 2u) << "the mouse is touch 0; fingers count from 1";
    EXPECT_EQ(seen[0].id, 1);
    // 0.25 of 1280 is 320, and (1 - 0.5) of 720 is 360.
    EXPECT_EQ(seen[0].position, Engine::Vec2(320, 360));
    EXPECT_EQ(seen[1].id, 2);
    EXPECT_EQ(seen[1].position, Engine::Vec2(960, 540)) << "the screen's y grows upwards";
}

// Virtual joysticks of the system's layer stand in for pads plugged in and pulled out.
TEST_F(WindowEvents, APadPluggedInDrivesAtOnceAndOneWithoutAMappingIsIgnored) {
    h.Build([](Engine::Scene& s) { s.CreateObject("Empty"); });
    int pad = -1, unknown = -1;
    SDL_Joystick* joystick = nullptr;
    float driven = 0, afterUnplug = 1;
    bool connected = false, connectedAfter = true;
    // The devices are attached from inside the run, when the window has SDL going; the test does
    // not initialise SDL itself. The gaps of two frames let the loop notice each plug, axis change
    // and unplug before it is checked.
    Run({{2, [&] {
              unknown = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 2, 0);
              pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
          }},
         {4, [&] {
              connected = Engine::Pad::Connected();
              joystick = SDL_JoystickOpen(pad);
              // 32767 is the top of SDL's axis range, a trigger pulled all the way, and should
              // read as 1 on the vertical axis.
              SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
          }},
         {6, [&] {
              driven = Engine::Input::Axis("Vertical");
              // The test's own handle is closed before the device under it is taken away.
              SDL_JoystickClose(joystick);
              SDL_JoystickDetachVirtual(pad);
          }},
         {8, [&] {
              connectedAfter = Engine::Pad::Connected();
              afterUnplug = Engine::Input::Axis("Vertical");
              SDL_JoystickDetachVirtual(unknown);
          }}});
    ASSERT_GE(pad, 0) << SDL_GetError();
    EXPECT_TRUE(connected);
    EXPECT_FLOAT_EQ(driven, 1);
    EXPECT_FALSE(connectedAfter);
    // The trigger was never let go, so the axis must fall to 0 because the pad is gone.
    EXPECT_EQ(afterUnplug, 0);
    EXPECT_TRUE(Engine::Log::Contains("game pad \"Virtual Joystick\" has no known button mapping; it is ignored"));
}

}  // namespace
