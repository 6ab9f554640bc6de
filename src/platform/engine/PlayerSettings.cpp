/*
 * Keeps the player's settings in one process-wide state and moves them between memory and a JSON
 * file. Load replaces the whole state and passes the file's text to FromText, which checks each
 * field through a Reader and resolves key clashes in ReadKeys. Save turns the same state back into
 * text with ToText and swaps it in through a temporary file. Load has to come first, because Save
 * does nothing until the state has a path and may write to it.
 */
#include "platform/engine/PlayerSettings.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/AppSettings.h"
#include "platform/engine/InputFile.h"
#include "platform/engine/Log.h"

namespace Engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Load and Reset replace this as a whole, so a new path also starts with saving allowed and the
// write warning unspent. An empty path means no file, and Save then refuses.
struct State {
    PlayerSettings settings;
    std::string path;
    bool saves = true;
    bool warnedUnwritable = false;
};
// Built on first use and afterwards assigned in place, so references handed out by Current() and
// Path() stay valid across Load and Reset, though their contents change.
State& St() {
    static State s;
    return s;
}

// Reads the fields of a settings object; a field that does not fit warns and keeps its default.
class Reader {
public:
    // Keeps references only: the JSON value and the file name must outlive the reader.
    Reader(const json& j, const std::string& file) : _j(j), _file(file) {}

    void Warn(const std::string& field, const std::string& what) {
        Log::Warning("settings " + _file + ": \"" + field + "\" " + what + "; it keeps its default");
    }
    void Ignore(const std::string& field) {
        Log::Warning("settings " + _file + ": \"" + field + "\" is no setting of the game; it is ignored");
    }
    void Bool(const char* key, bool& out) {
        if (!_j.contains(key)) return;
        if (_j[key].is_boolean()) out = _j[key].get<bool>();
        else Warn(key, "is not true or false");
    }
    // The bounds are inclusive, and out is written only when the value passes, so the default
    // already in it survives a refusal.
    void Number(const char* key, float& out, float lo, float hi) {
        if (!_j.contains(key)) return;
        const json& v = _j[key];
        if (v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= lo && v.get<double>() <= hi)
            out = v.get<float>();
        else
            Warn(key, "must be a number from " + Figure(lo) + " to " + Figure(hi));
    }
    // Takes the object to read from as an argument, since the window's fields sit one level down;
    // field is the dotted name for the warning, key the plain one for the lookup.
    void Int(const json& j, const std::string& field, const char* key, int& out, int lo, int hi) {
        if (!j.contains(key)) return;
        const json& v = j[key];
        // The range is checked at 64 bits, before narrowing: 4294967616 would otherwise wrap to
        // 320 and pass as a window width.
        if (v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi)
            out = static_cast<int>(v.get<long long>());
        else
            Warn(field, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    }

private:
    // A stream prints 1 as "1" and 0.5 as "0.5", where std::to_string would put 1.000000 in the
    // warning.
    static std::string Figure(float f) {
        std::ostringstream s;
        s << f;
        return s.str();
    }
    const json& _j;
    const std::string& _file;
};

// Works in two passes: first each action's list is read by itself, then clashes between actions
// are settled in the order of the Action values, whatever the order in the file.
void ReadKeys(const json& keys, Reader& r, KeyBindings& out) {
    if (!keys.is_object()) {
        r.Warn("keys", "is not an object of actions");
        return;
    }
    const KeyBindings defaults;
    // Starting from the defaults leaves an action the file doesn't mention with its usual keys.
    KeyBindings::Table wanted = defaults.All();
    for (const auto& [name, value] : keys.items()) {
        Action a;
        const std::string field = "keys." + name;
        if (!ParseAction(name, a)) {
            r.Ignore(field);
            continue;
        }
        // A bare string counts as a list of one, so "keys" may hold either form.
        const json list = value.is_string() ? json::array({value}) : value;
        if (!list.is_array() || list.empty() || list.size() > KeyBindings::Slots) {
            r.Warn(field, "must be a list of one or two key names");
            continue;
        }
        // A fresh set, not the default one: a list with one name leaves the second slot empty
        // instead of keeping the default there.
        KeyBindings::Keys k;
        bool ok = true;
        for (std::size_t s = 0; s < list.size() && ok; ++s) {
            Key key;
            ok = list[s].is_string() && ParseKeyName(list[s].get<std::string>(), key);
            if (ok) k[s] = key;
            else r.Warn(field, "names a key the game does not know (" + list[s].dump() + ")");
        }
        // One bad name drops the action's whole list, so a half-read pair never replaces the
        // defaults.
        if (ok) wanted[static_cast<int>(a)] = k;
    }
    // A key two actions claim stays with the first in the controls' order; the other action goes
    // back to its defaults, less the keys taken.
    std::set<Key> taken;
    // True when an earlier action holds one of the keys, or when both slots name the same key.
    auto clashes = [&](const KeyBindings::Keys& k) {
        for (const auto& key : k)
            if (key && taken.count(*key)) return true;
        return k[0] && k[0] == k[1];
    };
    // If the first two actions both list the same key, the first keeps it; the second is warned
    // about and gets its defaults, minus that key if it is among them. Defaults take part too, so
    // an action absent from the file can lose a key to an earlier one, and may end up with none.
    for (int i = 0; i < ActionCount; ++i) {
        auto& k = wanted[i];
        if (clashes(k)) {
            r.Warn(std::string("keys.") + Info(static_cast<Action>(i)).name, "takes a key another action holds");
            k = defaults.All()[i];
            for (auto& key : k)
                if (key && taken.count(*key)) key.reset();
        }
        // Runs after any fallback, so restored defaults are reserved against later actions as
        // well.
        for (const auto& key : k)
            if (key) taken.insert(*key);
    }
    out = KeyBindings(wanted);
}

// Local time as eight digits, a dash and six digits: 15 characters and the closing zero, well
// inside the buffer.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

KeyBindings& KeyBindings::Current() { return St().settings.keys; }

PlayerSettings& PlayerSettings::Current() { return St().settings; }
const std::string& PlayerSettings::Path() { return St().path; }

void PlayerSettings::Reset() {
    St() = State{};
    // The capturing flag is not part of State, so it has to be cleared separately.
    KeyBindings::SetCapturing(false);
}

// An empty result is a valid answer: Load given an empty path stays on the defaults, and Save then
// writes nothing.
std::string PlayerSettings::DefaultPath() {
    const std::string& folder = Application().storeFolder;
    if (folder.empty()) return {};
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / folder / "settings.json").string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return (fs::path(home) / ".config" / folder / "settings.json").string();
}

