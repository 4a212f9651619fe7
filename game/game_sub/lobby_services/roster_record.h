// The lobby roster's member records in GameState and the one record copy that moves a member,
// visitor or offer record from one place to another. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"

namespace game::game_sub {

// Member records 0..4 of the roster block.
constexpr u32 ROSTER_MEMBERS = GAME_STATE_ROSTER_MEMBERS;
// Visitor records 0..12 of the roster block.
constexpr u32 ROSTER_VISITORS = 13;

// The GameState record, read anew on every use.
inline u32 roster_game_state() { return psp_load_u32(GAME_STATE_PTR); }

// Guest address of member record I.
inline u32 roster_member(u32 i) {
  return kit::add(kit::add(roster_game_state(), GAME_STATE_ROSTER_RECORDS), kit::mul(i, ROSTER_RECORD_SIZE));
}

// Guest address of visitor record I.
inline u32 roster_visitor(u32 i) {
  return kit::add(kit::add(roster_game_state(), GAME_STATE_SAVED_RECORDS), kit::mul(i, ROSTER_RECORD_SIZE));
}

// Copies the fields of the roster record at SRC before its name over the one at DST with the
// record's widths; the bytes that belong to no field (+23, +45..+47) keep the destination's
// values.
inline void roster_record_copy_fields(u32 dst, u32 src) {
  for (u32 o = ROSTER_RECORD_STATE; o < ROSTER_RECORD_POINTS; ++o) psp_store_u8(dst + o, psp_load_u8(src + o));
  psp_store_u16(dst + ROSTER_RECORD_POINTS, psp_load_u16(src + ROSTER_RECORD_POINTS));
  for (u32 o = ROSTER_RECORD_CATEGORY; o < ROSTER_RECORD_DRAWN_ID; ++o) psp_store_u8(dst + o, psp_load_u8(src + o));
  psp_store_u16(dst + ROSTER_RECORD_DRAWN_ID, psp_load_u16(src + ROSTER_RECORD_DRAWN_ID));
  psp_store_u16(dst + ROSTER_RECORD_ENTRY_FIRST, psp_load_u16(src + ROSTER_RECORD_ENTRY_FIRST));
  psp_store_u16(dst + ROSTER_RECORD_ENTRY_SECOND, psp_load_u16(src + ROSTER_RECORD_ENTRY_SECOND));
  psp_store_u8(dst + ROSTER_RECORD_VISITOR_LEVEL, psp_load_u8(src + ROSTER_RECORD_VISITOR_LEVEL));
  psp_store_u32(dst + ROSTER_RECORD_LEVEL_VALUE_A, psp_load_u32(src + ROSTER_RECORD_LEVEL_VALUE_A));
  psp_store_u32(dst + ROSTER_RECORD_LEVEL_VALUE_B, psp_load_u32(src + ROSTER_RECORD_LEVEL_VALUE_B));
  psp_store_u16(dst + ROSTER_RECORD_VALUE_32, psp_load_u16(src + ROSTER_RECORD_VALUE_32));
  psp_store_u16(dst + ROSTER_RECORD_EXCHANGE_COUNTER, psp_load_u16(src + ROSTER_RECORD_EXCHANGE_COUNTER));
  psp_store_u8(dst + ROSTER_RECORD_EXCHANGE_VALUES, psp_load_u8(src + ROSTER_RECORD_EXCHANGE_VALUES));
  psp_store_u8(dst + ROSTER_RECORD_EXCHANGE_VALUES + 1, psp_load_u8(src + ROSTER_RECORD_EXCHANGE_VALUES + 1));
  psp_store_u16(dst + ROSTER_RECORD_GROWTH, psp_load_u16(src + ROSTER_RECORD_GROWTH));
  psp_store_u8(dst + ROSTER_RECORD_LEVEL_BYTES, psp_load_u8(src + ROSTER_RECORD_LEVEL_BYTES));
  psp_store_u8(dst + ROSTER_RECORD_LEVEL_BYTES + 1, psp_load_u8(src + ROSTER_RECORD_LEVEL_BYTES + 1));
  psp_store_u16(dst + ROSTER_RECORD_GROWTH_VALUE, psp_load_u16(src + ROSTER_RECORD_GROWTH_VALUE));
  psp_store_u8(dst + ROSTER_RECORD_VALUE_44, psp_load_u8(src + ROSTER_RECORD_VALUE_44));
  // The points word and the two 64-bit sets, the sets moved as float words.
  for (u32 o = ROSTER_RECORD_VISITOR_POINTS; o < ROSTER_RECORD_ORDER_ITEMS; o += 4) psp_store_u32(dst + o, psp_load_u32(src + o));
  // The order slots, countdowns and values.
  for (u32 o = ROSTER_RECORD_ORDER_ITEMS; o < ROSTER_RECORD_NAME; ++o) psp_store_u8(dst + o, psp_load_u8(src + o));
}

// Copies bytes FROM .. TO - 1 of the record at SRC over the record at DST.
inline void roster_record_copy_bytes(u32 dst, u32 src, u32 from, u32 to) {
  for (u32 o = from; o < to; ++o) psp_store_u8(dst + o, psp_load_u8(src + o));
}

// Copies the whole roster record at SRC over the one at DST: its fields, name and identity.
inline void roster_record_copy(u32 dst, u32 src) {
  roster_record_copy_fields(dst, src);
  roster_record_copy_bytes(dst, src, ROSTER_RECORD_NAME, ROSTER_RECORD_SIZE);
}

}  // namespace game::game_sub
