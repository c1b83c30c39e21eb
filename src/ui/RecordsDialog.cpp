/*
 * Records dialog: the modal run first offers the game's result to the table under the game lock,
 * then fills one name button and one score button per row, putting the name field in place of the
 * new row's name button. Enter while the field is visible commits the typed name instead of
 * closing. Escape writes the table with the row left as "?". A click on any row button is caught
 * in dispatch ahead of the message map and goes to offerDuel. A duel commits any pending name,
 * asks the question, runs beforeDuel, deals the record's layout under the lock and ends the run
 * with kDuelAccepted.
 */
#include "RecordsDialog.h"

#include <string>

#include "DuelQuestion.h"
#include "framework/AppColours.h"
#include "framework/ColouredMessageBox.h"
#include "resource.h"
#include "storage/Cp1251.h"

namespace {
const wchar_t kBrowsingCaption[] = L"Лучшие игроки";
// The template's font, in points at 96 pixels per inch.
const wchar_t kFontFace[] = L"Courier New";
constexpr int kFontPointsAt96 = 11;
const wchar_t kNamingCaption[] = L"Введите Ваше имя";
const wchar_t kAttention[] = L"Внимание!";
const wchar_t kUnnamed[] = L"?";
// A freshly named row.
const COLORREF kNewRowColour = RGB(255, 100, 0);

}  // namespace

RecordsDialog::RecordsDialog(Game& game, GameLock lock, BeforeDuel beforeDuel, HWND owner)
    : Dialog(IDD_RECORDS, owner),
      game_(game),
      lock_(std::move(lock)),
      beforeDuel_(std::move(beforeDuel)) {}

const MessageMap<RecordsDialog>& RecordsDialog::messageMap() {
    using Map = MessageMap<RecordsDialog>;
    static const Map map{
        Map::message(WM_CTLCOLOREDIT, &RecordsDialog::onEditColour),
        Map::message(WM_SYSCOLORCHANGE, &RecordsDialog::onSysColourChange),
    };
    return map;
}

bool RecordsDialog::dispatch(const Message& message, LRESULT& result) {
    // Row buttons are caught before the message map and the base dialog, so a click on one never
    // reaches the default command handling.
    if (message.id == WM_COMMAND && message.notifyCode() == BN_CLICKED) {
        if (const auto row = rowOfButton(message.controlId())) {
            offerDuel(*row);
            result = 0;
            return true;
        }
    }
    return messageMap().dispatch(*this, message, result) || Dialog::dispatch(message, result);
}

std::optional<int> RecordsDialog::rowOfButton(int controlId) {
    // Example: IDC_RECORD_NAME_FIRST + 3 and IDC_RECORD_SCORE_FIRST + 3 both give row 3; ids
    // outside both ranges give nullopt.
    if (controlId >= IDC_RECORD_NAME_FIRST &&
        controlId < IDC_RECORD_NAME_FIRST + RecordTable::kRows) {
        return controlId - IDC_RECORD_NAME_FIRST;
    }
    if (controlId >= IDC_RECORD_SCORE_FIRST &&
        controlId < IDC_RECORD_SCORE_FIRST + RecordTable::kRows) {
        return controlId - IDC_RECORD_SCORE_FIRST;
    }
    return std::nullopt;
}

LRESULT RecordsDialog::onEditColour(const Message& message) {
    // The reply to WM_CTLCOLOREDIT is the brush the system paints the edit's background with;
    // AppColours::answer gives it for the edit's DC.
    return AppColours::answer(reinterpret_cast<HDC>(message.wParam));
}

// Only top-level windows hear of a colour change: the name field learns it from here.
LRESULT RecordsDialog::onSysColourChange(const Message& message) {
    if (nameField_.handle() != nullptr) {
        SendMessageW(nameField_.handle(), message.id, message.wParam, message.lParam);
    }
    return defaultProcedure(message);
}

void RecordsDialog::prepareTemplate(DialogTemplate& dialogTemplate) {
    dialogTemplate.setFontKeepingPixels(kFontFace, kFontPointsAt96);
}

std::unique_lock<std::mutex> RecordsDialog::lockGame() {
    // Without a GameLock the returned unique_lock owns no mutex, and the blocks that take it run
    // unlocked.
    return lock_ ? lock_() : std::unique_lock<std::mutex>();
}

