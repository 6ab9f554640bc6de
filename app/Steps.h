#pragma once
// Coroutines of the app's automatic players that run across frames, headless or under the
// window's clock alike. Inside one:
//   co_await NextFrame{};        hands the frame back to the loop that drives the play
//   T v = co_await Other(...);   runs another Steps<T> to its end first (it may wait frames too)
// A StepsRun drives the outermost one: Step() runs it up to its next frame and says whether it
// wants that frame; the loop runs the frame between two Steps.
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace App {

template <class T>
class Steps;

namespace detail {

struct StepsPromiseBase {
    std::coroutine_handle<> continuation;       // the coroutine awaiting this one, if any
    std::coroutine_handle<>* parked = nullptr;  // where the chain's innermost waiting coroutine goes
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template <class T>
struct StepsPromise : StepsPromiseBase {
    std::optional<T> value;
    Steps<T> get_return_object();
    void return_value(T v) { value = std::move(v); }
    T Take() {
        if (error) std::rethrow_exception(error);
        return std::move(*value);
    }
};

template <>
struct StepsPromise<void> : StepsPromiseBase {
    Steps<void> get_return_object();
    void return_void() {}
    void Take() {
        if (error) std::rethrow_exception(error);
    }
};

}  // namespace detail

// Awaited inside a Steps: the rest runs after the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const noexcept {
        *h.promise().parked = h;
    }
    void await_resume() const noexcept {}
};

template <class T = void>
class [[nodiscard]] Steps {
public:
    using promise_type = detail::StepsPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Steps(Handle h) : _h(h) {}
    Steps(Steps&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Steps& operator=(Steps&&) = delete;
    ~Steps() {
        if (_h) _h.destroy();
    }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().continuation = parent;
            child.promise().parked = parent.promise().parked;
            return child;
        }
        T await_resume() { return child.promise().Take(); }
    };
    // Awaiting runs this one in the awaiting coroutine's chain.
    Awaiter operator co_await() && noexcept { return Awaiter{_h}; }

private:
    template <class>
    friend class StepsRun;
    Handle _h;
};

template <class T>
Steps<T> detail::StepsPromise<T>::get_return_object() {
    return Steps<T>(Steps<T>::Handle::from_promise(*this));
}
inline Steps<void> detail::StepsPromise<void>::get_return_object() {
    return Steps<void>(Steps<void>::Handle::from_promise(*this));
}

template <class T = void>
class StepsRun {
public:
    explicit StepsRun(Steps<T> outer) : _outer(std::move(outer)) {
        _outer._h.promise().parked = &_next;
        _next = _outer._h;
    }
    StepsRun(const StepsRun&) = delete;
    StepsRun& operator=(const StepsRun&) = delete;

    // Runs up to the next frame the play needs; false once it has returned. An exception that
    // left the play comes out here.
    bool Step() {
        if (!_next) return false;
        std::exchange(_next, {}).resume();
        if (_next) return true;
        if (auto error = std::exchange(_outer._h.promise().error, {})) std::rethrow_exception(error);
        return false;
    }
    bool Over() const { return _outer._h.done(); }
    // The outermost coroutine's result, once Over().
    T Result() { return _outer._h.promise().Take(); }

private:
    Steps<T> _outer;
    std::coroutine_handle<> _next;
};

}  // namespace App
