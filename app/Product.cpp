/*
 * Works out where the game's data lies and gives that folder, the product name and the identifier
 * to the engine while static objects are being initialized.
 */
#include "Product.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/AppSettings.h"

namespace fs = std::filesystem;

namespace App {

std::string FindDataFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // Two steps up from the executable: /opt/game/bin/run leads to /opt/game/share/<product>. If
    // the link could not be read the path is merely relative, so the error test below must come
    // first.
    const fs::path installed = self.parent_path().parent_path() / "share" / PARKING_PRODUCT;
    if (!error && fs::is_directory(installed)) return installed.string();
    if (fs::is_directory(PARKING_SOURCE_ASSETS)) return PARKING_SOURCE_ASSETS;
    // Neither: the loaders name the missing file under the installed folder.
    return installed.string();
}

namespace {
// The constant exists for its initializer, which makes the call to the engine.
const bool Named = [] {
    Engine::SetApplication({FindDataFolder(), PARKING_PRODUCT, PARKING_IDENTIFIER});
    return true;
}();
}  // namespace

}  // namespace App
