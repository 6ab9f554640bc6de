#include "platform/adsdk/Settings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/AppSettings.h"
#include "platform/engine/AssetFile.h"
#include "platform/engine/InputFile.h"
#include "platform/engine/Log.h"

namespace AdSdk {

namespace {

constexpr FailureReason AllReasons[] = {FailureReason::NoFill, FailureReason::NetworkError, FailureReason::Timeout,
                                        FailureReason::InternalError};

std::string g_path;  // empty: ads.json in the game's data folder

double Number(const nlohmann::json& j, const char* field, double lo, double hi) {
    if (!j.is_number()) throw std::runtime_error(std::string("\"") + field + "\" is not a number");
    double v = j.get<double>();
    if (!(v >= lo && v <= hi))
        throw std::runtime_error(std::string("\"") + field + "\" is " + j.dump() + ", outside " + std::to_string(lo) +
                                 " .. " + std::to_string(hi));
    return v;
}

}  // namespace

std::string_view Name(FailureReason reason) {
    switch (reason) {
    case FailureReason::NoFill: return "NoFill";
    case FailureReason::NetworkError: return "NetworkError";
    case FailureReason::Timeout: return "Timeout";
    case FailureReason::InternalError: return "InternalError";
    }
    return "InternalError";
}

Settings ReadSettings(const std::string& path) {
    const nlohmann::json doc =
        Engine::ParseAssetObject(Engine::ReadAssetFile(path), Engine::AssetPlace(path));
    Settings s;
    constexpr double Day = 86400;
    try {
        for (auto& [key, value] : doc.items()) {
            if (key == "seed") s.seed = static_cast<std::uint32_t>(Number(value, "seed", 0, 4294967295.0));
            else if (key == "fillRate") s.fillRate = Number(value, "fillRate", 0, 1);
            else if (key == "loadSeconds") s.loadSeconds = Number(value, "loadSeconds", 0, Day);
            else if (key == "interstitialSeconds") s.interstitialSeconds = Number(value, "interstitialSeconds", 0, Day);
            else if (key == "rewardedSeconds") s.rewardedSeconds = Number(value, "rewardedSeconds", 0, Day);
            else if (key == "skipAfterSeconds") s.skipAfterSeconds = Number(value, "skipAfterSeconds", 0, Day);
            else if (key == "failToShowRate") s.failToShowRate = Number(value, "failToShowRate", 0, 1);
            else if (key == "interstitialIntervalSeconds")
                s.interstitialIntervalSeconds = Number(value, "interstitialIntervalSeconds", 0, Day);
            else if (key == "bannerRefreshSeconds") s.bannerRefreshSeconds = Number(value, "bannerRefreshSeconds", 1, Day);
            else if (key == "retrySeconds") s.retrySeconds = Number(value, "retrySeconds", 0.1, Day);
            else if (key == "failureReasons") {
                if (!value.is_array() || value.empty())
                    throw std::runtime_error("\"failureReasons\" is not a list of reason names");
                s.failureReasons.clear();
                for (auto& r : value) {
                    bool found = false;
                    for (auto reason : AllReasons)
                        if (r.is_string() && r.get<std::string>() == Name(reason)) {
                            s.failureReasons.push_back(reason);
                            found = true;
                        }
                    if (!found)
                        throw std::runtime_error("\"failureReasons\" holds " + r.dump() +
                                                 ", not one of NoFill, NetworkError, Timeout, InternalError");
                }
            } else {
                throw std::runtime_error("unknown field \"" + Engine::FaultName(key) + "\"");
            }
        }
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(Engine::FaultName(path) + ": " + Engine::OneLine(e.what()));
    }
    return s;
}

Settings LoadSettings(const std::string& path) {
    try {
        return ReadSettings(path);
    } catch (const std::runtime_error& e) {
        Engine::Log::Warning(std::string("ad settings ") + e.what() + "; adverts run with no fill");
        Settings none;
        none.fillRate = 0;
        return none;
    }
}

std::string SettingsPath() { return g_path.empty() ? Engine::Application().dataFolder + "/ads.json" : g_path; }
void SetSettingsPath(std::string path) { g_path = std::move(path); }

}  // namespace AdSdk
