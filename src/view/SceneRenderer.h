#pragma once
// Draws the 3D part of the live scene from its camera: sky, ground, primitive meshes with their
// materials' main colours under one directional light, projector glows and particle bursts.
//
// Primitives fit the unit cube centred on their object and are scaled by its lossy scale: the box
// is 1 m on each side, the cylinder 1 m across and 1 m tall along y, the sphere 1 m across, the
// plane 1 m square in x-z facing up.
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "view/Gl.h"

namespace View {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init();
    // Draws the scene into the bound framebuffer of width x height pixels. Without a shown
    // camera the screen is cleared to a dark backdrop (UI-only scenes).
    void Draw(Engine::Scene& scene, int width, int height);

    // The camera that draws: the highest depth among the shown, enabled cameras.
    static Engine::Camera* ActiveCamera(Engine::Scene& scene);
    // The camera's view and projection for a picture of width x height pixels.
    static glm::mat4 ViewProjection(const Engine::Camera& cam, int width, int height);
    // The sky's colour straight up and at the horizon, from the camera's background.
    struct Sky {
        Engine::Vec3 top, horizon;
    };
    static Sky SkyColours(const Engine::Camera& cam);
    // Towards the sun, the scene's one directional light.
    static Engine::Vec3 SunDirection();

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    enum Mode { Lit = 0, Emissive = 1, Ground = 2, Glow = 3 };

    Mesh Upload(const std::vector<float>& vertices);
    void DrawMesh(const Mesh& m, const glm::mat4& model, const Engine::Color& c, Mode mode);

    GLuint _meshProgram = 0, _skyProgram = 0;
    GLuint _skyVao = 0;
    Mesh _box, _cylinder, _sphere, _plane;
    // Uniform locations of the mesh program.
    GLint _uViewProj = -1, _uModel = -1, _uNormal = -1, _uColor = -1, _uMode = -1, _uCamPos = -1, _uFog = -1,
          _uLight = -1;
    GLint _uSkyInv = -1, _uSkyCam = -1, _uSkyTop = -1, _uSkyHorizon = -1;
};

}  // namespace View
