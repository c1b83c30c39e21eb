#pragma once

#include <windows.h>

#include <functional>

// How long a window test waits for what must come. Only a failing test waits it out, so it
// is generous: a machine busy with other work may take seconds over a repaint.
constexpr DWORD kPatience = 15000;

// Polls condition until it holds or timeoutMs has passed; every wait of the window tests
// has a limit, so a test never hangs.
inline bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kPatience,
                      DWORD pollMs = 20) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (condition()) {
            return true;
        }
        if (GetTickCount() - start >= timeoutMs) {
            return condition();
        }
        Sleep(pollMs);
    }
}

// For what must not happen, where nothing the program does tells that it has had its
// chance: watches the condition for the whole time and gives up as soon as it fails.
inline bool holdsThroughout(const std::function<bool()>& condition, DWORD durationMs,
                            DWORD pollMs = 20) {
    const DWORD start = GetTickCount();
    do {
        if (!condition()) {
            return false;
        }
        Sleep(pollMs);
    } while (GetTickCount() - start < durationMs);
    return condition();
}
