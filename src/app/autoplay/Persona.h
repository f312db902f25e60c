#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kinds of player the bot can play as. Each is a small rule on the same bot, so what differs
// between two personas' games is that rule and nothing else. The ones that draw lots (the casual
// player) draw them from the game's seed: the same seed plays the same game.
namespace autoplay {

enum class PersonaKind { Efficient, Casual, NoExchange, Idle, NoUpgrades, Decliner, Watcher };

// How the bot answers an offer of a doubled share for a video.
enum class OfferAnswer { TwoInThree, Always, Never, AtRandom };

// A lot drawn from a seed: SplitMix64, the same numbers on every machine and library.
class BotDice {
public:
    explicit BotDice(std::uint64_t seed) : _state(seed) {}
    // In [0, 1).
    double Next();
    // In [least, most).
    float Between(float least, float most) { return least + static_cast<float>(Next()) * (most - least); }

private:
    std::uint64_t _state;
};

struct Persona {
    PersonaKind kind = PersonaKind::Efficient;

    // "efficient", "no-exchange", ...
    const char* Name() const;
    static std::optional<Persona> Parse(std::string_view name);
    // Every persona's name, the default first.
    static std::vector<std::string> Names();
    // Parse() for a command's flag: a name that is none of them is the user's error.
    static Persona FromFlag(const std::string& name);

    bool Exchanges() const { return kind != PersonaKind::NoExchange; }
    bool BuysUpgrades() const { return kind != PersonaKind::NoUpgrades; }
    // Asks for an upgrade granted for a video.
    bool TakesFreeUpgrades() const {
        return kind != PersonaKind::NoUpgrades && kind != PersonaKind::Decliner;
    }
    OfferAnswer Offers() const;
    // Once a sawmill works for it, the player chops a tree this often at most (0: whenever it likes).
    float TreeInterval() const { return kind == PersonaKind::Idle ? 300.0f : 0.0f; }
    // Reacts, pauses, wanders and misses drop as a person at the screen does.
    bool IsHuman() const { return kind == PersonaKind::Casual; }
};

} // namespace autoplay
