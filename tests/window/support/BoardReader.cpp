/*
 * Recognises the board on the screen by comparing each cell-sized square of the board view's
 * captured client area, pixel for pixel, against cell pictures loaded from the program's
 * executable. The constructor loads the pictures once. read() turns one capture into a
 * BoardSnapshot plus highlight flags and takes the score from the main window's score control;
 * waitForRead() repeats read() until it succeeds. gameAt() builds an engine Game at a read
 * position with the same pictures, so callers can render the expected picture and compare it with
 * capture() through waitForPicture().
 */
#include "BoardReader.h"

#include "ProgramUnderTest.h"
#include "ScreenPixels.h"
#include "Wait.h"
#include "WindowQueries.h"
#include "app/CellPictures.h"
#include "resource.h"

namespace {
constexpr int kCell = Game::kCellSize;
}  // namespace

BoardReader::BoardReader(HWND mainWindow)
    : main_(mainWindow), board_(GetDlgItem(mainWindow, IDC_BOARD)) {
    loaded_ = loadPictures();
}

bool BoardReader::loadPictures() {
    // Loading as a data file maps only the resources, so none of the program's code runs.
    HMODULE program =
        LoadLibraryExW(ProgramUnderTest::programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (program == nullptr) {
        return false;
    }
    bool complete = true;
    for (int i = 0; i < Game::kPictureCount; ++i) {
        // The pictures are bitmap resources with consecutive IDs from 101, one per index i.
        auto bitmap = static_cast<HBITMAP>(LoadImageW(program, MAKEINTRESOURCEW(101 + i),
                                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        pictures_[static_cast<std::size_t>(i)] = CellPictures::fromBitmap(bitmap);
        // A picture that fails to load or is not kCell square makes the result false, but the loop
        // goes on so every slot is filled.
        complete = complete && pictures_[static_cast<std::size_t>(i)].width() == kCell &&
                   pictures_[static_cast<std::size_t>(i)].height() == kCell;
        if (bitmap != nullptr) {
            DeleteObject(bitmap);
        }
    }
    FreeLibrary(program);
    return complete;
}

Raster BoardReader::capture() const {
    return ScreenPixels::captureClient(board_);
}

// Returns the index of the first picture whose every pixel equals the cell's square at
// (column*kCell, row*kCell), or -1 when none matches, as with a partly painted cell.
int BoardReader::matchCell(const Raster& screen, int column, int row) const {
    for (int i = 0; i < Game::kPictureCount; ++i) {
        const Raster& picture = pictures_[static_cast<std::size_t>(i)];
        bool same = true;
        for (int y = 0; y < kCell && same; ++y) {
            for (int x = 0; x < kCell && same; ++x) {
                same = screen.pixel(column * kCell + x, row * kCell + y) == picture.pixel(x, y);
            }
        }
        if (same) {
            return i;
        }
    }
    return -1;
}

std::optional<BoardReader::ScreenBoard> BoardReader::read() const {
    const Raster screen = capture();
    if (screen.width() < kColumns * kCell || screen.height() < kRows * kCell) {
        return std::nullopt;
    }
    ScreenBoard board;
    board.state.lastColumn = -1;
    for (int column = 0; column < kColumns; ++column) {
        board.state.columnTop[static_cast<std::size_t>(column)] = kRows;
        // Scanning from the bottom row up, each filled cell overwrites columnTop. It ends as the
        // highest filled row (the smallest index), or kRows for an empty column.
        for (int row = kRows - 1; row >= 0; --row) {
            const int picture = matchCell(screen, column, row);
            if (picture < 0) {
                return std::nullopt;
            }
            // Indices above kColours are the highlighted variants; subtracting kHighlightOffset
            // gives their plain colour.
            const int colour = picture > kColours ? picture - Game::kHighlightOffset : picture;
            board.state.cell(column, row) = static_cast<std::int8_t>(colour);
            board.highlighted[static_cast<std::size_t>(BoardSnapshot::index(column, row))] =
                picture > kColours;
            if (colour != 0) {
                board.state.columnTop[static_cast<std::size_t>(column)] =
                    static_cast<std::int8_t>(row);
            }
        }
        // lastColumn ends as the rightmost column whose bottom cell holds a block, or -1 if there
        // is none.
        if (board.state.cell(column, kRows - 1) != 0) {
            board.state.lastColumn = static_cast<std::int8_t>(column);
        }
    }
    // _wtoi gives 0 for text that is not a number.
    board.state.score =
        static_cast<std::int16_t>(_wtoi(WindowQueries::controlText(main_, IDC_SCORE).c_str()));
    return board;
}

std::optional<BoardReader::ScreenBoard> BoardReader::waitForRead(DWORD timeoutMs) const {
    std::optional<ScreenBoard> board;
    waitUntil(
        [&] {
            board = read();
            return board.has_value();
        },
        timeoutMs);
    return board;
}

std::unique_ptr<Game> BoardReader::gameAt(const BoardSnapshot& state) const {
    auto game = std::make_unique<Game>(RecordFile{}, [] { return 0u; });
    game->setCellPictures(pictures_);
    game->setState(state);
    game->clearColourCounts();
    game->redrawAll();
    return game;
}

POINT BoardReader::cellCentre(int column, int row) const {
    return WindowQueries::clientToScreen(
        board_, POINT{column * kCell + kCell / 2, row * kCell + kCell / 2});
}

bool BoardReader::waitForPicture(const Raster& expected, DWORD timeoutMs) const {
    return waitUntil([&] { return capture() == expected; }, timeoutMs, 30);
}
