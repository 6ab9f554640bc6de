/*
 * Turns the catalogue's JSON into a CarCatalogue and refuses the whole file at the first value
 * that is missing, mistyped or out of range. Small readers check single values for ReadCar, which
 * LoadCarCatalogue runs on the list of cars before it reads the paint. They throw Fault with a
 * text saying where the value sits, and LoadCarCatalogue rethrows that as a std::runtime_error
 * with the file's name in front. GameCatalogue keeps the first successful result for the rest of
 * the run.
 */
#include "garage/CarCatalogue.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/AppSettings.h"
#include "platform/engine/AssetFile.h"
#include "platform/engine/InputFile.h"

namespace Ravelo::Menu {

namespace {

using nlohmann::json;

// A type of its own, so that the catch for json::exception around each car lets it pass: its text
// already names the car.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double MaxCarSize = 20;  // metres, any side of a car

// The result refers into object, so it is valid only while the parsed document lives.
const json& Field(const json& object, const char* name, const std::string& where) {
    auto it = object.find(name);
    if (it == object.end()) throw Fault(where + " has no \"" + name + "\"");
    return *it;
}

// std::to_string writes six decimals: 20 arrives as "20.000000", loses its zeros up to the point,
// then the point, and reads "20"; 0.5 stays "0.5".
std::string Figure(double v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// A number within [lo, hi]; a figure outside it is a typing slip, never a car.
float Number(const json& v, const std::string& what, double lo, double hi) {
    if (!v.is_number()) throw Fault(what + " must be a number");
    const double d = v.get<double>();
    // A NaN would pass both comparisons, hence the separate test for a finite value.
    if (!std::isfinite(d) || d < lo || d > hi)
        throw Fault(what + " must be from " + Figure(lo) + " to " + Figure(hi));
    return static_cast<float>(d);
}

int Integer(const json& v, const std::string& what, int lo, int hi) {
    // The test goes by how the number is written, so 5.0 is refused where 5 is accepted. The range
    // is compared as long long, before get<int> could cut a large figure down to one that fits.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
        throw Fault(what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v.get<int>();
}

Engine::Color ColorOf(const json& v, const std::string& what) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
        throw Fault(what + " must be [r, g, b] or [r, g, b, a] with parts 0..1");
    // Alpha starts at 1, so a colour of three parts such as [1, 0.5, 0] comes out opaque.
    float part[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) throw Fault(what + " must be [r, g, b] or [r, g, b, a] with parts 0..1");
        const double part01 = v[i].get<double>();
        if (!(part01 >= 0 && part01 <= 1)) throw Fault(what + " must have parts 0..1");
        part[i] = static_cast<float>(part01);
    }
    return {part[0], part[1], part[2], part[3]};
}

Engine::Vec3 SizeOf(const json& v, const std::string& what) {
    if (!v.is_array() || v.size() != 3) throw Fault(what + " must be [width, height, length] in metres");
    Engine::Vec3 s;
    for (int i = 0; i < 3; ++i) {
        s[i] = Number(v[i], what, 0, MaxCarSize);
        // Number accepts its lower bound, so a side of 0 has to be refused here.
        if (s[i] <= 0) throw Fault(what + " must be positive");
    }
    return s;
}

// Physics fields left out keep the kit's defaults.
void ReadPhysics(const json& p, Kit::CarSettings& s, const std::string& where) {
    if (!p.is_object()) throw Fault(where + " \"physics\" must be an object");
    // Ties a JSON key to the member it fills and to its upper limit. Only keys with a row in the
    // table are accepted, so a new setting needs a row before a file may use it.
    struct Slot {
        const char* name;
        float Kit::CarSettings::*field;
        double most;  // the largest sensible figure, in the field's unit
    };
    static constexpr Slot slots[] = {
        {"mass", &Kit::CarSettings::mass, 100000},
        {"enginePower", &Kit::CarSettings::enginePower, 1e6},
        {"brakeForce", &Kit::CarSettings::brakeForce, 1e6},
        {"maxSteerAngle", &Kit::CarSettings::maxSteerAngle, 80},
        {"maxSpeed", &Kit::CarSettings::maxSpeed, 150},
        {"maxReverseSpeed", &Kit::CarSettings::maxReverseSpeed, 150},
        {"wheelRadius", &Kit::CarSettings::wheelRadius, 3},
        {"wheelBase", &Kit::CarSettings::wheelBase, MaxCarSize},
        {"track", &Kit::CarSettings::track, MaxCarSize},
        {"suspensionRest", &Kit::CarSettings::suspensionRest, 3},
        {"suspensionStiffness", &Kit::CarSettings::suspensionStiffness, 10000},
        {"friction", &Kit::CarSettings::friction, 100},
    };
    for (auto& [key, value] : p.items()) {
        const Slot* slot = nullptr;
        for (const Slot& s2 : slots)
            if (key == s2.name) slot = &s2;
        // Without this a misspelt key, say "mas", would be skipped and the car would quietly drive
        // with the default mass.
        if (!slot) throw Fault(where + " \"physics\" has an unknown field \"" + key + "\"");
        const std::string what = where + " \"physics." + key + "\"";
        float v = Number(value, what, 0, slot->most);
        if (v <= 0) throw Fault(what + " must be positive");
        s.*(slot->field) = v;
    }
}

CarEntry ReadCar(const json& c, std::size_t index) {
    // Begins as "car 2" and gains the name once that has been read, so faults in the later fields
    // give both the index and the name.
    std::string where = "car " + std::to_string(index);
    if (!c.is_object()) throw Fault(where + " must be an object");
    CarEntry car;
    const json& name = Field(c, "name", where);
    if (!name.is_string() || name.get<std::string>().empty()) throw Fault(where + " \"name\" must be a text");
    car.name = name.get<std::string>();
    where += " (\"" + Engine::FaultName(car.name) + "\")";
    car.price = Integer(Field(c, "price", where), where + " \"price\"", 0, 100000000);
    car.body = ColorOf(Field(c, "body", where), where + " \"body\"");
    car.glass = ColorOf(Field(c, "glass", where), where + " \"glass\"");
    car.neon = ColorOf(Field(c, "neon", where), where + " \"neon\"");
    car.settings.size = SizeOf(Field(c, "size", where), where + " \"size\"");
    const json& stats = Field(c, "stats", where);
    if (!stats.is_object()) throw Fault(where + " \"stats\" must be an object");
    const std::pair<const char*, int CarStats::*> figures[] = {
        {"speed", &CarStats::speed}, {"handling", &CarStats::handling}, {"braking", &CarStats::braking}};
    for (auto [figure, field] : figures)
        car.stats.*field = Integer(Field(stats, figure, where + " \"stats\""),
                                   where + " \"stats." + figure + "\"", 0, 10);
    // The one field of a car that may be absent. It has no key for the size, so it cannot
    // overwrite the one read above.
    if (auto p = c.find("physics"); p != c.end()) ReadPhysics(*p, car.settings, where);
    return car;
}

}  // namespace

CarCatalogue LoadCarCatalogue(const std::string& path) {
    // Stands outside the try, so an exception from reading or parsing leaves as it is, without the
    // file name that the handlers below put in front.
    const json doc = Engine::ParseAsset(Engine::ReadAssetFile(path), Engine::AssetPlace(path));
    try {
        if (!doc.is_object()) throw Fault("the file must hold an object with \"cars\" and \"paint\"");
        CarCatalogue out;
        const json& cars = Field(doc, "cars", "the file");
        if (!cars.is_array()) throw Fault("\"cars\" must be a list");
        if (cars.size() < 2)
            throw Fault("\"cars\" holds " + std::to_string(cars.size()) +
                        " car(s); the garage needs at least two (the offer car and the special car)");
        for (std::size_t i = 0; i < cars.size(); ++i) {
            try {
                out.cars.push_back(ReadCar(cars[i], i));
            } catch (const json::exception& e) {
                // What the field checks above did not foresee still names the car.
                throw Fault("car " + std::to_string(i) + ": " + e.what());
            }
        }
        const json& paint = Field(doc, "paint", "the file");
        if (!paint.is_array() || paint.size() != CarCatalogue::PaintColors)
            throw Fault("\"paint\" must be a list of " + std::to_string(CarCatalogue::PaintColors) + " colours");
        for (std::size_t i = 0; i < paint.size(); ++i)
            out.paint.push_back(ColorOf(paint[i], "paint colour " + std::to_string(i)));
        return out;
    } catch (const Fault& f) {
        throw std::runtime_error(Engine::FaultName(path) + ": " + Engine::OneLine(f.what()));
    } catch (const json::exception& e) {
        throw std::runtime_error(Engine::FaultName(path) + ": " + Engine::OneLine(e.what()));
    }
}

std::string GameCataloguePath() {
    // A variable that is set but empty counts as not set.
    if (const char* other = std::getenv(CatalogueVariable); other && *other) return other;
    return Engine::Application().dataFolder + "/cars.json";
}

const CarCatalogue& GameCatalogue() {
    static std::unique_ptr<CarCatalogue> loaded;
    // The pointer is filled only once the load has succeeded: after a throw it is still null and
    // the next call reads the file again. After a success the same object is returned each time,
    // so later changes to the file or the variable have no effect.
    if (!loaded) loaded = std::make_unique<CarCatalogue>(LoadCarCatalogue(GameCataloguePath()));
    return *loaded;
}

}  // namespace Ravelo::Menu
