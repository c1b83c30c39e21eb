#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "BoardReader.h"
#include "ProgramUnderTest.h"
#include "Wait.h"
#include "WindowQueries.h"

// A test with the program running: the pointer is parked in the screen's corner (so no
// hover happens by chance), the program started in a fresh directory, its main window
// found and painted, and the board reader ready. The program is killed when the test ends.
// Out of the way in the screen's corner. Two steps: a process that believes the pointer
// is there already would not move it.
inline void parkPointerInCorner() {
    // Wine moves the real pointer only once this process has its display connection.
    ReleaseDC(nullptr, GetDC(nullptr));
    SetCursorPos(1, 1);
    SetCursorPos(0, 0);
    Sleep(20);
}

class ProgramFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        parkPointerInCorner();
        ASSERT_TRUE(program.start()) << "cannot start the program";
        mainWindow = program.waitForMainWindow();
        ASSERT_NE(mainWindow, nullptr) << "no main window";
        reader = std::make_unique<BoardReader>(mainWindow);
        ASSERT_TRUE(reader->picturesLoaded()) << "cell pictures missing from the program";
        ASSERT_TRUE(reader->waitForRead(kPatience).has_value()) << "board not on the screen";
        // The board is not the last control to paint: the swatches, counters and track
        // bar may still be on their way.
        ASSERT_TRUE(WindowQueries::waitUntilPainted(mainWindow))
            << "the window never finished painting";
    }
    void TearDown() override { program.kill(); }

    ProgramUnderTest program;
    HWND mainWindow = nullptr;
    std::unique_ptr<BoardReader> reader;
};
