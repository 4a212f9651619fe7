// The end-of-run report and the stops that print it: watchdog, call budget, dispatch miss,
// window close and host crash. Stop handlers run on whichever thread meets the condition; all
// but the crash first stop the guest (the watchdog and the stop-signal watch run outside it), so
// the report reads a settled state, and the process ends with every host thread it started
// joined or detached.
#pragma once

#include <cstddef>

#include "host/core/types.h"

// What the report reads from the subsystems above the core; start-up fills it in. A null entry
// reads as 0 or prints nothing.
struct run_report_sources {
  u64 (*ge_command_count)();
  u64 (*ge_vertex_count)();
  u64 (*ge_callback_count)();
  void (*ge_print_report)();
  void (*vfpu_print_stats)();
  u64 (*font_glyphs_drawn)();
  u64 (*ctrl_read_count)();
  u64 (*vtimer_handlers_run)();
  u64 (*virtual_time_us)();
  u64 (*thread_switch_count)();
  void (*thread_print_table)();
  // Saves the current frame as a binary PPM: 0 on success, -1 without a framebuffer, -2 when the
  // file cannot be written.
  int (*display_save_ppm)(const char* path);
  // Stops the guest before a stop prints the report (false: it did not stop in time), and then
  // joins or detaches the host threads it started.
  bool (*guest_stop)(u64 timeout_us);
  void (*guest_threads_release)();
  // Names the guest thread that holds the CPU token into out (false while none does); any
  // thread may ask.
  bool (*cpu_holder_name)(char* out, std::size_t size);
};

// Where the report's save manager line finds the game's save manager: the guest word that holds
// its address and the offsets in it of the words, the byte and the 16 words the line shows.
// Start-up names them; unset (pointer 0), the line is left out.
struct run_report_save_manager {
  u32 pointer;
  u32 state;   // u32
  u32 result;  // u32
  u32 flag;    // u8
  u32 words;   // the first of 16 u32
};

// The exit code of a run the watchdog ended: the guest never let the run end at its time limit.
constexpr int WATCHDOG_EXIT_CODE = 3;

void run_report_set_sources(const run_report_sources& sources);
void run_report_set_save_manager(const run_report_save_manager& where);
// The root folder: the frame dump goes there.
void run_report_set_root(const char* root);

// Prints the report once per process: a second caller (another stop racing) waits for the first
// to end the process instead of printing again.
void run_report();
// Lets the next run_report print again. A run prints once; tests that print several reports in
// one process call this between them.
void run_report_rearm();

// Starts the watchdog: seconds + 5 s after `start_us` on the monotonic clock (the start of the
// guest's run) it fires (watchdog_fire).
void watchdog_start(int seconds, u64 start_us);
// What the watchdog does when its time is up: names the thread holding the CPU token and where
// it is (its last guest function entered, ra: a call without a site by the call it marks),
// stops the guest, prints the time since `start_us` at which the run ends, the report, and ends
// the process with WATCHDOG_EXIT_CODE.
[[noreturn]] void watchdog_fire(int seconds, u64 start_us);
// A stop request from outside (SIGTERM, as the launcher's Stop sends, SIGINT or SIGHUP; Ctrl+C
// or the console closing on Windows) ends the run as stop_signal_exit does: a thread sleeps until
// the request wakes it. Started as the guest starts; a request that came before (the handlers go in
// first thing) ends the run at once.
void stop_signal_watch_start();
void budget_exhausted();
void dispatch_miss_report(u32 target);
void window_closed_exit();
// Ends the run on a stop request: "stopped by SIGTERM" (the request's name), the report, exit
// code 0.
void stop_signal_exit();
// Installs the crash diagnosis for fatal host signals.
void host_crash_install();
