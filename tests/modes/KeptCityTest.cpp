// The city's world built once per run and kept between the play scenes: a retry, the next level
// and a visit to the garage show the same objects, and a retry drives exactly as the first go.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/kit/LevelActions.h"
#include "platform/kit/VehicleController.h"
#include "scenes/city/CityWorld.h"
#include "scenes/game/Registry.h"
#include "support/PlayFixture.h"
#include "support/ShippedContent.h"
#include "testing/Harness.h"

using namespace Engine;

namespace {

class KeptCityTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.prefs().WriteText("CurrentScene", "Levels");
        h.prefs().WriteInt("LevelID", 0);
        Ravelo::Scenes::RegisterGameScenes(h.runtime(), TestContent::Shipped());
        h.runtime().Start("City");
        h.Frames(2);
    }
    SceneObject* City() { return h.scene().FindAnyByName(Ravelo::Scenes::CityRoot); }
    int Colliders() { return h.scene().Physics().Native().getNumCollisionObjects(); }

    // The car's place every half second of seven seconds at full throttle, steering a little:
    // far enough to meet what stands ahead of level 1's spawn point.
    std::vector<Vec3> Drive() {
        std::vector<Vec3> path;
        for (int i = 0; i < 14; ++i) {
            Input::FeedAxis("Vertical", 1);
            Input::FeedAxis("Horizontal", 0.15f);
            h.Frames(30);
            path.push_back(PlayTest::Car(h.scene())->GetTransform().Position());
        }
        Input::FeedAxis("Vertical", 0);
        Input::FeedAxis("Horizontal", 0);
        return path;
    }

    Harness h;
};

}  // namespace

TEST_F(KeptCityTest, ARetryShowsTheSameCityAndDrivesExactlyAsTheFirstGo) {
    SceneObject* city = City();
    ASSERT_NE(city, nullptr);
    const int colliders = Colliders();
    const std::vector<Vec3> first = Drive();

    Kit::RetryLevel();
    h.Frames(1);  // the new scene comes at the frame's end: then its two first frames, as above
    h.Frames(2);
    EXPECT_EQ(City(), city);
    EXPECT_EQ(Colliders(), colliders);
    EXPECT_EQ(Drive(), first);
}

TEST_F(KeptCityTest, TheNextLevelAndAVisitToTheGarageKeepTheOneCity) {
    SceneObject* city = City();
    Kit::ContinueCareer();
    h.Frames(2);
    EXPECT_EQ(City(), city);

    Kit::ExitToGarage();
    h.Frames(2);
    ASSERT_EQ(h.runtime().ActiveSceneName(), "Garage");
    EXPECT_EQ(h.scene().FindAnyByName(Ravelo::Scenes::CityRoot), nullptr);

    h.prefs().WriteText("CurrentScene", "City");
    h.runtime().LoadNow("City");
    h.Frames(2);
    EXPECT_EQ(City(), city);
    EXPECT_TRUE(city->IsShown());
}
