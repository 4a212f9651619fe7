/*
 * Reads and rewrites the profile's cheats file as lines of text, and fills it from a downloaded
 * database. Parsing, import and toggle share the same line splitting, so an entry's line index
 * still fits when the toggle reads the file again. A download copies its settings into a job, runs
 * on a detached thread and ends in the same import that a caller can use directly. Its state and
 * text are guarded by one mutex, which is not held during the transfer or the file work.
 */
#include "launcher/cheats.h"

#include <cinttypes>
#include <cstdio>
#include <mutex>
#include <thread>

#include "launcher/paths.h"
#include "launcher/text_lines.h"

#ifndef SKQL_CHEAT_DATABASE_URL
#define SKQL_CHEAT_DATABASE_URL ""
#endif
#ifndef SKQL_CHEAT_DATABASE_NAME
#define SKQL_CHEAT_DATABASE_NAME "cheat database"
#endif

namespace launcher {

std::string cheat_database_url = SKQL_CHEAT_DATABASE_URL;
std::string cheat_database_name = SKQL_CHEAT_DATABASE_NAME;

namespace {

// Import writes this above the cheats it keeps. The "_S" line must satisfy cheat_section_matches,
// or read_cheat_list would skip everything below it.
constexpr std::string_view SECTION_HEADER = "_S KVTE-07342\n_G Skarnveil Quellin [EU]\n";
constexpr unsigned CODE_START = 0x4000;    // offset of the code in user memory (0x08800000)
constexpr unsigned CODE_SPAN = 0x10A6B7;   // last code offset - CODE_START

// Guards the three variables below; state and text change together under it, so a snapshot never
// pairs one with the other's older value.
std::mutex cheat_download_mutex;
WebTaskState s_download_state = WebTaskState::Idle;
std::string s_download_text;
cheat_fetch_fn s_fetch = http_get;

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Skips four characters, so "_C1 Name" gives "Name"; a line with nothing after them gives an empty
// name.
std::string cheat_name(std::string_view s) { return s.size() < 5 ? std::string() : std::string(s.substr(4)); }

// What has been seen of the cheat being read, reset at each "_C" line.
struct open_cheat {
  bool has_code = false;
  bool nonzero = false;
};

// A cheat's end shows only at the next "_S" or "_C" line or at the end of the file, so its heading
// flag is settled here. `current` also keeps back() from being called on an empty list.
void close_cheat(std::vector<CheatEntry>& list, bool& current, const open_cheat& state) {
  if (current) list.back().heading = !(state.has_code && state.nonzero);
  current = false;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    out += l;
    out += '\n';
  }
  return out;
}

}  // namespace

std::string cheats_file_path(const std::string& profile_root) {
  return join_path(join_path(profile_root, "cheats"), "KVTE07342.ini");
}

// Blanks go first, then a UTF-8 byte order mark, which would otherwise hide the "_" that starts
// the file's first line.
std::string strip_leading_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  text.remove_prefix(first == std::string_view::npos ? text.size() : first);
  if (starts_with(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  return std::string(text);
}

bool cheat_section_matches(std::string_view line) {
  return line.find("KVTE-07342") != std::string_view::npos || line.find("KVTE07342") != std::string_view::npos;
}

bool cheat_address_in_code(unsigned a) {
  const unsigned top = a >> 28;
  const bool user_segment = top == 0 || top == 1 || top == 2 || top == 4 || top == 8;
  // The subtraction is unsigned, so one comparison checks both ends: 0x20004000 gives 0 and
  // passes, 0x20003FFF wraps to a huge number and fails, and 0x2010E6B7 is the last word accepted.
  return user_segment && (a & 0x0FFFFFFFu) - CODE_START <= CODE_SPAN;
}

std::vector<CheatEntry> read_cheat_list(const std::string& path) {
  std::vector<CheatEntry> list;
  const std::vector<std::string> lines = split_lines(read_file(path));
  // Starts true, so cheats ahead of any "_S" line are listed too.
  bool in_section = true;
  bool current = false;
  open_cheat state;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string s = strip_leading_blanks(lines[i]);
    if (s.size() < 2 || s[0] != '_') continue;
    if (s[1] == 'S') {
      close_cheat(list, current, state);
      in_section = cheat_section_matches(s);
    } else if (in_section && s[1] == 'C') {
      close_cheat(list, current, state);
      CheatEntry e;
      e.name = cheat_name(s);
      e.line = static_cast<int>(i);
      e.enabled = s.size() >= 3 && s[2] >= '1' && s[2] <= '9';
      list.push_back(e);
      current = true;
      state = open_cheat{};
    } else if (in_section && s[1] == 'L' && current) {
      unsigned address = 0, value = 0;
      // Both words must parse as hex or the line is ignored. "_L 0x20004000 0x00000001" counts as
      // code, is non-zero and marks the cheat as patching the game's code.
      if (std::sscanf(s.c_str() + 2, "%x %x", &address, &value) == 2) {
        state.has_code = true;
        if (address != 0 || value != 0) state.nonzero = true;
        if (cheat_address_in_code(address)) list.back().patches_code = true;
      }
    }
  }
  close_cheat(list, current, state);
  return list;
}

