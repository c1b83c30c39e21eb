/*
 * Handles the board control's window messages through a static message map. Each handler reads or
 * changes the Game under lockGame(), then repaints and writes the counters. Hovering, cursor moves
 * and gaining the focus all end in hover(), which keeps the highlight, the group-value counter and
 * the tooltip in step. Clicks and keys end in playAt() or undoAt(). Play, undo and keys do nothing
 * while replayRunning is set. The lock is always released before a message goes to a window, since
 * painting takes the same lock.
 */
#include "BoardView.h"

#include <algorithm>
#include <iterator>

#include "resource.h"
#include "ui/GameOverDialog.h"
#include "ui/RecordsDialog.h"

namespace {
// Pixel to cell by integer division: with 25-pixel cells, x = 60 gives column 2.
int columnAt(POINT point) {
    return point.x / Game::kCellSize;
}
int rowAt(POINT point) {
    return point.y / Game::kCellSize;
}
const wchar_t kReplayTip[] = L"играет компьютер";

// Callers check this before columnAt/rowAt, because division truncates toward zero: x = -10 would
// otherwise map to column 0 instead of off the board.
bool insideBoard(POINT point) {
    return point.x >= 0 && point.y >= 0 && point.x < BoardView::kWidth &&
           point.y < BoardView::kHeight;
}
}  // namespace

BoardView::BoardView(RecordFile recordFile) : game_(std::move(recordFile)) {}

const MessageMap<BoardView>& BoardView::messageMap() {
    using Map = MessageMap<BoardView>;
    static const Map map{
        Map::message(WM_PAINT, &BoardView::onPaint),
        Map::message(WM_ERASEBKGND, &BoardView::onEraseBackground),
        Map::message(WM_MOUSEMOVE, &BoardView::onMouseMove),
        Map::message(WM_LBUTTONDOWN, &BoardView::onLeftButton),
        Map::message(WM_LBUTTONDBLCLK, &BoardView::onLeftButton),
        Map::message(WM_RBUTTONDOWN, &BoardView::onRightButton),
        Map::message(WM_RBUTTONDBLCLK, &BoardView::onRightButton),
        Map::message(WM_GETDLGCODE, &BoardView::onGetDialogCode),
        Map::message(WM_KEYDOWN, &BoardView::onKeyDown),
        Map::message(WM_SETFOCUS, &BoardView::onFocusChange),
        Map::message(WM_KILLFOCUS, &BoardView::onFocusChange),
    };
    return map;
}

bool BoardView::dispatch(const Message& message, LRESULT& result) {
    return messageMap().dispatch(*this, message, result) || Window::dispatch(message, result);
}

bool BoardView::preTranslateMessage(MSG& message) {
    // Only messages for the board itself feed its tooltip, which is created the first time one
    // arrives.
    if (message.hwnd == handle()) {
        ensureTooltip();
        tooltip_.relayEvent(message);
    }
    return Window::preTranslateMessage(message);
}

// The picture is copied under the lock so that the replay thread cannot change the raster
// mid-copy. The cursor frame is drawn over it only while the board has the focus.
LRESULT BoardView::onPaint(const Message&) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle(), &paint);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    {
        auto lock = lockGame();
        const Raster& picture = game_.picture();
        SetDIBitsToDevice(dc, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, picture.data(), &info,
                          DIB_RGB_COLORS);
    }
    if (GetFocus() == handle()) {
        drawCursor(dc);
    }
    EndPaint(handle(), &paint);
    return 0;
}

// The picture covers the whole view: erasing first would only make it flicker.
LRESULT BoardView::onEraseBackground(const Message&) {
    return TRUE;
}

// During a replay only the notice is shown. Otherwise the counter and tip are rewritten only when
// the highlighted group changed or the replay notice must go. A point off the board leaves the
// highlight alone; if the notice must go, the counter becomes 0 and the tip empty.
void BoardView::hover(POINT point) {
    if (replayRunning) {
        setTip(kReplayTip, true);
        return;
    }
    // The replay has ended since: its notice must not stay up over a board that plays.
    const bool replayTipShown = tipText_ == kReplayTip;
    int value = 0;
    bool changed = false;
    if (insideBoard(point)) {
        auto lock = lockGame();
        changed = game_.highlightAt(columnAt(point), rowAt(point));
        value = game_.groupValue();
    }
    if (changed || replayTipShown) {
        setCounter(IDC_GROUP_VALUE, value);
        setTip(value != 0 ? std::to_wstring(value) : std::wstring(), true);
    }
    invalidate(true);
}

