// A replay file's bytes: decoding either fills a recording or names what is wrong; a recording it
// fills encodes back to a file that decodes to the same, and its check against the game's content
// answers without touching anything.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Replay.h"
#include "ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Ravelo::Content content = Ravelo::LoadContent(Ravelo::ContentFiles::FromEnvironment());
    App::Recording r;
    std::string why;
    if (!App::DecodeReplay(std::string(reinterpret_cast<const char*>(data), size), r, why)) return 0;
    App::CheckReplay(r, content, false);
    const std::string again = App::EncodeReplay(r);
    App::Recording back;
    if (!App::DecodeReplay(again, back, why) || App::EncodeReplay(back) != again) std::abort();
    return 0;
}
