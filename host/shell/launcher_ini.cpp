// Settings write-back; see launcher_ini.h.
#include "host/platform/process.h"
#include "host/shell/launcher_ini.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/core/diag.h"
#include "host/platform/file.h"

namespace {

// Changes one setting in the launcher's text file without disturbing its other lines. The
// environment gives the path; the file is measured and read under a size limit, the matching lines
// are swapped in memory, and the result replaces the file on disk. Outcomes travel back as a
// result code, and the entry point turns failures into messages through one shared report counter,
// which a reset starts afresh.
diag_limit s_problems{"launcher.ini", "settings not written back", 8};

// The length test comes first so that text[at + key_len] lies inside the line. For key "mouse" the
// line "mouse_sens=100" fails, since the character at offset 5 is '_' and not '='.
bool line_has_key(const std::string& text, std::size_t at, std::size_t end, const char* key, std::size_t key_len) {
  return end - at > key_len && text.compare(at, key_len, key) == 0 && text[at + key_len] == '=';
}

}  // namespace

bool launcher_ini_rewrite(const std::string& text, const char* key, int value, std::string* out) {
  const std::string line = std::string(key) + "=" + std::to_string(value) + "\n";
  const std::size_t key_len = std::strlen(key);
  std::string result;
  result.reserve(text.size() + line.size() + 1);
  bool matched = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t nl = text.find('\n', at);
    // The range takes in the line feed, so a replaced line loses its old ending, a carriage return
    // included; a last line without a line feed runs to the end of the text.
    const std::size_t end = nl == std::string::npos ? text.size() : nl + 1;
    if (line_has_key(text, at, end, key, key_len)) {
      result.append(line);
      matched = true;
    } else {
      result.append(text, at, end - at);
    }
    at = end;
  }
  if (!matched) {
    if (!result.empty() && result.back() != '\n') result.push_back('\n');
    result.append(line);
  }
  // Tested before `out` is assigned, so a refusal leaves the caller's string as it was.
  if (result.size() > LAUNCHER_INI_MAX_RESULT) return false;
  *out = std::move(result);
  return true;
}

launcher_ini_result launcher_ini_write(const std::string& path, const char* key, int value, std::string* why) {
  std::string text;
  if (const auto status = platform::file_stat(path)) {
    // Checked before reading, so a huge file is never loaded; a file that cannot be read is not
    // replaced by one holding a single line.
    if (status->is_directory) return launcher_ini_result::unreadable;
    if (status->size > LAUNCHER_INI_MAX_BYTES) return launcher_ini_result::too_large;
    // Bounded again at the read: the file may have grown since.
    std::string why;
    const auto bytes = platform::read_file_limited(path, LAUNCHER_INI_MAX_BYTES + 1, &why);
    if (!bytes) return launcher_ini_result::unreadable;  // a FIFO, or a file grown past the bound
    if (bytes->size() > LAUNCHER_INI_MAX_BYTES) return launcher_ini_result::too_large;
    text.assign(bytes->begin(), bytes->end());
  }
  std::string result;
  // A full 65,535-byte file leaves room for 65 more bytes here: a joining line feed and a line of
  // 64.
  if (!launcher_ini_rewrite(text, key, value, &result)) return launcher_ini_result::too_large;
  platform::replace_options options;
  options.access = platform::file_access::owner_only;
  options.sync = true;
  return platform::write_file_replace(path, result.data(), result.size(), options, why) ? launcher_ini_result::written
                                                                                       : launcher_ini_result::failed;
}

void launcher_ini_set(const char* key, int value) {
  const std::string path_text = platform::env_get("SKQL_LAUNCHER_INI");
  // Points into path_text, which has to outlive the reports below.
  const char* path = path_text.c_str();
  if (!*path || !key || !*key) return;
  std::string why;
  switch (launcher_ini_write(path, key, value, &why)) {
    case launcher_ini_result::written:
      break;
    case launcher_ini_result::unreadable:
      s_problems.report("cannot read %s; %s=%d is not kept", path, key, value);
      break;
    case launcher_ini_result::too_large:
      s_problems.report("%s is larger than %zu bytes; left as it is, %s=%d is not kept", path,
                        LAUNCHER_INI_MAX_BYTES, key, value);
      break;
    case launcher_ini_result::failed:
      // The reason is the file layer's: errno says nothing of a Win32 call that failed.
      s_problems.report("cannot replace %s (%s); %s=%d is not kept", path, why.c_str(), key, value);
      break;
  }
}

void launcher_ini_reset_reports() { s_problems.reset(); }
