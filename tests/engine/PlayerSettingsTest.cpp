// The player's settings file and the key bindings: what is written reads back, a broken or
// partly wrong file costs one warning per fault and keeps the rest, a folder that cannot be
// written costs one warning, and a rebound key drives the car headless as in the window.
#include "platform/engine/PlayerSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/Files.h"
#include "testing/Harness.h"
#include "platform/engine/KeyMapping.h"
#include "platform/engine/Log.h"

namespace {

namespace fs = std::filesystem;
using Engine::Action;
using Engine::Key;
using Engine::KeyBindings;
using Engine::Log;
using Engine::PlayerSettings;

// Takes the process-wide player settings and key bindings through load, change and save in a
// scratch folder, and judges the outcome by the values in memory, the bytes on disk and the
// captured warnings. The settings fixture starts the log capture and names a file in a subfolder
// that does not exist at first. Tests that loop over several cases reset the log and start the
// capture again in each pass, so a count of one warning belongs to that case alone. The binding
// tests need no file: one works on a KeyBindings value of its own, the other feeds keys to a
// harness scene and reads what a probe component saw.
std::vector<std::string> Warnings() {
    std::vector<std::string> w;
    for (const auto& line : Log::Captured())
        if (line.level == Log::Level::Warning) w.push_back(line.text);
    return w;
}

class Settings : public ::testing::Test {
protected:
    void SetUp() override { Log::StartCapture(); }
    // The cfg folder is not made here. Write makes it for tests that start with a file; in the
    // save test PlayerSettings::Save has to make it.
    std::string File() const { return (fs::path(dir.path()) / "cfg" / "settings.json").string(); }
    void Write(const std::string& text) {
        fs::create_directories(fs::path(File()).parent_path());
        TestFiles::WriteBytes(File(), text);
    }
    // Sorted because a directory iterator gives no fixed order. It throws when the folder is
    // missing, so call it only after a write or save has made one.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (auto& f : fs::directory_iterator(fs::path(File()).parent_path())) names.push_back(f.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    Engine::Harness h;
    TestFiles::TempDir dir;
};

TEST_F(Settings, WhatIsSavedReadsBackAndAMissingFileIsTheDefaults) {
    PlayerSettings::Load(File());
    EXPECT_EQ(PlayerSettings::Current(), PlayerSettings{});
    EXPECT_FALSE(fs::exists(File())) << "nothing is written until the player changes a setting";

    PlayerSettings& s = PlayerSettings::Current();
    s.masterVolume = 0.25f;
    s.ambientVolume = 0;
    s.muted = true;
    s.vsync = false;
    s.frameCap = 120;
    s.renderScale = 0.75f;
    s.fullscreen = true;
    s.pauseOnFocusLoss = false;
    s.window = {1600, 900, -20, 40};
    ASSERT_TRUE(s.keys.Clear(Action::Forward, 1));
    ASSERT_TRUE(s.keys.Bind(Action::Forward, 0, Key::I));
    ASSERT_TRUE(PlayerSettings::Save());
    // A copy, since s refers to the live settings, which are reset and loaded again below.
    const PlayerSettings saved = s;

    // With the memory reset between save and load, the equality below can come from the file
    // alone.
    PlayerSettings::Reset();
    PlayerSettings::Load(File());
    EXPECT_EQ(PlayerSettings::Current(), saved);
    EXPECT_EQ(PlayerSettings::Current().keys.Describe(Action::Forward), "I");
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Listing(), std::vector<std::string>{"settings.json"}) << "no temporary file is left";
}

TEST_F(Settings, ABrokenFileIsMovedAsideWithOneWarningAndTheGamePlaysOnDefaults) {
    // An unclosed object, a well-formed array and bytes that are no JSON: the array shows that
    // text which parses must still have an object at its top.
    for (const std::string text : {"{\"masterVolume\": 0.5", "[1, 2]", "\x89PNG"}) {
        Log::Reset();
        Log::StartCapture();
        // Clears away the file moved aside by the previous case, as the listing below must hold
        // exactly one name.
        fs::remove_all(fs::path(File()).parent_path());
        Write(text);
        PlayerSettings::Load(File());
        EXPECT_EQ(PlayerSettings::Current(), PlayerSettings{}) << text;
        ASSERT_EQ(Warnings().size(), 1u) << text;
        EXPECT_NE(Warnings()[0].find(File()), std::string::npos) << Warnings()[0];
        const auto names = Listing();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("settings.json.broken-", 0), 0u) << names[0];
        EXPECT_EQ(TestFiles::ReadBytes((fs::path(File()).parent_path() / names[0]).string()), text)
            << "the broken file is kept as it was";
    }
}

