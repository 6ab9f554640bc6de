// The renderer in a window on an Xvfb server of the test's own: the sun's shadows, painted lines
// on the road, custom meshes and lamps, read back from screenshots at known world points.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "platform/engine/Camera.h"
#include "platform/engine/Lamp.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "WindowPictures.h"
#include "view/SceneRenderer.h"

namespace {

using namespace Engine;

constexpr int Width = 1280, Height = 720;

struct Frame : TestPictures::Picture {
    glm::mat4 viewProj{1};

    // Where a world point lands on the picture, from the top left.
    glm::ivec2 Spot(Vec3 world) const {
        glm::vec4 c = viewProj * glm::vec4(world, 1);
        return {int((c.x / c.w * 0.5f + 0.5f) * float(width)), int((0.5f - c.y / c.w * 0.5f) * float(height))};
    }
    // The mean brightness of the 9 x 9 pixels round a world point.
    float LumaAt(Vec3 world) const {
        glm::ivec2 p = Spot(world);
        return Mean(p.x - 4, p.y - 4, p.x + 5, p.y + 5);
    }
};

class SceneRendering : public TestPictures::WindowShots {
protected:
    // The third frame of the scene, its camera placed at `eye` looking at `target`, the 3D
    // picture drawn at renderScale of the window's size.
    Frame Shoot(Vec3 eye, Vec3 target, const std::function<void(Scene&)>& build, float renderScale = 1) {
        Runtime runtime;
        glm::mat4 viewProj{1};
        runtime.RegisterScene("Shot", [&](Scene& s) {
            auto& cam = s.CreateObject("Camera");
            auto& lens = cam.Add<Camera>();
            cam.GetTransform().SetPosition(eye);
            cam.GetTransform().LookAt(target);
            build(s);
            viewProj = View::SceneRenderer::ViewProjection(lens, Width, Height);
        });
        runtime.Start("Shot");
        Frame f;
        static_cast<TestPictures::Picture&>(f) = ThirdFrame(runtime, renderScale);
        f.viewProj = viewProj;
        return f;
    }
};

MaterialPtr Surfaced(Color c, Surface surface) {
    auto m = MakeMaterial("m", c);
    m->surface = surface;
    return m;
}

SceneObject& Piece(Scene& s, Primitive shape, Vec3 at, Vec3 size, MaterialPtr m, bool isStatic) {
    auto& o = s.CreateObject("Piece");
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(size);
    o.Add<MeshHolder>(shape).isStatic = isStatic;
    o.Add<MeshRenderer>(std::move(m));
    return o;
}

// Whether the ray from a ground point towards the sun passes through the box.
bool InShadowOf(Vec3 ground, Vec3 centre, Vec3 size) {
    const Vec3 sun = View::SceneRenderer::SunDirection();
    for (float t = 0; t < 60; t += 0.05f) {
        Vec3 p = ground + sun * t - centre;
        if (std::abs(p.x) < size.x / 2 && std::abs(p.y) < size.y / 2 && std::abs(p.z) < size.z / 2) return true;
    }
    return false;
}

TEST_F(SceneRendering, BuildingsAndMovingThingsCastShadowsOnTheSunsFarSide) {
    // A static building and, 16 m off, a box that is not static (a car's place in the world).
    const Vec3 house{0, 6, 0}, houseSize{8, 12, 8}, crate{16, 1, 0}, crateSize{3, 2, 3};
    auto ground = Surfaced({0.6f, 0.6f, 0.6f, 1}, Surface::Plain);
    // Seen from the side the shadows fall to, so the building hides none of its own.
    Frame f = Shoot({-24, 40, 28}, {4, 0, 0}, [&](Scene& s) {
        Piece(s, Primitive::Plane, {0, 0, 0}, {120, 1, 120}, ground, true);
        Piece(s, Primitive::Box, house, houseSize, Surfaced({0.7f, 0.5f, 0.4f, 1}, Surface::Brick), true);
        Piece(s, Primitive::Box, crate, crateSize, MakeMaterial("crate", {0.2f, 0.4f, 0.8f, 1}), false);
    });
    ASSERT_EQ(f.width, Width);

    struct Case {
        const char* what;
        Vec3 shaded, lit;  // ground points behind the object from the sun, and beside it in the sun
        Vec3 centre, size;
    } cases[] = {
        {"building", {-5.5f, 0, 5}, {-5.5f, 0, -6}, house, houseSize},
        {"moving box", {15, 0, 2.2f}, {15, 0, -3}, crate, crateSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(InShadowOf(c.shaded, c.centre, c.size));
        ASSERT_FALSE(InShadowOf(c.lit, c.centre, c.size));
        const float shaded = f.LumaAt(c.shaded), lit = f.LumaAt(c.lit);
        // Both spots show the grey ground, not the object in front of it.
        for (Vec3 p : {c.shaded, c.lit}) {
            const unsigned char* px = f.Pixel(f.Spot(p).x, f.Spot(p).y);
            EXPECT_LT(std::abs(int(px[0]) - int(px[2])), 30) << "grey at " << p.x << ", " << p.z;
        }
        EXPECT_GT(lit, 60) << "the sunlit ground is not dark";
        EXPECT_LT(shaded, lit * 0.75f) << "the ground in the shadow is clearly darker";
    }
    // The lit side of the ground far from both is as bright as beside them: no stray shadows.
    EXPECT_NEAR(f.LumaAt({-14, 0, -4}), f.LumaAt({-5.5f, 0, -6}), 8);
}

// Faces turned away from the eye are left out: a box shows its outside, whether its scale
// mirrors it or not and whether it is merged or drawn as an instance. Seen from inside (its outer
// faces wrongly left out) the top would be the inner bottom, in the shadow of the top.
TEST_F(SceneRendering, BoxesShowTheirOutsideMirroredOrNot) {
    auto ground = Surfaced({0.6f, 0.6f, 0.6f, 1}, Surface::Plain);
    const Vec3 size{2, 2, 2}, mirrored{-2, 2, 2};
    Frame f = Shoot({0, 9, -9}, {0, 0, 0}, [&](Scene& s) {
        Piece(s, Primitive::Plane, {0, 0, 0}, {60, 1, 60}, ground, true);
        for (bool isStatic : {true, false}) {
            const float z = isStatic ? 0.f : 5.f;
            Piece(s, Primitive::Box, {-2.5f, 1, z}, size, MakeMaterial("box", {0.8f, 0.3f, 0.2f, 1}), isStatic);
            Piece(s, Primitive::Box, {2.5f, 1, z}, mirrored, MakeMaterial("box", {0.8f, 0.3f, 0.2f, 1}), isStatic);
        }
    });
    for (float z : {0.f, 5.f}) {
        const float plain = f.LumaAt({-2.5f, 2, z}), flipped = f.LumaAt({2.5f, 2, z});
        EXPECT_GT(plain, 60) << "the sunlit top at z " << z;
        EXPECT_NEAR(flipped, plain, 6) << "the mirrored box's top at z " << z;
    }
}

// Moves its object once, at its second frame.
class MoveOnce final : public Engine::Component {
public:
    Vec3 to{0};

protected:
    void OnFrame() override {
        if (++_frames == 2) GetTransform().SetPosition(to);
    }

private:
    int _frames = 0;
};

TEST_F(SceneRendering, AMovingThingsShadowGoesWithItWhileTheBuildingsStays) {
    // The sun's map keeps what static casters leave in it and draws what moves over a copy each
    // frame: the crate's shadow of the first frame must not stay behind when it moves.
    const Vec3 house{0, 6, 0}, houseSize{8, 12, 8}, crateSize{3, 2, 3}, from{16, 1, 0}, to{16, 1, 12};
    auto ground = Surfaced({0.6f, 0.6f, 0.6f, 1}, Surface::Plain);
    Frame f = Shoot({-24, 40, 28}, {4, 0, 0}, [&](Scene& s) {
        Piece(s, Primitive::Plane, {0, 0, 0}, {120, 1, 120}, ground, true);
        Piece(s, Primitive::Box, house, houseSize, Surfaced({0.7f, 0.5f, 0.4f, 1}, Surface::Brick), true);
        auto& crate = Piece(s, Primitive::Box, from, crateSize, MakeMaterial("crate", {0.2f, 0.4f, 0.8f, 1}), false);
        crate.Add<MoveOnce>().to = to;
    });
    ASSERT_EQ(f.width, Width);
    const Vec3 leftBehind{15, 0, 2.2f}, nowShaded{15, 0, 14.2f}, lit{15, 0, 9};
    ASSERT_TRUE(InShadowOf(leftBehind, from, crateSize));
    ASSERT_TRUE(InShadowOf(nowShaded, to, crateSize));
    ASSERT_FALSE(InShadowOf(lit, to, crateSize));
    EXPECT_NEAR(f.LumaAt(leftBehind), f.LumaAt(lit), 8) << "no shadow is left where the crate stood";
    EXPECT_LT(f.LumaAt(nowShaded), f.LumaAt(lit) * 0.75f) << "the crate's shadow lies where it stands now";
    EXPECT_LT(f.LumaAt({-5.5f, 0, 5}), f.LumaAt({-5.5f, 0, -6}) * 0.75f) << "the building still casts its shadow";
}

TEST_F(SceneRendering, PaintedLinesShowOverTheAsphaltNearAndFar) {
    auto asphalt = Surfaced({0.25f, 0.25f, 0.27f, 1}, Surface::Asphalt);
    auto paint = Surfaced({0.95f, 0.95f, 0.9f, 1}, Surface::Paint);
    Frame f = Shoot({0, 8, -10}, {0, 0, 30}, [&](Scene& s) {
        Piece(s, Primitive::Plane, {0, 0, 60}, {20, 1, 160}, asphalt, true);
        // A line along the road 2 cm up, and one across it far off.
        Piece(s, Primitive::Plane, {0, 0.02f, 40}, {0.3f, 1, 100}, paint, true);
        Piece(s, Primitive::Plane, {0, 0.02f, 60}, {12, 1, 3}, paint, true);
    });
    for (float z : {0.f, 20.f, 50.f}) {
        glm::ivec2 on = f.Spot({0, 0.02f, z});
        glm::ivec2 off = f.Spot({3, 0, z});
        EXPECT_GT(f.Luma(on.x, on.y), f.Luma(off.x, off.y) + 60) << "the line at " << z << " m";
    }
    // The far crossing line, 70 m off, shows whole: every pixel across its middle is paint.
    glm::ivec2 a = f.Spot({-5, 0.02f, 60}), b = f.Spot({5, 0.02f, 60});
    const glm::ivec2 beyond = f.Spot({3, 0, 66});
    const float asphaltLuma = f.Luma(beyond.x, beyond.y);
    for (int x = a.x; x <= b.x; ++x) EXPECT_GT(f.Luma(x, a.y), asphaltLuma + 20) << "pixel " << x;
}

TEST_F(SceneRendering, CustomMeshesDrawAndLampsShineByTheirBrightness) {
    auto mesh = std::make_shared<MeshData>();
    // A 2 m square wall of two triangles facing the camera (-z).
    const Vec3 q[4] = {{-1, 0, 0}, {1, 0, 0}, {1, 2, 0}, {-1, 2, 0}};
    for (int i : {0, 1, 2, 0, 2, 3}) {
        mesh->positions.push_back(q[i]);
        mesh->normals.push_back({0, 0, -1});
    }
    auto lit = MakeMaterial("lit lamp", {0.9f, 0.1f, 0.05f, 1});
    lit->emissive = true;
    lit->brightness = 1.6f;
    auto unlit = MakeMaterial("unlit lamp", {0.9f, 0.1f, 0.05f, 1});
    unlit->emissive = true;
    unlit->brightness = 0;
    Frame f = Shoot({0, 1, -8}, {0, 1, 0}, [&](Scene& s) {
        auto& a = s.CreateObject("Left");
        a.GetTransform().SetPosition({-1.5f, 0, 0});
        a.Add<MeshHolder>(MeshDataPtr(mesh));
        a.Add<MeshRenderer>(lit);
        auto& b = s.CreateObject("Right");
        b.GetTransform().SetPosition({1.5f, 0, 0});
        b.Add<MeshHolder>(MeshDataPtr(mesh));
        b.Add<MeshRenderer>(unlit);
    });
    glm::ivec2 l = f.Spot({-1.5f, 1, 0}), r = f.Spot({1.5f, 1, 0});
    const unsigned char* lp = f.Pixel(l.x, l.y);
    const unsigned char* rp = f.Pixel(r.x, r.y);
    EXPECT_GT(lp[0], 240) << "the lit lamp shines full red";
    EXPECT_LT(lp[1], 60);
    EXPECT_LT(rp[0], 200) << "the unlit lamp is its colour, dimmed";
    EXPECT_GT(rp[0], rp[1] + 40) << "and still red";
}

// A wall of `across` x 2 m facing -z, in quads of a metre: 6 corners a quad.
MeshDataPtr Wall(int across) {
    auto mesh = std::make_shared<MeshData>();
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < 2; ++j) {
            const Vec3 q[4] = {{i, j, 0}, {i + 1, j, 0}, {i + 1, j + 1, 0}, {i, j + 1, 0}};
            for (int k : {0, 1, 2, 0, 2, 3}) {
                mesh->positions.push_back(q[k] - Vec3(float(across) / 2, 0, 0));
                mesh->normals.push_back({0, 0, -1});
            }
        }
    return mesh;
}

// A custom mesh is uploaded once and kept while shown; once no scene holds it, the next merge
// lets it go (a level's cars would otherwise pile up in the driver, level after level).
TEST_F(SceneRendering, ACustomMeshNoSceneHoldsAnyMoreIsLetGo) {
    std::weak_ptr<const MeshData> small, large;
    Runtime runtime;
    runtime.RegisterScene("Shot", [&](Scene& s) {
        auto& cam = s.CreateObject("Camera");
        cam.Add<Camera>();
        cam.GetTransform().SetPosition({0, 1, -8});
        cam.GetTransform().LookAt({0, 1, 0});
        // Merged with the static meshes, and drawn as instances of its own (over 256 vertices).
        for (auto [name, mesh, isStatic] : {std::tuple{"Small", Wall(2), true}, std::tuple{"Large", Wall(30), false}}) {
            (std::string(name) == "Small" ? small : large) = mesh;
            auto& o = s.CreateObject(name);
            o.Add<MeshHolder>(MeshDataPtr(mesh)).isStatic = isStatic;
            o.Add<MeshRenderer>(MakeMaterial("m", {0.6f, 0.6f, 0.6f, 1}));
        }
    });
    runtime.Start("Shot");
    View::WindowOptions options;
    options.vsync = false;
    int frames = 0;
    bool heldWhileShown = false, goneWhileRunning = false;
    ASSERT_EQ(View::RunWindow(runtime, options, [&] {
                  if (++frames == 2) {
                      heldWhileShown = !small.expired() && !large.expired();
                      Scene& s = *runtime.ActiveScene();
                      for (const char* name : {"Small", "Large"}) s.Destroy(*s.FindAnyByName(name));
                  }
                  if (frames == 5) goneWhileRunning = small.expired() && large.expired();
                  return frames < 5;
              }),
              0);
    EXPECT_TRUE(heldWhileShown);
    EXPECT_TRUE(goneWhileRunning) << "the renderer still holds a mesh no scene shows";
}

// Merged runs index their vertices in 16 bits: a square holding more than 65,536 vertices of one
// look is split, and every part of it is drawn.
TEST_F(SceneRendering, AMergedSquareOfMoreVerticesThanSixteenBitsHoldsIsDrawnWhole) {
    // 60 x 50 boxes of 24 vertices, 72,000 in all, in one 32 m square, seen from above.
    const auto red = MakeMaterial("red", {0.9f, 0.1f, 0.1f, 1});
    Frame f = Shoot({16, 40, 13.6f}, {16, 0, 13.5f}, [&](Scene& s) {
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 50; ++j)
                Piece(s, Primitive::Box, {1.25f + i * 0.5f, 0.2f, 1.25f + j * 0.5f}, {0.4f, 0.4f, 0.4f}, red, true);
    });
    // The first boxes and the last (which go in the second part) show red.
    for (Vec3 at : {Vec3(1.25f, 0.4f, 1.25f), Vec3(30.75f, 0.4f, 25.75f), Vec3(16.25f, 0.4f, 13.75f)}) {
        const glm::ivec2 p = f.Spot(at);
        const unsigned char* px = f.Pixel(p.x, p.y);
        EXPECT_GT(px[0], px[1] + 60) << "no red box at " << at.x << ", " << at.z;
    }
}

