// Bodies, colliders, triggers and hits on the Bullet world, stepped through the runtime.
#include <gtest/gtest.h>

#include <functional>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "testing/Harness.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"

using namespace Engine;

namespace {

// Counts the physics callbacks its object receives.
class Probe : public Component {
public:
    int entered = 0, left = 0, hits = 0;
    // Set on entering and on leaving alike, so it names the collider of the latest event of either
    // kind.
    Collider* lastOther = nullptr;
    Hit lastHit;

protected:
    void OnTriggerEntered(Collider& other) override { ++entered, lastOther = &other; }
    void OnTriggerLeft(Collider& other) override { ++left, lastOther = &other; }
    void OnHit(const Hit& hit) override { ++hits, lastHit = hit; }
};

// A static floor whose top is at y = 0.
SceneObject& Floor(Scene& s) {
    auto& floor = s.CreateObject("floor");
    // Half the thickness of 1 below zero, which brings the top to y = 0. A unit crate therefore
    // rests with its centre at 0.5.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    // There is no Body on this object, which makes the collider static.
    floor.Add<BoxCollider>(Vec3(40, 1, 40));
    return floor;
}

// A body with a unit box, free to fall. The position is that of its centre.
SceneObject& Crate(Scene& s, Vec3 at) {
    auto& crate = s.CreateObject("crate");
    crate.GetTransform().SetPosition(at);
    crate.Add<Body>();
    crate.Add<BoxCollider>(Vec3(1));
    return crate;
}

}  // namespace

TEST(Physics, BodyFallsAndComesToRestOnStaticBox) {
    Harness h;
    SceneObject* crate = nullptr;
    h.Build([&](Scene& s) {
        Floor(s);
        crate = &Crate(s, {0, 3, 0});
    });
    auto& body = *crate->Get<Body>();
    h.Frames(10);
    EXPECT_FALSE(body.IsAsleep());
    EXPECT_LT(body.Velocity().y, -1);
    // Stops the test if the crate is still moving after 600 frames, since the position below means
    // something just once it is at rest.
    ASSERT_TRUE(h.FramesUntil([&] { return body.IsAsleep(); }, 600));
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
    // The up axis still points up, so the crate landed flat and did not tip onto another side.
    EXPECT_GT(crate->GetTransform().UpAxis().y, 0.999f);
}

TEST(Physics, NothingMovesWhileTimeStandsStill) {
    Harness h;
    SceneObject* crate = nullptr;
    h.Build([&](Scene& s) { crate = &Crate(s, {0, 3, 0}); });
    // Set while no game time passes: it must move nothing now and still be there when time runs
    // again.
    crate->Get<Body>()->SetVelocity({1, 0, 0});
    // Real time goes on for a second while game time gets zero in each frame.
    for (int i = 0; i < 60; ++i) h.Frame(1 / 60.0, 0);
    EXPECT_EQ(crate->GetTransform().Position(), Vec3(0, 3, 0));
    h.Frames(30);
    // Half a second at 1 unit a second gives about 0.5, so the velocity set earlier was kept.
    EXPECT_GT(crate->GetTransform().Position().x, 0.4f);
    EXPECT_LT(crate->GetTransform().Position().y, 2);
}

// A frame catches up at most a third of a second of physics, whatever the clocks say.
TEST(Physics, AFrameStepsAtMostTheLongestFrameTime) {
    Harness h;
    SceneObject* crate = nullptr;
    h.Build([&](Scene& s) { crate = &Crate(s, {0, 3, 0}); });
    auto& body = *crate->Get<Body>();
    // At 1 unit a second the distance along x equals the seconds of physics that were stepped, so
    // the checks below read x as time.
    body.SetVelocity({1, 0, 0});
    h.Frame(1 / 60.0, 1e308);  // once stepped for ever
    EXPECT_NEAR(crate->GetTransform().Position().x, Time::MaxPhysicsFrame, 1e-3);
    const Vec3 after = crate->GetTransform().Position();
    const double now = Time::Now();
    // Not a number and a negative time both count as no time at all: neither the bodies nor the
    // clock may move.
    h.Frame(1 / 60.0, std::nan(""));
    h.Frame(1 / 60.0, -1);
    EXPECT_EQ(crate->GetTransform().Position(), after) << "no time, no step";
    EXPECT_EQ(Time::Now(), now) << "a clock never runs back or turns NaN";
    h.Frame(1 / 60.0, 1 / 60.0);
    // One ordinary step more and nothing else, so the time cut off from the huge frame is dropped
    // and not caught up later.
    EXPECT_NEAR(crate->GetTransform().Position().x, Time::MaxPhysicsFrame + 1 / 60.0, 1e-3);
}

