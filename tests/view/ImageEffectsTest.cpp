// The camera's image effects in the window, on an Xvfb server of the test's own: a frame with an
// effect switched on against the same frame with it off.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Runtime.h"
#include "platform/rig/Bloom.h"
#include "platform/rig/SunShafts.h"
#include "WindowPictures.h"
#include "view/SceneRenderer.h"
#include "view/Window.h"

namespace {

using namespace Engine;

using Frame = TestPictures::Picture;

struct Switches {
    bool bloom = false, shafts = false;
    float strength = 0.5f;  // of both
};

class ImageEffects : public TestPictures::WindowShots {
protected:
    // The third frame of a scene whose camera carries both effects, switched as asked.
    Frame Shoot(const std::function<void(Scene&, SceneObject& camera)>& build, Switches on) {
        Runtime runtime;
        runtime.RegisterScene("Shot", [&](Scene& s) {
            auto& cam = s.CreateObject("Camera");
            cam.Add<Camera>();
            auto& bloom = cam.Add<Rig::Bloom>();
            bloom.strength = on.strength;
            bloom.SetEnabled(on.bloom);
            auto& shafts = cam.Add<Rig::SunShafts>();
            shafts.strength = on.strength;
            shafts.SetEnabled(on.shafts);
            build(s, cam);
        });
        runtime.Start("Shot");
        return ThirdFrame(runtime);
    }
};

void Block(Scene& s, Vec3 at, Vec3 size, Color c, bool emissive) {
    auto& o = s.CreateObject("Block");
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(size);
    o.Add<MeshHolder>(Primitive::Box);
    auto m = MakeMaterial("block", c);
    m->emissive = emissive;
    o.Add<MeshRenderer>(m);
}

// A white lamp of 1 m, 6 m ahead, before a dark sky: some 104 px square in the middle.
void Lamp(Scene& s, SceneObject& cam) {
    cam.Get<Camera>()->background = {0.05f, 0.05f, 0.08f, 1};
    cam.GetTransform().SetPosition({0, 1, -6});
    Block(s, {0, 1, 0}, Vec3(1), {1, 1, 1, 1}, true);
}

TEST_F(ImageEffects, BloomMakesTheSurroundingsOfABrightObjectGlowAndLeavesTheRestAlone) {
    Frame off = Shoot(Lamp, {});
    Frame on = Shoot(Lamp, {.bloom = true});
    ASSERT_EQ(on.width, 1280);
    ASSERT_EQ(off.width, 1280);
    EXPECT_NEAR(off.Luma(640, 360), 255, 2) << "the lamp is full white";
    for (int gap : {8, 20}) {
        EXPECT_GT(on.Luma(640 + 52 + gap, 360), off.Luma(640 + 52 + gap, 360) + 10) << gap << " px right of the lamp";
        EXPECT_GT(on.Luma(640, 360 - 52 - gap), off.Luma(640, 360 - 52 - gap) + 10) << gap << " px above the lamp";
    }
    EXPECT_NEAR(on.Mean(0, 0, 200, 200), off.Mean(0, 0, 200, 200), 1) << "far from the lamp nothing changes";
}

// Lamps of a pixel keep their glow frame after frame: each frame's first pass reads the
// picture filtered, 4 x 4 pixels for each of its own, whatever the last pass before it did.
TEST_F(ImageEffects, SmallLampsGlowAsMuchOnTheTenthFrameAsOnTheFirst) {
    Runtime runtime;
    runtime.RegisterScene("Shot", [&](Scene& s) {
        auto& cam = s.CreateObject("Camera");
        cam.Add<Camera>().background = {0.05f, 0.05f, 0.08f, 1};
        cam.Add<Rig::Bloom>().strength = 1;
        cam.GetTransform().SetPosition({0, 1, -6});
        // A row of lamps a pixel across, each a pixel further along the 4 x 4 pixels of the first
        // pass than the one before.
        for (int i = 0; i < 8; ++i) Block(s, {-0.5f + float(i) * 0.1346f, 1.0f, 0}, Vec3(0.0096f), {1, 1, 1, 1}, true);
    });
    runtime.Start("Shot");
    View::WindowOptions options;
    options.vsync = false;
    options.renderScale = 1;
    const std::string first = _dir / "first.png", tenth = _dir / "tenth.png";
    int frames = 0;
    ASSERT_EQ(View::RunWindow(runtime, options, [&] {
                  ++frames;
                  if (frames == 1) View::SaveScreenshot(first);
                  if (frames == 10) View::SaveScreenshot(tenth);
                  return frames < 10;
              }),
              0);
    Frame a, b;
    ASSERT_TRUE(a.Load(first) && b.Load(tenth));
    // Round the row, the lamps themselves too small to count.
    const float glowA = a.Mean(560, 350, 720, 370), glowB = b.Mean(560, 350, 720, 370);
    EXPECT_GT(glowA, a.Mean(0, 0, 100, 100) + 2) << "the small lamps glow";
    EXPECT_NEAR(glowB, glowA, 0.3f);
}

// Looking straight at the sun, with a dark wall beside it (right of it in the picture).
void TowardsTheSun(Scene& s, SceneObject& cam) {
    const Vec3 sun = View::SceneRenderer::SunDirection();
    cam.GetTransform().SetPosition({0, 1, 0});
    cam.GetTransform().LookAt(Vec3(0, 1, 0) + sun);
    Vec3 ahead = Vec3(0, 1, 0) + sun * 20.f;
    Block(s, ahead + Vec3(-3, -4, 0), {6, 6, 1}, {0.1f, 0.1f, 0.12f, 1}, false);
}

void AwayFromTheSun(Scene& s, SceneObject& cam) {
    const Vec3 sun = View::SceneRenderer::SunDirection();
    cam.GetTransform().SetPosition({0, 1, 0});
    cam.GetTransform().LookAt(Vec3(0, 1, 0) + Vec3(-sun.x, 0.1f, -sun.z));
    Block(s, {-sun.x * 10, 1, -sun.z * 10}, Vec3(2), {0.1f, 0.1f, 0.12f, 1}, false);
}

TEST_F(ImageEffects, SunShaftsBrightenTheSkyTowardsTheSunAndNotWithTheSunBehind) {
    Frame off = Shoot(TowardsTheSun, {});
    Frame on = Shoot(TowardsTheSun, {.shafts = true});
    ASSERT_EQ(on.width, 1280);
    auto gain = [&](int x, int y) { return on.Mean(x - 10, y - 10, x + 10, y + 10) - off.Mean(x - 10, y - 10, x + 10, y + 10); };
    // The sun is in the middle of the picture and the wall's middle some 120 px right of it.
    EXPECT_GT(gain(700, 300), 20) << "the open sky beside the sun";
    EXPECT_GT(on.Mean(0, 0, 1280, 720), off.Mean(0, 0, 1280, 720) + 5);
    // The wall throws a streak of shadow away from the sun: the sky behind it gains less than
    // the open sky as far from the sun on the other side.
    EXPECT_LT(gain(980, 450), gain(300, 270) - 10);

    Frame behindOff = Shoot(AwayFromTheSun, {});
    Frame behindOn = Shoot(AwayFromTheSun, {.shafts = true});
    EXPECT_NEAR(behindOn.Mean(0, 0, 1280, 720), behindOff.Mean(0, 0, 1280, 720), 0.5);
}

TEST_F(ImageEffects, EffectsAtNoStrengthOrOnACameraThatDoesNotDrawChangeNothing) {
    auto secondCamera = [](Scene& s, SceneObject& cam) {
        Lamp(s, cam);
        cam.Get<Camera>()->depth = 1;
        auto& other = s.CreateObject("Other");
        other.Add<Camera>();
        other.Add<Rig::Bloom>();
        other.GetTransform().SetPosition({0, 1, -6});
    };
    Frame off = Shoot(Lamp, {});
    Frame other = Shoot(secondCamera, {});
    Frame none = Shoot(Lamp, {.bloom = true, .shafts = true, .strength = 0});
    EXPECT_NEAR(other.Luma(640 + 60, 360), off.Luma(640 + 60, 360), 1);
    EXPECT_NEAR(none.Luma(640 + 60, 360), off.Luma(640 + 60, 360), 1);
}

}  // namespace
