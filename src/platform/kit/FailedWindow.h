#pragma once
// The kit's failed window: why the attempt failed and its touches, with retry and exit. The
// touches label holds the bare count as a decimal number, since the game's failed-window
// component parses it when the window is first shown.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiText.h"
#include "platform/kit/ParkingLevel.h"

namespace Kit {

class FailedWindow final : public Engine::Component {
public:
    Engine::Ref<Engine::UiText> touchesLabel, causeLabel;

    // The cause's line in the window: "Too many touches", "Time is up", "Out of bounds", and
    // for a car that stood in its bay the wrong way round the way wanted (ParkingLevel::WayWanted).
    static std::string CauseText(FailCause cause, const std::string& way = {});
    // Fills the labels, then shows the window's object.
    void Present(int touches, FailCause cause, const std::string& way = {});
    // Why the shown attempt failed; nothing before the first Present.
    std::optional<FailCause> Cause() const { return _cause; }

private:
    std::optional<FailCause> _cause;
};

}  // namespace Kit
