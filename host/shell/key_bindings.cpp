// Key bindings: defaults, file parsing and the two lookup tables.
#include "host/shell/key_bindings.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/core/diag.h"
#include "host/core/text_lines.h"
#include "host/platform/file.h"

namespace {

// Turns key names into two tables indexed by key code, one of button masks and one of stick
// direction bits. input_ini_load starts from the default lists, lets the file replace some, then
// clears the tables and refills them through bind_list and resolve_lower. key_buttons and
// key_directions only look up the result. The tables are plain arrays, so a load must not overlap
// a lookup on another thread.
struct action {
  const char* name;
  u32 buttons;
  u8 direction;
  const char* default_keys;
};

// A row sets either buttons or a direction and leaves the other 0, so bind_list can OR both
// without asking which kind it has. Row i belongs to lists[i] in input_ini_load.
constexpr action ACTIONS[KEY_ACTION_COUNT] = {
    {"cross", 0x4000, 0, "k, space"},   {"circle", 0x2000, 0, "l"},    {"square", 0x8000, 0, "j"},
    {"triangle", 0x1000, 0, "i"},       {"l", 0x0100, 0, "q"},         {"r", 0x0200, 0, "e"},
    {"start", 0x0008, 0, "enter"},      {"select", 0x0001, 0, "v, backspace"},
    {"up", 0x0010, 0, "up"},            {"down", 0x0040, 0, "down"},   {"left", 0x0080, 0, "left"},
    {"right", 0x0020, 0, "right"},      {"stick_up", 0, KEY_DIR_UP, "w"},
    {"stick_down", 0, KEY_DIR_DOWN, "s"}, {"stick_left", 0, KEY_DIR_LEFT, "a"},
    {"stick_right", 0, KEY_DIR_RIGHT, "d"},
};

struct named_key {
  const char* name;
  int code;
};

// Names that no rule in resolve_lower computes. They are compared exactly with a lower-cased
// token, so they must be lower case here.
constexpr named_key NAMED_KEYS[] = {
    {"space", 32},       {"enter", 13},      {"backspace", 8},   {"tab", 9},           {"escape", 27},
    {"capslock", 20},    {"lshift", 160},    {"rshift", 161},    {"lctrl", 162},       {"rctrl", 163},
    {"lalt", 164},       {"ralt", 165},      {"left", 37},       {"up", 38},           {"right", 39},
    {"down", 40},        {"insert", 45},     {"delete", 46},     {"home", 36},         {"end", 35},
    {"pageup", 33},      {"pagedown", 34},   {"comma", 188},     {"period", 190},      {"slash", 191},
    {"semicolon", 186},  {"quote", 222},     {"minus", 189},     {"equals", 187},      {"lbracket", 219},
    {"rbracket", 221},   {"backslash", 220}, {"grave", 192},     {"kp_multiply", 106}, {"kp_plus", 107},
    {"kp_minus", 109},   {"kp_period", 110}, {"kp_divide", 111},
};
static_assert(sizeof(NAMED_KEYS) / sizeof(NAMED_KEYS[0]) == 38);

constexpr int LINE_MAX_CHARS = 511;
// A bindings file is a few dozen short lines.
constexpr std::uint64_t KEYS_FILE_MAX_BYTES = 1 << 20;
constexpr int KEY_LIST_MAX_CHARS = 255;

// All zero until the first input_ini_load: before it no key does anything.
u32 s_buttons[KEY_CODE_COUNT];
u8 s_directions[KEY_CODE_COUNT];

// Resolves an already lower-cased token.
int resolve_lower(const char* t) {
  const std::size_t n = std::strlen(t);
  // Letters take the code of their capital: "k" gives 75.
  if (n == 1 && t[0] >= 'a' && t[0] <= 'z') return t[0] - 'a' + 'A';
  if (n == 1 && t[0] >= '0' && t[0] <= '9') return t[0];
  // "f5" gives 111 + 5 = 116. A lone "f" was already taken as a letter, and the length limit keeps
  // v at two digits.
  if (n >= 2 && n <= 3 && t[0] == 'f') {
    int v = 0;
    for (std::size_t i = 1; i < n; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(t[i]))) return -1;
      v = v * 10 + (t[i] - '0');
    }
    // "f" followed by 1-12; "f0", "f13" and beyond are no key.
    return (v >= 1 && v <= 12) ? 111 + v : -1;
  }
  // "kp7" gives 96 + 7 = 103; longer names such as "kp_plus" go on to the table.
  if (n == 3 && t[0] == 'k' && t[1] == 'p' && t[2] >= '0' && t[2] <= '9') return 96 + (t[2] - '0');
  for (const named_key& k : NAMED_KEYS) {
    if (std::strcmp(k.name, t) == 0) return k.code;
  }
  return -1;
}

