#pragma once

#include "engine/core/CallbackList.h"

// A small hierarchical state machine bound to a context: entering, ticking and leaving a state
// passes down to its active sub-state.
template <typename TContext> class StateBase {
public:
    explicit StateBase(TContext& context) : _context(context) {
        ActiveStateChanged.Subscribe(engine::Delegate<void()>::Bind<&StateBase::NoOp>());
    }
    virtual ~StateBase() = default;

    virtual StateBase* ActiveState() const { return _activeState; }
    // Leaves the active sub-state, stores the new one, enters it, then tells the listeners.
    // Writing the sub-state that is already active leaves and re-enters it.
    virtual void SetActiveState(StateBase* state) {
        if (_activeState) {
            _activeState->Exit();
        }
        _activeState = state;
        if (_activeState) {
            _activeState->Enter();
        }
        ActiveStateChanged.Raise();
    }
    virtual void Enter() {
        if (_activeState) {
            _activeState->Enter();
        }
    }
    virtual void Tick(float tick) {
        if (_activeState) {
            _activeState->Tick(tick);
        }
    }
    virtual void Exit() {
        if (_activeState) {
            _activeState->Exit();
        }
    }

    // Starts with one callback that does nothing, so it is never empty.
    engine::CallbackList<> ActiveStateChanged;

protected:
    TContext& Context() const { return _context; }

private:
    static void NoOp() {}
    TContext& _context;
    StateBase* _activeState = nullptr;
};