TEST(Time, TheScaleIsHeldFromZeroToItsTop) {
    // Each row is the scale asked for and the scale read back. NaN needs care because comparisons
    // with it are false, so a plain limit to a range would let it through; here it becomes 0.
    const std::pair<float, float> rows[] = {{1, 1}, {0.5f, 0.5f}, {-1, 0}, {Time::MaxScale, Time::MaxScale},
                                            {1e30f, Time::MaxScale}, {INFINITY, Time::MaxScale}, {NAN, 0}};
    for (auto [set, read] : rows) {
        Time::SetScale(set);
        EXPECT_EQ(Time::Scale(), read) << set;
    }
    // The scale is kept outside this test and the last row leaves it at 0, so it is set back to
    // normal speed.
    Time::SetScale(1);
}

// The moving collider sits on a child of its body: the child and the body's object both hear.
TEST(Physics, TriggerIsEnteredOnceAndLeftOnceAsABodyPassesThrough) {
    Harness h;
    SceneObject *gate = nullptr, *ball = nullptr, *shell = nullptr;
    h.Build([&](Scene& s) {
        // Without gravity the ball flies straight along z and needs no floor.
        s.Physics().gravity = Vec3(0);
        gate = &s.CreateObject("gate");
        // The second argument makes this box a trigger. It is 1 deep, from z = -0.5 to 0.5.
        gate->Add<BoxCollider>(Vec3(4, 4, 1), true);
        gate->Add<Probe>();
        ball = &s.CreateObject("ball");
        ball->GetTransform().SetPosition({0, 0, -4});
        ball->Add<Body>();
        ball->Add<Probe>();
        // Has the collider but no body of its own; it moves with the body of its parent.
        shell = &s.CreateObject("shell", ball);
        shell->Add<SphereCollider>(0.5f);
        shell->Add<Probe>();
    });
    // From z = -4 at 4 units a second the ball is at -2 after half a second, not yet touching.
    // With its radius of 0.5 it meets the gate at z = -1 and leaves it at z = 1, and after 3
    // seconds it is near 8.
    ball->Get<Body>()->SetVelocity({0, 0, 4});
    h.AdvanceGame(0.5);
    for (auto* o : {gate, ball, shell}) EXPECT_EQ(o->Get<Probe>()->entered, 0) << o->Name();
    h.AdvanceGame(2.5);
    EXPECT_GT(ball->GetTransform().Position().z, 3);
    for (auto* o : {gate, ball, shell}) {
        auto& p = *o->Get<Probe>();
        EXPECT_EQ(p.entered, 1) << o->Name();
        EXPECT_EQ(p.left, 1) << o->Name();
    }
    // The gate is told of the collider itself, which sits on the child, and not of an object
    // carrying the body.
    EXPECT_EQ(gate->Get<Probe>()->lastOther, shell->Get<SphereCollider>());
    EXPECT_EQ(ball->Get<Probe>()->lastOther, gate->Get<BoxCollider>());
    EXPECT_EQ(ball->GetTransform().Position().x, 0);  // a trigger pushes nothing
}