// Splits at commas, spaces and tabs, so "k, space" binds two keys and an empty list binds none.
void bind_list(const action& a, const char* list) {
  char token[KEY_LIST_MAX_CHARS + 1];
  const char* p = list;
  while (*p) {
    while (*p == ',' || *p == ' ' || *p == '\t') ++p;
    if (!*p) break;
    std::size_t n = 0;
    while (*p && *p != ',' && *p != ' ' && *p != '\t') {
      // Characters beyond the buffer are dropped while p still advances, so the tail of a long
      // token never becomes a key of its own.
      if (n < KEY_LIST_MAX_CHARS) token[n++] = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
      ++p;
    }
    token[n] = '\0';
    const int code = resolve_lower(token);
    if (code < 0) {
      diag_print("shell", diag_level::warning, "input.ini: unknown key \"%s\"\n", token);
      // One unknown name costs only itself; the rest of the list is still bound.
      continue;
    }
    // OR lets one key serve several actions. The index relies on resolve_lower, whose highest code
    // is 222, so KEY_CODE_COUNT must stay above that.
    s_buttons[code] |= a.buttons;
    s_directions[code] |= a.direction;
  }
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A file that was named but cannot be read is said once, with what follows from it. Only a
// regular file of a sane size is read: a FIFO or a device named here would otherwise hang the start.
std::optional<std::vector<std::uint8_t>> read_keys_file(const char* path, const char* consequence) {
  std::string why;
  auto text = platform::read_file_limited(path, KEYS_FILE_MAX_BYTES, &why);
  if (!text) {
    diag_print("shell", diag_level::warning, "keys: cannot read %s: %s%s\n", platform::printable_path(path).c_str(),
               why.c_str(), consequence);
  }
  return text;
}

}  // namespace

// Reads the file only for the warning and discards the text; the bindings do not change.
void input_ini_check(const char* path) {
  if (path && *path) read_keys_file(path, "");
}

int key_code_from_name(const char* name) {
  if (!name) return -1;
  char lower[KEY_LIST_MAX_CHARS + 1];
  std::size_t n = 0;
  for (; name[n] && n < KEY_LIST_MAX_CHARS; ++n) lower[n] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[n])));
  // A name longer than the buffer is refused rather than matched by its beginning.
  if (name[n]) return -1;
  lower[n] = '\0';
  return resolve_lower(lower);
}

void input_ini_load(const char* path) {
  char lists[KEY_ACTION_COUNT][KEY_LIST_MAX_CHARS + 1];
  for (int i = 0; i < KEY_ACTION_COUNT; ++i) std::snprintf(lists[i], sizeof lists[i], "%s", ACTIONS[i].default_keys);

  if (path && *path) {
    const auto text = read_keys_file(path, "; the default keys stay");
    if (text) {
      char buffer[LINE_MAX_CHARS + 1];
      core::for_each_line(*text, buffer, [&](char* line) {
        // Cut before the search for '=', so a commented-out "# cross = z" has none left and is
        // skipped.
        if (char* hash = std::strchr(line, '#')) *hash = '\0';
        char* eq = std::strchr(line, '=');
        if (!eq) return;
        *eq = '\0';
        char* name = line;
        while (is_blank(*name)) ++name;
        // Both ends are trimmed in place: " cross = z " yields "cross" and "z", with any blanks
        // before the value left to bind_list.
        char* name_end = eq;
        while (name_end > name && is_blank(name_end[-1])) --name_end;
        *name_end = '\0';
        char* value = eq + 1;
        char* value_end = value + std::strlen(value);
        while (value_end > value && is_blank(value_end[-1])) --value_end;
        *value_end = '\0';
        for (int i = 0; i < KEY_ACTION_COUNT; ++i) {
          if (std::strcmp(name, ACTIONS[i].name) == 0) {
            // Replaces the list instead of adding to it: "cross = z" frees k and space, "cross ="
            // leaves the action without a key, and the last line for an action wins.
            std::snprintf(lists[i], sizeof lists[i], "%s", value);
            break;
          }
        }
      });
      diag_print("shell", diag_level::note, "keys: %s\n", path);
    }
  }

  // bind_list only adds bits, so without clearing, a second load would keep the keys of the first.
  std::memset(s_buttons, 0, sizeof s_buttons);
  std::memset(s_directions, 0, sizeof s_directions);
  for (int i = 0; i < KEY_ACTION_COUNT; ++i) bind_list(ACTIONS[i], lists[i]);
}

// A code outside the table answers 0, the same as an unbound key, so callers need no range check.
u32 key_buttons(int code) { return (code >= 0 && code < KEY_CODE_COUNT) ? s_buttons[code] : 0; }
u32 key_directions(int code) { return (code >= 0 && code < KEY_CODE_COUNT) ? s_directions[code] : 0; }
