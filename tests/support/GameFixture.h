#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Game.h"

// Cell pictures that differ from each other and inside themselves, so that a picture
// moved to the wrong place or a wrong picture shows up as different pixels.
std::array<Raster, Game::kPictureCount> distinctCellPictures();
// A game with the distinct pictures, a fixed clock and no record file.
Game testGame(std::uint32_t clockSeconds = 0);
// Puts a position on the game the way a load does: fresh picture, counts, no marks.
void setPosition(Game& game, const BoardSnapshot& position);
// What the picture must show: every cell's picture, highlighted where its mark is set.
Raster expectedPicture(const Game& game);
// The same check without building a second picture: empty when the picture is right,
// otherwise the first cell that shows something else.
std::string firstWrongCell(const Game& game);
