#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "BoardView.h"
#include "engine/CellPos.h"
#include "framework/Button.h"
#include "framework/Dialog.h"
#include "framework/WorkerThread.h"
#include "storage/BoardSnapshot.h"
#include "ui/BitmapButton.h"
#include "ui/ProgressIndicator.h"
#include "ui/SmartnessSlider.h"

// The main window "Цветняк" (template 127): the board, the six command buttons, the
// counters and the computer player's controls, all placed in pixels at initialisation.
// Its command handlers live in MainDialogCommands.cpp, the computer player's in
// MainDialogComputer.cpp.
class MainDialog : public Dialog {
  public:
    static constexpr int kCommandCount = 6;

    explicit MainDialog(HWND owner = nullptr);

    // Runs template 127 with its font sized for the screen's pixels per inch.
    INT_PTR doModal() override;
    bool dispatch(const Message& message, LRESULT& result) override;
    // The keyboard shortcuts of the commands, from anywhere in the window.
    bool preTranslateMessage(MSG& message) override;

    int screenDpi() const { return screenDpi_; }
    BoardView& boardView() { return boardView_; }
    // Window height in pixels for the screen's pixels per inch (477 at 96).
    static int windowHeightFor(int screenDpi);
    // Dialog font size in points (12 at 96 pixels per inch).
    static int fontPointsFor(int screenDpi);

    // Stop the computer's search / ask a running replay to stop; see the command file.
    bool stopComputer();
    bool interruptReplay();

  protected:
    bool onInitDialog() override;
    void onCancel() override;

  private:
    static const MessageMap<MainDialog>& messageMap();

    // MainDialogCommands.cpp
    void onNewGame();
    void onLoadGame();
    void onSaveGame();
    void onUndo();
    // Plays again the move that the last undo took back (Ctrl+Y); stops a replay as undo does.
    void onRedo();
    void onRecords();
    void onRules();
    void onLayoutNumber();
    // Puts the layout of this seed on the board from its start; the caller redraws.
    void dealLayout(std::uint32_t seed);
    // What a duel, once dealt, does to the computer player's display, and the redraw.
    void showDuelDealt();
    // New game: a new layout, or the same one again from its beginning.
    void startNewGame(bool sameLayout);
    // Asks a running replay to stop and waits until it has.
    void finishReplay();
    // MainDialogComputer.cpp
    void onComputer();
    void onReplay();
    // The solver's hand-over of its best game when a run has finished.
    LRESULT onComputerFinished(const Message& message);
    // Ends every worker thread before the controls go away (Escape, the close box).
    void stopWorkers();
    LRESULT onDestroy(const Message& message);

    void onEnterKey() {}
    // The command a key pressed in the window stands for, 0 for none.
    static int shortcutCommand(WPARAM key, bool control, bool shift);
    void runShortcut(int command);

    // The program's items below the system's in the window's system menu.
    void addProgramItemsToSystemMenu();
    LRESULT onSystemCommand(const Message& message);
    // Switches the look with shapes on the blocks on or off, everywhere the blocks show.
    void showShapes(bool on);
    void setSwatchPictures();
    // Invalidates the board, repaints it at once and refreshes the counters.
    void redrawBoard();

    void createCommandButtons();
    void attachCounters();
    void placeComputerCheckBox();
    void createBoardView();
    void createReplayButton();
    void createSmartnessSlider();
    void createProgressDisplay();
    void createColourStatistics();

    int screenDpi_ = 96;
    BoardView boardView_;
    std::array<BitmapButton, kCommandCount> commandButtons_;
    std::array<Window, 3> counters_;
    Window scoreLabel_;
    Window groupValueLabel_;
    Window statisticsFrame_;
    std::array<Window, kColours> colourSwatches_;
    std::array<Window, kColours> colourCounters_;
    Button computerCheckBox_;
    SmartnessSlider smartnessSlider_;
    BitmapButton replayButton_;
    ProgressIndicator progressDisplay_;
    WorkerThread workerThread_;
    // The position the computer started from, and the moves of its best game.
    BoardSnapshot startBoard_{};
    std::vector<CellPos> computerMoves_;
    // The last started worker is the replay (it uses the board view and stopReplay_).
    bool workerIsReplay_ = false;
    std::atomic<bool> stopReplay_{false};
    int searchMargin_ = 1;
    HICON appIcon_ = nullptr;
    std::wstring resultText_;
    bool shapes_ = false;
};
