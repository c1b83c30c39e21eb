// WorkerThread: asking whether the worker runs, also long after it has ended, and waiting
// for a worker that talks to our windows.
#include <gtest/gtest.h>

#include <atomic>

#include "Wait.h"
#include "framework/WorkerThread.h"

namespace {

TEST(WorkerThreadTest, TellsWhetherItsThreadStillRunsBeforeAndAfterItEnds) {
    WorkerThread worker;
    EXPECT_FALSE(worker.isRunning());
    // A manual-reset event, created unset; the worker waits on it for at most 10 seconds, so the
    // thread ends even if SetEvent is never reached.
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(worker.start(
        [release] {
            WaitForSingleObject(release, 10000);
            return DWORD{0};
        },
        THREAD_PRIORITY_BELOW_NORMAL));
    EXPECT_TRUE(worker.isRunning());
    SetEvent(release);
    EXPECT_TRUE(waitUntil([&] { return !worker.isRunning(); }));
    // Long gone: the answer stays the same and touches nothing released.
    Sleep(100);
    EXPECT_FALSE(worker.isRunning());
    CloseHandle(release);
}

TEST(WorkerThreadTest, ANewStartReplacesTheThreadItAsksAbout) {
    WorkerThread worker;
    ASSERT_TRUE(worker.start([] { return DWORD{0}; }, THREAD_PRIORITY_NORMAL));
    ASSERT_TRUE(worker.waitPumping(kPatience));
    // Atomic because the worker reads it while the test thread writes it.
    std::atomic<bool> stop{false};
    ASSERT_TRUE(worker.start(
        [&stop] {
            while (!stop) {
                Sleep(5);
            }
            return DWORD{1};
        },
        THREAD_PRIORITY_NORMAL));
    EXPECT_TRUE(worker.isRunning());
    stop = true;
    EXPECT_TRUE(worker.waitPumping(kPatience));
    // After the wait, isRunning answers about the second thread, not the first, which ended long
    // before.
    EXPECT_FALSE(worker.isRunning());
}

// Counts each WM_APP through the int pointer kept in the window's GWLP_USERDATA and answers 7, so
// the worker's total shows that every send was answered.
LRESULT CALLBACK countingProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    if (id == WM_APP) {
        ++*reinterpret_cast<int*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        return 7;
    }
    return DefWindowProcW(window, id, wParam, lParam);
}

TEST(WorkerThreadTest, WaitingAnswersTheMessagesTheWorkerSendsToOurWindows) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &countingProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"tsv.test.counting";
    RegisterClassW(&windowClass);
    // A message-only window owned by this thread: SendMessageW from the worker completes only
    // while this thread is processing messages.
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    int received = 0;
    // Set before the worker starts, so no WM_APP can arrive before the counter is in place.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&received));
    std::atomic<int> answers{0};
    WorkerThread worker;
    ASSERT_TRUE(worker.start(
        [window, &answers] {
            for (int i = 0; i < 5; ++i) {
                answers += static_cast<int>(SendMessageW(window, WM_APP, 0, 0));
            }
            return DWORD{0};
        },
        THREAD_PRIORITY_NORMAL));
    // A plain wait here would never end: the worker waits for us to answer.
    EXPECT_TRUE(worker.waitPumping(kPatience));
    EXPECT_EQ(received, 5);
    // Five sends, each answered with 7, give 35.
    EXPECT_EQ(answers, 35);
    DestroyWindow(window);
}

}  // namespace
