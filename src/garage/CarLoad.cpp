/*
 * When a car starts, its body, glass and neon colours are read from its materials and written to
 * the store as hue, saturation and value under the car's index. The index must therefore be set
 * before the start. A part with no renderer or material is skipped, and its keys are left as they
 * were.
 */
#include "garage/CarLoad.h"

#include "state/PrefKeys.h"

namespace Ravelo::Menu {

namespace {

using Ravelo::State::IndexedKey;

void WriteHsv(const Engine::Color& c, int index, const IndexedKey<float>& h, const IndexedKey<float>& s,
              const IndexedKey<float>& v) {
    Engine::Hsv hsv = Engine::ToHsv(c);
    Ravelo::State::Write(h, index, hsv.h);
    Ravelo::State::Write(s, index, hsv.s);
    Ravelo::State::Write(v, index, hsv.v);
}

// A mesh index of -1 stands for slot 0. An index past the end gives null: with two materials,
// index 2 finds nothing.
const Engine::Material* SlotMaterial(const VehicleRenderer& r) {
    const Engine::MeshRenderer* render = r.Render();
    if (!render) return nullptr;
    std::size_t slot = r.MeshIndex() == -1 ? 0 : static_cast<std::size_t>(r.MeshIndex());
    return slot < render->materials.size() ? render->materials[slot].get() : nullptr;
}

}  // namespace

void CarLoad::OnStarted() {
    namespace K = Ravelo::State;
    if (!_carFrameRenderers.empty())
        if (auto* m = SlotMaterial(_carFrameRenderers.front()))
            WriteHsv(m->mainColor, _index, K::BodyHue, K::BodySaturation, K::BodyValue);
    if (!_mirrorRenderers.empty())
        if (auto* m = SlotMaterial(_mirrorRenderers.front()))
            WriteHsv(m->mainColor, _index, K::GlassHue, K::GlassSaturation, K::GlassValue);
    if (_neon && _neon->material) WriteHsv(_neon->material->mainColor, _index, K::NeonHue, K::NeonSaturation, K::NeonValue);
}

}  // namespace Ravelo::Menu
