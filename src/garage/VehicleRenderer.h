#pragma once
// Which renderer and material slot of a car carry one of its colours.
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"

namespace Ravelo::Menu {

class VehicleRenderer {
public:
    VehicleRenderer() = default;
    VehicleRenderer(Engine::MeshRenderer* render, int meshIndex) : _render(render), _meshIndex(meshIndex) {}

    Engine::MeshRenderer* Render() const { return _render.Get(); }
    // -1 stands for slot 0.
    int MeshIndex() const { return _meshIndex; }

private:
    Engine::Ref<Engine::MeshRenderer> _render;
    int _meshIndex = -1;
};

}  // namespace Ravelo::Menu
