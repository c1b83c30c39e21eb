/*
 * Keeps one shared colour scheme behind a mutex and answers colour messages with it. answer reads
 * the text, background and brush through the locked getters, so each read takes the lock by
 * itself.
 */
#include "AppColours.h"

#include <mutex>

namespace {
struct Scheme {
    COLORREF background = RGB(0, 0, 0);
    COLORREF text = RGB(255, 255, 255);
    HBRUSH brush = nullptr;
};
// Read by the worker thread that shows a dialog too; written once at start-up.
std::mutex schemeMutex;
Scheme scheme;
}  // namespace

void AppColours::set(COLORREF background, COLORREF text) {
    std::lock_guard lock(schemeMutex);
    if (scheme.brush != nullptr) {
        // The old brush is freed before a new one replaces it, so repeated calls keep only one
        // brush.
        DeleteObject(scheme.brush);
    }
    scheme.background = background;
    scheme.text = text;
    scheme.brush = CreateSolidBrush(background);
}

COLORREF AppColours::background() {
    std::lock_guard lock(schemeMutex);
    return scheme.background;
}

COLORREF AppColours::text() {
    std::lock_guard lock(schemeMutex);
    return scheme.text;
}

HBRUSH AppColours::backgroundBrush() {
    std::lock_guard lock(schemeMutex);
    // Until set is first called, the brush is made on first use from the default black background.
    if (scheme.brush == nullptr) {
        scheme.brush = CreateSolidBrush(scheme.background);
    }
    return scheme.brush;
}

LRESULT AppColours::answer(HDC dc) {
    SetTextColor(dc, text());
    SetBkColor(dc, background());
    return reinterpret_cast<LRESULT>(backgroundBrush());
}
