// Orderly stop of a long-running console program (the host, the public room hub): SIGINT,
// SIGTERM and SIGHUP (a hang-up not ignored from the start, as nohup asks) only set a flag that
// the program reads, and wake whoever waits for them.
#pragma once

namespace platform {

// Installs the handlers once; later calls do nothing.
void install_stop_signal_handlers();
// True once SIGINT, SIGTERM or SIGHUP has arrived.
bool stop_requested();
// What asked for the stop, for the line that ends a run: "SIGINT" (Ctrl+C), "SIGTERM" or
// "SIGHUP" (the terminal closing); on
// Windows "Ctrl+C", "Ctrl+Break", "the console window closing" or "the system shutting down";
// "" before any request.
const char* stop_request_name();
// Blocks the calling thread until a stop request has arrived (at once when one has already),
// woken by the request itself: no polling. Any number of threads may wait. Needs the handlers
// installed first.
void wait_for_stop_request();

}  // namespace platform
