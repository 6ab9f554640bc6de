#pragma once
// Every preference key of the game: its name, type and the default its readers use.
// No key text is written anywhere else in the game's code; components whose key name the scene
// may change take the default name from here.
//
// Integer flags: 1 means yes (ownership, completion, coins, watched adverts); the settings
// toggles of the vehicle kit's settings screen use 3 for on and 0 for off.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/IndexedKey.h"
#include "platform/engine/PreferenceStore.h"

namespace Ravelo::State {

template <class T>
struct Key {
    std::string_view name;
    T fallback;
};

// A key made of a prefix and an index: "Completed" + 3 is "Completed3".
template <class T>
struct IndexedKey {
    std::string_view prefix;
    T fallback;
    std::string operator()(int index) const;
};

// The prefix followed by the index in invariant decimal digits: no padding, no separators, a
// leading minus sign for negative indexes.
inline std::string Indexed(std::string_view prefix, int index) { return Engine::IndexedKeyName(prefix, index); }

template <class T>
std::string IndexedKey<T>::operator()(int index) const { return Indexed(prefix, index); }

// ---- progress of the career levels (0-based level index n) ----
inline constexpr Key<std::int32_t> LevelID{"LevelID", 0};
// The next-level button alone reads "LevelID" with 1 as its default.
inline constexpr std::int32_t NextLevelButtonLevelDefault = 1;
inline constexpr IndexedKey<std::int32_t> Completed{"Completed", 0};  // only existence counts
inline constexpr IndexedKey<std::int32_t> Star{"Star", 0};
inline constexpr IndexedKey<float> Minutes{"Minutes", 0.f};
inline constexpr IndexedKey<float> Seconds{"Seconds", 0.f};
inline constexpr Key<std::int32_t> LevelsInProgress{"LevelsInProgress", 1};

// ---- garage and cars (car index i) ----
inline constexpr Key<std::int32_t> CarIndex{"CarIndex", 0};
inline constexpr IndexedKey<std::int32_t> BoughtCar{"BoughtCar", 0};
inline constexpr IndexedKey<float> BodyHue{"DH", 0.f};
inline constexpr IndexedKey<float> BodySaturation{"DS", 0.f};
inline constexpr IndexedKey<float> BodyValue{"DV", 0.f};
inline constexpr IndexedKey<float> GlassHue{"DWindowH", 0.f};
inline constexpr IndexedKey<float> GlassSaturation{"DWindowS", 0.f};
inline constexpr IndexedKey<float> GlassValue{"DWindowV", 0.f};
inline constexpr IndexedKey<float> NeonHue{"DNH", 0.f};
inline constexpr IndexedKey<float> NeonSaturation{"DNS", 0.f};
inline constexpr IndexedKey<float> NeonValue{"DNV", 0.f};
inline constexpr Key<std::int32_t> CarID{"CarID", 0};
inline constexpr IndexedKey<std::int32_t> CarColor{"CarColor", 0};

// ---- flow, modes and launches ----
inline constexpr Key<std::string_view> CurrentScene{"CurrentScene", "Levels"};
inline constexpr Key<std::int32_t> IsFirstLaunch{"IsFirstLaunch", 0};
inline constexpr Key<std::int32_t> FirstOnline{"FirstOnline", 0};
inline constexpr Key<std::int32_t> LaunchCount{"countlounch", 0};

// ---- controls and settings ----
inline constexpr Key<std::int32_t> ControlType{"ControlType", 0};
inline constexpr Key<std::int32_t> AmbientSound{"AmbientSound", 0};
inline constexpr Key<std::int32_t> Shaft{"Shaft", 0};
inline constexpr Key<std::int32_t> AmplifyColor{"amplifyColor", 0};
inline constexpr std::int32_t SettingOn = 3;

// ---- city mode (coin index i) ----
inline constexpr Key<std::int32_t> AllCoinCount{"AllCoinCount", 0};
inline constexpr IndexedKey<std::int32_t> CoinTaken{"Num", 0};
inline constexpr IndexedKey<std::int32_t> CoinTakenFallback{"DNum", 0};

// ---- adverts and rewards ----
// Keys whose default is worked out when read.
struct NowTextKey {
    std::string_view name;
    // The local date and time now, in the current culture's general form, so that a missing key
    // reads as "saved just now".
    std::string Fallback() const;
};
struct CountdownKey {
    std::string_view name;
    // The countdown's full length in seconds.
    static constexpr std::int32_t Fallback(int hours, int minutes, int seconds) {
        return hours * 3600 + minutes * 60 + seconds;
    }
};
// The reward countdown's last save: the local time of the save and the whole seconds left.
inline constexpr NowTextKey LastSavedTime{"LastSavedTime"};
inline constexpr CountdownKey LastSavedCountdown{"LastSavedCountdown"};
// The same save time in UTC and ISO 8601, which a change of language, region or time zone cannot
// misread; read before the culture's form, which is kept beside it.
inline constexpr std::string_view LastSavedTimeUtc = "LastSavedTimeUtc";
// How new the player is, for the pacing of interstitials: seconds of play in all launches, and
// career levels finished (every finish counts).
inline constexpr Key<float> PlaySeconds{"PlaySeconds", 0.f};
inline constexpr Key<std::int32_t> FinishedLevels{"FinishedLevels", 0};

// ---- level packs and the daily level (docs/packs.md) ----
// A pack level's results: "pack.<pack id>.<level id>.<field>", the fields "completed", "stars",
// "minutes", "seconds" and "hint" holding what the career's indexed keys hold for its levels.
inline std::string PackLevelPrefix(const std::string& pack) { return "pack." + pack + "."; }
// The pack being played (its id; empty or missing: the career) and the index of its level.
inline constexpr Key<std::string_view> PackPlaying{"packs.playing", ""};
inline constexpr Key<std::int32_t> PackLevel{"packs.level", 0};
// The daily level: the last day it was finished ("2027-01-03") and the days in a row up to it.
inline constexpr Key<std::string_view> DailyLast{"daily.last", ""};
inline constexpr Key<std::int32_t> DailyStreak{"daily.streak", 0};

// ---- typed access through the running game's store ----
inline std::string Name(const Key<std::int32_t>& k) { return std::string(k.name); }

inline std::int32_t Read(const Key<std::int32_t>& k) { return Engine::Prefs().ReadInt(std::string(k.name), k.fallback); }
inline void Write(const Key<std::int32_t>& k, std::int32_t v) { Engine::Prefs().WriteInt(std::string(k.name), v); }
inline bool Exists(const Key<std::int32_t>& k) { return Engine::Prefs().Exists(std::string(k.name)); }

inline std::string Read(const Key<std::string_view>& k) {
    return Engine::Prefs().ReadText(std::string(k.name), std::string(k.fallback));
}
inline void Write(const Key<std::string_view>& k, const std::string& v) { Engine::Prefs().WriteText(std::string(k.name), v); }

inline float Read(const Key<float>& k) { return Engine::Prefs().ReadFloat(std::string(k.name), k.fallback); }
inline void Write(const Key<float>& k, float v) { Engine::Prefs().WriteFloat(std::string(k.name), v); }

inline std::int32_t Read(const IndexedKey<std::int32_t>& k, int i) { return Engine::Prefs().ReadInt(k(i), k.fallback); }
inline void Write(const IndexedKey<std::int32_t>& k, int i, std::int32_t v) { Engine::Prefs().WriteInt(k(i), v); }
inline float Read(const IndexedKey<float>& k, int i) { return Engine::Prefs().ReadFloat(k(i), k.fallback); }
inline void Write(const IndexedKey<float>& k, int i, float v) { Engine::Prefs().WriteFloat(k(i), v); }
template <class T>
inline bool Exists(const IndexedKey<T>& k, int i) { return Engine::Prefs().Exists(k(i)); }

}  // namespace Ravelo::State
