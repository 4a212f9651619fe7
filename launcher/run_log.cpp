#include "launcher/run_log.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "host/platform/file.h"
#include "host/platform/process.h"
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

void archive_run_log() {
  const std::string logs = join_path(work_folder(), "logs");
  std::error_code ec;
  std::filesystem::create_directories(native_path(logs), ec);
  const std::string name = "run-" + local_time_text("%04d%02d%02d-%02d%02d%02d") + ".log";
  // Runs ending in the same second share the name: the later copy replaces the earlier.
  std::filesystem::copy_file(native_path(game_run_state.log_path), native_path(join_path(logs, name)),
                             std::filesystem::copy_options::overwrite_existing, ec);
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
