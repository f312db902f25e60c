#include "ui/OfferRouter.h"

#include <memory>

#include "loop/GameContext.h"
#include "ui/OfferPanel.h"
#include "ui/OfferPanelArgs.h"
#include "ui/UIManager.h"

void OfferRouter::Navigate() {
    _isOpen = true;
    // Without a UI manager in the scene (a headless run) nothing is drawn; the answer still comes
    // through the two callbacks.
    UIManager* uiManager = Context.GetUIManager();
    if (uiManager == nullptr) {
        return;
    }
    // One set of arguments, filled again for every offer: an offer comes with every chest.
    if (!_args) {
        _args = std::make_shared<OfferPanelArgs>();
    }
    std::shared_ptr<OfferPanelArgs> args = _args;
    args->Kind = Kind;
    args->Amount = Amount;
    args->Gain = Gain;
    args->IsAcceptAvailable = _isAcceptAvailable;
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

void OfferRouter::SetAcceptAvailable(bool available) {
    if (available == _isAcceptAvailable) {
        return;
    }
    _isAcceptAvailable = available;
    UIManager* uiManager = Context.GetUIManager();
    OfferPanel* panel = _isOpen && uiManager ? uiManager->GetPanel<OfferPanel>() : nullptr;
    if (panel != nullptr) {
        panel->SetIsAcceptInteractable(available);
    }
}
