// The garage as the game builds it: the named controls and windows, the stand's lock and buy
// button, painting, settings, rating and the orbit drag. The dollar purchase and the way into the
// career are played by tests/scripts/garage.txt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "garage/CarDetails.h"
#include "garage/CarTrial.h"
#include "platform/engine/Camera.h"
#include "testing/Harness.h"
#include "support/ShippedContent.h"
#include "platform/engine/Input.h"
#include "platform/engine/Platform.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiCanvasGroup.h"
#include "platform/engine/UiFocus.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/UiText.h"
#include "garage/WatchBestButton.h"
#include "platform/kit/PaintHolder.h"
#include "platform/rig/FreeLookRig.h"
#include "scenes/game/Registry.h"
#include "scenes/play/CarTemplates.h"
#include "scenes/garage/ShowroomPresenter.h"
#include "scenes/play/GameScenes.h"

using namespace Engine;
using namespace Ravelo::Scenes;
namespace O = Ravelo::Scenes::Objects;

namespace {

class Garage : public ::testing::Test {
protected:
    // Starts the garage afresh on the same harness. Calling it again in one test makes a new scene
    // over the same prefs, so pointers from before the call must not be used after it.
    void Open() {
        RegisterGameScenes(h.runtime(), TestContent::Shipped());
        h.runtime().Start("Garage");
        h.Frames(2);
    }

