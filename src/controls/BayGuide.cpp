#include "controls/BayGuide.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace Ravelo::Controls {

using Engine::Vec2;
using Engine::Vec3;

bool BayGuide::Project(const Engine::Camera& camera, float aspect, Vec3 point, Vec2& out) {
    const auto& t = camera.GetTransform();
    const Vec3 eye = t.Position();
    // The world is left-handed (+z forward, +x right), as the renderer draws it.
    const glm::mat4 view = glm::lookAtLH(eye, eye + t.Forward(), t.UpAxis());
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearPlane, camera.farPlane);
    const glm::vec4 clip = projection * view * glm::vec4(point, 1);
    if (clip.w > 1e-4f) {
        out = Vec2(clip.x, clip.y) / clip.w;
        return true;
    }
    // Behind the camera: off the screen on the side it lies on (a bay behind and to the right
    // is reached by turning right), straight behind at the bottom.
    const Vec2 side(clip.x, clip.y);
    const float len = glm::length(side);
    out = len > 1e-6f ? side / len * 2.0f : Vec2(0, -2);
    return false;
}

void BayGuide::Hide() {
    if (_arrow) _arrow->Hide();
    for (auto& r : _rim)
        if (r) r->Hide();
}

void BayGuide::OnStarted() { Hide(); }

Engine::Camera* BayGuide::DrawingCamera() const {
    Engine::Camera* best = nullptr;
    for (auto* c : GetScene().FindAll<Engine::Camera>())
        if (c->IsEnabled() && c->FullScreen() && (!best || c->depth > best->depth)) best = c;
    return best;
}

void BayGuide::OnFrame() {
    // The career shows its level after the scene has started; free drive has none.
    Kit::ParkingLevel* level = GetScene().FindFirst<Kit::ParkingLevel>();
    if (!level) {
        Hide();
        return;
    }
    Engine::Camera* camera = DrawingCamera();
    if (!level || !level->bay || !camera || level->State() != Kit::ParkingLevel::Outcome::Driving) {
        Hide();
        return;
    }
    const Vec2 screen = Engine::Input::ScreenSize();
    const float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : Engine::CanvasWidth / Engine::CanvasHeight;
    Vec2 ndc;
    const bool ahead = Project(*camera, aspect, level->bay->GetTransform().Position() + Vec3(0, _aboveBay, 0), ndc);
    _onScreen = ahead && std::abs(ndc.x) <= 1 && std::abs(ndc.y) <= 1;
    // On the canvas the screen is wider than tall: the direction follows the canvas's shape.
    const Vec2 half(Engine::CanvasWidth / 2, Engine::CanvasHeight / 2);
    Vec2 d = ndc * half;
    _direction = glm::length(d) > 1e-4f ? glm::normalize(d) : Vec2(0, 1);
    if (!_arrow) return;
    if (_onScreen) {
        Hide();
        return;
    }
    // Along the direction to the first edge of the free part of the screen, the arrow wholly
    // inside it.
    const float a = _arrowSize / 2;
    const float right = Engine::CanvasWidth - _margin - a - half.x, left = half.x - _margin - a;
    const float up = Engine::CanvasHeight - _clearTop - a - half.y, down = half.y - _clearBottom - a;
    const float toSide = _direction.x > 1e-4f ? right / _direction.x : _direction.x < -1e-4f ? left / -_direction.x : 1e9f;
    const float toTop = _direction.y > 1e-4f ? up / _direction.y : _direction.y < -1e-4f ? down / -_direction.y : 1e9f;
    const bool sideEdge = toSide < toTop;
    const Vec2 at = half + _direction * std::min(toSide, toTop);
    const char* sprite = sideEdge ? (_direction.x < 0 ? "arrow-left" : "arrow-right")
                                  : (_direction.y < 0 ? "arrow-down" : "arrow-up");
    auto place = [&](Engine::SceneObject& o, Vec2 centre) {
        if (auto* r = o.Get<Engine::UiRect>())
            r->rect = {centre.x - _arrowSize / 2, centre.y - _arrowSize / 2, _arrowSize, _arrowSize};
        if (auto* image = o.Get<Engine::UiImage>()) image->sprite = sprite;
        o.Show();
    };
    // The rim: copies of the arrow moved out round it, evenly, so an outline shows on every side.
    for (std::size_t i = 0; i < _rim.size(); ++i) {
        if (!_rim[i]) continue;
        const float turn = 6.2831853f * static_cast<float>(i) / static_cast<float>(_rim.size());
        place(*_rim[i], at + _rimWidth * Vec2(std::cos(turn), std::sin(turn)));
    }
    place(*_arrow, at);
}

}  // namespace Ravelo::Controls
