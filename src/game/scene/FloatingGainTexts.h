#pragma once

#include <array>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ServiceLink.h"

namespace engine {
class Effects;
}

class GameContext;

// Tells the player what they just gained: "+N" rises over the lumberjack for wood and coins, with
// their pictures, and for experience (a level reached has its banner, see Celebrations). A quick
// run of gains of one kind adds up in one text. It reads the player's values once a frame and
// changes nothing.
class FloatingGainTexts : public engine::Behaviour {
public:
    // Gains closer together than this read as one sum.
    static constexpr float MergeAge = 0.45f;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    enum Gain { Wood, Coins, Experience, Count };
    struct Tracked {
        int last = 0;
        int sum = 0;
        float shownAt = -1.0f;
    };
    void Show(Gain gain, int amount, float now);
    void Remember();

    GameContext* _context = nullptr;
    engine::ServiceLink<engine::Effects> _effects;
    std::array<Tracked, Count> _tracked{};
    int _level = 0;
    bool _seen = false;
};
