/*
 * Exercises the consent manager and the consent form against the simulated ad network, with one
 * listener recording the notices of both in arrival order. A test first calls `UseSettings`, then
 * makes a request or loads a form, and then advances frames, since answers arrive only while the
 * network advances. The player's answer is given by hand through `AnswerConsentDialog`. It ends up
 * in the platform's preferences, from where a later update request picks it up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/sdk/ConsentForm.h"
#include "engine/sdk/ConsentManager.h"

using engine::sdk::Consent;
using engine::sdk::ConsentForm;
using engine::sdk::ConsentManager;
using engine::sdk::ConsentManagerError;
using Strings = std::vector<std::string>;

namespace {

const std::string ConsentTestKey(48, 'a');

// One object serves both listener interfaces, so a single list shows how update and form notices
// follow one another. The status is stored as text at the moment of the call, and no reference to
// the passed consent is kept.
struct RecordingConsentListener : engine::sdk::IConsentInfoUpdateListener, engine::sdk::IConsentFormListener {
    std::vector<std::string> notices;
    static std::string StatusText(const Consent& consent) {
        switch (consent.GetStatus()) {
        case Consent::Status::Personalized:
            return "personalized";
        case Consent::Status::NonPersonalized:
            return "non-personalized";
        // A status that is neither of the two answers reads "unknown", which is what an update
        // reports before the player has answered.
        default:
            return "unknown";
        }
    }
    void OnConsentInfoUpdated(const Consent& consent) override {
        notices.push_back("updated " + StatusText(consent));
    }
    void OnFailedToUpdateConsentInfo(const ConsentManagerError&) override {
        notices.push_back("update failed");
    }
    void OnConsentFormLoaded() override { notices.push_back("form loaded"); }
    void OnConsentFormError(const ConsentManagerError&) override { notices.push_back("form error"); }
    void OnConsentFormOpened() override { notices.push_back("form opened"); }
    void OnConsentFormClosed(const Consent& consent) override {
        notices.push_back("form closed " + StatusText(consent));
    }
};

class ConsentTest : public SdkFixture {
protected:
    void UseSettings(bool required, bool updateFails = false, bool formFails = false) {
        engine::sdk::AdNetworkSettings settings = engine::sdk::AdNetworkSettings::Immediate();
        settings.consentRequired = required;
        settings.consentUpdateFails = updateFails;
        settings.consentFormFails = formFails;
        // Without an automatic answer the dialog stays open until a test answers it.
        settings.autoConsentAnswer.reset();
        // Half a second is four frames of 0.125 s, so a test can look just before and just at the
        // arrival.
        settings.consentUpdateDelay = 0.5f;
        Network().Reset(settings);
    }
    RecordingConsentListener listener;
};

TEST_F(ConsentTest, TheUpdateArrivesLaterOnAFrame) {
    UseSettings(false);
    Consents().RequestConsentInfoUpdate(ConsentTestKey, &listener);
    EXPECT_TRUE(listener.notices.empty()) << "never inside the request";
    // Three frames make 0.375 s, still short of the 0.5 s delay. The single frame after them
    // reaches it exactly.
    AdvanceFor(0.375f);
    EXPECT_TRUE(listener.notices.empty());
    AdvanceFor(0.125f);
    EXPECT_EQ(listener.notices, (Strings{"updated unknown"}));
    EXPECT_FALSE(Consents().ShouldShowConsentDialog()) << "this region asks for no consent";
}

TEST_F(ConsentTest, AFailingUpdateSaysSo) {
    UseSettings(true, /*updateFails=*/true);
    Consents().RequestConsentInfoUpdate(ConsentTestKey, &listener);
    AdvanceFor(1.0f);
    EXPECT_EQ(listener.notices, (Strings{"update failed"}));
}

TEST_F(ConsentTest, TheDialogIsAnsweredByThePlayerAndRememberedInThePreferenceStore) {
    UseSettings(true);
    EXPECT_TRUE(Consents().ShouldShowConsentDialog());
    ConsentForm form(Network(), &listener);
    // This early call leaves no notice either: the list checked at the end begins with "form
    // loaded".
    form.ShowAsDialog();
    EXPECT_FALSE(Network().Screen().consentDialogShown) << "an unloaded form does not show";

    form.Load();
    AdvanceFor(0.5f);
    ASSERT_TRUE(form.IsLoaded());
    form.ShowAsDialog();
    EXPECT_TRUE(form.IsShowing());
    EXPECT_TRUE(Network().Screen().consentDialogShown);
    AdvanceFor(10.0f);
    EXPECT_TRUE(form.IsShowing()) << "waits for the player";

    // A refusal is stored as 1 and reported as non-personalized. The stored value 2 in the next
    // test stands for a granted, personalized consent.
    Network().AnswerConsentDialog(false);
    AdvanceFor(0.125f);
    EXPECT_FALSE(Network().Screen().consentDialogShown);
    EXPECT_EQ(listener.notices, (Strings{"form loaded", "form opened", "form closed non-personalized"}));
    EXPECT_FALSE(Consents().ShouldShowConsentDialog()) << "asked once";
    EXPECT_EQ(Platform().Preferences().GetInt(ConsentManager::PreferenceKey), 1);

    // A second store reads the same file from disk, so it finds the key only if the answer was
    // written out and not just held in memory.
    engine::PreferenceStore reopened(_dir / "preferences.txt");
    EXPECT_TRUE(reopened.HasKey(ConsentManager::PreferenceKey)) << "flushed to the file";
}

TEST_F(ConsentTest, TheRememberedAnswerComesWithTheNextUpdate) {
    UseSettings(true);
    // The answer is put into the store directly, as if given earlier, so no form is needed before
    // the update.
    Platform().Preferences().SetInt(ConsentManager::PreferenceKey, 2);
    Consents().RequestConsentInfoUpdate(ConsentTestKey, &listener);
    AdvanceFor(0.5f);
    EXPECT_EQ(listener.notices, (Strings{"updated personalized"}));
    EXPECT_TRUE(Consents().CurrentConsent().IsGranted());
}

TEST_F(ConsentTest, AFormThatFailsToLoadReportsAnError) {
    UseSettings(true, false, /*formFails=*/true);
    ConsentForm form(Network(), &listener);
    form.Load();
    AdvanceFor(0.5f);
    EXPECT_EQ(listener.notices, (Strings{"form error"}));
    EXPECT_FALSE(form.IsLoaded());
}

TEST_F(ConsentTest, ADestroyedFormOrForgottenListenerHearsNothingMore) {
    UseSettings(true);
    {
        // The form leaves its scope with the load still pending, and the network must then not
        // call the listener on its behalf.
        ConsentForm form(Network(), &listener);
        form.Load();
    }
    Consents().RequestConsentInfoUpdate(ConsentTestKey, &listener);
    // The listener is forgotten before any frame has run. The following 1.0 s is twice the update
    // delay, so a notice still on its way would have arrived.
    Consents().Forget(&listener);
    AdvanceFor(1.0f);
    EXPECT_TRUE(listener.notices.empty());
}

} // namespace
