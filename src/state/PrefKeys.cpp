/*
 * Formats the wall clock's present time on each call, so two calls can differ.
 */
#include "state/PrefKeys.h"

#include "platform/engine/Culture.h"
#include "platform/engine/WallClock.h"

namespace Ravelo::State {

std::string NowTextKey::Fallback() const { return Engine::Culture::Current().FormatGeneral(Engine::WallClock::Now()); }

}  // namespace Ravelo::State
