// The game's name as a logo: two rows of letter tiles like the board's, on soft shadows, each row crossed by
// a found word's line. Built from nodes, so it stays sharp at every size; the splash and home both show it.
#pragma once

#include <string_view>

#include "engine/platform/vector.h"

namespace wg {

class Node;

namespace GameLogo {

inline constexpr std::string_view kTopWord = "WORD";
inline constexpr std::string_view kBottomWord = "GAME";
// Under the logo; the splash comes before the texts are loaded, so it is not a localised text.
inline constexpr std::string_view kTagline = "Search. Stack. Spell.";

// The logo's width and height for tiles `tile` units wide.
Vector2 SizeFor(float tile);

// Builds the logo, named "GameLogo", centred at `position` under `parent`.
Node* Build(Node* parent, Vector2 position, float tile);

}  // namespace GameLogo
}  // namespace wg
