/*
 * Builds the duel question around the record's place and shows it in a coloured OK/Cancel box;
 * only OK counts as agreement.
 */
#include "DuelQuestion.h"

#include "framework/ColouredMessageBox.h"

namespace DuelQuestion {

std::wstring text(int place) {
    // The place goes in as plain decimal digits, for example 3.
    return L"Вы хотите обыграть игрока занимающего " + std::to_wstring(place) +
           L" место?\n"
           L"Вам будет предложен тот же расклад.\n"
           L"Если Вы наберете больше очков, то сотрете его из списка лучших,\n"
           L"если меньше, то, наоборот, Ваш результат не будет защитан...";
}

bool ask(HWND owner, int place) {
    return ColouredMessageBox::show(owner, text(place), L"Внимание!", MB_OKCANCEL) == IDOK;
}

}  // namespace DuelQuestion
