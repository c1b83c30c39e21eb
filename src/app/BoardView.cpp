#include "BoardView.h"

#include "resource.h"
#include "ui/GameOverDialog.h"
#include "ui/RecordsDialog.h"

namespace {
int columnAt(POINT point) {
    return point.x / Game::kCellSize;
}
int rowAt(POINT point) {
    return point.y / Game::kCellSize;
}
const wchar_t kReplayTip[] = L"играет компьютер";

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
    };
    return map;
}

bool BoardView::dispatch(const Message& message, LRESULT& result) {
    return messageMap().dispatch(*this, message, result) || Window::dispatch(message, result);
}

bool BoardView::preTranslateMessage(MSG& message) {
    if (message.hwnd == handle()) {
        ensureTooltip();
        tooltip_.relayEvent(message);
    }
    return Window::preTranslateMessage(message);
}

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
    EndPaint(handle(), &paint);
    return 0;
}

// The picture covers the whole view: erasing first would only make it flicker.
LRESULT BoardView::onEraseBackground(const Message&) {
    return TRUE;
}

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
    hover(message.point());
    return defaultProcedure(message);
}

LRESULT BoardView::onLeftButton(const Message& message) {
    if (replayRunning) {
        return 0;
    }
    const POINT point = message.point();
    if (!insideBoard(point)) {
        return 0;
    }
    {
        auto lock = lockGame();
        if (!game_.removeGroup(columnAt(point), rowAt(point))) {
            return 0;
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
    if (over) {
        setTip(std::wstring(), true);
        showGameOver();
        invalidate(true);
        showCounters();
    }
    return 0;
}

LRESULT BoardView::onRightButton(const Message& message) {
    if (replayRunning) {
        return 0;
    }
    {
        auto lock = lockGame();
        game_.undo();
    }
    hover(message.point());
    showCounters();
    return 0;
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

void BoardView::setTip(const std::wstring& text, bool activate) {
    ensureTooltip();
    tipText_ = text;
    if (tooltip_.toolCount() == 0) {
        tooltip_.addTool(1, clientRect(), tipText_);
    }
    tooltip_.setToolText(1, tipText_);
    tooltip_.activate(activate);
}
