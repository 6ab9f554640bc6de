// The words after `parking prefs`, one a line of the input: the tool does what they say, or
// refuses them with its usage and exit 2, or fails with one line and exit 1; it never throws or
// crashes. It works in a scratch folder: the path after --prefs names a file in it (a '/' becomes
// '_'), and the default store lies in it too.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../Scratch.h"
#include "PrefsTool.h"
#include "platform/engine/AppSettings.h"
#include "platform/engine/Log.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Scratch() {
    static const ScratchDir dir("parking-fuzz-prefs");
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    Engine::SetApplication({"", "store", ""});
    Engine::Log::SetStderr(false);
    return dir.Path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path& dir = Scratch();
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n')
            args.emplace_back();
        else
            args.back() += c;
    }
    if (args.size() == 1 && args[0].empty()) args.clear();
    if (args.size() >= 2 && args[0] == "--prefs" && !args[1].empty()) {
        std::string name = args[1];
        for (char& c : name)
            if (c == '/') c = '_';
        if (name.find_first_not_of('.') == std::string::npos) name += "_";
        args[1] = (dir / name).string();
    }
    std::ostringstream out, err;
    const int status = App::RunPrefsTool(args, out, err);
    if (status < 0 || status > 2) abort();
    if (status != 0 && err.str().empty() && !(args.size() >= 2 && args[args.size() - 2] == "get")) abort();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    return 0;
}
