/*
 * Tells when the program has caught up with the input sent so far. findCells asks the board
 * reader, for every cell of the given position, whether hovering there highlights a group.
 * waitForInputHandled then moves the real pointer onto a grouped cell and onto a cell in no group.
 * After each move it waits for IDC_GROUP_VALUE to show that group's value and then "0".
 * finishCurrentMessage sends WM_NULL with a timeout instead, so it returns once the window's
 * thread has taken that message.
 */
#include "InputFence.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "UserInput.h"
#include "WindowQueries.h"
#include "resource.h"

namespace InputFence {

namespace {
// inGroup is the first grouped cell in scan order; outsideGroups stays empty when there is no
// group or no cell lies outside one.
struct Cells {
    std::optional<std::pair<int, int>> inGroup;
    int groupValue = 0;
    std::optional<std::pair<int, int>> outsideGroups;
};

// The cell outside any group is the one farthest from the group's cell, so that the
// tooltip that follows the pointer onto the group never lies over it.
Cells findCells(const BoardReader& reader, const BoardSnapshot& state) {
    Cells cells;
    std::vector<std::pair<int, int>> outside;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            auto game = reader.gameAt(state);
            game->highlightAt(column, row);
            if (game->groupValue() == 0) {
                outside.emplace_back(column, row);
            } else if (!cells.inGroup) {
                cells.inGroup = std::pair{column, row};
                cells.groupValue = game->groupValue();
            }
        }
    }
    if (cells.inGroup) {
        const auto [groupColumn, groupRow] = *cells.inGroup;
        int farthest = -1;
        for (const auto& [column, row] : outside) {
            // Distance is counted in whole cells across plus down; the strict test below keeps the
            // first of several equally far cells.
            const int distance = std::abs(column - groupColumn) + std::abs(row - groupRow);
            if (distance > farthest) {
                farthest = distance;
                cells.outsideGroups = std::pair{column, row};
            }
        }
    }
    return cells;
}
}  // namespace

bool waitForInputHandled(const BoardReader& reader, HWND mainWindow, const BoardSnapshot& state,
                         DWORD timeoutMs) {
    const Cells cells = findCells(reader, state);
    // A position with no group, or with every cell inside a group, cannot be fenced this way.
    if (!cells.inGroup || !cells.outsideGroups) {
        return false;
    }
    // Whatever IDC_GROUP_VALUE showed before, one of the two steps changes it.
    UserInput::moveTo(reader.cellCentre(cells.inGroup->first, cells.inGroup->second));
    if (!WindowQueries::waitForControlText(mainWindow, IDC_GROUP_VALUE,
                                           std::to_wstring(cells.groupValue), timeoutMs)) {
        return false;
    }
    UserInput::moveTo(reader.cellCentre(cells.outsideGroups->first, cells.outsideGroups->second));
    return WindowQueries::waitForControlText(mainWindow, IDC_GROUP_VALUE, L"0", timeoutMs);
}

bool finishCurrentMessage(HWND window, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    // Zero means the timeout ran out or the send failed; the message's result itself is not used.
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

}  // namespace InputFence
