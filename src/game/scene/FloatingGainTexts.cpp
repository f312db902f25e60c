#include "scene/FloatingGainTexts.h"

#include <fmt/format.h>

#include "avatar/PlayerController.h"
#include "engine/fx/Effects.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "world/ResourceKind.h"

namespace {

struct GainLook {
    const char* icon;
    const char* suffix;
    engine::Color color;
    // Where over the avatar's feet the text starts.
    Vec3 offset;
};

constexpr GainLook Looks[] = {
    {"wood.png", "", {1.0f, 0.86f, 0.6f, 1.0f}, {-0.45f, 2.1f, 0.0f}},
    {"coin.png", "", {1.0f, 0.85f, 0.2f, 1.0f}, {0.45f, 2.1f, 0.0f}},
    {nullptr, " XP", {0.65f, 0.95f, 1.0f, 1.0f}, {0.0f, 2.7f, 0.0f}},
};

// Keys of the floating texts; 0 never merges.
constexpr int KeyOf(int gain) {
    return 100 + gain;
}

} // namespace

void FloatingGainTexts::Start() {
    // The game context stands on a root of the scene: looking at the roots first spares a walk
    // through every island of a big world.
    for (const auto& root : GetWorld().Roots()) {
        if (GameContext* context =
                root->IsActiveInHierarchy() ? root->GetComponent<GameContext>() : nullptr) {
            _context = context;
            return;
        }
    }
    _context = GetWorld().FindObjectOfType<GameContext>();
}

void FloatingGainTexts::Remember() {
    const GamePlayerModel& player = *_context->PlayerModel;
    _tracked[Wood].last = player.GetResource(ResourceKind::Wood).Amount.Value();
    _tracked[Coins].last = player.GetResource(ResourceKind::Coins).Amount.Value();
    _tracked[Experience].last = player.Experience.Value();
    _level = player.Level.Value();
}

void FloatingGainTexts::LateUpdate() {
    if (!_context || !_context->PlayerModel) {
        return;
    }
    const GamePlayerModel& player = *_context->PlayerModel;
    const bool drawn = engine::Effects::IfDrawn(_effects.Find(GetWorld())) != nullptr;
    if (!_seen || !drawn || !_context->PlayerController) {
        // The amounts a game starts with (or had while nothing was drawn) are no gain.
        Remember();
        _seen = true;
        return;
    }
    const float now = GetWorld().Time().time;
    const int values[] = {player.GetResource(ResourceKind::Wood).Amount.Value(),
                          player.GetResource(ResourceKind::Coins).Amount.Value(), player.Experience.Value()};
    const bool levelledUp = player.Level.Value() > _level;
    for (int gain = 0; gain < Count; ++gain) {
        const int increase = values[gain] - _tracked[static_cast<std::size_t>(gain)].last;
        // A level reached starts the experience over: that drop is no loss and no gain to show.
        if (increase > 0 && !(gain == Experience && levelledUp)) {
            Show(static_cast<Gain>(gain), increase, now);
        }
    }
    Remember();
}

void FloatingGainTexts::Show(Gain gain, int amount, float now) {
    Tracked& tracked = _tracked[gain];
    tracked.sum = now - tracked.shownAt < MergeAge ? tracked.sum + amount : amount;
    tracked.shownAt = now;
    const GainLook& look = Looks[gain];
    char text[24];
    auto end = fmt::format_to_n(text, sizeof(text) - 1, "+{0}{1}", tracked.sum, look.suffix).out;
    *end = '\0';
    engine::Effects::Of(GetWorld())
        .Texts()
        .Show(KeyOf(gain), text, _context->PlayerController->Position() + look.offset, look.color, look.icon,
              MergeAge);
}
