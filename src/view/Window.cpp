#include "view/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Platform.h"
#include "platform/engine/Ui.h"
#include "platform/engine/UiButton.h"
#include "view/AudioDevice.h"
#include "view/Gl.h"
#include "view/ImageEffects.h"
#include "view/InputFeed.h"
#include "view/Overlays.h"
#include "view/SceneParts.h"
#include "view/SceneRenderer.h"
#include "view/Screenshot.h"
#include "view/TransitionCover.h"
#include "view/UiDrawing.h"
#include "view/UiPainter.h"

namespace View {

namespace {

// Frames are drawn into an off-screen target with four samples a pixel (smooth edges) on a GPU, resolved
// into a plain one and copied to the window, so the last frame can still be read for a
// screenshot after the window's buffers were swapped.
class FrameTarget {
public:
    ~FrameTarget() { Release(); }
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
            // One sample a pixel: the picture is a texture the image effects read as it is.
            _picture = Gl::PictureTexture(w, h);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _picture, 0);
        } else {
            glGenRenderbuffers(1, &_color);
            glBindRenderbuffer(GL_RENDERBUFFER, _color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        }
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        glGenFramebuffers(1, &_resolvedFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolvedFbo);
        glGenRenderbuffers(1, &_resolved);
        glBindRenderbuffer(GL_RENDERBUFFER, _resolved);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolved);
    }
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _fbo); }
    GLuint Framebuffer() const { return _fbo; }
    // The texture the frame is drawn into; 0 when it has several samples a pixel.
    GLuint Picture() const { return _picture; }
    // Resolves the samples and copies the frame to the window. A picture of one sample a pixel
    // is copied straight: a software renderer pays for every full-size copy.
    void Present() const {
        if (_picture) {
            Copy(_fbo, 0);
        } else {
            Copy(_fbo, _resolvedFbo);
            Copy(_resolvedFbo, 0);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    bool Save(const std::string& path) const {
        if (!_resolvedFbo) return false;
        std::vector<unsigned char> pixels(std::size_t(_w) * _h * 4);
        // The picture itself when it has one sample a pixel, else its resolved copy.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _picture ? _fbo : _resolvedFbo);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, _w, _h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        return WritePng(path, _w, _h, pixels);
    }

private:
    void Copy(GLuint from, GLuint to) const {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, _w, _h, 0, 0, _w, _h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    void Release() {
        if (!_fbo) return;
        glDeleteFramebuffers(1, &_fbo);
        glDeleteFramebuffers(1, &_resolvedFbo);
        glDeleteRenderbuffers(1, &_color);
        glDeleteTextures(1, &_picture);
        glDeleteRenderbuffers(1, &_depth);
        glDeleteRenderbuffers(1, &_resolved);
        _fbo = _resolvedFbo = _color = _picture = _depth = _resolved = 0;
    }
    GLuint _fbo = 0, _color = 0, _picture = 0, _depth = 0;
    GLuint _resolvedFbo = 0, _resolved = 0;
    int _w = 0, _h = 0;
};

// The open window, while RunWindow runs.
FrameTarget* g_target = nullptr;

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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Engine::Log::Warning(std::string("no display to open the window on: ") + SDL_GetError());
        return 1;
    }
    Sdl sdl;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl.window = SDL_CreateWindow("Ravelo Parking", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!sdl.window) {
        Engine::Log::Warning(std::string("the window does not open: ") + SDL_GetError());
        return 1;
    }
    sdl.gl = SDL_GL_CreateContext(sdl.window);
    if (!sdl.gl) {
        Engine::Log::Warning(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    const double framePeriod = options.vsync ? FramePeriod(sdl.window) : 0;

    // GL objects live inside this scope so they go before the context does.
    int status = 0;
    {
        SceneRenderer scene3d;
        ImageEffects effects;
        UiPainter painter;
        if (!scene3d.Init() || !effects.Init() || !painter.Init()) return 1;
        FrameTarget target;
        g_target = &target;
        AudioDevice audio;
        Engine::AudioOut* previousAudio = Engine::AudioOut::Current();
        Engine::AudioOut::Install(&audio);

        TransitionCover cover;
        DeviceFeed devices;
        int width = options.width, height = options.height;
        bool drawn = false;
        runtime.onDraw = [&] {
            Engine::Scene* scene = runtime.ActiveScene();
            target.Fit(width, height);
            target.Bind();
            if (!scene) return;
            scene3d.Draw(*scene, width, height);
            effects.Draw(*scene, target.Framebuffer(), target.Picture(), width, height);
            scene3d.DrawInsets(*scene, width, height);
            painter.Begin(width, height);
            DrawUi(*scene, painter);
            cover.Draw(*scene, runtime.SceneGeneration(), Engine::Time::RealNow(), painter);
            for (auto& overlay : Overlays()) overlay(*scene, painter);
            painter.End();
            drawn = true;
        };

        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 start = SDL_GetPerformanceCounter();
        Uint64 last = start;
        double deadline = double(start) / frequency;
        bool first = true, running = true;
        while (running) {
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
                        Engine::Key k;
                        if (e.key.repeat || !KeyOf(e.key.keysym.scancode, k)) break;
                        bool down = e.type == SDL_KEYDOWN;
                        Engine::Input::FeedKey(k, down);
                        if (down && k == Engine::Key::F12) shoot = true;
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
                        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::Input::ReleaseKeys();
                        break;
                    default: break;
                }
            }
            Engine::Input::SetScreenSize({float(winW), float(winH)});
            SDL_GL_GetDrawableSize(sdl.window, &width, &height);

            Uint64 now = SDL_GetPerformanceCounter();
            double dt = first ? Engine::Time::FixedStep : double(now - last) / frequency;
            last = now;
            first = false;
            drawn = false;
            runtime.Frame(dt);
            devices.AfterFrame();
            if (Engine::Scene* scene = runtime.ActiveScene())
                for (auto* source : PartsOf(*scene).sounds)
                    if (source->clip && source->IsPlaying()) audio.FollowPitch(source, source->clip->pitch);
            if (!drawn) {
                target.Fit(width, height);
                target.Bind();
                glClearColor(0, 0, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            target.Present();

            if (shoot) {
                std::string name = TimestampedScreenshotName();
                if (target.Save(name))
                    Engine::Log::Info("screenshot " + name);
                else
                    Engine::Log::Warning("the screenshot " + name + " cannot be written");
            }
            double elapsed = double(SDL_GetPerformanceCounter() - start) / frequency;
            bool timeUp = options.seconds >= 0 ? elapsed >= options.seconds : !options.screenshot.empty();
            if (timeUp) {
                if (!options.screenshot.empty() && !target.Save(options.screenshot)) {
                    Engine::Log::Warning("the screenshot " + options.screenshot + " cannot be written");
                    status = 1;
                }
                running = false;
            }
            SDL_GL_SwapWindow(sdl.window);
            if (framePeriod > 0) HoldToRate(deadline, framePeriod, frequency);
            if (perFrame && !perFrame()) running = false;
            if (Engine::Platform::QuitRequested()) running = false;
        }

        runtime.onDraw = nullptr;
        Engine::AudioOut::Install(previousAudio);
        g_target = nullptr;
    }
    return status;
}

bool SaveScreenshot(const std::string& path) { return g_target && g_target->Save(path); }

}  // namespace View