    SceneObject* Find(const std::string& name) { return h.scene().FindAnyByName(name); }
    bool Shown(const std::string& name) {
        auto* o = Find(name);
        return o && o->IsShown();
    }
    // Also demands that the button can be used, so each tap checks in passing that the control is
    // enabled. The assertion ends only this helper; the calling test goes on.
    void Tap(const std::string& name) {
        auto* o = h.scene().FindByName(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        auto* b = o->Get<UiButton>();
        ASSERT_TRUE(b && b->interactable) << name;
        b->Click();
        h.Frames(1);
    }
    std::string TextOf(const std::string& name) {
        auto* o = Find(name);
        auto* t = o ? o->GetInTree<UiText>() : nullptr;
        return t ? t->text : "<none>";
    }
    // A missing key reads as -1, which the tests use to tell "never written" from a stored 0.
    int Int(const char* key) { return h.prefs().ReadInt(key, -1); }
    bool Locked() {
        // Both halves count: a lock that is seen but lets touches through, or the reverse, is not
        // locked.
        auto* g = Find(O::LockOverlay)->Get<UiCanvasGroup>();
        return g->alpha == 1 && g->blocksTouches;
    }
    // The paint holder of the car on the stand.
    Kit::PaintHolder* ShownPaint() {
        auto holders = h.scene().FindAll<Kit::PaintHolder>();
        // Null unless there is exactly one holder, so a car left behind after a change of car
        // fails the tests as well as a missing one.
        return holders.size() == 1 ? holders[0] : nullptr;
    }

    Harness h;
};

}  // namespace

TEST_F(Garage, CarriesEveryNamedControlAndWindow) {
    Open();
    std::vector<std::string> names{
        O::Stand, O::CarSelection, O::LeftArrow, O::RightArrow, O::LockOverlay, O::PlayButton, O::BuyButton,
        O::PaintButton, O::ViewLeft, O::ViewRight, O::Dollars, O::OnlineCounter, O::SettingsButton,
        O::RateUsButton, O::MoreGamesButton, O::ExitButton, O::TypeOfRaceWindow, O::CareerButton,
        O::CareerProgress, O::FreeDriveButton, O::RaceTypeClose, O::LevelsWindow, O::LevelsClose,
        O::ChallengesButton, O::ChallengesWindow, O::DailyPlay, O::PackReason, O::ChallengesClose,
        O::PurchaseWindow, O::PurchasePrice, O::PurchaseMessage, O::ConfirmPurchase, O::CancelPurchase,
        O::PaintCanvas, O::PaintClose, O::RatePopUp, O::RateButton, O::RateLater, O::SettingsWindow,
        O::AmbientSoundToggle, O::SunShaftsToggle, O::ControlWheel, O::ControlArrows, O::ControlKeyboard,
        O::SettingsClose, O::OrbitView, O::SideView, O::DetailView};
    // Level tiles and stars are numbered from 1, paints and stats panels from 0, the latter by the
    // car's index in the catalogue.
    for (int i = 1; i <= 10; ++i) names.push_back(O::LevelPrefix + std::to_string(i));
    for (int i = 0; i < 8; ++i) names.push_back(O::PaintPrefix + std::to_string(i));
    for (int i = 1; i <= 5; ++i) names.push_back(O::StarPrefix + std::to_string(i));
    for (std::size_t i = 0; i < TestContent::Shipped().cars.cars.size(); ++i)
        names.push_back(O::StatsPrefix + std::to_string(i));
    // Find also sees hidden objects, so the closed windows and their buttons count as present.
    for (const auto& name : names) EXPECT_NE(Find(name), nullptr) << name;

    // Only the stand and its controls are up when the garage opens.
    for (const char* window : {O::TypeOfRaceWindow, O::LevelsWindow, O::ChallengesWindow, O::PurchaseWindow,
                               O::PaintCanvas, O::RatePopUp, O::SettingsWindow})
        EXPECT_FALSE(Shown(window)) << window;
    EXPECT_TRUE(Shown(O::PlayButton));
    EXPECT_EQ(TextOf(O::Dollars), "$ 0");
    const std::string online = TextOf(O::OnlineCounter);
    EXPECT_NE(online.find(" online"), std::string::npos) << online;
    // stoi reads the leading digits and stops at the space, so "1500 online" gives 1500.
    const int count = std::stoi(online);
    EXPECT_TRUE(count >= 1200 && count <= 4800) << online;
}

TEST_F(Garage, TheStoredCarDecidesLockBuyAndPlayFromTheStart) {
    struct Case {
        int stored;  // "CarIndex"; -1 for none
        int shown;
        bool locked;
    };
    const int cars = static_cast<int>(TestContent::Shipped().cars.cars.size());
    // A missing key and an index past the end both give the first car, while one below zero gives
    // the last. With ten cars, 13 becomes 0 and -4 becomes 9. The corrected index is written back
    // to CarIndex.
    for (const Case& c : {Case{-1, 0, false}, Case{2, 2, true}, Case{cars + 3, 0, false}, Case{-4, cars - 1, true}}) {
        SCOPED_TRACE(c.stored);
        // The case before left its car in the prefs, and the first case needs the key to be
        // absent.
        h.prefs().Delete("CarIndex");
        if (c.stored != -1) h.prefs().WriteInt("CarIndex", c.stored);
        Open();
        EXPECT_EQ(Int("CarIndex"), c.shown);
        // CarID follows the car on the stand even when it is locked; it is the Play button, hidden
        // then, that keeps it from being driven.
        EXPECT_EQ(Int("CarID"), c.shown);
        EXPECT_TRUE(Shown(O::StatsPrefix + std::to_string(c.shown)));
        EXPECT_EQ(Locked(), c.locked);
        EXPECT_EQ(Shown(O::BuyButton), c.locked);
        EXPECT_EQ(Shown(O::PlayButton), !c.locked);
    }
}

TEST_F(Garage, TheArrowsStepOntoALockedCarAndBackWithItsPrice) {
    Open();
    // The stats panel's price line: dimmed while the car is locked.
    auto priceLine = [&](int car) -> UiText* {
        // The price is a direct child of the car's stats panel; null means the panel has none,
        // which the assertion below rules out for car 1.
        for (auto* child : Find(O::StatsPrefix + std::to_string(car))->GetTransform().Children())
            if (child->Owner().Name() == "ListPrice") return child->Owner().Get<UiText>();
        return nullptr;
    };
    ASSERT_NE(priceLine(1), nullptr);
    // Taken before the arrow is tapped, as the colour of an owned car to compare the dimmed one
    // with.
    const Color owned = priceLine(0)->color;
    EXPECT_EQ(priceLine(0)->text, "Owned");
    Tap(O::RightArrow);
    EXPECT_EQ(Int("CarIndex"), 1);
    EXPECT_EQ(Int("CarID"), 1);
    EXPECT_TRUE(Locked());
    EXPECT_EQ(priceLine(1)->text, "$ " + std::to_string(TestContent::Shipped().cars.cars[1].price));
    // The sum of the three channels serves as brightness, so the exact tint may change as long as
    // a locked car's price is darker.
    EXPECT_LT(priceLine(1)->color.r + priceLine(1)->color.g + priceLine(1)->color.b, owned.r + owned.g + owned.b);
    const auto lockAt = Find(O::LockOverlay)->Get<UiRect>()->rect;
    EXPECT_FALSE(lockAt.Contains({640, 360})) << "the lock stays in its corner, off the car";
    EXPECT_TRUE(Shown(O::BuyButton));
    EXPECT_FALSE(Shown(O::PlayButton));
    EXPECT_EQ(TextOf(O::BuyButton), "Buy  $ " + std::to_string(TestContent::Shipped().cars.cars[1].price));
    // The first step goes from car 1 back to 0, the second past the start to the end of the list.
    Tap(O::LeftArrow);
    Tap(O::LeftArrow);  // wraps to the special car
    EXPECT_EQ(Int("CarIndex"), static_cast<int>(TestContent::Shipped().cars.cars.size()) - 1);
    // One step right from the last car wraps to the first, which is owned, so the lock and the Buy
    // button go.
    Tap(O::RightArrow);
    EXPECT_EQ(Int("CarIndex"), 0);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(Shown(O::BuyButton));
    EXPECT_TRUE(Shown(O::PlayButton));
}

TEST_F(Garage, TooFewDollarsOpenNoPurchaseWindowAndTheButtonSaysWhatIsMissing) {
    // Less than the price of car 1, so the button must show the difference: a price of 5000 would
    // read "Need $4900 more".
    h.prefs().WriteInt("KitDollars", 100);
    Open();
    Tap(O::RightArrow);
    const int price = TestContent::Shipped().cars.cars[1].price;
    EXPECT_EQ(TextOf(O::BuyShort), "Need $" + std::to_string(price - 100) + " more");
    // Tap requires a usable button, so Buy stays enabled even when the wallet is short; pressing
    // it simply opens nothing.
    Tap(O::BuyButton);
    EXPECT_FALSE(Shown(O::PurchaseWindow));
    EXPECT_FALSE(h.prefs().Exists("BoughtCar1"));
    EXPECT_EQ(Int("KitDollars"), 100);
    EXPECT_TRUE(Locked());
}

TEST_F(Garage, ThePalettePaintsTheCarOnTheStandAndStoresItsColour) {
    Open();
    const auto& catalogue = TestContent::Shipped().cars;
    // Car 1 is still locked here: painting does not depend on owning the car.
    Tap(O::RightArrow);
    Tap(O::PaintButton);
    ASSERT_TRUE(Shown(O::PaintCanvas));
    Tap(O::PaintPrefix + std::string("3"));
    // The key ends in the car's index and the value is an index into the catalogue's paint list,
    // so each car keeps a colour of its own.
    EXPECT_EQ(Int("CarColor1"), 3);
    ASSERT_NE(ShownPaint(), nullptr);
    EXPECT_EQ(ShownPaint()->paint->mainColor, catalogue.paint[3]);
    Tap(O::PaintClose);
    EXPECT_FALSE(Shown(O::PaintCanvas));
    Tap(O::LeftArrow);
    // Car 0 has no stored colour, so it wears the body colour from the catalogue.
    EXPECT_EQ(ShownPaint()->paint->mainColor, catalogue.cars[0].body) << "the other cars keep their paint";

    // The next visit shows car 1 in its new colour.
    Tap(O::RightArrow);
    // Loads the scene anew, so the colour can only come from the prefs. The arrow tap before it
    // left car 1 as the stored car.
    h.runtime().LoadNow("Garage");
    h.Frames(3);
    EXPECT_EQ(Int("CarIndex"), 1);
    ASSERT_NE(ShownPaint(), nullptr);
    EXPECT_EQ(ShownPaint()->paint->mainColor, catalogue.paint[3]);
}

TEST_F(Garage, TheSettingsWindowWritesTheKitsSettings) {
    Open();
    Tap(O::SettingsButton);
    ASSERT_TRUE(Shown(O::SettingsWindow));
    struct Step {
        const char* button;
        const char* key;
        int value;
    };
    // The order matters, since each toggle flips what the step before left. On is stored as 3 and
    // off as 0. The ghost car starts on, so its first press writes 0, while the ambient sound's
    // first press writes 3. The controls store 0 for the wheel, 1 for the arrows and 3 for the
    // keyboard.
    const Step steps[] = {
        {O::AmbientSoundToggle, "AmbientSound", 3}, {O::AmbientSoundToggle, "AmbientSound", 0},
        {O::SunShaftsToggle, "Shaft", 3},           {O::ControlArrows, "ControlType", 1},
        {O::ControlKeyboard, "ControlType", 3},     {O::ControlWheel, "ControlType", 0},
        {O::GhostCarToggle, "GhostCar", 0},         {O::GhostCarToggle, "GhostCar", 3},
    };
    for (const Step& s : steps) {
        Tap(s.button);
        EXPECT_EQ(Int(s.key), s.value) << s.button;
    }
    // The labels are read after the last step, when both settings have ended at 3.
    EXPECT_EQ(TextOf(O::SunShaftsToggle), "Sun shafts: on");
    EXPECT_EQ(TextOf(O::GhostCarToggle), "Ghost car: on");
    Tap(O::SettingsClose);
    EXPECT_FALSE(Shown(O::SettingsWindow));
}

// Escape and the pad's B close the window on top, by the button marked to close it.
TEST_F(Garage, EscapeClosesEveryWindow) {
    // The cases that need the Play button come first. The purchase case leaves locked car 1 as the
    // stored car, and on a locked car Play is hidden, so a case that opens through Play would fail
    // after it.
    const struct {
        const char* window;
        std::vector<const char*> openers;  // tapped in turn
    } cases[] = {
        {O::TypeOfRaceWindow, {O::PlayButton}},
        {O::LevelsWindow, {O::PlayButton, O::CareerButton}},
        {O::ChallengesWindow, {O::PlayButton, O::ChallengesButton}},
        {O::PurchaseWindow, {O::RightArrow, O::BuyButton}},
        {O::PaintCanvas, {O::PaintButton}},
        {O::RatePopUp, {O::RateUsButton}},
        {O::SettingsWindow, {O::SettingsButton}},
        {O::QuitWindow, {O::ExitButton}},
    };
    h.prefs().WriteInt("KitDollars", 1000000);  // the purchase window asks only what the wallet can pay
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // A new garage for each case, so a window that failed to close cannot cover the next one.
        Open();
        for (const char* opener : c.openers) Tap(opener);
        ASSERT_TRUE(Shown(c.window));
        // Returns true when it found a window to close, so a window with no button marked for
        // closing fails here.
        EXPECT_TRUE(UiFocus::CloseWindow(h.scene()));
        h.Frames(1);
        EXPECT_FALSE(Shown(c.window));
    }
}

