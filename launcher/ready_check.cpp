#include "launcher/ready_check.h"

#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "host/io/font_files.h"
#include "host/io/pgf.h"
#include "host/platform/file.h"
#include "host/platform/video_decoder.h"
#include "launcher/host_process.h"
#include "launcher/paths.h"
#include "launcher/settings.h"
#include "launcher/text_lines.h"

namespace launcher {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t ISO_BLOCK = 1048576;
constexpr int ISO_BLOCKS = 32;
constexpr char GAME_ID[] = "KVTE07342";

decoder_probe_fn s_decoder_probe = platform::movie_libraries_present;

std::string probe_host(const LauncherSettings& settings) { return host_run_problem(settings); }
host_probe_fn s_host_probe = probe_host;

std::string file_name_of(const std::string& path) { return utf8_path(native_path(path).filename()); }

// Counts the entries of a folder that `counts` accepts; a missing or unreadable folder counts 0
// and a failing step ends the count with what was seen.
template <typename Pred>
int count_entries(const std::string& path, Pred counts) {
  int n = 0;
  std::error_code ec;
  fs::directory_iterator it(native_path(path), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (counts(*it)) ++n;
  }
  return n;
}

// The first "KVTE" in [p, end), or null.
const char* find_prefix(const char* p, const char* end) {
#ifdef _WIN32
  // Windows' C library has no memmem: memchr to each 'K' and a compare there.
  for (;;) {
    const char* h = static_cast<const char*>(std::memchr(p, 'K', static_cast<std::size_t>(end - p)));
    if (!h || end - h < 4) return nullptr;
    if (std::memcmp(h, "KVTE", 4) == 0) return h;
    p = h + 1;
  }
#else
  return static_cast<const char*>(::memmem(p, static_cast<std::size_t>(end - p), "KVTE", 4));
#endif
}

bool block_has_id(const char* data, std::size_t size) {
  const char* p = data;
  const char* end = data + size;
  while (p < end) {
    const char* h = find_prefix(p, end);
    if (!h) return false;
    const std::size_t left = static_cast<std::size_t>(end - h);
    if (left >= 9 && std::memcmp(h + 4, "07342", 5) == 0) return true;
    if (left >= 10 && std::memcmp(h + 4, "-07342", 6) == 0) return true;
    p = h + 1;
  }
  return false;
}

ReadyItem item(const char* title, bool passed, bool warning, std::string detail) {
  return ReadyItem{passed, warning, title, std::move(detail)};
}

// The check's thread and what it hands over; the thread object itself is the interface
// thread's.
std::mutex ready_check_mutex;
bool s_check_running = false;
bool s_check_done = false;
std::vector<ReadyItem> s_check_items;
std::thread s_check_thread;

void finish_check(std::vector<ReadyItem> items) {
  std::lock_guard<std::mutex> lock(ready_check_mutex);
  s_check_items = std::move(items);
  s_check_done = true;
}

void join_check_thread() {
  if (s_check_thread.joinable()) s_check_thread.join();
}

}  // namespace

bool start_ready_check(const LauncherSettings& settings, const std::string& renderer_name) {
  {
    std::lock_guard<std::mutex> lock(ready_check_mutex);
    if (s_check_running) return false;
    s_check_running = true;
  }
  // The last check's thread was joined when its list was taken or the check was ended.
  try {
    s_check_thread = std::thread([settings, renderer_name] { finish_check(run_ready_check(settings, renderer_name)); });
  } catch (const std::system_error&) {
    finish_check(run_ready_check(settings, renderer_name));  // no thread: the frame waits for it
  }
  return true;
}

bool ready_check_running() {
  std::lock_guard<std::mutex> lock(ready_check_mutex);
  return s_check_running;
}

bool take_ready_check(std::vector<ReadyItem>* items) {
  {
    std::lock_guard<std::mutex> lock(ready_check_mutex);
    if (!s_check_done) return false;
    *items = std::exchange(s_check_items, {});
    s_check_done = false;
    s_check_running = false;
  }
  join_check_thread();  // it has handed its list over: its end is at hand
  return true;
}

void end_ready_check() {
  set_host_checks_ended(true);
  join_check_thread();
  set_host_checks_ended(false);
  std::lock_guard<std::mutex> lock(ready_check_mutex);
  s_check_done = false;  // its list is dropped
  s_check_running = false;
}

void set_host_probe(host_probe_fn probe) { s_host_probe = probe ? probe : probe_host; }

void set_decoder_probe(decoder_probe_fn probe) {
  s_decoder_probe = probe ? probe : platform::movie_libraries_present;
}

bool ready_check_passed(const std::vector<ReadyItem>& items) {
  for (const ReadyItem& i : items) {
    if (!i.passed && !i.warning) return false;
  }
  return true;
}

bool iso_has_game_id(const std::string& path) {
  // Only a regular file: a FIFO would hold the check, and the shutdown that waits for it.
  std::uint64_t size = 0;
  std::string why;
  platform::file_handle* f = platform::file_open_regular(path, &size, &why);
  if (!f) return false;
  std::string block(ISO_BLOCK, '\0');
  bool found = false;
  for (int i = 0; i < ISO_BLOCKS && !found; ++i) {
    const std::size_t n = platform::file_read(f, block.data(), ISO_BLOCK);
    found = block_has_id(block.data(), n);
    if (n < ISO_BLOCK) break;
  }
  platform::file_close(f);
  return found;
}

int count_subfolders(const std::string& path) {
  return count_entries(path, [](const fs::directory_entry& e) {
    std::error_code ec;
    return e.is_directory(ec);
  });
}

