// The keyboard binding table of the sixteen PSP controls and its file input.ini, which the host
// reads at start-up. Interface thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace launcher {

struct KeyBinding {
  std::string id;     // the action's name in the file, compared case-sensitively
  std::string label;  // shown on the Keyboard page
  std::string keys;   // comma-separated key names as typed; may be empty
};

inline constexpr int KEY_BINDING_COUNT = 16;

extern std::vector<KeyBinding> key_bindings;

std::vector<KeyBinding> default_key_bindings();
// The host's name for an SDL scancode, "" for a key without one (Escape, F3, F11, ...).
std::string key_name_of_scancode(int scancode);
std::string trim_blanks(std::string_view text);
std::string input_ini_path();
// The defaults overlaid with the file's assignments; never fails.
std::vector<KeyBinding> read_key_bindings(const std::string& path);
std::string key_bindings_text(const std::vector<KeyBinding>& table);
bool write_key_bindings(const std::string& path, const std::vector<KeyBinding>& table);

}  // namespace launcher
