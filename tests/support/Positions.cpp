/*
 * Converts between text rows and board positions for tests, and makes random positions.
 * positionFromRows writes the digit cells into the bottom rows and then works out each column's
 * top and the last used column from the cells. rowsOf prints every board row back, with '.' for
 * empty. randomPosition draws a column count, then a height and colours for each column, from a
 * seeded generator, so the same seed always gives the same position.
 */
#include "Positions.h"

#include <random>
#include <stdexcept>

BoardSnapshot positionFromRows(const std::vector<std::string>& rows, int score) {
    if (rows.size() > static_cast<std::size_t>(kRows)) {
        throw std::invalid_argument("too many rows");
    }
    BoardSnapshot position{};
    position.score = static_cast<std::int16_t>(score);
    position.columnTop.fill(kRows);
    // Rows are bottom-aligned: with three text rows, text row 0 lands on board row kRows - 3 and
    // the last text row on kRows - 1.
    const int firstRow = kRows - static_cast<int>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Characters past the last column, and any character other than '1' to '5', are skipped
        // and leave the cell empty.
        for (std::size_t c = 0; c < rows[i].size() && c < static_cast<std::size_t>(kColumns); ++c) {
            const char ch = rows[i][c];
            if (ch >= '1' && ch <= '5') {
                position.cell(static_cast<int>(c), firstRow + static_cast<int>(i)) =
                    static_cast<std::int8_t>(ch - '0');
            }
        }
    }
    position.lastColumn = -1;
    for (int c = 0; c < kColumns; ++c) {
        int top = kRows;
        // The top is found by climbing from the bottom to the first empty cell. For a column with
        // a gap, only the unbroken run at the bottom counts toward its height.
        while (top > 0 && position.cell(c, top - 1) != 0) {
            --top;
        }
        position.columnTop[c] = static_cast<std::int8_t>(top);
        // lastColumn ends as the highest column that holds any block. With no blocks at all it
        // stays -1.
        if (top < kRows) {
            position.lastColumn = static_cast<std::int8_t>(c);
        }
    }
    return position;
}

std::vector<std::string> rowsOf(const BoardSnapshot& position, int width) {
    std::vector<std::string> rows;
    for (int r = 0; r < kRows; ++r) {
        std::string row;
        for (int c = 0; c < width; ++c) {
            const int v = position.cell(c, r);
            row.push_back(v == 0 ? '.' : static_cast<char>('0' + v));
        }
        rows.push_back(row);
    }
    return rows;
}

BoardSnapshot randomPosition(unsigned seed, int colours) {
    std::mt19937 random(seed);
    BoardSnapshot position{};
    position.columnTop.fill(kRows);
    // Between 1 and kColumns columns are filled, each with 1 to kRows blocks from the bottom. The
    // result is never empty and has no gaps between columns or inside a column.
    const int columns = 1 + static_cast<int>(random() % kColumns);
    position.lastColumn = static_cast<std::int8_t>(columns - 1);
    for (int c = 0; c < columns; ++c) {
        const int height = 1 + static_cast<int>(random() % kRows);
        position.columnTop[c] = static_cast<std::int8_t>(kRows - height);
        for (int r = kRows - height; r < kRows; ++r) {
            // Colours run from 1 to colours, so colours must be at least 1 for the modulo to be
            // defined.
            position.cell(c, r) = static_cast<std::int8_t>(1 + random() % colours);
        }
    }
    return position;
}
