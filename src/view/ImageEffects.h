#pragma once
// The camera's image effects, drawn over the finished 3D picture and under the UI: bloom (bright
// parts glow) and sun shafts (light streaming from the sun over what stands before the sky).
// Each is drawn while its component is shown and enabled on the camera that draws. Both work at a
// quarter of the picture's width and height and are added onto the picture in one last pass, so
// a software renderer pays little for them; with neither on nothing is drawn at all.
#include <initializer_list>
#include <string>
#include <utility>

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
    // Whether the drawing camera has an effect on: the picture is then read back.
    bool AnyOn(Engine::Scene& scene) const;
    // Adds the drawing camera's effects onto the picture in `framebuffer` (width x height pixels)
    // and leaves that framebuffer bound with the full viewport. `picture` is the texture the
    // framebuffer draws into, or 0 when it cannot be read as one (a multisampled target): the
    // picture is then copied first.
    void Draw(Engine::Scene& scene, GLuint framebuffer, GLuint picture, int width, int height);
    // Draws the picture texture of pictureWidth x pictureHeight pixels (in pictureFbo) as it is,
    // or scaled and filtered, over the whole of `framebuffer`'s width x height with the drawing camera's
    // effects added, in one pass; leaves that framebuffer bound with the full viewport.
    void DrawScaled(Engine::Scene& scene, GLuint pictureFbo, GLuint picture, int pictureWidth, int pictureHeight,
                    GLuint framebuffer, int width, int height);

private:
    // How strongly the spread glow and shafts are added; both 0 when neither is on.
    struct Strengths {
        float glow = 0, rays = 0;
        bool Any() const { return glow > 0 || rays > 0; }
    };
    // Spreads the effects that are on into _stages[0] from the picture; nothing when none is.
    Strengths Spread(Engine::Scene& scene, GLuint framebuffer, GLuint picture, int width, int height);
    // A framebuffer and its texture: the glow in rgb, the shafts' light in alpha.
    struct Stage {
        GLuint fbo = 0, texture = 0;
    };
    void Fit(int width, int height, bool needsCopy);
    void Release();
    void Pass(GLuint into, GLuint source) const;
    // A program built the first time it is asked for (a software renderer holds a megabyte or
    // more for each), its samplers on their texture units; 0 once any failed to build.
    GLuint Built(GLuint& program, const char* what, const std::string& fragment,
                 std::initializer_list<std::pair<const char*, int>> samplers);
    // The first two passes for a set of effects (0 glow, 1 shafts, 2 both), and the last.
    GLuint Sources(int set);
    GLuint Spreader(int set);
    GLuint Compose(bool effects);

    // The first two passes for glow alone, shafts alone and both.
    GLuint _sources[3] = {}, _spread[3] = {}, _combine = 0;
    GLuint _compose[2] = {};  // the scaled picture alone, and with the effects
    GLuint _vao = 0;
    bool _broken = false;
    Stage _copy;       // a plain copy of a picture that cannot be read, full size
    Stage _stages[2];  // quarter size, drawn into by turns
    int _w = 0, _h = 0, _qw = 0, _qh = 0;
};

}  // namespace View
