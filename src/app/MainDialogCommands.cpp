// The command buttons' handlers (IDC_NEW_GAME..IDC_RULES) and the keys that run them. The
// stops of the computer player that they call live with the computer player's controls.
#include "MainDialog.h"

#include <commdlg.h>

#include <filesystem>
#include <optional>
#include <string>

#include "framework/ColouredMessageBox.h"
#include "resource.h"
#include "storage/AtomicFile.h"
#include "storage/SavedGame.h"
#include "ui/AboutDialog.h"
#include "ui/LayoutNumberDialog.h"
#include "ui/RecordsDialog.h"

namespace {
const wchar_t kAttention[] = L"Внимание!";
// Description, then pattern, each ended by a 0; a second 0 ends the list.
const wchar_t kSavedGameFilter[] = L"Сохраненные игры (*.tsn)\0*.tsn\0";

void warn(HWND owner, const std::wstring& text) {
    ColouredMessageBox::show(owner, text, kAttention, MB_OK);
}

// The system's open or save dialog for saved games; nothing when the user cancels.
std::optional<std::filesystem::path> askForSavedGame(HWND owner, bool saving) {
    wchar_t file[MAX_PATH * 4] = {};
    if (saving) {
        lstrcpynW(file, L"save.tsn", MAX_PATH);
    }
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kSavedGameFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file;
    dialog.nMaxFile = sizeof file / sizeof file[0];
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    dialog.lpstrDefExt = saving ? L"tsn" : nullptr;
    const BOOL chosen = saving ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    if (!chosen) {
        return std::nullopt;
    }
    return std::filesystem::path(file);
}

// A file that the game would refuse is refused before anything else is stopped for it.
bool looksLikeSavedGame(const std::filesystem::path& path) {
    const auto bytes = AtomicFile::read(path, SavedGame::kFileSize + 1);
    return bytes && SavedGame::fromBytes(*bytes).has_value();
}
}  // namespace

void MainDialog::finishReplay() {
    // The replay changes the Game itself: it has to be over before anything else does.
    if (!interruptReplay()) {
        workerThread_.waitPumping(INFINITE);
    }
}

namespace {
// Commands that only keys give: no button sends them.
constexpr int kRedoCommand = 1;
constexpr int kSameLayoutCommand = 2;
}  // namespace

int MainDialog::shortcutCommand(WPARAM key, bool control, bool shift) {
    if (control) {
        switch (key) {
            case 'Z':
                return shift ? kRedoCommand : IDC_UNDO;
            case 'Y':
                return kRedoCommand;
            case 'S':
                return IDC_SAVE_GAME;
            case 'O':
                return IDC_LOAD_GAME;
            case 'R':
                return kSameLayoutCommand;
            case 'T':
                return IDC_RECORDS;
            default:
                return 0;
        }
    }
    switch (key) {
        case VK_F1:
            return IDC_RULES;
        case VK_F2:
            return shift ? kSameLayoutCommand : IDC_NEW_GAME;
        default:
            return 0;
    }
}

bool MainDialog::preTranslateMessage(MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    const int command = alt ? 0 : shortcutCommand(message.wParam, control, shift);
    if (command == 0) {
        return false;
    }
    // A held key repeats taking back and playing again, as in any editor; the other
    // commands run once per press.
    const bool repeated = (message.lParam & (1 << 30)) != 0;
    if (!repeated || command == IDC_UNDO || command == kRedoCommand) {
        runShortcut(command);
    }
    return true;
}

void MainDialog::runShortcut(int command) {
    switch (command) {
        case IDC_NEW_GAME:
            startNewGame(false);
            break;
        case kSameLayoutCommand:
            startNewGame(true);
            break;
        case IDC_LOAD_GAME:
            onLoadGame();
            break;
        case IDC_SAVE_GAME:
            onSaveGame();
            break;
        case IDC_UNDO:
            onUndo();
            break;
        case kRedoCommand:
            onRedo();
            break;
        case IDC_RECORDS:
            onRecords();
            break;
        case IDC_RULES:
            onRules();
            break;
        default:
            break;
    }
}

void MainDialog::onNewGame() {
    startNewGame(commandButtons_[0].rightClicked);
}

void MainDialog::startNewGame(bool restart) {
    if (!restart) {
        stopComputer();
    }
    // A restart keeps the computer's result, but not a replay that would go on playing.
    finishReplay();
    {
        auto lock = boardView_.lockGame();
        boardView_.game().newGame(restart);
    }
    redrawBoard();
}

void MainDialog::onLoadGame() {
    const auto path = askForSavedGame(handle(), false);
    if (!path) {
        return;
    }
    const std::wstring refused = L"Файл \"" + path->filename().wstring() +
                                 L"\" не удалось прочитать,\n"
                                 L"или это не сохраненная игра Цветняка.\n"
                                 L"Игра осталась без изменений.";
    if (!looksLikeSavedGame(*path)) {
        warn(handle(), refused);
        return;
    }
    stopComputer();
    finishReplay();
    bool loaded = false;
    {
        auto lock = boardView_.lockGame();
        loaded = boardView_.game().loadGame(*path);
    }
    redrawBoard();
    if (!loaded) {
        warn(handle(), refused);
    }
}

void MainDialog::onSaveGame() {
    finishReplay();
    const auto path = askForSavedGame(handle(), true);
    if (!path) {
        return;
    }
    bool saved = false;
    {
        auto lock = boardView_.lockGame();
        saved = boardView_.game().saveGame(*path);
    }
    if (!saved) {
        warn(handle(), L"Не удалось сохранить игру в файл \"" + path->filename().wstring() +
                           L"\".\nВыберите другое место или имя файла.");
    }
}

void MainDialog::onUndo() {
    if (!interruptReplay()) {
        return;
    }
    {
        auto lock = boardView_.lockGame();
        boardView_.game().undo();
    }
    redrawBoard();
}

void MainDialog::onRedo() {
    if (!interruptReplay()) {
        return;
    }
    {
        auto lock = boardView_.lockGame();
        boardView_.game().redo();
    }
    redrawBoard();
}

void MainDialog::onRecords() {
    RecordsDialog records(
        boardView_.game(), [this] { return boardView_.lockGame(); }, [this] { finishReplay(); });
    if (records.doModal() == RecordsDialog::kDuelAccepted) {
        showDuelDealt();
    }
}

void MainDialog::showDuelDealt() {
    counters_[2].setText(L"");
    stopComputer();
    interruptReplay();
    redrawBoard();
}

void MainDialog::dealLayout(std::uint32_t seed) {
    auto lock = boardView_.lockGame();
    boardView_.game().setSeed(seed);
    boardView_.game().newGame(true);
}

void MainDialog::onLayoutNumber() {
    std::uint32_t seedOnBoard = 0;
    {
        auto lock = boardView_.lockGame();
        seedOnBoard = boardView_.game().seed();
    }
    // Like the load dialog, it stops nothing until the player has chosen.
    LayoutNumberDialog dialog(seedOnBoard, boardView_.game().records());
    const INT_PTR chosen = dialog.doModal();
    if (chosen == IDOK) {
        stopComputer();
        finishReplay();
        dealLayout(dialog.chosenSeed());
        redrawBoard();
    } else if (chosen == LayoutNumberDialog::kDuelAccepted) {
        // As the records dialog deals a duel.
        finishReplay();
        dealLayout(dialog.chosenSeed());
        showDuelDealt();
    }
}

void MainDialog::onRules() {
    AboutDialog().doModal();
}
