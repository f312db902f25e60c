/*
 * Runs a consent form through the network's notice queue and its single dialog slot, so the
 * network must outlive the form.
 */
#include "engine/sdk/ConsentForm.h"

#include "engine/sdk/AdNetwork.h"

namespace engine::sdk {

ConsentForm::ConsentForm(AdNetwork& network, IConsentFormListener* listener)
    : _network(network), _listener(listener) {}

ConsentForm::~ConsentForm() {
    // Queued notices hold a plain pointer to this form; left in place, a later Advance would
    // deliver to a destroyed object.
    _network.CancelNoticesTo(this);
    if (_network._consentDialog == this) {
        _network._consentDialog = nullptr;
        _network._screen.consentDialogShown = false;
    }
}

void ConsentForm::Load() {
    const AdNotice answer = _network._settings.consentFormFails ? AdNotice(notice::ConsentFormError{this})
                                                                : AdNotice(notice::ConsentFormLoaded{this});
    _network.Raise(answer, _network._settings.consentUpdateDelay);
}

void ConsentForm::ShowAsDialog() {
    // One dialog at a time: a second form does not replace the first.
    if (!_loaded || _network._consentDialog != nullptr) {
        return;
    }
    _network._consentDialog = this;
    _network._screen.consentDialogShown = true;
    _network.Raise(notice::ConsentFormOpened{this});
}

bool ConsentForm::IsShowing() const {
    return _network._consentDialog == this;
}

} // namespace engine::sdk
