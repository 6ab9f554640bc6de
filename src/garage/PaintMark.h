#pragma once
// The mark on the paint canvas around the colour the shown car wears: its stored colour id, or,
// before any is stored, the palette's colour that matches the car's own body colour (none when
// no colour matches or the stored id is outside the palette). It moves when the car switches and
// after every swatch's tap.
#include <vector>

#include "garage/CarData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace Ravelo::Menu {

class PaintMark : public Engine::Component {
public:
    // Set by the scene: one mark per swatch, by colour id, the palette and each car's own body
    // colour, by car index.
    std::vector<Engine::Ref<Engine::SceneObject>> _marks;
    std::vector<Engine::Color> _palette;
    std::vector<Engine::Color> _bodyColors;

    // The colour id marked now; -1 for none.
    int CurrentColor() const;
    void Refresh();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void CarSwitched(const CarData&) { Refresh(); }
};

}  // namespace Ravelo::Menu
