#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "FileDialogDriver.h"
#include "ProgramFixture.h"
#include "Wait.h"
#include "resource.h"

// The program running, with the main window's command buttons at hand and the ways a
// user moves a game on: playing a group, loading and saving through the file dialogs.
class CommandFixture : public ProgramFixture {
  protected:
    static constexpr int kNewGame = IDC_NEW_GAME;
    static constexpr int kLoad = IDC_LOAD_GAME;
    static constexpr int kSave = IDC_SAVE_GAME;
    static constexpr int kUndo = IDC_UNDO;
    static constexpr int kRecords = IDC_RECORDS;
    static constexpr int kRules = IDC_RULES;

    POINT controlCentre(int id) const;
    void clickCommand(int id) const;
    void rightClickCommand(int id) const;
    std::wstring counter(int id) const;

    // The position on the screen (score from counter IDC_SCORE); fails the test if unreadable.
    BoardSnapshot screenState() const;
    // Rests the pointer on the board where nothing of this position would be highlighted.
    void restPointerWhereNothingHighlights(const BoardSnapshot& state) const;
    // Waits until the program has handled every input sent so far (see InputFence), the
    // position being the one on the screen.
    bool waitForInputHandled(const BoardSnapshot& state) const;
    // Waits until the screen shows this position and counter IDC_SCORE its score.
    bool waitForScreen(const BoardSnapshot& expected, DWORD timeoutMs = kPatience) const;
    // A freshly dealt layout, once it is whole on the screen (not read halfway through its
    // painting): every cell filled, the colours as counters IDC_COLOUR_COUNT_FIRST to
    // IDC_COLOUR_COUNT_FIRST + 4 count them and the score 0. nullopt when none shows in time.
    std::optional<BoardSnapshot> waitForDealtLayout(DWORD timeoutMs = kPatience) const;
    // The cell of some group of two or more blocks, nullopt when none is left.
    std::optional<std::pair<int, int>> someGroup(const BoardSnapshot& state) const;
    static std::optional<std::pair<int, int>> emptyCell(const BoardSnapshot& state);
    // Clicks some group and waits for the board to settle; the position predicted.
    std::optional<BoardSnapshot> playSomeGroup();

    std::filesystem::path inWorkingDirectory(const std::wstring& name) const;
    // Load: the button, the open dialog, the name typed and confirmed.
    void loadThroughDialog(const std::filesystem::path& path);
    // Save: the button, then the dialog left to the caller.
    FileDialogDriver openSaveDialog();
    // A file dialog of the program, if one shows.
    bool fileDialogShows(DWORD timeoutMs) const;
};
