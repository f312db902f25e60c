/*
 * Turns each trace record into one JSON object and writes it to the file as a line. The sink
 * callbacks format their record with the matching static line function and pass the text to
 * Write(); those functions touch no stream, so a line can be built without a file. Literal braces
 * are doubled in the formats because fmt reads a single one as a placeholder. Names go between the
 * quotes unescaped, so they must hold no quote or backslash. Close() comes last, since it reports
 * the failures that writing left in the stream's state.
 */
#include "app/trace/TraceJsonLines.h"

#include <stdexcept>
#include <type_traits>

#include <fmt/format.h>

namespace trace {

namespace {

// Three decimals whatever the value: 0.0333 becomes 0.033 and 2 becomes 2.000.
std::string TimeText(float time) {
    return fmt::format("{:.3f}", time);
}

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

std::string BuildingText(const TracedBuilding& building) {
    return fmt::format(R"({{"step": "{}", "kind": "{}", "id": {}, "wood": {}, "coins": {}, "open": {}}})",
                       StepName(building.kind, building.id), EnumToString(building.kind), building.id,
                       building.wood, building.coins, BoolText(building.open));
}

// The price goes under "coins", the key a building's price in coins uses as well.
std::string UpgradeText(const TracedUpgrade& upgrade) {
    return fmt::format(R"({{"step": "{}", "kind": "{}", "level": {}, "coins": {}, "owned": {}}})",
                       StepName(upgrade.kind, upgrade.level), EnumToString(upgrade.kind), upgrade.level,
                       upgrade.price, BoolText(upgrade.owned));
}

template <typename T, typename Describe>
std::string ListText(const std::vector<T>& items, Describe describe) {
    std::string text = "[";
    for (const T& item : items) {
        // The opening bracket alone makes size 1, so the comma comes from the second item on:
        // items a and b give [a, b], an empty list gives [].
        text += (text.size() > 1 ? ", " : "") + describe(item);
    }
    return text + "]";
}

// The event's type and its own fields, after the common "t".
std::string EventFields(const TraceEventBody& body) {
    return std::visit(
        [](const auto& e) -> std::string {
            using E = std::decay_t<decltype(e)>;
            // The branch is chosen at compile time, because the alternatives have different fields
            // and a branch for one would not compile for another.
            if constexpr (std::is_same_v<E, BuildingOpened>) {
                return fmt::format(
                    R"("type": "BuildingOpened", "step": "{}", "kind": "{}", "id": {}, "paid": {})",
                    StepName(e.kind, e.id), EnumToString(e.kind), e.id, BoolText(e.paid));
            } else if constexpr (std::is_same_v<E, UpgradeObtained>) {
                // The coins are what was spent: at a price of 50 a bought upgrade writes 50, a
                // granted one 0.
                return fmt::format(
                    R"("type": "UpgradeObtained", "step": "{}", "kind": "{}", "level": {}, "paid": {}, "coins": {})",
                    StepName(e.kind, e.level), EnumToString(e.kind), e.level, BoolText(e.paid),
                    e.paid ? e.price : 0);
            } else if constexpr (std::is_same_v<E, OfferShown>) {
                return fmt::format(R"("type": "OfferShown", "offer": "{}", "amount": {})",
                                   EnumToString(e.kind), e.amount);
            } else if constexpr (std::is_same_v<E, OfferAnswered>) {
                return fmt::format(R"("type": "OfferAnswered", "offer": "{}", "accepted": {})",
                                   EnumToString(e.kind), BoolText(e.accepted));
            } else if constexpr (std::is_same_v<E, AdShown>) {
                return fmt::format(R"("type": "AdShown", "ad": "{}")",
                                   e.rewardedVideo ? "RewardedVideo" : "Interstitial");
            } else if constexpr (std::is_same_v<E, WoodExchanged>) {
                return fmt::format(R"("type": "Exchange", "wood": {}, "coins": {})", e.wood, e.coins);
            } else if constexpr (std::is_same_v<E, SawmillCollected>) {
                return fmt::format(R"("type": "SawmillCollected", "step": "{}", "id": {}, "wood": {})",
                                   StepName(BuildingKind::Sawmill, e.id), e.id, e.wood);
            } else {
                // Stops the build when the variant gains an alternative that has no branch above,
                // which would otherwise be taken for a tutorial phase.
                static_assert(std::is_same_v<E, TutorialPhaseDone>);
                return fmt::format(R"("type": "TutorialPhaseDone", "phase": {}, "last": {})", e.phase,
                                   BoolText(e.last));
            }
        },
        body);
}

} // namespace

// Binary mode keeps the line break a single byte on Windows too; a file already at this path is
// emptied.
TraceJsonLines::TraceJsonLines(const std::filesystem::path& path) : _file(path, std::ios::binary) {
    if (!_file) {
        throw std::runtime_error("Cannot write the trace to " + path.string());
    }
}

std::string TraceJsonLines::StartLine(const TraceStart& start) {
    return fmt::format(
        R"({{"t": {}, "type": "Start", "buildings": {}, "upgrades": {}, "exchange": {{"wood": {}, "coins": {}}}, "tutorialPhases": {}, "tutorialPhasesDone": {}}})",
        TimeText(start.time), ListText(start.buildings, BuildingText), ListText(start.upgrades, UpgradeText),
        start.exchangeWood, start.exchangeCoins, start.tutorialPhases, start.tutorialPhasesDone);
}

std::string TraceJsonLines::SampleLine(const TraceSample& s) {
    // The second is an integer and skips TimeText(), so a sample has "t": 12 where an event has
    // "t": 12.000.
    return fmt::format(
        R"({{"t": {}, "type": "Sample", "level": {}, "experience": {}, "wood": {}, "coins": {}, "drop": {}, "open": {}, "tool": "{}", "paused": {}}})",
        s.second, s.level, s.experience, s.wood, s.coins, s.drop, s.openBuildings, EnumToString(s.tool),
        BoolText(s.paused));
}

std::string TraceJsonLines::EventLine(const TraceEvent& event) {
    // The fields come without braces and are closed here: 10 wood exchanged for 5 coins at 21.5
    // gives {"t": 21.500, "type": "Exchange", "wood": 10, "coins": 5}.
    return fmt::format(R"({{"t": {}, {}}})", TimeText(event.time), EventFields(event.body));
}

void TraceJsonLines::OnStart(const TraceStart& start) {
    Write(StartLine(start));
}

void TraceJsonLines::OnSample(const TraceSample& sample) {
    Write(SampleLine(sample));
}

void TraceJsonLines::OnEvent(const TraceEvent& event) {
    Write(EventLine(event));
}

void TraceJsonLines::Write(const std::string& line) {
    _file << line << '\n';
}

bool TraceJsonLines::Close() {
    // Buffered lines may fail only when they reach the disk, so the flush must come before the
    // state is read. An error from an earlier write is still set then and makes the result false
    // too.
    _file.flush();
    const bool written = static_cast<bool>(_file);
    _file.close();
    return written;
}

} // namespace trace
