// A night level turns the scene's cameras to night while it is shown, the mirror's too, and
// gives them back their day when it is hidden; a day level leaves them alone.
#include <gtest/gtest.h>

#include "level/LevelLighting.h"
#include "platform/engine/Camera.h"
#include "testing/Harness.h"

using namespace Engine;
using Ravelo::Game::LevelLighting;

TEST(LevelLighting, ANightLevelDarkensEveryCameraWhileShown) {
    for (bool night : {true, false}) {
        Harness h;
        Camera *main = nullptr, *mirror = nullptr;
        SceneObject* level = nullptr;
        h.Build([&](Scene& s) {
            main = &s.CreateObject("Main Camera").Add<Camera>();
            mirror = &s.CreateObject("Mirror").Add<Camera>();
            mirror->viewport = {0.4f, 0.8f, 0.2f, 0.15f};
            mirror->background = {0.2f, 0.3f, 0.4f, 1};
            level = &s.CreateObject("Level");
            level->Add<LevelLighting>().night = night;
        });
        h.Frames(1);
        const Color day = Camera{}.background;
        EXPECT_EQ(main->daylight, night ? LevelLighting::NightDaylight : 1.f) << night;
        EXPECT_EQ(mirror->daylight, main->daylight) << night;
        EXPECT_EQ(main->background.b, night ? LevelLighting::NightSky.b : day.b) << night;
        level->Hide();
        h.Frames(1);
        EXPECT_EQ(main->daylight, 1.f);
        EXPECT_EQ(main->background.b, day.b);
        EXPECT_EQ(mirror->background.b, 0.4f) << "each camera gets its own day back";
    }
}
