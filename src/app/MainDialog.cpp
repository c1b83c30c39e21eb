#include "MainDialog.h"

#include <algorithm>

#include <commctrl.h>

#include "CellPictures.h"
#include "SolverThread.h"
#include "UserSettings.h"
#include "framework/Resources.h"
#include "resource.h"

namespace {
// The record table is a hidden file: the finished temporary file gets the attribute
// before it replaces the old table.
bool hideFile(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

RECT rectOf(int left, int top, int right, int bottom) {
    return RECT{left, top, right, bottom};
}
}  // namespace

MainDialog::MainDialog(HWND owner)
    : Dialog(IDD_MAIN, owner),
      boardView_(RecordFile::inCurrentDirectory(&hideFile)),
      appIcon_(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM))) {}

const MessageMap<MainDialog>& MainDialog::messageMap() {
    using Map = MessageMap<MainDialog>;
    static const Map map{
        // Enter arrives as IDOK: the main window ignores it.
        Map::command(IDOK, &MainDialog::onEnterKey),
        Map::command(IDC_NEW_GAME, &MainDialog::onNewGame),
        Map::command(IDC_LOAD_GAME, &MainDialog::onLoadGame),
        Map::command(IDC_SAVE_GAME, &MainDialog::onSaveGame),
        Map::command(IDC_UNDO, &MainDialog::onUndo),
        Map::command(IDC_RECORDS, &MainDialog::onRecords),
        Map::command(IDC_RULES, &MainDialog::onRules),
        Map::command(IDC_COMPUTER, &MainDialog::onComputer),
        Map::command(IDC_REPLAY, &MainDialog::onReplay),
        Map::message(SolverThread::kFinishedMessage, &MainDialog::onComputerFinished),
        Map::message(WM_DESTROY, &MainDialog::onDestroy),
        Map::message(WM_SYSCOMMAND, &MainDialog::onSystemCommand),
    };
    return map;
}

bool MainDialog::dispatch(const Message& message, LRESULT& result) {
    return messageMap().dispatch(*this, message, result) || Dialog::dispatch(message, result);
}

int MainDialog::fontPointsFor(int screenDpi) {
    return MulDiv(96, 12, screenDpi);
}

int MainDialog::windowHeightFor(int screenDpi) {
    return static_cast<int>(457 + screenDpi * 0.20833333333333334);
}

INT_PTR MainDialog::doModal() {
    DialogTemplate dialogTemplate = DialogTemplate::load(GetModuleHandleW(nullptr), IDD_MAIN);
    if (dialogTemplate.empty()) {
        return -1;
    }
    HDC screen = GetDC(nullptr);
    screenDpi_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // About 16 pixels high whatever the screen's pixels per inch.
    dialogTemplate.setFont(L"Courier New", fontPointsFor(screenDpi_));
    return runModal(std::move(dialogTemplate));
}

bool MainDialog::onInitDialog() {
    SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(appIcon_));
    // The caption gets the icon's own 16 x 16 picture rather than the big one scaled down.
    HICON smallIcon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    SendMessageW(handle(), WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(smallIcon != nullptr ? smallIcon : appIcon_));
    createCommandButtons();
    attachCounters();
    shapes_ = UserSettings::shapesOnBlocks();
    {
        auto lock = boardView_.lockGame();
        boardView_.game().setCellPictures(CellPictures::load(shapes_));
        boardView_.game().newGame(false);
    }
    boardView_.setMainWindow(handle());
    createBoardView();
    boardView_.showCounters();
    computerCheckBox_.attach(handle(), IDC_COMPUTER);
    placeComputerCheckBox();
    createReplayButton();
    createSmartnessSlider();
    createProgressDisplay();
    createColourStatistics();
    addProgramItemsToSystemMenu();
    // Only the size changes: the window stays where it was made, so it gets centred.
    RECT window{};
    GetWindowRect(handle(), &window);
    MoveWindow(handle(), window.left, window.top, 506, windowHeightFor(screenDpi_), TRUE);
    return true;
}

void MainDialog::createCommandButtons() {
    // Never drawn (the buttons show only their icons): the names that assistive technology
    // reads out, each with its key.
    const wchar_t* const names[kCommandCount] = {
        L"Новая игра (F2)",       L"Загрузить (Ctrl+O)",     L"Сохранить (Ctrl+S)",
        L"Отменить ход (Ctrl+Z)", L"Лучшие игроки (Ctrl+T)", L"Правила и о программе (F1)"};
    for (int k = 0; k < kCommandCount; ++k) {
        BitmapButton& button = commandButtons_[static_cast<std::size_t>(k)];
        button.create(L"BUTTON", names[k], WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                      rectOf(31 * k, 0, 31 * k + 31, 30), handle(), IDC_NEW_GAME + k);
        button.setTooltip(IDS_TIP_COMMAND_FIRST + k, true);
        button.setIcons(IDI_BUTTON_HOVER_FIRST + k, IDI_BUTTON_NORMAL_FIRST + k);
        button.setShowText(false);
        button.givesFocusBack = true;
    }
    // Right-clicking "new game" starts the same layout again.
    commandButtons_[0].rightClickEnabled = true;
}