// Must stay in step with FromText, which reads these same names back. A float is widened to double
// on the way out, so 0.8 may appear with extra digits yet reads back as the same float.
std::string PlayerSettings::ToText() const {
    json j;
    j["masterVolume"] = masterVolume;
    j["effectsVolume"] = effectsVolume;
    j["ambientVolume"] = ambientVolume;
    j["muted"] = muted;
    j["vsync"] = vsync;
    j["frameCap"] = frameCap;
    // Zero stands for auto in memory but is outside the 0.5 to 1 that FromText accepts, so it is
    // written as a word.
    if (renderScale > 0) j["renderScale"] = renderScale;
    else j["renderScale"] = "auto";
    j["fullscreen"] = fullscreen;
    j["pauseOnFocusLoss"] = pauseOnFocusLoss;
    json w{{"width", window.width}, {"height", window.height}};
    // The place is written as a pair or not at all; without it the window is centred.
    if (window.x && window.y) {
        w["x"] = *window.x;
        w["y"] = *window.y;
    }
    j["window"] = w;
    json k = json::object();
    for (int i = 0; i < ActionCount; ++i) {
        const auto a = static_cast<Action>(i);
        json list = json::array();
        for (const auto& key : keys.KeysOf(a))
            if (key) list.push_back(KeyName(*key));
        k[Info(a).name] = list;
    }
    j["keys"] = k;
    return j.dump(2) + "\n";
}

