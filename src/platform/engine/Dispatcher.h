#pragma once
// The main thread's work queue. Work posted from any thread (the ad SDK's events, delayed
// actions) runs on the main thread inside the frame, in step 5 before the routines resume, in the
// order it was posted; work due after a delay runs in the first frame whose real clock has reached
// it. Work posted while the queue is running waits for the next frame, so a frame never spins.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class Dispatcher {
public:
    using Work = std::function<void()>;

    Dispatcher();
    // Tells one queue from the next (a new runtime gets a new queue), even at the same address.
    std::uint64_t Serial() const { return _serial; }

    // Runs in the next frame.
    void Post(Work work);
    // Runs in the first frame at which the real clock has advanced by at least seconds.
    void PostAfterReal(double seconds, Work work);
    // Runs what is due at the given real-clock reading (the runtime's step 5).
    void Drain(double realNow);
    std::size_t Pending() const;
    void Clear();

private:
    struct Item {
        double due;        // real-clock reading; < 0: the next frame
        std::uint64_t order;
        Work work;
    };
    mutable std::mutex _mutex;
    std::vector<Item> _items;
    std::uint64_t _next = 0;
    std::uint64_t _serial;
};

}  // namespace Engine
