#pragma once
// Timed routines on C++20 coroutines. A Routine is made without running; Component::StartRoutine
// runs it at once up to its first wait and from then on the engine resumes it:
//   co_await NextFrame();        // the next frame, after the frame pass
//   co_await EndOfFrame();       // this frame, after the frame pass and the drawing
//   co_await GameSeconds(2);     // 2 seconds of scaled game time (stands still at time scale 0)
//   co_await RealSeconds(0.5f);  // half a second of real time
// A routine ends when it returns or when the object of the component it runs on is destroyed
// or deactivated. A routine that may be started on another component must not capture the
// object that made it.
#include <coroutine>
#include <exception>
#include <utility>

namespace Engine {

enum class WaitKind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds };

struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;  // clock reading at which the wait is over (seconds)
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); _h = std::exchange(o._h, {}); }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_h); }
    Handle Release() { return std::exchange(_h, {}); }

private:
    void Reset() { if (_h) _h.destroy(); _h = {}; }
    Handle _h;
};

namespace detail {
double GameNow();
double RealNow();

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& w = h.promise().wait;
        w.kind = kind;
        w.until = kind == WaitKind::GameSeconds ? GameNow() + seconds
                : kind == WaitKind::RealSeconds ? RealNow() + seconds
                                                : 0;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }
inline detail::WaitAwaiter GameSeconds(double s) { return {WaitKind::GameSeconds, s}; }
inline detail::WaitAwaiter RealSeconds(double s) { return {WaitKind::RealSeconds, s}; }

}  // namespace Engine
