// The window's one seam to the multiplayer rooms: what the Create Server and Join Server dialogs
// ask of the relay. Start-up connects it before the window starts; until then every call reads
// as "no relay, no rooms, cannot create or join". The calls run on the dialogs' worker threads.
#pragma once

#include <cstddef>

#include "host/core/types.h"
#include "host/net/rooms.h"  // room_list_item, one room as the relay lists it

struct room_service {
  int (*relay_configured)();  // 1 when an internet relay is set
  // 0, or -1 with the reason in `message`.
  int (*create_room)(const char* passcode, int internet, char* message, std::size_t capacity);
  int (*join_room)(const char* code, const char* passcode, char* message, std::size_t capacity);
  // Fills at most `capacity` entries; answers how many.
  int (*list_rooms)(room_list_item* entries, int capacity);
  // The current room's code (empty outside a room); `out` holds 8 bytes.
  void (*room_code)(char* out);
};
void window_set_room_service(const room_service& service);
