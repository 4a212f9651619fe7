// Starting, stopping and watching skql_host. Starts and stops happen on the interface thread;
// one detached watcher thread per started host notices the end of the run (and archives its log
// and writes the crash report), one detached stop thread per stop request ends a host that does
// not close in time. GameRunState is touched only under run_state_mutex.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
class child_process;
}

namespace launcher {

struct LauncherSettings;

struct GameRunState {
  std::shared_ptr<platform::child_process> process;  // null when no game runs
  std::uint32_t process_id = 0;
  std::int32_t exit_code = -1;  // -1 before the first run and while one runs
  bool stop_requested = false;
  std::string log_path;
  std::uint64_t log_read_offset = 0;
  bool log_restarted = false;
};

extern std::mutex run_state_mutex;
extern GameRunState game_run_state;

// Variable name -> value, in byte order of the names.
using VariableList = std::map<std::string, std::string>;

// The host's arguments (argv[0] the host program) for these settings.
std::vector<std::string> build_command_line(const LauncherSettings& settings);
// The launcher's variables for these settings, with the user's extra lines applied last.
VariableList build_variable_list(const LauncherSettings& settings);
// The host's whole environment: the inherited entries with the list merged over them (an empty
// value removes a variable), sorted by name (on Windows, where names have no case, by the
// upper-cased name).
std::vector<std::string> build_environment(const VariableList& variables);
std::vector<std::string> build_environment(const VariableList& variables, const std::vector<std::string>& inherited);
// How long the Ready Check waits for the host to answer "--help".
inline constexpr int HOST_CHECK_MS = 5000;
// How much of the host's answer host-check.log keeps: the first 1 MiB (its usage is a few KiB).
inline constexpr std::uint64_t HOST_CHECK_LOG_MAX = 1048576;
// Why the host program (host_exe_path) is none that runs, "" when it is one: started with
// "--help" and the environment a run would give it (its output to work/launcher/host-check.log,
// cut after HOST_CHECK_LOG_MAX bytes with a line that says so), it must end by itself with code 0
// within `timeout_ms`. Afterwards nothing of it runs: the host, still running or not, is ended
// with everything it started, what left its process group or session included (on Linux a
// keeper process adopts those as a child subreaper; on Windows the host's job holds them, and
// none can break away from it). Only what is not the host's descendant can stay: a program some
// service starts at its request (a desktop service over D-Bus, systemd-run, the task scheduler),
// and, on Linux without /proc, what had left its group. Nothing reads the host's output once
// the check has answered. Subject-less words: "does not run (Exec format error)", "ended with
// code 3 on --help", and for one that did not end in time the time, where its output is and
// what to do.
std::string host_run_problem(const LauncherSettings& settings, int timeout_ms = HOST_CHECK_MS);
// While set, the host of a running host_run_problem is ended at once (with what it started), and
// so is each one that starts: a shutdown does not wait out a check's host.
void set_host_checks_ended(bool ended);
// Splits extra command-line text into arguments: blanks separate, double quotes group.
std::vector<std::string> split_arguments(const std::string& text);

// True when the host was started; false with a sentence for the user otherwise.
bool start_game(const LauncherSettings& settings, std::string* error);
// Asks the running host to close, and ends it after the grace time when it has not.
void stop_game();
bool is_game_running();
std::int32_t last_exit_code();

// How long a stop waits before it ends the host (8,000 ms; tests shorten it).
void set_stop_grace_ms(int ms);

}  // namespace launcher
