// Sounds that cannot be made or played: silent, one warning naming each however often it is
// asked for, and the game goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "support/AudioRecorder.h"
#include "testing/Harness.h"

using namespace Engine;

namespace {

// Counts over the whole captured log, so a caller that wants only its own warnings subtracts an
// earlier count.
int Warnings() {
    int n = 0;
    for (const auto& line : Log::Captured()) n += line.level == Log::Level::Warning;
    return n;
}

}  // namespace

TEST(Audio, ASoundThatCannotBeMadeOrPlayedIsSilentWithOneWarningNamingIt) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // A source without a clip has no sound name to give, so its case expects the name of the
        // object it sits on; the others expect the name of the clip or the one asked for.
        const char* named;  // what the warning names
        std::function<void(AudioSource&)> play;
    };
    const Case cases[] = {
        {"a source without its sound", "Speaker", [](AudioSource& s) { s.Play(); }},
        {"a length that is no number", "broken",
         [=](AudioSource&) { AudioSource::PlayOnceAt(AudioClip{"broken", NaN, Sound::Hit}, Vec3(0)); }},
        {"a kind of sound there is not", "strange",
         [](AudioSource&) { AudioSource::PlayOnceAt(AudioClip{"strange", 0.3f, static_cast<Sound>(99)}, Vec3(0)); }},
        {"no pitch", "flat", [](AudioSource& s) {
             // A new clip is made for each of the three plays, so the single warning cannot hang
             // on the clip object being the same one.
             s.clip = std::make_shared<AudioClip>(AudioClip{"flat", 0.3f, Sound::Tone, 0});
             s.Play();
         }},
        {"a name that names none", "nothing", [](AudioSource&) { AudioSource::PlayOnceAt("nothing", Vec3(0)); }},
        {"an output that refuses it", "refused",
         [](AudioSource&) { AudioSource::PlayOnceAt(AudioClip{"refused", 0.3f, Sound::Hit}, Vec3(0)); }},
    };
    for (const Case& c : cases) {
        Harness h;
        TestAudio::Recorder out;
        out.refuse = "refused";
        Ref<AudioSource> source;
        h.Build([&](Scene& s) { source = s.CreateObject("Speaker").Add<AudioSource>(); });
        // Both counts are taken after the scene is built and just before the plays, so only what
        // the case adds is measured.
        const int warnings = Warnings(), hits = AudioSource::PlayedCount("hit");
        // A frame runs after each play, so the warning must stay single across frames and not just
        // within one.
        for (int i = 0; i < 3; ++i) {
            c.play(*source);
            h.Frames(1);
        }
        EXPECT_TRUE(out.started.empty()) << c.what << ": silent";
        EXPECT_EQ(AudioSource::PlayedCount(c.named), 0) << c.what;
        EXPECT_EQ(Warnings() - warnings, 1) << c.what << ": one warning for three plays";
        EXPECT_TRUE(Log::Contains(std::string("\"") + c.named + "\"")) << c.what;
        // The game goes on, and a sound that can be played is.
        AudioSource::PlayOnceAt("hit", Vec3(0));
        // This play also proves the recorder works: the empty list checked above means silence,
        // not a recorder that hears nothing.
        h.Frames(1);
        EXPECT_EQ(out.started, std::vector<std::string>{"hit"}) << c.what;
        EXPECT_EQ(AudioSource::PlayedCount("hit") - hits, 1) << c.what;
        EXPECT_FALSE(source->IsPlaying()) << c.what;
    }
}

// Headless there is no output: the sounds are counted, and nothing is wrong.
TEST(Audio, HeadlessEveryNamedSoundIsCountedWithoutAWarning) {
    // No recorder is set up here. The checks below use whole counts, not differences, so they need
    // the play counts and the log to hold nothing from earlier tests.
    Harness h;
    for (const char* name : {"hit", "click", "coin", "finish", "fail", "star", "chime", "bell"}) {
        AudioSource::PlayOnceAt(name, Vec3(0));
        EXPECT_EQ(AudioSource::PlayedCount(name), 1) << name;
    }
    EXPECT_EQ(Warnings(), 0);
}
