/*
 * Keeps one process-wide settings object, created empty on first use; setting it replaces all its
 * fields at once.
 */
#include "platform/engine/AppSettings.h"

#include <utility>

namespace Engine {

namespace {
AppSettings& Current() {
    static AppSettings settings;
    return settings;
}
}  // namespace

const AppSettings& Application() { return Current(); }
void SetApplication(AppSettings settings) { Current() = std::move(settings); }

}  // namespace Engine
