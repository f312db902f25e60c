/*
 * Checks how a reactive property stores a value and calls its listeners on each write. Listeners
 * append to a shared log, so the tests can compare the exact order and values of the calls. The
 * later tests change the property or its subscriptions from inside a notification, where the list
 * being walked changes under the walk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ReactiveProperty.h"

namespace {

// Records every notification it receives, in order, under its own name.
struct Listener {
    // Shared between listeners, so the order of calls across them can be seen.
    std::vector<std::pair<int, int>>* log;
    int name;
    void OnValue(int value) { log->push_back({name, value}); }
    IntReactiveProperty::Callback Callback() {
        // The callback refers to this listener, which must outlive the subscription. Binding again
        // gives an equal callback, which is how Unsubscribe finds the entry.
        return IntReactiveProperty::Callback::Bind<&Listener::OnValue>(this);
    }
};

TEST(ReactivePropertyTest, StartValueNotifiesNobodyAndEveryWriteNotifiesAllInOrder) {
    std::vector<std::pair<int, int>> log;
    Listener a{&log, 1}, b{&log, 2};
    IntReactiveProperty property(7);
    EXPECT_EQ(property.Value(), 7);

    property.Subscribe(a.Callback());
    property.Subscribe(b.Callback());
    EXPECT_TRUE(log.empty()) << "subscribing must not call back";

    property = 3;
    // Writing the same value again still notifies; there is no check for a change.
    property = 3;
    EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {1, 3}, {2, 3}}));
}

TEST(ReactivePropertyTest, DuplicateSubscriptionIsCalledTwiceAndUnsubscribedOnce) {
    std::vector<std::pair<int, int>> log;
    Listener a{&log, 1};
    IntReactiveProperty property;
    property.Subscribe(a.Callback());
    property.Subscribe(a.Callback());
    property = 1;
    EXPECT_EQ(log.size(), 2u);

    // Removes one of the two equal entries, so the next write calls the listener once.
    property.Unsubscribe(a.Callback());
    log.clear();
    property = 2;
    EXPECT_EQ(log.size(), 1u);

    property.Unsubscribe(a.Callback());
    property.Unsubscribe(a.Callback()); // absent: ignored
    log.clear();
    property = 3;
    EXPECT_TRUE(log.empty());
}

TEST(ReactivePropertyTest, ListenerSubscribedDuringNotificationIsCalledInTheSamePassAfterEarlierOnes) {
    std::vector<std::pair<int, int>> log;
    Listener late{&log, 9};
    BoolReactiveProperty* target = nullptr;
    struct Subscriber {
        std::vector<std::pair<int, int>>* log;
        BoolReactiveProperty** property;
        Listener* late;
        bool done = false;
        void OnValue(bool value) {
            log->push_back({1, value});
            // Adds the second callback on the first call only, so a further write would not pile
            // up subscriptions.
            if (!done) {
                done = true;
                (*property)->Subscribe(BoolReactiveProperty::Callback::Bind<&Subscriber::Late>(this));
            }
        }
        void Late(bool value) { log->push_back({9, value}); }
    } subscriber{&log, &target, &late};

    BoolReactiveProperty property;
    // The subscriber reaches the property through this pointer, so it must be set before the first
    // write.
    target = &property;
    property.Subscribe(BoolReactiveProperty::Callback::Bind<&Subscriber::OnValue>(&subscriber));
    property = true;
    // The callback added during the pass is called in that same pass, and true is logged as 1.
    EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{1, 1}, {9, 1}}));
}

TEST(ReactivePropertyTest, ResetDropsListenersAndKeepsTheValue) {
    std::vector<std::pair<int, int>> log;
    Listener a{&log, 1};
    IntReactiveProperty property(5);
    property.Subscribe(a.Callback());
    property.Reset();
    EXPECT_EQ(property.Value(), 5);
    property = 6;
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(property.Value(), 6);
}

} // namespace

namespace {

// A listener that leaves during its own notification.
struct OneShot {
    IntReactiveProperty* property;
    int calls = 0;
    void OnValue(int) {
        ++calls;
        // The entry disappears while the list is being walked. If the later entries simply moved
        // up, the walk would step over the next listener.
        property->Unsubscribe(IntReactiveProperty::Callback::Bind<&OneShot::OnValue>(this));
    }
};

TEST(ReactivePropertyTest, AListenerLeavingDuringANotificationDoesNotMakeTheNextOneMissIt) {
    std::vector<std::pair<int, int>> log;
    IntReactiveProperty property;
    OneShot first{&property};
    Listener second{&log, 2};
    property.Subscribe(IntReactiveProperty::Callback::Bind<&OneShot::OnValue>(&first));
    property.Subscribe(second.Callback());

    property = 1;
    property = 2;
    EXPECT_EQ(first.calls, 1);
    // The second listener gets both writes, including the one during which the first listener
    // left.
    EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
}

} // namespace

namespace {

// Holds the value at a ceiling by writing it back while being notified.
struct Ceiling {
    IntReactiveProperty* property;
    int limit;
    // Writing the limit starts a nested pass that calls this again with 10. Since 10 is not above
    // 10, it writes nothing and the recursion ends.
    void OnValue(int value) {
        if (value > limit) {
            *property = limit;
        }
    }
};

TEST(ReactivePropertyTest, AWriteDuringANotificationReachesTheLaterListenersWithTheStoredValue) {
    std::vector<std::pair<int, int>> log;
    IntReactiveProperty property;
    Ceiling ceiling{&property, 10};
    Listener shown{&log, 2};
    // The ceiling has to subscribe first; a listener ahead of it would be told 15 before the
    // correction.
    property.Subscribe(IntReactiveProperty::Callback::Bind<&Ceiling::OnValue>(&ceiling));
    property.Subscribe(shown.Callback());

    property = 15;
    EXPECT_EQ(property.Value(), 10);
    // The nested write tells everyone 10; the rest of the outer pass reads the value afresh, so
    // no listener is left holding the 15 that was replaced.
    EXPECT_EQ(log, (std::vector<std::pair<int, int>>{{2, 10}, {2, 10}}));
}

} // namespace
