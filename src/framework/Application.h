#pragma once

#include <windows.h>

// The program's one application object, constructed as a global before wWinMain runs.
// wWinMain initialises the common controls and calls initInstance(); when that reports
// false the process ends (a dialog-based program runs its dialog inside initInstance).
class Application {
  public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    static Application* current() { return current_; }
    static HINSTANCE instance() { return GetModuleHandleW(nullptr); }

    virtual bool initInstance() = 0;
    // The message loop that runs when initInstance reports true; returns the exit code.
    virtual int run();

  private:
    static Application* current_;
};