// At night the lamps light the ground round them, all round or in a spot's cone, and by day
// the sun outshines them.
TEST_F(SceneRendering, AtNightTheLampsLightTheGroundAndByDayTheSunOutshinesThem) {
    auto ground = Surfaced({0.6f, 0.6f, 0.6f, 1}, Surface::Plain);
    auto shoot = [&](float daylight) {
        return Shoot({0, 14, -16}, {0, 0, 2}, [&](Scene& s) {
            auto* cam = s.FindFirst<Camera>();
            cam->daylight = daylight;
            cam->background = {0.04f, 0.05f, 0.1f, 1};
            Piece(s, Primitive::Plane, {0, 0, 0}, {80, 1, 80}, ground, true);
            auto& street = s.CreateObject("StreetLamp");
            street.GetTransform().SetPosition({-6, 4, 0});
            street.Add<Lamp>().range = 9;
            // A headlight low over the ground, its beam along +z.
            auto& head = s.CreateObject("Headlight");
            head.GetTransform().SetPosition({6, 0.7f, -2});
            head.GetTransform().SetEulerAngles({8, 0, 0});
            auto& beam = head.Add<Lamp>();
            beam.range = 14;
            beam.intensity = 3;
            beam.spotAngle = 25;
        });
    };
    const Frame night = shoot(0.12f), day = shoot(1);
    const Vec3 underLamp{-6, 0, 0}, inBeam{6, 0, 5}, besideBeam{1.5f, 0, 5}, away{0, 0, 12};
    EXPECT_GT(night.LumaAt(underLamp), 1.6f * night.LumaAt(away)) << "a pool of light under the street lamp";
    EXPECT_GT(night.LumaAt(inBeam), 1.5f * night.LumaAt(besideBeam)) << "the beam lights what lies ahead of it";
    EXPECT_LT(night.LumaAt(away), 0.4f * day.LumaAt(away)) << "the night is dark";
    EXPECT_NEAR(day.LumaAt(underLamp), day.LumaAt(away), 6) << "by day the lamps add nothing";
    EXPECT_NEAR(day.LumaAt(inBeam), day.LumaAt(besideBeam), 6);
}

