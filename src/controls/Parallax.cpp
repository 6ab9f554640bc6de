/*
 * Works out the texture's sideways offset afresh from the clock each frame instead of adding small
 * steps, so no rounding error builds up.
 */
#include "controls/Parallax.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiImage.h"

namespace Ravelo::Controls {

void Parallax::OnCreated() { _image = Owner().Get<Engine::UiImage>(); }

void Parallax::OnFrame() {
    offset.x = start + static_cast<float>(Engine::Time::Now()) * speed;
    if (auto* image = _image.Get()) image->textureOffset = offset;
}

}  // namespace Ravelo::Controls
