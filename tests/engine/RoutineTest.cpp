// Timed routines: the four waits, real time at time scale 0, ending with their object.
#include <gtest/gtest.h>

#include "testing/Harness.h"

using namespace Engine;

namespace {

class Host : public Component {};

// The counters are pointers into the test, because a coroutine copies its parameters into its own
// frame and would otherwise count in the copies. They must outlive the routine.
Routine Count(int* ticks, int* done) {
    ++*ticks;  // runs at once when started
    co_await NextFrame();
    ++*ticks;
    co_await GameSeconds(1.0);
    ++*ticks;
    co_await RealSeconds(1.0);
    ++*ticks;
    *done = 1;
}

struct Fixture : ::testing::Test {
    Harness h;
    Host* host = nullptr;
    void SetUp() override {
        h.Build([this](Scene& s) { host = &s.CreateObject("host").Add<Host>(); });
        h.Frames(1);
    }
};

}  // namespace

TEST_F(Fixture, StartedRoutineRunsAtOnceToItsFirstWaitThenFollowsItsWaits) {
    int ticks = 0, done = 0;
    host->StartRoutine(Count(&ticks, &done));
    EXPECT_EQ(ticks, 1);
    h.Frames(1);
    EXPECT_EQ(ticks, 2);
    // 0.95 s stays short of the one-second wait, and 0.1 s more makes 1.05 s, so neither check
    // depends on the exact frame in which the second ends.
    h.AdvanceGame(0.95);
    EXPECT_EQ(ticks, 2);
    h.AdvanceGame(0.1);
    EXPECT_EQ(ticks, 3);
    // AdvanceGame lets real time pass too, so the RealSeconds wait also ends here.
    h.AdvanceGame(1.1);
    EXPECT_EQ(done, 1);
}

TEST_F(Fixture, GameSecondsStandStillAtTimeScaleZeroWhileRealSecondsRunOn) {
    int game = 0, real = 0;
    // The lambda gets its pointer as a parameter, not a capture: captures live in the lambda
    // object, a temporary gone after this statement, while the routine still waits.
    host->StartRoutine([](int* g) -> Routine { co_await GameSeconds(0.5); *g = 1; }(&game));
    host->StartRoutine([](int* r) -> Routine { co_await RealSeconds(0.5); *r = 1; }(&real));
    h.AdvanceReal(2.0);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
}

TEST_F(Fixture, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    int a = 0, b = 0;
    auto forever = [](int* n) -> Routine { for (;;) { ++*n; co_await NextFrame(); } };
    host->StartRoutine(forever(&a));
    h.Frames(2);
    host->Owner().Hide();
    // Read only after hiding, so the test relies on the count standing still, not on its value.
    int seen = a;
    h.Frames(3);
    EXPECT_EQ(a, seen);

    host->Owner().Show();
    host->StartRoutine(forever(&b));
    h.scene().Destroy(host->Owner());
    h.Frames(3);
    // At most 2: one count when started, and one in the frame at whose end the destroyed object
    // goes.
    EXPECT_LE(b, 2);
}

TEST_F(Fixture, RoutineMadeUnstartedRunsOnTheComponentItIsStartedOn) {
    Host* other = &h.scene().CreateObject("other").Add<Host>();
    int ticks = 0;
    Routine r = [](int* t) -> Routine { for (;;) { ++*t; co_await NextFrame(); } }(&ticks);
    EXPECT_EQ(ticks, 0);
    other->StartRoutine(std::move(r));
    EXPECT_EQ(ticks, 1);
    host->Owner().Hide();
    h.Frames(2);
    // One count at the start plus one for each of the two frames.
    EXPECT_EQ(ticks, 3);  // unaffected by the object that made it
    other->Owner().Hide();
    h.Frames(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(Fixture, RoutineThatHidesItsOwnObjectEndsSafely) {
    int after = 0;
    host->StartRoutine([](Host* self, int* after) -> Routine {
        // This wait makes the hiding happen in a resumed step, not inside the StartRoutine call.
        co_await NextFrame();
        self->Owner().Hide();
        ++*after;  // the routine still finishes this step
        co_await NextFrame();
        ++*after;
    }(host, &after));
    h.Frames(3);
    EXPECT_EQ(after, 1);
}
