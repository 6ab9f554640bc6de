// The planner on small yards: what it finds, what it refuses, and that every path it gives keeps
// the footprint clear of every box under the parking rules' own test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/Plan.h"
#include "platform/kit/ParkingLevel.h"

using Engine::Vec2;
using Planner::GroundBox;
using Planner::Plan;
using Planner::Problem;

namespace {

Problem Yard() {
    Problem p;
    p.car.size = {1.8f, 4.5f};
    p.car.wheelBase = 2.7f;
    p.car.maxSteerAngle = 35;
    p.boundsMin = {-15, -20};
    p.boundsMax = {15, 25};
    return p;
}

// An open yard with the bay straight ahead.
Problem OpenBay() {
    Problem p = Yard();
    p.bay = {{0, 14}, 0};
    p.baySize = {3, 6};
    return p;
}

// The open bay, which the level wants entered backwards: the car drives past and backs in.
Problem OpenBayInReverse() {
    Problem p = OpenBay();
    p.facing = Problem::Facing::Reverse;
    return p;
}

// A garage off a lane only wide enough to pass: the car drives by and backs in, or noses in
// and shuffles; one sweep does not fit.
Problem GarageOffALane() {
    Problem p = Yard();
    p.start = {{0.5f, -10}, 0};
    p.boxes = {{{-2.1f, 0}, {1, 50}, 0},            // the lane's far side
               {{8.5f, 7}, {11, 1}, 0},             // the garage's walls, either side of it
               {{8.5f, 11}, {11, 1}, 0},
               {{14, 9}, {1, 5.4f}, 0},             // and its back
               {{8.5f, -5}, {11, 22.6f}, 0},        // buildings along the lane
               {{8.5f, 18.5f}, {11, 13}, 0}};
    p.bay = {{8.5f, 9}, 90};
    p.baySize = {2.8f, 5.6f};
    return p;
}

// A gap between two parked cars along a kerb.
Problem ParallelGap() {
    Problem p = Yard();
    p.start = {{-1.2f, -14}, 0};
    p.boxes = {{{3.4f, 0}, {1, 60}, 0},       // the kerb
               {{1.9f, -5.6f}, {1.8f, 4.5f}, 0},  // the car behind the gap
               {{1.9f, 5.6f}, {1.8f, 4.5f}, 0}};  // and the car in front of it
    p.bay = {{1.85f, 0}, 0};
    p.baySize = {2.4f, 6.6f};
    return p;
}

// The open bay walled in on every side.
Problem WalledBay() {
    Problem p = OpenBay();
    p.boxes = {{{0, 10.5f}, {5, 0.5f}, 0}, {{0, 17.5f}, {5, 0.5f}, 0}, {{-2.5f, 14}, {0.5f, 7.5f}, 0}, {{2.5f, 14}, {0.5f, 7.5f}, 0}};
    return p;
}

Problem NarrowBay() {
    Problem p = OpenBay();
    p.baySize = {1.7f, 6};
    return p;
}

Problem SpawnInACone() {
    Problem p = OpenBay();
    p.boxes = {{{0.6f, 1.5f}, {0.4f, 0.4f}, 0}};
    return p;
}

Engine::Vec3 At(Vec2 p) { return {p.x, 0, p.y}; }
Engine::Quat Facing(float heading) { return Engine::FromEuler({0, heading, 0}); }

// Every 2 cm along the path, the footprint meets no box under the rules' test, and the last
// pose parks the car under the rules' bay test.
void ExpectClearAndParked(const Problem& p, const Plan& plan) {
    const Vec2 size = p.car.size;
    int checked = 0;
    for (const auto& seg : plan.segments)
        for (std::size_t i = 1; i < seg.poses.size(); ++i) {
            const auto& a = seg.poses[i - 1];
            const auto& b = seg.poses[i];
            const int steps = std::max(1, static_cast<int>(glm::length(b.position - a.position) / 0.02f));
            for (int s = 0; s <= steps; ++s) {
                const float t = static_cast<float>(s) / steps;
                const Vec2 pos = glm::mix(a.position, b.position, t);
                float turn = b.heading - a.heading;
                while (turn > 180) turn -= 360;
                while (turn < -180) turn += 360;
                const float heading = a.heading + turn * t;
                for (const GroundBox& box : p.boxes)
                    ASSERT_FALSE(Kit::ParkingLevel::FootprintsNear(At(pos), Facing(heading), size, At(box.center),
                                                                   Facing(box.heading), box.size, 0))
                        << "at " << pos.x << ", " << pos.y << " facing " << heading;
                ++checked;
            }
        }
    EXPECT_GT(checked, 100);
    const auto& end = plan.segments.back().poses.back();
    EXPECT_TRUE(Kit::ParkingLevel::FootprintInside(At(end.position), Facing(end.heading), size, At(p.bay.position),
                                                   Facing(p.bay.heading), p.baySize));
    // The segments join up and alternate.
    for (std::size_t i = 1; i < plan.segments.size(); ++i) {
        EXPECT_NE(plan.segments[i].reverse, plan.segments[i - 1].reverse);
        EXPECT_EQ(plan.segments[i].poses.front().position, plan.segments[i - 1].poses.back().position);
    }
}

struct Case {
    const char* name;
    Problem (*make)();
    Plan::Outcome outcome;
    int leastSegments, mostSegments;
};

class PlanOnAYard : public testing::TestWithParam<Case> {};

TEST_P(PlanOnAYard, FindsTheWayInOrSaysWhyNot) {
    const Case& c = GetParam();
    const Problem p = c.make();
    const Plan plan = Planner::PlanPath(p);
    Plan expected;
    expected.outcome = c.outcome;
    ASSERT_EQ(plan.Describe(), expected.Describe());
    EXPECT_LT(plan.seconds, 1.5);
    if (!plan.Found()) {
        EXPECT_TRUE(plan.segments.empty());
        return;
    }
    EXPECT_GE(static_cast<int>(plan.segments.size()), c.leastSegments);
    EXPECT_LE(static_cast<int>(plan.segments.size()), c.mostSegments);
    ExpectClearAndParked(p, plan);
    if (p.facing != Problem::Facing::Either) {
        const float end = glm::radians(plan.segments.back().poses.back().heading), bay = glm::radians(p.bay.heading);
        const float along = std::cos(end - bay);
        EXPECT_EQ(along > 0, p.facing == Problem::Facing::Forward) << "the car faces the bay as the level wants";
    }
    if (!p.boxes.empty()) {
        EXPECT_GE(plan.clearance, p.car.margin - 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Yards, PlanOnAYard,
    testing::Values(Case{"OpenBay", OpenBay, Plan::Outcome::Found, 1, 1},
                    Case{"OpenBayInReverse", OpenBayInReverse, Plan::Outcome::Found, 2, 4},
                    Case{"GarageOffALane", GarageOffALane, Plan::Outcome::Found, 2, 4},
                    Case{"ParallelGap", ParallelGap, Plan::Outcome::Found, 3, 5},
                    Case{"WalledBay", WalledBay, Plan::Outcome::NoWay, 0, 0},
                    Case{"NarrowBay", NarrowBay, Plan::Outcome::CarTooLarge, 0, 0},
                    Case{"SpawnInACone", SpawnInACone, Plan::Outcome::StartBlocked, 0, 0}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// A search that cannot finish in its budget stops and says so rather than running on.
TEST(Planner, StopsAtItsBudget) {
    Planner::PlanOptions o;
    o.budgetSeconds = 0.002;
    const Plan plan = Planner::PlanPath(ParallelGap(), o);
    EXPECT_EQ(plan.Describe(), "no plan in time");
    EXPECT_TRUE(plan.segments.empty());
}

}  // namespace
