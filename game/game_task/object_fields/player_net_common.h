// What the player network messages share: the NetPlayState record, the message header, the
// frames of the send and receive routines and the bit-field writes the builders use.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_link.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {

// A message: {u8 total length, u8 header argument, u8 kind, u8 sender number}, then the payload.
constexpr u32 NET_MESSAGE_KIND = 2;
constexpr u32 NET_KIND_COUNT = 16;

// The send frame (80 bytes): s0 to s5 at +4 to +24, ra at +28, the message at +32. The builders
// run in it with s4 = the player, s3 = the kind, s2 = the options, s1 = the record argument,
// s0 = the header argument and a2 = the player's index; s5 takes the payload size.
constexpr u32 NET_SEND_FRAME = 80;
constexpr u32 NET_SEND_MESSAGE = 32;
// The receive frame (64 bytes): s0 to s4 at +8 to +24, ra at +28, the sender number at +62 and
// the kind at +63. The receivers run in it with s1 = the character, s0 = the message and s4 =
// the sender's slot.
constexpr u32 NET_RECEIVE_FRAME = 64;
constexpr u32 NET_RECEIVE_SENDER = 62;
constexpr u32 NET_RECEIVE_KIND = 63;

// Bit-field writes that keep the other bits of the byte, halfword or word.
inline void net_bits8(u32 address, u32 shift, u32 mask, u32 value) {
  psp_store_u8(address, (psp_load_u8(address) & ~(mask << shift)) | ((value & mask) << shift));
}
inline void net_bits16(u32 address, u32 shift, u32 mask, u32 value) {
  psp_store_u16(address, (psp_load_u16(address) & ~(mask << shift)) | ((value & mask) << shift));
}
inline void net_bits32(u32 address, u32 shift, u32 mask, u32 value) {
  psp_store_u32(address, (psp_load_u32(address) & ~(mask << shift)) | ((value & mask) << shift));
}
inline void net_copy3(u32 to, u32 from) {
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}
inline u32 net_play_state() { return psp_load_u32(NET_OBJECT_PTR); }

}  // namespace game::game_task
