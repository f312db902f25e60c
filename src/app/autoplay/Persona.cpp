/*
 * Turns the bot's player kinds into names and back through one table, draws the bot's seeded lots
 * and gives each kind's answer to a video offer. A command's flag goes through FromFlag() to
 * Parse(), which compares whole names, case included.
 */
#include "app/autoplay/Persona.h"

#include <array>

#include "app/AppOptions.h"
#include <utility>

namespace autoplay {

namespace {

// Names() lists in this order, so the default kind stays first. A kind without a row cannot be
// parsed.
constexpr std::array<std::pair<PersonaKind, const char*>, 7> Table{{
    {PersonaKind::Efficient, "efficient"},
    {PersonaKind::Casual, "casual"},
    {PersonaKind::NoExchange, "no-exchange"},
    {PersonaKind::Idle, "idle"},
    {PersonaKind::NoUpgrades, "no-upgrades"},
    {PersonaKind::Decliner, "decliner"},
    {PersonaKind::Watcher, "watcher"},
}};

} // namespace

double BotDice::Next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly; the largest result is 1 - 2^-53, so 1.0 is not drawn.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

const char* Persona::Name() const {
    for (const auto& [k, name] : Table) {
        if (k == kind) {
            return name;
        }
    }
    // Reached only for a kind missing from the table.
    return "efficient";
}

std::optional<Persona> Persona::Parse(std::string_view name) {
    for (const auto& [k, n] : Table) {
        if (name == n) {
            return Persona{k};
        }
    }
    return std::nullopt;
}

std::vector<std::string> Persona::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Table) {
        names.emplace_back(entry.second);
    }
    return names;
}

Persona Persona::FromFlag(const std::string& name) {
    if (const std::optional<Persona> persona = Parse(name)) {
        return *persona;
    }
    // The message lists the table's names, so a new row shows up here unaided.
    std::string names;
    for (const std::string& n : Names()) {
        names += (names.empty() ? "" : ", ") + n;
    }
    throw UserError("--persona must be one of " + names + ", not " + name);
}

OfferAnswer Persona::Offers() const {
    switch (kind) {
    case PersonaKind::Casual:
        return OfferAnswer::AtRandom;
    case PersonaKind::Decliner:
        return OfferAnswer::Never;
    case PersonaKind::Watcher:
        return OfferAnswer::Always;
    default:
        return OfferAnswer::TwoInThree;
    }
}

} // namespace autoplay