// A 3D picture drawn at half the window's size fills the whole window, scaled up and so softened
// at a colour's edge, while the UI over it is drawn at full size with edges a pixel sharp.
TEST_F(SceneRendering, ASmallerPictureIsScaledUpToTheWholeWindowUnderASharpUi) {
    auto lamp = [](Color c) {
        auto m = MakeMaterial("lamp", c);
        m->emissive = true;
        return m;
    };
    // A red wall left of the middle, a blue one right of it; a white panel at odd pixels.
    const Rect panel{301, 201, 100, 51};
    auto build = [&](Scene& s) {
        Piece(s, Primitive::Box, {-50, 0, 0}, {100, 100, 0.1f}, lamp({1, 0, 0, 1}), false);
        Piece(s, Primitive::Box, {50, 0, 0}, {100, 100, 0.1f}, lamp({0, 0, 1, 1}), false);
        auto& ui = s.CreateObject("Panel");
        ui.Add<UiRect>(panel);
        ui.Add<UiImage>().color = {1, 1, 1, 1};
    };
    const Frame full = Shoot({0, 0, -5}, {0, 0, 0}, build, 1);
    const Frame half = Shoot({0, 0, -5}, {0, 0, 0}, build, 0.5f);
    // Pixels across the middle row with neither wall's pure colour: the edge's blend.
    auto blended = [](const Frame& f) {
        int n = 0;
        for (int x = f.width / 2 - 8; x < f.width / 2 + 8; ++x) {
            const unsigned char* p = f.Pixel(x, f.height / 2);
            n += !(p[0] == 255 && p[2] == 0) && !(p[0] == 0 && p[2] == 255);
        }
        return n;
    };
    for (const Frame* f : {&full, &half}) {
        SCOPED_TRACE(f == &full ? "full size" : "half size");
        ASSERT_EQ(f->width, Width);
        ASSERT_EQ(f->height, Height);
        // The walls reach every corner of the window.
        for (auto [x, y] : {std::pair{2, 2}, {Width - 3, 2}, {2, Height - 3}, {Width - 3, Height - 3}}) {
            const unsigned char* p = f->Pixel(x, y);
            EXPECT_EQ(int(p[1]), 0) << x << "," << y;
            EXPECT_EQ(int(p[0]) + int(p[2]), 255) << x << "," << y;
        }
        // The panel's edges fall on its own pixels (rows counted from the top here).
        const int left = int(panel.x), top = Height - int(panel.y + panel.h), row = top + 20, column = left + 30;
        EXPECT_EQ(int(f->Luma(left, row)), 255);
        EXPECT_LT(f->Luma(left - 1, row), 200);
        EXPECT_EQ(int(f->Luma(column, top)), 255);
        EXPECT_LT(f->Luma(column, top - 1), 200);
    }
    EXPECT_LE(blended(full), 1) << "drawn at full size the walls meet within a pixel";
    EXPECT_GE(blended(half), 2) << "scaled up, their meeting is spread over more pixels";
}

}  // namespace

