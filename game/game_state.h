#pragma once
// Makes, resets and frees the game-state objects, each in its global, in one fixed order (the
// order of the save file's sections). The main form uses these at start-up, at every return to
// the title and at the end; tests use them through tests/support/game_state_fixture.h.
namespace golvin {

// Creates every game-state object that is not there yet; each constructor clears its object.
void CreateGameState();
// Clears every game-state object, in the same order: the state after start-up, not a new game.
void ResetGameState();
// Frees every game-state object, in the same order, and empties its global.
void FreeGameState();

}  // namespace golvin
