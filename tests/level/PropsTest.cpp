// Props that answer the player's car (their clips, particles and removal) and the car flip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/CarFlip.h"
#include "level/CollidableObject.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/ParticleSystem.h"
#include "support/AudioRecorder.h"
#include "support/PlayFixture.h"
#include "testing/Harness.h"

using namespace Engine;
using namespace Ravelo::Game;

namespace {

// A cone at the origin with two clips of half a second, and the car 40 m away, in a scene
// without gravity: moving the car onto the cone makes a hit, moving it off ends the contact.
struct Cone {
    Harness h;
    TestAudio::Recorder audio;
    Ref<SceneObject> cone, car, other;
    Ref<CollidableObject> prop;

    Cone() {
        h.Build([&](Scene& s) {
            s.Physics().gravity = Vec3(0);
            auto& c = s.CreateObject("Cone");
            c.Add<BoxCollider>(Vec3(0.5f, 1, 0.5f));
            c.Add<AudioSource>();
            c.Add<ParticleSystem>();
            auto& p = c.Add<CollidableObject>();
            for (const char* name : {"clip0", "clip1"})
                p._sounds.push_back(std::make_shared<AudioClip>(AudioClip{name, 0.5f, Sound::Hit}));
            prop = p;
            cone = c;
            car = s.Instantiate(*PlayTest::CarTemplate("Car"), {0, 0, 40}, Quat(1, 0, 0, 0));
            other = PlayTest::Traffic(s, {0, 0, -40});
        });
        h.Frames(2);
    }
    void Put(SceneObject& o, Vec3 at) { PlayTest::MoveBody(h, o, at); }
    // The car ends 20 m away, off the cone but well inside the prop's 100 m sphere, so the cone
    // survives and can be hit again.
    void Hit() {
        Put(*car, {0, 0, 2});
        Put(*car, {0, 0, 20});
    }
    int Particles() { return cone->Get<ParticleSystem>()->plays; }
};

struct HitCase {
    const char* name;
    std::vector<double> gaps;  // game seconds before each hit after the first
    std::vector<std::string> clips;
    int particles;
};

class PropHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(PropHits, PlayOneClipPerHitWhileNoneIsPlaying) {
    const HitCase& c = GetParam();
    Cone t;
    t.Hit();
    // Particles play on each hit, but a clip starts only when the last one is over and one is
    // left. With gaps {1, 1} the third hit finds both clips used, which gives two clips against
    // three particle plays.
    for (double gap : c.gaps) {
        t.h.AdvanceGame(gap);
        t.Hit();
    }
    EXPECT_EQ(t.audio.started, c.clips);
    EXPECT_EQ(t.Particles(), c.particles);
    EXPECT_TRUE(t.prop->WasHit());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PropHits,
    ::testing::Values(HitCase{"EachAfterTheLastClip", {1, 1}, {"clip0", "clip1"}, 3},
                      HitCase{"TwoWithinOneClip", {0.1}, {"clip0"}, 2},
                      HitCase{"SecondJustAfterTheClip", {0.5}, {"clip0", "clip1"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Props, LogTheSoundFlagOnEveryHit) {
    Log::StartCapture();
    Cone t;
    t.Hit();
    t.h.AdvanceGame(0.1);
    t.Hit();
    std::vector<std::string> flags;
    // rfind with position 0 can match only at the start of the text, so this keeps the lines that
    // begin with "Prop ".
    for (const auto& line : Log::Captured())
        if (line.text.rfind("Prop ", 0) == 0) flags.push_back(line.text);
    const std::string prop = "Prop Cone hit, sound playing: ";
    // The first hit starts a clip itself and still logs false, so the flag tells the state before
    // the hit.
    EXPECT_EQ(flags, (std::vector<std::string>{prop + "false", prop + "true"}));
}

TEST(Props, AreRemovedOnlyWhenTheCarLeavesAfterAHit) {
    Cone t;
    // This step has to come before Hit(): the prop remembers a hit, and from then on the car's
    // leaving removes the cone.
    t.Put(*t.car, {0, 0, 150});  // leaves without a hit
    t.Put(*t.car, {0, 0, 40});
    EXPECT_TRUE(t.cone);
    t.Hit();
    t.Put(*t.other, {0, 0, 150});  // another body leaves
    EXPECT_TRUE(t.cone);
    t.Put(*t.car, {0, 0, 99});  // still inside the sphere
    EXPECT_TRUE(t.cone);
    t.Put(*t.car, {0, 0, 150});
    EXPECT_FALSE(t.cone);
}

TEST(Props, AddATriggerSphereOfAHundredMetres) {
    Cone t;
    EXPECT_EQ(CollidableObject::SphereRadius, 100);
    auto* sphere = t.cone->Get<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_FLOAT_EQ(sphere->WorldRadius(), 100);
}

TEST(Props, IgnoreHitsOfWhatIsNotThePlayer) {
    Cone t;
    t.Put(*t.other, {0, 0, 1});
    t.Put(*t.other, {0, 0, -40});
    EXPECT_FALSE(t.prop->WasHit());
    EXPECT_EQ(t.Particles(), 0);
}

// The car at a tilt about its forward axis; the flip sits on its own object and starts after
// the car is there.
struct Tilted {
    Harness h;
    Ref<SceneObject> car;
    Ref<CarFlip> flip;
    Tilted(float rollDegrees, float magnitude) {
        h.Build([&](Scene& s) {
            s.Physics().gravity = Vec3(0);
            // The yaw of 30 degrees makes the heading testable: Flip() must turn the car to the
            // world's forward axis as well as upright.
            car = s.Instantiate(*PlayTest::CarTemplate("Car"), {3, 2, 5}, FromEuler({0, 30, rollDegrees}));
            flip = s.CreateObject("Flip").Add<CarFlip>();
            flip->_flipMagnitude = magnitude;
        });
        h.Frames(1);
        car->Get<Body>()->SetVelocity({1, 0, 0});
    }
};

TEST(CarFlipTest, SetsACarOnItsRoofUpright) {
    Tilted t(180, 0);
    t.flip->Flip();
    const auto& tr = t.car->GetTransform();
    EXPECT_NEAR(glm::dot(tr.UpAxis(), Up), 1, 1e-5);
    EXPECT_NEAR(glm::dot(tr.Forward(), Forward), 1, 1e-5);
    EXPECT_NEAR(glm::length(tr.Position() - Vec3(3, 2, 5)), 0, 1e-4);
    EXPECT_NEAR(t.car->Get<Body>()->Velocity().x, 1, 1e-5);
}

TEST(CarFlipTest, LeavesACarOnItsSideWithMagnitudeZero) {
    Tilted t(90, 0);
    const Quat before = t.car->GetTransform().Rotation();
    EXPECT_FALSE(t.flip->CanFlip());
    t.flip->Flip();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(t.car->GetTransform().Rotation(), before)), 1, 1e-5);
}

TEST(CarFlipTest, FlipsACarOnItsSideWhenTheMagnitudeIsBelowZero) {
    // On its side the car's up axis has a dot product of about 0 with Up. Magnitude 0 refuses that
    // tilt, while -0.5 lets it through.
    Tilted t(90, -0.5f);
    t.flip->Flip();
    EXPECT_NEAR(glm::dot(t.car->GetTransform().UpAxis(), Up), 1, 1e-5);
}

}  // namespace
