/*
 * Turns the text of the prop list into a PropTable, throwing at the first fault, and finds kinds
 * in it by name. ParsePropTable passes each entry to Kind, which reads the body, the hit sounds,
 * the dust and then the parts through the small readers above it. Levels store a kind's index, so
 * the table keeps the file's order and must not be reordered once levels have been read against
 * it.
 */
#include "content/Props.h"

#include <map>

#include "content/Schema.h"

namespace Ravelo::Game {

namespace {

using Schema::Json;
using Schema::Where;

constexpr Engine::AssetSpan Extent{0, 20, "from 0 to 20 metres"};
constexpr Engine::AssetSpan Offset{-20, 20, "from -20 to 20 metres"};

Engine::Vec3 Vec(const Where& w, const Json& j, const char* key, const Engine::AssetSpan& span) {
    const auto v = Engine::AssetNumbers<3>(w, j, key, span);
    return {v[0], v[1], v[2]};
}

// Extent lets 0 through, so a flat or empty box is refused here, for the collider and the parts
// alike.
Engine::Vec3 Size(const Where& w, const Json& j, const char* key) {
    const Engine::Vec3 s = Vec(w, j, key, Extent);
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) w.Fail(Engine::AssetQuoted(key) + " must be more than 0 each way");
    return s;
}

// Has no return after the last test: it relies on Fail throwing.
Engine::Primitive Shape(const Where& w, const Json& j) {
    const std::string s = Schema::Name(w, j, "shape");
    if (s == "box") return Engine::Primitive::Box;
    if (s == "cylinder") return Engine::Primitive::Cylinder;
    if (s == "sphere") return Engine::Primitive::Sphere;
    w.Fail("\"shape\" is not one of box, cylinder, sphere");
}

PropKind Kind(const Where& w, const Json& j) {
    if (!j.is_object()) w.Fail("is not an object");
    PropKind k;
    k.kind = Schema::Id(w, j, "kind");
    k.name = Schema::Id(w, j, "name");
    k.size = Size(w, j, "size");
    k.mass = Engine::AssetNumber(w, j, "mass", {0.1, 10000, "from 0.1 to 10000 kilograms"});
    k.color = Schema::ColorField(w, j, "color");
    // Nothing here asks for at least one pitch, unlike the parts below, which may not be empty.
    for (const Json& h : Schema::BoundedList(w, j, "hits", PropTable::MaxHits)) {
        if (!h.is_number() || h.get<double>() < 0.1 || h.get<double>() > 4)
            w.Fail("\"hits\" must hold pitches from 0.1 to 4");
        k.hits.push_back(h.get<float>());
    }
    // Passing the field's own value as the fallback keeps the default of 0.35 s in PropKind alone.
    k.hitSeconds = Engine::AssetNumber(w, j, "hitSeconds", {0.05, 10, "from 0.05 to 10 seconds"}, k.hitSeconds);
    // Without "dust" the pointer is null and the kind keeps PropKind's default colour and time.
    if (const Json* d = Engine::AssetField(w, j, "dust", false)) {
        const Where dw = w.Part("dust: ");
        if (!d->is_object()) w.Fail("\"dust\" is not an object");
        k.dust = Schema::ColorField(dw, *d, "color");
        k.dustSeconds = Engine::AssetNumber(dw, *d, "seconds", {0.05, 10, "from 0.05 to 10 seconds"});
    }
    const Json& parts = Schema::BoundedList(w, j, "parts", PropTable::MaxParts);
    if (parts.empty()) w.Fail("\"parts\" is empty: the prop would not show");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Where pw = w.Part("part " + std::to_string(i + 1) + ": ");
        const Json& p = parts[i];
        if (!p.is_object()) pw.Fail("is not an object");
        PropPart part;
        part.name = Schema::Id(pw, p, "name");
        part.shape = Shape(pw, p);
        part.position = Vec(pw, p, "position", Offset);
        part.size = Size(pw, p, "size");
        // A part that names no paint takes the kind's colour.
        const std::string paint = Engine::AssetText(pw, p, "paint", "body");
        if (paint != "body" && paint != "stripe") pw.Fail("\"paint\" is not \"body\" or \"stripe\"");
        part.stripe = paint == "stripe";
        k.parts.push_back(part);
    }
    return k;
}

}  // namespace

// Compares names exactly, capitals included. Callers must test for -1 before using the result as
// an index.
int PropTable::Find(const std::string& kind) const {
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].kind == kind) return static_cast<int>(i);
    return -1;
}

std::string PropTable::Names() const {
    std::string out;
    // The separator goes before each name but the first, so two kinds give "cone, bin" with no
    // trailing comma.
    for (const PropKind& k : kinds) out += (out.empty() ? "" : ", ") + k.kind;
    return out;
}

PropTable ParsePropTable(const std::string& text, const std::string& file) {
    const Where w(file);
    const Json root = Engine::ParseAssetObject(text, w);
    if (!root.contains("props")) w.Fail("no \"props\"");
    const Json& list = Schema::BoundedList(w, root, "props", PropTable::MaxKinds);
    if (list.empty()) w.Fail("\"props\" is empty");
    PropTable t;
    // Kinds and object names must each be unique, but they are held apart: one entry's kind may
    // equal another's name.
    std::map<std::string, int> kinds, names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Where kw = w.At("prop kind " + std::to_string(i + 1) + Schema::Called(list[i], "kind"));
        PropKind k = Kind(kw, list[i]);
        // Both checks come before the push_back, which moves k away and leaves its strings
        // unusable for the messages.
        if (!kinds.emplace(k.kind, static_cast<int>(i)).second) kw.Fail("\"kind\" \"" + k.kind + "\" is there twice");
        if (!names.emplace(k.name, static_cast<int>(i)).second) kw.Fail("\"name\" \"" + k.name + "\" is there twice");
        t.kinds.push_back(std::move(k));
    }
    return t;
}

}  // namespace Ravelo::Game
