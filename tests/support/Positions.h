#pragma once

#include <string>
#include <vector>

#include "storage/BoardSnapshot.h"

// Builds a position from rows of text, top row first: '1'..'5' a colour, '.' empty.
// Rows are bottom-aligned (missing top rows are empty) and columns left-aligned; the
// columns in use are those that hold a block, which must be unbroken from column 0.
BoardSnapshot positionFromRows(const std::vector<std::string>& rows, int score = 0);
std::vector<std::string> rowsOf(const BoardSnapshot& position, int width = kColumns);
// A random position in a state play could reach: columns of random height closed up left.
BoardSnapshot randomPosition(unsigned seed, int colours = 5);
