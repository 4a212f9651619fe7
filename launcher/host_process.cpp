#include "launcher/host_process.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <thread>

#include "host/platform/child_process.h"
#include "host/platform/process.h"
#include "launcher/key_bindings.h"
#include "launcher/paths.h"
#include "launcher/run_log.h"
#include "launcher/settings.h"
#include "launcher/text_lines.h"

namespace launcher {

std::mutex run_state_mutex;
GameRunState game_run_state;

namespace {

constexpr int DEFAULT_STOP_GRACE_MS = 8000;
std::atomic<int> s_stop_grace_ms{DEFAULT_STOP_GRACE_MS};

// How long a check waits for the last of the host's output once the host's group has ended.
constexpr int HOST_CHECK_OUTPUT_END_MS = 2000;
// The host of the check that runs now, for a shutdown to end.
std::mutex s_check_mutex;
std::shared_ptr<platform::child_process> s_check_host;
bool s_checks_ended = false;

void make_folders(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(native_path(path), ec);
}

// Body of the watcher thread: one per started host, the only one that reaps it.
void watch_game(const std::shared_ptr<platform::child_process>& process) {
  // What the host started ends with the run (the host, ended already, keeps its exit status).
  if (process->wait_exit(-1)) process->terminate();
  platform::child_exit how;
  const std::int32_t code = process->reap(&how) ? platform::child_exit_code(how) : 0;
  std::lock_guard<std::mutex> lock(run_state_mutex);
  game_run_state.exit_code = code;
  archive_run_log();
  if (code != 0 && !game_run_state.stop_requested) write_crash_report(code);
  if (game_run_state.process == process) {
    game_run_state.process = nullptr;
    game_run_state.process_id = 0;
  }
}

// Body of a stop thread: it holds its own reference, so the process stays addressable (and
// never a reused id) for its whole wait even when the watcher has finished.
void stop_worker(const std::shared_ptr<platform::child_process>& process, int grace_ms) {
  if (!process->wait_exit(grace_ms)) process->terminate();
}

// The name a variable is merged under: as it stands where names are case-sensitive, as the
// host reads them; upper-cased on Windows, whose names are not, so a setting replaces an
// inherited variable whatever the case of either (and the block is in the system's order).
std::string variable_key(std::string name) {
#ifdef _WIN32
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
#endif
  return name;
}

}  // namespace

void set_stop_grace_ms(int ms) { s_stop_grace_ms.store(ms); }

std::vector<std::string> split_arguments(const std::string& text) {
  std::vector<std::string> args;
  std::string current;
  bool in_arg = false, quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      in_arg = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
      if (in_arg) args.push_back(current);
      current.clear();
      in_arg = false;
    } else {
      current += c;
      in_arg = true;
    }
  }
  if (in_arg) args.push_back(current);
  return args;
}

std::vector<std::string> build_command_line(const LauncherSettings& s) {
  std::vector<std::string> argv = {host_exe_path(), eboot_path(s), profile_root(s.profile)};
  const std::string iso = iso_path(s);
  if (!iso.empty()) argv.insert(argv.end(), {"--iso", iso});
  // Ten days keep the host's own time limit out of the way; the budget is the host's default.
  argv.insert(argv.end(), {"--budget", "2000000000", "--seconds", "864000", "--window", std::to_string(s.render_scale)});
  if (s.fullscreen) argv.push_back("--fullscreen");
  if (!s.output.empty()) argv.insert(argv.end(), {"--size", s.output});
  argv.insert(argv.end(), {"--keys", input_ini_path()});
  if (!s.nick.empty()) argv.insert(argv.end(), {"--nick", s.nick});
  for (std::string& a : split_arguments(s.extra_args)) argv.push_back(std::move(a));
  return argv;
}