TEST(Physics, HitIsReportedOncePerNewContactNotWhileResting) {
    Harness h;
    SceneObject *floor = nullptr, *crate = nullptr;
    h.Build([&](Scene& s) {
        floor = &Floor(s);
        floor->Add<Probe>();
        crate = &Crate(s, {0, 2, 0});
        crate->Add<Probe>();
    });
    auto& fromCrate = *crate->Get<Probe>();
    // Long enough to land and then lie on the floor for many steps, which must not add to the
    // count.
    h.AdvanceGame(3);
    EXPECT_EQ(fromCrate.hits, 1);
    EXPECT_EQ(floor->Get<Probe>()->hits, 1);
    EXPECT_EQ(fromCrate.lastHit.otherObject, floor);
    EXPECT_EQ(fromCrate.lastHit.collider, crate->Get<BoxCollider>());
    // The normal given to the crate points up, away from the floor.
    EXPECT_NEAR(fromCrate.lastHit.normal.y, 1, 1e-3f);
    // Each side gets its own velocity less that of the other. The falling crate sees a negative y,
    // and the floor sees the same impact as a positive one.
    EXPECT_LT(fromCrate.lastHit.relativeVelocity.y, -4);
    EXPECT_GT(floor->Get<Probe>()->lastHit.relativeVelocity.y, 4);
    EXPECT_NEAR(fromCrate.lastHit.point.y, 0, 0.05f);

    // Lifts the crate off the floor and so ends the contact; landing again is a new one and counts
    // as a second hit on both sides.
    crate->Get<Body>()->MoveTo({0, 2, 0}, Quat(1, 0, 0, 0));
    h.AdvanceGame(3);
    EXPECT_EQ(fromCrate.hits, 2);
    EXPECT_EQ(floor->Get<Probe>()->hits, 2);
}

TEST(Physics, SphereRadiusScalesWithTheLargestAxisOfItsObject) {
    Harness h;
    SceneObject* ball = nullptr;
    h.Build([&](Scene& s) {
        Floor(s);
        auto& holder = s.CreateObject("holder");
        holder.GetTransform().SetLocalScale({2, 2, 2});
        ball = &s.CreateObject("ball", &holder);
        // With the parent's scale of 2 the axes come to 1, 3 and -2. The largest by size is 3,
        // which turns the radius of 0.5 into 1.5.
        ball->GetTransform().SetLocalScale({0.5f, 1.5f, -1});
        ball->GetTransform().SetPosition({0, 5, 0});
        ball->Add<Body>();
        ball->Add<SphereCollider>(0.5f);
    });
    EXPECT_FLOAT_EQ(ball->Get<SphereCollider>()->WorldRadius(), 1.5f);
    h.Frames(10);
    ASSERT_TRUE(h.FramesUntil([&] { return ball->Get<Body>()->IsAsleep(); }, 900));
    // The ball rests with its centre one scaled radius above the floor, so the simulated shape has
    // the same size as WorldRadius reports.
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.5f, 0.05f);
}

// The trigger sphere a prop adds at its start, and a solid box added to a body already falling.
TEST(Physics, CollidersAddedLaterJoinTheWorldAndTheirBody) {
    Harness h;
    SceneObject *crate = nullptr, *prop = nullptr;
    h.Build([&](Scene& s) {
        Floor(s);
        crate = &s.CreateObject("crate");
        crate->GetTransform().SetPosition({0, 2, 0});
        // A body without a collider at first: it is already falling when the box is added.
        crate->Add<Body>();
        crate->Add<Probe>();
        prop = &s.CreateObject("prop");
        prop->GetTransform().SetPosition({5, 0, 0});
        prop->Add<Probe>();
    });
    h.Frames(1);
    // Centred at x = 5 with a radius of 6, the sphere reaches x = -1 and so takes in the crate at
    // x = 0.
    prop->Add<SphereCollider>(6.f, true);
    crate->Add<BoxCollider>(Vec3(1));
    h.AdvanceGame(3);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(crate->Get<Probe>()->hits, 1);
    // The sphere overlaps the floor too, but the count of 1 is for the crate: two static colliders
    // report nothing to each other.
    EXPECT_EQ(prop->Get<Probe>()->entered, 1);
}

