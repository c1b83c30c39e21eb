#pragma once

#include "framework/Application.h"

// The program: one copy at a time, whose life is the main window's modal run.
class GameApp : public Application {
  public:
    static constexpr const wchar_t* kWindowClass = L"#32770";
    static constexpr const wchar_t* kWindowTitle = L"Цветняк";

    bool initInstance() override;

  private:
    // Raises the running copy's window (or the dialog it shows); false when none runs.
    static bool activateRunningCopy();
};
