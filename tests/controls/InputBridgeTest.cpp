// The driving input bridge: keys and on-screen controls become the car's throttle, steer and
// handbrake, the arrow layout follows the stored control type, and the car is found whatever the
// order of the bridge and the spawner in the scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "controls/CustomInputSystem.h"
#include "controls/InputSystem.h"
#include "level/InstantiateCar.h"
#include "testing/Harness.h"
#include "platform/engine/Input.h"
#include "platform/kit/CameraCycler.h"
#include "support/PlayFixture.h"

using namespace Engine;
using namespace Ravelo::Controls;
using Kit::InputType;

namespace {

// A scene without gravity, so a car stays at rest until the test moves it. The bridge comes
// before or after the spawner in scene order.
struct Bridge {
    // The tests send key state or on-screen calls into the bridge, step a frame, and read the
    // throttle, steer and handbrake that arrive at the car. Build makes the usual scene with a
    // bridge, its arrows and a spawner, and runs the first frame, in which the car is created and
    // found. Tests that need other fields set before that frame build their own scene on the same
    // harness. The Harness owns the scene and the store, so stored settings have to be written
    // before the build.
    Harness h;
    Ref<InputSystem> input;
    Ref<SceneObject> arrows;

    template <class B = InputSystem>
    B& Build(InputType scheme = InputType::Keyboard, bool bridgeFirst = true, bool withCar = true) {
        B* made = nullptr;
        // The number of cars on offer is set before the build, because the spawner creates its car
        // during the first frame. With zero the scene gets a spawner but no car.
        PlayTest::AddCars(withCar ? 1 : 0);
        h.Build([&](Scene& s) {
            s.Physics().gravity = Vec3(0);
            auto spawner = [&] {
                auto& spawn = s.CreateObject("Spawn");
                s.CreateObject("CarSpawner").Add<Ravelo::Game::InstantiateCar>().spawnTransform = spawn.GetTransform();
            };
            // Objects start in the order they are created, so calling the spawner here or further
            // down decides which of the two comes first.
            if (!bridgeFirst) spawner();
            auto& obj = s.CreateObject("InputSystem");
            made = &obj.Add<B>();
            made->controllType = scheme;
            auto& a = s.CreateObject("ArrowKeys");
            made->arrowKeys = a;
            arrows = a;
            if (bridgeFirst) spawner();
        });
        input = *made;
        // This frame runs the starts: the spawner makes the car and the bridge looks for it.
        // Without it the tests would find no car to read.
        h.Frames(1);
        return *made;
    }
    Kit::VehicleController* Car() { return PlayTest::Car(h.scene()); }
    // This dereferences the car without a check, so it may be called only in a scene that has one.
    Body& CarBody() { return *Car()->Owner().Get<Body>(); }
    // One frame with the given keyboard state.
    void Keys(float vertical, float horizontal, bool space) {
        // All three inputs are fed on each call, so nothing from an earlier step carries over.
        Input::FeedAxis("Vertical", vertical);
        Input::FeedAxis("Horizontal", horizontal);
        Input::FeedKey(Key::Space, space);
        h.Frames(1);
    }
};

struct Inputs {
    float throttle, steer;
    bool handbrake;
};

void ExpectInputs(const Kit::VehicleController& car, Inputs want, const std::string& name) {
    // The throttle is compared exactly because it takes the values -1, 0 and 1, while the steer is
    // analog and gets a float tolerance.
    EXPECT_EQ(car.Throttle(), want.throttle) << name;
    EXPECT_FLOAT_EQ(car.Steer(), want.steer) << name;
    EXPECT_EQ(car.Handbrake(), want.handbrake) << name;
}

}  // namespace

TEST(InputSystem, KeyboardGivesFullThrottleAnalogSteerAndTheSpaceHandbrake) {
    struct Case {
        float vertical, horizontal;
        bool space;
        Inputs want;
    };
    // The vertical axis counts by its sign alone: 0.3 becomes 1 and -0.01 becomes -1. The
    // horizontal axis passes through unchanged, so 0.4 stays 0.4.
    const std::vector<Case> cases{
        {0.3f, 0, false, {1, 0, false}},
        {-0.01f, 0, false, {-1, 0, false}},
        {0, 0.4f, true, {0, 0.4f, true}},
        {1, -1, false, {1, -1, false}},
    };
    Bridge b;
    b.Build();
    ASSERT_NE(b.Car(), nullptr);
    for (const auto& c : cases) {
        b.Keys(c.vertical, c.horizontal, c.space);
        ExpectInputs(*b.Car(), c.want, "vertical " + std::to_string(c.vertical));
    }
    // An on-screen press lasts until the next frame's reading.
    b.input->ThrottleForward();
    b.input->Steer(true);
    b.input->Brake(true);
    // The presses above set all three inputs, and this one frame with idle keys must bring them
    // back to zero.
    b.Keys(0, 0, false);
    ExpectInputs(*b.Car(), {0, 0, false}, "keyboard overwrites the on-screen controls");
}

