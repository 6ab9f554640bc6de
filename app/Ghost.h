#pragma once
// The ghost car: the player's best run of a career level, driven beside them by its recorded
// track, translucent and colliding with nothing. The settings screen turns it off
// (Kit::SettingsScreen::GhostCar).
#include <vector>

#include "ReplayFile.h"
#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"

namespace App {

// Moves its object along the track: the pose of the recorded car at the same game time of the
// attempt (a pause or an advert holds both), between two kept poses a straight blend. Hidden
// where the recorded run had no car and once the track is over.
class GhostCar final : public Engine::Component {
public:
    std::vector<GhostPose> track;
    std::vector<double> times;  // game seconds from the attempt's start to each kept pose
    double startNow = 0;        // the game clock when this attempt started
    // The pose at a game time of the attempt; false where the recorded run had no car or was over.
    bool PoseAt(double seconds, Engine::Vec3& position, Engine::Quat& rotation) const;

protected:
    void OnFrame() override;
};

// Makes the ghost in the scene: a copy of the look of the car (its meshes, without colliders,
// bodies or behaviour) in a translucent paint, driven by the track. Null when it has no car.
GhostCar* MakeGhost(Engine::Scene& scene, const Recording& best, double startNow);
// Game seconds from a recording's start to each pose of its track.
std::vector<double> TrackTimes(const Recording& recording);

}  // namespace App
