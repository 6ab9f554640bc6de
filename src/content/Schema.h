#pragma once
// The one way the content files are read: the engine's asset fields (platform/engine/AssetFile.h)
// and the few shapes the content files share on top of them (whole numbers, colours, ids, lists
// with a most count). Every fault is one line "FILE, OBJECT: what is wrong with \"field\"".
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetFile.h"
#include "platform/engine/Math.h"

namespace Ravelo::Schema {

using Json = nlohmann::json;
using Where = Engine::AssetPlace;

// A whole number from lo to hi ("\"key\" must be a whole number from LO to HI"); required.
int Whole(const Where& w, const Json& j, const char* key, int lo, int hi);
// The same, optional.
int Whole(const Where& w, const Json& j, const char* key, int lo, int hi, int fallback);
// A required text, not empty, at most 200 characters ("no \"key\"", "\"key\" is not a text").
std::string Name(const Where& w, const Json& j, const char* key);
// An id: a short text of letters, digits, '-' and '_' (1 to 32 of them).
std::string Id(const Where& w, const Json& j, const char* key);
// [r, g, b] or [r, g, b, a], parts 0..1.
Engine::Color ColorField(const Where& w, const Json& j, const char* key);
Engine::Color ColorValue(const Where& w, const Json& v, const std::string& what);
// An optional list of at most `most` entries ("\"key\" holds N entries, at most M").
const Json& BoundedList(const Where& w, const Json& j, const char* key, std::size_t most);
// A required object.
const Json& Object(const Where& w, const Json& j, const char* key);
// "name" of an object as messages show it: " (Name)", cut and escaped, or nothing.
std::string Called(const Json& j, const char* key = "name");

}  // namespace Ravelo::Schema
