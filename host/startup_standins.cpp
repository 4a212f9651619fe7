#include "host/startup_standins.h"

#include <cstdio>

#include "host/shell/room_service.h"

namespace {

void copy_message(char* out, std::size_t capacity, const char* text) {
  if (out && capacity) std::snprintf(out, capacity, "%s", text);
}

}  // namespace

void standin_mpeg_register() {}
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
int standin_net_room_list(room_list_entry*, int) { return 0; }
void standin_net_room_code(char* out) {
  if (out) out[0] = 0;
}
void standin_net_status_line(char* out, std::size_t capacity) { copy_message(out, capacity, "Offline"); }

void standin_cheats_load(const char*) {}
int standin_widescreen_enabled() { return 0; }
void standin_mods_install() {}

void standin_achievements_start(const char*, const char*) {}
