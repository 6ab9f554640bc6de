/*
 * Turns a JSON file of advert settings into a Settings value, starting from the defaults and
 * overwriting what the file gives. ReadSettings matches each key against a table of numeric
 * fields, then against a few special names, and throws at the first fault. LoadSettings turns that
 * throw into a warning and settings with no fill. The path is shared by the whole process, so
 * SetSettingsPath must run before the SettingsPath call it is to affect.
 */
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

// A figure of the file, within [lo, hi], read the way every data file's fields are read: a fault
// is "FILE: \"field\" ...".
double Number(const Engine::AssetPlace& w, const nlohmann::json& j, const std::string& field, double lo, double hi) {
    const std::string name = Engine::AssetQuoted(field.c_str());
    if (!j.is_number()) w.Fail(name + " is not a number");
    const double v = j.get<double>();
    // Negated so that a NaN, which fails both comparisons, is refused too. A fillRate of 1.5 gives
    // "must be from 0.0 to 1.0".
    if (!(v >= lo && v <= hi)) w.Fail(name + " must be from " + nlohmann::json(lo).dump() + " to " +
                                      nlohmann::json(hi).dump());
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
    const Engine::AssetPlace w(path);
    const nlohmann::json doc = Engine::ParseAssetObject(Engine::ReadAssetFile(path), w);
    Settings s;
    constexpr double Day = 86400;
    struct Figure {
        const char* name;
        double Settings::*field;
        double lo, hi;
    };
    // The lower bounds of bannerRefreshSeconds and retrySeconds stay above 0, so a file cannot ask
    // for repeated loads with no wait between them.
    static constexpr Figure figures[] = {
        {"fillRate", &Settings::fillRate, 0, 1},
        {"loadSeconds", &Settings::loadSeconds, 0, Day},
        {"interstitialSeconds", &Settings::interstitialSeconds, 0, Day},
        {"rewardedSeconds", &Settings::rewardedSeconds, 0, Day},
        {"skipAfterSeconds", &Settings::skipAfterSeconds, 0, Day},
        {"failToShowRate", &Settings::failToShowRate, 0, 1},
        {"interstitialIntervalSeconds", &Settings::interstitialIntervalSeconds, 0, Day},
        {"bannerRefreshSeconds", &Settings::bannerRefreshSeconds, 1, Day},
        {"retrySeconds", &Settings::retrySeconds, 0.1, Day},
        {"newPlayerSeconds", &Settings::newPlayerSeconds, 0, Day},
    };
    // Walks the file's keys, not the table, so a misspelt name is caught and an absent field keeps
    // its default.
    for (auto& [key, value] : doc.items()) {
        const Figure* figure = nullptr;
        for (const Figure& f : figures)
            if (key == f.name) figure = &f;
        if (figure) {
            s.*(figure->field) = Number(w, value, key, figure->lo, figure->hi);
        } else if (key == "seed") {
            // The range check comes before the cast, since converting a double beyond the 32-bit
            // limit is undefined. A fraction is dropped: 7.9 becomes 7.
            s.seed = static_cast<std::uint32_t>(Number(w, value, key, 0, 4294967295.0));
        } else if (key == "newPlayerFinishedLevels") {
            s.newPlayerFinishedLevels = static_cast<int>(Number(w, value, key, 0, 1000));
        } else if (key == "failureReasons") {
            if (!value.is_array() || value.empty()) w.Fail("\"failureReasons\" is not a list of reason names");
            // Drops the default NoFill so that the file's list replaces it; a name given twice is
            // stored twice.
            s.failureReasons.clear();
            for (auto& r : value) {
                bool found = false;
                // A non-string must be ruled out before get, which would throw a json exception;
                // that is no std::runtime_error and would slip past LoadSettings.
                for (auto reason : AllReasons)
                    if (r.is_string() && r.get<std::string>() == Name(reason)) {
                        s.failureReasons.push_back(reason);
                        found = true;
                    }
                if (!found)
                    w.Fail("\"failureReasons\" holds " + Engine::FaultName(r.dump()) +
                           ", not one of NoFill, NetworkError, Timeout, InternalError");
            }
        } else {
            w.Fail("unknown field " + Engine::AssetQuoted(Engine::FaultName(key).c_str()));
        }
    }
    return s;
}

Settings LoadSettings(const std::string& path) {
    try {
        return ReadSettings(path);
    } catch (const std::runtime_error& e) {
        Engine::Log::Warning(std::string("ad settings ") + e.what() + "; adverts run with no fill");
        // Starts afresh, so good fields read before the fault are dropped too.
        Settings none;
        none.fillRate = 0;
        return none;
    }
}

// The data folder is looked up at each call, and setting an empty path brings this default back.
std::string SettingsPath() { return g_path.empty() ? Engine::Application().dataFolder + "/ads.json" : g_path; }
void SetSettingsPath(std::string path) { g_path = std::move(path); }

}  // namespace AdSdk
