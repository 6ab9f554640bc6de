/*
 * Judges one parking attempt. Obstacle hits arrive through Touch(), while OnFrame() runs the
 * clock, releases old contacts and times how long the car stands still in the bay. Both lead to
 * Finish() or Fail(), which move _outcome off Driving; their callers test for Driving first, so an
 * attempt ends once. The static geometry functions work on bare poses and ignore height.
 */
#include "platform/kit/ParkingLevel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Audio.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/kit/FailedWindow.h"
#include "platform/kit/FinishWindow.h"
#include "platform/kit/LevelResult.h"
#include "platform/kit/LevelWindows.h"
#include "platform/kit/PauseWindow.h"
#include "platform/kit/VehicleController.h"
#include "platform/kit/VehicleSound.h"
#include "platform/kit/Wallet.h"

namespace Kit {

bool ParkingLevel::FootprintInside(Engine::Vec3 boxPos, Engine::Quat boxRot, Engine::Vec2 boxSize,
                                   Engine::Vec3 areaPos, Engine::Quat areaRot, Engine::Vec2 areaSize) {
    // In the area's own frame the test is a plain comparison with its half sizes, and as a
    // rectangle is convex, four corners inside mean the whole box is. A 1.8 x 4.2 car centred and
    // straight in a 2.8 x 5.4 bay has 0.5 m to spare on each side and 0.6 m at each end.
    const Engine::Quat toArea = glm::inverse(areaRot);
    for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) {
            Engine::Vec3 corner = boxPos + boxRot * Engine::Vec3(sx * boxSize.x, 0, sz * boxSize.y);
            Engine::Vec3 local = toArea * (corner - areaPos);
            if (std::abs(local.x) > areaSize.x / 2 || std::abs(local.z) > areaSize.y / 2) return false;
        }
    return true;
}

bool ParkingLevel::FootprintsNear(Engine::Vec3 aPos, Engine::Quat aRot, Engine::Vec2 aSize, Engine::Vec3 bPos,
                                  Engine::Quat bRot, Engine::Vec2 bSize, float margin) {
    // Separating axes of two rectangles: their own x and z axes. Half of the margin widens each.
    const Engine::Vec2 center = Engine::Vec2(bPos.x, bPos.z) - Engine::Vec2(aPos.x, aPos.z);
    auto axes = [](Engine::Quat r) {
        Engine::Vec3 x = r * Engine::Vec3(1, 0, 0), z = r * Engine::Vec3(0, 0, 1);
        // A tilted box's axes get shorter when flattened to the ground, so they are brought back
        // to unit length for the projections below.
        return std::array<Engine::Vec2, 2>{glm::normalize(Engine::Vec2(x.x, x.z)), glm::normalize(Engine::Vec2(z.x, z.z))};
    };
    const auto a = axes(aRot), b = axes(bRot);
    const Engine::Vec2 ah = aSize / 2.f + margin / 2, bh = bSize / 2.f + margin / 2;
    for (const auto& axis : {a[0], a[1], b[0], b[1]}) {
        const float ra = ah.x * std::abs(glm::dot(a[0], axis)) + ah.y * std::abs(glm::dot(a[1], axis));
        const float rb = bh.x * std::abs(glm::dot(b[0], axis)) + bh.y * std::abs(glm::dot(b[1], axis));
        // One axis with a gap proves the boxes apart. With a margin of 0.15, two parallel boxes
        // 1.8 wide, side by side, count as near up to 1.95 between centres.
        if (std::abs(glm::dot(center, axis)) > ra + rb) return false;
    }
    return true;
}

int ParkingLevel::Stars() const { return _outcome == Outcome::Finished ? StarsFor(_touches) : 0; }
int ParkingLevel::Reward() const {
    // Multiplied as long long so a large reward can't overflow, then rounded down: 350 with two
    // stars pays 350 * 3 / 4 = 262. Unlike Stars(), this doesn't look at the outcome.
    const long long share = static_cast<long long>(std::max(reward, 0)) * (StarsFor(_touches) + 1) / 4;
    return static_cast<int>(share);
}

namespace {

float TurnOf(Facing facing, float turn) {
    return facing == Facing::Reverse ? 180.f : facing == Facing::Heading ? turn : 0.f;
}

// The heading of a direction on the ground, degrees (0 faces +z, 90 faces +x).
float HeadingOf(Engine::Vec3 d) { return glm::degrees(std::atan2(d.x, d.z)); }

}  // namespace