TEST(Physics, KinematicBodiesAndStaticCollidersFollowTheirObjects) {
    Harness h;
    SceneObject *mover = nullptr, *zone = nullptr;
    h.Build([&](Scene& s) {
        mover = &s.CreateObject("mover");
        mover->GetTransform().SetPosition({0, 10, 0});
        // A kinematic body is placed by its transform and not by forces.
        mover->Add<Body>().kinematic = true;
        mover->Add<BoxCollider>(Vec3(1));
        zone = &s.CreateObject("zone");
        zone->Add<BoxCollider>(Vec3(2), true);
        zone->Add<Probe>();
    });
    auto& probe = *zone->Get<Probe>();
    h.Frames(10);
    EXPECT_EQ(mover->GetTransform().Position().y, 10);  // gravity leaves a kinematic body alone
    // A kinematic body that has not been moved counts as asleep.
    EXPECT_TRUE(mover->Get<Body>()->IsAsleep());
    // Moved through the transform alone, to a place inside the zone, which reaches from -1 to 1 on
    // each axis.
    mover->GetTransform().SetPosition({0, 0.5f, 0});
    h.Frames(2);
    EXPECT_EQ(probe.entered, 1);
    // Now the static trigger moves away while the body stays: that has to end the overlap just as
    // well.
    zone->GetTransform().SetPosition({10, 0, 0});
    h.Frames(2);
    EXPECT_EQ(probe.left, 1);
}

// A sphere trigger that follows a body (a prop's large sphere) is met outside Bullet's world:
// it reports a ball rolling through it once in and once out, also while its own body sleeps,
// to both sides; it meets another body's sphere, never its own body, and no static wall.
TEST(Physics, ASphereTriggerOfABodyReportsWhatPassesThroughItAlsoWhileItSleeps) {
    Harness h;
    SceneObject *prop = nullptr, *other = nullptr, *ball = nullptr;
    h.Build([&](Scene& s) {
        Floor(s);
        auto& wall = s.CreateObject("wall");
        // Stands inside the prop's sphere of radius 5, so an entry reported for a static collider
        // would show in the counts.
        wall.GetTransform().SetPosition({0, 1, 3});
        wall.Add<BoxCollider>(Vec3(1, 2, 1));
        prop = &Crate(s, {0, 0.5f, 0});
        prop->Add<SphereCollider>(5.f, true);
        prop->Add<Probe>();
        // At 12 units apart the spheres of 5 and 8 overlap, since the second reaches x = 4.
        // Neither sphere reaches the other's box, which leaves one entry for each crate.
        other = &Crate(s, {12, 0.5f, 0});
        other->Add<SphereCollider>(8.f, true);
        other->Add<Probe>();
        ball = &s.CreateObject("ball");
        // Starts outside both spheres, so it has entered nothing when it is checked the first
        // time.
        ball->GetTransform().SetPosition({0, 0.5f, -15});
        ball->Add<Body>();
        ball->Add<SphereCollider>(0.5f);
        ball->Add<Probe>();
    });
    h.AdvanceGame(4);
    // The checks that follow are about a trigger whose body sleeps, so the test stops here if the
    // crate is still awake.
    ASSERT_TRUE(prop->Get<Body>()->IsAsleep());
    auto& seen = *prop->Get<Probe>();
    EXPECT_EQ(seen.entered, 1) << "the other crate's sphere (the crate itself lies beyond this one)";
    EXPECT_EQ(seen.lastOther, other->Get<SphereCollider>());
    EXPECT_EQ(other->Get<Probe>()->entered, 1);
    EXPECT_EQ(seen.left, 0);
    EXPECT_EQ(ball->Get<Probe>()->entered, 0);

    ball->Get<Body>()->SetVelocity({0, 0, 6});
    h.AdvanceGame(3);  // rolling, slowing: into the sphere, not yet past the crate
    EXPECT_EQ(seen.entered, 2);
    EXPECT_TRUE(prop->Get<Body>()->IsAsleep()) << "a trigger wakes nothing";
    EXPECT_EQ(seen.lastOther, ball->Get<SphereCollider>());
    // Rolling along x = 0 the ball stays 12 units from the other crate, out of reach of its sphere
    // of 8, so the prop's sphere is its single entry.
    EXPECT_EQ(ball->Get<Probe>()->entered, 1);
    EXPECT_EQ(ball->Get<Probe>()->lastOther, prop->Get<SphereCollider>());
    // At 10 units from the prop the ball is beyond the 5.5 at which the two spheres touch, and
    // that ends the overlap without a roll out of it.
    ball->Get<Body>()->MoveTo({0, 0.5f, 10}, Quat(1, 0, 0, 0));  // past it and the wall
    ball->Get<Body>()->SetVelocity({0, 0, 6});
    h.AdvanceGame(1);
    EXPECT_EQ(seen.entered, 2);
    EXPECT_EQ(seen.left, 1);
    EXPECT_EQ(ball->Get<Probe>()->left, 1);
}