TEST(InputSystem, OnScreenControlsHoldTheirValuesUntilTheNextControl) {
    struct Step {
        const char* name;
        void (*press)(InputSystem&);
        Inputs want;
    };
    // The steps build on each other, so their order matters: each changes one input and expects
    // the other two as the earlier steps left them. Releasing the gas, for example, still expects
    // the steer at -1 and the handbrake on.
    const std::vector<Step> steps{
        {"gas", [](InputSystem& i) { i.ThrottleForward(); }, {1, 0, false}},
        {"right", [](InputSystem& i) { i.Steer(true); }, {1, 1, false}},
        {"left", [](InputSystem& i) { i.Steer(false); }, {1, -1, false}},
        {"handbrake on", [](InputSystem& i) { i.Brake(true); }, {1, -1, true}},
        {"gas released", [](InputSystem& i) { i.ThrottleRelease(); }, {0, -1, true}},
        {"steer released", [](InputSystem& i) { i.SteerRelease(); }, {0, 0, true}},
        {"reverse", [](InputSystem& i) { i.ThrottleBackwards(); }, {-1, 0, true}},
        {"handbrake off", [](InputSystem& i) { i.Brake(false); }, {-1, 0, false}},
    };
    Bridge b;
    b.Build(InputType::Mobile);
    // The axis stays at 1 throughout, so the steps that expect a throttle of 0 or -1 would fail if
    // the keys leaked in.
    Input::FeedAxis("Vertical", 1);  // keys are not read in this scheme
    for (const auto& s : steps) {
        s.press(*b.input);
        b.h.Frames(1);
        ExpectInputs(*b.Car(), s.want, s.name);
    }
}

TEST(InputSystem, SteerReleaseActsOnlyInTheOnScreenScheme) {
    for (InputType scheme : {InputType::Keyboard, InputType::Mobile}) {
        Bridge b;
        b.Build(scheme);
        b.input->Steer(true);
        b.input->SteerRelease();
        // No frame runs between the calls and this check, so the keyboard has not overwritten the
        // value: 1 here means that the release was ignored.
        EXPECT_EQ(b.input->steerInput, scheme == InputType::Mobile ? 0.f : 1.f);
    }
}

TEST(InputSystem, AutoSwitchIgnoresTheKeysAndDrivesByTheOnScreenControls) {
    Bridge b;
    PlayTest::AddCars(1);
    b.h.Build([&](Scene& s) {
        s.Physics().gravity = Vec3(0);
        s.CreateObject("Spawn");
        auto& bridge = s.CreateObject("InputSystem").Add<InputSystem>();
        // The flag has to be set before the first frame, which is why this test does not use
        // Build. In that frame the bridge changes its own scheme to the on-screen one.
        bridge.autoSwitch = true;
        b.input = bridge;
        s.CreateObject("CarSpawner").Add<Ravelo::Game::InstantiateCar>().spawnTransform =
            s.FindByName("Spawn")->GetTransform();
    });
    b.h.Frames(1);
    EXPECT_EQ(b.input->controllType, InputType::Mobile);
    b.input->ThrottleBackwards();
    // The keys ask for the opposite throttle, a full steer and the handbrake, so any one of them
    // getting through would show.
    b.Keys(1, 1, true);
    ExpectInputs(*b.Car(), {-1, 0, false}, "keys ignored");
}

// The handbrake control backs a car at rest out and only lets a moving one roll.
TEST(InputSystem, HandBrakeBacksUpAtRestAndReleasesTheThrottleWhenMoving) {
    Bridge b;
    b.Build(InputType::Mobile);
    // Starting from full throttle proves that the -1 comes from HandBrake and was not there
    // before.
    b.input->ThrottleForward();
    b.input->HandBrake();
    EXPECT_EQ(b.input->motorInput, -1) << "at rest";
    EXPECT_FALSE(b.input->handBrake);

    b.input->ThrottleForward();
    // The speed is set straight on the body, and a frame passes with the car rolling before the
    // control is used again.
    b.CarBody().SetVelocity({0, 0, 5});
    b.h.Frames(1);
    b.input->HandBrake();
    EXPECT_EQ(b.input->motorInput, 0) << "moving";
    EXPECT_FALSE(b.input->handBrake);
}

TEST(InputSystem, HandBrakeBeforeTheCarIsKnownChangesNothing) {
    Bridge b;
    b.Build(InputType::Mobile, true, false);
    b.input->ThrottleForward();
    b.input->HandBrake();
    // The throttle keeps its 1: without a car there is no speed to choose between backing up,
    // which gives -1, and rolling, which gives 0.
    EXPECT_EQ(b.input->motorInput, 1);
}

TEST(InputSystem, ShowsTheArrowsOnlyForControlTypeOne) {
    for (std::optional<int> stored : {std::optional<int>(), std::optional<int>(0), std::optional<int>(1),
                                      std::optional<int>(2), std::optional<int>(3)}) {
        Bridge b;
        if (stored) b.h.prefs().WriteInt("ControlType", *stored);
        b.Build();
        // An empty optional never equals 1, so the case without a stored key expects hidden
        // arrows, the same as 0, 2 and 3.
        EXPECT_EQ(b.arrows->IsSelfShown(), stored == 1) << stored.value_or(-1);
    }
}

