#pragma once
// The camera's image effects, drawn over the finished 3D picture and under the UI: bloom (bright
// parts glow) and sun shafts (light streaming from the sun over what stands before the sky).
// Each is drawn while its component is shown and enabled on the camera that draws. Both work at a
// quarter of the picture's width and height and are added onto the picture in one last pass, so
// a software renderer pays little for them; with neither on nothing is drawn at all.
#include "platform/engine/Scene.h"
#include "view/Gl.h"

namespace View {

class ImageEffects {
public:
    ImageEffects() = default;
    ~ImageEffects();
    ImageEffects(const ImageEffects&) = delete;
    ImageEffects& operator=(const ImageEffects&) = delete;

    bool Init();
    // Adds the drawing camera's effects onto the picture in `framebuffer` (width x height pixels,
    // possibly multisampled) and leaves that framebuffer bound with the full viewport.
    void Draw(Engine::Scene& scene, GLuint framebuffer, int width, int height);

private:
    struct Target {
        GLuint fbo = 0, texture = 0;
    };
    void Fit(int width, int height);
    void Release();
    void Pass(const Target& into, GLuint program, GLuint source) const;

    GLuint _bright = 0, _blur = 0, _skyMask = 0, _rays = 0, _combine = 0;
    GLuint _vao = 0;
    Target _picture;                          // a plain copy of the picture, full size
    Target _glowA, _glowB, _raysA, _raysB;    // quarter size
    int _w = 0, _h = 0, _qw = 0, _qh = 0;
};

}  // namespace View
