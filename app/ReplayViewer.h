#pragma once
// A recording played under a viewer's hand: paused, slower or faster than recorded, moved to any
// frame, seen from another camera. Whatever the speed, each recorded frame is played once and in
// order, with its recorded clocks, so the run is the recorded one; a move back plays the run
// again from its start as fast as the machine goes (a minute of play takes a fraction of a
// second), so the car stands at a frame exactly as it stood when that frame was first reached.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "Replay.h"
#include "ReplayFile.h"
#include "content/Content.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/Runtime.h"
#include "view/ReplayBar.h"

namespace App {

class ReplayViewer {
public:
    // Sets up the run (a store of its own in memory, the recorded state) and starts its first
    // scene. The recording must have passed CheckReplay and outlive the viewer.
    ReplayViewer(const Recording& recording, const Ravelo::Content& content);
    ~ReplayViewer();
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    Engine::Runtime& Runtime() { return *_runtime; }
    const Recording& Recorded() const { return _rec; }

    std::size_t Frame() const;  // frames played so far
    // The frames it shows: the recording's, but the last of an attempt that left its scene (the
    // player went on to the next level or the garage) once that is seen, where watched.
    std::size_t Frames() const { return _rec.frames.size() - (_leaves ? 1 : 0); }
    bool AtEnd() const { return Frame() >= Frames(); }
    // Recorded real seconds from the start to the end of the first `frames` frames.
    double SecondsAt(std::size_t frames) const;
    // How many frames had been played when the recording stood at that second.
    std::size_t FrameAt(double seconds) const;

    // Watched in the window: an attempt's replay ends on the attempt's own scene (the frame that
    // left it is played, for the report, and the picture goes back to the frame before).
    bool stopBeforeLeaving = false;
    bool paused = false;
    int speed = View::ReplayNormalSpeed;  // an index into View::ReplaySpeeds

    // Plays the frames that fall due in dt real seconds at the speed (none while paused or at the
    // end). The last of them draws through `draw` (the window's picture); the others are not drawn.
    // Returns how many it played.
    int Advance(double dt, const std::function<void()>& draw = {});
    // Moves to the end of that many frames (at most the recording's), undrawn.
    void Seek(std::size_t frames);
    void SeekSeconds(double seconds) { Seek(FrameAt(seconds)); }
    // Shows the scene's next car camera (the replay's own choice; the recorded run's camera key
    // still steps its cameras). False when the scene has none.
    bool NextCamera();
    bool HasCameras() const;

    // What the replay saw so far, as a play of the whole file reports it.
    ReplayResult Result() const;

private:
    void Restart();
    void PlayFrame(bool drawn, const std::function<void()>& draw);
    void ShowChosenCamera();
    void StayInTheAttempt();

    const Recording& _rec;
    const Ravelo::Content& _content;
    std::vector<double> _ends;  // recorded seconds at the end of each frame
    std::unique_ptr<Engine::PreferenceStore> _store;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<Replayer> _replayer;
    double _due = 0;   // real seconds played at the speed but not yet spent on a frame
    int _camera = -1;  // the camera the viewer chose, while they have chosen one
    int _startGeneration = 0;  // the runtime's scene when the run started
    bool _leaves = false;      // an attempt whose last frame left its scene, once seen
    std::unique_ptr<ReplayResult> _whole;  // what the whole of such an attempt played to
};

// The viewer's keys and pointer in the window. Keys: Space or the pause key pauses and plays
// (from the start, at the end); Left and Right step a frame (and pause), held a while they step
// every picture, with Shift a second;
// Up and Down change the speed; Home and End go to the start and the end; the camera key shows
// the next camera; Q leaves. The pointer presses the bar's controls and drags its timeline.
class ReplayControls {
public:
    explicit ReplayControls(ReplayViewer& viewer) : _viewer(viewer) {}
    // Reads this frame's keys and pointer (it latches the input, before the replay imposes the
    // recorded input on the frames it plays) and acts on them; dt: the real seconds since the last.
    void Take(double dt = 0);
    static constexpr double RepeatAfter = 0.4;  // seconds an arrow is held before it repeats
    bool leave = false;     // the viewer asked to leave
    bool dragging = false;  // the timeline is held: the picture stays where it points

private:
    void TogglePause();
    void Step(int way, bool shift);
    void Pointer();
    ReplayViewer& _viewer;
    double _held = 0;  // how long an arrow has been held
};

// Plays the viewer's run in the window with its controls, until the viewer leaves or closes the
// window. `afterFrame` runs after each frame is shown (a test's steps: the window events a
// player would make). Returns the window's status.
int WatchInWindow(ReplayViewer& viewer, const std::function<void()>& afterFrame = {});

}  // namespace App
