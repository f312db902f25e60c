/*
 * Shows one offer, with texts, icons and colours chosen by its kind, and passes the player's
 * answer to the callbacks in the arguments. OnVisible does the filling: CaptionsFor gives the
 * fixed words, GainText the figures, and Indexed picks from the lists in the layout's parts. The
 * buttons are subscribed on each show and cleared in OnInvisible, so the two must stay paired.
 */
#include "ui/OfferPanel.h"

#include <charconv>
#include <string>

#include "ui/StackText.h"

// Flags left out of a row take their defaults. The switch has no default case, so a value outside
// the listed kinds drops to the last return.
OfferPanel::Captions OfferPanel::CaptionsFor(OfferKind kind) {
    switch (kind) {
    case OfferKind::LongAxeForTime:
        return {"LONG AXE", "FOR 1 MINUTE", "GET IT", "CLOSE", false};
    case OfferKind::GoldenAxeForTime:
        return {"GOLDEN AXE", "FOR 1 MINUTE", "GET IT", "CLOSE", false};
    case OfferKind::DoubleTreasureChest:
        return {"FREE COINS", "", "DOUBLE", "SIMPLE TAKE", true, true};
    case OfferKind::DoubleCollectedResources:
        return {"WELCOME BACK", "", "DOUBLE", "SIMPLE TAKE", true};
    case OfferKind::DoubleExchangeRate:
        return {"EXCHANGE RATE", "", "DOUBLE", "CLOSE", true};
    }
    // A kind this build does not know shows its number.
    return {"", "", "ACCEPT", "CLOSE", false, false, true};
}

namespace {
// The space after the last escape also ends it: a hex digit there would be read as part of the
// escape.
constexpr std::string_view Dot = " \xC2\xB7 ";       // a middle dot between two figures
constexpr std::string_view Arrow = " \xE2\x86\x92 "; // from what is now to what it becomes
} // namespace

// The text is written into the caller's buffer, so the returned view must not be used after that
// buffer is gone.
std::string_view OfferPanel::GainText(OfferKind kind, const OfferGain& gain, std::span<char> buffer) {
    // The figures in their shortest form: a reach of 2, a minute as 60 S.
    switch (kind) {
    case OfferKind::LongAxeForTime:
        // Placeholder 3, the dot, is used twice. Reach going from 1 to 2 with power 3 for 60
        // seconds reads REACH 1 → 2 · POWER 3 · 60 S.
        return FormatInto(buffer, "REACH {0}{1}{2}{3}POWER {4}{3}{5} S", gain.ReachNow, Arrow, gain.Reach,
                          Dot, gain.Power, gain.Seconds);
    case OfferKind::GoldenAxeForTime:
        return FormatInto(buffer, "POWER {0}{1}{2}{3}REACH {4}{3}{5} S", gain.PowerNow, Arrow, gain.Power,
                          Dot, gain.Reach, gain.Seconds);
    case OfferKind::DoubleTreasureChest:
        return FormatInto(buffer, "{0} COINS, DOUBLED {1}", gain.Plain, gain.Doubled);
    case OfferKind::DoubleCollectedResources:
        return FormatInto(buffer, "{0} WOOD, DOUBLED {1}", gain.Plain, gain.Doubled);
    case OfferKind::DoubleExchangeRate:
        // The arrow is used twice here: 10 wood for 5 coins, doubled to 10 for 60 seconds, reads
        // 10 WOOD → 5 COINS, DOUBLED → 10 FOR 60 S.
        return FormatInto(buffer, "{0} WOOD{1}{2} COINS, DOUBLED{1}{3} FOR {4} S", gain.ExchangeWood, Arrow,
                          gain.Plain, gain.Doubled, gain.Seconds);
    }
    // An unknown kind has no gain to tell; OnVisible hides the text when it gets an empty view.
    return {};
}

// Returns a reference to either the entry or the fallback, so a fallback must outlive the use of
// the result. With three entries, index 2 gives the last one, while 3 or -1 gives the fallback.
template <typename T> const T& OfferPanel::Indexed(const std::vector<T>& list, int index, const T& fallback) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)]
                                                               : fallback;
}

