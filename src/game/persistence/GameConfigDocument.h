#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameError.h"
#include "persistence/GameConfig.h"

// A configuration document that cannot be read: says on which line and why.
class GameConfigError : public GameError {
public:
    GameConfigError(int line, std::string reason);

    int Line() const { return _line; }
    const std::string& Reason() const { return _reason; }

private:
    int _line;
    std::string _reason;
};

// An element the reader passed over because no record has a property of that name (a typing
// mistake such as a lower-case x leaves the value at its start value).
struct GameConfigNote {
    int Line = 0;
    std::string Text;
};

// The XML form of a GameConfig: every record an element named after its class or its property,
// every property a child element, every list a wrapper with one element per item.
namespace GameConfigDocument {

// Reads a document from its bytes: UTF-8 unless a byte-order mark says UTF-16 or UTF-32. Children
// may come in any order; unknown elements are passed over (and listed in `ignored` when given);
// a missing or empty element keeps the start value. Throws GameConfigError naming the line.
GameConfig Parse(std::span<const std::uint8_t> bytes, std::vector<GameConfigNote>* ignored = nullptr);
GameConfig Parse(std::string_view utf8, std::vector<GameConfigNote>* ignored = nullptr);

// The whole document as UTF-8 text without a byte-order mark: the XML declaration (version 1.0,
// encoding utf-8), then the root with the xsd and xsi namespace declarations, indented by two
// spaces, records and lists in the order they are given.
std::string Format(const GameConfig& config);

} // namespace GameConfigDocument
