/*
 * Turns a car catalogue into parked copies that can be set down in a scene. The constructor makes
 * one parked template and one size per car, both under the catalogue's index, which Nearest
 * returns and Make takes. Make copies a template, poses it, then walks its whole tree to mark
 * meshes static and swap in shared materials.
 */
#include "scenes/city/ParkedCars.h"

#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "scenes/play/CarTemplates.h"

namespace Ravelo::Scenes {

namespace {
// How much more than the nearest body's stretch a body may take to stand for a box: about a
// tenth in each of two axes.
constexpr float NearStretch = 0.22f;
}  // namespace

ParkedCars::ParkedCars(const Menu::CarCatalogue& catalogue) : _materials(catalogue.cars.size()) {
    for (std::size_t i = 0; i < catalogue.cars.size(); ++i) {
        _cars.push_back(MakeCarTemplate(catalogue, static_cast<int>(i), CarUse::Parked));
        const auto& s = catalogue.cars[i].settings;
        _sizes.push_back({s.size.x, CarClearance(s) + s.size.y, s.size.z});
    }
}

std::size_t ParkedCars::Nearest(Engine::Vec3 box, std::size_t pick) const {
    std::vector<float> stretch(_sizes.size(), 0.f);
    float least = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _sizes.size(); ++i) {
        // Absolute logs make half and double size count alike: a box 10% longer and otherwise
        // equal scores ln 1.1, about 0.095. The 0.01 floor keeps the logarithm finite for a flat
        // box.
        for (int axis = 0; axis < 3; ++axis)
            stretch[i] += std::abs(std::log(std::max(box[axis], 0.01f) / std::max(_sizes[i][axis], 0.01f)));
        least = std::min(least, stretch[i]);
    }
    std::vector<std::size_t> near;
    for (std::size_t i = 0; i < _sizes.size(); ++i)
        if (stretch[i] <= least + NearStretch) near.push_back(i);
    // pick wraps round the near bodies: with three of them, 4 gives the second.
    return near.empty() ? 0 : near[pick % near.size()];
}

Engine::SceneObject& ParkedCars::Make(Engine::Scene& scene, Engine::SceneObject& parent, std::size_t i,
                                      Engine::Vec3 at, Engine::Quat rotation) {
    auto& car = scene.Instantiate(*_cars.at(i), &parent.GetTransform());
    car.GetTransform().SetLocalPosition(at);
    car.GetTransform().SetLocalRotation(rotation);
    // Paint and glass are the car's own colours; lamps, tyres and trim are alike on every car.
    auto& own = _materials[i];
    std::function<void(Engine::SceneObject&)> settle = [&](Engine::SceneObject& o) {
        if (auto* holder = o.Get<Engine::MeshHolder>()) holder->isStatic = true;
        if (auto* r = o.Get<Engine::MeshRenderer>())
            for (auto& m : r->materials)
                if (m) {
                    auto& shared = m->name == "paint" || m->name == "glass" ? own : _common;
                    // The first material met under a name stays in the map and replaces those of
                    // later copies, so a name must mean one look within its map.
                    m = shared.try_emplace(m->name, m).first->second;
                }
        for (auto* c : o.GetTransform().Children()) settle(c->Owner());
    };
    settle(car);
    return car;
}

}  // namespace Ravelo::Scenes
