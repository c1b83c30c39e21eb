/*
 * Builds test games whose cell pictures differ pixel by pixel, and checks a game's drawn picture
 * against those pictures. distinctCellPictures gives each pixel a value made from the picture
 * index and the pixel's coordinates. testGame installs those pictures on a game with a clock that
 * never moves. firstWrongCell and expectedPicture work out what each cell must show from the
 * game's cells and marks, using the same pictures. setPosition clears any marks before replacing
 * the state, then redraws, so the picture follows the new position.
 */
#include "GameFixture.h"

std::array<Raster, Game::kPictureCount> distinctCellPictures() {
    std::array<Raster, Game::kPictureCount> pictures;
    for (int i = 0; i < Game::kPictureCount; ++i) {
        pictures[i] = Raster(Game::kCellSize, Game::kCellSize);
        for (int y = 0; y < Game::kCellSize; ++y) {
            for (int x = 0; x < Game::kCellSize; ++x) {
                // The picture index sits in bits 16 and up, the row in bits 8 to 15 and the column
                // in the low bits. For example, picture 2 at x 3, y 1 is 0x020103. No two pixels
                // anywhere are equal while kCellSize is at most 256.
                pictures[i].setPixel(x, y, static_cast<std::uint32_t>((i << 16) | (y << 8) | x));
            }
        }
    }
    return pictures;
}

Game testGame(std::uint32_t clockSeconds) {
    // The clock returns the same seconds on every call, so anything that depends on time is
    // repeatable.
    Game game(RecordFile{}, [clockSeconds] { return clockSeconds; });
    game.setCellPictures(distinctCellPictures());
    return game;
}

void setPosition(Game& game, const BoardSnapshot& position) {
    if (game.markedCount() != 0) {
        game.unhighlight();
    }
    game.setState(position);
    game.clearColourCounts();
    game.redrawAll();
}

namespace {
// This is the picture a cell should show: its colour, moved up by kHighlightOffset when the cell
// is marked. Colour 3 with a mark gives 3 + kHighlightOffset, while an empty cell keeps picture 0
// even when marked.
int expectedPictureIndex(const Game& game, int c, int r) {
    int index = game.cell(c, r);
    if (game.mark(c, r) != 0 && index != 0) {
        index += Game::kHighlightOffset;
    }
    return index;
}
}  // namespace

std::string firstWrongCell(const Game& game) {
    // The pictures are built once and shared by every call. They match what testGame installs
    // because distinctCellPictures always produces the same pixels.
    static const auto pictures = distinctCellPictures();
    const Raster& picture = game.picture();
    // Columns are the outer loop, so the mismatch reported is the one in the lowest column, and
    // the lowest row within that column.
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const Raster& cell = pictures[expectedPictureIndex(game, c, r)];
            for (int y = 0; y < Game::kCellSize; ++y) {
                for (int x = 0; x < Game::kCellSize; ++x) {
                    // Cell (c, r) covers the square that starts at pixel (c * kCellSize, r *
                    // kCellSize) in the game's picture.
                    if (picture.pixel(c * Game::kCellSize + x, r * Game::kCellSize + y) !=
                        cell.pixel(x, y)) {
                        return "cell " + std::to_string(c) + "," + std::to_string(r);
                    }
                }
            }
        }
    }
    return {};
}

Raster expectedPicture(const Game& game) {
    static const auto pictures = distinctCellPictures();
    Raster expected(kColumns * Game::kCellSize, kRows * Game::kCellSize);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            expected.copyFrom(pictures[expectedPictureIndex(game, c, r)], 0, 0, Game::kCellSize,
                              Game::kCellSize, c * Game::kCellSize, r * Game::kCellSize);
        }
    }
    return expected;
}