int count_files_with_extension(const std::string& path, const std::string& extension) {
  return count_entries(path, [&](const fs::directory_entry& e) {
    std::error_code ec;
    if (!e.is_regular_file(ec)) return false;
    const std::string name = utf8_path(e.path().filename());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    return name.compare(dot, std::string::npos, extension) == 0;
  });
}

int count_font_files(const std::string& folder, std::vector<std::string>* refused) {
  // The firmware's fonts are a few MiB at most: a larger file is none of them.
  constexpr std::uint64_t FONT_MAX_BYTES = 16 << 20;
  int n = 0;
  for (const char* name : FONT_FILE_NAMES) {
    const std::string path = join_path(folder, name);
    if (!file_exists(path)) continue;
    std::string why;
    const auto bytes = platform::read_file_limited(path, FONT_MAX_BYTES, &why);
    pgf_font font;
    if (bytes && pgf_parse(bytes->data(), bytes->size(), font, &why)) {
      ++n;
    } else if (refused) {
      refused->push_back(std::string(name) + " (" + why + ")");
    }
  }
  return n;
}

int count_saves(const std::string& profile_root) {
  return count_entries(join_path(profile_root, "ms/PSP/SAVEDATA"), [](const fs::directory_entry& e) {
    std::error_code ec;
    return e.is_directory(ec) && utf8_path(e.path().filename()).compare(0, 9, GAME_ID) == 0;
  });
}

std::vector<ReadyItem> run_ready_check(const LauncherSettings& settings, const std::string& renderer_name) {
  std::vector<ReadyItem> items;

  const std::string iso = iso_path(settings);
  if (iso.empty()) {
    items.push_back(item("Game dump", false, false, "no ISO set (write its path into work/iso.txt, or choose it under Advanced)"));
  } else if (!file_exists(iso)) {
    items.push_back(item("Game dump", false, false, "not found: " + iso));
  } else if (iso_has_game_id(iso)) {
    items.push_back(item("Game dump", true, false, "Skarnveil Quellin, KVTE07342 (Europe)"));
  } else {
    items.push_back(item("Game dump", false, true, "not recognised as KVTE07342 (Europe): " + file_name_of(iso)));
  }

  const std::string eboot = eboot_path(settings);
  if (!file_exists(eboot)) {
    items.push_back(item("Decrypted EBOOT", false, false, "not found: " + eboot));
  } else {
    char magic[4] = {};
    bool elf = false;
    std::uint64_t size = 0;
    std::string why;
    if (platform::file_handle* f = platform::file_open_regular(eboot, &size, &why)) {
      elf = platform::file_read(f, magic, 4) == 4 && std::memcmp(magic, "\x7F" "ELF", 4) == 0;
      platform::file_close(f);
    }
    items.push_back(elf ? item("Decrypted EBOOT", true, false, file_name_of(eboot))
                        : item("Decrypted EBOOT", false, false, "not decrypted (no ELF header)"));
  }

  const int overlays = count_subfolders(join_path(work_folder(), "gen_ovl"));
  const std::string host = HOST_PROGRAM_NAME;
  std::string host_problem;
  if (!file_exists(host_exe_path())) {
    items.push_back(item("Recompiled game", false, false, host_missing_advice()));
  } else if (host_problem = s_host_probe(settings); !host_problem.empty()) {
    // There is a file by that name: the check is that it runs, as the start would need.
    items.push_back(item("Recompiled game", false, false, host_exe_path() + " " + host_problem));
  } else if (overlays != 0) {
    items.push_back(item("Recompiled game", true, overlays < OVERLAY_COUNT,
                         host + ", " + std::to_string(overlays) + " of " + std::to_string(OVERLAY_COUNT) +
                             " overlays recompiled"));
  } else {
    items.push_back(item("Recompiled game", true, false, host));
  }

  // The fonts always come from the Default profile, whatever profile is chosen.
  // Only the names the host reads count: a file by another name would never be drawn with.
  // A file of such a name must be a font the host can read, not only be there.
  std::vector<std::string> refused;
  const int fonts = count_font_files(join_path(profile_root("Default"), "flash0/font"), &refused);
  std::string not_fonts;
  for (const std::string& r : refused) not_fonts += (not_fonts.empty() ? "no PGF font: " : "; ") + r;
  if (fonts != 0 && refused.empty()) {
    items.push_back(item("PSP fonts", true, false, counted(fonts, "system font", "system fonts")));
  } else if (fonts != 0) {
    items.push_back(item("PSP fonts", true, true, counted(fonts, "system font", "system fonts") + "; " + not_fonts));
  } else if (!refused.empty()) {
    items.push_back(item("PSP fonts", false, false, not_fonts + ": all text would be blank"));
  } else {
    items.push_back(item("PSP fonts", false, false,
                         "none in work/root/flash0/font (the host reads jpn0.pgf, ltn0.pgf to ltn15.pgf and kr0.pgf): "
                         "all text would be blank"));
  }

  std::string no_decoder;
  items.push_back(s_decoder_probe(&no_decoder)
                      ? item("Movies and music", true, false, "FFmpeg found")
                      : item("Movies and music", false, true,
                             "no FFmpeg next to the game (" + no_decoder + "): movies black, music silent"));

  const std::string root = profile_root(settings.profile);
  items.push_back(count_saves(root) != 0
                      ? item("Saves", true, false, "found in " + join_path(root, "ms/PSP/SAVEDATA"))
                      : item("Saves", true, false, "none yet in profile \"" + settings.profile + "\": the game starts fresh"));

  if (!renderer_name.empty()) items.push_back(item("Graphics card", true, false, renderer_name));
  return items;
}

}  // namespace launcher
