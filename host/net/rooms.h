// Rooms: create (on this device's own hub, or on the internet hub), join by code, leave, the
// room list, the status line and result texts; and this device's multiplayer settings with the
// file that keeps them, net.cfg in the root folder. Create, join and leave must not overlap (the
// window runs one at a time); the settings are written only by net_config_load, at start-up.
#pragma once

#include <cstddef>

#include "host/core/types.h"
#include "host/net/hub.h"

// One found room as the Join Server list shows it (60 bytes).
struct room_list_item {
  char code[8];    // text, terminated
  char name[32];   // text, terminated
  u32 members;
  u32 passcode;    // 1: joining needs a passcode
  u32 internet;    // 1: at the internet hub, 0: on this network
  u32 frame_rate;  // 0: not known
  s32 ping_ms;     // -1: not known
};
static_assert(sizeof(room_list_item) == 60);

constexpr int ROOM_FETCH_MAX = 64;  // records gathered before merging
constexpr int ROOM_LAN_LIST_MS = 900;
constexpr int ROOM_INTERNET_LIST_MS = 3000;
constexpr int ROOM_LAN_FIND_MS = 1500;
// How long a join waits for the end of the hub's welcome (the room's members, then its rate).
constexpr int ROOM_WELCOME_MS = 1000;
constexpr u16 NET_DEFAULT_RELAY_PORT = 27313;
// No public hub is built in: rooms over the internet need relay= in net.cfg or --relay.
constexpr const char* NET_DEFAULT_RELAY = "";

// Reads "<root>/net.cfg" (written anew when missing or its MAC is bad), chooses the frame rate,
// then applies the non-empty overrides for this run only (never written back).
void net_config_load(const char* root, const char* nick, const char* mac, const char* relay);
// Writes net.cfg anew from the settings; false, and said, when it cannot be written (the old
// file then stays as it was).
bool net_config_write();

int net_create_room(const char* passcode, int internet, char* message, std::size_t capacity);
int net_join_room(const char* code, const char* passcode, char* message, std::size_t capacity);
void net_leave_room();
int room_list_fetch(room_list_item* items, int capacity);
void net_status_line(char* out, std::size_t capacity);

int passcode_valid(const char* text);
int net_relay_configured();
void net_room_code(char* out);
void net_local_mac(u8* out);
const char* net_nickname();
int net_parse_mac(const char* text, u8* out);
const char* room_result_text(int code);
// The same for an opening: the hub answers one with results 1 and 2 in their other sense (no
// room free; the address holds the rooms it may open).
const char* room_open_result_text(int code);
void net_stop_local_hub();
// The four characters of a join code ("sk4k7q", "SK-4K7Q", "4k7q"): 0 and "SK-XXXX" in `full`
// (8 bytes), or -1 when the text does not give four.
int room_code_normalise(const char* text, char* full);

// The relay host and port in force, and the text read from net.cfg (tests, status).
const char* net_relay_host();
u16 net_relay_port();
// Where this device's own hub listens (port 27313 unless taken, every address); tests bind it
// to loopback and let the system choose.
void net_set_local_hub(u16 port, const hub_settings& settings);
