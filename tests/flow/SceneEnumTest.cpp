/*
 * Checks the fixed texts and numbers of the scene enum, then two components that load a scene
 * without a transition. The enum tests need no engine. The load test builds one menu scene three
 * times in a single harness, because each load throws away the scene and the objects in it.
 */
#include "flow/SceneEnum.h"

#include <gtest/gtest.h>

#include "flow/LoadSceneButton.h"
#include "flow/MainMenu.h"
#include "testing/Harness.h"
#include "platform/engine/Platform.h"

namespace {

using namespace Ravelo::Scenes;

TEST(SceneEnumText, NamesAreTheSceneAndModeTexts) {
    const std::pair<SceneEnum, const char*> members[] = {
        {SceneEnum::Garage, "Garage"}, {SceneEnum::Levels, "Levels"}, {SceneEnum::City, "City"}};
    for (auto [value, text] : members) {
        EXPECT_EQ(ToText(value), text);
        EXPECT_EQ(SceneEnumFromText(text), value);
    }
    // The numbers are pinned as well as the texts, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(SceneEnum::Levels), 1);
    EXPECT_EQ(static_cast<int>(SceneEnum::City), 2);
}

TEST(SceneEnumText, TextNamingNoMemberGivesZero) {
    // Near misses show that the match is exact: case and surrounding spaces count, and "1" is not
    // read as the number of Levels.
    for (const char* text : {"", "city", "LEVELS", " City", "City ", "Scene2", "Loading", "1"})
        EXPECT_EQ(static_cast<int>(SceneEnumFromText(text)), 0) << '"' << text << '"';
}

// The two plain buttons' targets load at once, with no transition.
TEST(DirectLoad, LoadSceneButtonAndMainMenu) {
    Engine::Harness h;
    for (const char* name : {"Scene2", "City"}) h.Register(name, [](Engine::Scene& s) { s.CreateObject("Here"); });
    LoadSceneButton* button = nullptr;
    MainMenu* menu = nullptr;
    Engine::SceneObject* overlay = nullptr;
    auto menuScene = [&](Engine::Scene& s) {
        button = &s.CreateObject("Button").Add<LoadSceneButton>();
        menu = &s.CreateObject("Menu").Add<MainMenu>();
        overlay = &s.CreateObject("Loading");
        overlay->Hide();
        menu->Loading = overlay;
    };

    h.Build(menuScene, "Menu");
    button->Load();
    EXPECT_EQ(h.runtime().ActiveSceneName(), "Menu") << "replaced at the end of the frame";
    h.Frames(1);
    EXPECT_EQ(h.runtime().ActiveSceneName(), "Scene2") << "the default scene name";

    // The last load replaced the menu scene, so it is built again and the builder points button,
    // menu and overlay at the new objects.
    h.Build(menuScene, "Menu");
    menu->LoadLevel("City");
    EXPECT_TRUE(overlay->IsShown());
    h.Frames(1);
    EXPECT_EQ(h.runtime().ActiveSceneName(), "City");

    h.Build(menuScene, "Menu");
    menu->Exit();
    EXPECT_TRUE(Engine::Platform::QuitRequested());
}

}  // namespace