// What is no regular file at the path (a folder, a FIFO that would hold the game up) is one
// warning; the game plays on defaults and never writes over it.
TEST_F(Settings, NoRegularFileAtThePathIsOneWarningAndIsLeftAlone) {
    for (const bool fifo : {false, true}) {
        Log::Reset();
        Log::StartCapture();
        fs::remove_all(fs::path(File()).parent_path());
        fs::create_directories(fs::path(File()).parent_path());
        // Nothing opens the FIFO for writing, so a plain blocking open would wait for ever; that
        // Load returns at all is part of the check.
        if (fifo) ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
        else fs::create_directory(File());
        PlayerSettings::Load(File());
        EXPECT_EQ(PlayerSettings::Current(), PlayerSettings{});
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find(fifo ? "FIFO" : "folder"), std::string::npos) << Warnings()[0];
        PlayerSettings::Current().muted = true;
        EXPECT_FALSE(PlayerSettings::Save());
        // The kind is looked at again after Save: a temporary file renamed over the path would
        // have left a regular file here.
        EXPECT_EQ(fifo ? fs::is_fifo(File()) : fs::is_directory(File()), true);
    }
}

TEST_F(Settings, EachBadFieldIsOneWarningNamingItAndTheRestIsKept) {
    struct Case {
        const char* field;  // the file's one bad field
        const char* json;
    };
    // The last three differ: "hyperspace" is no key, "jump" is no action, and "w" is a good key
    // that Forward already holds by default.
    const Case cases[] = {
        {"colour", "\"colour\": \"red\""},
        {"masterVolume", "\"masterVolume\": 1.5"},
        {"effectsVolume", "\"effectsVolume\": -0.1"},
        {"ambientVolume", "\"ambientVolume\": \"loud\""},
        {"frameCap", "\"frameCap\": 75"},
        {"renderScale", "\"renderScale\": 0.2"},
        {"vsync", "\"vsync\": 1"},
        {"window.width", "\"window\": {\"width\": 10, \"height\": 600}"},
        {"keys.forward", "\"keys\": {\"forward\": [\"hyperspace\"]}"},
        {"keys.jump", "\"keys\": {\"jump\": [\"j\"]}"},
        {"keys.camera", "\"keys\": {\"camera\": [\"w\"]}"},
    };
    for (const Case& c : cases) {
        Log::Reset();
        Log::StartCapture();
        const std::string text = std::string("{\"muted\": true, \"frameCap\": 30, ") + c.json + "}";
        // The frameCap case leaves out the good frameCap of 30, or the object would hold that name
        // twice.
        Write(std::string(c.field) == "frameCap" ? std::string("{\"muted\": true, ") + c.json + "}" : text);
        const std::string before = TestFiles::ReadBytes(File());
        PlayerSettings::Load(File());
        const auto w = Warnings();
        ASSERT_EQ(w.size(), 1u) << c.field;
        EXPECT_NE(w[0].find(std::string("\"") + c.field + "\""), std::string::npos) << w[0];
        EXPECT_TRUE(PlayerSettings::Current().muted) << c.field << ": the good field is kept";
        if (std::string(c.field) != "frameCap") {
            EXPECT_EQ(PlayerSettings::Current().frameCap, 30) << c.field;
        }
        EXPECT_EQ(TestFiles::ReadBytes(File()), before) << "the file is left as it is until the player changes it";
    }
    // A bad key leaves the action its default keys; a key another action holds is refused.
    EXPECT_EQ(PlayerSettings::Current().keys.Describe(Action::Camera), "C");
    // The last case is what is loaded here: Camera asked for W and was refused, so it stays on C
    // and Forward keeps both its keys.
    EXPECT_EQ(PlayerSettings::Current().keys.Describe(Action::Forward), "W / Up");
}

