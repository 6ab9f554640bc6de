/*
 * Reads the garage's car catalogue from JSON text: the cars, the paint colours and which two cars
 * hold the offer and special places. LoadCarCatalogue fetches the text and ParseCarCatalogue walks
 * the list, with ReadCar taking one entry and ReadPhysics its optional physics block. What
 * concerns one car is checked in ReadCar; what must differ between cars (id, slot, role) is
 * checked in the loop, where the earlier cars are known. The code after a Fail counts on it not
 * returning.
 */
#include "content/Cars.h"

#include <map>

#include "content/Schema.h"

namespace Ravelo::Menu {

namespace {

using Schema::Json;
using Schema::Where;

constexpr double MaxCarSize = 20;  // metres, any side of a car

// Physics fields left out keep the kit's defaults.
void ReadPhysics(const Where& w, const Json& c, Kit::CarSettings& s) {
    const Json* p = Engine::AssetField(w, c, "physics", false);
    if (!p) return;
    if (!p->is_object()) w.Fail("\"physics\" is not an object");
    struct Slot {
        const char* name;
        float Kit::CarSettings::*field;
        double most;  // the largest sensible figure, in the field's unit
    };
    // Ties each name in the file to a member and its upper limit, so a new physics field needs
    // only a row here. The members must be float, as the pointer type says.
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
        {"idleRpm", &Kit::CarSettings::idleRpm, 20000},
        {"peakRpm", &Kit::CarSettings::peakRpm, 20000},
        {"redlineRpm", &Kit::CarSettings::redlineRpm, 20000},
        {"gears", &Kit::CarSettings::gears, 10},
        {"firstGear", &Kit::CarSettings::firstGear, 10},
        {"topGear", &Kit::CarSettings::topGear, 10},
        {"reverseGear", &Kit::CarSettings::reverseGear, 10},
        {"finalDrive", &Kit::CarSettings::finalDrive, 20},
        {"engineBraking", &Kit::CarSettings::engineBraking, 20},
        {"creepSpeed", &Kit::CarSettings::creepSpeed, 5},
        {"steerRate", &Kit::CarSettings::steerRate, 2000},
        {"highSpeedSteer", &Kit::CarSettings::highSpeedSteer, 1},
    };
    const Where pw = w.Part("physics: ");
    // Walks the file's keys, not the table, so a misspelt field is refused instead of being passed
    // over.
    for (auto& [key, value] : p->items()) {
        const Slot* slot = nullptr;
        for (const Slot& s2 : slots)
            if (key == s2.name) slot = &s2;
        if (!slot) pw.Fail("unknown field " + Engine::AssetQuoted(key.c_str()));
        // The limit is printed as a whole number, 1e6 as "1000000". The string is a named local
        // because the span keeps a pointer into it.
        const std::string says = "more than 0 and at most " + std::to_string(static_cast<long long>(slot->most));
        const Engine::AssetSpan span{0, slot->most, says.c_str()};
        const float v = Engine::AssetNumber(pw, *p, key.c_str(), span);
        // The span starts at 0 itself, so zero is ruled out here, in the same words.
        if (v <= 0) pw.Fail(Engine::AssetQuoted(key.c_str()) + " must be " + says);
        s.*(slot->field) = v;
    }
}

// The role is handed back apart from the car, since the catalogue keeps it as an index.
CarEntry ReadCar(const Where& w, const Json& c, std::string& role) {
    if (!c.is_object()) w.Fail("is not an object");
    CarEntry car;
    car.name = Schema::Name(w, c, "name");
    car.id = Schema::Id(w, c, "id");
    car.slot = Schema::Whole(w, c, "slot", 0, CarCatalogue::MaxSlot);
    role = Engine::AssetText(w, c, "role", "");
    // An empty role means none was declared; ParseCarCatalogue then settles it by position.
    if (!role.empty() && role != "offer" && role != "special") w.Fail("\"role\" is not \"offer\" or \"special\"");
    car.styleName = Engine::AssetText(w, c, "style", "");
    car.price = Schema::Whole(w, c, "price", 0, 100000000);
    car.body = Schema::ColorField(w, c, "body");
    car.glass = Schema::ColorField(w, c, "glass");
    car.neon = Schema::ColorField(w, c, "neon");
    static constexpr Engine::AssetSpan Size{0, MaxCarSize, "[width, height, length], each more than 0 and at most 20 metres"};
    const auto size = Engine::AssetNumbers<3>(w, c, "size", Size);
    for (float s : size)
        if (s <= 0) w.Fail(std::string("\"size\" must be ") + Size.says);
    // Width, height and length in that order. The physics table has no "size", so a physics block
    // cannot change them afterwards.
    car.settings.size = {size[0], size[1], size[2]};
    const Json& stats = Schema::Object(w, c, "stats");
    const Where sw = w.Part("stats: ");
    car.stats.speed = Schema::Whole(sw, stats, "speed", 0, 10);
    car.stats.handling = Schema::Whole(sw, stats, "handling", 0, 10);
    car.stats.braking = Schema::Whole(sw, stats, "braking", 0, 10);
    ReadPhysics(w, c, car.settings);
    return car;
}

}  // namespace

