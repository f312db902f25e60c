/*
 * Exercises a callback list and the connections that own single entries in it. An entry made by
 * Subscribe stays until it is unsubscribed, while one made by Connect leaves when its
 * ScopedConnection ends. Callbacks note their calls in a journal or a Recorder, so the order of
 * calls and the list's Count show which entries are left. The cases change the list from inside a
 * raise, move connections, copy lists and sets of connections, and destroy either side first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/ConnectionSet.h"

using namespace engine;

namespace {

TEST(CallbackListTest, AnUnsubscribeDuringANestedRaiseKeepsTheOuterRaiseOnTrack) {
    // A raises the list again from inside its own call; in that inner pass B unsubscribes A. The
    // outer pass must still reach B and C exactly once each after A.
    CallbackList<> list;
    std::vector<std::string> journal;
    int depth = 0;
    bool removed = false;
    auto a = [&] {
        journal.push_back(depth ? "inner:A" : "A");
        // Only the outermost call raises again; otherwise A would recurse without end.
        if (depth == 0) {
            ++depth;
            list.Raise();
            --depth;
        }
    };
    auto b = [&] {
        journal.push_back(depth ? "inner:B" : "B");
        // B runs in both passes, and the flag limits the removal to the inner one. A then leaves
        // while its own outer call is still on the stack, and B and C move up a place: a walk that
        // simply went on from index 0 to index 1 would land on C and skip B.
        if (!removed) {
            removed = true;
            // A callback made anew from the same address must equal the subscribed one, or nothing
            // would be removed and Count would stay at 3.
            list.Unsubscribe(CallbackList<>::Callback::FromCallable(&a));
        }
    };
    auto c = [&] {
        journal.push_back(depth ? "inner:C" : "C");
    };
    list.Subscribe(CallbackList<>::Callback::FromCallable(&a));
    list.Subscribe(CallbackList<>::Callback::FromCallable(&b));
    list.Subscribe(CallbackList<>::Callback::FromCallable(&c));

    list.Raise();

    EXPECT_EQ(journal, (std::vector<std::string>{"A", "inner:A", "inner:B", "inner:C", "B", "C"}));
    EXPECT_EQ(list.Count(), 2u);
}

// Records each call under its name.
struct Recorder {
    std::vector<std::string> calls;
    void A() { calls.push_back("A"); }
    void B() { calls.push_back("B"); }
    // Builds a new callback on every call; Unsubscribe(r.CallB()) further down works because two
    // of them for the same object and method compare equal.
    CallbackList<>::Callback CallA() { return CallbackList<>::Callback::Bind<&Recorder::A>(this); }
    CallbackList<>::Callback CallB() { return CallbackList<>::Callback::Bind<&Recorder::B>(this); }
};

TEST(ScopedConnectionTest, EndingAConnectionUnsubscribesItsOwnEntryOnce) {
    CallbackList<> list;
    Recorder r;
    list.Subscribe(r.CallA());
    {
        // The list now holds A twice, once plain and once owned, so the connection has to end its
        // own entry and not merely one that compares equal.
        ScopedConnection connection = list.Connect(r.CallA());
        ScopedConnection other = list.Connect(r.CallB());
        EXPECT_TRUE(connection.IsConnected());
        list.Raise();
        EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "A", "B"}));
        connection.Disconnect();
        EXPECT_FALSE(connection.IsConnected());
        // Disconnecting again must change nothing. If it removed by callback, it would take the
        // plain A and leave a Count of 1.
        connection.Disconnect();
        EXPECT_EQ(list.Count(), 2u) << "the plain subscription of the same callback stays";
    }
    r.calls.clear();
    // Leaving the block also ended other, so B is no longer called.
    list.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A"}));
}

TEST(ScopedConnectionTest, MovingHandsTheSubscriptionOverAndReassigningEndsTheOldOne) {
    CallbackList<> list;
    Recorder r;
    ScopedConnection first = list.Connect(r.CallA());
    ScopedConnection moved = std::move(first);
    EXPECT_FALSE(first.IsConnected());
    first = ScopedConnection();
    EXPECT_EQ(list.Count(), 1u) << "the moved-from connection owns nothing";

    moved = list.Connect(r.CallB());
    list.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"B"})) << "the old subscription ended on reassignment";

    // Connections kept in a growing vector move as it grows.
    std::vector<ScopedConnection> many;
    for (int i = 0; i < 20; ++i) {
        many.push_back(list.Connect(r.CallA()));
    }
    EXPECT_EQ(list.Count(), 21u);
    // Erasing from the front move-assigns the last 10 connections over the first 10, which ends
    // the overwritten subscriptions, and then destroys 10 emptied ones. Only 10 entries may go: 21
    // - 10 = 11.
    many.erase(many.begin(), many.begin() + 10);
    EXPECT_EQ(list.Count(), 11u);
    many.clear();
    moved.Disconnect();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ScopedConnectionTest, AConnectionEndedDuringARaiseKeepsTheWalkOnTrack) {
    CallbackList<> list;
    std::vector<std::string> journal;
    // Declared ahead of the lambdas so that callB can capture them, and after the list so that
    // they are destroyed before it.
    ScopedConnection a, b, c;
    auto callA = [&] {
        journal.push_back("A");
    };
    // Removes one entry already called and one still ahead. The first must not make the walk skip
    // an entry, and the second must not be called any more, so D follows B directly.
    auto callB = [&] {
        journal.push_back("B");
        a.Disconnect();         // an earlier one
        c = ScopedConnection(); // a later one
    };
    auto callC = [&] {
        journal.push_back("C");
    };
    auto callD = [&] {
        journal.push_back("D");
    };
    a = list.Connect(CallbackList<>::Callback::FromCallable(&callA));
    b = list.Connect(CallbackList<>::Callback::FromCallable(&callB));
    c = list.Connect(CallbackList<>::Callback::FromCallable(&callC));
    ScopedConnection d = list.Connect(CallbackList<>::Callback::FromCallable(&callD));

    list.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"A", "B", "D"}));
    EXPECT_EQ(list.Count(), 2u);
}

TEST(ScopedConnectionTest, EitherTheListOrTheConnectionMayGoFirst) {
    Recorder r;
    ScopedConnection outlives;
    {
        CallbackList<> list;
        outlives = list.Connect(r.CallA());
        ScopedConnection cleared = list.Connect(r.CallB());
        ScopedConnection unsubscribed = list.Connect(r.CallB());
        // Two entries equal this callback. The first belongs to cleared and goes here; the one
        // held by unsubscribed stays until Clear.
        list.Unsubscribe(r.CallB());
        EXPECT_FALSE(cleared.IsConnected()) << "the first entry equal to the callback was its own";
        EXPECT_TRUE(unsubscribed.IsConnected());
        list.Clear();
        EXPECT_FALSE(unsubscribed.IsConnected());
        EXPECT_FALSE(outlives.IsConnected());
        // Connected again so that the list is destroyed while a live connection still refers to
        // it.
        outlives = list.Connect(r.CallA());
    }
    EXPECT_FALSE(outlives.IsConnected()) << "the list took its entries along";
    // The list no longer exists, so this must do nothing and not reach for it.
    outlives.Disconnect();
}

TEST(ScopedConnectionTest, ACopyOfAListTakesOnlyItsPlainSubscriptions) {
    Recorder r;
    CallbackList<> list;
    list.Subscribe(r.CallA());
    ScopedConnection connection = list.Connect(r.CallB());
    CallbackList<> copy = list;
    copy.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A"}));

    CallbackList<> assigned;
    // Assignment has to replace this plain B; if it were kept, "B" would show up in the calls
    // below.
    assigned.Subscribe(r.CallB());
    assigned = list;
    connection.Disconnect();
    r.calls.clear();
    assigned.Raise();
    list.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "A"}));
}

TEST(ConnectionSetTest, ACopyStartsEmptySoAClonedReceiverLeavesTheOriginalsSubscriptions) {
    CallbackList<> list;
    Recorder r;
    ConnectionSet original;
    original.Add(list.Connect(r.CallA()));
    original.Add(list.Connect(r.CallB()));
    ConnectionSet copy(original);
    EXPECT_TRUE(copy.IsEmpty());
    // Clearing the copy must not end the subscriptions held by the original, so both entries are
    // still there.
    copy.Clear();
    EXPECT_EQ(list.Count(), 2u);
    original.Clear();
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