TEST_F(Settings, AFolderThatCannotBeWrittenIsOneWarningAndTheSettingsHoldForTheRun) {
    // A regular file where the folder should be: no one, root included, can make the folder.
    TestFiles::WriteBytes((fs::path(dir.path()) / "cfg").string(), "a file");
    // The path runs through a regular file. Loading it gives the defaults in silence, since the
    // single warning counted below is the one about writing.
    PlayerSettings::Load(File());
    EXPECT_EQ(PlayerSettings::Current(), PlayerSettings{});
    PlayerSettings::Current().muted = true;
    EXPECT_FALSE(PlayerSettings::Save());
    // A second change gives the second Save something new to write; it fails as well but adds no
    // warning.
    PlayerSettings::Current().masterVolume = 0.5f;
    EXPECT_FALSE(PlayerSettings::Save());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("cannot be written"), std::string::npos) << Warnings()[0];
    EXPECT_TRUE(PlayerSettings::Current().muted);
}

TEST(KeyBindings, AClashIsRefusedAndNamesTheActionThatHoldsTheKey) {
    KeyBindings keys;
    std::optional<Action> clash;
    // C is Camera's default key, so the bind is refused, the holder is put in clash, and Handbrake
    // keeps Space.
    EXPECT_FALSE(keys.Bind(Action::Handbrake, 0, Key::C, &clash));
    EXPECT_EQ(clash, Action::Camera);
    EXPECT_EQ(keys.Describe(Action::Handbrake), "Space");
    EXPECT_FALSE(keys.Bind(Action::Forward, 1, Key::W, &clash)) << "an action's own other slot is a clash too";
    EXPECT_TRUE(keys.Bind(Action::Forward, 0, Key::W)) << "binding a key where it is is no change";
    EXPECT_TRUE(keys.Bind(Action::Handbrake, 1, Key::B));
    EXPECT_EQ(keys.Describe(Action::Handbrake), "Space / B");
    // Camera has C alone, so clearing it would leave the action without a key. Handbrake, holding
    // Space and B by now, may lose one.
    EXPECT_FALSE(keys.Clear(Action::Camera, 0)) << "an action keeps one key";
    EXPECT_TRUE(keys.Clear(Action::Handbrake, 0));
    EXPECT_EQ(keys.Describe(Action::Handbrake), "B");
    EXPECT_EQ(KeyBindings(), KeyBindings(KeyBindings().All())) << "the defaults";
}

class Probe : public Engine::Component {
public:
    float vertical = 0;
    bool brake = false;

protected:
    void OnFrame() override {
        vertical = Engine::Input::Axis("Vertical");
        brake = KeyBindings::Held(Action::Handbrake);
    }
};

// Headless, as a script feeds keys: the bound key drives, the key it replaced does not, and a
// script's key word names the action's key.
TEST(KeyBindings, ABoundKeyDrivesTheCarAndScriptsNameActions) {
    Engine::Harness h;
    Probe* probe = nullptr;
    h.Build([&](Engine::Scene& s) { probe = &s.CreateObject("Probe").Add<Probe>(); });
    KeyBindings& keys = KeyBindings::Current();
    ASSERT_TRUE(keys.Clear(Action::Forward, 1));
    ASSERT_TRUE(keys.Bind(Action::Forward, 0, Key::I));
    ASSERT_TRUE(keys.Bind(Action::Handbrake, 0, Key::J));
    Key k;
    // An action's word gives the key bound to it now, here I, while a key's own word such as "w"
    // gives that key whatever it is bound to.
    ASSERT_TRUE(Engine::ParseKey("forward", k));
    EXPECT_EQ(k, Key::I);
    ASSERT_TRUE(Engine::ParseKey("w", k));
    EXPECT_EQ(k, Key::W);
    EXPECT_FALSE(Engine::ParseKey("jump", k));

    Engine::Input::FeedKey(Key::W, true);
    Engine::Input::FeedKey(Key::Space, true);
    h.Frames(30);
    EXPECT_EQ(probe->vertical, 0) << "W is no longer the throttle";
    EXPECT_FALSE(probe->brake);
    Engine::Input::FeedKey(Key::I, true);
    Engine::Input::FeedKey(Key::J, true);
    h.Frames(30);
    EXPECT_FLOAT_EQ(probe->vertical, 1);
    EXPECT_TRUE(probe->brake);
}

}  // namespace
