/*
 * Turns the showroom's JSON text into a tree of pieces, and lists where the copies of a repeated
 * shape stand. ParseShowroom reads the colour table first, because each shape looks its colour up
 * while it is read and keeps the value, not the name. Piece then calls itself for the parts of a
 * group, with one Tally passed through the whole file so that the limits hold for the total and
 * not per group. The two groups the garage moves are looked for last, once all pieces are in.
 * CopyPositions works later, on a finished piece.
 */
#include "content/Showroom.h"

#include <array>
#include <cmath>
#include <map>
#include <set>

#include "platform/engine/AssetFile.h"

namespace Ravelo::Scenes {

namespace {

using nlohmann::json;

using Where = Engine::AssetPlace;
using Span = Engine::AssetSpan;

// The sensible span of a figure; beyond it a figure is a typing slip.
constexpr Span Place{-1000, 1000, "from -1000 to 1000 metres"};
// The lower bound is above zero, so a shape can't have a flat or negative side.
constexpr Span Extent{0.0005, 1000, "from 0.0005 to 1000 metres"};
constexpr Span Angle{-360, 360, "from -360 to 360 degrees"};
constexpr Span Unit{0, 1, "from 0 to 1"};

template <int N>
std::array<float, N> Numbers(const Where& w, const json& j, const char* key, const Span& span) {
    return Engine::AssetNumbers<N>(w, j, key, span);
}

Engine::Vec3 Vector(const Where& w, const json& j, const char* key, const Span& span) {
    const auto v = Numbers<3>(w, j, key, span);
    return {v[0], v[1], v[2]};
}

bool Flag(const Where& w, const json& j, const char* key) { return Engine::AssetFlag(w, j, key); }

using Palette = std::map<std::string, Engine::Color>;

// The root is const, where indexing a missing key is not allowed, hence the contains test before
// each lookup. An empty table passes here; a shape then fails when it names its colour.
Palette ReadColors(const Where& w, const json& root) {
    if (!root.contains("colors") || !root["colors"].is_object()) w.Fail("no table \"colors\"");
    Palette palette;
    for (const auto& [name, value] : root["colors"].items()) {
        const auto c = Numbers<4>(w.In("color " + name), root["colors"], name.c_str(), Unit);
        palette[name] = {c[0], c[1], c[2], c[3]};
    }
    return palette;
}

// The caller must have made sure that "shape" exists. A value that is not a string takes the same
// path as an unknown word, so the fault names the piece.
Engine::Primitive Shape(const Where& w, const json& j) {
    static const std::map<std::string, Engine::Primitive> shapes{
        {"box", Engine::Primitive::Box}, {"cylinder", Engine::Primitive::Cylinder},
        {"sphere", Engine::Primitive::Sphere}, {"plane", Engine::Primitive::Plane}};
    const auto it = j["shape"].is_string() ? shapes.find(j["shape"].get<std::string>()) : shapes.end();
    if (it == shapes.end()) w.Fail("\"shape\" is not one of box, cylinder, sphere, plane");
    return it->second;
}

// Takes the list itself, not the object that holds it. An empty list is a fault; a shape without
// copies leaves the field out.
std::vector<ShowroomRepeat> Repeat(const Where& w, const json& j) {
    if (!j.is_array() || j.empty() || j.size() > 2) w.Fail("\"repeat\" is not a list of one or two steps");
    std::vector<ShowroomRepeat> out;
    for (const json& r : j) {
        const Where rw = w.In("repeat " + std::to_string(out.size() + 1));
        if (!r.is_object() || !r.contains("count") || !r.contains("step")) rw.Fail("needs \"count\" and \"step\"");
        // Read as long long so that a count too big for int is refused before it is narrowed. A
        // count written 3.0 is refused as well, since JSON reads it as a float.
        if (!r["count"].is_number_integer() || r["count"].get<long long>() < 1 || r["count"].get<long long>() > 100)
            rw.Fail("\"count\" must be a whole number from 1 to 100");
        out.push_back({r["count"].get<int>(), Vector(rw, r, "step", Place)});
    }
    return out;
}

// How many pieces and shapes the file has made so far, against the showroom's bounds.
struct Tally {
    int pieces = 0;
    // Full products of the repeat counts, before a checker leaves any out.
    long copies = 0;
};

// Reads one piece and, for a group, everything below it. The index counts from 0 within the
// parent's list, but messages count from 1: index 2 at the top shows as "piece 3".
ShowroomPiece Piece(const Where& outer, const json& j, const Palette& palette, std::size_t index, const char* kind,
                    int depth, Tally& tally) {
    Where w = outer.In(kind + std::to_string(index + 1));
    if (!j.is_object()) w.Fail("is not an object");
    // Counted on entry, groups included, so an oversized file stops at the first piece past the
    // limit.
    if (++tally.pieces > ShowroomBounds::MaxPieces) w.Fail("more than 2000 pieces and parts in the file");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        w.Fail("no \"name\"");
    ShowroomPiece p;
    p.name = j["name"].get<std::string>();
    // From here on, faults reported through w also carry the piece's name.
    w.object += " (" + p.name + ")";

    const bool group = j.contains("parts");
    // Equal means both fields are there or neither is; exactly one must be.
    if (group == j.contains("shape")) w.Fail("needs either \"shape\" or \"parts\"");
    static const std::set<std::string> shapeFields{"name",  "shape", "position", "angles", "size",
                                                   "color", "lamp",  "repeat",   "checker"};
    static const std::set<std::string> groupFields{"name", "position", "angles", "parts"};
    // A misspelt field is a fault, not silently ignored, and so is a shape's field on a group,
    // such as "size". A new field has to be added to the matching set above as well as read below.
    for (const auto& [key, value] : j.items())
        if (!(group ? groupFields : shapeFields).count(key))
            w.Fail("unknown field \"" + key + "\"" + (group ? " for a group" : ""));

    if (j.contains("position")) p.position = Vector(w, j, "position", Place);
    if (j.contains("angles")) p.angles = Vector(w, j, "angles", Angle);
    if (group) {
        if (!j["parts"].is_array()) w.Fail("\"parts\" is not a list");
        // Nesting is bounded here, so neither this reading nor the garage's building of the
        // groups can run the stack out, whatever the file.
        if (!j["parts"].empty() && depth >= ShowroomBounds::MaxDepth)
            w.Fail("\"parts\" nests groups more than 8 deep");
        for (const json& part : j["parts"])
            p.parts.push_back(Piece(w, part, palette, p.parts.size(), "part ", depth + 1, tally));
        // Leaves shape unset, which is what marks a group for HasGroup.
        return p;
    }
    p.shape = Shape(w, j);
    if (!j.contains("size")) w.Fail("no \"size\"");
    p.size = Vector(w, j, "size", Extent);
    if (!j.contains("color")) w.Fail("no \"color\"");
    const auto color = j["color"].is_string() ? palette.find(j["color"].get<std::string>()) : palette.end();
    if (color == palette.end()) w.Fail("\"color\" names no entry of \"colors\"");
    p.color = color->second;
    p.lamp = Flag(w, j, "lamp");
    if (j.contains("repeat")) p.repeat = Repeat(w, j["repeat"]);
    p.checker = Flag(w, j, "checker");
    // The pattern needs two indices to add up, so a single row can't be a checker.
    if (p.checker && p.repeat.size() != 2) w.Fail("\"checker\" needs two steps in \"repeat\"");
    // A shape without repeat counts as 1. Two steps of at most 100 give at most 10000, so the sum
    // can't overflow before the limit stops it. A 10 by 10 checker counts 100 here, though
    // CopyPositions returns 50.
    long copies = 1;
    for (const ShowroomRepeat& r : p.repeat) copies *= r.count;
    if ((tally.copies += copies) > ShowroomBounds::MaxCopies) w.Fail("\"repeat\": more than 20000 shapes in the file");
    return p;
}

// Looks at the top level only: a group of that name nested in another, or a shape so named, does
// not count.
bool HasGroup(const Showroom& room, const std::string& name) {
    for (const auto& p : room.pieces)
        if (p.name == name && !p.shape) return true;
    return false;
}

}  // namespace

std::vector<Engine::Vec3> CopyPositions(const ShowroomPiece& shape) {
    // Stands in for a missing step: its count of 1 runs that loop once, so a shape without repeat
    // yields just its own position.
    const ShowroomRepeat none{};
    const ShowroomRepeat& outer = shape.repeat.empty() ? none : shape.repeat[0];
    const ShowroomRepeat& inner = shape.repeat.size() < 2 ? none : shape.repeat[1];
    std::vector<Engine::Vec3> out;
    // The second step varies fastest. With counts 2 and 3 and checker on, the index pairs kept are
    // (0,0), (0,2) and (1,1). The steps are added as they stand; the piece's own angles don't turn
    // them.
    for (int i = 0; i < outer.count; ++i)
        for (int k = 0; k < inner.count; ++k)
            if (!shape.checker || (i + k) % 2 == 0)
                out.push_back(shape.position + static_cast<float>(i) * outer.step + static_cast<float>(k) * inner.step);
    return out;
}

Showroom ParseShowroom(const std::string& text, const std::string& file) {
    const Where w(file);
    const json root = Engine::ParseAssetObject(text, w);
    const Palette palette = ReadColors(w, root);
    if (!root.contains("pieces") || !root["pieces"].is_array()) w.Fail("no list \"pieces\"");
    Showroom room;
    Tally tally;
    // Top-level pieces are depth 1, and their order in the file is kept.
    for (const json& j : root["pieces"])
        room.pieces.push_back(Piece(w, j, palette, room.pieces.size(), "piece ", 1, tally));
    if (!HasGroup(room, ShowroomStand)) w.Fail(std::string("no group \"") + ShowroomStand + "\" (it carries the cars)");
    if (!HasGroup(room, ShowroomRim)) w.Fail(std::string("no group \"") + ShowroomRim + "\" (the rim display)");
    return room;
}

}  // namespace Ravelo::Scenes
