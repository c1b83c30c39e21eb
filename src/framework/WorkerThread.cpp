/*
 * Runs a std::function on a new thread and keeps that thread's handle. start() passes ownership of
 * the function to the thread, isRunning() reads the exit code, and waitPumping() blocks the
 * owner's thread while still delivering the messages that are sent to it.
 */
#include "WorkerThread.h"

#include <memory>

WorkerThread::~WorkerThread() {
    if (thread_ != nullptr) {
        CloseHandle(thread_);
    }
}

DWORD WINAPI WorkerThread::entry(void* parameter) {
    // The thread owns the procedure from here on and deletes it when the procedure returns.
    std::unique_ptr<Procedure> procedure(static_cast<Procedure*>(parameter));
    return (*procedure)();
}

bool WorkerThread::start(Procedure procedure, int priority) {
    auto owned = std::make_unique<Procedure>(std::move(procedure));
    HANDLE thread =
        CreateThread(nullptr, 0, &WorkerThread::entry, owned.get(), CREATE_SUSPENDED, nullptr);
    if (thread == nullptr) {
        return false;
    }
    // Only now does the thread own the procedure; if CreateThread failed, owned still deletes it.
    owned.release();
    SetThreadPriority(thread, priority);
    if (thread_ != nullptr) {
        CloseHandle(thread_);
    }
    thread_ = thread;
    ResumeThread(thread);
    return true;
}

bool WorkerThread::isRunning() const {
    DWORD code = 0;
    return thread_ != nullptr && GetExitCodeThread(thread_, &code) && code == STILL_ACTIVE;
}

bool WorkerThread::waitPumping(DWORD timeoutMs) const {
    if (thread_ == nullptr) {
        return true;
    }
    const DWORD start = GetTickCount();
    for (;;) {
        // Unsigned DWORD subtraction keeps elapsed correct even when the tick count wraps around.
        const DWORD elapsed = GetTickCount() - start;
        if (timeoutMs != INFINITE && elapsed >= timeoutMs) {
            return !isRunning();
        }
        const DWORD left = timeoutMs == INFINITE ? INFINITE : timeoutMs - elapsed;
        // Only sent messages: the worker may be waiting in a SendMessage to our windows,
        // while clicks that arrive meanwhile stay queued for later.
        const DWORD woken = MsgWaitForMultipleObjects(1, &thread_, FALSE, left, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0) {
            return true;
        }
        if (woken != WAIT_OBJECT_0 + 1) {
            return !isRunning();
        }
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
