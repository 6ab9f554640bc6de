#pragma once
// The SDK's settings asset (assets/ads.json, or the file given by --ads-settings). Every field is
// optional; a missing one keeps its default below. A file that is missing or malformed leaves the
// SDK with no fill at all (one warning names the file), so the game never waits on an advert.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace AdSdk {

// Why a banner failed to load.
enum class FailureReason { NoFill, NetworkError, Timeout, InternalError };
std::string_view Name(FailureReason reason);

struct Settings {
    std::uint32_t seed = 1;                   // of the SDK's random source
    double fillRate = 1;                      // chance that a load brings an advert, 0..1
    double loadSeconds = 0.5;                 // real seconds from a load request to its answer
    double interstitialSeconds = 5;           // display length of an interstitial
    double rewardedSeconds = 8;               // display length of a rewarded advert
    double skipAfterSeconds = 2;              // the close button appears this long after the start
    double failToShowRate = 0;                // chance that a show of a loaded advert fails, 0..1
    double interstitialIntervalSeconds = 30;  // least time from an interstitial's close to the next show
    double bannerRefreshSeconds = 30;         // a shown banner loads a new advert this often
    double retrySeconds = 5;                  // a rewarded advert that found no fill is asked for again
    std::vector<FailureReason> failureReasons{FailureReason::NoFill};  // drawn from when a load finds no fill
    // A new player sees no interstitial: not in their first newPlayerSeconds of play, nor
    // before they have finished newPlayerFinishedLevels levels. The game's mediation layer
    // applies it (the SDK knows neither figure); 0 and 0 leave every player alone.
    double newPlayerSeconds = 0;
    int newPlayerFinishedLevels = 0;
};

// Reads a settings file; throws std::runtime_error naming the file and what is wrong.
Settings ReadSettings(const std::string& path);
// Reads a settings file; on any fault one warning naming it, and settings with no fill.
Settings LoadSettings(const std::string& path);

// The file the next manager reads: ads.json in the game's data folder (assets/) unless
// --ads-settings named another.
std::string SettingsPath();
void SetSettingsPath(std::string path);

}  // namespace AdSdk
