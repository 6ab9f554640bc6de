#include "garage/OnlineRandomizer.h"

#include <limits>

#include "garage/Format.h"
#include "platform/engine/Random.h"

namespace Ravelo::Menu {

void OnlineRandomizer::OnEnabled() {
    // Bounds the wrong way round show the minimum rather than an undefined draw.
    int n = _minimumOnline;
    if (_maximumOnline > _minimumOnline) {
        const bool top = _maximumOnline == std::numeric_limits<int>::max();
        n = Engine::Random::Game().Range(_minimumOnline, top ? _maximumOnline : _maximumOnline + 1);
    }
    if (_onlineText) _onlineText->text = Ravelo::Menu::FormatTemplate(_onlineTemplate, {n});
}

}  // namespace Ravelo::Menu
