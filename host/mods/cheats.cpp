// Cheats file reader and code interpreter; see cheats.h for the thread rule.
#include "host/mods/cheats.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "host/core/diag.h"
#include "host/core/guest_memory.h"
#include "host/mods/memdump.h"
#include "host/platform/file.h"

namespace {

constexpr std::size_t ROOT_MAX = 899;
constexpr std::size_t PATH_MAX_BYTES = 1023;
constexpr std::size_t LINE_BUFFER = 512;  // a longer line is taken in pieces of 511 bytes
constexpr u32 ACCESS_FIRST = 0x08000000, ACCESS_END = 0x0A000000;
constexpr u32 MULTI_WRITE_LIMIT = 0x1800000;

std::string s_path;  // empty: cheats_load never ran (or refused the root)
std::string s_root;  // the root folder the file is read beneath
std::optional<platform::file_stamp> s_stamp;  // nullopt: the file cannot be examined
cheat_line s_lines[CHEAT_LINE_MAX];
int s_line_count = 0;
cheat_record s_cheats[CHEAT_MAX];
int s_cheat_count = 0;
int s_active = 0;
u32 s_frames = 0;
bool s_paused = false;
int s_next_first = 0;  // where the next frame's walk starts (after a cheat the budget cut)
int (*s_in_room)() = nullptr;
diag_limit s_budget_spent{"cheats", "cheat frames cut short by the store budget", 4};

// ---- The interpreter ------------------------------------------------------------------------

bool reachable(u32 p, u32 width) { return p >= ACCESS_FIRST && static_cast<u64>(p) + width <= ACCESS_END; }
u32 code_address(u32 x) { return (x & 0x0FFFFFFF) + CHEAT_ADDRESS_BASE; }

u32 load(u32 p, u32 width) {
  return width == 1 ? psp_load_u8(p) : width == 2 ? psp_load_u16(p) : psp_load_u32(p);
}

struct interpreter {
  const cheat_line* lines;
  int count;
  u32 buttons;
  u32* budget;
  bool spent = false;

  // A store of the low `width` bytes, made only where it is allowed; false once the budget is
  // gone (nothing more is stored in this frame).
  bool store(u32 p, u32 value, u32 width) {
    if (!reachable(p, width)) return true;
    if (*budget == 0) {
      spent = true;
      return false;
    }
    --*budget;
    if (width == 1) {
      psp_store_u8(p, value);
    } else if (width == 2) {
      psp_store_u16(p, value);
    } else {
      psp_store_u32(p, value);
    }
    return true;
  }

  // Byte-wise upward copy (an overlapping copy repeats its first bytes, as the codes expect);
  // nothing unless both whole ranges are allowed.
  bool copy(u32 from, u32 to, u32 length) {
    if (length == 0 || !reachable(from, length) || !reachable(to, length)) return true;
    for (u32 k = 0; k < length; ++k) {
      if (!store(to + k, psp_load_u8(from + k), 1)) return false;
    }
    return true;
  }

  // Runs the lines from the first; false when the budget ran out.
  bool run() {
    u64 i = 0;
    const u64 n = static_cast<u64>(count);
    while (i < n && !spent) {
      const u32 a = lines[i].first, b = lines[i].second;
      ++i;
      const u64 skip = step(a, b, i);
      if (skip == END) break;
      i += skip;
    }
    return !spent;
  }

  static constexpr u64 END = ~0ull;

  // One code at line i - 1 (i is the next line, advanced past a consumed second line); the
  // number of lines to skip, or END.
  u64 step(u32 a, u32 b, u64& i) {
    const u64 n = static_cast<u64>(count);
    switch (a >> 28) {
      case 0x0: {
        const u32 width = b > 0xFFFF ? 4 : b > 0xFF ? 2 : 1;
        store(code_address(a), b, width);
        return 0;
      }
      case 0x1:
        store(code_address(a), b, 2);
        return 0;
      case 0x2:
        store(code_address(a), b, 4);
        return 0;
      case 0x3:
        return add_or_subtract(a, b, i);
      case 0x4:
      case 0x8: {
        if (i >= n) return END;
        const cheat_line next = lines[i++];
        multi_write(a, b, next, (a >> 28) == 0x4);
        return 0;
      }
      case 0x5: {
        if (i >= n) return END;
        const cheat_line next = lines[i++];
        copy(code_address(a), code_address(next.first), b);
        return 0;
      }
      case 0x6:
        return pointer_write(a, b, i);
      case 0x7:
        bit_operation(code_address(a), b);
        return 0;
      case 0xB:
        return 0;
      case 0xC: {
        const u32 p = code_address(a);
        return reachable(p, 4) && psp_load_u32(p) != b ? END : 0;
      }
      case 0xD:
        return condition(a, b, i);
      case 0xE:
        return multi_line_condition(a, b);
      default:  // 9, A, F
        return END;
    }
  }

