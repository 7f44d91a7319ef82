// Calls from the game manager into features that are not in the game yet. Each body stays empty
// until its feature lands and fills it; none pretends to do the feature's work. Every seam is filled
// now; a feature still to come adds its empty calls here.
#include "game/core/game_manager.h"
