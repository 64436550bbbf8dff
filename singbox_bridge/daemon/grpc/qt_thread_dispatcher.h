#pragma once

#include <functional>

// grpc++ runs its completion callbacks on its own threads. Everything they
// carry is handed to the Qt event loop of the application thread through here,
// so the rest of the client only ever runs on that one thread.
class QtThreadDispatcher {
public:
    // Queues `work` for the application thread. Dropped when the application
    // object is already gone (process shutdown).
    static void post(std::function<void()> work);
};