bool RecordsDialog::onInitDialog() {
    {
        // A block of its own, so the lock is released before any control is built.
        auto lock = lockGame();
        // The 1-based place the result took, or 0 when it entered none.
        newPlace_ = game_.insertResult();
    }
    const RecordTable& records = game_.records();
    for (int row = 0; row < RecordTable::kRows; ++row) {
        BitmapButton& name = nameButtons_[static_cast<std::size_t>(row)];
        name.attach(handle(), IDC_RECORD_NAME_FIRST + row);
        // Empty rows, with score 0, get no tooltip; offerDuel ignores them as well.
        if (records.score(row) != 0) {
            name.setTooltip(IDS_RECORD_ROW_TIP, true);
        }
        name.setText(cp1251::toWide(records.name(row)));
        // newPlace_ is 1-based: place 1 puts the field over row 0.
        if (row + 1 == newPlace_) {
            showNameField(row);
        }
        BitmapButton& score = scoreButtons_[static_cast<std::size_t>(row)];
        score.attach(handle(), IDC_RECORD_SCORE_FIRST + row);
        score.setText(std::to_wstring(records.score(row)));
    }
    // The name field has taken the focus: the player can type at once.
    return newPlace_ == 0;
}

void RecordsDialog::showNameField(int row) {
    BitmapButton& name = nameButtons_[static_cast<std::size_t>(row)];
    RECT place{};
    GetWindowRect(name.handle(), &place);
    // From screen coordinates to the dialog's client coordinates, where the field is placed.
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
    name.show(SW_HIDE);
    nameField_.attach(handle(), IDC_NAME_FIELD);
    nameField_.move(place.left, place.top, place.right - place.left, place.bottom - place.top);
    nameField_.show(SW_SHOW);
    SetFocus(nameField_.handle());
    SetWindowTextW(handle(), kNamingCaption);
}

bool RecordsDialog::hideNameField() {
    // ShowWindow returns nonzero only when the field was visible before, so a second call returns
    // false and a name is committed at most once.
    return nameField_.handle() != nullptr && ShowWindow(nameField_.handle(), SW_HIDE) != FALSE;
}

bool RecordsDialog::writeRecords() {
    if (game_.writeRecords()) {
        return true;
    }
    // A failed write warns and keeps the name in memory; the dialog carries on.
    ColouredMessageBox::show(handle(),
                             L"Не удалось записать таблицу рекордов в файл.\n"
                             L"Результат сохранится только до выхода из программы.",
                             kAttention, MB_OK);
    return false;
}

void RecordsDialog::commitName() {
    // Cut to the 35 characters a record stores; an empty field becomes "?".
    std::wstring name = nameField_.text().substr(0, NameEdit::kMaxLength);
    if (name.empty()) {
        name = kUnnamed;
    }
    const int row = newPlace_ - 1;
    // Stored in code page 1251, as the table holds it.
    game_.records().setName(row, cp1251::fromWide(name));
    writeRecords();
    BitmapButton& nameButton = nameButtons_[static_cast<std::size_t>(row)];
    nameButton.setText(name);
    nameButton.setTextColour(kNewRowColour, false);
    nameButton.setHoverTextColour(kNewRowColour, false);
    nameButton.setTooltip(IDS_RECORD_ROW_TIP, true);
    nameButton.show(SW_SHOW);
    // The field that had the focus is hidden: Enter now reaches the dialog again.
    SetFocus(nameButton.handle());
    BitmapButton& scoreButton = scoreButtons_[static_cast<std::size_t>(row)];
    scoreButton.setTextColour(kNewRowColour, false);
    scoreButton.setHoverTextColour(kNewRowColour, false);
    // Hidden and shown again so that it repaints in its new colour.
    scoreButton.show(SW_HIDE);
    scoreButton.show(SW_SHOW);
    SetWindowTextW(handle(), kBrowsingCaption);
}

void RecordsDialog::onOK() {
    // Enter while typing commits the name and keeps the dialog open; the next Enter closes it.
    if (hideNameField()) {
        commitName();
        return;
    }
    Dialog::onOK();
}

void RecordsDialog::onCancel() {
    // The new row stays in the table as "?": write it now, or it would never reach the file.
    if (hideNameField()) {
        writeRecords();
    }
    Dialog::onCancel();
}

void RecordsDialog::offerDuel(int row) {
    // A click while a name is being typed commits it first, so the new row is named and written
    // before any duel.
    if (hideNameField()) {
        commitName();
    }
    const RecordTable& records = game_.records();
    // Empty rows offer nothing.
    if (records.score(row) == 0) {
        return;
    }
    // The question names the 1-based place.
    if (!DuelQuestion::ask(handle(), row + 1)) {
        return;
    }
    if (beforeDuel_) {
        // Runs before the lock is taken.
        beforeDuel_();
    }
    {
        auto lock = lockGame();
        // The seed and the new game happen under a single hold of the lock.
        game_.setSeed(records.layoutSeed(row));
        game_.newGame(true);
    }
    // Ends the modal run with the Game already holding the record's layout.
    endDialog(kDuelAccepted);
}
