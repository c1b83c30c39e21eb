/*
 * Runs the program under test as a child process in a working directory of its own and keeps its
 * handles until it ends. The constructor picks the executable and the directory, and start
 * launches it. waitForMainWindow finds its #32770 window captioned "Цветняк", and kill ends the
 * process and closes the handles. The destructor calls kill before removing a directory it made,
 * so the process no longer holds it.
 */
#include "ProgramUnderTest.h"

#include <filesystem>
#include <vector>

#include "WindowQueries.h"

namespace {
std::wstring newTemporaryDirectory() {
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    // The counter keeps names apart within this process when the tick count has not moved.
    static int counter = 0;
    for (;;) {
        std::wstring path = std::wstring(base) + L"tsv-window-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++counter);
        if (CreateDirectoryW(path.c_str(), nullptr)) {
            return path;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            // Any failure other than a name clash gives an empty path, which the destructor then
            // leaves alone.
            return {};
        }
    }
}
}  // namespace

std::wstring ProgramUnderTest::programPath() {
    return fromUnixPath(TSV_PROGRAM_PATH);
}

std::wstring ProgramUnderTest::fromUnixPath(const std::string& unixPath) {
    // Wine shows the root file system as drive Z:.
    std::wstring path = L"Z:";
    for (char c : unixPath) {
        // "/home/a/b.exe" becomes "Z:\home\a\b.exe".
        path += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    return path;
}

ProgramUnderTest::ProgramUnderTest(std::wstring workingDirectory, std::wstring program)
    : program_(program.empty() ? programPath() : std::move(program)),
      workingDirectory_(std::move(workingDirectory)) {
    if (workingDirectory_.empty()) {
        workingDirectory_ = newTemporaryDirectory();
        ownsDirectory_ = true;
    }
}

ProgramUnderTest::~ProgramUnderTest() {
    kill();
    if (ownsDirectory_ && !workingDirectory_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(workingDirectory_, error);
    }
}

bool ProgramUnderTest::start() {
    const std::wstring& path = program_;
    // The path in quotes is the whole command line, so a path with spaces stays one token and no
    // arguments follow; CreateProcessW needs a writable, null-terminated buffer.
    std::vector<wchar_t> commandLine(path.begin(), path.end());
    commandLine.insert(commandLine.begin(), L'"');
    commandLine.push_back(L'"');
    commandLine.push_back(0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    return CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          workingDirectory_.c_str(), &startup, &processInfo_) != 0;
}

HWND ProgramUnderTest::waitForMainWindow(DWORD timeoutMs) {
    mainWindow_ = WindowQueries::waitForWindow(processId(), L"#32770", L"Цветняк", timeoutMs);
    return mainWindow_;
}

bool ProgramUnderTest::isRunning() const {
    // A zero wait that times out means the process has not ended.
    return processInfo_.hProcess != nullptr &&
           WaitForSingleObject(processInfo_.hProcess, 0) == WAIT_TIMEOUT;
}

bool ProgramUnderTest::waitForExit(DWORD timeoutMs) {
    return processInfo_.hProcess != nullptr &&
           WaitForSingleObject(processInfo_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD ProgramUnderTest::exitCode() const {
    // STILL_ACTIVE also stands for "no process started".
    DWORD code = STILL_ACTIVE;
    if (processInfo_.hProcess != nullptr) {
        GetExitCodeProcess(processInfo_.hProcess, &code);
    }
    return code;
}

void ProgramUnderTest::kill() {
    if (processInfo_.hProcess == nullptr) {
        return;
    }
    if (isRunning()) {
        TerminateProcess(processInfo_.hProcess, 1);
        // Waits up to 5 seconds for the process to end before its handles are closed.
        WaitForSingleObject(processInfo_.hProcess, 5000);
    }
    CloseHandle(processInfo_.hThread);
    CloseHandle(processInfo_.hProcess);
    // Cleared so that a later kill, such as the destructor's after TearDown, returns at once.
    processInfo_ = {};
    mainWindow_ = nullptr;
}
