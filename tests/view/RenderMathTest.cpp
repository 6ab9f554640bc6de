// The renderer's geometry without OpenGL: what the camera sees, the sun's shadow box, batches.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "view/RenderMath.h"

namespace {

using namespace View::RenderMath;

Aabb Box(glm::vec3 centre, float half) { return {centre - glm::vec3(half), centre + glm::vec3(half)}; }

// A camera at the origin looking along +z (the world's forward), 60 degrees, 16:9.
glm::mat4 Camera() {
    glm::mat4 view = glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    return glm::perspectiveLH_NO(glm::radians(60.f), 16.f / 9, 0.3f, 200.f) * view;
}

TEST(Frustum, SeesWhatIsBeforeTheCameraAndNothingBehindBesideOrBeyond) {
    const Frustum f = Frustum::Of(Camera());
    struct Case {
        glm::vec3 at;
        float half;
        bool seen;
    } cases[] = {
        {{0, 0, 10}, 1, true},      // straight ahead
        {{0, 0, -10}, 1, false},    // behind
        {{40, 0, 10}, 1, false},    // far off to the right
        {{9, 0, 10}, 1.5f, true},   // straddling the right edge
        {{0, 0, 260}, 5, false},    // beyond the far plane
        {{0, 0, 0}, 0.5f, true},    // round the eye, reaching past the near plane
        {{0, 0, 0}, 0.1f, false},   // round the eye, wholly before the near plane
    };
    for (const auto& c : cases) EXPECT_EQ(f.Sees(Box(c.at, c.half)), c.seen) << c.at.x << " " << c.at.z;
    EXPECT_FALSE(f.Sees(Aabb{})) << "an empty box is never seen";
}

TEST(Frustum, BoundsFollowTheTransform) {
    // A 1 m cube stretched 10 m along x, turned a quarter about y, moved 20 m forward.
    glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(0, 0, 20));
    m = glm::rotate(m, glm::radians(90.f), glm::vec3(0, 1, 0));
    m = glm::scale(m, glm::vec3(10, 1, 1));
    Aabb b = Transformed(Box(glm::vec3(0), 0.5f), m);
    EXPECT_NEAR(b.min.z, 15, 1e-4);
    EXPECT_NEAR(b.max.z, 25, 1e-4);
    EXPECT_NEAR(b.max.x - b.min.x, 1, 1e-4);
}

TEST(ShadowBox, HoldsTheViewUpToItsDistanceAndMovesInWholeTexels) {
    const glm::vec3 sun = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));
    Eye v{{3, 2.5f, -7}, glm::normalize(glm::vec3(0.2f, -0.25f, 1)), {0, 1, 0}, 55, 16.f / 9, 0.3f};
    const float distance = 50;
    const int texels = 1024;
    const glm::mat4 m = ShadowViewProjection(v, sun, distance, texels);
    auto clip = [&](glm::vec3 p) {
        glm::vec4 c = m * glm::vec4(p, 1);
        return glm::vec3(c) / c.w;
    };
    auto inside = [](glm::vec3 c) { return std::abs(c.x) <= 1 && std::abs(c.y) <= 1 && std::abs(c.z) <= 1; };
    // Ground points the camera sees, near and at the shadows' reach.
    const glm::vec3 f = v.forward, right = glm::normalize(glm::cross(v.up, f));
    for (float d : {2.f, 20.f, distance - 1})
        for (float side : {-0.8f, 0.f, 0.8f}) {
            glm::vec3 p = v.eye + f * d + right * (side * d * 0.6f);
            p.y = 0;
            EXPECT_TRUE(inside(clip(p))) << d << " " << side;
        }
    // A roof 30 m up and a tower top towards the sun, both casting into the view.
    EXPECT_TRUE(inside(clip(v.eye + f * 20.f + glm::vec3(0, 27.5f, 0))));
    EXPECT_TRUE(inside(clip(v.eye + f * 20.f + sun * 80.f)));
    EXPECT_FALSE(inside(clip(v.eye + f * (distance * 3)))) << "what is far beyond the reach is outside";

    // A small step of the camera moves the map by whole texels: a fixed point's texel
    // position keeps its fraction.
    Eye moved = v;
    moved.eye += glm::vec3(0.37f, 0, 0.21f);
    const glm::mat4 m2 = ShadowViewProjection(moved, sun, distance, texels);
    glm::vec3 p{5, 0, 10};
    glm::vec4 a = m * glm::vec4(p, 1), b = m2 * glm::vec4(p, 1);
    for (int axis = 0; axis < 2; ++axis) {
        float shift = (b[axis] - a[axis]) * 0.5f * texels;
        EXPECT_NEAR(shift, std::round(shift), 0.02f) << "axis " << axis;
    }
}

