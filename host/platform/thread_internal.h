// Internal to host/platform: what the thread backends give thread_common.cpp.
#pragma once

#include <cstddef>

#if defined(_WIN32)
namespace platform {
using os_thread = void*;  // the thread's HANDLE (void* keeps <windows.h> out of this header)
}
#else
#include <pthread.h>
namespace platform {
using os_thread = pthread_t;
}
#endif

namespace platform {

// Runs a started thread's body (`arg` is what os_thread_start was handed); each backend's thread
// routine calls it and nothing else.
void run_thread_body(void* arg);
// Starts a thread that calls run_thread_body(arg), with `stack_bytes` of stack (0: the system's
// default); false when the system refuses.
bool os_thread_start(os_thread* out, void* arg, std::size_t stack_bytes);
// Waits for the thread's end and lets go of it.
void os_thread_join(os_thread t);
// Lets go of the thread without waiting: it runs on to its end.
void os_thread_detach(os_thread t);

}  // namespace platform
