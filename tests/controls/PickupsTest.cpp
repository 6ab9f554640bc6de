// The city's coins and their counter, the pickup points and the bobbing markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controls/ArrowPointer.h"
#include "controls/CounterCityCoin.h"
#include "controls/DestroyCoin.h"
#include "controls/LvlsPoint.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Audio.h"
#include "platform/engine/UiText.h"
#include "support/AudioRecorder.h"
#include "support/PlayFixture.h"
#include "testing/Harness.h"

using namespace Engine;
using namespace Ravelo::Controls;

namespace {

// The tests move a car's body into trigger boxes and then look at the scene, the stored keys, the
// counter and the sounds played. City holds the coin scene and can rebuild it on the same store,
// which is how lasting collection is checked. Point holds a single pickup point that can be driven
// through again and again. The marker test needs no car and follows the motion frame by frame over
// one period.
constexpr int Coins = 20;

// A row of coins 10 m apart along x (coin i at x = 10 i; coins 3 and 4 share a place), the
// HUD's icon and counter, and the car 50 m off, in a scene without gravity. Reload builds the
// scene again on the same store.
struct City {
    Harness h;
    Ref<SceneObject> car, traffic, icon;
    Ref<UiText> counter;

    // The harness outlives each build, so its store keeps the keys while the scene and the
    // references below are replaced.
    City() { Reload(); }
    void Reload() {
        h.Build([&](Scene& s) {
            s.Physics().gravity = Vec3(0);
            auto& i = s.CreateObject(DestroyCoin::CoinIconName);
            i.Add<ClipPlayer>().clips = {{DestroyCoin::CoinClip, 0.5f, {}}};
            icon = i;
            auto& label = s.CreateObject("Counter");
            counter = label.Add<UiText>("?");
            label.Add<CounterCityCoin>().ScoreCoinCityText = counter;
            for (int n = 0; n < Coins; ++n) {
                auto& coin = s.CreateObject("Coin" + std::to_string(n));
                coin.GetTransform().SetPosition({10.f * (n == 4 ? 3 : n), 0, 0});
                coin.Add<BoxCollider>(Vec3(1), true);
                // The index ties a coin to its stored key: coin 12 uses Num12.
                coin.Add<DestroyCoin>().MoneyIndex = n;
            }
            car = s.Instantiate(*PlayTest::CarTemplate("Car"), {0, 0, 50}, Quat(1, 0, 0, 0));
            traffic = PlayTest::Traffic(s, {0, 0, -50});
        });
        // Coins that the store marks as collected must be gone before a test counts them, so
        // frames pass before Reload returns.
        h.Frames(2);
    }
    // The body goes onto the row at x and then out to z = 50, so it enters the trigger and leaves
    // it again. Since coin i is at 10 i, x = 120 picks coin 12.
    void Drive(SceneObject& o, float x) {
        PlayTest::MoveBody(h, o, {x, 0, 0});
        PlayTest::MoveBody(h, o, {x, 0, 50});
    }
    bool Present(int n) { return h.scene().FindByName("Coin" + std::to_string(n)) != nullptr; }
    int Count() {
        int n = 0;
        for (int i = 0; i < Coins; ++i) n += Present(i);
        return n;
    }
    // A missing key reads as -1, which keeps it apart from a stored 0.
    int Pref(const std::string& key) { return h.prefs().ReadInt(key, -1); }
};

TEST(Coins, AreAllPresentOnAFreshStore) {
    City c;
    EXPECT_EQ(c.Count(), Coins);
    // The label was built with "?", so this text comes from the counter's start. The 50 is the
    // counter's own total and not the number of coins in this scene.
    EXPECT_EQ(c.counter->text, "0/50");
}

TEST(Coins, StayCollectedForGood) {
    City c;
    // The count is written after the build, so reaching 8 shows that a coin adds to the stored
    // value as it is when collected.
    c.h.prefs().WriteInt("AllCoinCount", 7);
    c.Drive(*c.car, 120);
    EXPECT_FALSE(c.Present(12));
    EXPECT_EQ(c.Pref("Num12"), 1);
    EXPECT_EQ(c.Pref("AllCoinCount"), 8);
    EXPECT_EQ(c.counter->text, "8/50");
    EXPECT_EQ(c.icon->Get<ClipPlayer>()->History(), std::vector<std::string>{DestroyCoin::CoinClip});
    EXPECT_EQ(AudioSource::PlayedCount("coin"), 1);

    // Building again on the same store stands for coming back to the city: coin 12 must not
    // return, and the counter starts from the stored 8.
    c.Reload();
    EXPECT_FALSE(c.Present(12));
    EXPECT_EQ(c.Count(), Coins - 1);
    EXPECT_EQ(c.counter->text, "8/50");
}

TEST(Coins, TwoInOneFrameAddTwo) {
    City c;
    c.Drive(*c.car, 30);  // coins 3 and 4 lie there
    EXPECT_FALSE(c.Present(3));
    EXPECT_FALSE(c.Present(4));
    // Each coin has to add to what the other has just stored; if both started from the same old
    // value the count would end at 1.
    EXPECT_EQ(c.Pref("AllCoinCount"), 2);
    EXPECT_EQ(AudioSource::PlayedCount("coin"), 2) << "a sound for each";
}

TEST(Coins, IgnoreWhatIsNotThePlayer) {
    City c;
    c.Drive(*c.traffic, 50);
    EXPECT_TRUE(c.Present(5));
    // The coin must leave the store untouched as well: both keys are still missing, not zero.
    EXPECT_EQ(c.Pref("Num5"), -1);
    EXPECT_EQ(c.Pref("AllCoinCount"), -1);
    EXPECT_EQ(AudioSource::PlayedCount("coin"), 0);
}

TEST(Coins, ReadTheFallbackKeyOnlyWithoutTheirOwn) {
    struct Case {
        int num, dnum;  // -1: no key
        bool present;
    };
    // A coin's own key wins when it exists, so Num6 = 0 keeps the coin although DNum6 is 1. A
    // value of 1 means collected; 2 in either key does not.
    for (const Case& k : std::vector<Case>{{-1, 1, false}, {0, 1, true}, {1, 0, false}, {-1, 2, true}, {2, -1, true}}) {
        City c;
        if (k.num >= 0) c.h.prefs().WriteInt("Num6", k.num);
        if (k.dnum >= 0) c.h.prefs().WriteInt("DNum6", k.dnum);
        // The keys were written after the first build, so the scene has to be built again for the
        // coins to read them.
        c.Reload();
        EXPECT_EQ(c.Present(6), k.present) << "Num6 " << k.num << ", DNum6 " << k.dnum;
        EXPECT_EQ(c.Count(), Coins - (k.present ? 0 : 1));
    }
}

TEST(CoinCounter, KeepsItsTextWhileTheStoreHasNoCount) {
    City c;
    c.counter->text = "kept";
    c.h.Frames(1);
    // The counter showed its text at the start, but while no count is stored, later frames leave
    // the label alone.
    EXPECT_EQ(c.counter->text, "kept");
    EXPECT_EQ(CounterCityCoin::Text(12, 49), "12/49");
}

// A turning pickup point with a trigger box and the car 30 m off, in a scene without gravity.
struct Point {
    Harness h;
    TestAudio::Recorder audio;
    Ref<SceneObject> car;
    Ref<LvlsPoint> point;
    explicit Point(bool withSoundAndEffect) {
        h.Build([&](Scene& s) {
            s.Physics().gravity = Vec3(0);
            auto& p = s.CreateObject("Point");
            p.GetTransform().SetPosition({4, 1, 0});
            p.GetTransform().SetEulerAngles({0, 30, 0});
            p.Add<BoxCollider>(Vec3(2), true);
            point = p.Add<LvlsPoint>();
            point->rotate = true;
            point->rotationSpeed = 90;
            if (withSoundAndEffect) {
                point->collectSound = std::make_shared<AudioClip>(AudioClip{"chime", 0.4f, Sound::Coin});
                // The effect is an empty object, recognised by its name, so that Effects can count
                // the copies in the scene.
                point->collectEffect = std::make_shared<Template>("Sparks", [](SceneObject&) {});
            }
            car = s.Instantiate(*PlayTest::CarTemplate("Car"), {4, 1, 30}, Quat(1, 0, 0, 0));
        });
        h.Frames(1);
    }
    // The car goes to the point's centre and back out, so a second call enters the trigger anew.
    void DriveThrough() {
        PlayTest::MoveBody(h, *car, {4, 1, 0});
        PlayTest::MoveBody(h, *car, {4, 1, 30});
    }
    std::vector<SceneObject*> Effects() {
        std::vector<SceneObject*> out;
        h.scene().ForEachInOrder([&](SceneObject& o) {
            if (o.Name() == "Sparks") out.push_back(&o);
        });
        return out;
    }
};

TEST(PickupPoint, PlaysItsSoundAndEffectAtItsPlaceEachTime) {
    Point p(true);
    p.DriveThrough();
    p.DriveThrough();
    // Two passes give two sounds and two effects: unlike a coin, the point is not used up.
    EXPECT_EQ(p.audio.started, (std::vector<std::string>{"chime", "chime"}));
    auto effects = p.Effects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_NEAR(glm::length(effects[0]->GetTransform().Position() - Vec3(4, 1, 0)), 0, 1e-5);
    // A w of 1 or -1 means no rotation, since a quaternion and its negative describe the same
    // turn. The effect therefore does not take over the point's 30 degree yaw.
    EXPECT_NEAR(std::abs(effects[0]->GetTransform().Rotation().w), 1, 1e-6);
    EXPECT_TRUE(p.h.scene().FindByName("Point"));
}

TEST(PickupPoint, WithoutSoundOrEffectDoesNothingVisible) {
    Point p(false);
    p.DriveThrough();
    EXPECT_TRUE(p.audio.started.empty());
    EXPECT_TRUE(p.Effects().empty());
}

TEST(PickupPoint, TurnsAboutTheWorldsUpAxis) {
    Point p(false);
    const float before = p.point->GetTransform().EulerAngles().y;
    p.h.AdvanceGame(0.5);
    // Half a second at 90 degrees a second gives 45, so the yaw goes from 30 to 75 and does not
    // cross a wrap.
    EXPECT_NEAR(p.point->GetTransform().EulerAngles().y - before, 45, 0.5);
}

TEST(Marker, BobsAQuarterMetreEachWayWithAPeriodOfPi) {
    Harness h;
    Ref<ArrowPointer> arrow;
    h.Build([&](Scene& s) {
        auto& a = s.CreateObject("Arrow");
        a.GetTransform().SetPosition({2, 5, -3});
        arrow = a.Add<ArrowPointer>();
    });
    // The first frame is run before measuring, so the marker has taken its rest height of 5.
    h.Frames(1);
    float low = 1e9f, high = -1e9f;
    // One period at 60 frames a second is 188.5 frames, rounded to 188.
    const int frames = static_cast<int>(std::round(3.14159265 * 60));
    for (int i = 0; i < frames; ++i) {
        h.Frames(1);
        const Vec3 p = arrow->GetTransform().Position();
        low = std::min(low, p.y);
        high = std::max(high, p.y);
        EXPECT_FLOAT_EQ(p.x, 2);
        EXPECT_FLOAT_EQ(p.z, -3);
    }
    // The extremes are 5 + 0.25 and 5 - 0.25. Sampling once a frame comes close enough to both
    // peaks for this tolerance.
    EXPECT_NEAR(high, 5.25f, 1e-3);
    EXPECT_NEAR(low, 4.75f, 1e-3);
    // One period on, it is back at its rest height with the offset of the first frame.
    EXPECT_NEAR(arrow->t, 3.14159265f + 1 / 60.f, 0.02f);
    // The sine takes twice the time, which is what makes the period pi and not two pi.
    EXPECT_NEAR(arrow->Offset, 0.25f * std::sin(arrow->t * 2), 1e-5);
    EXPECT_NEAR(arrow->StartPos.y, 5, 1e-6);
}

}  // namespace
