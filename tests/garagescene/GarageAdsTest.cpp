// The garage's adverts and rewards as the game builds them, on the ad SDK simulator with quick
// adverts: the rewarded gates unlock cars only for adverts watched to the end, the reward
// countdown pays into the wallet, and scene changes go through whatever the SDK does.
#include <gtest/gtest.h>

#include <string>

#include "flow/SceneTransition.h"
#include "content/Cars.h"
#include "platform/adsdk/Manager.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiText.h"
#include "scenes/play/CityObjects.h"
#include "scenes/game/Registry.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "support/AdSdkFixture.h"
#include "support/ShippedContent.h"
#include "testing/Harness.h"

namespace {

using namespace Ravelo::Scenes;
namespace O = Ravelo::Scenes::Objects;

class GarageAds : public ::testing::Test {
protected:
    // The settings are a parameter so that a derived fixture can start the same garage on an SDK
    // that misbehaves.
    explicit GarageAds(const std::string& settings = AdSdkTest::QuickSettings()) : sdk(settings) {}

    // Can be called again within a test to make a second visit: the harness and its prefs are the
    // same, so what the first visit stored carries over.
    void Open() {
        RegisterGameScenes(h.runtime(), TestContent::Shipped());
        h.runtime().Start("Garage");
        h.AdvanceReal(0.3);  // the SDK's first loads
    }
    Engine::SceneObject* Find(const std::string& name) { return h.scene().FindAnyByName(name); }
    bool Shown(const std::string& name) {
        auto* o = Find(name);
        return o && o->IsShown();
    }
    // Needs the object to be shown and clicks it without a pointer. A failed assertion ends only
    // this helper, not the test that called it.
    void Tap(const std::string& name) {
        auto* o = h.scene().FindByName(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        o->Get<Engine::UiButton>()->Click();
        h.Frames(1);
    }
    // The text may sit on the object itself or beneath it, as with a button's label, so the search
    // covers the tree.
    std::string TextOf(const std::string& name) { return Find(name)->GetInTree<Engine::UiText>()->text; }
    // A car without a key reads as 0, the same as one not owned.
    int Owned(int car) { return h.prefs().ReadInt("BoughtCar" + std::to_string(car), 0); }
    // Checks for a manager first, so it gives false rather than failing when the SDK has none.
    bool AdvertUp() { return AdSdk::CurrentManager() && AdSdk::CurrentManager()->Current(); }

    const int cars = static_cast<int>(TestContent::Shipped().cars.cars.size());
    // The last two cars of the catalogue are the ones behind the adverts. With ten cars, the offer
    // is index 8 and the special car index 9. Both are computed from cars, which must be declared
    // before them.
    const int offer = cars - 2, special = cars - 1;
    // Declared before the harness, so the SDK is set up before any scene can ask for an advert and
    // outlives the scenes.
    AdSdkTest::FreshSdk sdk;
    Engine::Harness h;
};

TEST_F(GarageAds, TheOfferAdvertWatchedToTheEndUnlocksTheOfferCarForGood) {
    Open();
    EXPECT_NE(TextOf(O::OfferPanel).find(TestContent::Shipped().cars.cars[offer].name), std::string::npos);
    Tap(O::WatchOfferAdButton);
    ASSERT_TRUE(AdvertUp());
    // Long enough for a quick advert to run to its end and close by itself, which the next line
    // confirms.
    h.AdvanceReal(2.2);
    EXPECT_FALSE(AdvertUp());
    EXPECT_EQ(Owned(offer), 1);
    EXPECT_EQ(h.prefs().ReadInt(OfferGateHash), 1);
    EXPECT_EQ(h.prefs().ReadInt("CarIndex"), offer) << "the unlocked car is shown";
    EXPECT_FALSE(Shown(O::OfferPanel));
    // The two gates are separate: the offer's reward must not open the special car.
    EXPECT_EQ(Owned(special), 0);

    // The next garage: the panel stays gone, and the stand keeps the stored car.
    h.prefs().WriteInt("CarIndex", 0);
    Open();
    EXPECT_FALSE(Shown(O::OfferPanel));
    EXPECT_EQ(h.prefs().ReadInt("CarIndex"), 0);
}

TEST_F(GarageAds, AnAdvertClosedEarlyUnlocksNothing) {
    Open();
    for (const char* button : {O::WatchOfferAdButton, O::WatchSpecialAdButton}) {
        SCOPED_TRACE(button);
        Tap(button);
        // Part of the way through the advert, so closing it now counts as leaving early.
        h.AdvanceReal(0.6);
        ASSERT_TRUE(AdSdk::CurrentManager()->Close());
        // Leaves time for a late reward to arrive before the checks, and for the next advert to
        // load.
        h.AdvanceReal(3);
    }
    EXPECT_EQ(Owned(offer), 0);
    EXPECT_EQ(Owned(special), 0);
    EXPECT_FALSE(h.prefs().Exists(OfferGateHash));
    EXPECT_TRUE(Shown(O::OfferPanel));
}

TEST_F(GarageAds, WatchingBesideBuyBuysTheShownCarOnceAndNotAgainAtTheNextStart) {
    Open();
    // Steps from car 0, owned from the start, to car 1, which has a price and so a Watch button
    // beside Buy.
    Tap(O::RightArrow);
    ASSERT_EQ(Owned(1), 0);
    ASSERT_TRUE(Shown(O::WatchAdButton));
    Tap(O::WatchAdButton);
    h.AdvanceReal(2.2);
    EXPECT_EQ(Owned(1), 1);
    EXPECT_FALSE(Shown(O::WatchAdButton)) << "owned now: buy and its advert go";

    Open();
    Tap(O::RightArrow);  // car 2, not owned: the old unlock must not buy it
    h.AdvanceReal(0.5);
    EXPECT_EQ(Owned(2), 0);
}

TEST_F(GarageAds, AReadyRewardPaysItsDollarsAndTheCountdownStartsAgain) {
    // A countdown saved at 0 has run out, so the reward is ready as soon as the garage opens.
    h.prefs().WriteInt("LastSavedCountdown", 0);
    h.prefs().WriteInt("KitDollars", 40);
    Open();
    EXPECT_EQ(TextOf(O::RewardCountdownLabel), "Ready to collect");
    Tap(O::CollectRewardButton);
    EXPECT_EQ(h.prefs().ReadInt("KitDollars"), 40 + RewardDollars);
    // The label has to follow the wallet within the one frame that Tap runs, with no reload of the
    // scene.
    EXPECT_EQ(TextOf(O::Dollars), "$ " + std::to_string(40 + RewardDollars));
    EXPECT_FALSE(Shown(O::CollectRewardButton));
    EXPECT_EQ(TextOf(O::RewardCountdownLabel), "Next in 00:09:59");
}

TEST_F(GarageAds, RewardedEventsAfterTheirSceneIsGonePayNothing) {
    Open();
    Tap(O::WatchOfferAdButton);
    ASSERT_TRUE(AdvertUp());
    // Leaves the garage while the advert is still up, so its reward comes when the objects that
    // would handle it are gone.
    SceneTransition::SwitchSceneQuickly(SceneEnum::City);
    h.Frames(1);
    ASSERT_EQ(h.runtime().ActiveSceneName(), "City");
    // Runs the advert past its end: the reward event does fire, but no car may be unlocked by it.
    h.AdvanceReal(3);
    EXPECT_FALSE(AdvertUp());
    EXPECT_EQ(Owned(offer), 0);
}

TEST_F(GarageAds, InTheWindowTheNextSceneActivatesBeneathAnAdvertThatWaitsForItsCloseButton) {
    // From here an advert stays up until Close is called, however long it has run.
    AdSdk::SetClosesByItself(false);
    Open();
    AdSdk::CurrentManager()->LoadInterstitial();  // as the loading scene's change does
    h.AdvanceReal(0.2);
    Tap(O::PlayButton);
    Tap(O::FreeDriveButton);
    // The limit is 180 frames. The City must become active although the advert is still on the
    // screen.
    ASSERT_TRUE(h.FramesUntil([&] { return h.runtime().ActiveSceneName() == "City"; }, 60 * 3));
    ASSERT_TRUE(AdvertUp()) << "the interstitial of the scene change";
    h.AdvanceReal(20);
    ASSERT_TRUE(AdvertUp()) << "it does not end by itself";
    // Game time stands still under the advert, so the city does not run unseen. The advert itself
    // goes by real time, which AdvanceReal moves.
    EXPECT_EQ(Engine::Time::Scale(), 0);
    EXPECT_TRUE(AdSdk::CurrentManager()->Close());
    h.Frames(2);
    EXPECT_FALSE(AdvertUp());
    EXPECT_EQ(Engine::Time::Scale(), 1);
}

// Every scene change completes whatever the SDK does.
struct Sdk {
    const char* name;
    // A fragment of JSON added to the quick settings, so each value starts with the comma that
    // joins it to what is already there.
    const char* settings;
};
// googletest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const Sdk& s, std::ostream* os) { *os << s.name; }
class BadSdk : public GarageAds, public ::testing::WithParamInterface<Sdk> {
protected:
    // GetParam is static in googletest, so it can be read here, before the base class is built.
    BadSdk() : GarageAds(AdSdkTest::QuickSettings(GetParam().settings)) {}
};

TEST_P(BadSdk, ScenesChangeAndNothingUnlocks) {
    Open();
    Tap(O::WatchOfferAdButton);
    // Time enough for a quick advert to load, play and pay, had the SDK been working.
    h.AdvanceReal(3);
    EXPECT_EQ(Owned(offer), 0);
    // The first round leaves a garage opened by Start, the second one reached by a scene change,
    // so both ways in are tried.
    for (int round = 0; round < 2; ++round) {
        Tap(O::PlayButton);
        Tap(O::FreeDriveButton);
        // 1200 frames are twenty seconds at sixty a second, less than the thirty a slow load
        // takes, so a change that waited for the load would fail here.
        ASSERT_TRUE(h.FramesUntil([&] { return h.runtime().ActiveSceneName() == "City"; }, 60 * 20));
        h.Frames(2);
        Tap(O::GarageButton);
        h.Frames(1);
        Tap(O::LeaveConfirmButton);
        ASSERT_TRUE(h.FramesUntil([&] { return h.runtime().ActiveSceneName() == "Garage"; }, 60 * 20));
        h.AdvanceReal(0.3);
    }
}

// The names become part of the test names, as in ScenesChangeAndNothingUnlocks/NoFill, so they
// must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BadSdk,
                         ::testing::Values(Sdk{"NoFill", ", \"fillRate\": 0"},
                                           Sdk{"EveryShowFails", ", \"failToShowRate\": 1"},
                                           Sdk{"SlowLoads", ", \"loadSeconds\": 30"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