bool ParkingLevel::FacingAgrees(Engine::Quat carRot, Engine::Quat bayRot, Facing facing, float turn, float tolerance) {
    if (facing == Facing::Any) return true;
    const float nose = HeadingOf(carRot * Engine::Vec3(0, 0, 1));
    const float way = HeadingOf(bayRot * Engine::Vec3(0, 0, 1)) + TurnOf(facing, turn);
    // The remainder takes the short way round: a nose at 170 and a way of -170 are 20 degrees
    // apart, not 340.
    const float off = std::abs(std::remainder(nose - way, 360.f));
    return off <= tolerance;
}

bool ParkingLevel::CarFacesRight() const {
    if (!_car || !bay) return true;
    return FacingAgrees(_car->GetTransform().Rotation(), bay->GetTransform().Rotation(), facing, facingTurn,
                        facingTolerance);
}

std::string ParkingLevel::WayWanted() const {
    switch (facing) {
        case Facing::Any: return "";
        case Facing::Forward: return "Park forwards";
        case Facing::Reverse: return "Park in reverse";
        case Facing::Heading: break;
    }
    static const char* const Compass[] = {"north", "north-east", "east", "south-east",
                                          "south", "south-west", "west", "north-west"};
    const float bayHeading = bay ? HeadingOf(bay->GetTransform().Rotation() * Engine::Vec3(0, 0, 1)) : 0.f;
    // Adding 22.5 centres each 45-degree sector on its compass point, and adding 360 keeps
    // negative headings in range: -50 becomes 332.5, index 7, north-west.
    const float h = std::fmod(std::fmod(bayHeading + facingTurn, 360.f) + 360.f + 22.5f, 360.f);
    return std::string("Park facing ") + Compass[static_cast<int>(h / 45) % 8];
}

void ParkingLevel::OnStarted() { _timeLeft = seconds; }

void ParkingLevel::FindCar() {
    auto& scene = GetScene();
    if (auto* c = scene.FindFirst<VehicleController>()) {
        _car = c->Owner();
        // A car found only by its tag has no settings to read and keeps the default _carSize.
        _carSize = {c->settings.size.x, c->settings.size.z};
    } else if (auto* tagged = scene.FindByTag("Player")) {
        _car = tagged;
    }
}

bool ParkingLevel::CarInBay() const {
    if (!_car || !bay) return false;
    const auto& c = _car->GetTransform();
    const auto& b = bay->GetTransform();
    // On the bay's own floor: not a storey below or above it.
    if (std::abs(c.Position().y - b.Position().y) > BayFloorReach) return false;
    return FootprintInside(c.Position(), c.Rotation(), _carSize, b.Position(), b.Rotation(), baySize);
}

bool ParkingLevel::CarNear(const Engine::SceneObject& obstacle) const {
    auto* box = obstacle.Get<Engine::BoxCollider>();
    if (!_car || !box) return false;
    const auto& c = _car->GetTransform();
    const auto& o = obstacle.GetTransform();
    const Engine::Vec3 scale = o.LossyScale();
    // The collider's size is in the object's own units, so it is scaled to metres; its centre may
    // lie off the object's origin.
    return FootprintsNear(c.Position(), c.Rotation(), _carSize, o.TransformPoint(box->center), o.Rotation(),
                          {box->size.x * scale.x, box->size.z * scale.z}, touchClearance);
}

bool ParkingLevel::Touch(const Engine::SceneObject& obstacle) {
    if (_outcome != Outcome::Driving || _held) return false;
    const double now = Engine::Time::Now();
    // Contacts are told apart by the obstacle's address, one entry for each obstacle touched.
    auto it = std::find_if(_contacts.begin(), _contacts.end(), [&](const Contact& c) { return c.obstacle.Get() == &obstacle; });
    if (it == _contacts.end()) {
        _contacts.push_back({Engine::Ref<const Engine::SceneObject>(&obstacle), now});
    } else {
        it->nearAt = now;
        // Not released yet, so this is still the same touch; the fresh nearAt puts its release off
        // further.
        if (!it->released) return false;
        it->released = false;
    }
    // With maxTouches 3 the fourth touch fails the level.
    if (++_touches > maxTouches) Fail(FailCause::Touches);
    return true;
}

void ParkingLevel::FailOutOfBounds() {
    if (_outcome == Outcome::Driving) Fail(FailCause::OutOfBounds);
}

