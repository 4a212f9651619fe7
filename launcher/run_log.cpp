#include "launcher/run_log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "host/platform/file.h"
#include "host/platform/process.h"
#include "host/platform/socket.h"
#include "host/platform/time.h"
#include "launcher/host_process.h"
#include "launcher/paths.h"

#ifndef SKQL_LAUNCHER_VERSION
#error "SKQL_LAUNCHER_VERSION names the launcher's version"
#endif

namespace launcher {

const char* const launcher_version = SKQL_LAUNCHER_VERSION;

namespace {

std::string local_time_text(const char* format) {
  const platform::local_time t = platform::local_time_now();
  char buf[32];
  std::snprintf(buf, sizeof buf, format, t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

}  // namespace

namespace {

// "run-YYYYMMDD-HHMMSS.log", as archive_run_log names a run; its time as "YYYY-MM-DD HH:MM:SS".
std::optional<std::string> kept_run_time(const std::string& name) {
  static constexpr char PATTERN[] = "run-dddddddd-dddddd.log";
  if (name.size() != sizeof PATTERN - 1) return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool digit = name[i] >= '0' && name[i] <= '9';
    if (PATTERN[i] == 'd' ? !digit : name[i] != PATTERN[i]) return std::nullopt;
  }
  return name.substr(4, 4) + "-" + name.substr(8, 2) + "-" + name.substr(10, 2) + " " + name.substr(13, 2) + ":" +
         name.substr(15, 2) + ":" + name.substr(17, 2);
}

}  // namespace

std::vector<KeptRun> kept_runs() {
  std::vector<KeptRun> runs;
  const std::string folder = join_path(work_folder(), "logs");
  std::error_code ec;
  for (std::filesystem::directory_iterator it(native_path(folder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = utf8_path(it->path().filename());
    const std::optional<std::string> when = kept_run_time(name);
    // A link is no run this launcher kept (what it leads to is not read).
    std::error_code type_error;
    if (!when || it->symlink_status(type_error).type() != std::filesystem::file_type::regular) continue;
    runs.push_back({name, join_path(folder, name), *when});
  }
  std::sort(runs.begin(), runs.end(), [](const KeptRun& a, const KeptRun& b) { return a.name > b.name; });
  return runs;
}

void archive_run_log() {
  const std::string name = "run-" + local_time_text("%04d%02d%02d-%02d%02d%02d") + ".log";
  // Only a regular run log is copied (a FIFO in its place cannot hold the watcher up), into a
  // new file of a unique hidden name in "logs" (taken beneath the work folder) that is then
  // renamed over the archive's name: whatever stands there (a link, a FIFO, an earlier copy of
  // the same second) is replaced, never written through.
  std::uint64_t size = 0;
  std::string why;
  platform::file_handle* in = platform::file_open_regular(game_run_state.log_path, &size, &why);
  if (!in) return;
  const platform::held_folder_ptr logs(platform::folder_open_beneath(work_folder(), "logs", true, &why));
  platform::file_handle* out = nullptr;
  std::string temp;
  for (int attempt = 0; logs && !out && attempt < 16; ++attempt) {
    std::uint32_t random = 0;
    platform::random_bytes(&random, sizeof random);
    temp = "." + name + "." + std::to_string(platform::process_id()) + "." + std::to_string(random) + ".tmp";
    bool taken = false;
    out = platform::file_create_new_in(logs.get(), temp, &taken, &why);
    if (!out && !taken) break;
  }
  bool ok = out != nullptr;
  char buf[65536];
  for (std::size_t n; ok && (n = platform::file_read(in, buf, sizeof buf)) > 0;)
    ok = platform::file_write(out, buf, n) == n;
  platform::file_close(in);
  if (out && !platform::file_close(out)) ok = false;
  if (!out) return;
  if (!ok || !platform::file_rename_in(logs.get(), temp, logs.get(), name, false, &why))
    platform::remove_in(logs.get(), temp, false, nullptr);
}

std::string crash_report_path() { return join_path(launcher_folder(), "crash-latest.log"); }

std::string crash_report_header(std::int32_t exit_code, const std::string& local_time) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "SKQL Recomp %s, %s\ncrash: exit code 0x%08X\ntime: %s\n\n", launcher_version,
                platform::os_name(), static_cast<unsigned>(exit_code), local_time.c_str());
  return buf;
}

void write_crash_report(std::int32_t exit_code) {
  const std::string header = crash_report_header(exit_code, local_time_text("%04d-%02d-%02d %02d:%02d:%02d"));
  write_file(crash_report_path(), header + read_file(game_run_state.log_path));
}

std::string read_crash_report() {
  const std::string path = crash_report_path();
  return file_exists(path) ? read_file(path) : std::string();
}

std::string read_new_log_text(bool* restarted) {
  std::string path;
  std::uint64_t offset;
  {
    std::lock_guard<std::mutex> lock(run_state_mutex);
    *restarted = game_run_state.log_restarted;
    game_run_state.log_restarted = false;
    path = game_run_state.log_path;
    offset = game_run_state.log_read_offset;
  }
  if (path.empty()) return std::string();
  // Read on the interface thread: only a regular file, so a FIFO put in the log's place cannot
  // stop the frame.
  std::uint64_t size = 0;
  std::string why;
  platform::file_handle* f = platform::file_open_regular(path, &size, &why);
  if (!f) return std::string();
  std::string text;
  const std::int64_t length = platform::file_seek(f, 0, 2);
  if (length > 0 && static_cast<std::uint64_t>(length) > offset) {
    const std::uint64_t want = static_cast<std::uint64_t>(length) - offset;
    text.resize(want < LOG_PIECE_MAX ? static_cast<std::size_t>(want) : LOG_PIECE_MAX);
    const bool positioned = platform::file_seek(f, static_cast<std::int64_t>(offset), 0) >= 0;
    text.resize(positioned ? platform::file_read(f, text.data(), text.size()) : 0);
  }
  platform::file_close(f);
  if (text.empty()) return text;
  std::lock_guard<std::mutex> lock(run_state_mutex);
  game_run_state.log_read_offset = offset + text.size();
  return text;
}

}  // namespace launcher