LRESULT BoardView::onMouseMove(const Message& message) {
    const POINT point = message.point();
    const bool moved = point.x != lastMousePoint_.x || point.y != lastMousePoint_.y;
    // A repeated mouse message at the last spot after a key press is passed on untouched, so the
    // keyboard cursor stays where the keys put it.
    if (keyboardDecides_ && !moved) {
        return defaultProcedure(message);
    }
    keyboardDecides_ = false;
    lastMousePoint_ = point;
    if (insideBoard(point) && !replayRunning &&
        (columnAt(point) != cursorColumn_ || rowAt(point) != cursorRow_)) {
        cursorColumn_ = columnAt(point);
        cursorRow_ = rowAt(point);
    }
    hover(point);
    return defaultProcedure(message);
}

LRESULT BoardView::onLeftButton(const Message& message) {
    playAt(message.point());
    return 0;
}

// Removal takes two locked steps with an unlocked paint between them. UpdateWindow sends WM_PAINT
// at once, and onPaint takes the same non-recursive mutex, so the lock must be free by then. The
// board is left unchanged when the point is off the board or removeGroup refuses.
void BoardView::playAt(POINT point) {
    if (replayRunning) {
        return;
    }
    if (!insideBoard(point)) {
        return;
    }
    {
        auto lock = lockGame();
        if (!game_.removeGroup(columnAt(point), rowAt(point))) {
            return;
        }
    }
    showCounters();
    // The emptied cells stay on the screen for a moment before the blocks fall.
    invalidate(true);
    UpdateWindow(handle());
    Sleep(100);
    bool over = false;
    {
        auto lock = lockGame();
        over = game_.collapse();
    }
    invalidate(true);
    hover(point);
    // The board and counters are refreshed after the modal dialogs, since the records dialog may
    // deal a new layout into the Game.
    if (over) {
        setTip(std::wstring(), true);
        showGameOver();
        invalidate(true);
        showCounters();
    }
}

LRESULT BoardView::onRightButton(const Message& message) {
    undoAt(message.point());
    return 0;
}

// The point only serves to hover again, so that the highlight and group value match the restored
// board.
void BoardView::undoAt(POINT point) {
    if (replayRunning) {
        return;
    }
    {
        auto lock = lockGame();
        game_.undo();
    }
    hover(point);
    showCounters();
}

LRESULT BoardView::onGetDialogCode(const Message& message) {
    // The arrows, Space and Enter are the board's while it has the focus; Tab and Escape
    // stay the dialog's.
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    const auto* key = reinterpret_cast<const MSG*>(message.lParam);
    // lParam may be null when the dialog asks for the general code. Enter is claimed only as a
    // WM_KEYDOWN, so it reaches onKeyDown instead of becoming IDOK.
    if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
        code |= DLGC_WANTMESSAGE;
    }
    return code;
}

LRESULT BoardView::onKeyDown(const Message& message) {
    if (replayRunning) {
        return 0;
    }
    // Any key, handled or not, hands the cursor to the keyboard until the mouse really moves.
    keyboardDecides_ = true;
    switch (message.wParam) {
        case VK_LEFT:
            moveCursor(cursorColumn_ - 1, cursorRow_);
            break;
        case VK_RIGHT:
            moveCursor(cursorColumn_ + 1, cursorRow_);
            break;
        case VK_UP:
            moveCursor(cursorColumn_, cursorRow_ - 1);
            break;
        case VK_DOWN:
            moveCursor(cursorColumn_, cursorRow_ + 1);
            break;
        case VK_HOME:
            moveCursor(0, cursorRow_);
            break;
        case VK_END: {
            int last = 0;
            {
                auto lock = lockGame();
                last = game_.lastColumn();
            }
            // A last column below 0 becomes column 0.
            moveCursor(std::max(last, 0), cursorRow_);
            break;
        }
        case VK_PRIOR:
            moveCursor(cursorColumn_, 0);
            break;
        case VK_NEXT:
            moveCursor(cursorColumn_, kRows - 1);
            break;
        case VK_SPACE:
        case VK_RETURN:
            playAt(cursorPoint());
            break;
        case VK_BACK:
            undoAt(cursorPoint());
            break;
        default:
            return defaultProcedure(message);
    }
    return 0;
}

