// The car stand: building the cars, wrap-around selection, ownership and the lock overlay.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GarageFixture.h"
#include "garage/MenuUIEvents.h"

using namespace Engine;
using Ravelo::Menu::CarData;
using Ravelo::Menu::CarSelection;
using Ravelo::Menu::Lock;
using Ravelo::Menu::MenuUIEvents;

namespace {

// Collects the price of each announced car. The event is given this object's address, so it must
// be unsubscribed before the object goes out of scope.
struct Announced {
    std::vector<int> prices;
    void Switched(const CarData& d) { prices.push_back(d.Price); }
};

}  // namespace

TEST(CarSelection, FirstRunShowsCarZeroSilentlyAndAnnouncesIt) {
    Harness h;
    Announced heard;
    // Subscribed before the garage is built, because the first announcement comes during the
    // build.
    MenuUIEvents::OnSwitchingCar.Subscribe<&Announced::Switched>(&heard);
    GarageTest::Garage g;
    h.Build([&](Scene& s) { g.Build(s, 5); });

    // The default of -1 tells a stored 0 from a key that was not written at all.
    EXPECT_EQ(h.prefs().ReadInt("CarIndex", -1), 0);
    EXPECT_EQ(h.prefs().ReadInt("BoughtCar0"), 1);
    // One entry exactly: the first car is announced once, not once for each car built.
    EXPECT_EQ(heard.prices, std::vector<int>{1000});
    ASSERT_EQ(g.selection->Cars.size(), 5u);
    EXPECT_EQ(g.selection->MaxCarIndex(), 4);
    EXPECT_EQ(g.ShownCar(), 0);
    EXPECT_EQ(g.ShownStats(), 0);
    // All five cars stand on the same spot under the stand, so showing one means hiding the
    // others. Their engine sound is off while they are on display.
    for (auto& car : g.selection->Cars) {
        EXPECT_EQ(car->Owner().GetTransform().Parent()->Owner().Name(), "Stand");
        EXPECT_EQ(car->Owner().GetTransform().Position(), Vec3(0, 0, 3));
        EXPECT_FALSE(car->Owner().Get<Kit::VehicleSound>()->IsEnabled());
    }
    // No ownership event at creation: the overlay keeps its first state.
    EXPECT_TRUE(g.Unlocked());
    MenuUIEvents::OnSwitchingCar.Unsubscribe<&Announced::Switched>(&heard);
}

struct StepCase {
    const char* name;
    int stored;  // "CarIndex" before the garage starts; -100 for none
    std::function<void(CarSelection&)> step;
    int shown;
};

