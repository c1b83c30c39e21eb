#pragma once

#include "engine/CellPos.h"

// One move of an attempt as a worker played it, with everything the six-attempt run asks
// the player after the move, so that the run can be shown it later on another thread.
struct AttemptStep {
    CellPos move{};
    // What the move was chosen with; a run asking with other values cannot use it.
    int smartness = 0;
    int margin = 0;
    int score = 0;
    int colourBound = 0;
    bool noGroupLeft = false;
};
