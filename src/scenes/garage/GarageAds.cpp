// The garage's adverts and rewards: the timed ad break with its warning under the banner, the
// reward countdown with its collect button, and three rewarded gates: "Watch an advert" beside
// Buy (the shown car), the offer panel (the catalogue's offer car) and the special car's panel.
#include <memory>
#include <string>

#include "ads/AdBreak.h"
#include "ads/AdInitializator.h"
#include "ads/RewardCountdown.h"
#include "ads/RewardedConstraint.h"
#include "garage/BuyCarButton.h"
#include "content/Cars.h"
#include "garage/CarSelection.h"
#include "garage/CurrencyEvents.h"
#include "garage/Lock.h"
#include "platform/kit/Wallet.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"
#include "state/PrefKeys.h"

namespace Ravelo::Scenes {

namespace {

using namespace SceneKit;
using namespace GarageLook;
using Engine::Rect;
using Engine::SceneObject;

Ads::AdInitializator& Coordinator(GarageParts& g) { return *g.transition.Get<Ads::AdInitializator>(); }

// A panel of the right-hand column: a title and room for a line and a button.
SceneObject& SidePanel(Engine::Scene& s, const char* name, float y, const std::string& title) {
    auto& panel = MakePanel(s, nullptr, name, {930, y, 330, 150}, Bar);
    Text(s, &panel, "Title", {945, y + 110, 300, 32}, title, 26, Accent, Engine::TextAlign::Left);
    return panel;
}

// A gate whose listeners run only for an advert watched from its button in this scene, not for
// the re-announcement of an old unlock at every scene start.
struct Watched {
    bool asked = false;
};

}  // namespace

void BuildAdBreak(GarageParts& g) {
    Engine::Scene& s = g.scene;
    auto& panel = MakePanel(s, nullptr, Objects::AdWarnPanel, {490, 580, 300, 50}, Shade);
    auto& text = Text(s, &panel, Objects::AdWarnText, {490, 580, 300, 50}, "", 26, Gold);
    panel.Hide();
    auto& adBreak = s.CreateObject(Objects::AdBreak).Add<Ads::AdBreak>();
    adBreak._adInitializator = Coordinator(g);
    adBreak._adWarnPanel = panel;
    adBreak._adWarnText = text;
    adBreak._adWarnTemplate = "Advert in {0}";
    adBreak._secondsToDisplayAdWarn = 5;
    adBreak._initialDelay = 60;
    adBreak._secondsInterval = 180;
}

void BuildRewardCountdown(GarageParts& g) {
    Engine::Scene& s = g.scene;
    auto& panel = SidePanel(s, Objects::RewardPanel, 480, "Free dollars");
    auto& label = Text(s, &panel, Objects::RewardCountdownLabel, {945, 552, 300, 34}, "", 26, TextColor,
                       Engine::TextAlign::Left);
    auto& countdown = panel.Add<Ads::RewardCountdown>();
    countdown._automaticStart = true;
    countdown._countdownMinutes = 10;
    countdown._countdownText = label;
    countdown._countdownTimeFormat = "'Next in 'hh\\:mm\\:ss";
    countdown._readyText = "Ready to collect";

    // While the countdown runs, the collect button's place says what the wait is for.
    auto& terms = Text(s, &panel, "RewardTerms", {945, 500, 300, 34},
                       "$ " + std::to_string(RewardDollars) + " every " + std::to_string(countdown._countdownMinutes) +
                           " minutes",
                       22, Engine::Color{0.7f, 0.73f, 0.8f, 1}, Engine::TextAlign::Left);
    auto& collect = ColoredButton(s, &panel, Objects::CollectRewardButton, {945, 492, 300, 52},
                                  "Collect $ " + std::to_string(RewardDollars), Go, {}, 26);
    collect.Hide();
    countdown.RewardReady.AddListener(CallOn<&SceneObject::Show>(collect));
    countdown.RewardReady.AddListener(CallOn<&SceneObject::Hide>(terms.Owner()));
    collect.Get<Engine::UiButton>()->onClick.AddListener(
        [countdown = Engine::Ref<Ads::RewardCountdown>(countdown), button = Engine::Ref<SceneObject>(collect),
         line = Engine::Ref<SceneObject>(terms.Owner())] {
            if (!countdown || !countdown->IsRewardReady()) return;
            Kit::Wallet::Add(RewardDollars);
            Menu::CurrencyEvents::SendDollarsChanged(Kit::Wallet::Balance());
            button->Hide();
            if (line) line->Show();
            countdown->ResetCountdown();
        });
}

void BuildRewardedGates(GarageParts& g) {
    Engine::Scene& s = g.scene;
    Menu::CarSelection& selection = *g.selection;
    const auto& cars = g.catalogue.cars;
    const int special = g.catalogue.special, offer = g.catalogue.offer;

    // Beside Buy, shown with it: the car on the stand for one watched advert.
    auto& watch = ColoredButton(s, g.buttonBar, Objects::WatchAdButton, {820, 25, 200, 80}, "Watch an advert",
                                ButtonFace, {}, 20);
    watch.Hide();
    g.lock->_specialCarDeactivated.AddListener(CallOn<&SceneObject::Show>(watch));
    g.lock->_specialCarActivated.AddListener(CallOn<&SceneObject::Hide>(watch));
    auto& buyGate = watch.Add<Ads::RewardedConstraint>();
    buyGate._hash = BuyGateHash;
    buyGate._adInitializator = Coordinator(g);
    auto buyAsked = std::make_shared<Watched>();
    buyGate._adWatchFinished.AddListener([buyAsked, buy = Engine::Ref<Menu::BuyCarButton>(g.buyButton->Get<Menu::BuyCarButton>())] {
        if (!std::exchange(buyAsked->asked, false) || !buy) return;
        buy->RewardedBuy();
    });
    watch.Get<Engine::UiButton>()->onClick.AddListener([buyAsked, gate = Engine::Ref<Ads::RewardedConstraint>(buyGate)] {
        buyAsked->asked = true;
        if (gate) gate->WatchAd();
    });

    // The offer and the special car: each its own gate, which unlocks the car for good.
    struct Unlock {
        const char* panel;
        const char* button;
        const char* hash;
        float y;
        int car;
        void (Menu::CarSelection::*unlock)();
        const char* title;
    };
    const Unlock unlocks[] = {
        {Objects::OfferPanel, Objects::WatchOfferAdButton, OfferGateHash, 320, offer, &Menu::CarSelection::UnlockOfferCar,
         "Offer: "},
        {Objects::SpecialPanel, Objects::WatchSpecialAdButton, SpecialGateHash, 160, special,
         &Menu::CarSelection::UnlockSpecialCar, "Special: "},
    };
    for (const Unlock& u : unlocks) {
        auto& panel = SidePanel(s, u.panel, u.y, u.title + cars[static_cast<std::size_t>(u.car)].name);
        auto& button = ColoredButton(s, &panel, u.button, {945, u.y + 12, 300, 52}, "Watch an advert", ButtonFace,
                                     {}, 24);
        Text(s, &panel, "Line", {945, u.y + 72, 300, 32}, "One advert unlocks it for good", 20, TextColor,
             Engine::TextAlign::Left);
        auto& gate = panel.Add<Ads::RewardedConstraint>();
        gate._hash = u.hash;
        gate._adInitializator = Coordinator(g);
        // An unlock announced again at a later start finds the car owned: the panel just goes.
        gate._adWatchFinished.AddListener([car = u.car, unlock = u.unlock, sel = Engine::Ref<Menu::CarSelection>(selection),
                                           p = Engine::Ref<SceneObject>(panel)] {
            if (sel && State::Read(State::BoughtCar, sel->SlotOf(car)) != 1) (sel.Get()->*unlock)();
            if (p) p->Hide();
        });
        button.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Ads::RewardedConstraint::WatchAd>(gate));
    }
}

}  // namespace Ravelo::Scenes
