// Transforms: hierarchy, headings, look-at, and references to destroyed objects.
#include <gtest/gtest.h>

#include <cmath>

#include "testing/Harness.h"

using namespace Engine;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, HeadingTurnsForwardTowardsPlusXAndEulerRoundTrips) {
    Harness h;
    auto& o = h.Build([](Scene& s) { s.CreateObject("o"); }).FindByName("o")->GetTransform();
    o.SetEulerAngles({0, 90, 0});
    // With no rotation forward is (0, 0, 1); a heading of 90 degrees turns it to (1, 0, 0).
    ExpectNear(o.Forward(), {1, 0, 0});
    ExpectNear(TurnAboutUp({0, 0, 1}, 90), {1, 0, 0});
    // Angles are read back in the range from 0 to 360, so the cases are written that way: a pitch
    // of 350 is 10 degrees below zero. The wider tolerance below is in degrees.
    struct Case { Vec3 euler; } cases[] = {{{10, 20, 30}}, {{350, 200, 5}}, {{0, 359, 0}}, {{45, 0, 0}}};
    for (auto& c : cases) {
        o.SetEulerAngles(c.euler);
        ExpectNear(o.EulerAngles(), c.euler, 1e-2f);
    }
    o.SetEulerAngles({0, -90, 0});
    EXPECT_NEAR(o.EulerAngles().y, 270, 1e-3);
}

TEST(Transform, ChildrenFollowTheirParentAndLookAtFacesTheTarget) {
    Harness h;
    Scene& s = h.Build([](Scene& s) {
        auto& p = s.CreateObject("p");
        s.CreateObject("c", &p).GetTransform().SetLocalPosition({0, 0, 2});
    });
    auto& p = s.FindByName("p")->GetTransform();
    auto& c = s.FindByName("c")->GetTransform();
    p.SetPosition({1, 0, 0});
    p.SetEulerAngles({0, 90, 0});
    // The parent's heading turns the local offset (0, 0, 2) into (2, 0, 0), and its position adds
    // (1, 0, 0).
    ExpectNear(c.Position(), {3, 0, 0});
    c.SetParent(nullptr);
    // Detaching keeps the world position, so the local one must change from (0, 0, 2) to (3, 0,
    // 0).
    ExpectNear(c.Position(), {3, 0, 0});
    EXPECT_EQ(p.ChildCount(), 0u);

    c.SetPosition({0, 5, -5});
    c.LookAt({0, 0, 0});
    ExpectNear(c.Forward(), glm::normalize(Vec3(0, -5, 5)));
    // The target lies 5 down and 5 ahead, which makes 45 degrees; a positive pitch looks down.
    EXPECT_NEAR(c.EulerAngles().x, 45, 1e-3);  // pitched down
}

TEST(Transform, RefsReadEmptyOnceTheTargetIsRemoved) {
    Harness h;
    Scene& s = h.Build([](Scene& s) { s.CreateObject("o"); });
    Ref<SceneObject> obj(s.FindByName("o"));
    // This refers to a part of the object, not the object itself, and must still read empty once
    // its owner is gone.
    Ref<Transform> tf(&obj->GetTransform());
    s.Destroy(*obj);
    EXPECT_TRUE(obj);  // still there until the end of the frame
    h.Frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(tf);
}
