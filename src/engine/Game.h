#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "Board.h"
#include "LayoutRandom.h"
#include "Raster.h"
#include "storage/RecordFile.h"
#include "storage/RecordTable.h"

// The player's board: the position with its picture, the layout's seed and the record table.
class Game : public Board {
  public:
    static constexpr int kCellSize = 25;
    static constexpr int kPictureCount = 11;
    static constexpr int kEmptyPicture = 0;
    static constexpr int kHighlightOffset = 5;
    // Seconds since 1970 as the calendar clock gives them; injectable for tests.
    using Clock = std::function<std::uint32_t()>;

    explicit Game(RecordFile recordFile = {}, Clock clock = systemClock);

    // Entry 0 is the empty cell, 1..5 the colours, 6..10 the colours highlighted. The
    // board is drawn again with them as it stands.
    void setCellPictures(std::array<Raster, kPictureCount> pictures);

    bool removeGroup(int column, int row) override;
    bool collapse() override;
    std::int8_t markGroup(int column, int row, FillMode mode) override;

    void newGame(bool keepLayout);
    // Puts another position on the board with a fresh picture and counts; the history is
    // the caller's business. The highlighted group is let go first: its cells would
    // otherwise be drawn later in its colour over the new position.
    void replacePosition(const BoardSnapshot& position);
    void newSeed();
    void redrawAll();
    bool highlightAt(int column, int row);
    void unhighlight();
    // Takes back the last move; redo() plays it again, until a new move or a new position
    // comes onto the board.
    void undo();
    // False when no move taken back is waiting.
    bool redo();
    bool canRedo() const { return !redoable_.empty(); }

    // False when the file cannot be written; the old file, if any, is then kept.
    bool saveGame(const std::filesystem::path& path) const;
    // False when the file cannot be read or is not a saved game; nothing changes then.
    bool loadGame(const std::filesystem::path& path);

    int insertResult();
    bool writeRecords() const { return recordFile_.write(records_); }
    RecordTable& records() { return records_; }
    const RecordTable& records() const { return records_; }

    const Raster& picture() const { return boardSurface_; }
    std::uint32_t seed() const { return seed_; }
    void setSeed(std::uint32_t seed) { seed_ = seed; }
    bool noRecord() const { return noRecord_; }
    void setNoRecord(bool value) { noRecord_ = value; }

    static std::uint32_t systemClock();

  private:
    static bool onBoard(int column, int row) {
        return column >= 0 && column < kColumns && row >= 0 && row < kRows;
    }
    void selectPicture(int index) { selectedPicture_ = index; }
    void drawCell(int column, int row);
    void drawSelectedAt(int column, int row);
    void moveCellsDown(int column, int firstRow, int rowCount, int shift);
    void moveColumnsLeft(int firstColumn, int columnCount, int topRow, int shift);
    // The two phases of collapse: returns the first column left empty, kColumns if none.
    int letBlocksFall();
    void closeUpColumns(int firstEmpty);
    void dealLayout();

    bool noRecord_ = false;
    // The positions that undo took back, the latest last.
    std::vector<BoardSnapshot> redoable_;
    Raster boardSurface_;
    std::array<Raster, kPictureCount> cellPictures_;
    std::uint32_t seed_ = 0;
    int selectedPicture_ = kEmptyPicture;
    RecordTable records_;
    RecordFile recordFile_;
    Clock clock_;
    LayoutRandom random_;
};
