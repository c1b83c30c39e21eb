#pragma once

#include <windows.h>

#include <functional>

// The last worker thread started by its owner. The object keeps its own handle of the
// thread, so isRunning() can be asked at any time, also after the thread has ended.
// start, isRunning and waitPumping belong to the owner's (window) thread.
class WorkerThread {
  public:
    using Procedure = std::function<DWORD()>;

    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // Does not wait: the owner stops its worker before it goes away.
    ~WorkerThread();

    // Starts procedure at the priority (THREAD_PRIORITY_*); false if no thread could start.
    bool start(Procedure procedure, int priority);
    bool isRunning() const;
    // Waits for the thread to end while this thread answers the messages that the worker
    // sends to its windows (otherwise the two would wait for each other). False on timeout.
    bool waitPumping(DWORD timeoutMs) const;

  private:
    static DWORD WINAPI entry(void* parameter);

    HANDLE thread_ = nullptr;
};
