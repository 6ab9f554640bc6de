#pragma once
// Vectors, rotations and colours of the engine. World axes: +x right, +y up, +z forward.
// Angles in the API are degrees; a turn about the up axis by a maps (x, y, z) to
// (x cos a + z sin a, y, -x sin a + z cos a), so a positive heading turns forward towards +x.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <limits>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// a + b held to the 32-bit range: stored counters saturate instead of wrapping.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Right{1, 0, 0};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Red{1, 0, 0, 1};

// Hue, saturation and value, each 0..1.
struct Hsv {
    float h = 0, s = 0, v = 0;
};
Hsv ToHsv(const Color& c);

// A rectangle of the 1280x720 reference canvas: x, y of the lower-left corner, y up.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w / 2, y + h / 2}; }
};

inline constexpr float CanvasWidth = 1280;
inline constexpr float CanvasHeight = 720;

// Rotation from Euler angles in degrees, applied z first, then x, then y (heading last).
Quat FromEuler(Vec3 degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& q);
// Turns v about the world up axis by a heading in degrees.
Vec3 TurnAboutUp(Vec3 v, float degrees);
// Rotation whose forward axis points along dir, keeping up as close to upUp as it can.
Quat LookRotation(Vec3 dir, Vec3 up = Up);
// a mod 360 into [0, 360).
float WrapDegrees(float a);
float Clamp01(float v);
float Lerp(float a, float b, float t);

}  // namespace Engine