TEST_F(Garage, RatingLightsTheStarsOpensTheStorePageAndBringsBackTheRateButton) {
    // Set before the garage opens, because the store address ends in this identifier.
    Platform::SetAppIdentifier("games.ravelo.parking");
    Open();
    Tap(O::RateUsButton);
    ASSERT_TRUE(Shown(O::RatePopUp));
    // The button that opens the pop-up hides while it is up and must come back when it closes.
    EXPECT_FALSE(Shown(O::RateUsButton));
    Tap(O::StarPrefix + std::string("4"));
    // A lower choice after a higher one has to put stars out again: from four lit to two, or
    // "**...".
    Tap(O::StarPrefix + std::string("2"));
    std::string lit;
    for (int i = 1; i <= 5; ++i) lit += Find(O::StarPrefix + std::to_string(i))->Get<UiImage>()->sprite == "star" ? '*' : '.';
    EXPECT_EQ(lit, "**...");
    Tap(O::RateButton);
    ASSERT_FALSE(Platform::OpenedAddresses().empty());
    EXPECT_EQ(Platform::OpenedAddresses().back(), "market://details?id=games.ravelo.parking");
    EXPECT_FALSE(Shown(O::RatePopUp));
    EXPECT_TRUE(Shown(O::RateUsButton));
}

