// Orderly stop of a long-running console program (the public room hub): SIGINT and SIGTERM
// only set a flag that the program's loop reads.
#pragma once

namespace platform {

// Installs the handlers once; later calls do nothing.
void install_stop_signal_handlers();
// True once SIGINT or SIGTERM has arrived.
bool stop_requested();
// What asked for the stop, for the line that ends a run: "SIGINT" (Ctrl+C) or "SIGTERM"; on
// Windows "Ctrl+C", "Ctrl+Break", "the console window closing" or "the system shutting down";
// "" before any request.
const char* stop_request_name();

}  // namespace platform
