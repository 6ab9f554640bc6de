#include "view/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/KeyBindings.h"
#include "platform/engine/KeyMapping.h"
#include "platform/engine/Log.h"
#include "platform/engine/Platform.h"
#include "platform/engine/PlayerSettings.h"
#include "platform/engine/UiFocus.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiButton.h"
#include "view/AudioDevice.h"
#include "view/Desktop.h"
#include "view/Gl.h"
#include "view/ImageEffects.h"
#include "view/InputFeed.h"
#include "view/Overlays.h"
#include "view/RenderScale.h"
#include "view/SceneParts.h"
#include "view/SceneRenderer.h"
#include "view/Screenshot.h"
#include "view/TransitionCover.h"
#include "view/UiDrawing.h"
#include "view/UiPainter.h"
#include "view/WindowIcon.h"

namespace View {

namespace {

// The window's class (WM_CLASS), as the desktop entry's StartupWMClass names it.
constexpr const char* WindowClass = PARKING_WINDOW_CLASS;

// The 3D picture's off-screen target: four samples a pixel (smooth edges) on a GPU, or one
// sample a pixel in a texture the image effects read as it is. The frame itself is put together
// in the window's own framebuffer: the picture copied (or scaled) into it, then the inset views
// and the UI drawn over it at full size.
class PictureTarget {
public:
    ~PictureTarget() { Release(); }
    void Fit(int w, int h) {
        // A minimised window may report no pixels at all.
        w = std::max(1, w);
        h = std::max(1, h);
        if (w == _w && h == _h && _fbo) return;
        Release();
        _w = w;
        _h = h;
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // A renderer on the processor would spend more than the frame on the extra samples.
        const GLsizei samples = Gl::DrawsInSoftware() ? 0 : std::min<GLint>(4, maxSamples);
        glGenFramebuffers(1, &_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        if (samples == 0) {
            _picture = Gl::PictureTexture(w, h);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _picture, 0);
        } else {
            glGenRenderbuffers(1, &_color);
            glBindRenderbuffer(GL_RENDERBUFFER, _color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
            // Samples are resolved here, at their own size, before the picture is copied on.
            glGenFramebuffers(1, &_resolvedFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, _resolvedFbo);
            glGenRenderbuffers(1, &_resolved);
            glBindRenderbuffer(GL_RENDERBUFFER, _resolved);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolved);
            glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        }
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _fbo); }
    // Gives the target's memory back while another one (or none) draws the picture.
    void Release() {
        if (!_fbo) return;
        glDeleteFramebuffers(1, &_fbo);
        glDeleteFramebuffers(1, &_resolvedFbo);
        glDeleteRenderbuffers(1, &_color);
        glDeleteTextures(1, &_picture);
        glDeleteRenderbuffers(1, &_depth);
        glDeleteRenderbuffers(1, &_resolved);
        _fbo = _resolvedFbo = _color = _picture = _depth = _resolved = 0;
        _w = _h = 0;
    }
    GLuint Framebuffer() const { return _fbo; }
    // The texture the picture is drawn into; 0 when it has several samples a pixel.
    GLuint Picture() const { return _picture; }
    // Copies (or scales, filtered) the picture into the whole of `to`'s width x height pixels.
    void CopyInto(GLuint to, int w, int h) const {
        GLuint from = _fbo;
        if (!_picture) {
            Blit(_fbo, _resolvedFbo, _w, _h, GL_NEAREST);
            from = _resolvedFbo;
        }
        Blit(from, to, w, h, w == _w && h == _h ? GL_NEAREST : GL_LINEAR);
    }

private:
    void Blit(GLuint from, GLuint to, int w, int h, GLenum filter) const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, _w, _h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, filter);
    }
    GLuint _fbo = 0, _color = 0, _picture = 0, _depth = 0;
    GLuint _resolvedFbo = 0, _resolved = 0;
    int _w = 0, _h = 0;
};

