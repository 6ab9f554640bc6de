#include "platform/engine/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
constexpr float DegToRad = 3.14159265358979f / 180.f;
constexpr float RadToDeg = 180.f / 3.14159265358979f;
}  // namespace

Hsv ToHsv(const Color& c) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    // Black has no maximum to divide by, so its saturation is 0; greys keep hue 0.
    Hsv out{0, mx == 0 ? 0 : d / mx, mx};
    if (d > 0) {
        float h;
        // Adding 6 keeps the hue positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, then 5.5 / 6 = 0.917.
        if (mx == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
        else if (mx == c.g) h = (c.b - c.r) / d + 2;
        else h = (c.r - c.g) / d + 4;
        out.h = h / 6;
    }
    return out;
}

Quat FromEuler(Vec3 deg) {
    // A turn about the up axis alone (a coin spinning, a car steering) needs one sine, not three.
    if (deg.x == 0 && deg.z == 0) return glm::angleAxis(deg.y * DegToRad, Up);
    Quat qy = glm::angleAxis(deg.y * DegToRad, Up);
    Quat qx = glm::angleAxis(deg.x * DegToRad, Right);
    Quat qz = glm::angleAxis(deg.z * DegToRad, Forward);
    return qy * qx * qz;
}

float WrapDegrees(float a) {
    float r = std::fmod(a, 360.f);
    if (r < 0) r += 360.f;
    // A tiny negative such as -0.000001 rounds to exactly 360 after the addition above; this
    // brings it back to 0.
    if (r >= 360.f) r -= 360.f;
    return r;
}

Vec3 ToEuler(const Quat& q) {
    // Inverse of FromEuler: R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; with R = Ry Rx Rz, row 1 col 2 = -sin(x).
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Within about a quarter degree of vertical, both atan2 calls would get arguments near zero
    // and lose their precision.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {WrapDegrees(x * RadToDeg), WrapDegrees(y * RadToDeg), WrapDegrees(z * RadToDeg)};
}

Vec3 TurnAboutUp(Vec3 v, float degrees) {
    float a = degrees * DegToRad;
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

Quat LookRotation(Vec3 dir, Vec3 up) {
    if (glm::length(dir) < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(dir);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, -1), f);  // looking straight up or down
    // Reached when up and dir both lie along z, which makes the second cross product vanish too.
    if (glm::length(r) < 1e-6f) r = Right;
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Never extrapolates: Lerp(10, 20, 1.5) is 20.
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace Engine
