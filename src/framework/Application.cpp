/*
 * Registers the single application object when it is constructed. wWinMain finds it through
 * current() to run initInstance and then the message loop.
 */
#include "Application.h"

#include <commctrl.h>

#include "Window.h"

Application* Application::current_ = nullptr;

Application::Application() {
    current_ = this;
}

Application::~Application() {
    if (current_ == this) {
        current_ = nullptr;
    }
}

int Application::run() {
    MSG message;
    // GetMessageW gives 0 on WM_QUIT and -1 on failure, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!Window::preTranslateTree(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // After WM_QUIT, wParam carries the exit code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    Application* application = Application::current();
    if (application == nullptr || !application->initInstance()) {
        return 0;
    }
    return application->run();
}
