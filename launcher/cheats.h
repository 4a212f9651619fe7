// The profile's cheats file in CWCheat text form: parsing it for the Mods page, importing this
// game's sections of a cheat database or a picked file, switching one cheat on or off, and the
// database download with its published status. The file has no lock: the host reads it at any
// time and the download thread's import may meet the interface's toggle.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/web.h"

namespace launcher {

struct CheatEntry {
  std::string name;  // from the fifth character of its "_C" line on
  int line = 0;      // index of the "_C" line among the file's lines
  bool enabled = false;
  bool heading = false;       // no code line with a non-zero word
  bool patches_code = false;  // a code line aims at the game's code
};

std::string cheats_file_path(const std::string& profile_root);
std::string strip_leading_blanks(std::string_view text);
bool cheat_section_matches(std::string_view line);
// True when the address word of a code line lies in the game's code (0x08804000 onwards).
bool cheat_address_in_code(unsigned address);
std::vector<CheatEntry> read_cheat_list(const std::string& path);
// The number of cheats written, or -1 with `error` set (the file then untouched unless the
// write itself failed).
int import_cheats(const std::string& path, std::string_view database, std::string* error);
bool set_cheat_enabled(const std::string& path, const CheatEntry& entry, bool on, std::string* error);

// The cheat database: its address and display name (defaults from the build settings). Set on
// the interface thread; a download takes copies when it starts.
extern std::string cheat_database_url;
extern std::string cheat_database_name;

// What fetches the database: (url, body out, error out) -> true on status 200. http_get unless
// a test sets another; set to null, the download fails with "no web client".
using cheat_fetch_fn = std::function<bool(const std::string& url, std::string* body, std::string* error)>;
void set_cheat_fetcher(cheat_fetch_fn fetch);

// Starts the download into the cheats file at `path` unless one runs.
void start_cheat_download(const std::string& path);
WebTaskState cheat_download_snapshot(std::string* text);

}  // namespace launcher