// Starts from the defaults and overwrites only the fields that pass. The malformed flag is set
// just for text that isn't a JSON object; a bad field only warns.
PlayerSettings PlayerSettings::FromText(const std::string& text, const std::string& file, bool* malformed) {
    PlayerSettings s;
    // With exceptions turned off, a syntax error comes back as a discarded value, tested below.
    json j = json::parse(text, nullptr, false);
    if (malformed) *malformed = j.is_discarded() || !j.is_object();
    if (j.is_discarded() || !j.is_object()) return s;
    Reader r(j, file);
    r.Number("masterVolume", s.masterVolume, 0, 1);
    r.Number("effectsVolume", s.effectsVolume, 0, 1);
    r.Number("ambientVolume", s.ambientVolume, 0, 1);
    r.Bool("muted", s.muted);
    r.Bool("vsync", s.vsync);
    if (j.contains("frameCap")) {
        const json& v = j["frameCap"];
        bool ok = false;
        // The type test comes first, so get is not called on a string, and 60.0 is refused because
        // it is not an integer.
        for (int cap : FrameCaps) ok = ok || (v.is_number_integer() && v.get<long long>() == cap);
        if (ok) s.frameCap = v.get<int>();
        else r.Warn("frameCap", "must be 30, 60, 120 or 0 (unlimited)");
    }
    if (j.contains("renderScale")) {
        const json& v = j["renderScale"];
        if (v == "auto") s.renderScale = 0;
        else if (v.is_number() && v.get<double>() >= 0.5 && v.get<double>() <= 1) s.renderScale = v.get<float>();
        else r.Warn("renderScale", "must be \"auto\" or a share of the window from 0.5 to 1");
    }
    r.Bool("fullscreen", s.fullscreen);
    r.Bool("pauseOnFocusLoss", s.pauseOnFocusLoss);
    if (j.contains("window")) {
        const json& w = j["window"];
        if (!w.is_object()) {
            r.Warn("window", "is not an object");
        } else {
            r.Int(w, "window.width", "width", s.window.width, 320, 16384);
            r.Int(w, "window.height", "height", s.window.height, 240, 16384);
            int x = 0, y = 0;
            if (w.contains("x") && w.contains("y")) {
                bool good = true;
                // Both coordinates must pass before either is stored, so a bad y also discards a
                // good x.
                for (const char* c : {"x", "y"})
                    good = good && w[c].is_number_integer() && std::abs(w[c].get<long long>()) <= 100000;
                if (good) {
                    x = w["x"].get<int>();
                    y = w["y"].get<int>();
                    s.window.x = x;
                    s.window.y = y;
                } else {
                    r.Warn("window.x", "and \"window.y\" must be whole numbers from -100000 to 100000");
                }
            }
            for (const auto& [key, value] : w.items())
                if (key != "width" && key != "height" && key != "x" && key != "y")
                    r.Ignore("window." + key);
        }
    }
    if (j.contains("keys")) ReadKeys(j["keys"], r, s.keys);
    // A field added to the reads above must be listed here too, or it would be applied and still
    // reported as unknown.
    static const std::set<std::string> known{"masterVolume", "effectsVolume", "ambientVolume", "muted",
                                             "vsync", "frameCap", "renderScale", "fullscreen",
                                             "pauseOnFocusLoss", "window", "keys"};
    for (const auto& [key, value] : j.items())
        if (!known.count(key)) r.Ignore(key);
    return s;
}

void PlayerSettings::Load(const std::string& file, bool saves) {
    const std::string path = file;  // the caller's may be this state's own, about to be reset
    State& st = St();
    st = State{};
    st.path = path;
    st.saves = saves;
    if (path.empty()) return;
    std::error_code ec;
    // The link itself is looked at, so a dangling link doesn't count as a missing file. For a
    // missing one the path is already set, and a later Save can create it.
    if (!fs::exists(fs::symlink_status(path, ec))) return;
    std::string text, error;
    // Only a regular file of a sensible size is read (a FIFO would hold the game up); what cannot
    // be read is left alone, and never written over.
    if (!ReadInputFile(path, text, error)) {
        Log::Warning("settings " + error + "; playing on the default settings");
        // Makes every later Save return false before it touches the file.
        st.saves = false;
        return;
    }
    bool malformed = false;
    st.settings = FromText(text, path, &malformed);
    if (!malformed) return;
    // A caller that may not save must not rename the player's file either.
    if (!saves) {
        Log::Warning("settings " + path + ": not a JSON object; playing on the default settings");
        return;
    }
    const std::string aside = path + ".broken-" + Stamp();
    fs::rename(path, aside, ec);
    if (ec)
        Log::Warning("settings " + path + ": not a JSON object, and it cannot be moved aside (" + ec.message() +
                     "); playing on the default settings");
    else
        Log::Warning("settings " + path + ": not a JSON object; moved aside to " + aside +
                     ", playing on the default settings");
}

bool PlayerSettings::Save() {
    State& st = St();
    if (st.path.empty() || !st.saves) return false;
    const fs::path path(st.path);
    // Placed in the same folder so the rename below stays within one file system, where it can
    // replace the file in one step.
    const fs::path temporary = path.string() + ".new";
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    bool ok = !ec;
    if (ok) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << st.settings.ToText();
        // Buffered text may reach the disk only on closing, so the stream is tested after it.
        out.close();
        ok = bool(out);
        // The stream gives no error code; setting one lets the single test of ec below cover
        // folder, write and rename failures alike.
        if (!ok) ec = std::make_error_code(std::errc::io_error);
    }
    // A rename puts the whole file in place at once: a crash leaves the old one or the new one.
    if (ok) fs::rename(temporary, path, ec);
    if (!ec) return true;
    // Clears away a partly written file. This overwrites ec, which is no longer needed: the result
    // is false from here on.
    fs::remove(temporary, ec);
    if (!st.warnedUnwritable) {
        st.warnedUnwritable = true;
        Log::Warning("settings " + path.string() + ": cannot be written; the settings hold for this run only");
    }
    return false;
}

}  // namespace Engine