TEST_F(Garage, ADragAcrossTheShowroomOrbitsTheCarButNotOneThatStartsOnAButton) {
    // With the screen as large as the canvas, one pixel is one canvas unit and the positions below
    // need no scaling.
    Input::SetScreenSize({CanvasWidth, CanvasHeight});
    Open();
    auto* rig = Find(O::OrbitView)->Get<Rig::FreeLookRig>();
    // Presses at the given point, moves 120 pixels right in ten steps of 12 and lifts. Returns how
    // far the orbit's horizontal axis turned.
    auto drag = [&](Vec2 from) {
        const float before = rig->xAxis.value;
        // The pointer arrives a frame before the press, so the jump from its old place is not
        // taken as part of the drag.
        Input::FeedPointer(from);
        h.Frames(1);
        Input::FeedButton(true);
        h.Frames(1);
        for (int i = 1; i <= 10; ++i) {
            Input::FeedPointer(from + Vec2(12.f * i, 0));
            h.Frames(1);
        }
        Input::FeedButton(false);
        h.Frames(1);
        // Read one frame after the lift; five more frames must leave it exactly the same, so the
        // orbit does not coast.
        const float after = rig->xAxis.value;
        h.Frames(5);
        EXPECT_EQ(rig->xAxis.value, after) << "the orbit stops when the finger lifts";
        return after - before;
    };
    // The canvas is y-up; the screen is y-down.
    EXPECT_GT(std::abs(drag({640, 720 - 240})), 1.f);
    // Where the press began decides, not where the pointer went, so the whole drag must leave the
    // axis untouched, hence the exact 0.
    EXPECT_EQ(drag({1120, 720 - 60}), 0.f) << "started on the play button";
}

