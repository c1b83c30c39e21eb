#pragma once

#include <string>

// Texts of the program that more than one window test expects, written out here as the
// player reads them (not taken from the program's own code, which they check).
namespace ProgramTexts {
// The question before a duel on the record holder's layout at this 1-based place.
inline std::wstring duelQuestion(int place) {
    return L"Вы хотите обыграть игрока занимающего " + std::to_wstring(place) +
           L" место?\nВам будет предложен тот же расклад.\n"
           L"Если Вы наберете больше очков, то сотрете его из списка лучших,\n"
           L"если меньше, то, наоборот, Ваш результат не будет защитан...";
}
}  // namespace ProgramTexts
