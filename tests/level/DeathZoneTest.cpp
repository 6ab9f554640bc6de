// What a death zone costs: free drive puts the car back where it last stood on its wheels, a
// career level fails "Out of bounds".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/DeathZoneCollision.h"
#include "level/DeathZoneResponse.h"
#include "platform/engine/Physics.h"
#include "platform/engine/UiText.h"
#include "platform/kit/CarRecovery.h"
#include "platform/kit/LevelWindows.h"
#include "platform/kit/ParkingLevel.h"
#include "support/PlayFixture.h"
#include "testing/Harness.h"

using namespace Engine;
using namespace Ravelo::Game;

namespace {

// A 40 m floor with a death zone under it, the car on the floor facing 80 degrees, and either
// free drive's recovery (its streets run along x and z) or a career level with the kit's windows.
struct Edge {
    Harness h;
    Ref<SceneObject> car;
    Ref<Kit::CarRecovery> recovery;
    Ref<Kit::ParkingLevel> level;

    explicit Edge(bool career) {
        h.Build([&](Scene& s) {
            auto& floor = s.CreateObject("Floor");
            floor.GetTransform().SetPosition({0, -0.5f, 0});
            floor.Add<BoxCollider>(Vec3(40, 1, 40));
            auto& zone = s.CreateObject("DeathZone");
            zone.SetTag(DeathZoneCollision::DefaultDeathZoneTag);
            zone.GetTransform().SetPosition({0, -20, 0});
            zone.Add<BoxCollider>(Vec3(1000, 10, 1000), true);
            auto& response = s.CreateObject("Response").Add<DeathZoneResponse>();
            if (career) {
                Kit::BuildLevelWindows(s);
                level = s.CreateObject("Level").Add<Kit::ParkingLevel>();
            } else {
                recovery = s.CreateObject("Recovery").Add<Kit::CarRecovery>();
                recovery->streetHeading = [](Vec3, float heading) { return std::round(heading / 90) * 90; };
                // The road: x from 5 on.
                recovery->roadPlace = [](Vec3 p) { return Vec3(std::max(p.x, 5.f), p.y, p.z); };
                response._recovery = recovery;
            }
            car = s.Instantiate(*PlayTest::CarTemplate("Car"), {3, 1, 4}, FromEuler({0, 80, 0}));
            car->Add<DeathZoneCollision>();
        });
        h.AdvanceGame(1.5);  // it settles on its wheels
    }
    // Off the floor's edge: it falls into the death zone.
    void Drop() {
        car->Get<Body>()->MoveTo({60, 2, 4}, FromEuler({0, 170, 0}));
        h.AdvanceGame(2.5);
    }
};

TEST(DeathZones, InFreeDrivePutTheCarBackOnTheRoadWhereItStoodFacingAlongTheStreet) {
    Edge e(false);
    ASSERT_TRUE(e.recovery->HasPlace());
    const Vec3 place = e.recovery->LastPlace();
    EXPECT_NEAR(glm::length(place - Vec3(3, place.y, 4)), 0, 0.1);
    e.Drop();
    EXPECT_TRUE(e.recovery->IsRecovering() || e.car->GetTransform().Position().y > -1);
    e.h.AdvanceGame(1.5);
    EXPECT_FALSE(e.recovery->IsRecovering());
    const auto& t = e.car->GetTransform();
    EXPECT_NEAR(glm::length(t.Position() - Vec3(5, place.y, place.z)), 0, 0.4) << "on the road nearest where it stood";
    EXPECT_GT(glm::dot(t.UpAxis(), Up), 0.99f);
    EXPECT_NEAR(Kit::CarRecovery::HeadingOf(t.Rotation()), 90, 1);
    EXPECT_LT(glm::length(e.car->Get<Body>()->Velocity()), 0.5f);
    // The fade is gone again.
    EXPECT_EQ(e.h.scene().FindByName(Kit::CarRecovery::FadeName), nullptr);
}

TEST(DeathZones, InACareerLevelFailTheAttemptOutOfBounds) {
    Edge e(true);
    e.Drop();
    EXPECT_EQ(e.level->State(), Kit::ParkingLevel::Outcome::Failed);
    auto* failed = e.h.scene().FindByName(Kit::WindowNames::Failed);
    ASSERT_NE(failed, nullptr);
    bool named = false;
    failed->GetTransform().Owner().GetScene().ForEachInOrder([&](SceneObject& o) {
        if (auto* text = o.Get<UiText>(); text && o.IsShown() && text->text == "Out of bounds") named = true;
    });
    EXPECT_TRUE(named);
    EXPECT_FALSE(e.h.prefs().Exists("Completed0"));
    EXPECT_FALSE(e.h.prefs().Exists("Star0"));
}

TEST(DeathZones, RecoveryWaitsForAPlaceAndRunsOneAtATime) {
    {
        Harness h;
        Ref<Kit::CarRecovery> recovery;
        h.Build([&](Scene& s) { recovery = s.CreateObject("Recovery").Add<Kit::CarRecovery>(); });
        h.Frames(1);
        EXPECT_FALSE(recovery->Recover());
    }
    Edge e(false);
    EXPECT_TRUE(e.recovery->Recover());
    EXPECT_FALSE(e.recovery->Recover());
}

}  // namespace
