#pragma once
// One coin of the city: it spins in place, and the player's car driving through it collects it
// for good (its key "Num" + MoneyIndex and the running total in the store), plays the coin
// sound there and the HUD coin icon's clip, and removes it. A coin whose key says collected is removed when it starts.
#include "platform/engine/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Controls {

class DestroyCoin : public Engine::Component {
public:
    static constexpr const char* CoinIconName = "CoinIconAnim";
    static constexpr const char* CoinClip = "CoinAnimation";
    static constexpr const char* PlayerTag = "Player";
    static constexpr const char* CoinSound = "coin";
    static constexpr float DegreesPerFrame = 5;

    int CoinStatus = 0;  // written to the coin's key on pickup
    // Set by the scene: the coin's number, unique among the city's coins.
    int MoneyIndex = 0;
    Engine::Ref<Engine::SceneObject> CoinAnim;  // the HUD's coin icon, found at start
    Engine::Ref<Engine::ClipPlayer> anim;       // its clip player, found on pickup

protected:
    void OnStarted() override;
    void OnFrame() override;
    void OnTriggerEntered(Engine::Collider& other) override;
};

}  // namespace Ravelo::Controls
