/*
 * Checks the order in which StateBase passes Enter, Exit and Tick through nested states, by having
 * named states append marks to a shared journal that is compared as one string.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/StateBase.h"

namespace {

struct Journal {
    std::string text;
};

class NamedState : public StateBase<Journal> {
public:
    NamedState(Journal& journal, char name) : StateBase(journal), _name(name) {}
    void Enter() override {
        // Written before the base call, which enters the sub-state, so a parent's mark precedes
        // its child's: "+a+b".
        Context().text += std::string("+") + _name;
        StateBase::Enter();
    }
    void Exit() override {
        // Base call first, so anything it writes precedes this state's own mark.
        StateBase::Exit();
        Context().text += std::string("-") + _name;
    }
    void Tick(float tick) override {
        Context().text += std::string("t") + _name;
        StateBase::Tick(tick);
    }

private:
    char _name;
};

struct CountChanges {
    int count = 0;
    void Changed() { ++count; }
};

TEST(StateBaseTest, SwitchingExitsTheOldEntersTheNewAndNotifiesOnce) {
    Journal journal;
    NamedState root(journal, 'r'), a(journal, 'a'), b(journal, 'b');
    CountChanges changes;
    root.ActiveStateChanged.Subscribe(engine::Delegate<void()>::Bind<&CountChanges::Changed>(&changes));

    root.SetActiveState(&a);
    root.SetActiveState(&b);
    root.SetActiveState(&b); // the same one again: left and re-entered
    root.SetActiveState(nullptr);
    EXPECT_EQ(journal.text, "+a-a+b-b+b-b");
    // Re-entering b and clearing to null each notify too.
    EXPECT_EQ(changes.count, 4);
}

TEST(StateBaseTest, TickReachesTheDeepestActiveStateAndAStateWithoutSubStateIgnoresCalls) {
    Journal journal;
    NamedState root(journal, 'r'), a(journal, 'a'), b(journal, 'b');
    a.SetActiveState(&b);
    // Drops whatever attaching b to a wrote, so the expected text starts at root's switch.
    journal.text.clear();
    root.SetActiveState(&a);
    root.Tick(1.0f);
    EXPECT_EQ(journal.text, "+a+btrtatb");

    Journal quiet;
    StateBase<Journal> bare(quiet);
    bare.Enter();
    bare.Tick(0.5f);
    bare.Exit();
    EXPECT_EQ(bare.ActiveState(), nullptr);
}

} // namespace
