// Savedata: the savedata dialog's operation, carried out at once on the host's memory-stick
// folder in the console's layout, PSP/SAVEDATA/<game><save>/ holding the data file, the icons
// and a PARAM.SFO. Only the CPU token holder calls in.
//
// Names from the guest never leave PSP/SAVEDATA. The game name (1-12 characters), the save name
// (0-19; "<>" alone stands for none) and the data file name (1-12) use printable ASCII without
// / \ : * ? " < > |, the folder and file names they make are not "." or "..", do not end in
// '.' or ' ', and are no device name of the target system (CON, NUL, COM1, ... with or without
// an extension). A refused name fails the operation with the mode's code and touches nothing.
// Every host path is looked up below the memory-stick folder as the guest's ms0: paths are, so
// a symbolic link out of it (PSP, SAVEDATA, a save folder or one of its files) is refused too.
#include "host/io/savedata.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/io/param_sfo.h"
#include "host/platform/file.h"
#include "host/platform/process.h"
#include "host/platform/socket.h"
#include "host/platform/time.h"

namespace {

// Parameter block fields.
constexpr u32 P_MODE = 48;
constexpr u32 P_GAME_NAME = 60;
constexpr u32 P_SAVE_NAME = 76;
constexpr u32 P_SAVE_NAME_LIST = 96;
constexpr u32 P_FILE_NAME = 100;
constexpr u32 P_DATA_BUFFER = 116;
constexpr u32 P_DATA_BUFFER_SIZE = 120;
constexpr u32 P_DATA_SIZE = 124;
constexpr u32 P_FILE_DESCRIPTORS = 1412;  // ICON0.PNG, ICON1.PMF, PIC1.PNG, SND0.AT3, 16 bytes each
constexpr u32 P_FOCUS = 1480;
constexpr u32 P_FREE_SPACE = 1488;
constexpr u32 P_USED_SPACE = 1492;
constexpr u32 P_REQUIRED_SPACE = 1496;
constexpr u32 P_ID_LIST = 1524;
constexpr u32 P_FILE_LIST = 1528;
constexpr u32 P_SIZE_INFO = 1532;

constexpr std::size_t GAME_NAME_FIELD = 13;
constexpr std::size_t SAVE_NAME_FIELD = 20;
constexpr std::size_t FILE_NAME_FIELD = 13;
constexpr std::size_t LIST_PREFIX_MAX = 39;
constexpr std::size_t DIRECTORY_TEXT_MAX = 39;
constexpr u32 SAVE_NAME_LIST_MAX = 256;
constexpr u32 ID_ENTRY_BYTES = 72;
constexpr u32 FILE_ENTRY_BYTES = 80;
constexpr u32 SIZE_ENTRY_BYTES = 24;
constexpr std::size_t SIZE_TEXT_FIELD = 8;

constexpr const char* FILE_NAMES[] = {"ICON0.PNG", "ICON1.PMF", "PIC1.PNG", "SND0.AT3"};
constexpr u32 FILE_COUNT = sizeof FILE_NAMES / sizeof FILE_NAMES[0];
constexpr u32 FILE_DESCRIPTOR_BYTES = 16;
constexpr u32 FILE_DESCRIPTOR_SIZE = 8;

constexpr u64 CLUSTER = 32768;
constexpr u64 KB = 1024;
constexpr u64 MB = 1024 * 1024;
constexpr u32 FREE_CLUSTERS = 32768;
constexpr u32 FREE_KB = 1048576;
constexpr u32 ENTRY_MODE_FOLDER = 0x11FF;
constexpr u32 ENTRY_MODE_FILE = 0x21FF;

constexpr u32 SAVEDATA_OK = 0;
constexpr u32 SAVEDATA_BAD_MODE = 0x80110300;
constexpr u32 SAVEDATA_NO_DATA = 0x80110307;
constexpr u32 SAVEDATA_NO_ID_LIST = 0x80110308;
constexpr u32 SAVEDATA_NO_FOLDER = 0x80110327;
constexpr u32 SAVEDATA_BAD_FILE = 0x80110329;
constexpr u32 SAVEDATA_NOTHING_TO_DELETE = 0x80110347;
constexpr u32 SAVEDATA_WRITE_FAILED = 0x80110385;
constexpr u32 SAVEDATA_USED_FOLDER_MISSING = 0x801103C7;

enum class operation { load, save, remove, sizes, list, files, read_data, get_size };

struct mode_info {
  const char* name;
  operation op;
  bool from_list;  // the save name is chosen from the block's list
};

constexpr mode_info MODES[] = {
    {"AUTOLOAD", operation::load, false},
    {"AUTOSAVE", operation::save, false},
    {"LOAD", operation::load, false},
    {"SAVE", operation::save, false},
    {"LISTLOAD", operation::load, true},
    {"LISTSAVE", operation::save, true},
    {"LISTDELETE", operation::remove, true},
    {"LISTALLDELETE", operation::remove, true},
    {"SIZES", operation::sizes, false},
    {"AUTODELETE", operation::remove, false},
    {"DELETE", operation::remove, false},
    {"LIST", operation::list, false},
    {"FILES", operation::files, false},
    {"MAKEDATASECURE", operation::save, false},
    {"MAKEDATA", operation::save, false},
    {"READDATASECURE", operation::read_data, false},
    {"READDATA", operation::read_data, false},
    {"WRITEDATASECURE", operation::save, false},
    {"WRITEDATA", operation::save, false},
    {"ERASESECURE", operation::remove, false},
    {"ERASE", operation::remove, false},
    {"DELETEDATA", operation::remove, false},
    {"GETSIZE", operation::get_size, false},
};
static_assert(sizeof MODES / sizeof MODES[0] == 23);

int s_sync = -1;  // -1: not decided yet (the environment decides at first use)

bool sync_on() {
  if (s_sync < 0) {
    const std::string v = platform::env_get("SKQL_SAVEDATA_SYNC");
    s_sync = v.empty() || v[0] != '0';
  }
  return s_sync != 0;
}

// ---- Guest texts ------------------------------------------------------------------------------

// A guest text of at most `field` bytes, ended by the field's end or an earlier zero.
std::string read_text(u32 address, std::size_t field) {
  char text[1025];
  psp_read_string(address, text, std::min(field + 1, sizeof text));
  return text;
}

// At most field - 1 characters, zero-filled to the field's end.
void write_text(u32 address, const std::string& s, std::size_t field) {
  const std::size_t n = std::min(s.size(), field - 1);
  for (std::size_t i = 0; i < field; ++i) psp_store_u8(address + static_cast<u32>(i), i < n ? static_cast<u8>(s[i]) : 0);
}

void write_time(u32 address, int year, int month, int day, int hour, int minute, int second) {
  psp_store_u16(address + 0, static_cast<u32>(year));
  psp_store_u16(address + 2, static_cast<u32>(month));
  psp_store_u16(address + 4, static_cast<u32>(day));
  psp_store_u16(address + 6, static_cast<u32>(hour));
  psp_store_u16(address + 8, static_cast<u32>(minute));
  psp_store_u16(address + 10, static_cast<u32>(second));
  psp_store_u32(address + 12, 0);
}
void write_time(u32 address, const platform::calendar_time& t) {
  write_time(address, t.year + 1900, t.month + 1, t.day, t.hour, t.minute, t.second);
}
void write_time_now(u32 address) {
  const platform::local_time t = platform::local_time_now();
  write_time(address, t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// For the report line: guest bytes that are no printable ASCII become '?'.
std::string printable(const std::string& s) {
  std::string out = s;
  for (char& c : out) {
    if (c < 0x20 || c > 0x7E) c = '?';
  }
  return out;
}

// ---- Names ------------------------------------------------------------------------------------

// Why a name's characters are refused: "" for printable ASCII without / \ : * ? " < > |.
std::string character_refusal(const std::string& s) {
  for (const char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u > 0x7F) return "holds a character outside printable ASCII";
    if (u < 0x20 || u == 0x7F) return "holds a control character";
    for (const char* bad = "/\\:*?\"<>|"; *bad; ++bad) {
      if (c == *bad) return std::string("holds '") + c + "'";
    }
  }
  return "";
}

bool ascii_iequal(const std::string& a, const char* b) {
  if (a.size() != std::char_traits<char>::length(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != b[i]) return false;
  }
  return true;
}

// A device name of the target system opens the device, whatever folder or extension it has.
bool device_name(const std::string& s) {
  std::string stem = s.substr(0, s.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();  // "NUL .X" opens NUL too
  for (const char* d : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (ascii_iequal(stem, d)) return true;
  }
  if (stem.size() == 4 && (stem[3] >= '0' && stem[3] <= '9')) {
    const std::string three = stem.substr(0, 3);
    if (ascii_iequal(three, "COM") || ascii_iequal(three, "LPT")) return true;
  }
  return false;
}

std::string length_refusal(const std::string& s, std::size_t field) {
  return s.size() < field ? "" : "is longer than " + std::to_string(field - 1) + " characters";
}

// Why one folder or file name would not stay where it is put: "" when it does.
std::string component_refusal(const std::string& s) {
  if (s.empty()) return "is empty";
  if (s == "." || s == "..") return "is \"" + s + "\", which names no folder of its own";
  std::string why = character_refusal(s);
  if (!why.empty()) return why;
  if (s.back() == '.' || s.back() == ' ')
    return std::string("ends in '") + s.back() + "', which the target system drops";
  return device_name(s) ? "is a device name of the target system" : "";
}

std::string game_name_refusal(const std::string& g) {
  if (g.empty()) return "is empty";
  const std::string why = length_refusal(g, GAME_NAME_FIELD);
  return why.empty() ? character_refusal(g) : why;
}
std::string save_name_refusal(const std::string& s) {
  if (s == "<>") return "";
  const std::string why = length_refusal(s, SAVE_NAME_FIELD);
  return why.empty() ? character_refusal(s) : why;
}
std::string file_name_refusal(const std::string& f) {
  const std::string why = length_refusal(f, FILE_NAME_FIELD);
  return why.empty() ? component_refusal(f) : why;
}

bool is_pattern(const std::string& save) { return save != "<>" && save.find("<>") != std::string::npos; }

// ---- The request ------------------------------------------------------------------------------

std::string spelled(const std::string& ms, const std::vector<std::string>& components) {
  std::string path = ms;
  for (const std::string& c : components) path += "/" + c;
  return path;
}

// Every refusal is named: an operation runs only when the player saves or loads, and each
// prints its own line anyway. A lookup refused as leading out (`found`, the path it found) is
// said as what stopped it: a link loop or a link that leads nowhere on the way, whose target
// cannot be checked, else a link whose target lies outside. A path is said once in an
// operation (`said`), however many names of a list are looked up through it.
void report_outside(const std::string& ms, const std::vector<std::string>& components, const std::string& found,
                    std::vector<std::string>* said) {
  const std::string path = spelled(ms, components);
  if (std::find(said->begin(), said->end(), path) != said->end()) return;
  said->push_back(path);
  const std::string obstacle = platform::tree_obstacle(ms, found);
  const std::string why = obstacle.empty() ? "the path leads out of " + platform::printable_path(ms) : obstacle;
  diag_print("io", diag_level::warning, "savedata: %s refused: %s\n", platform::printable_path(path).c_str(),
             why.c_str());
}

// A refused guest name, with what it is and why: "savedata: the save name "../x" refused: holds '/'".
bool report_name(const char* what, const std::string& name, const std::string& why) {
  if (why.empty()) return false;
  diag_print("io", diag_level::warning, "savedata: the %s name \"%s\" refused: it %s\n", what,
             platform::printable_path(name).c_str(), why.c_str());
  return true;
}

bool parse_aside(const std::string& n, std::string* save, std::string* kind);

struct request {
  std::string ms;
  u32 block;
  std::string game, save, file;
  mutable std::vector<std::string> said_outside{};  // the paths refused as leading out so far

  // The host path of PSP/SAVEDATA/<components> below the memory-stick folder, looked up as the
  // guest's ms0: paths are (letter case ignored, links followed but never out of the folder).
  // A path not (yet) there keeps its spelling; one that leads out of the folder is nullopt,
  // with a line naming it. `allow_missing_leaf`: the last name may be a file about to be made,
  // so a dangling link there counts as leading out.
  std::optional<std::string> confined(const std::vector<std::string>& components, bool allow_missing_leaf) const {
    std::vector<std::string> all{"PSP", "SAVEDATA"};
    all.insert(all.end(), components.begin(), components.end());
    const platform::tree_path t = platform::resolve_in_tree(ms, all, allow_missing_leaf);
    if (t.status == platform::tree_status::outside) {
      report_outside(ms, all, t.path, &said_outside);
      return std::nullopt;
    }
    if (t.status == platform::tree_status::found) return t.path;
    // Missing below a link out of the folder is no save that is only missing: the first folder
    // on the way that leads out is named, as a save that walks the path to make it names it.
    for (std::size_t n = 1; n < all.size(); ++n) {
      const std::vector<std::string> head(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
      const platform::tree_path h = platform::resolve_in_tree(ms, head, false);
      if (h.status == platform::tree_status::missing) break;
      if (h.status == platform::tree_status::outside) {
        report_outside(ms, head, h.path, &said_outside);
        return std::nullopt;
      }
    }
    return spelled(ms, all);
  }
  std::optional<std::string> saves_dir() const { return confined({}, false); }
  // The host folder of a save of this game, or nullopt when the names are refused or the
  // folder leads out of the memory-stick folder.
  std::optional<std::string> folder(const std::string& save_name) const { return folder_of(game, save_name); }
  std::optional<std::string> folder_of(const std::string& game_name, const std::string& save_name) const {
    if (report_name("game", game_name, game_name_refusal(game_name)) ||
        report_name("save", save_name, save_name_refusal(save_name)))
      return std::nullopt;
    const std::string name = folder_name(game_name, save_name);
    if (report_name("folder", name, component_refusal(name))) return std::nullopt;
    // The folders a save or delete puts beside the saves have names of their own form; a save
    // of such a name would be taken for one of them, cleared away or put in another's place.
    std::string aside_save, aside_kind;
    if (parse_aside(name, &aside_save, &aside_kind)) {
      diag_print("io", diag_level::warning,
                 "savedata: %s refused: the name has the form of the folders a save or delete works in\n",
                 platform::printable_path(spelled(ms, {"PSP", "SAVEDATA", name})).c_str());
      return std::nullopt;
    }
    return confined({name}, false);
  }
  static std::string folder_name(const std::string& game_name, const std::string& save_name) {
    return game_name + (save_name == "<>" ? "" : save_name);
  }
  // A file of the save folder, confined like the folder.
  std::optional<std::string> file_in(const std::string& save_name, const std::string& name, bool to_write) const {
    return confined({folder_name(game, save_name), name}, to_write);
  }
  bool file_ok() const { return file.empty() || !report_name("file", file, file_name_refusal(file)); }
  // The names below the memory-stick folder of a host path that `confined` gave.
  std::string below(const std::string& path) const { return path.substr(std::min(path.size(), ms.size() + 1)); }
  // The folder at a host path that `confined` gave, held for the work done in it: every name
  // taken beneath the memory-stick folder, so a link swapped in since the lookup cannot lead
  // out of it. Null, with a line naming it, when it cannot be opened so.
  platform::held_folder_ptr hold(const std::string& path, bool create) const {
    std::string why;
    platform::held_folder_ptr d(platform::folder_open_beneath(ms, below(path), create, &why));
    if (!d) diag_print("io", diag_level::warning, "savedata: %s cannot be opened: %s\n", platform::printable_path(path).c_str(), why.c_str());
    return d;
  }
  // A load or delete that finds nothing at `path` (a host path that `confined` gave), where a
  // link loop, a link that leads nowhere or a file in place of a folder stands in the way (the
  // path itself too, where it is to be a `folder`): "savedata: not loaded: <path> cannot be
  // reached: <obstacle>". Nothing is said of a path that is only missing (no such save). The path
  // is looked up again for the entries' own spelling.
  void report_unreachable(const char* what, const std::string& path, bool folder) const {
    std::vector<std::string> names;
    const std::string rest = below(path);
    for (std::size_t at = 0; at < rest.size();) {
      const std::size_t slash = std::min(rest.find('/', at), rest.size());
      names.push_back(rest.substr(at, slash - at));
      at = slash + 1;
    }
    const std::string found = platform::resolve_in_tree(ms, names, false).path;
    const std::string obstacle = folder ? platform::folder_obstacle(found) : platform::tree_obstacle(ms, found);
    if (obstacle.empty()) return;
    diag_print("io", diag_level::warning, "savedata: %s: %s cannot be reached: %s\n", what,
               platform::printable_path(path).c_str(), obstacle.c_str());
  }
  u32 load(u32 offset) const { return psp_load_u32(block + offset); }
};

bool exists_as_folder(const std::optional<std::string>& folder) { return folder && platform::is_directory(*folder); }

// The entries of a folder that listings show: no name beginning with '.'.
std::vector<std::string> visible_entries(const std::string& dir) {
  std::vector<std::string> names = platform::list_directory(dir);
  names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& n) { return n[0] == '.'; }),
              names.end());
  return names;
}

// Regular files (or what links inside the memory-stick folder lead to) of a save folder, with
// their sizes.
struct folder_file {
  std::string name;
  u64 size;
};
std::vector<folder_file> visible_files(const request& r, const std::string& folder_name, const std::string& dir) {
  std::vector<folder_file> files;
  for (const std::string& n : visible_entries(dir)) {
    const std::optional<std::string> path = r.confined({folder_name, n}, false);
    const auto st = path ? platform::file_stat(*path) : std::nullopt;
    if (st && !st->is_directory) files.push_back({n, st->size});
  }
  return files;
}

// Makes PSP/SAVEDATA one folder at a time, each looked up first and made beneath the
// memory-stick folder, so that no folder is made outside it, and looks the save folder `name`
// up in it: PSP/SAVEDATA held, with its host path and the save folder's entry as found (the
// letter case of an existing folder kept), or null. The save folder itself is not made: a save
// puts a whole new one in its place.
struct saves_folder {
  platform::held_folder_ptr held;
  std::string path;   // PSP/SAVEDATA's host path
  std::string entry;  // the save folder's name in it
};
saves_folder make_saves_folder(const request& r, const std::string& name) {
  saves_folder out;
  std::string why;
  if (!platform::make_directories(r.ms, &why)) {
    diag_print("io", diag_level::warning, "savedata: the memory stick folder %s cannot be made: %s\n",
               platform::printable_path(r.ms).c_str(), why.c_str());
    return out;
  }
  std::vector<std::string> components;
  for (const std::string& c : {std::string("PSP"), std::string("SAVEDATA"), name}) {
    components.push_back(c);
    const platform::tree_path t = platform::resolve_in_tree(r.ms, components, true);
    if (t.status == platform::tree_status::outside) {
      report_outside(r.ms, components, t.path, &r.said_outside);
      out.held.reset();
      return out;
    }
    // Not there and not to be made, or, above the save folder, there but no folder (a file, a
    // link to one).
    const bool found = t.status == platform::tree_status::found;
    why = found && c == name ? std::string() : platform::folder_obstacle(found ? t.path : spelled(r.ms, components));
    if (!found || !why.empty()) {
      diag_print("io", diag_level::warning, "savedata: %s cannot be made: %s\n",
                 platform::printable_path(spelled(r.ms, components)).c_str(),
                 why.empty() ? "its folder cannot be looked into" : why.c_str());
      out.held.reset();
      return out;
    }
    if (c == name) {
      out.entry = t.path.substr(t.path.rfind('/') + 1);
    } else {
      out.path = t.path;
      if (!(out.held = r.hold(t.path, true))) return out;
    }
  }
  return out;
}

// The save name chosen from the block's list: the focused name, else the first existing save
// (want_existing) or the first free name; without a list, the block's own name. Names the
// checks refuse are passed over.
std::optional<std::string> savedata_pick(const request& r, bool want_existing) {
  const u32 list = r.load(P_SAVE_NAME_LIST);
  if (list == 0) return r.save;
  const bool focus_first = r.load(P_FOCUS) == 0;
  for (u32 i = 0; i < SAVE_NAME_LIST_MAX; ++i) {
    const std::string name = read_text(list + i * SAVE_NAME_FIELD, SAVE_NAME_FIELD);
    if (name.empty()) break;
    const std::optional<std::string> folder = r.folder(name);
    if (!folder) continue;
    if ((focus_first && name == r.save) || platform::is_directory(*folder) == want_existing) return name;
  }
  if (want_existing) return std::nullopt;
  return read_text(list, SAVE_NAME_FIELD);
}

// The first save of this game whose name begins with the pattern's part before "<>".
std::optional<std::string> match_pattern(const request& r, const std::string& pattern) {
  const std::string prefix = r.game + pattern.substr(0, pattern.find("<>"));
  const std::optional<std::string> saves = r.saves_dir();
  if (!saves) return std::nullopt;
  for (const std::string& n : visible_entries(*saves)) {
    if (n.compare(0, prefix.size(), prefix) == 0) return n.substr(r.game.size(), SAVE_NAME_FIELD);
  }
  return std::nullopt;
}

// Reads the data file into the block's data buffer (at most its size) and records the file's
// full size; false when the file is missing or unreadable or the buffer is not guest memory.
bool read_data_file(const request& r, const std::string& path) {
  u64 size = 0;
  const platform::held_folder_ptr ms = r.hold(r.ms, false);
  platform::open_refusal refusal = platform::open_refusal::none;
  platform::file_handle* f = ms ? platform::file_open_in(ms.get(), r.below(path), "rb", false, &refusal, &size) : nullptr;
  if (!f) return false;
  const u64 want = std::min<u64>(size, r.load(P_DATA_BUFFER_SIZE));
  u8* dst = want == 0 ? nullptr : psp_mem_translate(r.load(P_DATA_BUFFER), want);
  const bool ok = want == 0 || (dst && platform::file_read(f, dst, want) == want);
  platform::file_close(f);
  if (!ok) return false;
  psp_store_u32(r.block + P_DATA_SIZE, static_cast<u32>(std::min<u64>(size, 0xFFFFFFFF)));
  return true;
}

// ---- A save replaced as one set ----------------------------------------------------------------

// A save is replaced whole: its new set (the new files and the old folder's other entries) is
// written into a folder of its own beside the save, put on the disk, then swapped with the
// save folder in one step, so every moment sees the whole old set or the whole new one. The
// folders beside the saves are hidden from listings, each ".<save>.<kind>.<pid>.<random>":
//   new  a set being written, or, once swapped in, the old set being cleared away;
//   old  the old set moved aside, where the system has no swap in one step;
//   del  a save being deleted (a rename makes it disappear at once).
// Saves and deletes claim PSP/SAVEDATA for their span, so a second process waits for the first
// (or is told it could not); each first clears what a process killed midway left: a set
// moved aside with no save in its place is put back, everything else is cleared away.
constexpr const char* KIND_NEW = "new";
constexpr const char* KIND_OLD = "old";
constexpr const char* KIND_DELETED = "del";
// How long a save or delete waits for another process's (3 s unless a test sets it).
int s_claim_wait_ms = 3000;

std::string aside_name(const std::string& save, const char* kind) {
  u32 random = 0;
  platform::random_bytes(&random, sizeof random);
  char tail[48];
  std::snprintf(tail, sizeof tail, ".%s.%lu.%08x", kind, platform::process_id(), static_cast<unsigned>(random));
  return "." + save + tail;
}

bool all_of_chars(const std::string& s, const char* set) {
  return !s.empty() && s.find_first_not_of(set) == std::string::npos;
}

// The save and the kind of a name aside_name gives; false for any other name.
bool parse_aside(const std::string& n, std::string* save, std::string* kind) {
  if (n.size() < 2 || n[0] != '.') return false;
  const std::size_t random_at = n.rfind('.');
  if (random_at == 0) return false;
  const std::size_t pid_at = n.rfind('.', random_at - 1);
  if (pid_at == 0 || pid_at == std::string::npos) return false;
  const std::size_t kind_at = n.rfind('.', pid_at - 1);
  if (kind_at == 0 || kind_at == std::string::npos) return false;
  if (!all_of_chars(n.substr(random_at + 1), "0123456789abcdef") ||
      !all_of_chars(n.substr(pid_at + 1, random_at - pid_at - 1), "0123456789"))
    return false;
  *kind = n.substr(kind_at + 1, pid_at - kind_at - 1);
  *save = n.substr(1, kind_at - 1);
  return *kind == KIND_NEW || *kind == KIND_OLD || *kind == KIND_DELETED;
}

// Clears the set in the folder `aside` of PSP/SAVEDATA away: its files go, a folder is moved
// back into the save folder `save` when that has no entry of its name (it was moved out of
// it), and the emptied folder goes. A delete's set keeps its hidden entries and folders, as a
// delete does; what stays is put back as the save folder when there is none. False, with a
// line, when something could not be removed.
bool clear_aside(platform::held_folder* saves, const std::string& saves_path, const std::string& aside,
                 const std::string& save, bool deleting) {
  std::string why;
  const std::string where = saves_path + "/" + aside;
  platform::held_folder_ptr set(platform::folder_open_in(saves, aside, false, &why));
  bool ok = set != nullptr;
  if (set) {
    platform::held_folder_ptr back;
    for (const std::string& n : platform::list_folder(set.get())) {
      const auto st = platform::file_stat_in(set.get(), n);
      if (deleting && n[0] == '.' && !platform::is_hidden_replace_temp(n)) continue;
      if (st && st->is_directory) {
        if (deleting) continue;
        if (!back) back.reset(platform::folder_open_in(saves, save, false, nullptr));
        if (back && !platform::file_stat_in(back.get(), n) &&
            platform::file_rename_in(set.get(), n, back.get(), n, false, &why))
          continue;
        ok = false;
        why = n + " is a folder that cannot be put back";
        continue;
      }
      if (!platform::remove_in(set.get(), n, false, &why)) {
        ok = false;
        why = n + " " + why;
      }
    }
  }
  set.reset();  // a held folder cannot be removed or renamed on every system
  if (ok && platform::remove_in(saves, aside, true, &why)) return true;
  // A delete's folder with only hidden entries and folders left stays as the save folder, as
  // a delete leaves it; one whose files could not all be removed is put back too, and said. A
  // set is never put in the save's place here: it may be one cut off midway.
  const bool kept = deleting && ok;
  if (deleting && !platform::file_stat_in(saves, save) &&
      platform::file_rename_in(saves, aside, saves, save, false, nullptr)) {
    if (!kept)
      diag_print("io", diag_level::warning, "savedata: %s/%s is not cleared whole: %s\n",
                 platform::printable_path(saves_path).c_str(), platform::printable_path(save).c_str(), why.c_str());
    return kept;
  }
  diag_print("io", diag_level::warning, "savedata: %s is left: %s\n", platform::printable_path(where).c_str(),
             why.c_str());
  return false;
}

// Finishes or rolls back what a save or delete cut off midway (by a kill, a power loss) left in
// PSP/SAVEDATA; called with the folder claimed, so whatever is found is no live process's.
void recover_saves(platform::held_folder* saves, const std::string& saves_path) {
  // Old sets first: a save put back gets the folders its cut-off new set holds back from it.
  std::vector<std::string> names = platform::list_folder(saves);
  std::stable_partition(names.begin(), names.end(), [](const std::string& n) {
    std::string save, kind;
    return parse_aside(n, &save, &kind) && kind == KIND_OLD;
  });
  for (const std::string& n : names) {
    std::string save, kind;
    if (!parse_aside(n, &save, &kind)) continue;
    const bool present = platform::file_stat_in(saves, save).has_value();
    if (kind == KIND_OLD && !present) {
      if (platform::file_rename_in(saves, n, saves, save, true, nullptr)) {
        diag_print("io", diag_level::warning,
                   "savedata: %s/%s: a save cut off midway was rolled back to its old files\n",
                   platform::printable_path(saves_path).c_str(), platform::printable_path(save).c_str());
        continue;
      }
    }
    clear_aside(saves, saves_path, n, save, kind == KIND_DELETED);
    diag_print("io", diag_level::warning, "savedata: %s/%s: cleared what a %s cut off midway left\n",
               platform::printable_path(saves_path).c_str(), platform::printable_path(n).c_str(),
               kind == KIND_DELETED ? "delete" : "save");
  }
}

// PSP/SAVEDATA claimed for a save or delete and cleared of what a cut-off one left; null with
// `busy` set and the reason in `why` when another process kept it.
platform::folder_claim_ptr claim_saves(platform::held_folder* saves, const std::string& saves_path, std::string* why,
                                       bool* busy) {
  platform::folder_claim_ptr claim(platform::folder_lock(saves, s_claim_wait_ms, busy, why));
  if (!claim && *busy) {
    *why = "another process is saving or deleting in " + platform::printable_path(saves_path);
    return nullptr;
  }
  // A folder that cannot be claimed (a system without the locks) is still worked in.
  recover_saves(saves, saves_path);
  return claim ? std::move(claim) : platform::folder_claim_ptr();
}

// Before a save is read: waits for another process's save or delete of it to end and
// finishes or rolls back one cut off midway, so the read finds the whole old or new set. A
// folder that cannot be claimed is read as it is.
void settle_saves(const request& r, const std::string& folder) {
  const std::string saves_path = folder.substr(0, folder.rfind('/'));
  if (!platform::is_directory(saves_path)) return;
  const platform::held_folder_ptr saves = r.hold(saves_path, false);
  std::string why;
  bool busy = false;
  if (saves) claim_saves(saves.get(), saves_path, &why, &busy);
}

// One file of a save: its name in the folder, the host path it replaces and its bytes.
struct save_file {
  std::string name;
  std::string path;
  const u8* bytes;
  u32 size;

