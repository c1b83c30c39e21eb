#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <string>

#include "engine/Game.h"
#include "framework/MessageMap.h"
#include "framework/ToolTip.h"
#include "framework/Window.h"

// The board on the screen: a static control that shows the Game's picture and plays it
// with the mouse. Hovering highlights the group under the pointer and shows its value in
// counter IDC_GROUP_VALUE and a tooltip, a left click removes the group, a right click
// undoes.
//
// It plays from the keyboard too once Tab has given it the focus: a frame marks the cell
// of the keyboard cursor, the arrows (Home, End, Page Up, Page Down) move it and highlight
// the group under it as hovering does, Space or Enter play it as a left click, Backspace
// undoes as a right click. The mouse moving over the board takes the cursor along; the
// last one used decides.
//
// The replay of the computer's game drives the Game from its own thread while
// replayRunning refuses the mouse. Whoever touches the Game outside this view's handlers
// holds lockGame() for the duration, and never while sending a message to a window (the
// window's thread may be waiting for the same lock to paint).
class BoardView : public Window {
  public:
    static constexpr int kWidth = kColumns * Game::kCellSize;
    static constexpr int kHeight = kRows * Game::kCellSize;

    explicit BoardView(RecordFile recordFile = {});

    Game& game() { return game_; }
    std::unique_lock<std::mutex> lockGame() { return std::unique_lock(gameMutex_); }

    // The main window, whose counters the view writes.
    void setMainWindow(HWND mainWindow) { mainWindow_ = mainWindow; }
    // Score into IDC_SCORE, colour counts into IDC_COLOUR_COUNT_FIRST and the four after
    // it. Takes the Game's lock briefly.
    void showCounters();
    void setTip(const std::wstring& text, bool activate);
    const ToolTip& tooltip() const { return tooltip_; }
    // Another set of cell pictures (entry 0 empty, 1..5 colours, 6..10 highlighted) on the
    // board as it stands, the highlighted group and all.
    void setCellPictures(std::array<Raster, Game::kPictureCount> pictures);

    // Set while the computer's game is replayed on the board: the mouse is refused.
    std::atomic<bool> replayRunning{false};

    bool preTranslateMessage(MSG& message) override;
    bool dispatch(const Message& message, LRESULT& result) override;

  private:
    static const MessageMap<BoardView>& messageMap();
    LRESULT onPaint(const Message& message);
    LRESULT onEraseBackground(const Message& message);
    LRESULT onMouseMove(const Message& message);
    LRESULT onLeftButton(const Message& message);
    LRESULT onRightButton(const Message& message);
    LRESULT onGetDialogCode(const Message& message);
    LRESULT onKeyDown(const Message& message);
    LRESULT onFocusChange(const Message& message);

    void hover(POINT point);
    // A left click's removal at the point / a right click's undo there.
    void playAt(POINT point);
    void undoAt(POINT point);
    // The keyboard cursor to the cell (kept on the board), hovered as the mouse would.
    void moveCursor(int column, int row);
    POINT cursorPoint() const;
    void drawCursor(HDC dc) const;
    void setCounter(int id, int value);
    // After a finished game: the game-over dialog, then the records.
    void showGameOver();
    // The records dialog that follows the game-over dialog; offers the result to the table.
    void showRecords();
    void ensureTooltip();

    Game game_;
    std::mutex gameMutex_;
    HWND mainWindow_ = nullptr;
    ToolTip tooltip_;
    std::wstring tipText_;
    int cursorColumn_ = 0;
    int cursorRow_ = kRows - 1;
    // The keyboard was used after the mouse: a mouse message that does not move the
    // pointer (the system sends such) leaves the cursor where the keys put it.
    bool keyboardDecides_ = false;
    POINT lastMousePoint_{-1, -1};
};