  u64 add_or_subtract(u32 a, u32 b, u64& i) {
    u32 width = 0, amount = 0;
    bool add = false;
    switch (a & 0x00F00000) {
      case 0x100000: width = 1, amount = a & 0xFF, add = true; break;
      case 0x200000: width = 1, amount = a & 0xFF; break;
      case 0x300000: width = 2, amount = a & 0xFFFF, add = true; break;
      case 0x400000: width = 2, amount = a & 0xFFFF; break;
      case 0x500000:
      case 0x600000:
        if (i >= static_cast<u64>(count)) return END;
        width = 4, amount = lines[i++].first, add = (a & 0x00F00000) == 0x500000;
        break;
      default:
        return END;
    }
    const u32 p = code_address(b);
    if (!reachable(p, width)) return 0;
    const u32 v = load(p, width);
    store(p, add ? v + amount : v - amount, width);  // wraps at the width: only the low bytes are stored
    return 0;
  }

  void multi_write(u32 a, u32 b, cheat_line next, bool words) {
    const u32 width = words ? 4 : next.first > 0xFFFF ? 2 : 1;
    u32 value = words ? next.first : width == 2 ? next.first & 0xFFFF : next.first & 0xFF;
    const u32 count_ = b >> 16;
    const u32 step_bytes = (b & 0xFFFF) * width;
    if (count_ == 0 || static_cast<u64>(count_) * step_bytes + width >= MULTI_WRITE_LIMIT) return;
    const u32 base = code_address(a);
    for (u32 k = 0; k < count_; ++k) {
      if (!store(base + k * step_bytes, words ? next.first + k * next.second : value, width)) return;
      value += next.second;
    }
  }

  u64 pointer_write(u32 a, u32 b, u64& i) {
    const u64 n = static_cast<u64>(count);
    if (i >= n) return END;
    const u32 l = lines[i].first, offset = lines[i].second;
    ++i;
    const u32 more = l & 0xFFFF;  // this line and the more - 1 after it
    if (more == 0 || n - i < static_cast<u64>(more) - 1) return END;
    const u32 kind = (l >> 16) & 0xF;
    const s32 slot = static_cast<s32>(l) >> 20;  // the top 12 bits, signed
    const u32 base = code_address(a);
    const u32 slot_address = base + 4u * static_cast<u32>(slot);
    if (!reachable(slot_address, 4)) return static_cast<u64>(more) - 1;
    u32 pointer = psp_load_u32(slot_address);
    u32 value = b;
    bool final_write = true;
    for (u32 k = 1; k < more; ++k) {
      const u32 e = lines[i].first, f = lines[i].second;
      ++i;
      switch (e >> 28) {
        case 0x1:
          if (reachable(base, 4)) {
            final_write = false;
            if (!copy(psp_load_u32(base) + offset, pointer + (e & 0x0FFFFFFF), value)) return END;
          }
          break;
        case 0x2:
        case 0x3:
          if (follow(pointer, e) && ((f >> 28) == 0x2 || (f >> 28) == 0x3)) follow(pointer, f);
          break;
        case 0x9:
          pointer += e & 0x0FFFFFFF;
          value += f;
          break;
        default:
          break;
      }
    }
    if (!final_write || kind > 5) return 0;
    const u32 width = kind % 3 == 0 ? 1 : kind % 3 == 1 ? 2 : 4;
    store(kind < 3 ? pointer + offset : pointer - offset, value, width);
    return 0;
  }

