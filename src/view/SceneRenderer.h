#pragma once
// Draws the 3D part of the live scene from its camera: sky, ground, meshes with their materials'
// colours and procedural surfaces under one sun that casts shadows, fog, projector glows and
// particle bursts. docs/rendering.md gives the contract for the scenes' builders.
//
// Primitives fit the unit cube centred on their object and are scaled by its lossy scale: the box
// is 1 m on each side, the cylinder 1 m across and 1 m tall along y, the sphere 1 m across, the
// plane 1 m square in x-z facing up. Custom meshes are drawn as their triangles say.
//
// Speed: static meshes are merged per material and per square of the ground once (and again when
// the set of shown static meshes changes), meshes of one shape and material are drawn as
// instances, and what lies outside the camera's view (or the sun's shadow box) is not drawn.
#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "view/Gl.h"

namespace View {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init();
    // Draws the scene into the bound framebuffer of width x height pixels. Without a shown
    // camera the screen is cleared to a dark backdrop (UI-only scenes).
    void Draw(Engine::Scene& scene, int width, int height);
    // Draws the shown inset cameras (a mirror) into their parts of the bound framebuffer of width
    // x height pixels, over what is there: after the image effects, before the UI.
    void DrawInsets(Engine::Scene& scene, int width, int height);

    // One picture of the scene: the eye, its lens and the part of the target it fills.
    struct View {
        Engine::Vec3 eye{0}, forward{0, 0, 1}, up{0, 1, 0};
        float fieldOfView = 60, nearPlane = 0.3f, farPlane = 1000;  // degrees, metres
        Engine::Color background{0, 0, 0, 1};
        float daylight = 1;  // the camera's: below 1 the lamps light the dark
        int x = 0, y = 0, width = 0, height = 0;  // pixels of the target, from its lower left
        bool mirrored = false;                     // left and right swapped
        bool inset = false;                        // small and cheap: no shadows, a shorter reach
    };
    // A camera's view for a target of width x height pixels, in its part of the target.
    static View ViewOf(const Engine::Camera& cam, int width, int height);

    // The camera that draws: the highest depth among the shown, enabled full-screen cameras.
    static Engine::Camera* ActiveCamera(Engine::Scene& scene);
    // The camera's view and projection for a picture of width x height pixels.
    static glm::mat4 ViewProjection(const Engine::Camera& cam, int width, int height);
    static glm::mat4 ViewProjection(const View& view);
    // The sky's colour straight up and at the horizon, from the camera's background (and, at
    // night, a horizon as dark as the daylight leaves it).
    struct Sky {
        Engine::Vec3 top, horizon;
    };
    static Sky SkyColours(const Engine::Camera& cam) { return SkyColours(cam.background, cam.daylight); }
    static Sky SkyColours(Engine::Color background, float daylight = 1);
    // Towards the sun, the scene's one directional light.
    static Engine::Vec3 SunDirection();

    // The sun's shadow map: texels a side, and how far from the camera shadows reach.
    static constexpr int ShadowTexels = 768;
    static constexpr float ShadowDistance = 50;
    // The share of its side by which the sun's box is made larger than what the camera sees, so
    // that it stays put, and the static casters' depth can be kept, while the camera moves.
    static constexpr float ShadowMargin = 0.12f;
    // How far the camera sees: the fog is whole there and nothing farther is drawn.
    static constexpr float ViewDistance = 180;
    // How far an inset sees: it is small, and what lies far is a few pixels in it.
    static constexpr float InsetViewDistance = 50;
    // Static things smaller than DetailSize metres every way are drawn up to DetailDistance from the
    // camera only: farther they are a few pixels deep in the fog.
    static constexpr float DetailSize = 6;
    static constexpr float DetailDistance = 130;
    // In an inset a small thing farther than this is a pixel or two.
    static constexpr float InsetDetailDistance = 30;
    // The side of the squares of ground static meshes are merged in, metres.
    static constexpr float MergeCell = 32;

    // A renderer on the processor draws a frame's triangles only when they are handed over, with
    // the game's thread waiting at the end of the frame: handed over after the sun's map and then
    // every FlushTriangles, when its drawing threads are done with the last part, they work while
    // the rest is still being set up, and no parts wait in a queue (each costs it memory).
    static constexpr int FlushTriangles = 6000;

    // What the last frame drew, for the benchmark and tests.
    struct Stats {
        int drawCalls = 0, shadowDrawCalls = 0;
        int triangles = 0, shadowTriangles = 0;  // handed to the driver
        // Over the renderer's life: static meshes merged, and the static casters' shadow drawn.
        int merges = 0, staticShadowDraws = 0;
    };
    const Stats& LastStats() const;

private:
    void DrawView(Engine::Scene& scene, const View& v);
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace View
