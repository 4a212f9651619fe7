// The lobby's network link as the lobby screens read it: the NetSession with its member
// records, the player address table and the own address, and the sprites the member marks are
// drawn from.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/eboot/session_member.h"

// Four-byte {red, green, blue, unused} colours of the member marks, by colour index.
constexpr u32 SPRITE_MEMBER_MARK = 139;       // blinks in member state 4
constexpr u32 SPRITE_MEMBER_MARK_WIDE = 140;
constexpr u32 MEMBER_MARK_BLINK = 0x10;       // of the frame counter: 16 frames on, 16 off

// SessionMember i of the member list: the index's low byte picks it.
inline u32 netlink_member(u32 object, u32 index) {
  return object + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * (index & 0xFF);
}
