#pragma once
// Holds a reference to an object's mesh for the scenes that need its size; no behaviour.
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Ravelo::Controls {

class MeshSize : public Engine::Component {
public:
    Engine::Ref<Engine::MeshHolder> meshFilter;
};

}  // namespace Ravelo::Controls
