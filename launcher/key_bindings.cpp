/*
 * Converts the keyboard table to and from the text of input.ini and names keys by scancode.
 * Reading starts from the defaults and overlays the file's assignments, so the result has the same
 * rows in the same order whatever the file holds. Writing emits one line per row in the form the
 * reader splits at '='. Key names pass through both ways as plain text, unchecked against the
 * scancode lookup.
 */
#include "launcher/key_bindings.h"

#include "launcher/paths.h"
#include "launcher/text_lines.h"

namespace launcher {

// Starts empty, and no function here touches it: reading returns a new table and writing takes one
// as an argument.
std::vector<KeyBinding> key_bindings;

std::vector<KeyBinding> default_key_bindings() {
  return {
      {"cross", "Cross", "k, space"},      {"circle", "Circle", "l"},
      {"square", "Square", "j"},           {"triangle", "Triangle", "i"},
      {"l", "L", "q"},                     {"r", "R", "e"},
      {"start", "Start", "enter"},         {"select", "Select", "v, backspace"},
      {"up", "D-pad up", "up"},            {"down", "D-pad down", "down"},
      {"left", "D-pad left", "left"},      {"right", "D-pad right", "right"},
      {"stick_up", "Analog up", "w"},      {"stick_down", "Analog down", "s"},
      {"stick_left", "Analog left", "a"},  {"stick_right", "Analog right", "d"},
  };
}

std::string key_name_of_scancode(int sc) {
  if (sc >= 4 && sc <= 29) return std::string(1, static_cast<char>(sc + 93));   // 'a' = 4 + 93
  // The digit row runs 1 to 9 and then 0, so 38 gives '9' (38 + 19 = 57) and 0, at 39, needs its
  // own case below.
  if (sc >= 30 && sc <= 38) return std::string(1, static_cast<char>(sc + 19));  // '1' = 30 + 19
  if (sc >= 58 && sc <= 69) {
    // F3 and F11 belong to the host (the FPS line, full screen).
    if (sc == 60 || sc == 68) return std::string();
    return "f" + std::to_string(sc - 57);
  }
  // 89 gives "kp1" and 97 "kp9"; keypad zero follows at 98, so the switch handles it.
  if (sc >= 89 && sc <= 97) return "kp" + std::to_string(sc - 88);
  switch (sc) {
    case 39: return "0";
    case 40: return "enter";
    case 42: return "backspace";
    case 43: return "tab";
    case 44: return "space";
    case 45: return "minus";
    case 46: return "equals";
    case 47: return "lbracket";
    case 48: return "rbracket";
    case 49: return "backslash";
    case 51: return "semicolon";
    case 52: return "quote";
    case 53: return "grave";
    case 54: return "comma";
    case 55: return "period";
    case 56: return "slash";
    case 57: return "capslock";
    case 73: return "insert";
    case 74: return "home";
    case 75: return "pageup";
    case 76: return "delete";
    case 77: return "end";
    case 78: return "pagedown";
    case 79: return "right";
    case 80: return "left";
    case 81: return "down";
    case 82: return "up";
    case 84: return "kp_divide";
    case 85: return "kp_multiply";
    case 86: return "kp_minus";
    case 87: return "kp_plus";
    case 98: return "kp0";
    case 99: return "kp_period";
    case 224: return "lctrl";
    case 225: return "lshift";
    case 226: return "lalt";
    case 228: return "rctrl";
    case 229: return "rshift";
    case 230: return "ralt";
    default: return std::string();
  }
}

std::string trim_blanks(std::string_view text) {
  constexpr std::string_view BLANKS = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(BLANKS);
  // Text that is empty or all blanks ends here; substr would throw if given npos as its start.
  if (first == std::string_view::npos) return std::string();
  const std::size_t last = text.find_last_not_of(BLANKS);
  // Both ends are inclusive, hence the + 1: " k, space " has first 1 and last 8, giving the 8
  // characters "k, space" with the inner blank kept.
  return std::string(text.substr(first, last - first + 1));
}

std::string input_ini_path() { return join_path(launcher_folder(), "input.ini"); }

std::vector<KeyBinding> read_key_bindings(const std::string& path) {
  std::vector<KeyBinding> table = default_key_bindings();
  for (const std::string& line : split_lines(read_file(path))) {
    std::string_view l = line;
    const std::size_t hash = l.find('#');
    // Cutting the comment before looking for '=' keeps a commented-out assignment from taking
    // effect.
    if (hash != std::string_view::npos) l = l.substr(0, hash);
    const std::size_t eq = l.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string name = trim_blanks(l.substr(0, eq));
    const std::string value = trim_blanks(l.substr(eq + 1));
    for (KeyBinding& row : table) {
      // An unknown name matches no row and is dropped. A repeated name overwrites, so the last
      // line wins, and "cross =" leaves that action with no keys instead of its default.
      if (row.id == name) row.keys = value;
    }
  }
  return table;
}

std::string key_bindings_text(const std::vector<KeyBinding>& table) {
  std::string out =
      "# SKQL keyboard bindings: action = key[, key...]. Written by the launcher;\n"
      "# key names are listed in host/keys. Controllers work alongside.\n";
  // Labels are left out, since the reader takes them from the defaults.
  for (const KeyBinding& row : table) out += row.id + " = " + row.keys + "\n";
  return out;
}

bool write_key_bindings(const std::string& path, const std::vector<KeyBinding>& table) {
  return write_file(path, key_bindings_text(table));
}

}  // namespace launcher
