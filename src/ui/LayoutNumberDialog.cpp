/*
 * Asks for a layout number. The dialog shows the number of the layout on the board and takes a
 * typed one. OK parses the typed text: a bad number gets a message box naming the problem, and the
 * dialog stays open. A number matching a record row's layout asks the duel question and ends with
 * kDuelAccepted if the player agrees. Any other valid number ends with IDOK. chosenSeed_ holds the
 * parsed number in both endings.
 */
#include "LayoutNumberDialog.h"

#include <string>

#include "DuelQuestion.h"
#include "framework/AppColours.h"
#include "framework/ColouredMessageBox.h"
#include "resource.h"

namespace {
// The records dialog's font, in points at 96 pixels per inch.
const wchar_t kFontFace[] = L"Courier New";
constexpr int kFontPointsAt96 = 11;

// Each problem gets its own line, followed by the line giving the valid range. Problem::none gives
// only the range line.
std::wstring refusal(LayoutNumber::Problem problem) {
    const std::wstring what = L"Номер расклада - это число от 0 до 4294967295.";
    switch (problem) {
        case LayoutNumber::Problem::empty:
            return L"Введите номер расклада.\n" + what;
        case LayoutNumber::Problem::notDigits:
            return L"В номере расклада могут быть только цифры.\n" + what;
        case LayoutNumber::Problem::tooLarge:
            return L"Такого номера расклада нет: он больше 4294967295.\n" + what;
        case LayoutNumber::Problem::none:
            break;
    }
    return what;
}
}  // namespace

LayoutNumberDialog::LayoutNumberDialog(std::uint32_t seedOnBoard, const RecordTable& records,
                                       HWND owner)
    : Dialog(IDD_LAYOUT_NUMBER, owner), seedOnBoard_(seedOnBoard), records_(records) {}

const MessageMap<LayoutNumberDialog>& LayoutNumberDialog::messageMap() {
    using Map = MessageMap<LayoutNumberDialog>;
    static const Map map{
        Map::message(WM_CTLCOLOREDIT, &LayoutNumberDialog::onEditColour),
    };
    return map;
}

bool LayoutNumberDialog::dispatch(const Message& message, LRESULT& result) {
    return messageMap().dispatch(*this, message, result) || Dialog::dispatch(message, result);
}

// Edit boxes that send WM_CTLCOLOREDIT take the program's colours from AppColours, through the DC
// in wParam.
LRESULT LayoutNumberDialog::onEditColour(const Message& message) {
    return AppColours::answer(reinterpret_cast<HDC>(message.wParam));
}

void LayoutNumberDialog::prepareTemplate(DialogTemplate& dialogTemplate) {
    // The font goes into the template, so the controls are created with it.
    dialogTemplate.setFontKeepingPixels(kFontFace, kFontPointsAt96);
}

bool LayoutNumberDialog::onInitDialog() {
    shownNumber_.attach(handle(), IDC_LAYOUT_SHOWN);
    shownNumber_.setText(std::to_wstring(seedOnBoard_));
    // Its digits start where the label's letters do.
    SendMessageW(shownNumber_.handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    typedNumber_.attach(handle(), IDC_LAYOUT_TYPED);
    okButton_.attach(handle(), IDOK);
    cancelButton_.attach(handle(), IDCANCEL);
    // The player has come to type a number.
    SetFocus(typedNumber_.handle());
    return false;
}

// Rows are searched from the top, and the first match wins. A row with a score of 0 counts as
// empty, so its stored seed never matches.
std::optional<int> LayoutNumberDialog::recordRowOf(std::uint32_t seed) const {
    for (int row = 0; row < RecordTable::kRows; ++row) {
        if (records_.score(row) != 0 && records_.layoutSeed(row) == seed) {
            return row;
        }
    }
    return std::nullopt;
}

void LayoutNumberDialog::refuse(LayoutNumber::Problem problem) {
    ColouredMessageBox::show(handle(), refusal(problem), L"Внимание!", MB_OK);
    // What was typed stays, selected, so that the next number replaces it.
    SetFocus(typedNumber_.handle());
    // With a start of 0 and an end of -1, the whole text is selected.
    SendMessageW(typedNumber_.handle(), EM_SETSEL, 0, -1);
}

void LayoutNumberDialog::onOK() {
    const LayoutNumber number = LayoutNumber::parse(typedNumber_.text());
    if (!number.valid()) {
        refuse(number.problem());
        return;
    }
    // The number is kept before the duel question, so it already holds the number when the dialog
    // ends with kDuelAccepted.
    chosenSeed_ = number.seed();
    if (const auto row = recordRowOf(chosenSeed_)) {
        // Rows are counted from 0, but the question names a 1-based place.
        if (!DuelQuestion::ask(handle(), *row + 1)) {
            // If the player declines, the dialog stays open and the typed number can be changed.
            SetFocus(typedNumber_.handle());
            return;
        }
        endDialog(kDuelAccepted);
        return;
    }
    endDialog(IDOK);
}
