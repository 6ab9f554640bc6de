/*
 * Checks the audio device without listening to it. One case opens it with a driver that does not
 * exist and expects playing to carry on silently; the others call the static Sample function
 * directly and measure the generated wave, its loudness over time and how often it crosses zero.
 */
#include "view/AudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Log.h"
#include "support/Files.h"

namespace {

using Engine::Sound;

// One warning when it opens, none per sound: the plays are dropped as done.
TEST(AudioDevice, WithoutADeviceEverySoundIsDroppedAfterOneWarning) {
    // Capture and the driver override must both be in place before the device is constructed, or
    // the warning would be missed or a real device opened.
    Engine::Log::StartCapture();
    Engine::Log::SetStderr(false);
    TestFiles::EnvVar driver("SDL_AUDIODRIVER", "no-such-driver");
    View::AudioDevice device;
    EXPECT_FALSE(device.HasDevice());
    Engine::AudioOut::Install(&device);
    Engine::AudioClip hum{"hum", 1, Sound::EngineHum, 1};
    int voice = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(device.Start(&voice, hum, true, 1));
        device.SetVolume(&voice, 0.5f);
        device.Stop(&voice);
        Engine::AudioSource::PlayOnceAt("hit", Engine::Vec3(0));
    }
    // The device is a local, so it is uninstalled before it goes out of scope.
    Engine::AudioOut::Install(nullptr);
    ASSERT_EQ(Engine::Log::Captured().size(), 1u);
    EXPECT_EQ(Engine::Log::Captured()[0].level, Engine::Log::Level::Warning);
    EXPECT_NE(Engine::Log::Captured()[0].text.find("no audio device"), std::string::npos) << Engine::Log::Captured()[0].text;
    EXPECT_EQ(Engine::AudioSource::PlayedCount("hit"), 3) << "made, as a headless run makes them";
}

struct Loudness {
    Sound sound;
    const char* name;
    bool fades;  // a one-shot sound dies away; a steady one keeps its level
};
void PrintTo(const Loudness& l, std::ostream* os) { *os << l.name; }

// Root mean square of the samples from `from` up to `to`, in seconds, checking on the way that no
// sample leaves -1 to 1. The window must not be empty, as the sum is divided by the sample count.
double Rms(Sound s, double from, double to) {
    unsigned noise = 1;
    double sum = 0;
    int n = 0;
    for (double t = from; t < to; t += 1.0 / View::AudioDevice::Rate, ++n) {
        float v = View::AudioDevice::Sample(s, t, t, noise);
        EXPECT_LE(std::abs(v), 1.f);
        sum += double(v) * v;
    }
    return std::sqrt(sum / n);
}

class GeneratedSound : public ::testing::TestWithParam<Loudness> {};

TEST_P(GeneratedSound, IsAudibleAndFadesOnlyWhenItIsAOneShot) {
    auto [sound, name, fades] = GetParam();
    // Two windows of 50 ms, at the start and 0.4 s in. A start of 0.2 must fall below 0.06 for a
    // one-shot, and stay above 0.14 for a steady sound.
    double start = Rms(sound, 0, 0.05), later = Rms(sound, 0.4, 0.45);
    EXPECT_GT(start, 0.02) << name;
    if (fades)
        EXPECT_LT(later, start * 0.3) << name;
    else
        EXPECT_GT(later, start * 0.7) << name;
}

INSTANTIATE_TEST_SUITE_P(Table, GeneratedSound,
                         ::testing::Values(Loudness{Sound::EngineHum, "EngineHum", false},
                                           Loudness{Sound::Hit, "Hit", true}, Loudness{Sound::Coin, "Coin", true},
                                           Loudness{Sound::Ambient, "Ambient", false},
                                           Loudness{Sound::Tone, "Tone", false},
                                           Loudness{Sound::Click, "Click", true},
                                           Loudness{Sound::Star, "Star", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sign changes of the engine hum over half a second, its oscillators running at `pitch`.
int Crossings(float pitch) {
    unsigned noise = 1;
    int crossings = 0;
    float last = 0;
    for (double t = 0; t < 0.5; t += 1.0 / View::AudioDevice::Rate) {
        float v = View::AudioDevice::Sample(Sound::EngineHum, t, t * pitch, noise);
        // Samples near zero are skipped and leave `last` alone, so small ripples do not count:
        // 0.3, 0.05, -0.05, 0.2 adds no crossing after the first sample.
        if (std::abs(v) > 0.1f) {
            crossings += (v > 0) != (last > 0);
            last = v;
        }
    }
    return crossings;
}

TEST(EngineHum, RisesWithThePitch) {
    int idle = Crossings(1), revving = Crossings(2);
    EXPECT_GT(idle, 20);
    // Twice the pitch should give twice the crossings, within a fifth of the idle count: 50 at
    // idle allows 90 to 110.
    EXPECT_NEAR(revving, 2 * idle, idle * 0.2);
}

}  // namespace