// With five cars, anything above 4 goes to 0 and anything below 0 goes to 4. This is a jump to the
// other end and not a remainder: 7 gives 0, not 2, and -3 gives 4, not 2.
TEST(CarSelection, StepsWrapToTheOtherEndAndStoreTheIndex) {
    const std::vector<StepCase> cases{
        {"right on the last car", 4, [](CarSelection& c) { c.SelectRight(); }, 0},
        {"left on the first car", 0, [](CarSelection& c) { c.SelectLeft(); }, 4},
        {"right in the middle", 2, [](CarSelection& c) { c.SelectRight(); }, 3},
        {"update with a stored 7", 7, [](CarSelection& c) { c.UpdateIndex(); }, 0},
        {"update with a stored -3", -3, [](CarSelection& c) { c.UpdateIndex(); }, 4},
        {"any value above jumps to 0", 0, [](CarSelection& c) { c.SetCarIndex(12, true); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.prefs().WriteInt("CarIndex", c.stored);
        GarageTest::Garage g;
        h.Build([&](Scene& s) { g.Build(s, 5); });
        // The start has already replaced an index outside the range with a valid one, so it is
        // written again here for the step to find. For the row with 7 the start stored 0, and
        // without this line UpdateIndex would have nothing to correct.
        if (c.stored < 0 || c.stored > 4) h.prefs().WriteInt("CarIndex", c.stored);  // as a shrunk catalogue left it
        c.step(*g.selection);
        // The selection's index, the car on the stand, the stats panel and the stored value must
        // agree after each step.
        EXPECT_EQ(g.selection->GetCarIndex(), c.shown);
        EXPECT_EQ(g.ShownCar(), c.shown);
        EXPECT_EQ(g.ShownStats(), c.shown);
        EXPECT_EQ(h.prefs().ReadInt("CarIndex", -100), c.shown);
    }
}

TEST(CarSelection, AStoredIndexOutsideTheCatalogueWrapsAtStartAndIsStored) {
    // Both values would come out differently with a remainder: 9 would give 4 and -2 would give 3,
    // where the garage shows 0 and 4.
    for (auto [stored, shown] : std::vector<std::pair<int, int>>{{9, 0}, {-2, 4}}) {
        Harness h;
        h.prefs().WriteInt("CarIndex", stored);
        GarageTest::Garage g;
        h.Build([&](Scene& s) { g.Build(s, 5); });
        EXPECT_EQ(g.ShownCar(), shown) << stored;
        EXPECT_EQ(h.prefs().ReadInt("CarIndex"), shown) << stored;
    }
}

TEST(CarSelection, ACarNotOwnedShowsTheBlockingOverlayAndHidesPlay) {
    Harness h;
    GarageTest::Garage g;
    h.Build([&](Scene& s) { g.Build(s, 5); });
    h.Frames(1);

    // On a first run car 0 is the one owned, so a single step right lands on a locked car.
    g.selection->SelectRight();
    EXPECT_TRUE(g.Locked());
    EXPECT_FALSE(g.play->IsShown());
    // The index is stored even though the car is not owned: looking at a car is enough to select
    // it.
    EXPECT_EQ(h.prefs().ReadInt("CarIndex"), 1);

    // Going back to the owned car has to undo both effects, the overlay and the hidden play
    // button.
    g.selection->SelectLeft();
    EXPECT_TRUE(g.Unlocked());
    EXPECT_TRUE(g.play->IsShown());
}

TEST(CarSelection, UnlockingTheOfferOrSpecialCarOwnsAndShowsIt) {
    for (bool special : {false, true}) {
        Harness h;
        GarageTest::Garage g;
        h.Build([&](Scene& s) { g.Build(s, 5); });
        h.Frames(1);
        g.selection->SelectRight();  // a locked car first, so the unlock must clear the overlay
        ASSERT_TRUE(g.Locked());
        // In the fixture's garage of five, the offer car is at index 3 and the special car at
        // index 4.
        const int car = special ? 4 : 3;
        if (special) g.selection->UnlockSpecialCar();
        else g.selection->UnlockOfferCar();
        // Ownership, the shown car and the stored index must all change from the one call, with no
        // step to that car before it.
        EXPECT_EQ(h.prefs().ReadInt("BoughtCar" + std::to_string(car)), 1) << special;
        EXPECT_EQ(g.ShownCar(), car);
        EXPECT_EQ(h.prefs().ReadInt("CarIndex"), car);
        EXPECT_TRUE(g.Unlocked());
        EXPECT_TRUE(g.play->IsShown());
    }
}

TEST(Lock, EachOperationSetsTheOverlayAndInvokesItsSceneEventsInOrder) {
    struct Row {
        const char* name;
        void (*raise)();
        bool shown;
        std::string order;  // A: special car activated, D: deactivated
    };
    // The last letter tells how the special car ends up. "DA" switches it off and then on, so it
    // stays active under the shown overlay; "AD" leaves it inactive once the overlay is gone.
    const std::vector<Row> rows{
        {"Activate", &MenuUIEvents::SendOnChoosingCar, true, "D"},
        {"Disable", &MenuUIEvents::SendOnEndChoosingCar, false, "A"},
        {"ActivateSpecialCar", &MenuUIEvents::SendOnChoosingSpecialCar, true, "DA"},
        {"DisableSpecialCar", &MenuUIEvents::SendOnEndChoosingSpecialCar, false, "AD"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Harness h;
        std::string order;
        Ref<UiCanvasGroup> group;
        Ref<Lock> lock;
        h.Build([&](Scene& s) {
            auto& o = s.CreateObject("Lock");
            group = o.Add<UiCanvasGroup>();
            auto& l = o.Add<Lock>();
            l._specialCarActivated.AddListener([&] { order += 'A'; });
            l._specialCarDeactivated.AddListener([&] { order += 'D'; });
            lock = l;
        });
        // The overlay starts out invisible and lets touches through, before any event has been
        // raised.
        EXPECT_EQ(group->alpha, 0.f);
        EXPECT_FALSE(group->blocksTouches);
        // Without this the two rows that hide the overlay would pass on an event that does
        // nothing, since it starts hidden.
        if (!row.shown) MenuUIEvents::SendOnChoosingCar();  // start from a shown overlay
        // Drops the letter that the preparation above has just added, so that the row's own event
        // alone is compared.
        order.clear();
        row.raise();
        EXPECT_EQ(order, row.order);
        EXPECT_EQ(group->alpha, row.shown ? 1.f : 0.f);
        EXPECT_EQ(group->blocksTouches, row.shown);

        // A disabled lock does not react.
        lock->SetEnabled(false);
        order.clear();
        // A lock still listening would add "D" for the first event and "A" for the second.
        MenuUIEvents::SendOnChoosingCar();
        MenuUIEvents::SendOnEndChoosingCar();
        EXPECT_EQ(order, "");
    }
}

// Cars that declare their save slots and roles: ownership is read and written under the slot,
// whatever the car's place, and the offer and special cars are the ones the scene names.
TEST(CarSelection, OwnershipFollowsTheSaveSlotAndTheRolesTheSceneNames) {
    Harness h;
    h.prefs().WriteInt("BoughtCar7", 1);  // the car at index 1, saved under slot 7
    h.prefs().WriteInt("BoughtCar1", 1);  // no car's slot: left alone
    GarageTest::Garage g;
    h.Build([&](Scene& s) {
        g.Build(s, 4);
        // Slot numbers by place: the car at index 0 saves under 3, index 1 under 7, index 2 under
        // 0 and index 3 under 5. They are set inside the build callback, after the fixture has
        // filled the car list.
        const int slots[] = {3, 7, 0, 5};
        for (std::size_t i = 0; i < 4; ++i) g.selection->_carsData[i].Slot = slots[i];
        // The roles are given as places in the list, not as slots: the offer car is the one with
        // slot 3 and the special car the one with slot 0.
        g.selection->_offerCarIndex = 0;
        g.selection->_specialCarIndex = 2;
    });
    h.Frames(1);
    EXPECT_EQ(h.prefs().ReadInt("BoughtCar3"), 1);  // the first car is always owned
    // A key made from the index instead of the slot would have been written here for the first
    // car.
    EXPECT_FALSE(h.prefs().Exists("BoughtCar0"));
    g.selection->SelectRight();
    EXPECT_TRUE(g.Unlocked());
    EXPECT_EQ(g.selection->GetCarSlot(), 7);
    g.selection->SelectRight();
    // Index 2 has slot 0, which nobody has bought yet.
    EXPECT_TRUE(g.Locked());
    g.selection->UnlockSpecialCar();
    // Unlocking the special car goes from its place 2 to slot 0, so the key is BoughtCar0 and not
    // BoughtCar2.
    EXPECT_EQ(h.prefs().ReadInt("BoughtCar0"), 1);
    EXPECT_EQ(g.ShownCar(), 2);
    g.selection->UnlockOfferCar();
    EXPECT_EQ(g.ShownCar(), 0);
    EXPECT_EQ(h.prefs().ReadInt("BoughtCar1"), 1);
    // Slot 5 belongs to the last car, which was neither the offer nor the special one here, so its
    // key must still be absent.
    EXPECT_FALSE(h.prefs().Exists("BoughtCar5"));
}
