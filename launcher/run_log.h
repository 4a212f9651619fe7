// The run log (the host's output), the archive of every finished run and the crash report.
// archive_run_log and write_crash_report run on the watcher thread with run_state_mutex held;
// read_new_log_text runs on the interface thread and holds the lock only to copy and update
// the follower's position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace launcher {

extern const char* const launcher_version;

// The most read_new_log_text hands over per call.
inline constexpr std::size_t LOG_PIECE_MAX = 1048576;

// Copies the current run log to work/logs/run-<local time>.log (silent on failure).
void archive_run_log();
std::string crash_report_path();
// The header of a crash report for this exit code at this local time text.
std::string crash_report_header(std::int32_t exit_code, const std::string& local_time);
void write_crash_report(std::int32_t exit_code);
std::string read_crash_report();
// One finished run kept in work/logs: its file name ("run-20270103-065512.log"), its path and the
// local time of its end as the name holds it ("2027-01-03 06:55:12").
struct KeptRun {
  std::string name, path, when;
};
// The runs archive_run_log kept, newest first (their names sort as their times); files of other
// names, and anything that is not a regular file (a link too), are no runs. Empty without the folder.
std::vector<KeptRun> kept_runs();

// The part of the current run log not handed over yet (at most LOG_PIECE_MAX bytes); `restarted`
// tells whether a new run started since the previous call.
std::string read_new_log_text(bool* restarted);

}  // namespace launcher
