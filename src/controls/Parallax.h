#pragma once
// A background image whose texture scrolls sideways with game time.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/UiImage.h"

namespace Ravelo::Controls {

class Parallax : public Engine::Component {
public:
    float speed = 0.5f;       // texture widths per second
    float start = 0;          // initial offset, texture widths
    Engine::Vec2 offset{0};   // only x changes

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    Engine::Ref<Engine::UiImage> _image;  // the image on the same object
};

}  // namespace Ravelo::Controls
