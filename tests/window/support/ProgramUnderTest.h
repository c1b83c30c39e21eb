#pragma once

#include <windows.h>

#include <string>

// The game's real .exe, started as a user starts it (CreateProcessW, no arguments) in a
// fresh working directory of its own. The process is killed when the object goes away,
// so a failing test never leaves a window behind.
class ProgramUnderTest {
  public:
    // The .exe that the build made (passed in by CMake as TSV_PROGRAM_PATH).
    static std::wstring programPath();
    // A path of the build machine as the program sees it under Wine.
    static std::wstring fromUnixPath(const std::string& unixPath);

    // workingDirectory empty: a new temporary directory, removed at the end. program empty:
    // the .exe that the build made.
    explicit ProgramUnderTest(std::wstring workingDirectory = {}, std::wstring program = {});
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
    ~ProgramUnderTest();

    bool start();
    // The main window "Цветняк" of this process, once it is visible; nullptr on timeout.
    HWND waitForMainWindow(DWORD timeoutMs = 10000);
    HWND mainWindow() const { return mainWindow_; }
    DWORD processId() const { return processInfo_.dwProcessId; }
    bool isRunning() const;
    // True when the process ended within the time; exitCode() then holds its code.
    bool waitForExit(DWORD timeoutMs = 10000);
    DWORD exitCode() const;
    void kill();
    const std::wstring& workingDirectory() const { return workingDirectory_; }

  private:
    std::wstring program_;
    std::wstring workingDirectory_;
    bool ownsDirectory_ = false;
    PROCESS_INFORMATION processInfo_{};
    HWND mainWindow_ = nullptr;
};