int import_cheats(const std::string& path, std::string_view database, std::string* error) {
  std::vector<std::string> kept;
  bool in_section = false, seen_section = false;
  for (const std::string& line : split_lines(database)) {
    const std::string s = strip_leading_blanks(line);
    if (starts_with(s, "_S")) {
      in_section = cheat_section_matches(s);
      seen_section = true;
      continue;
    }
    // Before the first "_S" line everything is taken, which lets a picked file without section
    // headers be imported.
    if (seen_section && !in_section) continue;
    if (starts_with(s, "_C") || starts_with(s, "_L")) kept.push_back(s);
  }
  // Decided before the file is touched, so a database without this game leaves the existing cheats
  // alone.
  if (kept.empty()) {
    *error = "no cheats for KVTE-07342 in it";
    return -1;
  }
  // Must be read before the write replaces the file. Switches are carried over by name, so cheats
  // sharing a name all come back on if one of them was on.
  std::vector<std::string> on_names;
  for (const CheatEntry& e : read_cheat_list(path)) {
    if (e.enabled) on_names.push_back(e.name);
  }
  std::string out(SECTION_HEADER);
  int count = 0;
  for (const std::string& s : kept) {
    if (!starts_with(s, "_C")) {
      out += s;
      out += '\n';
      continue;
    }
    const std::string name = cheat_name(s);
    bool on = false;
    for (const std::string& n : on_names) on = on || n == name;
    // The database's own digit is dropped: "_C1 Name" is written as "_C0 Name" unless that name
    // was on here. Both prefixes are four characters long, as cheat_name expects.
    out += on ? "_C1 " : "_C0 ";
    out += name;
    out += '\n';
    ++count;
  }
  if (!write_file(path, out)) {
    *error = "could not write " + path;
    return -1;
  }
  return count;
}

bool set_cheat_enabled(const std::string& path, const CheatEntry& entry, bool on, std::string* error) {
  std::vector<std::string> lines = split_lines(read_file(path));
  std::size_t p = std::string::npos;
  if (entry.line >= 0 && static_cast<std::size_t>(entry.line) < lines.size()) {
    const std::string& l = lines[static_cast<std::size_t>(entry.line)];
    // Searches the raw line, since blanks or a byte order mark may precede "_C". A line that ends
    // right after it has no digit to change and is refused.
    p = l.size() < 2 ? std::string::npos : l.find("_C");
    if (p != std::string::npos && p + 2 >= l.size()) p = std::string::npos;
  }
  if (p == std::string::npos) {
    *error = "the cheat file changed";
    return false;
  }
  // Overwrites one character in place, so the length and the rest of the line stay as they were.
  lines[static_cast<std::size_t>(entry.line)][p + 2] = on ? '1' : '0';
  if (!write_file(path, join_lines(lines))) {
    *error = "could not write " + path;
    return false;
  }
  return true;
}

void set_cheat_fetcher(cheat_fetch_fn fetch) {
  std::lock_guard<std::mutex> lock(cheat_download_mutex);
  s_fetch = std::move(fetch);
}

namespace {

// The worker's own copies, so later changes to the globals do not reach a running download.
struct download_job {
  std::string path, url, name;
  cheat_fetch_fn fetch;
};

void cheat_download_worker(const download_job& job) {
  std::string body, error, text;
  WebTaskState state = WebTaskState::Failed;
  if (!job.fetch) {
    text = "Could not download: no web client";
  } else if (job.url.empty()) {
    text = "Could not download: no address for the " + job.name + " in this build";
  } else if (!web_address_allowed(job.url)) {
    // Codes that patch the game's memory come only over a checked connection.
    text = "Could not download: the address of the " + job.name + " is not an https address";
  } else if (!job.fetch(job.url, &body, &error)) {
    text = "Could not download: " + error;
  } else {
    // Runs without the mutex, so the interface can go on taking snapshots while the file is
    // written.
    const int n = import_cheats(job.path, body, &error);
    if (n < 0) {
      text = error;
    } else {
      text = counted(n, "cheat", "cheats") + " for KVTE-07342 from the " + job.name + ".";
      state = WebTaskState::Done;
    }
  }
  std::lock_guard<std::mutex> lock(cheat_download_mutex);
  s_download_state = state;
  s_download_text = text;
}

}  // namespace

void start_cheat_download(const std::string& path) {
  download_job job{path, cheat_database_url, cheat_database_name, nullptr};
  {
    std::lock_guard<std::mutex> lock(cheat_download_mutex);
    // The check and the switch to Running share one lock, so two starts cannot both go ahead.
    if (s_download_state == WebTaskState::Running) return;
    s_download_state = WebTaskState::Running;
    s_download_text = "Downloading the " + job.name + "...";
    job.fetch = s_fetch;
  }
  try {
    // The job is captured by value because this function returns while the detached thread is
    // still using it.
    std::thread([job] { cheat_download_worker(job); }).detach();
  } catch (const std::system_error&) {
    // Without this the state would stay Running and block every later start.
    std::lock_guard<std::mutex> lock(cheat_download_mutex);
    s_download_state = WebTaskState::Failed;
    s_download_text = "Could not download: no thread for it";
  }
}

WebTaskState cheat_download_snapshot(std::string* text) {
  std::lock_guard<std::mutex> lock(cheat_download_mutex);
  *text = s_download_text;
  return s_download_state;
}

}  // namespace launcher
