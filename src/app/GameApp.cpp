/*
 * Runs the program once: if a window with the same class and title exists, it is raised and this
 * copy stops; otherwise the main dialog runs modally.
 */
#include "GameApp.h"

#include "MainDialog.h"
#include "framework/AppColours.h"

GameApp theApp;

bool GameApp::activateRunningCopy() {
    HWND running = FindWindowW(kWindowClass, kWindowTitle);
    if (running == nullptr) {
        return false;
    }
    HWND popup = GetLastActivePopup(running);
    if (IsIconic(running)) {
        ShowWindow(running, SW_RESTORE);
    }
    SetForegroundWindow(popup);
    return true;
}

bool GameApp::initInstance() {
    if (activateRunningCopy()) {
        return false;
    }
    MainDialog mainDialog;
    AppColours::set(RGB(0, 0, 0), RGB(255, 255, 255));
    mainDialog.doModal();
    return false;
}
