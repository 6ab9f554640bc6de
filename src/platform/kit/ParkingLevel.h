#pragma once
// The parking-level manager: one per level object, running while its level is shown. It counts
// the car's touches with the level's obstacles, runs the level's count-down clock (game time),
// and decides the outcome: parked when the car's footprint lies inside the bay and the car has
// stood still for a moment; failed at the touch after maxTouches or when the clock runs out.
// A finish records the result keys (LevelResult.h) and pays the reward; either outcome takes the
// control away from the car and shows the kit's finish or failed window. Pause() opens the pause
// window while driving (the play scene pauses through its own leave window instead, which the
// window's Escape key opens).
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/LevelSet.h"

namespace Kit {

class FinishWindow;
class FailedWindow;
class PauseWindow;
// Why an attempt failed. Facing: the clock ran out on a car that stood in the bay the wrong
// way round.
enum class FailCause { Touches, Clock, OutOfBounds, Facing };

class ParkingLevel final : public Engine::Component {
public:
    enum class Outcome { Driving, Finished, Failed };

    float seconds = 60;                    // the clock at the start
    Engine::Ref<Engine::SceneObject> bay;  // its transform gives the bay's centre and heading
    Engine::Vec2 baySize{2.8f, 5.4f};      // width, length, metres
    int maxTouches = 3;                    // the touch after these fails the level
    float stillSpeed = 0.2f;               // metres per second
    float stillSeconds = 0.5f;             // standing still this long in the bay parks the car
    // A new contact with an obstacle counts as a touch only when the car has kept clear of it
    // (farther than touchClearance, metres) for touchGapSeconds: pressing on or scraping along
    // a wall, whose contact flickers, stays one touch.
    float touchClearance = 0.15f;
    float touchGapSeconds = 0.25f;
    Facing facing = Facing::Any;
    // Facing::Heading: the nose's heading wanted, less the bay's, degrees.
    float facingTurn = 0;
    // How far the nose may stand off the way wanted, degrees.
    float facingTolerance = 30;
    // Dollars a finish with three stars pays; fewer stars pay their share, (stars + 1) / 4.
    int reward = 350;
    // The windows; when empty they are found by name in the scene (LevelWindows.h).
    Engine::Ref<FinishWindow> finishWindow;
    Engine::Ref<FailedWindow> failedWindow;
    Engine::Ref<PauseWindow> pauseWindow;

    // Opens the kit's pause window, while the car is driving.
    void Pause();
    // A hit of the car on an obstacle of this level; true when it counted as a new touch.
    bool Touch(const Engine::SceneObject& obstacle);
    // The car left the level's ground (fell into a death zone): the attempt fails, while driving.
    void FailOutOfBounds();
    // A pause without the time scale: while held the clock stands still, no touch counts and
    // the car is held (brakes on, no input, engine silent). Letting go resumes where it was.
    void Hold(bool on);
    bool IsHeld() const { return _held; }

    Outcome State() const { return _outcome; }
    int Touches() const { return _touches; }
    // Why the attempt failed, once it has.
    FailCause Cause() const { return _cause; }
    float TimeLeft() const { return _timeLeft; }
    int Stars() const;
    int Reward() const;
    // Whether the car's footprint lies inside the bay now, whichever way it faces, on the bay's
    // floor (its root within BayFloorReach metres of the bay's height).
    bool CarInBay() const;
    static constexpr float BayFloorReach = 1.5f;
    // Whether the car faces the bay as the level wants (always, for Facing::Any).
    bool CarFacesRight() const;
    // Whether the car has stood still in the bay facing the wrong way during this attempt, and
    // whether it stands so now.
    bool StoodFacingWrong() const { return _stoodFacingWrong; }
    bool StandsFacingWrong() const { return _standsFacingWrong; }
    // A car's nose, a bay's heading and the facing wanted (with its turn for Facing::Heading):
    // whether they agree within the tolerance, degrees.
    static bool FacingAgrees(Engine::Quat carRot, Engine::Quat bayRot, Facing facing, float turn = 0,
                             float tolerance = 30);
    // The way the level wants the car to stand, as the HUD and the failed window say it: "Park in
    // reverse", "Park facing north-east" (the world's +z is north); empty for Facing::Any.
    std::string WayWanted() const;

    // On the ground plane: a box of size (width, length) at a pose lies inside a rectangle at
    // another pose; two such boxes come closer than a margin.
    static bool FootprintInside(Engine::Vec3 boxPos, Engine::Quat boxRot, Engine::Vec2 boxSize,
                                Engine::Vec3 areaPos, Engine::Quat areaRot, Engine::Vec2 areaSize);
    static bool FootprintsNear(Engine::Vec3 aPos, Engine::Quat aRot, Engine::Vec2 aSize, Engine::Vec3 bPos,
                               Engine::Quat bRot, Engine::Vec2 bSize, float margin);

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    void FindCar();
    void Finish();
    void Fail(FailCause cause);
    void EndControl();
    // Whether the car is within touchClearance of the obstacle's box (or, for an obstacle
    // without a box collider, whether it touched it this frame).
    bool CarNear(const Engine::SceneObject& obstacle) const;

    struct Contact {
        Engine::Ref<const Engine::SceneObject> obstacle;
        double nearAt;          // game time the car was last close to it
        bool released = false;  // it has kept clear since: the next contact is a new touch
    };
    std::vector<Contact> _contacts;
    Engine::Ref<Engine::SceneObject> _car;
    Engine::Vec2 _carSize{1.8f, 4.2f};
    Engine::Vec3 _lastCarPos{0};
    bool _haveLastPos = false;
    float _stillFor = 0;
    float _timeLeft = 0;
    int _touches = 0;
    bool _held = false;
    bool _stoodFacingWrong = false, _standsFacingWrong = false;
    Outcome _outcome = Outcome::Driving;
    FailCause _cause = FailCause::Touches;
};

}  // namespace Kit