void OfferPanel::OnVisible(const std::shared_ptr<OfferPanelArgs>& args) {
    UIPanel<OfferPanelArgs>::OnVisible(args);
    // Subscribed before the check for missing arguments; the click handlers test Args themselves.
    _parts.acceptButton->Clicked.Subscribe(
        engine::Delegate<void()>::Bind<&OfferPanel::OnAcceptClicked>(this));
    _parts.cancelButton->Clicked.Subscribe(
        engine::Delegate<void()>::Bind<&OfferPanel::OnCancelClicked>(this));
    if (!args) {
        return;
    }
    // The kind's number is the index into the colour and icon lists, so reordering the enumeration
    // would shift them all.
    const int k = static_cast<int>(args->Kind);
    const Captions captions = CaptionsFor(args->Kind);
    // The present colour is the fallback: a kind without an entry leaves the frame as it is.
    const engine::ui::Color frameColor = _parts.frame->GetColor();
    SetFrameColor(Indexed(_parts.frameColors, k, frameColor));
    // Sixteen characters hold any 32-bit value, as the longest, -2147483648, takes eleven. Nothing
    // terminates the digits, so the view carries their length, and each call overwrites the digits
    // of the one before.
    char number[16];
    auto numberText = [&number](int value) {
        const auto end = std::to_chars(number, number + sizeof(number), value).ptr;
        return std::string_view(number, static_cast<std::size_t>(end - number));
    };
    SetTitle(captions.titledByKind ? numberText(k) : captions.title);
    SetDescription(captions.describedByAmount ? numberText(args->Amount) : captions.description);
    // The gain's text and icon are optional parts; the frame and the buttons are used without a
    // check.
    if (_parts.gainText) {
        char buffer[128];
        const std::string_view gain = GainText(args->Kind, args->Gain, buffer);
        _parts.gainText->SetText(gain);
        _parts.gainText->GetGameObject().SetActive(!gain.empty());
    }
    if (_parts.gainIcon) {
        static const std::string noGainIcon;
        const std::string& sprite = Indexed(_parts.gainIcons, k, noGainIcon);
        _parts.gainIcon->Sprite = sprite;
        _parts.gainIcon->GetGameObject().SetActive(!sprite.empty());
    }
    static const std::string noIcon;
    SetIcon(Indexed(_parts.icons, k, noIcon));
    SetIsAdsIconEnabled(true);
    SetIsMultiplierIconEnabled(captions.multiplier);
    SetAcceptText(captions.accept);
    SetIsAcceptInteractable(args->IsAcceptAvailable);
    SetCancelText(captions.cancel);
    const engine::ui::Color cancelColor = _parts.cancelImage->GetColor();
    SetCancelColor(Indexed(_parts.cancelColors, k, cancelColor));
}

void OfferPanel::OnInvisible() {
    // Drops all of the button's listeners, not just this panel's. Without it a panel shown twice
    // would answer one click twice.
    _parts.acceptButton->Clicked.Clear();
    _parts.cancelButton->Clicked.Clear();
    UIPanel<OfferPanelArgs>::OnInvisible();
}

// Only runs the callback; closing the panel is left to whoever set it.
void OfferPanel::OnAcceptClicked() {
    if (Args && Args->AcceptClickedEvent) {
        Args->AcceptClickedEvent();
    }
}

void OfferPanel::OnCancelClicked() {
    if (Args && Args->CancelClickedEvent) {
        Args->CancelClickedEvent();
    }
}

// Each pointer in the parts needs its line here, or a clone would go on driving the original's
// widget. The colour and sprite lists hold plain values and need no mapping.
void OfferPanel::RemapReferences(const engine::CloneMap& map) {
    _parts.frame = map.Map(_parts.frame);
    _parts.titleText = map.Map(_parts.titleText);
    _parts.descriptionText = map.Map(_parts.descriptionText);
    _parts.gainText = map.Map(_parts.gainText);
    _parts.gainIcon = map.Map(_parts.gainIcon);
    _parts.iconImage = map.Map(_parts.iconImage);
    _parts.adsIcon = map.Map(_parts.adsIcon);
    _parts.multiplierIcon = map.Map(_parts.multiplierIcon);
    _parts.acceptText = map.Map(_parts.acceptText);
    _parts.acceptButton = map.Map(_parts.acceptButton);
    _parts.acceptLock = map.Map(_parts.acceptLock);
    _parts.cancelImage = map.Map(_parts.cancelImage);
    _parts.cancelButton = map.Map(_parts.cancelButton);
    _parts.cancelText = map.Map(_parts.cancelText);
}
