/*
 * Reads JSON data files and takes checked, typed fields out of them. Text passes from
 * ReadAssetFile through ParseAsset or ParseAssetObject into a tree; the getters then look up a key
 * with AssetField, test its type and, for numbers, its range, and convert it. Faults, including
 * the JSON library's parse errors, leave as std::runtime_error, so a caller needs one kind of
 * catch.
 */
#include "platform/engine/AssetFile.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/InputFile.h"

namespace Engine {

using nlohmann::json;

namespace {
// Needs a number, as get throws on other types. The test is made on the double, before the callers
// narrow it to float.
bool Within(const json& n, const AssetSpan& span) {
    const double d = n.get<double>();
    return std::isfinite(d) && d >= span.lo && d <= span.hi;
}
}  // namespace

// Built by appending: GCC 12 sees a false overlap in "\"" + std::string(key) in a Release build.
std::string AssetQuoted(const char* key) {
    std::string q = "\"";
    q += key;
    q += '"';
    return q;
}

// Always throws, and callers rely on it to go no further. Nothing is put between part and what, so
// part must bring its own separator.
void AssetPlace::Fail(const std::string& what) const {
    throw std::runtime_error(FaultName(file) + (object.empty() ? "" : ", " + FaultName(object)) + ": " +
                             OneLine(part + what));
}

std::string ReadAssetFile(const std::string& path) {
    std::string text, error;
    if (!ReadInputFile(path, text, error)) throw std::runtime_error(error);
    return text;
}

namespace {
// Kept apart from json::exception so that ParseAsset can report depth in its own words.
struct TooDeep {};
}  // namespace

json ParseAsset(const std::string& text, const AssetPlace& file) {
    // Refused while parsing, before a deep tree is built: the builders above walk it recursively.
    const json::parser_callback_t depth = [](int level, json::parse_event_t event, json&) {
        // The level counts the containers already open, so the root is at 0. With a limit of 3,
        // [[[1]]] passes at levels 0, 1 and 2, and a fourth bracket throws.
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            level >= MaxAssetDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text, depth);
    } catch (const TooDeep&) {
        file.Fail("nested deeper than " + std::to_string(MaxAssetDepth) + " levels");
    } catch (const json::exception& e) {
        // A parse error, or a number too large for any type (out_of_range).
        file.Fail(std::string("malformed JSON: ") + e.what());
    }
}

json ParseAssetObject(const std::string& text, const AssetPlace& file) {
    json root = ParseAsset(text, file);
    if (!root.is_object()) file.Fail("is not an object");
    return root;
}

// The result points into j, which must outlive it. A key holding JSON null counts as present, so
// the getters refuse it as the wrong type and do not use their fallback.
const json* AssetField(const AssetPlace& w, const json& j, const char* key, bool required) {
    auto it = j.find(key);
    if (it != j.end()) return &*it;
    if (required) {
        std::string what = "no ";
        what += AssetQuoted(key);
        w.Fail(what);
    }
    return nullptr;
}

namespace {
float Checked(const AssetPlace& w, const json& f, const char* key, const AssetSpan& span) {
    if (!f.is_number()) w.Fail(AssetQuoted(key) + " is not a number");
    if (!Within(f, span)) w.Fail(AssetQuoted(key) + " must be " + span.says);
    return static_cast<float>(f.get<double>());
}
}  // namespace

float AssetNumber(const AssetPlace& w, const json& j, const char* key, const AssetSpan& span) {
    // The dereference holds because a required field that is absent throws inside AssetField.
    return Checked(w, *AssetField(w, j, key, true), key, span);
}

// The fallback is returned as given, without a test against the span.
float AssetNumber(const AssetPlace& w, const json& j, const char* key, const AssetSpan& span, float fallback) {
    const json* f = AssetField(w, j, key, false);
    return f ? Checked(w, *f, key, span) : fallback;
}

// A count of 0 accepts a list of any length, even an empty one.
std::vector<float> AssetNumbers(const AssetPlace& w, const json& j, const char* key, std::size_t count,
                                const AssetSpan& span) {
    const json& f = *AssetField(w, j, key, true);
    const std::string shape = count ? "a list of " + std::to_string(count) + " numbers" : "a list of numbers";
    if (!f.is_array() || (count && f.size() != count)) w.Fail(AssetQuoted(key) + " is not " + shape);
    std::vector<float> out;
    for (const json& n : f) {
        if (!n.is_number()) w.Fail(AssetQuoted(key) + " is not " + shape);
        // A span's listSays follows the key directly and so carries its own verb, while says is
        // put after "must be".
        if (!Within(n, span))
            w.Fail(AssetQuoted(key) + " " + (span.listSays ? std::string(span.listSays) : "must be " + std::string(span.says)));
        out.push_back(static_cast<float>(n.get<double>()));
    }
    return out;
}

std::string AssetText(const AssetPlace& w, const json& j, const char* key, const std::string& fallback) {
    const json* f = AssetField(w, j, key, false);
    if (!f) return fallback;
    if (!f->is_string()) w.Fail(AssetQuoted(key) + " is not a text");
    return f->get<std::string>();
}

bool AssetFlag(const AssetPlace& w, const json& j, const char* key) {
    const json* f = AssetField(w, j, key, false);
    if (!f) return false;
    if (!f->is_boolean()) w.Fail(AssetQuoted(key) + " is not true or false");
    return f->get<bool>();
}

// Returns a reference into j, or to a static empty list that outlives the call, so callers can
// loop without a null test. The elements' types are left for the caller to check.
const json& AssetList(const AssetPlace& w, const json& j, const char* key) {
    static const json empty = json::array();
    const json* f = AssetField(w, j, key, false);
    if (!f) return empty;
    if (!f->is_array()) w.Fail(AssetQuoted(key) + " is not a list");
    return *f;
}

}  // namespace Engine
