#pragma once

#include <memory>

#include "engine/core/Delegate.h"
#include "models/OfferGain.h"
#include "models/OfferKind.h"
#include "ui/UIRouterBase.h"

class GameContext;
class OfferPanelArgs;

// The game context's entry point to the offer panel. The offer flow fills the properties and
// navigates; the panel calls back through the two callbacks and never closes itself.
class OfferRouter : public UIRouterBase<GameContext> {
public:
    using ClickCallback = engine::Delegate<void()>;

    explicit OfferRouter(GameContext& context) : UIRouterBase<GameContext>(context) {}

    OfferKind Kind = OfferKind::LongAxeForTime;
    // The number shown in the description.
    int Amount = 0;
    // What taking the offer gives, in figures.
    OfferGain Gain;
    ClickCallback AcceptCallback;
    ClickCallback CancelCallback;

    // Opens the offer panel with the current properties, replacing the offer it showed.
    void Navigate() override;
    // Closes the offer panel; closing a closed panel does nothing.
    void Close() override;

    // Whether the panel was opened and not closed since.
    bool IsOpen() const { return _isOpen; }

    // Whether accepting can start a rewarded video now; without one the accept button is off. Takes
    // effect on the open panel at once and on every panel opened later.
    void SetAcceptAvailable(bool available);
    bool IsAcceptAvailable() const { return _isAcceptAvailable; }

private:
    bool _isOpen = false;
    bool _isAcceptAvailable = true;
    std::shared_ptr<OfferPanelArgs> _args;
};
