// The play scene's cameras as the game builds them: the top view frames each career level's car
// and bay clear of the HUD and follows the car smoothly, the bumper camera sees from the driver's
// eyes over the bonnet, and the mirror shows while reversing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controls/BayGuide.h"
#include "controls/SmoothFollow.h"
#include "controls/TopView.h"
#include "content/Cars.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Physics.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "platform/kit/ParkingLevel.h"
#include "platform/kit/VehicleController.h"
#include "scenes/play/CarTemplates.h"
#include "scenes/play/CityObjects.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"
#include "support/PlayFixture.h"
#include "support/ShippedContent.h"
#include "scenes/career/LevelLooks.h"
#include "scenes/modes/PlayCameras.h"
#include "testing/Harness.h"

using namespace Engine;
namespace Objects = Ravelo::Scenes::Objects;
using Ravelo::Controls::BayGuide;
using Ravelo::Controls::TopView;

namespace {

// Career level n in the play scene, with the catalogue's car `car` and the keyboard layout.
struct Play {
    explicit Play(int level, int car = 0) {
        h.prefs().WriteText("CurrentScene", "Levels");
        h.prefs().WriteInt("LevelID", level);
        h.prefs().WriteInt("CarIndex", car);
        h.prefs().WriteInt("ControlType", 2);
        Input::SetScreenSize({CanvasWidth, CanvasHeight});
        Ravelo::Scenes::RegisterGameScenes(h.runtime(), TestContent::Shipped());
        h.runtime().Start("City");
        h.Frames(2);
    }
    SceneObject& Find(const char* name) { return PlayTest::Named(h, name); }
    // Steps the camera counter to the n-th view after the chase camera.
    Camera& Show(const char* name, int taps) {
        for (int i = 0; i < taps; ++i) Find(Objects::CameraButton).Get<UiButton>()->Click();
        h.Frames(1);
        EXPECT_TRUE(Find(name).IsShown()) << name;
        return *Find(name).Get<Camera>();
    }
    Kit::VehicleController& Car() { return *h.scene().FindFirst<Kit::VehicleController>(); }
    // On the canvas, through a camera; false behind it.
    static bool OnCanvas(const Camera& camera, Vec3 p, Vec2& at) {
        Vec2 ndc;
        if (!BayGuide::Project(camera, CanvasWidth / CanvasHeight, p, ndc)) return false;
        at = (ndc + Vec2(1)) / 2.f * Vec2(CanvasWidth, CanvasHeight);
        return true;
    }
    // The car's box and the bay's corners, where the camera should show them.
    std::vector<Vec3> CarAndBay() {
        std::vector<Vec3> out;
        auto& car = Car();
        const auto* box = car.Owner().Get<BoxCollider>();
        const Vec3 c = box->center.Get(), s = box->size.Get();
        for (float x : {-1.f, 1.f})
            for (float y : {-1.f, 1.f})
                for (float z : {-1.f, 1.f}) out.push_back(car.GetTransform().TransformPoint(c + Vec3(x, y, z) * s / 2.f));
        Kit::ParkingLevel* level = nullptr;
        for (auto* l : h.scene().FindAll<Kit::ParkingLevel>()) level = l;
        EXPECT_NE(level, nullptr);
        if (!level) return out;
        const auto& bay = level->bay->GetTransform();
        for (float x : {-1.f, 1.f})
            for (float z : {-1.f, 1.f})
                out.push_back(bay.Position() + bay.Rotation() * Vec3(x * level->baySize.x / 2, 0, z * level->baySize.y / 2));
        return out;
    }
    Harness h;
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

class TopViewFrames : public ::testing::TestWithParam<int> {};

// At the spawn, shown by the camera counter, the top view has the car's box and the bay's four
// corners inside the free area, and that area is clear of the HUD's labels and buttons.
TEST_P(TopViewFrames, TheCarAndTheBayInsideTheAreaTheHudLeavesFree) {
    Play p(GetParam());
    const Camera& top = p.Show(Objects::TopCamera, 2);
    const Rect free = top.Owner().Get<TopView>()->CurrentFreeArea();
    EXPECT_GT(free.w, 900);
    EXPECT_GT(free.h, 350);
    for (const char* hud : {Objects::LevelLabel, Objects::TouchesLabel, Objects::TimeLeftLabel, Objects::Speedometer,
                            Objects::CameraButton, Objects::PauseButton})
        EXPECT_FALSE(Overlap(free, p.Find(hud).Get<UiRect>()->rect)) << hud;
    for (const Vec3& point : p.CarAndBay()) {
        Vec2 at;
        ASSERT_TRUE(Play::OnCanvas(top, point, at));
        EXPECT_TRUE(free.Contains(at)) << "level " << GetParam() + 1 << ": (" << point.x << ", " << point.z
                                       << ") on the canvas at " << at.x << ", " << at.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Career, TopViewFrames, ::testing::Range(0, 10));

// Driving off, the top view moves a little each frame, never by a jump, and keeps the car in
// the free area.
TEST(TopViewFollows, TheCarSmoothlyAsItDrives) {
    Play p(0);
    const Camera& top = p.Show(Objects::TopCamera, 2);
    float largestStep = 0;
    Vec3 last = top.GetTransform().Position();
    const Vec3 start = p.Car().GetTransform().Position();
    for (int frame = 0; frame < 150; ++frame) {
        Input::FeedAxis("Vertical", frame < 90 ? 1.f : 0.f);
        Input::FeedAxis("Horizontal", 0.3f);
        p.h.Frames(1);
        const Vec3 now = top.GetTransform().Position();
        largestStep = std::max(largestStep, glm::length(now - last));
        last = now;
    }
    EXPECT_GT(glm::length(p.Car().GetTransform().Position() - start), 5.f) << "the car drove off";
    EXPECT_LT(largestStep, 0.4f) << "metres in one frame";
    const Rect free = top.Owner().Get<TopView>()->CurrentFreeArea();
    Vec2 at;
    ASSERT_TRUE(Play::OnCanvas(top, p.Car().GetTransform().Position(), at));
    EXPECT_TRUE(free.Contains(at)) << at.x << ", " << at.y;
}

// The top view keeps the height it chose for the level while the car drives about (the car
// 20 m from its spawn and turned), and changes it only when the player zooms: a wheel notch or
// a press of + comes closer, - goes back, within its limits.
TEST(TopViewKeeps, OneHeightOverTheLevelUntilThePlayerZooms) {
    float height = 0;
    {
        Play p(3);
        const Camera& top = p.Show(Objects::TopCamera, 2);
        auto* view = top.Owner().Get<TopView>();
        height = top.GetTransform().Position().y;
        EXPECT_NEAR(view->Height(), height, 1e-3);
        for (int frame = 0; frame < 300; ++frame) {
            Input::FeedAxis("Vertical", frame < 150 ? 1.f : -1.f);
            Input::FeedAxis("Horizontal", frame < 100 ? 0.6f : -0.4f);
            p.h.Frames(1);
            ASSERT_NEAR(top.GetTransform().Position().y, height, 1e-3) << "frame " << frame;
        }
        Input::FeedAxis("Vertical", 0);
        Input::FeedAxis("Horizontal", 0);
        Input::FeedScroll({0, 1});
        p.h.Frames(1);
        const float closer = top.GetTransform().Position().y;
        EXPECT_LT(closer, height - 0.5f);
        Input::FeedKey(Key::Minus, true);
        p.h.Frames(1);
        Input::FeedKey(Key::Minus, false);
        p.h.Frames(1);
        EXPECT_NEAR(top.GetTransform().Position().y, height, 0.05f);
        for (int i = 0; i < 40; ++i) {
            Input::FeedKey(Key::Minus, i % 2 == 0);
            p.h.Frames(1);
        }
        EXPECT_LE(top.GetTransform().Position().y, view->_maxHeight + 1e-3);
    }

    // Shown only after the car has driven off, the view picks the same height: the spawn's.
    Play later(3);
    for (int frame = 0; frame < 120; ++frame) {
        Input::FeedAxis("Vertical", 1);
        Input::FeedAxis("Horizontal", 0.5f);
        later.h.Frames(1);
    }
    Input::FeedAxis("Vertical", 0);
    Input::FeedAxis("Horizontal", 0);
    EXPECT_NEAR(later.Show(Objects::TopCamera, 2).GetTransform().Position().y, height, 1e-2);
}

// On the level's open ground nothing hides the car: the chase camera stands its whole distance
// behind it (the sweep that keeps it in sight does not catch on the ground under the car).
TEST(PlayCameras, TheChaseCameraStandsItsDistanceBehindTheCar) {
    Play p(0);
    p.h.Frames(30);
    auto& cam = p.Find(Objects::MainCamera);
    auto* follow = cam.Get<Ravelo::Controls::SmoothFollow>();
    ASSERT_NE(follow, nullptr);
    const Vec3 d = cam.GetTransform().Position() - p.Car().GetTransform().Position();
    EXPECT_NEAR(std::hypot(d.x, d.z), follow->_distance, 0.3f);
}

// The camera the player chose stays chosen on the next level and on a restart.
TEST(PlayCameras, TheChosenCameraIsKeptForTheNextLevel) {
    Play p(0);
    p.Show(Objects::TopCamera, 2);
    p.h.runtime().Start("City");
    p.h.Frames(2);
    EXPECT_TRUE(p.Find(Objects::TopCamera).IsShown());
    EXPECT_FALSE(p.Find(Objects::MainCamera).IsShown());
    p.Show(Objects::MainCamera, 1);
    p.h.runtime().Start("City");
    p.h.Frames(2);
    EXPECT_TRUE(p.Find(Objects::MainCamera).IsShown());
}

// The parking aids in the play scene: the sensors' panel shows while the car drives, the guide
// lines while it reverses, and a car left standing in the bay ends the attempt with the result
// view saying how well it stands.
TEST(ParkingAids, ShowWhileDrivingReversingAndAtTheEnd) {
    Play p(0);
    p.h.Frames(2);
    EXPECT_TRUE(p.Find(Objects::SensorsPanel).IsShown());
    auto guides = [&] {
        int shown = 0;
        for (auto* child : p.Find(Objects::GuideLines).GetTransform().Children()) shown += child->Owner().IsShown();
        return shown;
    };
    EXPECT_EQ(guides(), 0);
    for (int i = 0; i < 40; ++i) {
        Input::FeedAxis("Vertical", -1);
        p.h.Frames(1);
    }
    ASSERT_EQ(p.Car().Gear(), -1);
    EXPECT_GT(guides(), 10);
    Input::FeedAxis("Vertical", 0);
    EXPECT_FALSE(p.Find(Objects::ResultPanel).IsShown());

    Kit::ParkingLevel* level = nullptr;
    for (auto* l : p.h.scene().FindAll<Kit::ParkingLevel>())
        if (l->Owner().IsShown()) level = l;
    ASSERT_NE(level, nullptr);
    const auto& bay = level->bay->GetTransform();
    auto* body = p.Car().Owner().Get<Body>();
    body->MoveTo(bay.Position() + Vec3(0, 0.05f, 0), bay.Rotation());
    body->SetVelocity(Vec3(0));
    ASSERT_TRUE(p.h.FramesUntil([&] { return level->State() == Kit::ParkingLevel::Outcome::Finished; }, 300));
    p.h.Frames(1);
    EXPECT_TRUE(p.Find(Objects::ResultPanel).IsShown());
    const std::string said = p.Find(Objects::ResultLabel).Get<UiText>()->text;
    EXPECT_EQ(said.rfind("centred within ", 0), 0u) << said;
}

// From above the bay is always in view: its marker's beam, which would stand across the picture
// and over the bay's number, is hidden while the top view shows and back with the next view.
TEST(TopViewHides, TheBayMarkerWhileItShows) {
    Play p(0);
    Kit::ParkingLevel* level = nullptr;
    for (auto* l : p.h.scene().FindAll<Kit::ParkingLevel>()) level = l;
    ASSERT_NE(level, nullptr);
    SceneObject* marker = nullptr;
    for (auto* child : level->bay->GetTransform().Children())
        if (child->Owner().Name() == Ravelo::Scenes::BayMarkerName) marker = &child->Owner();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->IsShown());
    p.Show(Objects::TopCamera, 2);
    EXPECT_FALSE(marker->IsShown());
    p.Show(Objects::MainCamera, 1);
    EXPECT_TRUE(marker->IsShown());
}

// Every car of the catalogue: the eye over the road at the body's own height (1.1 to 1.25 m for
// the hatchback and the sedan), higher in the pickup than in the low hyper car, and the front
// edge of the bonnet low in the picture.
TEST(BumperCamera, SeesFromTheDriversEyesWithTheBonnetAtTheBottom) {
    const auto& cars = TestContent::Shipped().cars.cars;
    std::vector<float> eyes;
    for (int index = 0; index < int(cars.size()); ++index) {
        Play p(0, index);
        const Camera& bumper = p.Show(Objects::BumperCamera, 1);
        auto& car = p.Car();
        const float eye = car.GetTransform().InverseTransformPoint(bumper.GetTransform().Position()).y;
        eyes.push_back(eye);
        if (index < 2) {
            EXPECT_GE(eye, 1.1f) << cars[std::size_t(index)].name;
            EXPECT_LE(eye, 1.25f) << cars[std::size_t(index)].name;
        }
        // The bonnet's front edge: the top of the body's foremost section.
        const MeshData* body = nullptr;
        for (auto* child : car.GetTransform().Children())
            if (child->Owner().Name() == Ravelo::Scenes::CarParts::Body)
                body = child->Owner().Get<MeshHolder>()->mesh.get();
        ASSERT_NE(body, nullptr);
        Vec3 edge{0, -1e9f, -1e9f};
        for (const Vec3& v : body->positions)
            if (v.z > edge.z + 1e-4f || (std::abs(v.z - edge.z) <= 1e-4f && v.y > edge.y)) edge = v;
        Vec2 at;
        ASSERT_TRUE(Play::OnCanvas(bumper, car.GetTransform().TransformPoint({0, edge.y, edge.z}), at));
        EXPECT_GT(at.y, 0) << cars[std::size_t(index)].name << ": in the picture";
        EXPECT_LT(at.y, CanvasHeight * 0.3f) << cars[std::size_t(index)].name << ": in its lower part";
        EXPECT_NEAR(at.x, CanvasWidth / 2, 1) << cars[std::size_t(index)].name;
    }
    const auto height = [&](const char* name) {
        for (std::size_t i = 0; i < cars.size(); ++i)
            if (cars[i].name == name) return eyes[i];
        return 0.f;
    };
    EXPECT_GT(height("Pickup"), height("Hyper") + 0.3f);
}
