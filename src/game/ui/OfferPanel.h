#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/OfferPanelArgs.h"
#include "ui/UIPanel.h"

// The modal panel of one offer, with an accept and a cancel button. It fills its texts, colours
// and icons from the offer's kind and reports the buttons through its arguments; it never closes
// itself.
class OfferPanel : public UIPanel<OfferPanelArgs> {
public:
    struct Parts {
        // Frame
        engine::ui::Image* frame = nullptr;
        std::vector<engine::ui::Color> frameColors;
        // Texts
        engine::ui::Text* titleText = nullptr;
        engine::ui::Text* descriptionText = nullptr;
        // What the offer gives, in figures, with the picture of what it is counted in.
        engine::ui::Text* gainText = nullptr;
        engine::ui::Image* gainIcon = nullptr;
        std::vector<std::string> gainIcons;
        // Icons
        engine::ui::Image* iconImage = nullptr;
        std::vector<std::string> icons;
        engine::ui::Image* adsIcon = nullptr;
        engine::ui::Image* multiplierIcon = nullptr;
        // Accept Button
        engine::ui::Text* acceptText = nullptr;
        engine::ui::Button* acceptButton = nullptr;
        // Shown while no video can be started.
        engine::ui::Image* acceptLock = nullptr;
        // Cancel Button
        engine::ui::Image* cancelImage = nullptr;
        engine::ui::Button* cancelButton = nullptr;
        engine::ui::Text* cancelText = nullptr;
        std::vector<engine::ui::Color> cancelColors;
    };

    // The captions of one kind.
    // Texts the panel shows for a kind; a chest's description is its amount, and a kind this build
    // does not know is titled by its number (written by the panel, so that nothing is allocated).
    struct Captions {
        std::string_view title;
        std::string_view description;
        std::string_view accept;
        std::string_view cancel;
        bool multiplier = false;
        bool describedByAmount = false;
        bool titledByKind = false;
    };
    static Captions CaptionsFor(OfferKind kind);
    // The line that says what taking an offer of `kind` gives, written into `buffer`; empty for a
    // kind this build does not know.
    static std::string_view GainText(OfferKind kind, const OfferGain& gain, std::span<char> buffer);

    explicit OfferPanel(Parts parts) : _parts(std::move(parts)) {}
    OfferPanel(const OfferPanel& other) : UIPanel<OfferPanelArgs>(other), _parts(other._parts) {}

    void SetFrameColor(engine::ui::Color color) { _parts.frame->SetColor(color); }
    void SetTitle(std::string_view text) { _parts.titleText->SetText(text); }
    void SetDescription(std::string_view text) { _parts.descriptionText->SetText(text); }
    void SetIcon(std::string_view sprite) { _parts.iconImage->Sprite = sprite; }
    void SetIsAdsIconEnabled(bool enabled) { _parts.adsIcon->GetGameObject().SetActive(enabled); }
    void SetIsMultiplierIconEnabled(bool enabled) {
        _parts.multiplierIcon->GetGameObject().SetActive(enabled);
    }
    void SetAcceptText(std::string_view text) { _parts.acceptText->SetText(text); }
    // Off while no rewarded video can be started: a tap on it then does nothing.
    void SetIsAcceptInteractable(bool interactable) {
        _parts.acceptButton->Interactable = interactable;
        if (_parts.acceptLock) {
            _parts.acceptLock->GetGameObject().SetActive(!interactable);
        }
    }
    void SetCancelText(std::string_view text) { _parts.cancelText->SetText(text); }
    void SetCancelColor(engine::ui::Color color) { _parts.cancelImage->SetColor(color); }

    const Parts& GetParts() const { return _parts; }

    void OnInvisible() override;
    // The accept button while a video can be started, else the cancel button; back cancels.
    engine::ui::Widget* DefaultFocus() const override;
    engine::ui::Button* BackButton() const override { return _parts.cancelButton; }

protected:
    void OnVisible(const std::shared_ptr<OfferPanelArgs>& args) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnAcceptClicked();
    void OnCancelClicked();
    template <typename T> static const T& Indexed(const std::vector<T>& list, int index, const T& fallback);

    Parts _parts;
};
