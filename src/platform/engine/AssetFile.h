#pragma once
// Reading the game's data files (JSON): the file's text, its parse, and typed fields checked
// against a sensible span. A fault is one line that names the file, the object in it and the
// field: "city.json, place \"North car park\": \"heading\" is not a number". Thrown as
// std::runtime_error, the loaders' one kind of error.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// Where a fault sits: the file, the object within it (empty: the file as a whole) and a part of
// that object ("spawn: ") written before the fault.
struct AssetPlace {
    explicit AssetPlace(std::string inFile, std::string inObject = {}, std::string inPart = {})
        : file(std::move(inFile)), object(std::move(inObject)), part(std::move(inPart)) {}

    std::string file;
    std::string object;
    std::string part;

    // "FILE, OBJECT: PARTwhat" (without ", OBJECT" for the file as a whole).
    [[noreturn]] void Fail(const std::string& what) const;
    // Another object of the same file.
    AssetPlace At(std::string other) const { return AssetPlace(file, std::move(other)); }
    // An object within this one: "level 3, part 2".
    AssetPlace In(const std::string& inner) const { return AssetPlace(file, object.empty() ? inner : object + ", " + inner); }
    // A part of this object, written before its faults.
    AssetPlace Part(std::string prefix) const { return AssetPlace(file, object, std::move(prefix)); }
};

// A field's name as faults write it: "\"key\"".
std::string AssetQuoted(const char* key);

// The whole text of a data file, a regular file of at most 16 MiB (InputFile.h): "PATH: cannot
// be read (missing file?)", "PATH: is a folder, not a file", "PATH: is larger than 16 MiB".
std::string ReadAssetFile(const std::string& path);
// The deepest nesting of objects and lists a data file may have.
inline constexpr int MaxAssetDepth = 64;
// The text parsed ("FILE: malformed JSON: ..."), also a number too large for any type, and
// "FILE: nested deeper than 64 levels". Fault lines cut the file's and the object's names to
// 200 characters and escape control characters.
nlohmann::json ParseAsset(const std::string& text, const AssetPlace& file);
// The same, and it must be an object ("FILE: is not an object").
nlohmann::json ParseAssetObject(const std::string& text, const AssetPlace& file);

// The sensible span of a figure; beyond it a figure is a typing slip. `says` ends the fault
// "\"key\" must be SAYS"; a list's numbers out of it read "\"key\" LISTSAYS" when given.
struct AssetSpan {
    double lo, hi;
    const char* says;
    const char* listSays = nullptr;
};

// The field, or null when it is missing and not required (missing and required: "no \"key\"").
const nlohmann::json* AssetField(const AssetPlace& w, const nlohmann::json& j, const char* key, bool required);
// A number in its span ("\"key\" is not a number", "\"key\" must be ..."); required.
float AssetNumber(const AssetPlace& w, const nlohmann::json& j, const char* key, const AssetSpan& span);
// The same, optional: fallback when it is missing.
float AssetNumber(const AssetPlace& w, const nlohmann::json& j, const char* key, const AssetSpan& span, float fallback);
// A required list of numbers, each in the span; count 0 takes any length
// ("\"key\" is not a list of 3 numbers", "... a list of numbers").
std::vector<float> AssetNumbers(const AssetPlace& w, const nlohmann::json& j, const char* key, std::size_t count,
                                const AssetSpan& span);
template <std::size_t N>
std::array<float, N> AssetNumbers(const AssetPlace& w, const nlohmann::json& j, const char* key, const AssetSpan& span) {
    const auto v = AssetNumbers(w, j, key, N, span);
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = v[i];
    return out;
}
// An optional text ("\"key\" is not a text"): another kind of value is a fault, not a default.
std::string AssetText(const AssetPlace& w, const nlohmann::json& j, const char* key, const std::string& fallback);
// An optional flag, false when missing ("\"key\" is not true or false").
bool AssetFlag(const AssetPlace& w, const nlohmann::json& j, const char* key);
// An optional list, empty when missing ("\"key\" is not a list").
const nlohmann::json& AssetList(const AssetPlace& w, const nlohmann::json& j, const char* key);

}  // namespace Engine
