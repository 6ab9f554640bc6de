// A store file's bytes: a look (as `prefs list` takes it) and the game's open either read it,
// skipping rows they cannot read, or refuse it with one error (std::runtime_error); the game moves
// a broken file aside. Any other exception, a crash or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

#include "../Scratch.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchDir dir("parking-fuzz-store");
    static const std::string path = (dir.Path() / "prefs.db").string();
    Engine::Log::SetStderr(false);
    dir.Clear();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (Engine::StoreAccess access : {Engine::StoreAccess::Read, Engine::StoreAccess::Play}) {
        try {
            auto store = Engine::PreferenceStore::OpenFile(path, access);
            for (const auto& e : store->Entries()) store->Find(e.key);
            if (access == Engine::StoreAccess::Play) store->WriteInt("Coins", 1);
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