// Gives the car's position in the list, or -1 for an unknown id, so test the result before using
// it as an index.
int CarCatalogue::IndexOf(const std::string& id) const {
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (cars[i].id == id) return static_cast<int>(i);
    return -1;
}

// In the order of the cars: entry i belongs to cars[i].
std::vector<int> CarCatalogue::Slots() const {
    std::vector<int> out;
    for (const CarEntry& c : cars) out.push_back(c.slot);
    return out;
}

CarCatalogue ParseCarCatalogue(const std::string& text, const std::string& file) {
    const Where w(file);
    const Json doc = Engine::ParseAssetObject(text, w);
    if (!doc.contains("cars")) w.Fail("no \"cars\"");
    const Json& cars = Schema::BoundedList(w, doc, "cars", CarCatalogue::MaxCars);
    if (cars.size() < 2)
        w.Fail("\"cars\" holds " + std::to_string(cars.size()) +
               " car(s); the garage needs at least two (the offer car and the special car)");
    CarCatalogue out;
    // -1 stands for not yet given; the loop and the defaults after it both test for it.
    out.offer = out.special = -1;
    // Both maps lead to the index of the first car that took the value, so a clash can name it: if
    // car 3 repeats car 1's id, emplace adds nothing and the stored 0 is reported as car 1.
    std::map<std::string, int> ids;
    std::map<int, int> slots;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Where cw = w.At("car " + std::to_string(i + 1) + Schema::Called(cars[i]));
        std::string role;
        CarEntry car;
        try {
            car = ReadCar(cw, cars[i], role);
        } catch (const nlohmann::json::exception& e) {
            // What the field checks did not foresee still names the car.
            cw.Fail(e.what());
        }
        const int at = static_cast<int>(i);
        if (auto [it, added] = ids.emplace(car.id, at); !added)
            cw.Fail("\"id\" \"" + car.id + "\" is car " + std::to_string(it->second + 1) + "'s too");
        if (auto [it, added] = slots.emplace(car.slot, at); !added)
            cw.Fail("\"slot\" " + std::to_string(car.slot) + " is car " + std::to_string(it->second + 1) +
                    "'s too: they would share their saves");
        // With no role this refers to out.special, which is harmless only because both uses below
        // test for an empty role first.
        int& taken = role == "offer" ? out.offer : out.special;
        if (!role.empty() && taken >= 0)
            cw.Fail("\"role\": car " + std::to_string(taken + 1) + " is the " + role + " car already");
        if (!role.empty()) taken = at;
        out.cars.push_back(std::move(car));
    }
    // Roles not declared fall to the last two places, as they always were.
    const int last = static_cast<int>(out.cars.size()) - 1;
    // With four cars and no roles, special becomes 3 and offer 2. If car index 3 is declared the
    // offer, special steps back to 2. The minimum of two cars keeps last - 1 from going below 0.
    if (out.special < 0) out.special = out.offer == last ? last - 1 : last;
    // Runs second because it steers clear of the special car, which is settled by now: with four
    // cars and special at 2, offer goes to 3, so the two never coincide.
    if (out.offer < 0) out.offer = out.special == last - 1 ? last : last - 1;

    // Dereferenced without a null test: the field is asked for as required, unlike "physics",
    // where a null is handled.
    const Json& paint = *Engine::AssetField(w, doc, "paint", true);
    if (!paint.is_array() || paint.size() != CarCatalogue::PaintColors)
        w.Fail("\"paint\" is not a list of " + std::to_string(CarCatalogue::PaintColors) + " colours");
    // Faults count the colours from 0, while the cars are counted from 1.
    for (std::size_t i = 0; i < paint.size(); ++i)
        out.paint.push_back(Schema::ColorValue(w.At("paint colour " + std::to_string(i)), paint[i], "\"paint\""));
    return out;
}

// The path also serves as the file name that faults carry.
CarCatalogue LoadCarCatalogue(const std::string& path) {
    return ParseCarCatalogue(Engine::ReadAssetFile(path), path);
}

}  // namespace Ravelo::Menu
