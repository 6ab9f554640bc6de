// What a touch does besides counting: the camera's brief shake and the sparks at the point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controls/CameraShake.h"
#include "controls/SmoothFollow.h"
#include "controls/TouchSparks.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/kit/TouchEvents.h"
#include "support/PlayFixture.h"
#include "testing/Harness.h"

using namespace Engine;
using namespace Ravelo::Controls;

// Samples the offset as a plain function of time, with no scene, so the limits hold whatever the
// camera is doing.
TEST(CameraShake, StaysWithinAFewCentimetresAndDiesAwayInThreeTenths) {
    struct Case {
        float t;
        bool moves;  // some offset at all
    };
    // The moment 0 already moves, while 0.3 is the first one that must be exactly zero. The times
    // before the start and after the end must give no offset either.
    const Case cases[] = {{-0.01f, false}, {0, true}, {0.05f, true}, {0.15f, true}, {0.29f, true}, {0.3f, false}, {1, false}};
    for (const Case& c : cases) {
        // The limit falls with the square of the time left: halfway through Seconds it is 0.5 *
        // 0.5, a quarter of Amplitude. It is compared only in the cases that move, since outside
        // the shake the formula has no meaning.
        const float bound = CameraShake::Amplitude * (1 - c.t / CameraShake::Seconds) * (1 - c.t / CameraShake::Seconds);
        const float length = glm::length(CameraShake::Offset(c.t));
        if (c.moves) {
            EXPECT_GT(length, 0) << c.t;
            EXPECT_LE(length, bound + 1e-6f) << c.t;
        } else {
            EXPECT_EQ(length, 0) << c.t;
        }
    }
    float largest = 0;
    // Millisecond steps look for the peak between the few moments of the table. It has to lie over
    // 2 cm, to be noticed, and not over 4 cm.
    for (float t = 0; t < 0.3f; t += 0.001f) largest = std::max(largest, glm::length(CameraShake::Offset(t)));
    EXPECT_LE(largest, 0.04f);
    EXPECT_GT(largest, 0.02f) << "a shake one can see";
}

namespace {

// A car driving a curve without gravity, the chase camera after it, and (or not) the shake.
// Records where the camera stood when each frame was drawn and where it stands after it.
struct Drive {
    Harness h;
    Ref<SceneObject> car;
    Ref<Camera> camera;
    Ref<CameraShake> shake;
    // One is filled by the draw callback inside a frame, the other by Frames once that frame is
    // over. An offset that lies on the camera only during drawing therefore shows up in the first
    // list alone.
    std::vector<Vec3> drawn, after;
    std::vector<Quat> turned;

    explicit Drive(bool withShake) {
        h.Build([&](Scene& s) {
            // There is no floor in this scene, so with gravity the car would fall away from the
            // curve.
            s.Physics().gravity = Vec3(0);
            car = s.Instantiate(*PlayTest::CarTemplate("Car"), {0, 0, 0}, Quat(1, 0, 0, 0));
            auto& cam = s.CreateObject("Main Camera");
            camera = cam.Add<Camera>();
            cam.Add<SmoothFollow>();
            if (withShake) shake = s.CreateObject("TouchFeedback").Add<CameraShake>();
        });
        // The callback keeps a pointer to this Drive, so the object must stay where it was built;
        // copying or moving it would leave the callback writing to the old one.
        h.runtime().onDraw = [this] { drawn.push_back(camera->GetTransform().Position()); };
    }
    // touchAt counts frames within this call, and the default of -1 matches none, so no touch is
    // sent. The touch goes out before its frame runs, which lets that same frame be drawn shaken.
    void Frames(int n, int touchAt = -1) {
        for (int i = 0; i < n; ++i) {
            if (i == touchAt) Kit::TouchEvents::SendTouch(car->GetTransform().Position());
            // The heading comes from the number of frames recorded so far, so a second call
            // carries the curve on. At 60 frames a second, 0.02 radians a frame is the 1.2 radians
            // a second given as the spin below: the car keeps facing along its path.
            const float a = 0.02f * static_cast<float>(after.size());
            car->Get<Body>()->SetVelocity({8 * std::sin(a), 0, 8 * std::cos(a)});
            car->Get<Body>()->SetAngularVelocity({0, 1.2f, 0});
            h.Frames(1);
            after.push_back(camera->GetTransform().Position());
            turned.push_back(camera->GetTransform().Rotation());
        }
    }
};

}  // namespace

