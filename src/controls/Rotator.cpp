#include "controls/Rotator.h"

#include "platform/engine/Time.h"

void Rotator::OnFrame() {
    if (target) target->Rotate(dir * speed * Engine::Time::Delta());
}
