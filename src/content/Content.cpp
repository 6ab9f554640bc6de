/*
 * Gathers the game's data files into one Content. FromEnvironment chooses the paths, LoadContent
 * reads the texts, and ParseContent parses them and then lets CheckAcross verify the references
 * between files. That last step also completes the cars, giving each its body style and, where the
 * style names one, its model. ParseContent takes texts rather than paths, but models are still
 * loaded from the folder of the body file's path.
 */
#include "content/Content.h"

#include <cstdlib>
#include <stdexcept>

#include "bodies/BodyMesh.h"
#include "bodies/BodyModel.h"
#include "platform/engine/AppSettings.h"
#include "platform/engine/AssetFile.h"

namespace Ravelo {

namespace {

// The variable's value is taken as a whole path, not joined to the data folder. A variable that is
// set but empty counts as unset.
std::string FileOf(const char* variable, const char* name) {
    if (const char* other = std::getenv(variable); other && *other) return other;
    return Engine::Application().dataFolder + "/" + name;
}

// The model a car's style names, read once however many cars take it: a model that does not
// load stops the game in one line naming the car, the style's field and the file.
std::shared_ptr<const Bodies::BodyModel> ModelOf(Content& c, const Menu::CarEntry& car, std::size_t i) {
    // The cars' own styles serve as the cache: those resolved earlier already hold a model. The
    // car's style must be assigned before the call, because its obj is the key.
    for (const Menu::CarEntry& other : c.cars.cars)
        if (other.style.model && other.style.obj == car.style.obj) return other.style.model;
    // Keeps the slash. For a path without one, npos + 1 wraps to 0 and the folder is empty, so the
    // model is looked up relative to the working directory.
    const std::string folder = c.files.bodies.substr(0, c.files.bodies.find_last_of('/') + 1);
    try {
        return Bodies::LoadBodyModel(folder + car.style.obj);
    } catch (const std::runtime_error& e) {
        Engine::AssetPlace(c.files.cars, "car " + std::to_string(i + 1) + " (" + car.name + ")")
            .Fail("\"obj\" of style \"" + car.style.name + "\" (" + c.files.bodies + "): " + car.style.obj + " " +
                  e.what());
    }
}

// What spans files: each car's body style is one of the body file's, each level's place one of
// the city's.
void CheckAcross(Content& c) {
    for (std::size_t i = 0; i < c.cars.cars.size(); ++i) {
        Menu::CarEntry& car = c.cars.cars[i];
        // Cars without a style name go round the list: with three styles, the car at index 4 takes
        // style 1. The list must not be empty, which ParseContent checks beforehand.
        const Bodies::BodyStyle* style = car.styleName.empty() ? &c.bodies[i % c.bodies.size()]
                                                               : Bodies::FindStyle(c.bodies, car.styleName);
        if (!style)
            Engine::AssetPlace(c.files.cars, "car " + std::to_string(i + 1) + " (" + car.name + ")")
                .Fail("\"style\" \"" + car.styleName + "\" is not a style of " + c.files.bodies);
        // A copy, so the model is set on this car's style and not on the shared list.
        car.style = *style;
        if (!car.style.obj.empty()) car.style.model = ModelOf(c, car, i);
        const Kit::CarSettings& p = car.settings;
        // An empty text means that the body fits the frame derived from the car's own settings.
        const std::string fault = Bodies::FitFault(
            car.style, Bodies::FrameFor(p.size, p.wheelRadius, p.wheelBase, p.track, p.suspensionRest, p.suspensionStiffness));
        if (!fault.empty())
            Engine::AssetPlace(c.files.cars, "car " + std::to_string(i + 1) + " (" + car.name + ")").Fail(fault);
    }
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
        const Kit::LevelData& l = c.levels[i];
        const Engine::AssetPlace where(c.files.levels,
                                       "level " + std::to_string(i + 1) + (l.name.empty() ? "" : " (" + l.name + ")"));
        if (!l.place.empty() && !c.city.Place(l.place))
            where.Fail("\"place\" \"" + l.place + "\" is not a place of " + c.files.city);
        // Comes after the check of the place, since RampNear would measure from the origin for an
        // unknown name.
        if (l.narrowRamp > 0 && !Scenes::RampNear(c.city, l))
            where.Fail("\"narrowRamp\": no deck's ramp of " + c.files.city + " starts within " +
                       std::to_string(static_cast<int>(Scenes::RampReach)) + " m of the spawn");
    }
}

}  // namespace

ContentFiles ContentFiles::FromEnvironment() {
    // The values are matched to the members by position, and all are strings, so a swapped pair
    // would still compile. LoadContent's list of texts needs the same care.
    return {FileOf(Menu::CatalogueVariable, "cars.json"), FileOf(Game::LevelsVariable, "levels.json"),
            FileOf(Scenes::CityVariable, "city.json"), FileOf(Scenes::ShowroomVariable, "garage.json"),
            FileOf(Game::PropsVariable, "props.json"), FileOf(BodiesVariable, "bodies.json")};
}

Content ParseContent(const ContentTexts& t, const ContentFiles& names) {
    Content c;
    c.files = names;
    // The prop table first: the levels and the city name its kinds.
    c.props = Game::ParsePropTable(t.props, names.props);
    c.cars = Menu::ParseCarCatalogue(t.cars, names.cars);
    c.levels = Game::ParseLevels(t.levels, names.levels, c.props);
    c.city = Scenes::ParseCity(t.city, names.city, c.props);
    c.showroom = Scenes::ParseShowroom(t.garage, names.garage);
    const Engine::AssetPlace bodies(names.bodies);
    c.bodies = Bodies::ReadBodyStyles(Engine::ParseAsset(t.bodies, bodies), bodies);
    if (c.bodies.empty()) bodies.Fail("no body styles");
    CheckAcross(c);
    return c;
}

Content LoadContent(const ContentFiles& f) {
    return ParseContent({Engine::ReadAssetFile(f.cars), Engine::ReadAssetFile(f.levels), Engine::ReadAssetFile(f.city),
                         Engine::ReadAssetFile(f.garage), Engine::ReadAssetFile(f.props), Engine::ReadAssetFile(f.bodies)},
                        f);
}

}  // namespace Ravelo
