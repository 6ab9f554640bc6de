#include "garage/OnlineRandomizer.h"

#include <random>

#include "garage/Format.h"

namespace {
std::mt19937& Source() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}
}  // namespace

void OnlineRandomizer::OnEnabled() {
    // Bounds the wrong way round show the minimum rather than an undefined draw.
    int n = _minimumOnline;
    if (_maximumOnline > _minimumOnline) n = std::uniform_int_distribution<int>(_minimumOnline, _maximumOnline)(Source());
    if (_onlineText) _onlineText->text = Ravelo::Menu::FormatTemplate(_onlineTemplate, {n});
}
