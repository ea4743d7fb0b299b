#pragma once

namespace engine {
class Inspector;
}  // namespace engine

// Adds the game's static state to the inspector dump ("Game.gameID", "UIRoot.size", ...).
void RegisterGameStatics(engine::Inspector& inspector);

// Puts every static of the game back to its start-up value (tests run many worlds in one
// process).
void ResetGameStatics();
