#include "ui/OfferRouter.h"

// The panel itself is shown through the scene's UI manager; until the panel type exists the router
// keeps the open state that the flow and the HUD read.
void OfferRouter::Navigate() {
    _isOpen = true;
}

void OfferRouter::Close() {
    _isOpen = false;
}
