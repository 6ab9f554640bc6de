#pragma once
// A background image whose texture scrolls sideways with game time.
#include "platform/engine/Math.h"
#include "platform/engine/Component.h"

class Parallax : public Engine::Component {
public:
    float speed = 0.5f;       // texture widths per second
    float start = 0;          // initial offset, texture widths
    Engine::Vec2 offset{0};   // only x changes

protected:
    void OnFrame() override;
};