// Turning the view round the car steers its front wheels that way a little; they settle back
// once the view stands.
TEST_F(Garage, TurningTheViewSteersTheFrontWheelsWhichSettleBack) {
    Input::SetScreenSize({CanvasWidth, CanvasHeight});
    Open();
    // One second lets the car that opens the garage come to rest, so the wheels start from
    // straight.
    h.AdvanceGame(1);
    // The steer of the car's front and rear wheels (degrees about the vertical).
    auto steer = [&] {
        std::vector<float> out;
        for (auto* paint : h.scene().FindAll<Kit::PaintHolder>())
            for (auto* child : paint->GetTransform().Children())
                if (child->Owner().Name() == "Wheel") {
                    // The wheel's own x axis is its axle. Rolling spins the wheel about it and
                    // leaves it alone, so only steering moves it. A turn of 10 degrees about the
                    // vertical takes it to about (0.985, 0, -0.174), and atan2 of 0.174 and 0.985
                    // gives the 10 degrees back.
                    const Vec3 axle = child->LocalRotation() * Vec3(1, 0, 0);
                    out.push_back(glm::degrees(std::atan2(-axle.z, axle.x)));
                }
        return out;
    };
    // Four wheels mean a single car in the scene. The checks below rely on their order: the front
    // pair first, then the rear.
    ASSERT_EQ(steer().size(), 4u);
    for (float a : steer()) EXPECT_NEAR(a, 0, 1e-3f);
    const Vec2 from{640, 720 - 240};
    Input::FeedPointer(from);
    h.Frames(1);
    Input::FeedButton(true);
    h.Frames(1);
    // 180 pixels in 15 frames, a steady movement long enough for the steer to build up.
    for (int i = 1; i <= 15; ++i) {
        Input::FeedPointer(from + Vec2(12.f * i, 0));
        h.Frames(1);
    }
    // Measured with the button still down, because the wheels begin to straighten once the view
    // stops.
    const auto turning = steer();
    Input::FeedButton(false);
    EXPECT_GT(std::abs(turning[0]), 3.f);
    EXPECT_NEAR(turning[0], turning[1], 1e-3f);
    // The steer has a limit however fast the view turns; the small extra only allows for rounding.
    EXPECT_LE(std::abs(turning[0]), ShowroomPresenter::ShowSteer + 1e-3f);
    EXPECT_NEAR(turning[2], 0, 1e-3f) << "the rear wheels do not steer";
    h.AdvanceGame(1);
    EXPECT_NEAR(steer()[0], 0, 1e-3f) << "settled back";
}

