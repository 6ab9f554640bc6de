/*
 * Checks single JSON values for the content readers and turns them into plain C++ values. A reader
 * passes the object, a key and the place to blame; the engine's asset helpers find the field, and
 * the code here tests its type and range before converting it. Anything wrong goes to Where::Fail,
 * and the lines after each such call rely on it not returning.
 */
#include "content/Schema.h"

#include <cmath>

#include "platform/engine/InputFile.h"

namespace Ravelo::Schema {

namespace {
std::string Quoted(const char* key) { return Engine::AssetQuoted(key); }

// Accepts 3 and also 3.0, but not 3.5. The range is compared as a double before the cast, so a
// figure such as 1e20 is refused instead of overflowing the int.
int Checked(const Where& w, const Json& f, const char* key, int lo, int hi) {
    const bool whole = f.is_number_integer() || (f.is_number_float() && std::isfinite(f.get<double>()) &&
                                                 std::floor(f.get<double>()) == f.get<double>());
    if (!whole || f.get<double>() < lo || f.get<double>() > hi)
        w.Fail(Quoted(key) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(f.get<double>());
}
}  // namespace

int Whole(const Where& w, const Json& j, const char* key, int lo, int hi) {
    return Checked(w, *Engine::AssetField(w, j, key, true), key, lo, hi);
}

// The fallback is returned as given, without a range check; a field that is present must still
// pass Checked.
int Whole(const Where& w, const Json& j, const char* key, int lo, int hi, int fallback) {
    const Json* f = Engine::AssetField(w, j, key, false);
    return f ? Checked(w, *f, key, lo, hi) : fallback;
}

std::string Name(const Where& w, const Json& j, const char* key) {
    const Json& f = *Engine::AssetField(w, j, key, true);
    if (!f.is_string() || f.get<std::string>().empty()) w.Fail(Quoted(key) + " is not a text");
    if (f.get<std::string>().size() > 200) w.Fail(Quoted(key) + " is longer than 200 characters");
    return f.get<std::string>();
}

std::string Id(const Where& w, const Json& j, const char* key) {
    // Name has already refused an empty text, so only the upper length and the letters are left to
    // test.
    const std::string id = Name(w, j, key);
    const bool plain = id.size() <= 32 && id.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") == std::string::npos;
    if (!plain) w.Fail(Quoted(key) + " must be 1 to 32 letters, digits, '-' or '_'");
    return id;
}

Engine::Color ColorValue(const Where& w, const Json& v, const std::string& what) {
    const std::string shape = what + " must be [r, g, b] or [r, g, b, a] with parts 0..1";
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) w.Fail(shape);
    // Alpha starts at 1, so [1, 0.5, 0] comes out opaque as {1, 0.5, 0, 1}. The size test above
    // keeps the loop within these four.
    float part[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) w.Fail(shape);
        const double p = v[i].get<double>();
        // Written as a negation so that NaN, which fails every comparison, is refused too.
        if (!(p >= 0 && p <= 1)) w.Fail(shape);
        part[i] = static_cast<float>(p);
    }
    return {part[0], part[1], part[2], part[3]};
}

Engine::Color ColorField(const Where& w, const Json& j, const char* key) {
    return ColorValue(w, *Engine::AssetField(w, j, key, true), Quoted(key));
}

const Json& BoundedList(const Where& w, const Json& j, const char* key, std::size_t most) {
    const Json& list = Engine::AssetList(w, j, key);
    if (list.size() > most)
        w.Fail(Quoted(key) + " holds " + std::to_string(list.size()) + " entries, at most " + std::to_string(most));
    return list;
}

const Json& Object(const Where& w, const Json& j, const char* key) {
    const Json& f = *Engine::AssetField(w, j, key, true);
    if (!f.is_object()) w.Fail(Quoted(key) + " is not an object");
    return f;
}

// Never fails: a value that is no object, or has no usable text under the key, gives an empty
// string. The leading space lets a caller append the result directly to a message.
std::string Called(const Json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) return {};
    return " (" + Engine::FaultName(it->get<std::string>()) + ")";
}

}  // namespace Ravelo::Schema
