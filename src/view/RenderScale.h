#pragma once
// The share of the window's width and height the 3D picture is drawn at. A renderer on the
// processor pays for every pixel: while frames take longer than their budget the picture is drawn
// a step smaller and scaled up under the UI, which stays sharp; once there is room again for the
// next step up it grows back. A step down that leaves the frames about as slow as before (they
// wait on the game's thread, not on pixels) is taken back, and no smaller size is tried for Hold
// windows or until a restart (what a frame costs changes as the view does). Frames that wait on
// the game's thread do not grow much with the size either, so a size that has stayed well within
// the budget for Hold windows tries the next size up; when that runs over, it steps back and waits
// twice as long before the next try. A fixed share holds whatever the frames take (tests,
// screenshots).
#include <cstddef>
#include <vector>

namespace View {

class RenderScale {
public:
    // The sizes it moves between, largest first.
    // The first step is the largest: below full size the picture costs a pass of its own to
    // scale up, which a smaller step would not win back.
    static constexpr float Steps[] = {1.f, 0.75f, 0.625f, 0.5f};
    static constexpr std::size_t StepCount = sizeof(Steps) / sizeof(Steps[0]);
    // Frames a decision looks at, and those left out after a restart (a new scene's first frames
    // load and build, and say nothing of the frames to come).
    static constexpr int Window = 30;
    static constexpr int Settle = 10;
    // A step down when the middle frame of a window takes longer than Over budgets; a step up
    // when it takes less than Under of it: the next size up costs up to 1.78 times as much in
    // pixels, and most frames are not all pixels, so it fits the budget again rather than
    // stepping straight back down.
    static constexpr double Over = 1.05, Under = 0.64;
    // A step down must bring the middle frame under Gain of what it was, or it is taken back.
    static constexpr double Gain = 0.98;
    static constexpr int Hold = 10;
    // Within the budget "well" is under Calm of it; the wait before a try is at most MaxWait windows.
    static constexpr double Calm = 0.9;
    static constexpr int MaxWait = 16 * Hold;

    // fixed in (0, 1]: always that share; 0: following the frame time, from full size. budget:
    // the seconds a frame may take.
    explicit RenderScale(float fixed = 0, double budget = 1.0 / 60);

    // One frame's work, in seconds: from its start until its picture is shown.
    void Frame(double seconds);
    // The frames so far are no guide to those to come (a new scene): they are forgotten, and so
    // are the next Settle.
    void Restart();
    float Current() const { return _fixed > 0 ? _fixed : Steps[_step]; }
    bool Follows() const { return _fixed <= 0; }

private:
    float _fixed;
    double _budget;
    std::size_t _step = 0;
    std::size_t _floor = StepCount - 1;  // the smallest size worth trying
    int _held = 0;                       // windows left before the floor is lifted
    double _before = 0;                  // the middle frame before the last step down; 0: none
    int _calm = 0;                       // windows in a row well within the budget
    int _wait = Hold;                    // calm windows before the next size up is tried
    bool _trying = false;                // the last step was such a try
    int _skip = 0;
    std::vector<double> _frames;
};

}  // namespace View
