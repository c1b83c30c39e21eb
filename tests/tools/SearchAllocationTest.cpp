// The search must not allocate once it has started: its plies and move lists are made up
// front. Every global allocation in this program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Positions.h"
#include "engine/FirstGroupPlayer.h"
#include "solver/lookahead/MoveSearch.h"
#include "solver/lookahead/SearchBoard.h"
#include "solver/run/SearchPlayer.h"
#include "solver/run/SolverRun.h"
#include "solver/run/UnattendedWindow.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

TEST(SearchAllocationTest, ChoosingAndPlayingMovesAllocatesNothing) {
    SearchBoard board;
    board.setState(FirstGroupPlayer::deal(3).state());
    board.setExcludedColour(2);
    MoveSearch search(board);
    const long before = allocations.load();
    int moves = 0;
    for (; !board.noGroupLeft(); ++moves) {
        const CellPos move = search.chooseMove(moves < 3 ? 4 : 2, 0, kColumns - 1, 1);
        search.colourBound();
        board.removeGroup(move.column, move.row);
        board.collapse();
    }
    EXPECT_GT(moves, 20);
    EXPECT_EQ(allocations.load() - before, 0);
}

TEST(SearchAllocationTest, AWholeRunAllocatesOnlyItsMoveListsUpFront) {
    SearchPlayer player(FirstGroupPlayer::deal(5).state());
    UnattendedWindow window(1);
    SolverRun run(player, window);
    const long before = allocations.load();
    const SolverResult result = run.run();
    // The result's move list and the current attempt's list, each reserved once.
    EXPECT_EQ(allocations.load() - before, 2);
    EXPECT_TRUE(result.finished);
    EXPECT_FALSE(result.moves.empty());
}

TEST(SearchAllocationTest, CountingWorks) {
    const long before = allocations.load();
    auto* value = new int(5);
    EXPECT_EQ(allocations.load() - before, 1);
    delete value;
}

}  // namespace