// The frame as it stands in the window's back buffer, before the swap shows it.
bool SaveFrame(const std::string& path, int w, int h) {
    std::vector<unsigned char> pixels(std::size_t(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return WritePng(path, w, h, pixels);
}

// The open window's frame size (0 before its first frame and once it closed), its picture's
// size and its renderer, while RunWindow runs.
int g_width = 0, g_height = 0;
const RenderScale* g_scale = nullptr;
const SceneRenderer* g_renderer = nullptr;
SDL_Window* g_window = nullptr;
bool g_fullscreen = false;
const Notice* g_notice = nullptr;

// Saves the frame into the first screenshot folder that takes it; the file, or why none did.
std::string SaveScreenshotFile(int w, int h, bool& saved) {
    namespace fs = std::filesystem;
    std::string reason = "no folder for screenshots (neither XDG_PICTURES_DIR nor HOME is set)";
    const std::string name = TimestampedScreenshotName().substr(2);  // without "./"
    for (const std::string& folder : ScreenshotFolders()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        const std::string path = (fs::path(folder) / name).string();
        if (!ec && SaveFrame(path, w, h)) {
            saved = true;
            return path;
        }
        reason = "cannot write " + path + (ec ? " (" + ec.message() + ")" : "");
    }
    saved = false;
    return reason;
}

// The window's size and place as the settings keep them (while it is not full screen).
Engine::WindowPlace PlaceOf(SDL_Window* window) {
    Engine::WindowPlace p;
    SDL_GetWindowSize(window, &p.width, &p.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    p.x = x;
    p.y = y;
    return p;
}

// Whether a remembered place still shows the window's title bar on one of the displays.
bool OnSomeDisplay(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && x >= r.x - 64 && x < r.x + r.w - 64 && y >= r.y &&
            y < r.y + r.h - 32)
            return true;
    }
    return false;
}

bool HasDisplayVariable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

// Seconds per refresh of the window's display (60 Hz when it does not say).
double FramePeriod(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int hz = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 ? mode.refresh_rate : 0;
    return 1.0 / (hz > 0 ? hz : 60);
}

// A virtual display, or a driver that ignores the swap interval, would let frames run as fast as
// the machine goes; with vsync asked for, a frame that ends early waits for its refresh instead.
// Where vsync works the swap has already waited and this returns at once.
void HoldToRate(double& deadline, double period, double frequency) {
    double now = double(SDL_GetPerformanceCounter()) / frequency;
    deadline += period;
    if (deadline < now) {
        deadline = now;  // late: start the next frame at once, without catching up
        return;
    }
    SDL_Delay(static_cast<Uint32>((deadline - now) * 1000));
}

struct Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    ~Sdl() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

bool DisplayAvailable() {
    if (!HasDisplayVariable()) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    bool ok = SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

int RunWindow(Engine::Runtime& runtime, const WindowOptions& options, const std::function<bool()>& perFrame) {
    // The window's class as the desktop entry's StartupWMClass names it; the video layer reads
    // it from the environment as it starts (a value the user set stays).
    setenv("SDL_VIDEO_X11_WMCLASS", WindowClass, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", WindowClass, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Engine::Log::Error(std::string("no display to open the window on: ") + SDL_GetError());
        return 1;
    }
    Sdl sdl;
    Engine::PlayerSettings& settings = Engine::PlayerSettings::Current();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int openW = options.width, openH = options.height;
    int openX = SDL_WINDOWPOS_CENTERED, openY = SDL_WINDOWPOS_CENTERED;
    bool startFullscreen = options.fullscreen.value_or(false);
    if (options.playerSettings) {
        startFullscreen = options.fullscreen.value_or(settings.fullscreen);
        if (settings.window != Engine::WindowPlace{}) {
            openW = settings.window.width;
            openH = settings.window.height;
            if (settings.window.x && settings.window.y && OnSomeDisplay(*settings.window.x, *settings.window.y)) {
                openX = *settings.window.x;
                openY = *settings.window.y;
            }
        } else {
            // A new player's window: the canvas at the display's scale, as the desktop draws text.
            SDL_Rect usable{};
            SDL_GetDisplayUsableBounds(0, &usable);
            FirstWindowSize(DisplayScale(DesktopDotsPerInch()), usable.w, usable.h, openW, openH);
        }
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    sdl.window = SDL_CreateWindow("Ravelo Parking", openX, openY, openW, openH, flags);
    if (!sdl.window) {
        Engine::Log::Error(std::string("the window does not open: ") + SDL_GetError());
        return 1;
    }
    sdl.gl = SDL_GL_CreateContext(sdl.window);
    if (!sdl.gl) {
        Engine::Log::Error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        return 1;
    }
    SetWindowIcon(sdl.window);
    g_window = sdl.window;
    // The picture's pace: the options' for tests and scripts, the player's settings otherwise,
    // followed as they change.
    bool vsync = options.playerSettings ? settings.vsync : options.vsync;
    int frameCap = options.playerSettings ? settings.frameCap : 0;
    auto framePeriodFor = [&] {
        const double display = vsync ? FramePeriod(sdl.window) : 0;
        return std::max(display, frameCap > 0 ? 1.0 / frameCap : 0.0);
    };
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    double framePeriod = framePeriodFor();

    // GL objects live inside this scope so they go before the context does.
    int status = 0;
    {
        SceneRenderer scene3d;
        ImageEffects effects;
        UiPainter painter;
        if (!scene3d.Init() || !effects.Init() || !painter.Init()) return 1;
        // The 3D picture at the window's size, or smaller.
        PictureTarget full, smaller;
        auto scaleWanted = [&] {
            if (options.renderScale > 0) return std::clamp(options.renderScale, 0.5f, 1.f);
            return options.playerSettings ? settings.renderScale : 0.f;
        };
        float scaleShare = scaleWanted();
        auto scale = std::make_unique<RenderScale>(scaleShare, framePeriod > 0 ? framePeriod : 1.0 / 60);
        g_scale = scale.get();
        g_renderer = &scene3d;
        int generation = runtime.SceneGeneration();
        const bool software = Gl::DrawsInSoftware();
        AudioDevice audio;
        Engine::AudioOut* previousAudio = Engine::AudioOut::Current();
        Engine::AudioOut::Install(&audio);

        TransitionCover cover;
        DeviceFeed devices;
        Notice notice;
        g_notice = &notice;
        int width = options.width, height = options.height;
        bool drawn = false;
        runtime.onDraw = [&] {
            Engine::Scene* scene = runtime.ActiveScene();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
            if (!scene) return;
            const float share = scale->Current();
            const int w = std::max(1, int(std::lround(float(width) * share)));
            const int h = std::max(1, int(std::lround(float(height) * share)));
            if (share >= 1 && software && !effects.AnyOn(*scene)) {
                // Nothing reads the picture back: it is drawn where it is shown.
                full.Release();
                smaller.Release();
                scene3d.Draw(*scene, width, height);
            } else {
                PictureTarget& picture = share < 1 ? smaller : full;
                (share < 1 ? full : smaller).Release();
                picture.Fit(w, h);
                picture.Bind();
                scene3d.Draw(*scene, w, h);
                if (picture.Picture()) {
                    // Copied (or scaled up) into the window with the effects added, in one pass.
                    effects.DrawScaled(*scene, picture.Framebuffer(), picture.Picture(), w, h, 0, width, height);
                } else {
                    effects.Draw(*scene, picture.Framebuffer(), picture.Picture(), w, h);
                    picture.CopyInto(0, width, height);
                    glBindFramebuffer(GL_FRAMEBUFFER, 0);
                    glViewport(0, 0, width, height);
                }
            }
            // The inset views and the UI at the window's own size.
            scene3d.DrawInsets(*scene, width, height);
            painter.Begin(width, height);
            DrawUi(*scene, painter);
            cover.Draw(*scene, runtime.SceneGeneration(), Engine::Time::RealNow(), painter);
            for (auto& overlay : Overlays()) overlay(*scene, painter);
            notice.Draw(painter, Engine::Time::RealNow());
            painter.End();
            drawn = true;
        };

        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 start = SDL_GetPerformanceCounter();
        Uint64 last = start;
        double deadline = double(start) / frequency;
        bool first = true, running = true;
        // Where the window stood when it opened: only a window the player moved or resized is
        // remembered.
        const Engine::WindowPlace opened = PlaceOf(sdl.window);
        Engine::WindowPlace windowed = opened;
        bool fullscreen = false, unfocused = false, pauseForFocus = false, enterTaken = false;
        auto focusPause = [&] { return options.focusPause && settings.pauseOnFocusLoss; };
        // Borderless full screen: the window without its frame over the whole of its display, at
        // the desktop's resolution (no change of mode). Done by hand, not through the window
        // manager's full-screen state, which a desktop without a manager (a kiosk, Xvfb) never
        // applies; a manager takes a frameless window the size of the screen as full screen.
        auto setFullscreen = [&](bool on, bool remember) {
            if (on == fullscreen) return;
            SDL_Rect screen{};
            if (on && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(sdl.window)), &screen) != 0) {
                Engine::Log::Warning(std::string("full screen cannot be switched: ") + SDL_GetError());
                return;
            }
            if (on) windowed = PlaceOf(sdl.window);
            fullscreen = on;
            SDL_SetWindowBordered(sdl.window, on ? SDL_FALSE : SDL_TRUE);
            SDL_SetWindowResizable(sdl.window, on ? SDL_FALSE : SDL_TRUE);
            if (on) {
                SDL_SetWindowPosition(sdl.window, screen.x, screen.y);
                SDL_SetWindowSize(sdl.window, screen.w, screen.h);
                SDL_RaiseWindow(sdl.window);
            } else {
                // Back in a window, at the size and place it had.
                SDL_SetWindowSize(sdl.window, windowed.width, windowed.height);
                if (windowed.x && windowed.y) SDL_SetWindowPosition(sdl.window, *windowed.x, *windowed.y);
            }
            g_fullscreen = on;
            if (remember && options.playerSettings) {
                settings.fullscreen = on;
                Engine::PlayerSettings::Save();
            }
        };
        setFullscreen(startFullscreen, false);
        while (running) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            bool shoot = false;
            SDL_Event e;
            int winW = 1, winH = 1;
            SDL_GetWindowSize(sdl.window, &winW, &winH);
            while (SDL_PollEvent(&e)) {
                if (devices.Take(e, winW, winH)) continue;
                switch (e.type) {
                    case SDL_QUIT: running = false; break;
                    case SDL_KEYDOWN:
                    case SDL_KEYUP: {
                        const bool down = e.type == SDL_KEYDOWN;
                        const SDL_Scancode code = e.key.keysym.scancode;
                        // Alt+Enter switches full screen; that Enter never reaches the game.
                        if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) {
                            if (down && (e.key.keysym.mod & KMOD_ALT)) {
                                if (!e.key.repeat) setFullscreen(!fullscreen, true);
                                enterTaken = true;
                                break;
                            }
                            if (enterTaken) {
                                enterTaken = down;
                                break;
                            }
                        }
                        Engine::Key k;
                        if (e.key.repeat || !KeyOf(code, k)) break;
                        Engine::Input::FeedKey(k, down);
                        if (!down || Engine::KeyBindings::Capturing()) break;
                        const Engine::KeyBindings& keys = Engine::KeyBindings::Current();
                        if (keys.Bound(Engine::Action::Screenshot, k)) shoot = true;
                        if (keys.Bound(Engine::Action::FullScreen, k)) setFullscreen(!fullscreen, true);
                        if (keys.Bound(Engine::Action::Mute, k)) {
                            settings.muted = !settings.muted;
                            Engine::PlayerSettings::Save();
                            notice.Show(settings.muted ? std::string("Sound off (") + Engine::KeyLabel(k) + " turns it on)"
                                                       : std::string("Sound on"),
                                        Engine::Time::RealNow());
                        }
                        break;
                    }
                    case SDL_MOUSEBUTTONDOWN:
                    case SDL_MOUSEBUTTONUP:
                        if (e.button.button != SDL_BUTTON_LEFT) break;
                        Engine::Input::FeedPointer(ToScreen(e.button.x, e.button.y, winH));
                        // A press made up from a finger presses buttons; the finger is a touch already.
                        Engine::Input::FeedButton(e.type == SDL_MOUSEBUTTONDOWN, e.button.which == SDL_TOUCH_MOUSEID);
                        break;
                    case SDL_MOUSEMOTION:
                        Engine::Input::FeedPointer(ToScreen(e.motion.x, e.motion.y, winH));
                        break;
                    case SDL_MOUSEWHEEL:
                        Engine::Input::FeedScroll({e.wheel.preciseX, e.wheel.preciseY});
                        break;
                    case SDL_WINDOWEVENT:
                        switch (e.window.event) {
                            case SDL_WINDOWEVENT_FOCUS_LOST:
                            case SDL_WINDOWEVENT_MINIMIZED:
                                Engine::Input::ReleaseKeys();
                                if (focusPause() && !unfocused) pauseForFocus = true;
                                unfocused = focusPause();
                                break;
                            case SDL_WINDOWEVENT_FOCUS_GAINED:
                            case SDL_WINDOWEVENT_RESTORED:
                                // The leave window stays open: the player resumes when ready.
                                unfocused = pauseForFocus = false;
                                break;
                            case SDL_WINDOWEVENT_MOVED:
                            case SDL_WINDOWEVENT_SIZE_CHANGED:
                                if (!fullscreen && !(SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_MAXIMIZED))
                                    windowed = PlaceOf(sdl.window);
                                break;
                            default: break;
                        }
                        break;
                    default: break;
                }
            }
            Engine::Input::SetScreenSize({float(winW), float(winH)});
            SDL_GL_GetDrawableSize(sdl.window, &width, &height);
            // A window left in a level or free drive opens the leave window, as its pause button
            // does; in the garage, whose timers run on real time, nothing stops.
            if (pauseForFocus) {
                pauseForFocus = false;
                if (Engine::Scene* scene = runtime.ActiveScene(); scene && !Engine::UiFocus::Covered())
                    Engine::ClickPauseButton(*scene);
            }
            if (unfocused) audio.SetGains(0, 0);
            else audio.SetGains(settings.EffectsGain(), settings.AmbientGain());
            if (options.playerSettings) {
                if (settings.fullscreen != fullscreen) setFullscreen(settings.fullscreen, true);
                if (settings.vsync != vsync || settings.frameCap != frameCap) {
                    vsync = settings.vsync;
                    frameCap = settings.frameCap;
                    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
                    framePeriod = framePeriodFor();
                    deadline = double(SDL_GetPerformanceCounter()) / frequency;
                }
                if (scaleWanted() != scaleShare) {
                    scaleShare = scaleWanted();
                    scale = std::make_unique<RenderScale>(scaleShare, framePeriod > 0 ? framePeriod : 1.0 / 60);
                    g_scale = scale.get();
                }
            }

            Uint64 now = SDL_GetPerformanceCounter();
            double dt = first ? Engine::Time::FixedStep : double(now - last) / frequency;
            last = now;
            first = false;
            drawn = false;
            if (options.frame) options.frame(dt);
            else runtime.Frame(dt);
            devices.AfterFrame();
            if (Engine::Scene* scene = runtime.ActiveScene())
                for (auto* source : PartsOf(*scene).sounds)
                    if (source->clip && source->IsPlaying()) audio.FollowPitch(source, source->clip->pitch);
            if (!drawn) {
                glBindFramebuffer(GL_FRAMEBUFFER, 0);
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            g_width = width;
            g_height = height;

            // Pictures and the per-frame hook come before the swap, while the frame is whole in
            // the back buffer. They are the tools' time (a script's commands, its screenshots),
            // not the game's: the next frame's delta and the frame's work leave them out, so a
            // slow picture neither makes the car drive on unseen nor shrinks the 3D picture.
            const Uint64 beforeTools = SDL_GetPerformanceCounter();
            if (shoot) {
                bool saved = false;
                const std::string said = SaveScreenshotFile(width, height, saved);
                if (saved) {
                    Engine::Log::Info("screenshot " + said);
                    notice.Show("Screenshot saved: " + said, Engine::Time::RealNow());
                } else {
                    Engine::Log::Warning("the screenshot is not saved: " + said);
                    notice.Show("Screenshot not saved: " + said, Engine::Time::RealNow());
                }
            }
            double elapsed = double(SDL_GetPerformanceCounter() - start) / frequency;
            bool timeUp = options.seconds >= 0 ? elapsed >= options.seconds : !options.screenshot.empty();
            if (timeUp) {
                if (!options.screenshot.empty() && !SaveFrame(options.screenshot, width, height)) {
                    Engine::Log::Warning("the screenshot " + options.screenshot + " cannot be written");
                    status = 1;
                }
                running = false;
            }
            if (perFrame && !perFrame()) running = false;
            const Uint64 beforeSwap = SDL_GetPerformanceCounter();
            last += beforeSwap - beforeTools;
            SDL_GL_SwapWindow(sdl.window);
            // The frame's work, the tools and waits for the display left out; a new scene starts over.
            const Uint64 work = (beforeTools - frameStart) + (SDL_GetPerformanceCounter() - beforeSwap);
            if (runtime.SceneGeneration() != generation) {
                generation = runtime.SceneGeneration();
                scale->Restart();
            } else {
                scale->Frame(double(work) / frequency);
            }
            if (framePeriod > 0) HoldToRate(deadline, framePeriod, frequency);
            if (Engine::Platform::QuitRequested()) running = false;
        }

        runtime.onDraw = nullptr;
        Engine::AudioOut::Install(previousAudio);
        if (!fullscreen) windowed = PlaceOf(sdl.window);
        if (options.playerSettings && windowed != opened && windowed != settings.window) {
            settings.window = windowed;
            Engine::PlayerSettings::Save();
        }
        g_width = g_height = 0;
        g_scale = nullptr;
        g_renderer = nullptr;
        g_window = nullptr;
        g_notice = nullptr;
        g_fullscreen = false;
    }
    return status;
}

FrameFigures LastFrameFigures() {
    if (!g_scale || !g_renderer) return {};
    const auto& stats = g_renderer->LastStats();
    return {g_scale->Current(), stats.drawCalls, stats.triangles, stats.shadowDrawCalls, stats.shadowTriangles,
            stats.staticShadowDraws};
}

WindowState CurrentWindow() {
    if (!g_window) return {};
    WindowState s;
    s.fullscreen = g_fullscreen;
    SDL_GetWindowSize(g_window, &s.width, &s.height);
    SDL_GL_GetDrawableSize(g_window, &s.pixelsW, &s.pixelsH);
    return s;
}

std::string CurrentNotice() { return g_notice ? g_notice->Text(Engine::Time::RealNow()) : std::string(); }

bool SaveScreenshot(const std::string& path) { return g_width > 0 && SaveFrame(path, g_width, g_height); }

}  // namespace View
