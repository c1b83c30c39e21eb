#pragma once

#include <windows.h>

#include <string>

// The question a duel asks before it deals a record holder's layout: whether to play that
// layout, knowing that only a better result is recorded. Whichever way the player comes to
// the record's layout (the records dialog or its number typed), the question is this one.
namespace DuelQuestion {
// place: the record's 1-based row.
std::wstring text(int place);
// True when the player agrees (OK).
bool ask(HWND owner, int place);
}  // namespace DuelQuestion
