// Memory dumps; see memdump.h for the thread rule.
#include "host/mods/memdump.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/platform/file.h"
#include "host/platform/process.h"
#include "host/platform/time.h"

namespace {

bool s_frames_read = false;
std::string s_frames;  // SKQL_MEMDUMP_AT as read at the first frame step
std::string s_root;

// The leading digits of an item (none: 0); a number too long for 64 bits never matches a frame.
u64 item_number(const char* p) {
  u64 v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (v > (~0ull - 9) / 10) return ~0ull;
    v = v * 10 + static_cast<u64>(*p - '0');
  }
  return v;
}

}  // namespace

void memdump_set_root(const char* root) { s_root = root ? root : ""; }
const char* memdump_root() { return s_root.c_str(); }

std::string memdump_folder() {
  return (s_root.empty() ? std::string("work/root") : s_root) + "/../memdump";
}

int memdump_save(char* out, std::size_t capacity) {
  const u8* bytes = psp_mem_translate(MEMDUMP_START, MEMDUMP_SIZE);
  if (!bytes) return -1;  // before the folder: no memory, no trace on disk
  const std::string folder = memdump_folder();
  const platform::local_time t = platform::local_time_now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  // The folder is taken beneath the one that holds it (made when missing), so a link put in
  // its place cannot lead the dump elsewhere. A new file of its own, never one already there:
  // two dumps in one second get "-2", "-3", and a FIFO or a link that stands at the name is
  // passed by, never written to.
  std::string path, why;
  const std::string base = folder.substr(0, folder.rfind('/'));
  const platform::held_folder_ptr d(platform::folder_open_beneath(base, "memdump", true, &why));
  if (!d) why = "cannot create it: " + why;
  platform::file_handle* f = nullptr;
  std::string name;
  for (int n = 1; d && !f && n <= platform::UNIQUE_NAME_TRIES; ++n) {
    name = "dump-" + std::string(stamp) + (n == 1 ? "" : "-" + std::to_string(n)) + ".bin";
    bool taken = false;
    f = platform::file_create_new_in(d.get(), name, &taken, &why);
    if (f) path = folder + "/" + name;
    if (!f && !taken) break;
    if (taken && n == platform::UNIQUE_NAME_TRIES) why = "every name up to " + std::to_string(n) + " is taken";
  }
  if (!f) {
    diag_print("mods", diag_level::warning, "mods: cannot write a memory dump in %s: %s\n",
               platform::printable_path(folder).c_str(), why.c_str());
    return -1;
  }
  std::size_t written = platform::file_write(f, bytes, MEMDUMP_SIZE);
  std::string write_error = written == MEMDUMP_SIZE ? std::string() : std::strerror(errno);
  if (!platform::file_close(f) && written == MEMDUMP_SIZE) {
    written = 0;  // bytes still buffered were lost
    write_error = std::strerror(errno);
  }
  if (written == MEMDUMP_SIZE) {
    diag_print("mods", diag_level::note, "mods: memory 08800000-0A000000 saved to %s\n",
               platform::printable_path(path).c_str());
  } else {
    // A dump cut short is no dump: its part goes, so that nothing takes it for the game's RAM
    // (and a full disk gets its space back).
    std::string remove_error;
    const bool removed = platform::remove_in(d.get(), name, false, &remove_error);
    diag_print("mods", diag_level::warning, "mods: memory dump %s is cut short (%s): %s\n",
               platform::printable_path(path).c_str(), write_error.empty() ? "a write failed" : write_error.c_str(),
               removed ? "removed" : ("cannot remove it: " + remove_error).c_str());
  }
  std::fflush(stdout);
  if (out && capacity > 0) std::snprintf(out, capacity, "%s", path.c_str());
  return written == MEMDUMP_SIZE ? 0 : -1;
}

std::string memdump_folder_shown(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return platform::shown_path(path.substr(0, slash));
}

std::string memdump_result_text(int result, const char* path) {
  if (result != 0 || !path || !*path) return "Memory dump failed";
  return "Memory dump saved (" + memdump_folder_shown(path) + ")";
}

void memdump_frame(u32 frame_counter) {
  if (!s_frames_read) {
    s_frames = platform::env_get("SKQL_MEMDUMP_AT");
    s_frames_read = true;
  }
  if (s_frames.empty()) return;
  for (int n = memdump_listed(s_frames.c_str(), frame_counter); n > 0; --n) memdump_save(nullptr, 0);
}

int memdump_listed(const char* setting, u32 frame_counter) {
  const u64 wanted = static_cast<u64>(frame_counter) + 1;
  int n = 0;
  for (const char* p = setting;;) {
    if (item_number(p) == wanted) ++n;
    p = std::strchr(p, ',');
    if (!p) return n;
    ++p;
  }
}

void memdump_reset() {
  s_frames_read = false;
  s_frames.clear();
}
