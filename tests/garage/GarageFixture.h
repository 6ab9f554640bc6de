/*
 * Builds a complete garage inside a scene and then answers questions about what the player would
 * see. Garage::Build creates the listeners first, then the stand and the hidden stats panels, and
 * last the car selection, which receives all of these with the templates from Catalogue. Tests
 * drive the selection through the references kept in Garage and read the result from the cars,
 * panels and overlay. Call Build once per Garage and from within a scene build, since it appends
 * to the panel list.
 */
#pragma once
// A small garage for the tests: a stand of cars built from plain templates, one stats panel per
// car, the lock overlay and the play button.
#include <memory>
#include <string>
#include <vector>

#include "garage/CarLoad.h"
#include "garage/CarSelection.h"
#include "garage/Lock.h"
#include "garage/PlayButton.h"
#include "testing/Harness.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiCanvasGroup.h"
#include "platform/engine/UiImage.h"
#include "platform/engine/UiRect.h"
#include "platform/kit/PaintHolder.h"
#include "platform/kit/VehicleSound.h"

namespace GarageTest {

inline Engine::TemplatePtr CarTemplate(int index) {
    // The index is captured by value because the builder function runs later, after CarTemplate
    // has returned.
    return std::make_shared<Engine::Template>("Car" + std::to_string(index), [index](Engine::SceneObject& root) {
        root.SetTag("Player");
        auto& body = root.Add<Engine::MeshRenderer>(Engine::MakeMaterial("body", {0.9f, 0.1f, 0.1f, 1}));
        auto& load = root.Add<Ravelo::Menu::CarLoad>();
        load._index = index;
        load._carFrameRenderers.emplace_back(&body, -1);
        load._neon = &root.Add<Engine::Projector>();
        root.Add<Kit::VehicleSound>();
        auto& paint = root.Add<Kit::PaintHolder>();
        paint.carId = std::to_string(index);
        // The paint holder takes the body renderer's main material, so a colour read through it is
        // the body's colour.
        paint.paint = body.Main();
    });
}

inline std::vector<Ravelo::Menu::CarData> Catalogue(int cars) {
    std::vector<Ravelo::Menu::CarData> out;
    // Prices rise by 1000 per car: car 0 costs 1000, car 1 costs 2000 and car 3 costs 4000.
    for (int i = 0; i < cars; ++i) out.push_back({CarTemplate(i), 1000 * (i + 1)});
    return out;
}

struct Garage {
    Engine::Ref<Ravelo::Menu::CarSelection> selection;
    Engine::Ref<Engine::UiCanvasGroup> overlay;
    Engine::Ref<Ravelo::Menu::Lock> lock;
    Engine::Ref<Engine::SceneObject> play;
    std::vector<Engine::Ref<Engine::SceneObject>> stats;

    // The play button and the lock come first, so they listen before the stand announces.
    void Build(Engine::Scene& s, int cars) {
        auto& playObject = s.CreateObject("PlayButton");
        playObject.Add<Engine::UiRect>(Engine::Rect{1000, 40, 240, 90});
        playObject.Add<Engine::UiButton>();
        playObject.Add<Ravelo::Menu::PlayButton>();
        play = playObject;

        auto& lockObject = s.CreateObject("Lock");
        lockObject.Add<Engine::UiRect>(Engine::Rect{440, 200, 400, 300});
        lockObject.Add<Engine::UiImage>();
        overlay = lockObject.Add<Engine::UiCanvasGroup>();
        lock = lockObject.Add<Ravelo::Menu::Lock>();

        auto& stand = s.CreateObject("Stand");
        stand.GetTransform().SetPosition({0, 0, 3});
        for (int i = 0; i < cars; ++i) {
            auto& panel = s.CreateObject("Stats" + std::to_string(i));
            panel.Hide();
            stats.emplace_back(panel);
        }
        auto& sel = s.CreateObject("CarSelection").Add<Ravelo::Menu::CarSelection>();
        sel._carsTransform = stand.GetTransform();
        sel._carsData = Catalogue(cars);
        sel._carsStats = stats;
        selection = sel;
    }

    // Returns the index of the one car shown, -1 for none and -2 for more than one. With cars 0
    // and 1 shown the value goes from -1 to 0 to -2, and further cars keep it at -2.
    int ShownCar() const {
        int shown = -1;
        for (std::size_t i = 0; i < selection->Cars.size(); ++i)
            if (selection->Cars[i]->Owner().IsShown()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    int ShownStats() const {
        int shown = -1;
        for (std::size_t i = 0; i < stats.size(); ++i)
            if (stats[i]->IsShown()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    // Not the exact opposite of Unlocked: a half-faded overlay, or one whose alpha and touch
    // blocking disagree, satisfies neither.
    bool Locked() const { return overlay->alpha == 1 && overlay->blocksTouches; }
    bool Unlocked() const { return overlay->alpha == 0 && !overlay->blocksTouches; }
};

}  // namespace GarageTest
