#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>

#include "Wait.h"
#include "engine/Game.h"

// Reads the board back from the screen: each 25 x 25 cell of the board view is matched
// against the program's eleven cell pictures (taken from its .exe), which gives the
// colours of the position and which cells are highlighted. A core Game rebuilt at that
// position predicts what the window must show and count.
class BoardReader {
  public:
    struct ScreenBoard {
        BoardSnapshot state{};
        std::array<bool, kCellCount> highlighted{};
    };

    // mainWindow: the program's main window; its child IDC_BOARD is the board view.
    explicit BoardReader(HWND mainWindow);

    bool picturesLoaded() const { return loaded_; }
    const std::array<Raster, Game::kPictureCount>& pictures() const { return pictures_; }
    HWND boardWindow() const { return board_; }

    // The board view's pixels as they are on the screen.
    Raster capture() const;
    // nullopt when some cell shows none of the pictures (e.g. the screen is mid-paint).
    std::optional<ScreenBoard> read() const;
    std::optional<ScreenBoard> waitForRead(DWORD timeoutMs = kPatience) const;
    // A Game at the position (score included), drawn with the same pictures, nothing
    // highlighted and no history.
    std::unique_ptr<Game> gameAt(const BoardSnapshot& state) const;
    // Screen point of the middle of a cell.
    POINT cellCentre(int column, int row) const;
    // True once the screen shows exactly this picture (polled until the time is up).
    bool waitForPicture(const Raster& expected, DWORD timeoutMs = kPatience) const;

  private:
    bool loadPictures();
    int matchCell(const Raster& screen, int column, int row) const;

    HWND main_;
    HWND board_;
    std::array<Raster, Game::kPictureCount> pictures_;
    bool loaded_ = false;
};
