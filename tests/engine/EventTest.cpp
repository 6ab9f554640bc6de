// Event channels, delegates and multicast values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Event.h"

using namespace Engine;

namespace {

// The channels are static and shared by the tests of this program, so each test has to take its
// handlers off again; one left behind would write into a later test's expectations, or through a
// pointer to a dead listener.
struct Channel {
    static inline Event<int> OnValue;
    static inline Event<> OnPing;
};

// Logs its name and the value sent, so a1 means that a heard 1. The log is borrowed and must
// outlive the subscription.
struct Listener {
    std::string name;
    std::vector<std::string>* log;
    void Hear(int v) { log->push_back(name + std::to_string(v)); }
    void Other(int v) { log->push_back(name + "other" + std::to_string(v)); }
};

}  // namespace

// The same handler may be subscribed twice and is then called twice. Removal starts from the end:
// a, b, a becomes a, b, so the next send logs a2 before b2; dropping the first a would give b2,
// a2.
TEST(Event, SendsInSubscriptionOrderAndRemovesTheLastEqualHandler) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    auto a1 = Channel::OnValue.SubscribeForScope<&Listener::Hear>(&a);
    auto b1 = Channel::OnValue.SubscribeForScope<&Listener::Hear>(&b);
    auto a2 = Channel::OnValue.SubscribeForScope<&Listener::Hear>(&a);
    Channel::OnValue.Send(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));

    log.clear();
    Channel::OnValue.Unsubscribe<&Listener::Hear>(&a);  // the last "a" goes
    Channel::OnValue.Unsubscribe<&Listener::Other>(&b);  // same object, other method: nothing
    Channel::OnValue.Send(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
}

// A send walks the list as it stood when that send began. The outer send of 1 has first, second
// and the unsubscriber; the nested send of 2 also has late, and during it second is removed. Back
// in the outer send, second is still called, which is why second1 ends the log.
TEST(Event, ChangesDuringASendAffectOnlyLaterSendsAndNestedSendsWork) {
    std::vector<std::string> log;
    Listener late{"late", &log};
    auto first = Event<int>::Handler::From([&](int v) {
        log.push_back("first" + std::to_string(v));
        Channel::OnValue.Subscribe<&Listener::Hear>(&late);
        // The test on v stops the recursion: the nested send calls this handler again with 2.
        if (v == 1) Channel::OnValue.Send(2);  // nested
    });
    auto second = Event<int>::Handler::From([&](int v) {
        log.push_back("second" + std::to_string(v));
    });
    auto holdFirst = Channel::OnValue.SubscribeForScope(first);
    auto holdSecond = Channel::OnValue.SubscribeForScope(second);
    // Unsubscribing needs a handler equal to the one subscribed, so the lambda is kept as the
    // named value second and passed again here.
    auto unsubscriber = Event<int>::Handler::From([&](int) { Channel::OnValue.Unsubscribe(second); });
    auto holdUnsubscriber = Channel::OnValue.SubscribeForScope(unsubscriber);

    Channel::OnValue.Send(1);
    // The nested send already sees "late" (subscribed before it); the outer one does not.
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "first2", "second2", "late2", "second1"}));
    // "first" subscribed "late" on both sends.
    Channel::OnValue.Unsubscribe<&Listener::Hear>(&late);
    // One call removes one subscription, and late was added twice, so a second call is needed to
    // leave the channel as it was.
    Channel::OnValue.Unsubscribe<&Listener::Hear>(&late);
}

TEST(Event, AScopedSubscriptionEndsWithItsScopeAndOnlyOnce) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    Subscription moved;
    {
        auto hold = Channel::OnValue.SubscribeForScope<&Listener::Hear>(&a);
        Channel::OnValue.Send(1);
        // The move hands the duty to unsubscribe to a handle that outlives the block, so a still
        // hears 2 after hold is gone.
        moved = std::move(hold);
    }  // the moved-from hold unsubscribes nothing
    Channel::OnValue.Send(2);
    moved.Reset();
    // A second Reset has nothing left to end and must do no harm.
    moved.Reset();
    Channel::OnValue.Send(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2"}));
    EXPECT_TRUE(Channel::OnValue.Empty());
}

TEST(Event, EmptyChannelSendsNothingAndCountsFollowChanges) {
    EXPECT_TRUE(Channel::OnPing.Empty());
    Channel::OnPing.Send();
    // Of the three sends in this test only the middle one has a subscriber, so n ends at 1.
    int n = 0;
    auto h = Event<>::Handler::From([&] { ++n; });
    Channel::OnPing.Subscribe(h);
    EXPECT_EQ(Channel::OnPing.Count(), 1u);
    Channel::OnPing.Send();
    Channel::OnPing.Unsubscribe(h);
    Channel::OnPing.Send();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(Channel::OnPing.Empty());
}

// Combine and Remove return a new value and leave their arguments alone. The copy in before
// therefore still calls a and b after a is removed from slot, giving b1 from slot and then a2, b2
// from the copy.
TEST(Multicast, CombineAndRemoveMakeNewValues) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    using M = Multicast<void(int)>;
    auto da = M::Handler::Bind<&Listener::Hear>(&a);
    auto db = M::Handler::Bind<&Listener::Hear>(&b);
    M slot;
    slot = Combine(slot, M(da));
    slot = Combine(slot, M(db));
    M before = slot;
    slot = Remove(slot, da);
    slot(1);
    before(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b1", "a2", "b2"}));
    EXPECT_TRUE(Remove(slot, db).Empty());
}

// A handler that empties its channel, and one that clears it, leave the send walking the list
// it began with; the channel is empty after it and takes new handlers.
TEST(Event, AHandlerThatEmptiesItsChannelLetsTheSendFinish) {
    std::vector<std::string> log;
    Listener a{"a", &log}, b{"b", &log};
    for (const bool clear : {false, true}) {
        log.clear();
        // Built anew on each pass, since it captures that pass's clear.
        auto emptier = Event<int>::Handler::From([&](int v) {
            log.push_back("emptier" + std::to_string(v));
            if (clear) {
                Channel::OnValue.Clear();
                return;
            }
            // At this point a has already been called and b has not, so b1 in the log proves that
            // the running send kept its own list.
            Channel::OnValue.Unsubscribe<&Listener::Hear>(&b);
            Channel::OnValue.Unsubscribe<&Listener::Hear>(&a);
        });
        Channel::OnValue.Subscribe<&Listener::Hear>(&a);
        Channel::OnValue.Subscribe(emptier);
        Channel::OnValue.Subscribe<&Listener::Hear>(&b);
        Channel::OnValue.Send(1);
        // Clear has taken the emptier off as well, but the other branch removes only a and b, so
        // here it must go by hand before the channel can be empty.
        if (!clear) Channel::OnValue.Unsubscribe(emptier);
        EXPECT_TRUE(Channel::OnValue.Empty());
        Channel::OnValue.Send(2);
        Channel::OnValue.Subscribe<&Listener::Hear>(&b);
        Channel::OnValue.Send(3);
        // Leaves the channel empty for the next pass and for other tests.
        Channel::OnValue.Unsubscribe<&Listener::Hear>(&b);
        EXPECT_EQ(log, (std::vector<std::string>{"a1", "emptier1", "b1", "b3"})) << (clear ? "clear" : "unsubscribe");
    }
}