TEST_F(Garage, TheViewArrowsSwitchTheCameras) {
    Open();
    EXPECT_TRUE(Shown(O::OrbitView));
    // The views stand in a row: orbit, side, detail. Each step shows the next and hides the one
    // before.
    Tap(O::ViewRight);
    EXPECT_TRUE(Shown(O::SideView));
    EXPECT_FALSE(Shown(O::OrbitView));
    Tap(O::ViewRight);
    EXPECT_TRUE(Shown(O::DetailView));
    // Detail is the last view and the row does not wrap, unlike the cars, so the right arrow is
    // switched off there.
    EXPECT_FALSE(Find(O::ViewRight)->Get<UiButton>()->interactable);
    EXPECT_FALSE(Shown("MenuCamera")) << "the menus' stand-by camera leaves the garage";
}

// A car newly chosen rolls onto the stand from behind and is in place after its roll, its wheels
// turning as it comes; a click puts it there at once. The orbit stands back for a long car.
TEST_F(Garage, ANewCarRollsOntoTheStandAndTheCamerasFrameItsLength) {
    Open();
    // Lets the first car settle, so that the orbit's radius read below is its final one for that
    // car.
    h.AdvanceGame(1);
    auto* rig = Find(O::OrbitView)->Get<Rig::FreeLookRig>();
    // A copy, not a reference: the same rig changes its radius when another car comes onto the
    // stand.
    const float hatchbackRadius = rig->radius;
    auto carOnStand = [&]() -> Transform* {
        // The first holder stands for the car, since only one is on the stand. It is looked up
        // again at each call because every change of car replaces the object.
        for (auto* paint : h.scene().FindAll<Kit::PaintHolder>()) return &paint->GetTransform();
        return nullptr;
    };
    ASSERT_NE(carOnStand(), nullptr);
    EXPECT_NEAR(carOnStand()->LocalPosition().z, 0, 1e-4f);

    const auto& cars = TestContent::Shipped().cars.cars;
    // The car is found by name, so the catalogue's order may change, but it must hold a "Pickup":
    // the search has no other end.
    int pickup = 0;
    while (cars[std::size_t(pickup)].name != "Pickup") ++pickup;
    for (int i = 0; i < pickup; ++i) Tap(O::RightArrow);
    // Read after the single frame that the last tap runs, so the roll has barely begun.
    const float behind = carOnStand()->LocalPosition().z;
    EXPECT_LT(behind, -1) << "the pickup starts behind the stand";
    // Keeps the rotation of the last wheel in the list, to compare with after the car has rolled
    // for five frames.
    Quat wheel{1, 0, 0, 0};
    for (auto* child : carOnStand()->Children())
        if (child->Owner().Name() == "Wheel") wheel = child->LocalRotation();
    h.Frames(5);
    EXPECT_GT(carOnStand()->LocalPosition().z, behind);
    bool turned = false;
    // Two unit quaternions with a dot product of 1 or -1 are the same rotation, hence the absolute
    // value. Below 0.9999 means a turn of more than about 1.6 degrees.
    for (auto* child : carOnStand()->Children())
        if (child->Owner().Name() == "Wheel") turned = turned || std::abs(glm::dot(child->LocalRotation(), wheel)) < 0.9999f;
    EXPECT_TRUE(turned) << "the wheels roll as the car does";
    // A full roll on top of the frames already run, so the car must be in place by now.
    h.AdvanceGame(ShowroomPresenter::RollSeconds);
    EXPECT_NEAR(carOnStand()->LocalPosition().z, 0, 1e-4f);
    // The camera eases to its new distance, so it gets another second before the radius is read.
    h.AdvanceGame(1);
    EXPECT_GT(rig->radius, hatchbackRadius * 1.2f) << "the orbit stands back for the long pickup";

    Tap(O::LeftArrow);
    // Pressed and released through the input rather than on a button. Only a few frames have
    // passed since the new car was chosen, so without the cut it would still be rolling.
    Input::FeedButton(true);
    h.Frames(1);
    Input::FeedButton(false);
    h.Frames(1);
    EXPECT_NEAR(carOnStand()->LocalPosition().z, 0, 1e-4f) << "a click cuts the roll short";
}