  // P becomes the word at P + offset (kind 2) or P - offset (kind 3); false, P unchanged, when
  // that word may not be read.
  static bool follow(u32& pointer, u32 word) {
    const u32 offset = word & 0x0FFFFFFF;
    const u32 at = (word >> 28) == 0x2 ? pointer + offset : pointer - offset;
    if (!reachable(at, 4)) return false;
    pointer = psp_load_u32(at);
    return true;
  }

  void bit_operation(u32 p, u32 b) {
    const u32 op = b >> 16;
    if (op > 5) return;
    const u32 width = op % 2 == 0 ? 1 : 2;
    if (!reachable(p, width)) return;
    const u32 mask = width == 1 ? b & 0xFF : b & 0xFFFF;
    const u32 v = load(p, width);
    store(p, op < 2 ? v | mask : op < 4 ? v & mask : v ^ mask, width);
  }

  static bool compare(u32 condition, u32 value, u32 against) {
    switch (condition) {
      case 0: return value == against;
      case 1: return value != against;
      case 2: return value < against;
      default: return value > against;
    }
  }

  u64 condition(u32 a, u32 b, u64& i) {
    const u32 k = b >> 28;
    if (k == 0 || k == 2) {
      const u32 width = k == 0 ? 2 : 1;
      const u32 against = k == 0 ? b & 0xFFFF : b & 0xFF;
      const u32 test = (b >> 20) & 0xF;
      if (test > 3) return END;
      const u32 p = code_address(a);
      return reachable(p, width) && compare(test, load(p, width), against) ? 0 : 1;
    }
    if (k == 1 || k == 3) {
      const u32 mask = b & 0x0FFFFFFF;
      const bool held = (buttons & mask) == mask;
      return held == (k == 1) ? 0 : static_cast<u64>(a & 0xFF) + 1;
    }
    if (k >= 4 && k <= 7) {
      if (i >= static_cast<u64>(count)) return END;
      const cheat_line next = lines[i++];
      const u32 width = 1u << (next.second & 0xF);
      const u32 p = code_address(a), q = code_address(b);
      if (!reachable(p, width) || !reachable(q, width)) return next.first;
      const u32 read = width <= 2 ? width : 4;
      const s32 x = static_cast<s32>(load(p, read)), y = static_cast<s32>(load(q, read));
      const bool holds = k == 4 ? x == y : k == 5 ? x != y : k == 6 ? x < y : x > y;
      return holds ? 0 : next.first;
    }
    return END;
  }

  u64 multi_line_condition(u32 a, u32 b) {
    const bool bytes = (a >> 24) == 0xE1;
    const u32 against = bytes ? a & 0xFF : a & 0xFFFF;
    const u32 skip = bytes ? (a >> 16) & 0xFF : (a >> 16) & 0xFFF;
    const u32 test = b >> 28;
    if (test > 3) return END;
    const u32 width = bytes ? 1 : 2;
    const u32 p = code_address(b);
    return reachable(p, width) && compare(test, load(p, width), against) ? 0 : skip;
  }
};

// ---- The file -------------------------------------------------------------------------------

// Reads the file as fgets with a 512-byte buffer would: pieces that end after a line feed or
// at 511 bytes. Only regular files are read (a FIFO or device at the path cannot hang a frame),
// and only below the root: its names are taken beneath the root folder, so a link (swapped in
// while the game runs) that leads out of it is refused, never followed.
class piece_reader {
 public:
  piece_reader(const std::string& root, const std::string& folder, const std::string& name) {
    std::uint64_t size = 0;
    const platform::held_folder_ptr d(platform::folder_open_beneath(root, folder, false, &why_));
    platform::open_refusal refusal = platform::open_refusal::none;
    f_ = d ? platform::file_open_in(d.get(), name, "rb", false, &refusal, &size, &why_) : nullptr;
    // Read at start-up and again when it changes: a file past the bound (a huge or sparse one)
    // would hold the start or a frame for as long as it takes to read.
    if (f_ && size > CHEATS_FILE_MAX_BYTES) {
      why_ = "it is larger than " + std::to_string(CHEATS_FILE_MAX_BYTES) + " bytes";
      platform::file_close(f_);
      f_ = nullptr;
    }
  }
  ~piece_reader() {
    if (f_) platform::file_close(f_);
  }
  piece_reader(const piece_reader&) = delete;
  piece_reader& operator=(const piece_reader&) = delete;
  bool open() const { return f_ != nullptr; }
  // Why the file could not be opened.
  const std::string& why() const { return why_; }

