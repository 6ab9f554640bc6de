// The bar along the top: the wallet's balance, the players online, the garage's title and the
// buttons for settings, rating, more games and exit (its question is a window of its own). The rating popup and the settings window
// bind their own buttons when they are built.
#include "flow/MainMenu.h"
#include "garage/DollarWallet.h"
#include "garage/LinkButton.h"
#include "garage/OnlineRandomizer.h"
#include "scenes/play/GameScenes.h"
#include "scenes/garage/GarageBuilders.h"
#include "scenes/garage/GarageLook.h"

namespace Ravelo::Scenes {

using namespace SceneKit;
using namespace GarageLook;

namespace {

constexpr int FewestOnline = 1200, MostOnline = 4800;  // players
constexpr const char* StoreLink = "https://ravelo.games/parking";

}  // namespace

void BuildTopBar(GarageParts& g) {
    Engine::Scene& s = g.scene;
    auto& top = MakePanel(s, nullptr, "TopBar", {0, 640, Engine::CanvasWidth, 80}, Bar);
    g.topBar = &top;
    Image(s, &top, "DollarsBack", {20, 652, 220, 56}, Dark, "rounded");
    auto& dollars = Text(s, &top, Objects::Dollars, {30, 656, 200, 48}, "", 32, Gold);
    s.CreateObject("Wallet").Add<Menu::DollarWallet>()._balanceText = dollars;

    Image(s, &top, "OnlineDot", {262, 672, 16, 16}, Online, "circle");
    auto& counter =
        Text(s, &top, Objects::OnlineCounter, {286, 660, 186, 40}, "", 20, TextColor, Engine::TextAlign::Left);
    auto& online = counter.Owner().Add<Menu::OnlineRandomizer>();
    online._minimumOnline = FewestOnline;
    online._maximumOnline = MostOnline;
    online._onlineTemplate = "{0} online";
    online._onlineText = counter;

    // The banner's 320x50 at the top centre sits above the title.
    Text(s, &top, Objects::Title, {480, 641, 320, 28}, "GARAGE", 22, Accent);

    g.settingsButton = &ColoredButton(s, &top, Objects::SettingsButton, {800, 652, 150, 56}, "Settings", Quiet, {}, 24);
    g.rateUsButton = &ColoredButton(s, &top, Objects::RateUsButton, {960, 652, 100, 56}, "Rate", Quiet, {}, 24);
    auto& more = ColoredButton(s, &top, Objects::MoreGamesButton, {1070, 652, 100, 56}, "More", Quiet, {}, 24);
    auto& link = more.Add<Menu::LinkButton>();
    link._link = StoreLink;
    more.Get<Engine::UiButton>()->onClick.AddListener(CallOn<&Menu::LinkButton::Open>(link));
    auto& exit = ColoredButton(s, &top, Objects::ExitButton, {1180, 652, 90, 56}, "Exit", Warning, {}, 24);

    g.exitButton = &exit;
}

}  // namespace Ravelo::Scenes
