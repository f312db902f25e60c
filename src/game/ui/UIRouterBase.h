#pragma once

// The only link between the game and a panel: Navigate builds the panel's arguments (references to
// live model values, callbacks bound to the router) and asks the UI manager to show the panel;
// Close asks it to close the panel. Game effects of a button are carried out by the router.
template <typename TContext> class UIRouterBase {
public:
    explicit UIRouterBase(TContext& context) : Context(context) {}
    UIRouterBase(const UIRouterBase&) = delete;
    UIRouterBase& operator=(const UIRouterBase&) = delete;
    virtual ~UIRouterBase() = default;

    virtual void Navigate() = 0;
    virtual void Close() = 0;

protected:
    TContext& Context;
};