// The shake lies on the camera only while the frame is drawn: the chase camera computes the
// same poses, bit for bit, with the shake there or not, touched or not.
TEST(CameraShake, LeavesTheChaseCamerasOwnPosesAsTheyWere) {
    struct Poses {
        std::vector<Vec3> drawn, after;
        std::vector<Quat> turned;
    };
    // Each recording gets a new Drive, and the lists are copied out before it ends. Runs then
    // differ only in the shake component and the touch, which is what makes exact comparison
    // possible.
    auto record = [](bool withShake, int touchAt) {
        Drive d(withShake);
        d.Frames(120, touchAt);
        return Poses{d.drawn, d.after, d.turned};
    };
    // The plain run is touched too, but has nothing to shake. Its match with the quiet run shows
    // that neither the touch alone nor the untouched component moves the camera.
    const Poses plain = record(false, 60), quiet = record(true, -1), shaken = record(true, 60);
    EXPECT_EQ(quiet.after, plain.after);
    EXPECT_EQ(quiet.turned, plain.turned);
    EXPECT_EQ(quiet.drawn, plain.drawn) << "no touch, no shake";
    EXPECT_EQ(shaken.after, plain.after);
    EXPECT_EQ(shaken.turned, plain.turned);
    // Drawn: shaken from the touch's frame for 0.3 s (18 frames), then at rest again.
    ASSERT_EQ(shaken.drawn.size(), plain.drawn.size());
    float largest = 0;
    int frames = 0;
    for (std::size_t i = 0; i < plain.drawn.size(); ++i) {
        const float off = glm::length(shaken.drawn[i] - plain.drawn[i]);
        largest = std::max(largest, off);
        // Comparing with exactly zero works because the poses under the shake were found identical
        // above; a difference here can only come from the offset.
        if (off > 0) {
            ++frames;
            EXPECT_GE(i, 60u);
            EXPECT_LT(i, 60u + 18u);
        }
    }
    EXPECT_LE(largest, CameraShake::Amplitude + 1e-4f);
    // Two of the 18 frames may show nothing: in the last one the limit is down to (1/18) squared
    // or less, about 0.3 % of Amplitude.
    EXPECT_GE(frames, 16);
}

TEST(CameraShake, StandsStillWhileHeld) {
    Drive d(true);
    d.Frames(10);
    d.h.runtime().onDraw = nullptr;
    d.shake->Shake();
    d.shake->Hold(true);
    std::vector<Vec3> drawn;
    // Positions are taken relative to the car, so they can be set against the rest position below.
    d.h.runtime().onDraw = [&] { drawn.push_back(d.camera->GetTransform().Position() - d.car->GetTransform().Position()); };
    // The car stands: only the shake could move the camera.
    d.car->Get<Body>()->SetVelocity(Vec3(0));
    d.car->Get<Body>()->SetAngularVelocity(Vec3(0));
    // A full second is longer than a whole shake, so an offset still there at the end is due to
    // the hold.
    d.h.Frames(60);
    // Read after the frame, when the offset is off the camera again; the last drawn position minus
    // this one is the offset itself.
    const Vec3 rest = d.camera->GetTransform().Position() - d.car->GetTransform().Position();
    EXPECT_GT(glm::length(drawn.back() - rest), 0) << "held while shaken";
    EXPECT_LT(glm::length(drawn.back() - drawn[drawn.size() - 2]), 1e-6f) << "and standing still";
    d.shake->Hold(false);
    // Half a second outlasts a whole shake, so it has ended whatever moment it was held at.
    d.h.Frames(30);
    EXPECT_FALSE(d.shake->IsShaking()) << "let go, it dies away";
}

TEST(TouchSparks, ThrowsOrangeAndWhiteSparksAtTheTouchThatGoWhenSpent) {
    Harness h;
    h.Build([](Scene& s) { s.CreateObject("TouchFeedback").Add<TouchSparks>().burst = TouchSparks::Sparks(); });
    h.Frames(1);
    Kit::TouchEvents::SendTouch({3, 0.5f, -2});
    h.Frames(1);
    auto* sparks = h.scene().FindByName("TouchSparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->GetTransform().Position(), Vec3(3, 0.5f, -2));
    auto systems = sparks->GetAll<ParticleSystem>();
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_TRUE(systems[0]->IsPlaying() && systems[1]->IsPlaying());
    // The order of the two systems matters here: the first must have red well over blue, the
    // second a strong blue, which orange lacks.
    EXPECT_GT(systems[0]->color.r, systems[0]->color.b + 0.5f) << "orange";
    EXPECT_GT(systems[1]->color.b, 0.8f) << "white";
    EXPECT_NE(systems[0]->scatter, systems[1]->scatter) << "thrown apart, not one over the other";
    EXPECT_EQ(AudioSource::PlayedCount("hit"), 1);
    // The sparks object is gone after this, so the pointers taken above must not be used again.
    h.AdvanceGame(0.6);
    EXPECT_EQ(h.scene().FindByName("TouchSparks"), nullptr);
}