// The details show the figures the shown car's trial gives, follow the car while open, cover the
// column beneath them (its buttons out of the pointer's and the focus's reach) and close again.
TEST_F(Garage, DetailsShowTheMeasuredFiguresOfTheCarOnTheStand) {
    Open();
    using Ravelo::Menu::CarDetails;
    using Ravelo::Menu::CarTrial;
    const auto& cars = TestContent::Shipped().cars.cars;
    // Builds the expected texts with the same trial and formatting the panel uses. The test is
    // therefore about which car is shown and in what order, not about whether the figures are
    // right.
    auto figures = [&](std::size_t i) {
        const auto& f = CarTrial::Of(cars[i].id, cars[i].settings, CarColliders(cars[i]));
        return std::vector<std::string>{cars[i].name, CarDetails::ZeroTo50Text(f), CarDetails::TopSpeedText(f),
                                        CarDetails::CircleText(f)};
    };
    auto shown = [&] {
        std::vector<std::string> out;
        for (auto* child : Find(O::DetailsPanel)->GetTransform().Children()) {
            const std::string& name = child->Owner().Name();
            // Takes the name and the values in child order and passes over the captions, so a
            // missing or extra value changes the length and fails the comparison.
            if (auto* t = child->Owner().Get<UiText>(); t && (name == "CarName" || name == "Value")) out.push_back(t->text);
        }
        return out;
    };
    auto focusable = [&](const std::string& name) {
        // Candidates are the buttons the focus can reach at this moment, so a button beneath a
        // covering panel is left out.
        for (auto* b : UiFocus::Candidates(h.scene()))
            if (b->Owner().Name() == name) return true;
        return false;
    };
    EXPECT_FALSE(Shown(O::DetailsPanel));
    EXPECT_TRUE(focusable(O::DetailsButton));
    // Reachable before the details open, which gives the later check that it is covered its
    // meaning.
    EXPECT_TRUE(focusable(O::WatchOfferAdButton));

    Tap(O::DetailsButton);
    ASSERT_TRUE(Shown(O::DetailsPanel));
    EXPECT_EQ(shown(), figures(0));
    EXPECT_FALSE(focusable(O::WatchOfferAdButton)) << "covered by the details";

    // The arrow stays usable beside the open panel, and the figures must change without closing
    // it.
    Tap(O::RightArrow);
    EXPECT_EQ(shown(), figures(1));
    // Makes sure the two cars do differ; otherwise a panel that never followed the car would pass.
    EXPECT_NE(figures(1), figures(0));

    // The same button that opened the details closes them, and what lay beneath comes back into
    // reach.
    Tap(O::DetailsButton);
    EXPECT_FALSE(Shown(O::DetailsPanel));
    EXPECT_TRUE(focusable(O::WatchOfferAdButton));
}