VariableList build_variable_list(const LauncherSettings& s) {
  VariableList v;
  v["SKQL_RENDER"] = "gl";
  if (s.fps60) v["SKQL_FPS"] = "60";
  if (s.volume != 100) v["SKQL_VOLUME"] = std::to_string(s.volume);
  if (s.mouse_sens != 100) v["SKQL_MOUSE_SENS"] = std::to_string(s.mouse_sens);
  if (s.widescreen) v["SKQL_WIDESCREEN"] = "1";
  if (!s.mods.empty()) {
    std::string list;
    for (const auto& [key, on] : s.mods) {
      if (!list.empty()) list += ',';
      list += key + (on ? "=1" : "=0");
    }
    v["SKQL_MODS"] = list;
  }
  v["SKQL_LAUNCHER_INI"] = launcher_ini_path();
  if (s.gamepad == "none") {
    v["SKQL_NO_GAMEPAD"] = "1";
  } else if (!s.gamepad.empty()) {
    v["SKQL_GAMEPAD_GUID"] = s.gamepad;
  }
  if (s.ra_ingame && !s.ra_user.empty() && !s.ra_token.empty()) {
    v["SKQL_RA_USER"] = s.ra_user;
    v["SKQL_RA_TOKEN"] = s.ra_token;
  }
  for (const std::string& line : split_lines(s.extra_env)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    v[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return v;
}

std::vector<std::string> build_environment(const VariableList& variables, const std::vector<std::string>& inherited) {
  std::map<std::string, std::string> merged;
  for (const std::string& entry : inherited) {
    if (entry.size() < 2) continue;
    const std::size_t eq = entry.find('=', 1);
    if (eq == std::string::npos) continue;
    merged[variable_key(entry.substr(0, eq))] = entry;
  }
  for (const auto& [name, value] : variables) {
    if (value.empty()) {
      merged.erase(variable_key(name));
    } else {
      merged[variable_key(name)] = name + "=" + value;
    }
  }
  std::vector<std::string> block;
  block.reserve(merged.size());
  for (auto& [name, entry] : merged) block.push_back(std::move(entry));
  return block;
}

std::vector<std::string> build_environment(const VariableList& variables) {
  return build_environment(variables, platform::environment_entries());
}

void set_host_checks_ended(bool ended) {
  std::lock_guard<std::mutex> lock(s_check_mutex);
  s_checks_ended = ended;
  if (ended && s_check_host) s_check_host->terminate();
}

std::string host_run_problem(const LauncherSettings& settings, int timeout_ms) {
  platform::child_request request;
  request.argv = {host_exe_path(), "--help"};
  request.env = build_environment(build_variable_list(settings));
  request.working_folder = app_folder();
  request.output_path = join_path(launcher_folder(), "host-check.log");
  request.own_group = true;
  // What the host starts and what leaves its group alike: none of it may outlive the check.
  request.keep_descendants = true;
  request.output_limit = HOST_CHECK_LOG_MAX;
  request.cut_line = [](std::uint64_t cut) {
    return "launcher: " + std::to_string(cut) + " more bytes of the host's output are cut here: host-check.log keeps its first " +
           std::to_string(HOST_CHECK_LOG_MAX) + " bytes";
  };
  make_folders(launcher_folder());
  const platform::child_start started = platform::start_child(request);
  if (started.status == platform::child_start_status::output_failed)
    return "was not tried: cannot write " + request.output_path;
  if (started.status != platform::child_start_status::started)
    return "does not run (" + (started.why.empty() ? "error " + std::to_string(started.error) : started.why) + ")";
  const std::shared_ptr<platform::child_process>& child = started.child;
  {
    std::lock_guard<std::mutex> lock(s_check_mutex);
    s_check_host = child;
    if (s_checks_ended) child->terminate();
  }
  const bool ended = child->wait_exit(timeout_ms);
  // Ended or not, the host goes with whatever it started: a child of it that hangs, or one that
  // keeps printing, must not outlive the check.
  child->terminate();
  platform::child_exit how;
  const bool reaped = child->reap(&how);
  {
    std::lock_guard<std::mutex> lock(s_check_mutex);
    if (s_check_host == child) s_check_host = nullptr;
  }
  // The end of everything the host started closes every writer of the output; what else holds
  // the pipe (a program the host handed it to) is not waited for, nor read any longer.
  child->wait_output(HOST_CHECK_OUTPUT_END_MS);
  child->end_output();
  if (!ended)
    return "did not answer --help within " +
           (timeout_ms % 1000 == 0 ? std::to_string(timeout_ms / 1000) + " s" : std::to_string(timeout_ms) + " ms") +
           ": what it printed is in " + request.output_path +
           ". Run it with --help in a terminal to see where it stops (or build it again), then press Check again.";
  if (!reaped) return "ended in a way that could not be read";
  if (how.by_signal) return "was ended by signal " + std::to_string(how.signal) + " on --help";
  if (how.code != 0) return "ended with code " + std::to_string(how.code) + " on --help";
  return std::string();
}

bool start_game(const LauncherSettings& settings, std::string* error) {
  {
    std::lock_guard<std::mutex> lock(run_state_mutex);
    if (game_run_state.process) {
      *error = "The game is already running.";
      return false;
    }
  }
  *error = profile_problem(settings.profile);
  if (!error->empty()) return false;
  make_folders(join_path(profile_root(settings.profile), "ms/PSP/SAVEDATA"));
  make_folders(join_path(work_folder(), "overlays"));
  const std::string keys = input_ini_path();
  if (!file_exists(keys)) write_key_bindings(keys, default_key_bindings());

  platform::child_request request;
  request.argv = build_command_line(settings);
  request.env = build_environment(build_variable_list(settings));
  request.working_folder = app_folder();
  request.output_path = join_path(work_folder(), "run.log");
  // A group of its own, so that the stop's forced end reaches whatever the host started.
  request.own_group = true;
  platform::child_start started = platform::start_child(request);
  if (started.status == platform::child_start_status::output_failed) {
    *error = "cannot write " + request.output_path + (started.why.empty() ? std::string() : ": " + started.why);
    return false;
  }
  if (started.status != platform::child_start_status::started) {
    // The system's words first ("No such file or directory", "Permission denied"), its number
    // for a bug report after them.
    *error = "could not start " + request.argv[0] + ": " +
             (started.why.empty() ? std::string("the system refused") : started.why) + " (error " +
             std::to_string(static_cast<unsigned>(started.error)) + ")";
    return false;
  }
  std::shared_ptr<platform::child_process> process = started.child;
  {
    std::lock_guard<std::mutex> lock(run_state_mutex);
    game_run_state.process = process;
    game_run_state.process_id = process->id();
    game_run_state.log_path = request.output_path;
    game_run_state.log_read_offset = 0;
    game_run_state.log_restarted = true;
    game_run_state.exit_code = -1;
    game_run_state.stop_requested = false;
  }
  try {
    std::thread([process] { watch_game(process); }).detach();
  } catch (const std::system_error&) {
    // A host nobody watches would never be seen to end: end it and record the run here.
    {
      std::lock_guard<std::mutex> lock(run_state_mutex);
      game_run_state.stop_requested = true;
    }
    process->terminate();
    watch_game(process);
    *error = std::string("could not start ") + HOST_PROGRAM_NAME + " (no thread to watch it)";
    return false;
  }
  return true;
}

void stop_game() {
  std::shared_ptr<platform::child_process> process;
  {
    std::lock_guard<std::mutex> lock(run_state_mutex);
    if (!game_run_state.process) return;
    process = game_run_state.process;
    game_run_state.stop_requested = true;
  }
  // The host's answer to this is to close its window and end the run with exit code 0.
  process->request_stop();
  const int grace = s_stop_grace_ms.load();
  try {
    std::thread([process, grace] { stop_worker(process, grace); }).detach();
  } catch (const std::system_error&) {
    process->terminate();  // no thread to wait with: the stop must still end it
  }
}

bool is_game_running() {
  std::lock_guard<std::mutex> lock(run_state_mutex);
  return game_run_state.process != nullptr;
}

std::int32_t last_exit_code() {
  std::lock_guard<std::mutex> lock(run_state_mutex);
  return game_run_state.process ? -1 : game_run_state.exit_code;
}

}  // namespace launcher