void ParkingLevel::Hold(bool on) {
    _held = on;
    if (!_car) FindCar();
    if (!_car) return;
    if (auto* c = _car->Get<VehicleController>()) c->held = on;
    if (auto* sound = _car->GetInTree<VehicleSound>()) sound->Hold(on);
    // The car stood still while held: its speed is measured afresh.
    _haveLastPos = false;
}

void ParkingLevel::OnFrame() {
    if (_outcome != Outcome::Driving || _held) return;
    const float dt = Engine::Time::Delta();
    // The speed below is divided by dt, so a frame without game time is skipped.
    if (dt <= 0) return;

    _timeLeft -= dt;
    // The clock is judged before the bay, so a car that would have parked on the very frame time
    // runs out still fails.
    if (_timeLeft <= 0) {
        _timeLeft = 0;
        Fail(_stoodFacingWrong ? FailCause::Facing : FailCause::Clock);
        return;
    }

    if (!_car) {
        FindCar();
        _haveLastPos = false;
        if (!_car) return;
    }
    for (auto& contact : _contacts) {
        if (!contact.obstacle || contact.released) continue;
        // Only a gap longer than touchGapSeconds without closeness releases a contact; each near
        // frame starts the wait again.
        if (CarNear(*contact.obstacle)) contact.nearAt = Engine::Time::Now();
        else if (Engine::Time::Now() - contact.nearAt > touchGapSeconds) contact.released = true;
    }

    const Engine::Vec3 pos = _car->GetTransform().Position();
    // Without an earlier position the speed counts as 0, so that frame can already add to
    // _stillFor.
    const float speed = _haveLastPos ? glm::length(pos - _lastCarPos) / dt : 0.f;
    _lastCarPos = pos;
    _haveLastPos = true;
    // Cleared each frame and set again below while the car stands wrongly, whereas
    // _stoodFacingWrong stays set for the rest of the attempt and decides the cause when time runs
    // out.
    _standsFacingWrong = false;
    if (speed < stillSpeed && CarInBay()) {
        _stillFor += dt;
        if (_stillFor < stillSeconds) return;
        // Standing the wrong way round is no finish: the player may drive out and in again.
        if (CarFacesRight()) Finish();
        else _stoodFacingWrong = _standsFacingWrong = true;
    } else {
        // Moving or leaving the bay starts the wait over: the still time must be unbroken.
        _stillFor = 0;
    }
}

void ParkingLevel::Pause() {
    if (_outcome != Outcome::Driving) return;
    // The window is looked up by name on first need and then kept; without one, nothing opens.
    if (!pauseWindow)
        if (auto* w = FindLevelWindows(GetScene()).pause) pauseWindow = w->Get<PauseWindow>();
    if (pauseWindow && !pauseWindow->IsOpen()) pauseWindow->Open();
}

void ParkingLevel::EndControl() {
    if (_car)
        if (auto* c = _car->Get<VehicleController>()) c->canControl = false;
}

void ParkingLevel::Finish() {
    // Set before anything else, because Stars() gives 0 until the outcome is Finished.
    _outcome = Outcome::Finished;
    EndControl();
    Engine::AudioSource::PlayOnceAt("finish", bay ? bay->GetTransform().Position() : Engine::Vec3(0));
    const int n = Play().Level();
    // Splits the time left for the record: 83.5 seconds become 1 minute and 23.5 seconds.
    const float minutes = std::floor(_timeLeft / 60);
    RecordFinish(n, _touches, minutes, _timeLeft - minutes * 60);
    Wallet::Add(Reward());
    if (!finishWindow)
        if (auto* w = FindLevelWindows(GetScene()).finish) finishWindow = w->Get<FinishWindow>();
    if (finishWindow) finishWindow->Present(Stars(), _touches, _timeLeft, Reward());
}

void ParkingLevel::Fail(FailCause cause) {
    // Leaving Driving first makes later touches and frames return early. Unlike Finish(), nothing
    // is recorded or paid here.
    _outcome = Outcome::Failed;
    _cause = cause;
    EndControl();
    Engine::AudioSource::PlayOnceAt("fail", Engine::Vec3(0));
    if (!failedWindow)
        if (auto* w = FindLevelWindows(GetScene()).failed) failedWindow = w->Get<FailedWindow>();
    if (failedWindow) failedWindow->Present(_touches, cause, WayWanted());
}

}  // namespace Kit
