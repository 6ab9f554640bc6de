// A playtest script played headless against the whole game (boot, garage, city) on a memory
// store: the command handlers act on whatever the parser lets through, and nothing may crash,
// overflow or hang. Each input plays at most FrameCap frames, so a long wait or `frames N` ends
// there.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "ScriptParse.h"
#include "ScriptPlay.h"
#include "content/Content.h"
#include "platform/engine/AppSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Platform.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticState.h"
#include "scenes/game/Registry.h"

namespace {

// Ten seconds of the fixed step: past the boot and into the garage.
constexpr int FrameCap = 600;

// The shipped content, read once: the scenes are built from it.
const Ravelo::Content& Setup() {
    Engine::SetApplication({PARKING_SOURCE_DIR "/assets", "parking-fuzz", "parking.fuzz"});
    static const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Ravelo::Content& content = Setup();
    App::Script script;
    std::string error;
    if (!App::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", script, error))
        return 0;
    Engine::StaticState::Reset();
    Engine::Log::SetStderr(false);
    const auto store = Engine::PreferenceStore::InMemory();
    Engine::SetPrefs(store.get());
    {
        Engine::Runtime runtime;
        Ravelo::Scenes::RegisterGameScenes(runtime, content);
        runtime.Start(Ravelo::Scenes::FirstScene);
        std::ostringstream err;
        App::ScriptRun run(script, runtime, err);
        for (int frame = 0; frame < FrameCap && run.Tick(); ++frame) {
            runtime.Step();
            if (Engine::Platform::QuitRequested()) break;
        }
    }
    Engine::SetPrefs(nullptr);
    return 0;
}