// What a sleeping prop's sphere saw, with where the ball stood when the step began.
class Recorder : public Component {
public:
    const Transform* ball = nullptr;
    struct Seen {
        double z;
        const Collider* other;
        bool entered;
    };
    std::vector<Seen> seen;

protected:
    // The ball goes 5 cm a step: where the step began.
    double Before() const { return ball->Position().z - 0.05; }
    // Of the ball's alone (the props' spheres meet one another too).
    void OnTriggerEntered(Collider& other) override {
        if (other.AttachedBody() == ball->Owner().Get<Body>()) seen.push_back({Before(), &other, true});
    }
    void OnTriggerLeft(Collider& other) override {
        if (other.AttachedBody() == ball->Owner().Get<Body>()) seen.push_back({Before(), &other, false});
    }
};

// A sleeping prop's sphere reports an awake body's part and trigger at the very step each comes
// within reach or leaves it, however long the body stayed wholly outside or inside before.
TEST(Physics, ASleepingSphereReportsAnAwakeBodyAtTheStepItComesOrGoes) {
    Harness h;
    struct Prop {
        float z, radius;
        Recorder* recorder = nullptr;
    };
    std::vector<Prop> props{{0, 10}, {14, 6}};
    SceneObject* ball = nullptr;
    Collider *part = nullptr, *nose = nullptr;
    h.Build([&](Scene& s) {
        s.Physics().gravity = Vec3(0);
        ball = &s.CreateObject("ball");
        ball->GetTransform().SetPosition({0, 0, -20.013f});
        ball->Add<Body>();
        part = &ball->Add<SphereCollider>(0.5f);
        // A trigger a metre and a half ahead of the ball, carried by it.
        auto& ahead = s.CreateObject("nose", ball);
        ahead.GetTransform().SetLocalPosition({0, 0, 1.5f});
        nose = &ahead.Add<BoxCollider>(Vec3(0.4f), true);
        for (Prop& p : props) {
            auto& o = s.CreateObject("prop");
            o.GetTransform().SetPosition({0, 5, p.z});  // above the ball's way
            o.Add<Body>().startAsleep = true;
            o.Add<BoxCollider>(Vec3(1));
            o.Add<SphereCollider>(p.radius, true);
            p.recorder = &o.Add<Recorder>();
            p.recorder->ball = &ball->GetTransform();
        }
    });
    h.Frames(1);
    ball->Get<Body>()->SetVelocity({0, 0, 3});
    ASSERT_TRUE(h.FramesUntil([&] { return ball->GetTransform().Position().z > 20; }, 900));

    // Whether each meets a prop's sphere with the ball at z: the ball's part by the two radii, the
    // nose's box (Bullet's margin inside it) from 2 cm off its surface.
    const btBoxShape box(btVector3(0.2f, 0.2f, 0.2f));
    const double core = box.getHalfExtentsWithoutMargin().z(), reach = box.getMargin() + 0.02;
    auto meets = [&](const Prop& p, const Collider* what, double z) {
        if (what->Owner().Name() == "ball") return std::hypot(5.0, z - p.z) <= p.radius + 0.5;
        const double off = std::max(0.0, std::abs(z + 1.5 - p.z) - core);
        return std::hypot(5 - core, off) <= p.radius + reach;
    };
    for (const Prop& p : props) {
        ASSERT_TRUE(p.recorder->Owner().Get<Body>()->IsAsleep());
        ASSERT_EQ(p.recorder->seen.size(), 4u) << "the nose and the ball, each in and out";
        for (const auto& e : p.recorder->seen) {
            EXPECT_EQ(meets(p, e.other, e.z), e.entered) << p.z << " " << e.z << " " << e.other->Owner().Name();
            EXPECT_NE(meets(p, e.other, e.z - 0.05), e.entered) << p.z << " " << e.z << " " << e.other->Owner().Name();
        }
        EXPECT_EQ(p.recorder->seen[0].other, nose);
        EXPECT_EQ(p.recorder->seen[1].other, part);
    }
}

