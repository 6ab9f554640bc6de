#pragma once
// A light of its own (a street lamp, a car's headlight): it lights what lies within its reach,
// all round or, as a spot, in a cone along its object's forward axis. By day the sun outshines
// it; the renderer lights with lamps in the share of the dark that the camera's daylight leaves.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Engine {

class Lamp final : public Component {
public:
    Lamp() { _callsFrame = false; }
    Color color{1, 0.9f, 0.7f, 1};
    float intensity = 1;
    float range = 12;  // metres: its light falls to nothing there
    // A spot's half angle, degrees; 0 lights all round.
    float spotAngle = 0;
};

}  // namespace Engine
