#pragma once

#include "engine/core/Delegate.h"
#include "offers/OfferKind.h"

class GameContext;

// The game context's entry point to the offer panel. The offer flow fills the properties and
// navigates; the panel calls back through the two callbacks and never closes itself.
class OfferRouter {
public:
    using ClickCallback = engine::Delegate<void()>;

    explicit OfferRouter(GameContext& context) : _context(context) {}
    OfferRouter(const OfferRouter&) = delete;
    OfferRouter& operator=(const OfferRouter&) = delete;
    virtual ~OfferRouter() = default;

    OfferKind Kind = OfferKind::LongAxeForTime;
    // The number shown in the description.
    int Amount = 0;
    ClickCallback AcceptCallback;
    ClickCallback CancelCallback;

    // Opens the offer panel with the current properties.
    virtual void Navigate();
    // Closes the offer panel; closing a closed panel does nothing.
    virtual void Close();

    // Whether the panel was opened and not closed since.
    bool IsOpen() const { return _isOpen; }

protected:
    GameContext& Context() const { return _context; }

private:
    GameContext& _context;
    bool _isOpen = false;
};
