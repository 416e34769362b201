#pragma once
// Names in the configuration document that select entries of the main scene's lists (sounds,
// effects, interface pictures): once the main scene is up, each name that selects nothing is an
// error line naming the record and the field. Such a name only goes unheard or unseen, so the game
// still starts.

namespace app {

// Answers how many names selected nothing.
int CheckContentNames();

}  // namespace app
