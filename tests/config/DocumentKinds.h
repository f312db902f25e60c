#pragma once

// The kind numbers a world document spells out, shared by the tests that write documents by hand.
namespace document_kinds {

inline constexpr int Island = 0, ExchangeShop = 1, Sawmill = 3, Bridge = 4;
inline constexpr int Wood = 0, Coins = 1, Tree = 2, Chest = 3;
inline constexpr int ToBuilding = 0, ToResource = 1;

} // namespace document_kinds
