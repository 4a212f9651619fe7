// Stand-ins for the services start-up calls whose own subsystems are not built yet. Each does
// exactly what start-up needs of it and nothing it would only pretend to do; each is replaced by
// its subsystem's real interface when that lands (grep for standin_ to find the calls).
#pragma once

#include <cstddef>

#include "host/core/types.h"

struct room_list_entry;

// MPEG, ad hoc network: nothing is registered, so the game's calls to them count as
// unimplemented firmware in the report.
void standin_mpeg_register();
void standin_adhoc_register();
// Multiplayer settings and rooms: no settings are read; a room cannot be made or joined.
void standin_net_config_load(const char* root, const char* nick, const char* mac, const char* relay);
int standin_net_relay_configured();
int standin_net_create_room(const char* passcode, int internet, char* message, std::size_t capacity);
int standin_net_join_room(const char* code, const char* passcode, char* message, std::size_t capacity);
// No rooms are listed; outside a room the code is empty.
int standin_net_room_list(room_list_entry* entries, int capacity);
void standin_net_room_code(char* out);
void standin_net_status_line(char* out, std::size_t capacity);
// Cheats, widescreen and built-in mods: none.
void standin_cheats_load(const char* root);
int standin_widescreen_enabled();
void standin_mods_install();
// Achievements: not built.
void standin_achievements_start(const char* iso_path, const char* badge_cache);
