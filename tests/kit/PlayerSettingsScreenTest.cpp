// The player's settings screens: the keys window takes the next key for itself (the pause key and
// the menus' keys do nothing meanwhile), refuses a key another action holds and names it, and
// every change reaches the settings file.
#include "platform/kit/PlayerSettingsScreen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/Files.h"
#include "testing/Harness.h"
#include "platform/engine/KeyMapping.h"
#include "platform/engine/PlayerSettings.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiRect.h"

namespace {

using Engine::Action;
using Engine::Key;
using Engine::PlayerSettings;

// Fixture with a keys window and a pause button in one scene. Player settings and key input are
// reached through static calls, so what a step leaves behind carries into the next one; the test's
// order matters.
class KeysWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the settings at a file in this fixture's own temporary directory, so rebinding
        // here writes there, and a later load from the same path can check what was saved.
        PlayerSettings::Load((std::filesystem::path(dir.path()) / "settings.json").string());
        h.Build([&](Engine::Scene& s) {
            auto& pause = s.CreateObject(Engine::PauseButtonName);
            pause.Add<Engine::UiRect>(Engine::Rect{1180, 640, 80, 60});
            pause.Add<Engine::UiButton>().onClick.AddListener([&] { ++pauses; });
            auto& o = s.CreateObject("Keys");
            screen = &o.Add<Kit::KeyBindingsScreen>();
            // Rows go in by action number, so an action cast to int is also its row's index; the
            // test looks up the handbrake's row that way. Just the first key slot gets a text.
            for (int i = 0; i < Engine::ActionCount; ++i) {
                auto& row = s.CreateObject("Row", &o);
                Kit::KeyBindingsScreen::Row r{static_cast<Action>(i), {}};
                r.keys[0] = row.Add<Engine::UiText>();
                screen->rows.push_back(r);
            }
            screen->status = o.Add<Engine::UiText>();
        });
        h.Frames(1);
    }
    // Runs one frame with the key down and one with it up, so the scene sees both edges and the
    // next press starts from a released key.
    void Press(Key k) {
        Engine::Input::FeedKey(k, true);
        h.Frames(1);
        Engine::Input::FeedKey(k, false);
        h.Frames(1);
    }
    std::string Status() const { return screen->status->text; }

    // Members are destroyed in reverse order, so the directory declared first outlives the harness
    // and its scene.
    TestFiles::TempDir dir;
    Engine::Harness h;
    Kit::KeyBindingsScreen* screen = nullptr;
    int pauses = 0;
};

TEST_F(KeysWindow, TheNextKeyRebindsAClashIsRefusedAndNamedAndEscapeOnlyCancels) {
    const int handbrake = static_cast<int>(Action::Handbrake);
    screen->Listen(handbrake, 0);
    EXPECT_EQ(screen->rows[handbrake].keys[0]->text, "press a key...");
    Press(Key::C);
    EXPECT_EQ(Status(), "C is taken by Next camera; nothing changed.");
    EXPECT_EQ(PlayerSettings::Current().keys.Describe(Action::Handbrake), "Space");

    screen->Listen(handbrake, 0);
    Press(Key::Escape);
    EXPECT_EQ(pauses, 0) << "the key the window waited for reached the pause button";
    EXPECT_EQ(Status(), "Nothing changed.");

    screen->Listen(handbrake, 0);
    Press(Key::J);
    EXPECT_EQ(Status(), "Handbrake: J");
    EXPECT_EQ(screen->rows[handbrake].keys[0]->text, "J");
    // A capture left on would also swallow the Escape pressed at the end of this test.
    EXPECT_FALSE(Engine::KeyBindings::Capturing());

    // Saved: a fresh load reads the new key.
    PlayerSettings::Load(PlayerSettings::Path());
    EXPECT_EQ(PlayerSettings::Current().keys.Describe(Action::Handbrake), "J");

    screen->ResetToDefaults();
    EXPECT_EQ(PlayerSettings::Current().keys, Engine::KeyBindings());
    // The count goes from 0 to 1 here, so none of the earlier presses reached the pause button
    // either.
    Press(Key::Escape);
    EXPECT_EQ(pauses, 1) << "not listening, Escape pauses again";
}

TEST(SoundAndPicture, VolumesStepInTenthsWithinTheirSpanAndTheChoicesGoRound) {
    Engine::Harness h;
    Kit::PlayerSettingsScreen* screen = nullptr;
    h.Build([&](Engine::Scene& s) { screen = &s.CreateObject("Screen").Add<Kit::PlayerSettingsScreen>(); });
    using V = Kit::PlayerSettingsScreen::Volume;
    // Ten steps of a tenth cover the span from 1 to 0; the extra two push against the lower end,
    // which must hold at exactly 0.
    for (int i = 0; i < 12; ++i) screen->StepVolume(int(V::Master), -1);
    EXPECT_EQ(PlayerSettings::Current().masterVolume, 0);
    screen->StepVolume(int(V::Master), +1);
    EXPECT_FLOAT_EQ(PlayerSettings::Current().masterVolume, 0.1f);
    screen->StepVolume(int(V::Ambient), +1);
    EXPECT_EQ(PlayerSettings::Current().ambientVolume, 1);
    std::vector<int> caps;
    // Four steps make one full round: starting from 0, the fourth lands on 0 again.
    for (int i = 0; i < 4; ++i) {
        screen->NextFrameCap();
        caps.push_back(PlayerSettings::Current().frameCap);
    }
    EXPECT_EQ(caps, (std::vector<int>{30, 60, 120, 0}));
    std::vector<float> scales;
    for (int i = 0; i < 4; ++i) {
        screen->NextRenderScale();
        scales.push_back(PlayerSettings::Current().renderScale);
    }
    EXPECT_EQ(scales, (std::vector<float>{1, 0.75f, 0.5f, 0}));
}

}  // namespace
