#include "host/startup_standins.h"

#include <cstdio>

namespace {

void copy_message(char* out, std::size_t capacity, const char* text) {
  if (out && capacity) std::snprintf(out, capacity, "%s", text);
}

}  // namespace

void standin_mpeg_register() {}
void standin_font_register(const char*) {}
void standin_utility_register(const char*) {}
void standin_player_name_set(const char*) {}
void standin_adhoc_register() {}

void standin_net_config_load(const char*, const char*, const char*, const char*) {}
int standin_net_relay_configured() { return 0; }
int standin_net_create_room(const char*, int, char* message, std::size_t capacity) {
  copy_message(message, capacity, "multiplayer is not in this build");
  return -1;
}
int standin_net_join_room(const char*, const char*, char* message, std::size_t capacity) {
  copy_message(message, capacity, "multiplayer is not in this build");
  return -1;
}
void standin_net_status_line(char* out, std::size_t capacity) { copy_message(out, capacity, "Offline"); }

void standin_cheats_load(const char*) {}
int standin_widescreen_enabled() { return 0; }
void standin_mods_install() {}

int standin_ctrl_register(const char* script, int, const char*) {
  if (script && *script) {
    std::fprintf(stderr, "input script: %s not run (no controller front end in this build)\n", script);
  }
  return 0;
}

void standin_window_set_close_handler(void (*)()) {}
void standin_window_configure(bool, int, int, const char*) {}
int standin_window_start(int) { return -1; }
bool standin_window_closed() { return false; }
int standin_gamepad_init() { return -1; }