LRESULT BoardView::onFocusChange(const Message& message) {
    // The cursor shows only while the board has the focus; with it comes the highlight of
    // the group under it.
    if (message.id == WM_SETFOCUS && !replayRunning) {
        hover(cursorPoint());
    }
    // Repainting on both focus changes draws or removes the cursor frame.
    invalidate(true);
    return defaultProcedure(message);
}

// Moves past an edge stop there: Left at column 0 clamps back to 0, and the same cell is hovered
// again.
void BoardView::moveCursor(int column, int row) {
    cursorColumn_ = std::clamp(column, 0, kColumns - 1);
    cursorRow_ = std::clamp(row, 0, kRows - 1);
    hover(cursorPoint());
}

// The centre of the cursor's cell, so the point-based helpers land on it: column 2, row 3 with
// 25-pixel cells gives (62, 87).
POINT BoardView::cursorPoint() const {
    return POINT{cursorColumn_ * Game::kCellSize + Game::kCellSize / 2,
                 cursorRow_ * Game::kCellSize + Game::kCellSize / 2};
}

void BoardView::drawCursor(HDC dc) const {
    // Black, white, black: one of the rings stands out on every block and on the empty
    // background.
    const int left = cursorColumn_ * Game::kCellSize;
    const int top = cursorRow_ * Game::kCellSize;
    // Four one-pixel frames, each inset one pixel more: a two-pixel white band between black
    // edges.
    const COLORREF rings[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)};
    for (int ring = 0; ring < static_cast<int>(std::size(rings)); ++ring) {
        HBRUSH brush = CreateSolidBrush(rings[ring]);
        const RECT frame{left + ring, top + ring, left + Game::kCellSize - ring,
                         top + Game::kCellSize - ring};
        FrameRect(dc, &frame, brush);
        DeleteObject(brush);
    }
}

void BoardView::setCellPictures(std::array<Raster, Game::kPictureCount> pictures) {
    {
        auto lock = lockGame();
        game_.setCellPictures(std::move(pictures));
    }
    invalidate(true);
}

void BoardView::showGameOver() {
    GameOverDialog gameOver;
    gameOver.doModal();
    showRecords();
}

void BoardView::showRecords() {
    // Offers the game's result to the record table; a duel deals its layout into the Game.
    RecordsDialog records(game_, [this] { return lockGame(); });
    records.doModal();
}

void BoardView::setCounter(int id, int value) {
    if (mainWindow_ != nullptr) {
        SetDlgItemTextW(mainWindow_, id, std::to_wstring(value).c_str());
    }
}

// Values are read in one locked step and written after release, because SetDlgItemTextW sends a
// message to the main window.
void BoardView::showCounters() {
    int score = 0;
    int counts[kColours] = {};
    {
        auto lock = lockGame();
        score = game_.score();
        for (int colour = 1; colour <= kColours; ++colour) {
            counts[colour - 1] = game_.colourCount(colour);
        }
    }
    setCounter(IDC_SCORE, score);
    for (int k = 0; k < kColours; ++k) {
        setCounter(IDC_COLOUR_COUNT_FIRST + k, counts[k]);
    }
}

void BoardView::ensureTooltip() {
    if (!tooltip_.exists()) {
        tooltip_.create(handle());
    }
}

// The single tool, id 1, covers the client rectangle as it was when the tool was added. tipText_
// keeps the text so that hover can tell whether the replay notice is still up.
void BoardView::setTip(const std::wstring& text, bool activate) {
    ensureTooltip();
    tipText_ = text;
    if (tooltip_.toolCount() == 0) {
        tooltip_.addTool(1, clientRect(), tipText_);
    }
    tooltip_.setToolText(1, tipText_);
    tooltip_.activate(activate);
}