// A body set down at rest may start asleep: it stays put with nothing to settle, and the first
// body that runs into it wakes it and moves it.
TEST(Physics, ABodyThatStartsAsleepWakesWhenSomethingRunsIntoIt) {
    Harness h;
    SceneObject *crate = nullptr, *ball = nullptr;
    h.Build([&](Scene& s) {
        Floor(s);
        crate = &s.CreateObject("crate");
        crate->GetTransform().SetPosition({0, 0.5f, 0});
        auto& body = crate->Add<Body>();
        // Set while the scene is being built, before the first step.
        body.startAsleep = true;
        crate->Add<BoxCollider>(Vec3(1));
        ball = &s.CreateObject("ball");
        ball->GetTransform().SetPosition({0, 0.5f, -6});
        ball->Add<Body>().mass = 20;
        ball->Add<SphereCollider>(0.5f);
    });
    h.Frames(1);
    // Asks the Bullet body itself whether it takes part in the simulation.
    EXPECT_FALSE(crate->Get<Body>()->Native()->isActive());
    h.AdvanceGame(1);
    EXPECT_FALSE(crate->Get<Body>()->Native()->isActive());
    // Compared exactly: a body that was simulated would settle by a small amount into its contact
    // with the floor.
    EXPECT_EQ(crate->GetTransform().Position(), Vec3(0, 0.5f, 0));
    // The ball's surface has 5 units to cover before it meets the crate's near side at z = -0.5.
    ball->Get<Body>()->SetVelocity({0, 0, 8});
    h.AdvanceGame(2);
    EXPECT_GT(crate->GetTransform().Position().z, 1) << "pushed along by the ball";
}

// Hiding or destroying an object takes its colliders out and ends their overlaps silently.
TEST(Physics, RemovedBodyLeavesTheWorldWithoutTriggerLeft) {
    // Destroying and hiding go through the same checks, each in a fresh world.
    for (bool destroy : {false, true}) {
        Harness h;
        SceneObject *zone = nullptr, *crate = nullptr;
        h.Build([&](Scene& s) {
            s.Physics().gravity = Vec3(0);
            zone = &s.CreateObject("zone");
            zone->Add<BoxCollider>(Vec3(4), true);
            zone->Add<Probe>();
            crate = &Crate(s, {0, 0, 0});
            crate->Add<Probe>();
        });
        h.Frames(2);
        auto& world = h.scene().Physics().Native();
        // The zone and the crate, as there is no floor here. The removed crate has to bring this
        // down to 1.
        ASSERT_EQ(world.getNumCollisionObjects(), 2);
        // The overlap must exist first, or a count of no leavings afterwards would prove nothing.
        ASSERT_EQ(zone->Get<Probe>()->entered, 1);
        if (destroy) {
            h.scene().Destroy(*crate);
        } else {
            crate->Hide();
        }
        h.Frames(3);
        EXPECT_EQ(world.getNumCollisionObjects(), 1) << destroy;
        EXPECT_EQ(zone->Get<Probe>()->left, 0) << destroy;
        // After destruction the crate and its probe are gone, so they can be read just in the
        // hidden case.
        if (!destroy) {
            EXPECT_EQ(crate->Get<Probe>()->left, 0);
        }
    }
}

