#pragma once
// A fresh ad SDK for a test: its settings written to a scratch file, the manager dropped before
// and after, and adverts that end by themselves (as headless).
#include <string>

#include "platform/adsdk/Manager.h"
#include "platform/adsdk/Settings.h"
#include "support/Files.h"

namespace AdSdkTest {

// Quick adverts: loads of 0.1 s, interstitials of 1 s, rewarded adverts of 2 s, skippable after
// 0.5 s, no interval; extra JSON fields (",\"fillRate\": 0") override them.
inline std::string QuickSettings(const std::string& extra = "") {
    return "{\"seed\": 3, \"loadSeconds\": 0.1, \"interstitialSeconds\": 1, \"rewardedSeconds\": 2,"
           " \"skipAfterSeconds\": 0.5, \"interstitialIntervalSeconds\": 0, \"bannerRefreshSeconds\": 5" +
           extra + "}";
}

class FreshSdk {
public:
    explicit FreshSdk(const std::string& json = QuickSettings()) : _old(AdSdk::SettingsPath()) {
        AdSdk::Shutdown();
        AdSdk::SetClosesByItself(true);
        std::string path = _dir / "ads.json";
        std::ofstream(path) << json;
        AdSdk::SetSettingsPath(path);
    }
    ~FreshSdk() {
        AdSdk::Shutdown();
        AdSdk::SetClosesByItself(true);
        AdSdk::SetSettingsPath(_old);
    }
    std::string Path() const { return _dir / "ads.json"; }

private:
    TestFiles::TempDir _dir;
    std::string _old;
};

}  // namespace AdSdkTest