  // Its name in the folder as the lookup found it (the letter case of an existing file kept).
  std::string entry() const { return path.substr(path.rfind('/') + 1); }
};

// A copy of the file `name` of one held folder in another, for a file system without second
// names.
bool copy_file_in(platform::held_folder* from, platform::held_folder* to, const std::string& name, bool sync,
                  std::string* why) {
  platform::open_refusal refusal = platform::open_refusal::none;
  u64 size = 0;
  platform::file_handle* f = platform::file_open_in(from, name, "rb", false, &refusal, &size);
  if (!f) {
    *why = "cannot be read";
    return false;
  }
  std::vector<u8> bytes(static_cast<std::size_t>(size));
  const bool read = size == 0 || platform::file_read(f, bytes.data(), bytes.size()) == bytes.size();
  platform::file_close(f);
  if (!read) {
    *why = "cannot be read";
    return false;
  }
  return platform::file_write_new_in(to, name, bytes.data(), bytes.size(), sync, why);
}

// Replaces the save folder `entry` of PSP/SAVEDATA (`saves`) with one holding `files` and the
// old folder's other entries, whole or not at all. The line names what failed and why.
bool write_save_set(saves_folder& saves, const std::vector<save_file>& files) {
  const std::string folder_path = saves.path + "/" + saves.entry;
  std::string why;
  std::string staging;
  const auto fail = [&](const std::string& what, const std::string& reason) {
    if (!staging.empty()) clear_aside(saves.held.get(), saves.path, staging, saves.entry, false);
    diag_print("io", diag_level::warning, "savedata: not saved: %s %s; the old files stay\n",
               platform::printable_path(what).c_str(),
               reason.c_str());
    return false;
  };
  bool busy = false;
  const platform::folder_claim_ptr claim = claim_saves(saves.held.get(), saves.path, &why, &busy);
  if (busy) return fail(folder_path, "was not written: " + why);
  const auto old_status = platform::file_stat_in(saves.held.get(), saves.entry);
  if (old_status && !old_status->is_directory) return fail(folder_path, "is a file, not a folder");
  platform::held_folder_ptr old;
  if (old_status) {
    old.reset(platform::folder_open_in(saves.held.get(), saves.entry, false, &why));
    if (!old) return fail(folder_path, "cannot be opened: " + why);
    for (const save_file& f : files) {
      const auto st = platform::file_stat_in(old.get(), f.entry());
      if (st && st->is_directory) return fail(f.path, "is a folder");
    }
  }
  const bool sync = sync_on();
  const std::string candidate = aside_name(saves.entry, KIND_NEW);
  platform::held_folder_ptr set(platform::folder_make_in(saves.held.get(), candidate, &why));
  if (!set) return fail(folder_path, "could not be written: " + why);
  staging = candidate;
  std::vector<std::string> written;
  for (const save_file& f : files) {
    if (!platform::file_write_new_in(set.get(), f.entry(), f.bytes, f.size, sync, &why))
      return fail(f.path, "could not be written: " + why);
    written.push_back(f.entry());
  }
  // The old folder's other entries join the new set: files by a second name (or a copy), folders
  // (and what is neither) moved in just before the swap.
  std::vector<std::string> moved;
  if (old) {
    for (const std::string& n : platform::list_folder(old.get())) {
      if (platform::is_hidden_replace_temp(n) || std::find(written.begin(), written.end(), n) != written.end())
        continue;
      const auto st = platform::file_stat_in(old.get(), n);
      if (st && st->is_directory) {
        moved.push_back(n);
        continue;
      }
      if (platform::file_link_in(old.get(), n, set.get(), n, &why)) continue;
      if (!st || !copy_file_in(old.get(), set.get(), n, sync, &why)) {
        moved.push_back(n);  // a link out of the folder or a special file: kept as it is
      }
    }
  }
  if (sync) platform::folder_sync(set.get());
  for (const std::string& n : moved) {
    if (!platform::file_rename_in(old.get(), n, set.get(), n, false, &why))
      return fail(folder_path + "/" + n, "could not be moved to the new set: " + why);
  }
  // Neither folder may be held open for the swap on every system.
  set.reset();
  old.reset();
  platform::held_folder* d = saves.held.get();
  if (!old_status) {
    if (!platform::file_rename_in(d, staging, d, saves.entry, sync, &why))
      return fail(folder_path, "could not be made: " + why);
    return true;
  }
  const platform::exchange_result swapped = platform::exchange_in(d, staging, saves.entry, &why);
  if (swapped == platform::exchange_result::failed) return fail(folder_path, "could not be replaced: " + why);
  if (swapped == platform::exchange_result::done) {
    if (sync) platform::folder_sync(d);
    const std::string cleared = staging;  // now the old set
    staging.clear();
    clear_aside(d, saves.path, cleared, saves.entry, false);
    return true;
  }
  // No swap in one step: the old set is moved aside first; a kill between the two renames
  // leaves no save, which the next save or delete rolls back to the old set.
  const std::string aside = aside_name(saves.entry, KIND_OLD);
  if (!platform::file_rename_in(d, saves.entry, d, aside, sync, &why))
    return fail(folder_path, "could not be replaced: " + why);
  if (!platform::file_rename_in(d, staging, d, saves.entry, sync, &why)) {
    const std::string reason = why;
    platform::file_rename_in(d, aside, d, saves.entry, sync, nullptr);
    return fail(folder_path, "could not be replaced: " + reason);
  }
  staging.clear();
  clear_aside(d, saves.path, aside, saves.entry, false);
  return true;
}

// ---- Operations -------------------------------------------------------------------------------

u32 do_load(request& r, bool from_list) {
  std::optional<std::string> name = from_list ? savedata_pick(r, true) : r.save;
  if (!name) return SAVEDATA_NO_DATA;
  if (is_pattern(*name)) {
    name = match_pattern(r, *name);
    if (!name) return SAVEDATA_NO_DATA;
  }
  const std::optional<std::string> folder = r.folder(*name);
  if (!folder || !r.file_ok()) return SAVEDATA_NO_DATA;
  r.save = *name;
  write_text(r.block + P_SAVE_NAME, r.save, SAVE_NAME_FIELD);
  settle_saves(r, *folder);
  if (!platform::is_directory(*folder)) {
    r.report_unreachable("not loaded", *folder, true);
    return SAVEDATA_NO_DATA;
  }
  if (!r.file.empty()) {
    const std::optional<std::string> path = r.file_in(r.save, r.file, false);
    if (!path) return SAVEDATA_NO_DATA;
    if (!read_data_file(r, *path)) {
      r.report_unreachable("not loaded", *path, false);
      return SAVEDATA_NO_DATA;
    }
  }
  diag_print("io", diag_level::warning, "savedata: loaded %s\n", platform::printable_path(*folder).c_str());
  return SAVEDATA_OK;
}

u32 do_save(request& r, bool from_list) {
  const std::string name = from_list ? *savedata_pick(r, false) : r.save;
  const std::optional<std::string> folder = r.folder(name);
  if (!folder || !r.file_ok()) return SAVEDATA_WRITE_FAILED;
  r.save = name;
  write_text(r.block + P_SAVE_NAME, r.save, SAVE_NAME_FIELD);
  saves_folder saves = make_saves_folder(r, request::folder_name(r.game, r.save));
  if (!saves.held) return SAVEDATA_WRITE_FAILED;
  std::vector<save_file> files;
  const auto add = [&](const std::string& file_name, const u8* bytes, u32 size) {
    const std::optional<std::string> path = r.file_in(r.save, file_name, true);
    if (path) files.push_back({file_name, *path, bytes, size});
    return path.has_value();
  };
  if (!r.file.empty()) {
    const u32 size = r.load(P_DATA_SIZE);
    const u8* bytes = size == 0 ? nullptr : psp_mem_translate(r.load(P_DATA_BUFFER), size);
    if ((size != 0 && !bytes) || !add(r.file, bytes, size)) return SAVEDATA_WRITE_FAILED;
  }
  for (u32 i = 0; i < FILE_COUNT; ++i) {
    const u32 d = P_FILE_DESCRIPTORS + i * FILE_DESCRIPTOR_BYTES;
    const u32 address = r.load(d), size = r.load(d + FILE_DESCRIPTOR_SIZE);
    if (address == 0 || size == 0) continue;
    // Optional files: one the guest points at no memory for is left out, not the save.
    const u8* bytes = psp_mem_translate(address, size);
    if (!bytes) {
      diag_print("io", diag_level::warning, "savedata: %s left out: its %u bytes at 0x%08X are no guest memory\n",
                 FILE_NAMES[i], size, address);
      continue;
    }
    if (!add(FILE_NAMES[i], bytes, size)) return SAVEDATA_WRITE_FAILED;
  }
  const std::string directory = (r.game + r.save).substr(0, DIRECTORY_TEXT_MAX);
  const std::vector<u8> sfo = param_sfo_build(r.block, directory);
  if (!add("PARAM.SFO", sfo.data(), static_cast<u32>(sfo.size()))) return SAVEDATA_WRITE_FAILED;
  if (!write_save_set(saves, files)) return SAVEDATA_WRITE_FAILED;
  diag_print("io", diag_level::warning, "savedata: saved %s\n", platform::printable_path(*folder).c_str());
  return SAVEDATA_OK;
}

u32 do_remove(request& r, bool from_list) {
  const std::optional<std::string> name = from_list ? savedata_pick(r, true) : r.save;
  if (!name) return SAVEDATA_NOTHING_TO_DELETE;
  const std::optional<std::string> folder = r.folder(*name);
  if (!folder) return SAVEDATA_NOTHING_TO_DELETE;
  if (!platform::is_directory(*folder)) {
    r.report_unreachable("not deleted", *folder, true);
    return SAVEDATA_NOTHING_TO_DELETE;
  }
  r.save = *name;
  // The folder is renamed aside first, so the save disappears whole at once, then its files
  // are removed there; never through their paths again.
  const std::size_t slash = folder->rfind('/');
  const std::string saves_path = folder->substr(0, slash);
  const platform::held_folder_ptr saves = r.hold(saves_path, false);
  if (!saves) return SAVEDATA_NOTHING_TO_DELETE;
  std::string why;
  const auto refuse = [&](const std::string& reason) {
    diag_print("io", diag_level::warning, "savedata: not deleted: %s %s\n", platform::printable_path(*folder).c_str(),
               reason.c_str());
    return SAVEDATA_NOTHING_TO_DELETE;
  };
  bool busy = false;
  const platform::folder_claim_ptr claim = claim_saves(saves.get(), saves_path, &why, &busy);
  if (busy) return refuse("was left: " + why);
  const std::string entry = folder->substr(slash + 1);
  const auto st = platform::file_stat_in(saves.get(), entry);
  if (!st || !st->is_directory) return SAVEDATA_NOTHING_TO_DELETE;
  const std::string aside = aside_name(entry, KIND_DELETED);
  if (!platform::file_rename_in(saves.get(), entry, saves.get(), aside, sync_on(), &why))
    return refuse("was left: " + why);
  if (!clear_aside(saves.get(), saves_path, aside, entry, true)) return refuse("was not removed whole");
  diag_print("io", diag_level::warning, "savedata: deleted %s\n", platform::printable_path(*folder).c_str());
  return SAVEDATA_OK;
}

u32 do_read_data(const request& r) {
  const std::optional<std::string> folder = r.folder(r.save);
  if (folder) settle_saves(r, *folder);
  if (!exists_as_folder(folder)) return SAVEDATA_NO_FOLDER;
  if (!r.file_ok()) return SAVEDATA_BAD_FILE;
  if (!r.file.empty()) {
    const std::optional<std::string> path = r.file_in(r.save, r.file, false);
    if (!path || !read_data_file(r, *path)) return SAVEDATA_BAD_FILE;
  }
  return SAVEDATA_OK;
}

u32 do_list(const request& r) {
  const u32 rec = r.load(P_ID_LIST);
  if (rec == 0) return SAVEDATA_NO_ID_LIST;
  const std::string prefix = (r.game + r.save.substr(0, r.save.find("<>"))).substr(0, LIST_PREFIX_MAX);
  const u32 maximum = psp_load_u32(rec), entries = psp_load_u32(rec + 8);
  u32 found = 0;
  const std::optional<std::string> saves = r.saves_dir();
  for (const std::string& n : saves ? visible_entries(*saves) : std::vector<std::string>{}) {
    if (found >= maximum) break;
    if (n.compare(0, prefix.size(), prefix) != 0) continue;
    // A folder that leads out of the memory stick is no save: no load or delete could reach it.
    const std::optional<std::string> entry = r.confined({n}, false);
    if (!entry) continue;
    const auto st = platform::file_stat(*entry);
    if (st && !st->is_directory) continue;
    const u32 e = entries + found * ID_ENTRY_BYTES;
    psp_store_u32(e, ENTRY_MODE_FOLDER);
    for (u32 t = 0; t < 3; ++t) {
      if (st) {
        write_time(e + 4 + t * 16, st->modified);
      } else {
        write_time_now(e + 4 + t * 16);
      }
    }
    write_text(e + 52, n.substr(std::min(r.game.size(), n.size())), SAVE_NAME_FIELD);
    ++found;
  }
  psp_store_u32(rec + 4, found);
  return SAVEDATA_OK;
}

u32 do_files(const request& r) {
  const u32 rec = r.load(P_FILE_LIST);
  if (rec == 0) return SAVEDATA_BAD_FILE;
  const std::optional<std::string> folder = r.folder(r.save);
  if (!exists_as_folder(folder)) return SAVEDATA_NO_FOLDER;
  const u32 maximum = psp_load_u32(rec + 4), entries = psp_load_u32(rec + 28);
  u32 found = 0;
  for (const folder_file& f : visible_files(r, request::folder_name(r.game, r.save), *folder)) {
    if (found >= maximum) break;
    if (f.name == "PARAM.SFO") continue;
    const u32 e = entries + found * FILE_ENTRY_BYTES;
    psp_store_u32(e, ENTRY_MODE_FILE);
    psp_store_u32(e + 4, 0);
    psp_store_u32(e + 8, static_cast<u32>(f.size));
    psp_store_u32(e + 12, static_cast<u32>(f.size >> 32));
    for (u32 t = 0; t < 3; ++t) write_time_now(e + 16 + t * 16);
    write_text(e + 64, f.name, 16);
    ++found;
  }
  psp_store_u32(rec + 12, 0);
  psp_store_u32(rec + 16, found);
  psp_store_u32(rec + 20, 0);
  return SAVEDATA_OK;
}

// Sizes saturate rather than wrap: a sparse file of terabytes reads as the largest size each
// field holds, never as a small one.
u64 round_to_cluster(u64 bytes) {
  return bytes > UINT64_MAX - CLUSTER ? UINT64_MAX / CLUSTER * CLUSTER : (bytes + CLUSTER - 1) / CLUSTER * CLUSTER;
}
u64 add_saturated(u64 a, u64 b) { return a > UINT64_MAX - b ? UINT64_MAX : a + b; }
u32 word_saturated(u64 v) { return static_cast<u32>(std::min<u64>(v, 0xFFFFFFFF)); }
// The largest number whose text keeps its unit in a size text's 7 characters ("9999 MB").
constexpr u64 SIZE_TEXT_NUMBER_MAX = 9999;

// "%u KB" below 1 MB, else "%u MB".
std::string size_text(u64 bytes) {
  char text[32];
  if (bytes < MB) {
    std::snprintf(text, sizeof text, "%u KB", static_cast<unsigned>(bytes / KB));
  } else {
    std::snprintf(text, sizeof text, "%u MB", static_cast<unsigned>(std::min(bytes / MB, SIZE_TEXT_NUMBER_MAX)));
  }
  return text;
}

// Cluster size, free clusters, free KB and the free-space text: a memory stick with 1 GB free.
void write_free_space(u32 at) {
  psp_store_u32(at, CLUSTER);
  psp_store_u32(at + 4, FREE_CLUSTERS);
  psp_store_u32(at + 8, FREE_KB);
  write_text(at + 12, size_text(u64{FREE_KB} * KB), SIZE_TEXT_FIELD);
}

u32 do_sizes(const request& r) {
  u32 result = SAVEDATA_OK;
  if (const u32 rec = r.load(P_FREE_SPACE)) write_free_space(rec);
  if (const u32 rec = r.load(P_USED_SPACE)) {
    const std::string game = read_text(rec, GAME_NAME_FIELD), save = read_text(rec + 16, SAVE_NAME_FIELD);
    const std::optional<std::string> folder = r.folder_of(game, save);
    u64 clusters = 0;
    std::string text;
    if (exists_as_folder(folder)) {
      for (const folder_file& f : visible_files(r, request::folder_name(game, save), *folder))
        clusters = add_saturated(clusters, round_to_cluster(f.size) / CLUSTER);
      text = size_text(clusters > UINT64_MAX / CLUSTER ? UINT64_MAX : clusters * CLUSTER);
    } else {
      result = SAVEDATA_USED_FOLDER_MISSING;
    }
    const u32 kb = word_saturated(clusters > UINT64_MAX / (CLUSTER / KB) ? UINT64_MAX : clusters * (CLUSTER / KB));
    psp_store_u32(rec + 36, word_saturated(clusters));
    psp_store_u32(rec + 40, kb);
    write_text(rec + 44, text, SIZE_TEXT_FIELD);
    psp_store_u32(rec + 52, kb);
    write_text(rec + 56, text, SIZE_TEXT_FIELD);
  }
  if (const u32 rec = r.load(P_REQUIRED_SPACE)) {
    u64 needed = 2 * CLUSTER;
    if (!r.file.empty()) needed += round_to_cluster(r.load(P_DATA_SIZE));
    for (u32 i = 0; i < FILE_COUNT; ++i)
      needed += round_to_cluster(r.load(P_FILE_DESCRIPTORS + i * FILE_DESCRIPTOR_BYTES + FILE_DESCRIPTOR_SIZE));
    psp_store_u32(rec, word_saturated(needed / CLUSTER));
    psp_store_u32(rec + 4, word_saturated(needed / KB));
    write_text(rec + 8, size_text(needed), SIZE_TEXT_FIELD);
    psp_store_u32(rec + 16, word_saturated(needed / KB));
    write_text(rec + 20, size_text(needed), SIZE_TEXT_FIELD);
  }
  return result;
}

u32 do_get_size(const request& r) {
  if (const u32 rec = r.load(P_SIZE_INFO)) {
    write_free_space(rec + 16);
    u64 needed = CLUSTER;
    for (u32 kind = 0; kind < 2; ++kind) {
      const u32 count = psp_load_u32(rec + kind * 4), entries = psp_load_u32(rec + 8 + kind * 4);
      for (u32 i = 0; i < count; ++i)
        needed = add_saturated(needed, round_to_cluster(psp_load_u32(entries + i * SIZE_ENTRY_BYTES)));
    }
    // The game reads the needed amount as the space still missing: 0 lets the install go on,
    // anything else sends the player to free space first. The full size of the entries, always at
    // least one cluster, would never let the install start, so the record carries what the entries
    // need beyond the free space the stick reports.
    const u64 free_bytes = u64{FREE_KB} * KB;
    const u64 missing = needed > free_bytes ? needed - free_bytes : 0;
    psp_store_u32(rec + 36, word_saturated(missing / KB));
    write_text(rec + 40, size_text(missing), SIZE_TEXT_FIELD);
    psp_store_u32(rec + 48, word_saturated(missing / KB));
    write_text(rec + 52, size_text(missing), SIZE_TEXT_FIELD);
  }
  return exists_as_folder(r.folder(r.save)) ? SAVEDATA_OK : SAVEDATA_NO_FOLDER;
}

}  // namespace

