#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"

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
        if (depth == 0) {
            ++depth;
            list.Raise();
            --depth;
        }
    };
    auto b = [&] {
        journal.push_back(depth ? "inner:B" : "B");
        if (!removed) {
            removed = true;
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

} // namespace
