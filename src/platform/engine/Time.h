#pragma once
// The engine's two clocks. Game time is scaled by the time scale (0 stands still); real time is
// not. Headless runs step both by 1/60 s a frame; the window steps real time by the monotonic
// clock and game time by real time times the scale. Tests may step the two independently.
#include <cstdint>

namespace Engine {

class Time {
public:
    static constexpr double FixedStep = 1.0 / 60.0;
    // The most game time the physics catches up in one frame (20 fixed steps): beyond it a long
    // frame, or a high time scale, drops the rest and the physics falls behind the game clock
    // instead of stalling the frame for ever.
    static constexpr double MaxPhysicsFrame = 1.0 / 3.0;
    // The highest time scale: a headless 1/60 s frame at this scale is exactly MaxPhysicsFrame.
    static constexpr float MaxScale = 20;

    // Scaled game time since the runtime started, seconds, and this frame's share of it.
    static double Now() { return _now; }
    static float Delta() { return _delta; }
    // This frame's share of game time in full precision (the physics sums it).
    static double GameAdvance() { return _advance; }
    // Unscaled real time since the runtime started, seconds, and this frame's share of it.
    static double RealNow() { return _realNow; }
    static float RealDelta() { return _realDelta; }
    static float Scale() { return _scale; }
    // Held to 0..MaxScale; NaN stands still.
    static void SetScale(float s) { _scale = s > 0 ? (s < MaxScale ? s : MaxScale) : 0; }
    // Frames begun so far (the first frame is 1).
    static std::uint64_t Frame() { return _frame; }
    // Which step of the frame is running (1..9; 0 between frames).
    static int Stage() { return _stage; }

    // Runtime side: begins a frame with the given advances of the two clocks.
    static void BeginFrame(double realDelta, double gameDelta);
    static void SetStage(int s) { _stage = s; }
    static void Reset();
    // The clocks as they stand. A run of frames on the side, in the middle of the game's frame
    // (a car driven in a world of its own to measure it), saves them, steps its own frames and
    // puts them back: the game's clocks have not moved.
    struct Clocks {
        double now, realNow, advance;
        float delta, realDelta;
        std::uint64_t frame;
        int stage;
    };
    static Clocks Save() { return {_now, _realNow, _advance, _delta, _realDelta, _frame, _stage}; }
    static void Put(const Clocks& c) {
        _now = c.now, _realNow = c.realNow, _advance = c.advance;
        _delta = c.delta, _realDelta = c.realDelta;
        _frame = c.frame, _stage = c.stage;
    }
    // Sets both clocks and the frame count between frames (a replay that starts in mid-run).
    static void Restore(double now, double realNow, std::uint64_t frame) {
        _now = now, _realNow = realNow, _frame = frame;
    }

private:
    static inline double _now = 0, _realNow = 0, _advance = 0;
    static inline float _delta = 0, _realDelta = 0, _scale = 1;
    static inline std::uint64_t _frame = 0;
    static inline int _stage = 0;
};

}  // namespace Engine