void savedata_set_sync(bool on) { s_sync = on ? 1 : 0; }
void savedata_set_claim_wait(int ms) { s_claim_wait_ms = ms; }

void savedata_settle(const char* ms_folder) {
  const std::string ms = ms_folder && *ms_folder ? ms_folder : "ms";
  const std::string saves_path = ms + "/PSP/SAVEDATA";
  if (!platform::is_directory(saves_path)) return;
  std::string why;
  const platform::held_folder_ptr saves(platform::folder_open_beneath(ms, "PSP/SAVEDATA", false, &why));
  if (!saves) return;
  bool busy = false;
  const platform::folder_claim_ptr claim(platform::folder_lock(saves.get(), 0, &busy, &why));
  if (!busy) recover_saves(saves.get(), saves_path);
}

u32 savedata_run(const char* ms_folder, u32 block) {
  request r{ms_folder && *ms_folder ? ms_folder : "ms", block, read_text(block + P_GAME_NAME, GAME_NAME_FIELD),
            read_text(block + P_SAVE_NAME, SAVE_NAME_FIELD), read_text(block + P_FILE_NAME, FILE_NAME_FIELD)};
  const u32 mode = r.load(P_MODE);
  const char* name = "?";
  u32 result = SAVEDATA_BAD_MODE;
  if (mode < sizeof MODES / sizeof MODES[0]) {
    const mode_info& m = MODES[mode];
    name = m.name;
    switch (m.op) {
      case operation::load: result = do_load(r, m.from_list); break;
      case operation::save: result = do_save(r, m.from_list); break;
      case operation::remove: result = do_remove(r, m.from_list); break;
      case operation::sizes: result = do_sizes(r); break;
      case operation::list: result = do_list(r); break;
      case operation::files: result = do_files(r); break;
      case operation::read_data: result = do_read_data(r); break;
      case operation::get_size: result = do_get_size(r); break;
    }
  }
  diag_print("io", diag_level::warning, "savedata: %s game \"%s\" save \"%s\" file \"%s\" -> 0x%08X\n", name,
             printable(r.game).c_str(), printable(r.save).c_str(), printable(r.file).c_str(), result);
  return result;
}
