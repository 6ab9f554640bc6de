#pragma once
// The free-drive HUD's coin counter: the coins collected so far over the city's coins, "7/50".
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiText.h"

namespace Ravelo::Controls {

class CounterCityCoin : public Engine::Component {
public:
    static constexpr int DefaultAllCoins = 50;

    // Set by the scene.
    Engine::Ref<Engine::UiText> ScoreCoinCityText;
    int AllCoins = DefaultAllCoins;  // the city's coins, the denominator

    static std::string Text(int collected, int all);

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    void Show(int collected);
};

}  // namespace Ravelo::Controls