// An inset camera never draws the screen, whatever its depth; its view covers its part of the
// picture in whole pixels, and a mirrored one shows on the left what lies on its right.
TEST(SceneRendererViews, InsetsTakeTheirPartOfThePictureAndMirrorsSwapTheSides) {
    Engine::Runtime runtime;
    Engine::Camera *screen = nullptr, *mirror = nullptr;
    runtime.RegisterScene("Views", [&](Engine::Scene& s) {
        screen = &s.CreateObject("Screen").Add<Engine::Camera>();
        mirror = &s.CreateObject("Mirror").Add<Engine::Camera>();
        mirror->depth = 5;
        mirror->viewport = {0.375f, 0.75f, 0.25f, 0.15f};
        mirror->mirrored = true;
    });
    runtime.Start("Views");
    runtime.Frame(1.0 / 60, 1.0 / 60);
    EXPECT_EQ(View::SceneRenderer::ActiveCamera(*runtime.ActiveScene()), screen);

    const auto v = View::SceneRenderer::ViewOf(*mirror, 1280, 720);
    EXPECT_TRUE(v.inset && v.mirrored);
    EXPECT_EQ(v.x, 480);
    EXPECT_EQ(v.y, 540);
    EXPECT_EQ(v.width, 320);
    EXPECT_EQ(v.height, 108);
    const auto full = View::SceneRenderer::ViewOf(*screen, 1280, 720);
    EXPECT_FALSE(full.inset);
    EXPECT_EQ(full.width, 1280);
    // Both cameras at the origin looking along +z: a point ahead and to the right.
    const glm::vec4 point(2, 0, 10, 1);
    const glm::vec4 seen = View::SceneRenderer::ViewProjection(full) * point;
    const glm::vec4 inMirror = View::SceneRenderer::ViewProjection(v) * point;
    EXPECT_GT(seen.x / seen.w, 0);
    EXPECT_LT(inMirror.x / inMirror.w, 0);
}
