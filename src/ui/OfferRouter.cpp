#include "ui/OfferRouter.h"

#include <memory>

#include "loop/GameContext.h"
#include "ui/OfferPanel.h"
#include "ui/OfferPanelArgs.h"
#include "ui/UIManager.h"

void OfferRouter::Navigate() {
    _isOpen = true;
    // A scene without a UI manager (a headless run without panels) plays on without the panel.
    UIManager* uiManager = Context.GetUIManager();
    if (uiManager == nullptr) {
        return;
    }
    auto args = std::make_shared<OfferPanelArgs>();
    args->Kind = Kind;
    args->Amount = Amount;
    args->AcceptClickedEvent = AcceptCallback;
    args->CancelClickedEvent = CancelCallback;
    uiManager->ShowPanel<OfferPanel>(std::move(args));
}

void OfferRouter::Close() {
    _isOpen = false;
    if (UIManager* uiManager = Context.GetUIManager()) {
        uiManager->ClosePanel<OfferPanel>();
    }
}