// The levels window holds a tile for every level of the career, ten to a page: every tile lies
// on the canvas, the pages step through them all, and a career of one page has no page buttons.
TEST(LevelsWindowPages, EveryLevelHasATileOnTheCanvasForAnyLengthOfCareer) {
    // The counts sit around the page limit: a single level, one full page, one level over it, a
    // last page half filled and six full pages.
    for (const int count : {1, 10, 11, 25, 60}) {
        SCOPED_TRACE(count);
        // A copy, so the shipped content the other tests share is not changed.
        Ravelo::Content content = TestContent::Shipped();
        const auto shipped = content.levels;
        content.levels.clear();
        // Repeats the first ten shipped levels in turn, so tile 11 is built from level 1 again.
        // The shipped career must have at least ten.
        for (int i = 0; i < count; ++i) content.levels.push_back(shipped[static_cast<std::size_t>(i % 10)]);
        Harness h;
        RegisterGameScenes(h.runtime(), content);
        h.runtime().Start("Garage");
        h.Frames(2);
        // Shown directly, without the way through Play and Career, as only the layout matters
        // here.
        h.scene().FindAnyByName(O::LevelsWindow)->Show();
        h.Frames(1);
        // Rounds up to whole pages: 10 levels make 1, 11 make 2 and 25 make 3.
        const int pages = (count + 9) / 10;
        EXPECT_EQ(h.scene().FindAnyByName(O::LevelsNext) != nullptr, pages > 1);
        std::vector<int> seen(static_cast<std::size_t>(count), 0);
        for (int page = 0; page < pages; ++page) {
            for (int n = 1; n <= count; ++n) {
                // Finds the tiles of the other pages too, so each position is checked even while
                // its tile is hidden.
                SceneObject* tile = h.scene().FindAnyByName(O::LevelPrefix + std::to_string(n));
                ASSERT_NE(tile, nullptr) << n;
                const Rect r = tile->Get<UiRect>()->rect;
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= CanvasWidth && r.y + r.h <= CanvasHeight) << n;
                if (tile->IsShown()) ++seen[static_cast<std::size_t>(n - 1)];
            }
            // Null when the career fits one page, as there is no button then.
            if (auto* next = h.scene().FindByName(O::LevelsNext)) {
                next->Get<UiButton>()->Click();
                h.Frames(1);
            }
        }
        // Exactly one for each level: 0 would be a tile no page shows, 2 or more a tile repeated
        // on another page.
        EXPECT_EQ(seen, std::vector<int>(static_cast<std::size_t>(count), 1));
    }
}

// "Watch best" shows under the tiles of the levels the game has a best run of, and only while the
// game says which (a headless run or a script offers none); a press on it shows that run and
// does not start the level under it.
TEST_F(Garage, ALevelWithABestRunOffersToWatchIt) {
    using Ravelo::Menu::BestRuns;
    // Collects the numbers of the levels whose "watch best" button is on the screen, counted from
    // 1 like the tiles.
    auto shownTiles = [&] {
        std::vector<int> shown;
        for (int n = 1; n <= TestContent::Shipped().LevelCount(); ++n)
            if (Shown(O::WatchBestPrefix + std::to_string(n))) shown.push_back(n);
        return shown;
    };
    Open();
    Tap(O::PlayButton);
    Tap(O::CareerButton);
    // Nothing has set the hooks yet, so no level may offer a run.
    EXPECT_EQ(shownTiles(), std::vector<int>{});

    std::vector<int> watched;
    // Set before the second Open, because the garage asks which levels have a run while it builds
    // or shows the tiles.
    BestRuns::has = [](int level) { return level == 1 || level == 3; };
    BestRuns::watch = [&](int level) { watched.push_back(level); };
    Open();
    Tap(O::PlayButton);
    Tap(O::CareerButton);
    EXPECT_EQ(shownTiles(), (std::vector<int>{1, 3}));
    const Engine::Vec2 at = Find(O::WatchBestPrefix + std::string("1"))->Get<UiRect>()->rect.Center();
    Input::SetScreenSize({CanvasWidth, CanvasHeight});
    Input::FeedPointer(at);
    // A real press through the pointer instead of Tap, which would click the one button directly
    // and could not show whether the tile beneath took the press as well.
    Input::FeedButton(true);
    h.Frames(1);
    Input::FeedButton(false);
    h.Frames(1);
    // Watched once, and with the number of the level, not an index from 0.
    EXPECT_EQ(watched, std::vector<int>{1});
    // Int gives -1 for a key never written, and starting a level would have stored one.
    EXPECT_EQ(Int("LevelID"), -1) << "the level under it started";
}
