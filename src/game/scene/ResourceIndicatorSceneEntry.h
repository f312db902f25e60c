#pragma once

#include "engine/render/WorldText.h"
#include "engine/tween/Tween.h"
#include "loop/GameTags.h"
#include "loop/SceneEntry.h"

// One counter of a floating indicator: a label that shows an amount and gives a little punch
// whenever it changes.
class ResourceIndicatorSceneEntry : public SceneEntry {
public:
    std::string_view Tag() const override { return GameTags::ResourceIndicator; }

    void SetText(engine::WorldText* text) { _text = text; }
    engine::WorldText* Text() const { return _text; }

    // Shows the amount; the same amount twice is written (and punched) once.
    void SetAmount(int value);
    int Amount() const { return _amount; }
    // Shows "current/total" and punches on every call, changed or not; leaves Amount alone.
    void SetValue(int current, int total);
    // A cost the player holds enough to pay off now: a tick after the amount on a green plate, so
    // the sign reads the same to a player who cannot tell its colours apart.
    void SetPayable(bool payable);
    bool IsPayable() const { return _payable; }

protected:
    void RemapReferences(const engine::CloneMap& map) override { _text = map.Map(_text); }

private:
    void AnimatePunch();
    void WriteAmount();

    engine::WorldText* _text = nullptr;
    int _amount = -1;
    bool _payable = false;
    // The plate as the sign was made, worn again when the cost is no longer payable.
    engine::Color _plate{};
    engine::Tween _tween;
};
