#pragma once
// The kit's failed window: why the attempt failed and its touches, with retry and exit. The
// touches label holds the bare count as a decimal number, since the game's failed-window
// component parses it when the window is first shown.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiText.h"

namespace Kit {

class FailedWindow final : public Engine::Component {
public:
    Engine::Ref<Engine::UiText> touchesLabel, causeLabel;

    // Fills the labels, then shows the window's object.
    void Present(int touches, bool clockRanOut);
};

}  // namespace Kit
