// The level's clock display, the scene settings and the scrolling background.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "controls/LevelHud.h"
#include "controls/Parallax.h"
#include "controls/SettingsLoader.h"
#include "controls/Speedometer.h"
#include "controls/Timer.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "testing/Harness.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiText.h"
#include "platform/rig/Bloom.h"
#include "platform/rig/SunShafts.h"

using namespace Engine;
using namespace Ravelo::Controls;

// Each case builds a fresh harness, so no time carries over from one row to the next.
TEST(Timer, ShowsMinutesSecondsAndHundredthsSinceItStarted) {
    struct Case {
        double elapsed;
        const char* shown;
    };
    // Hundredths are cut off, not rounded: 59.999 stays at 59 : 99 and does not tip over to a
    // minute. Minutes run on past 59 with no hours field, so 125 * 60 + 7.45 seconds reads 125 :
    // 07 : 45.
    const std::vector<Case> cases{
        {61.5, "01 : 01 : 50"},  {59.999, "00 : 59 : 99"}, {60, "01 : 00 : 00"},
        {7.45, "00 : 07 : 45"},  {125 * 60 + 7.45, "125 : 07 : 45"}, {0, "00 : 00 : 00"},
    };
    for (const auto& c : cases) {
        Harness h;
        Ref<UiText> label;
        Ref<Timer> timer;
        h.Frames(3);  // the timer counts from its own start, not the game's
        h.Build([&](Scene& s) {
            auto& obj = s.CreateObject("Clock");
            label = obj.Add<UiText>();
            timer = obj.Add<Timer>();
            timer->timerLabel = label;
        });
        // A frame of no length lets the timer start first, so the whole of the next frame counts
        // as its elapsed time.
        h.Frame(0, 0);
        h.Frame(c.elapsed, c.elapsed);
        EXPECT_EQ(label->text, c.shown) << c.elapsed;
        // Near 7507 seconds neighbouring floats lie about 0.0005 apart, so the longest case needs
        // this much tolerance.
        EXPECT_NEAR(timer->timecount, c.elapsed, 1e-3);
    }
}

TEST(Timer, StandsStillWhileTheGameIsPaused) {
    Harness h;
    Ref<UiText> label;
    h.Build([&](Scene& s) {
        auto& obj = s.CreateObject("Clock");
        label = obj.Add<UiText>();
        obj.Add<Timer>().timerLabel = label;
    });
    h.AdvanceGame(2);
    // A copy, since the label's own text is what the next step could change.
    const std::string shown = label->text;
    // Real time passes here without game time, which is how a pause looks to the timer.
    h.AdvanceReal(5);
    EXPECT_EQ(label->text, shown);
}

TEST(SettingsLoader, AppliesTheStoredTogglesOnceAtStart) {
    struct Case {
        std::optional<int> ambient, shaft, bloom;
        bool playing, shafts, glow;
    };
    // Of the stored values tried, 3 switches a setting on; 0, 1, 2 and a missing key leave it off.
    // The rows mix the three settings, so one that read another's key would be caught.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, std::nullopt, false, false, false},
        {3, 3, std::nullopt, true, true, false},
        {1, 0, 3, false, false, true},
        {0, 1, 2, false, false, false},
    };
    for (const auto& c : cases) {
        Harness h;
        if (c.ambient) h.prefs().WriteInt("AmbientSound", *c.ambient);
        if (c.shaft) h.prefs().WriteInt("Shaft", *c.shaft);
        // The bloom effect is stored under this key, whose name doesn't mention bloom.
        if (c.bloom) h.prefs().WriteInt("amplifyColor", *c.bloom);
        Ref<AudioSource> ambient;
        Ref<Rig::SunShafts> shafts;
        Ref<Rig::Bloom> glow;
        h.Build([&](Scene& s) {
            auto& cam = s.CreateObject("Main Camera");
            cam.SetTag("MainCamera");
            cam.Add<Camera>();
            shafts = cam.Add<Rig::SunShafts>();
            glow = cam.Add<Rig::Bloom>();
            // Both effects start in the opposite state to the one expected, and so does the sound
            // below. A loader that did nothing would fail every row.
            shafts->SetEnabled(!c.shafts);
            glow->SetEnabled(!c.glow);
            auto& sound = s.CreateObject("Ambient");
            ambient = sound.Add<AudioSource>();
            ambient->clip = std::make_shared<AudioClip>(AudioClip{"ambient", 10, Sound::Ambient});
            ambient->loop = true;
            if (!c.playing) ambient->Play();
            s.CreateObject("SettingsLoader").Add<SettingsLoader>().AmbiantSound = ambient;
        });
        h.Frames(1);
        EXPECT_EQ(ambient->IsPlaying(), c.playing) << c.ambient.value_or(-1);
        EXPECT_EQ(shafts->IsEnabled(), c.shafts) << c.shaft.value_or(-1);
        EXPECT_EQ(glow->IsEnabled(), c.glow) << c.bloom.value_or(-1);

        // Stores the opposite choice after the start; the effect must keep its state through
        // another frame.
        h.prefs().WriteInt("Shaft", c.shafts ? 0 : 3);
        h.Frames(1);
        EXPECT_EQ(shafts->IsEnabled(), c.shafts) << "later changes wait for the next scene";
    }
}