  // The next piece, NUL-terminated in `out` (at most 511 bytes); false at the end.
  bool next(char* out) {
    std::size_t n = 0;
    while (n < LINE_BUFFER - 1) {
      if (at_ == held_) {
        // A file that grows while it is read ends at the bound.
        const std::uint64_t left = CHEATS_FILE_MAX_BYTES - total_;
        held_ = left == 0 ? 0 : platform::file_read(f_, buffer_, left < sizeof buffer_ ? left : sizeof buffer_);
        total_ += held_;
        at_ = 0;
        if (held_ == 0) break;
      }
      const char c = buffer_[at_++];
      out[n++] = c;
      if (c == '\n') break;
    }
    out[n] = '\0';
    return n > 0;
  }

 private:
  platform::file_handle* f_ = nullptr;
  std::string why_;
  char buffer_[8192];
  std::size_t held_ = 0, at_ = 0;
  std::uint64_t total_ = 0;
};

bool contains(const char* text, const char* what) { return std::strstr(text, what) != nullptr; }
bool ends_line(char c) { return c == '\0' || c == '\n' || c == '\r'; }

bool writes_code_area(const cheat_record& c) {
  for (s32 j = 0; j < c.line_count;) {
    const u32 a = s_lines[c.first_line + j].first;
    const u32 type = a >> 28;
    const u32 offset = a & 0x0FFFFFFF;
    const bool writes = type == 0 || type == 1 || type == 2 || type == 4 || type == 8;
    if (writes && offset >= CHEAT_CODE_AREA_FIRST && offset <= CHEAT_CODE_AREA_LAST) return true;
    j += type == 3 || type == 4 || type == 5 || type == 8 ? 2 : 1;
  }
  return false;
}

void read_line(const char* line, bool& in_section, cheat_record*& current) {
  const char* p = line;
  while (*p == ' ' || *p == '\t' || *p == '\xEF' || *p == '\xBB' || *p == '\xBF') ++p;
  if (p[0] != '_' || ends_line(p[1])) return;
  switch (p[1]) {
    case 'S':
      in_section = contains(p, "KVTE-07342") || contains(p, "KVTE07342");
      current = nullptr;
      return;
    case 'C': {
      if (!in_section) return;
      current = nullptr;
      if (p[2] < '1' || p[2] > '9' || s_cheat_count >= CHEAT_MAX) return;
      cheat_record& c = s_cheats[s_cheat_count++];
      std::size_t n = 0;
      if (!ends_line(p[3])) {
        for (const char* q = p + 4; n < CHEAT_NAME_BYTES - 1 && !ends_line(q[n]); ++n) c.name[n] = q[n];
      }
      c.name[n] = '\0';
      c.first_line = s_line_count;
      c.line_count = 0;
      current = &c;
      return;
    }
    case 'L': {
      unsigned first = 0, second = 0;
      if (current && s_line_count < CHEAT_LINE_MAX && std::sscanf(p + 2, "%x %x", &first, &second) == 2) {
        s_lines[s_line_count++] = {first, second};
        ++current->line_count;
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace

void cheats_load(const char* root) {
  const std::string text = root ? root : "";
  const std::string path = text + "/cheats/KVTE07342.ini";
  if (text.size() > ROOT_MAX || path.size() > PATH_MAX_BYTES) {
    diag_print("mods", diag_level::note, "cheats: the root folder's path is too long (%zu bytes): cheats off\n",
               text.size());
    return;
  }
  memdump_set_root(text.c_str());
  s_path = path;
  s_root = text;
  s_stamp = platform::file_change_stamp(s_path);
  cheats_read();
}

void cheats_read() {
  s_cheat_count = 0;
  s_line_count = 0;
  s_active = 0;
  s_next_first = 0;
  piece_reader file(s_root, "cheats", "KVTE07342.ini");
  if (!file.open()) {
    // No cheats file is the usual case; one that is there but cannot be read is said.
    if (platform::file_exists(s_path)) {
      diag_print("mods", diag_level::note, "cheats: cannot read %s: %s; no cheats are applied\n",
                 platform::printable_path(s_path).c_str(),
                 file.why().c_str());
    }
    return;
  }
  bool in_section = true;  // lines before any section line are this game's
  cheat_record* current = nullptr;
  char line[LINE_BUFFER];
  while (file.next(line)) read_line(line, in_section, current);

  int kept = 0, skipped = 0;
  for (int k = 0; k < s_cheat_count; ++k) {
    const cheat_record& c = s_cheats[k];
    if (c.line_count == 0) continue;
    if (writes_code_area(c)) {
      diag_print("mods", diag_level::note, "cheats: \"%s\" writes the game's code, which is recompiled here: skipped\n",
                 c.name);
      ++skipped;
      continue;
    }
    s_cheats[kept++] = c;
  }
  s_cheat_count = kept;
  s_active = kept;
  for (int k = 0; k < kept; ++k) diag_print("mods", diag_level::note, "cheats: on: %s\n", s_cheats[k].name);
  if (kept > 0 || skipped > 0)
    diag_print("mods", diag_level::note, "cheats: %d on, %d skipped (%s)\n", kept, skipped,
               platform::printable_path(s_path).c_str());
  std::fflush(stdout);
}

int cheat_run_lines(const cheat_line* lines, int count, u32 buttons, u32* budget) {
  interpreter run{lines, count, buttons, budget};
  return run.run() ? 0 : -1;
}

int cheat_run(const cheat_record& cheat, u32 buttons) {
  u32 budget = CHEAT_FRAME_STORE_BUDGET;
  return cheat_run_lines(s_lines + cheat.first_line, cheat.line_count, buttons, &budget);
}

void cheats_frame(u32 buttons) {
  if (s_path.empty()) return;
  memdump_frame(s_frames);
  ++s_frames;
  if (s_frames % CHEAT_RELOAD_FRAMES == 0) {
    const std::optional<platform::file_stamp> now = platform::file_change_stamp(s_path);
    if (now != s_stamp) {
      s_stamp = now;
      cheats_read();
    }
  }
  if (s_active == 0) return;
  if (s_in_room && s_in_room() != 0) {
    if (!s_paused) {
      diag_print("mods", diag_level::note, "cheats: paused while in a room\n");
      s_paused = true;
    }
    return;
  }
  if (s_paused) {
    diag_print("mods", diag_level::note, "cheats: on again\n");
    s_paused = false;
  }
  u32 budget = CHEAT_FRAME_STORE_BUDGET;
  const int first = s_next_first < s_cheat_count ? s_next_first : 0;
  s_next_first = 0;
  for (int k = 0; k < s_cheat_count; ++k) {
    const int index = (first + k) % s_cheat_count;
    const cheat_record& c = s_cheats[index];
    if (cheat_run_lines(s_lines + c.first_line, c.line_count, buttons, &budget) != 0) {
      s_next_first = index + 1;
      if (s_budget_spent.print_next()) {
        diag_print("mods", diag_level::note,
                   "cheats: \"%s\" reached the limit of %u stores in one frame; the rest run next frame\n", c.name,
                   CHEAT_FRAME_STORE_BUDGET);
      }
      break;
    }
  }
}

int cheats_active_count() { return s_active; }
void cheats_set_room_query(int (*in_room)()) { s_in_room = in_room; }

const char* cheats_root() { return memdump_root(); }
u32 cheats_frame_counter() { return s_frames; }
const cheat_record* cheats_table() { return s_cheats; }
const cheat_line* cheats_lines() { return s_lines; }

void cheats_reset() {
  s_path.clear();
  s_root.clear();
  memdump_set_root("");
  s_stamp.reset();
  s_cheat_count = s_line_count = s_active = 0;
  s_frames = 0;
  s_paused = false;
  s_next_first = 0;
  s_in_room = nullptr;
  s_budget_spent.reset();
  memdump_reset();
}