// Several users share the step's pre-step hook: each runs in the order added while its hold
// lives, and a hold that outlives its world lets go harmlessly.
TEST(Physics, PreStepHooksAreSharedAndEndWithTheirHold) {
    std::vector<std::string> log;
    // Declared outside the block, so that it is still alive when the harness and its world are
    // destroyed.
    PreStepHook outlives;
    {
        Harness h;
        h.Build([](Scene& s) { Floor(s); });
        PhysicsWorld& world = h.scene().Physics();
        // The hook gets the length of the step in seconds. One frame makes one step here, so each
        // hook logs once per frame.
        PreStepHook first = world.AddPreStep([&](double step) {
            EXPECT_NEAR(step, 1 / 60.0, 1e-9);
            log.push_back("first");
        });
        PreStepHook second = world.AddPreStep([&](double) { log.push_back("second"); });
        outlives = world.AddPreStep([&](double) { log.push_back("third"); });
        h.Frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));

        log.clear();
        // Ends this hook while the world lives on; the others keep running in their order.
        first.Remove();
        h.Frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"second", "third"}));
    }
    // The world is gone by now, so letting go here must not reach into it.
    outlives.Remove();
}

// Static colliders that stood still for many steps still follow every change: a parent moved,
// a new parent, a new size or centre, made a trigger. A crate resting on the floor falls once
// the floor is gone from under it.
TEST(Physics, AStaticColliderLongAtRestFollowsItsParentsAndItsSize) {
    struct Case {
        const char* name;
        // Each change takes the floor away from under the crate in its own way; the case uses the
        // objects it needs and ignores the rest.
        std::function<void(SceneObject& floor, SceneObject& holder, SceneObject& elsewhere)> change;
    };
    const Case cases[] = {
        {"parent moved", [](SceneObject&, SceneObject& holder, SceneObject&) {
             // The floor's own local position stays as it was; just its place in the world
             // changes, through the parent.
             holder.GetTransform().SetPosition({100, 0, 0});
         }},
        {"new parent", [](SceneObject& floor, SceneObject&, SceneObject& elsewhere) {
             // With false the floor keeps its local position under the new parent, so it jumps to
             // x = -100 instead of staying in place.
             floor.GetTransform().SetParent(&elsewhere.GetTransform(), false);
         }},
        {"smaller", [](SceneObject& floor, SceneObject&, SceneObject&) {
             // A plain write to a field, with no call to announce it. The floor now ends at x = 1,
             // while the crate's near side is at 4.5.
             floor.Get<BoxCollider>()->size = Vec3(2, 1, 2);
         }},
        {"centre moved by +=", [](SceneObject& floor, SceneObject&, SceneObject&) {
             // Changes the field in place; the collider moves away although its object does not.
             floor.Get<BoxCollider>()->center += Vec3(100, 0, 0);
         }},
        {"made a trigger", [](SceneObject& floor, SceneObject&, SceneObject&) {
             // A trigger holds nothing up, so the crate falls through a floor that is still in the
             // same place.
             floor.Get<BoxCollider>()->isTrigger = true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        SceneObject *floor = nullptr, *holder = nullptr, *elsewhere = nullptr, *crate = nullptr;
        h.Build([&](Scene& s) {
            holder = &s.CreateObject("holder");
            elsewhere = &s.CreateObject("elsewhere");
            elsewhere->GetTransform().SetPosition({-100, 0, 0});
            floor = &Floor(s);
            floor->GetTransform().SetParent(&holder->GetTransform());
            // Starts 0.1 above its resting height and well off the centre at x = 5, so that
            // shrinking the floor leaves it without support.
            crate = &Crate(s, {5, 0.6f, 0});
        });
        // Two seconds at rest, in which the crate settles and may fall asleep. The change that
        // follows then has to reach a floor that has long stood still and also set the crate
        // moving again.
        h.Frames(120);
        EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
        c.change(*floor, *holder, *elsewhere);
        h.Frames(60);
        // After one second the crate is well below the floor's top, which it could not be if the
        // old shape were still holding it.
        EXPECT_LT(crate->GetTransform().Position().y, -1);
    }
}