// The sound is the witness here: it must still start when there is no camera, and when the camera
// carries neither effect.
TEST(SettingsLoader, SkipsTheEffectsWithoutACameraOrWithoutTheEffect) {
    for (bool withCamera : {false, true}) {
        Harness h;
        h.prefs().WriteInt("AmbientSound", 3);
        h.prefs().WriteInt("Shaft", 3);
        Ref<AudioSource> ambient;
        h.Build([&](Scene& s) {
            if (withCamera) s.CreateObject("Main Camera").Add<Camera>();  // untagged, no effects
            ambient = s.CreateObject("Ambient").Add<AudioSource>();
            ambient->clip = std::make_shared<AudioClip>(AudioClip{"ambient", 10, Sound::Ambient});
            auto& loader = s.CreateObject("SettingsLoader").Add<SettingsLoader>();
            loader.AmbiantSound = ambient;
            // The camera has no tag, so it is handed over directly; the loader then has a camera
            // but finds no effects on it.
            if (withCamera) loader.mainCamera = s.FindByName("Main Camera")->Get<Camera>();
        });
        h.Frames(1);
        EXPECT_TRUE(ambient->IsPlaying());
    }
}

TEST(Parallax, ScrollsTheImageByItsSpeedInTextureWidths) {
    Harness h;
    Ref<UiImage> image;
    Ref<Parallax> parallax;
    h.Build([&](Scene& s) {
        auto& obj = s.CreateObject("Background");
        image = obj.Add<UiImage>();
        parallax = obj.Add<Parallax>();
        parallax->start = 0.25f;
    });
    h.AdvanceGame(4);
    EXPECT_NEAR(static_cast<float>(Time::Now()), 4, 1e-4);
    // From 0.25, four seconds at the default speed of 0.5 widths a second give 0.25 + 4 * 0.5 =
    // 2.25. The offset is not wrapped back into 0 to 1.
    EXPECT_NEAR(image->textureOffset.x, 2.25f, 1e-4);
    EXPECT_EQ(image->textureOffset.y, 0);
    EXPECT_EQ(image->textureOffset, parallax->offset);
}

TEST(LevelHud, TimeLeftReadsZeroOnlyOnceTheClockHasRunOut) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // Part seconds round up: 75.5 counts as 76 and reads 1:16, and 0.4 still reads 0:01. Negative
    // times stop at zero, and huge ones at 99:59.
    const std::vector<Case> cases{{60, "1:00"}, {59.2f, "1:00"}, {75.5f, "1:16"}, {0.4f, "0:01"}, {0, "0:00"}, {-2, "0:00"},
                                  // No clock reads these; the label stays a clock, not "nan:-2147483648".
                                  {NAN, "0:00"}, {1e30f, "99:59"}, {INFINITY, "99:59"}};
    for (const auto& c : cases) EXPECT_EQ(LevelHud::TimeLeftText(c.seconds), c.shown) << c.seconds;
}

// What the meter shows of a speed, a gear and the revs.
TEST(Speedometer, ShowsSpeedGearAndRevs) {
    // Metres per second times 3.6, without the sign: 5 gives 18, and -2 gives 7.2, shown as 7.
    for (auto [speed, shown] : std::vector<std::pair<float, const char*>>{
             {0, "0 km/h"}, {5, "18 km/h"}, {-2, "7 km/h"}, {NAN, "0 km/h"}})
        EXPECT_EQ(Speedometer::SpeedText(speed), shown) << speed;
    for (auto [gear, shown] : std::vector<std::pair<int, const char*>>{{-1, "R"}, {0, "N"}, {1, "D1"}, {4, "D4"}})
        EXPECT_EQ(Speedometer::GearText(gear), shown) << gear;
    // Revs are shown in whole hundreds, so 2449 reads 2400; negative or NaN revs read zero.
    for (auto [rpm, shown] : std::vector<std::pair<float, const char*>>{
             {800, "800 rpm"}, {2449, "2400 rpm"}, {6500, "6500 rpm"}, {NAN, "0 rpm"}, {-5, "0 rpm"}})
        EXPECT_EQ(Speedometer::RpmText(rpm), shown) << rpm;
}

// A held timer stands still and goes on from where it stood.
TEST(Timer, AHoldStopsTheClockAndLettingGoResumesIt) {
    Harness h;
    Ref<Timer> timer;
    // No label is attached: the timer has to count without one.
    h.Build([&](Scene& s) { timer = s.CreateObject("Clock").Add<Timer>(); });
    h.AdvanceGame(2);
    timer->Hold(true);
    const float held = timer->timecount;
    // Unlike a pause, game time itself runs on here, and the held count must not move at all.
    h.AdvanceGame(5);
    EXPECT_EQ(timer->timecount, held);
    timer->Hold(false);
    h.AdvanceGame(1);
    // The five held seconds are not made up afterwards: the count is one second past the hold, not
    // six.
    EXPECT_NEAR(timer->timecount, held + 1, 0.05f);
}