void MainDialog::attachCounters() {
    for (int k = 0; k < 3; ++k) {
        Window& counter = counters_[static_cast<std::size_t>(k)];
        counter.attach(handle(), IDC_SCORE + k);
        counter.move(293, 9 + 23 * k, 55, 20);
    }
    scoreLabel_.attach(handle(), IDC_SCORE_LABEL);
    scoreLabel_.move(200, 9, 92, 20);
    groupValueLabel_.attach(handle(), IDC_GROUP_VALUE_LABEL);
    groupValueLabel_.move(10, 32, 282, 20);
}

void MainDialog::placeComputerCheckBox() {
    // The box in front of "Компьютер" grows with the screen's pixels per inch while the
    // window's font keeps its pixels: the control reaches as far left as the box has grown,
    // but no further than the replay button, so that its text stays clear of counter
    // IDC_COMPUTER_SCORE.
    constexpr int kBoxAt96 = 12;
    constexpr int kRight = 292;
    constexpr int kLeftAt96 = 180;
    constexpr int kReplayButtonRight = 175;
    const int growth = MulDiv(kBoxAt96, screenDpi_, 96) - kBoxAt96;
    const int left = std::max(kReplayButtonRight + 1, kLeftAt96 - growth);
    computerCheckBox_.move(left, 55, kRight - left, 20);
}

void MainDialog::createBoardView() {
    // A tab stop, so that the keyboard can reach it and play.
    boardView_.create(L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SS_NOTIFY | SS_CENTER,
                      rectOf(0, 77, 500, 452), handle(), IDC_BOARD);
}

void MainDialog::createReplayButton() {
    replayButton_.create(L"BUTTON", L"Посмотреть игру компьютера",
                         WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, rectOf(147, 50, 175, 72),
                         handle(), IDC_REPLAY);
    replayButton_.show(SW_HIDE);
    replayButton_.setTooltip(IDS_TIP_REPLAY, true);
    replayButton_.setIcons(IDI_REPLAY_HOVER, IDI_REPLAY_NORMAL);
    replayButton_.setShowText(false);
    replayButton_.givesFocusBack = true;
}

void MainDialog::createSmartnessSlider() {
    smartnessSlider_.create(rectOf(0, 57, 145, 71), handle(), IDC_SMARTNESS);
}

void MainDialog::createProgressDisplay() {
    progressDisplay_.create(rectOf(2, 57, 177, 71), handle(), IDC_PROGRESS);
    progressDisplay_.show(SW_HIDE);
    // Six attempts of 70 each.
    progressDisplay_.setRange(0, 420);
    progressDisplay_.setStep(1);
}

void MainDialog::createColourStatistics() {
    statisticsFrame_.attach(handle(), IDC_STATISTICS);
    statisticsFrame_.move(353, 0, 146, 74);
    for (int k = 0; k < kColours; ++k) {
        const int x = 358 + 28 * k;
        Window& swatch = colourSwatches_[static_cast<std::size_t>(k)];
        swatch.create(L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_BITMAP, rectOf(x, 18, x + 18, 34),
                      handle(), IDC_SWATCH);
        Window& counter = colourCounters_[static_cast<std::size_t>(k)];
        counter.attach(handle(), IDC_COLOUR_COUNT_FIRST + k);
        counter.move(x, 44, 25, 20);
    }
    setSwatchPictures();
}

void MainDialog::setSwatchPictures() {
    for (int k = 0; k < kColours; ++k) {
        // The control takes the picture's size, 25 x 25, and keeps the bitmap; the one it
        // showed before goes.
        const int id = CellPictures::resourceId(1 + k, shapes_);
        HBITMAP picture = static_cast<HBITMAP>(LoadImageW(
            GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
        HWND swatch = colourSwatches_[static_cast<std::size_t>(k)].handle();
        HGDIOBJ previous = reinterpret_cast<HGDIOBJ>(
            SendMessageW(swatch, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)));
        if (previous != nullptr && previous != picture) {
            DeleteObject(previous);
        }
    }
}

void MainDialog::addProgramItemsToSystemMenu() {
    HMENU menu = GetSystemMenu(handle(), FALSE);
    if (menu == nullptr) {
        return;
    }
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, IDM_LAYOUT_NUMBER, L"Номер расклада\u2026");
    AppendMenuW(menu, MF_STRING | (shapes_ ? MF_CHECKED : MF_UNCHECKED), IDM_SHAPES,
                L"Фигуры на кубиках");
}

LRESULT MainDialog::onSystemCommand(const Message& message) {
    // The system keeps the command's low four bits for itself.
    switch (message.wParam & 0xFFF0) {
        case IDM_LAYOUT_NUMBER:
            onLayoutNumber();
            return 0;
        case IDM_SHAPES:
            showShapes(!shapes_);
            UserSettings::setShapesOnBlocks(shapes_);
            return 0;
        default:
            return defaultProcedure(message);
    }
}

void MainDialog::showShapes(bool on) {
    shapes_ = on;
    CheckMenuItem(GetSystemMenu(handle(), FALSE), IDM_SHAPES,
                  MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    boardView_.setCellPictures(CellPictures::load(on));
    setSwatchPictures();
}

void MainDialog::onCancel() {
    stopWorkers();
    Dialog::onCancel();
}

void MainDialog::redrawBoard() {
    boardView_.invalidate(true);
    UpdateWindow(boardView_.handle());
    boardView_.showCounters();
}