TEST(ShadowBox, IsHeldWhileTheCameraMovesALittleAndFittedAgainPastItsMargin) {
    const glm::vec3 sun = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));
    const int texels = 768;
    const float margin = 0.12f, distance = 50;
    Eye v{{0, 3, 0}, glm::normalize(glm::vec3(0, -0.2f, 1)), {0, 1, 0}, 55, 16.f / 9, 0.3f};
    const SunBox first = HeldShadowBox({}, ShadowBox(v, sun, distance), texels, margin);
    EXPECT_TRUE(first.Holds(ShadowBox(v, sun, distance))) << "a box made now holds what it was made for";
    EXPECT_EQ(ShadowViewProjection(Snapped(ShadowBox(v, sun, distance), texels), sun),
              ShadowViewProjection(v, sun, distance, texels))
        << "without a margin the box is the fitted one";
    struct Case {
        const char* what;
        glm::vec3 step;       // the camera's move
        float turn;           // degrees about y
        bool held;
    } cases[] = {
        {"a metre forward", {0, 0, 1}, 0, true},
        {"a little to the side and up", {1.5f, 0.5f, 0}, 0, true},
        {"a slight turn", {0, 0, 0}, 3, true},
        {"a street further on", {0, 0, 40}, 0, false},
        {"turned round", {0, 0, 0}, 180, false},
    };
    for (const auto& c : cases) {
        Eye moved = v;
        moved.eye += c.step;
        const glm::vec3 f = moved.forward;
        const float a = glm::radians(c.turn);
        moved.forward = {f.x * std::cos(a) + f.z * std::sin(a), f.y, -f.x * std::sin(a) + f.z * std::cos(a)};
        const SunBox needed = ShadowBox(moved, sun, distance);
        const SunBox next = HeldShadowBox(first, needed, texels, margin);
        EXPECT_EQ(next == first, c.held) << c.what;
        EXPECT_TRUE(next.Holds(needed)) << c.what << ": the box always holds what the camera sees";
    }
    // Coming down from high above a car park: the large box is not kept for a chase camera.
    Eye high = v;
    high.eye.y = 60;
    high.forward = glm::normalize(glm::vec3(0, -1, 0.3f));
    const SunBox large = HeldShadowBox({}, ShadowBox(high, sun, distance + 60), texels, margin);
    const SunBox low = ShadowBox(v, sun, distance);
    ASSERT_TRUE(large.Holds(low));
    EXPECT_FALSE(HeldShadowBox(large, low, texels, margin) == large);
}

TEST(Batches, GroupByMaterialMeshAndSquareInTheOrderTheyCome) {
    const std::vector<BatchItem> items = {
        {1, 0, {0, 0}},  // 0: material 1 boxes in square (0, 0)
        {2, 0, {0, 0}},  // 1: another material
        {1, 0, {0, 0}},  // 2: joins 0
        {1, 1, {0, 0}},  // 3: another mesh
        {1, 0, {1, 0}},  // 4: another square
        {2, 0, {0, 0}},  // 5: joins 1
    };
    const std::vector<std::vector<int>> want = {{0, 2}, {1, 5}, {3}, {4}};
    EXPECT_EQ(GroupBatches(items), want);
    EXPECT_TRUE(GroupBatches({}).empty());
    EXPECT_EQ(CellOf({-0.5f, 0, 130}, 64), (Cell{-1, 2}));
}

}  // namespace