TEST(CustomInputSystem, StoresItsLayoutBeforeTheBridgeReadsIt) {
    struct Case {
        CustomMobileInputType layout;
        const char* key;
        int stored;
        bool arrows;
    };
    // The number stored for a layout is not its place in this table: the keyboard is 3. In the
    // last row 1 goes under another key, so ControlType stays unset and the arrows stay hidden
    // although the layout asks for them.
    const std::vector<Case> cases{
        {CustomMobileInputType::MobileSteer, "ControlType", 0, false},
        {CustomMobileInputType::MobileArrows, "ControlType", 1, true},
        {CustomMobileInputType::Keyboard, "ControlType", 3, false},
        // The bridge reads the game's own key whatever name the layout is stored under.
        {CustomMobileInputType::MobileArrows, "LevelLayout", 1, false},
    };
    for (const auto& c : cases) {
        Bridge b;
        PlayTest::AddCars(1);
        b.h.Build([&](Scene& s) {
            auto& bridge = s.CreateObject("InputSystem").Add<CustomInputSystem>();
            bridge._controllType = c.layout;
            bridge._controllTypePrefName = c.key;
            auto& a = s.CreateObject("ArrowKeys");
            bridge.arrowKeys = a;
            b.arrows = a;
        });
        // Storing and reading both happen within this one frame, so the arrows come out right only
        // if the layout is written first.
        b.h.Frames(1);
        const std::string name = std::string(c.key) + " " + std::to_string(c.stored);
        EXPECT_EQ(b.h.prefs().ReadInt(c.key, -1), c.stored) << name;
        EXPECT_EQ(b.arrows->IsSelfShown(), c.arrows) << name;
    }
}

// The spawner creates the car in its start; the bridge looks at the end of the frame in which it
// started, after every start of that pass, so the order of the two in the scene does not matter.
TEST(InputSystem, FindsTheSpawnedCarBeforeOrAfterTheSpawner) {
    for (bool bridgeFirst : {true, false}) {
        Bridge b;
        b.Build(InputType::Keyboard, bridgeFirst);
        ASSERT_NE(b.Car(), nullptr);
        // The bridge must hold the very car that was spawned; the throttle check below then shows
        // that input reaches it through that link.
        EXPECT_EQ(b.input->controller.Get(), b.Car()) << "bridge first: " << bridgeFirst;
        b.Keys(1, 0, false);
        EXPECT_EQ(b.Car()->Throttle(), 1) << "bridge first: " << bridgeFirst;
    }
}

TEST(InputSystem, WithoutACarStaysIdleAndLooksOnlyOnce) {
    Bridge b;
    b.Build(InputType::Keyboard, true, false);
    PlayTest::AddCars(1);
    // The car is placed by hand after the first frame, when the bridge has already looked and
    // found nothing.
    auto& late = b.h.scene().Instantiate(*Engine::ResourceFolders::Load(PlayTest::CarFolder)[0]);
    b.Keys(1, 0, false);
    EXPECT_FALSE(b.input->controller);
    // The late car stays without input although the forward key is held, since the bridge does not
    // search again.
    EXPECT_EQ(late.Get<Kit::VehicleController>()->Throttle(), 0);
}

TEST(InputSystem, TheCKeyStepsTheKitCamerasWhenTheBridgeHasThem) {
    Bridge b;
    Ref<Kit::CameraCycler> cycler;
    PlayTest::AddCars(1);
    b.h.Build([&](Scene& s) {
        s.CreateObject("Spawn");
        auto& obj = s.CreateObject("InputSystem");
        b.input = obj.Add<InputSystem>();
        // The cycler sits on the bridge's own object and is not assigned to it, so the check after
        // the first frame shows that the bridge finds it by itself.
        auto& cams = obj.Add<Kit::CameraCycler>();
        cams.views = {s.CreateObject("Chase"), s.CreateObject("Bumper"), s.CreateObject("Top")};
        cycler = cams;
        s.CreateObject("CarSpawner").Add<Ravelo::Game::InstantiateCar>().spawnTransform =
            s.FindByName("Spawn")->GetTransform();
    });
    b.h.Frames(1);
    ASSERT_EQ(b.input->camManager.Get(), cycler.Get());
    // The key stays down for two frames and must count once, taking the view from 0 to 1.
    Input::FeedKey(Key::C, true);
    b.h.Frames(1);
    EXPECT_EQ(cycler->current, 1);
    b.h.Frames(1);
    EXPECT_EQ(cycler->current, 1) << "held, not pressed again";
    // The release needs its own frame; without it the next press would look like the same one
    // still held.
    Input::FeedKey(Key::C, false);
    b.h.Frames(1);
    Input::FeedKey(Key::C, true);
    b.h.Frames(1);
    EXPECT_EQ(cycler->current, 2);
}
