#include "garage/ColorPicker.h"

#include "platform/engine/Scene.h"
#include "platform/kit/PaintHolder.h"
#include "state/PrefKeys.h"

namespace Ravelo::Menu {

void ColorPicker::SetColor(int id) {
    namespace K = Ravelo::State;
    K::Write(K::CarColor, K::Read(K::CarID), id);
    // With no car to paint, or an id outside the palette, the choice is stored all the same.
    if (id < 0 || static_cast<std::size_t>(id) >= Colors.size()) return;
    Engine::SceneObject* car = GetScene().FindByTag("Player");
    Kit::PaintHolder* holder = car ? car->GetInTree<Kit::PaintHolder>() : nullptr;
    if (holder && holder->paint) holder->paint->mainColor = Colors[static_cast<std::size_t>(id)];
}

}  // namespace Ravelo::Menu
