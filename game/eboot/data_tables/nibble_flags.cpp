// The three arrays of 4-bit flag sets in GameState (two entries to a byte) and the kind-5
// equipment extra records found by equipment id.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/data_record10.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ARRAY_OFFSETS[3] = {0x6AA38, 0x6A5EC, 0x6ABD7};  // by array number
constexpr u32 ARRAY_ENTRIES[3] = {830, 2200, 200};

// The byte of entry a2 of array a1, or 0 when the array number or the index is out of range.
u32 entry_byte(u32 array, u32 index) {
  if (array >= 3 || index >= ARRAY_ENTRIES[array]) return 0;
  return psp_load_u32(GAME_STATE_PTR) + ARRAY_OFFSETS[array] + (index >> 1);
}

}  // namespace

// 0x0885f290 state_nibble_flag_set: a1 array number, a2 entry index, a3 mask; the mask's bits
// are added to the entry.
KIT_BODY(state_nibble_flag_set) {
  KIT_ENTER(state_nibble_flag_set);
  const u32 index = reg(R_A2) & 0xFFFF;
  const u32 at = entry_byte(reg(R_A1) & 0xFF, index);
  if (at != 0) {
    const u32 bits = (index & 1) != 0 ? (reg(R_A3) << 4) & 0xFF : reg(R_A3);
    psp_store_u8(at, psp_load_u8(at) | bits);
  }
  KIT_RETURN();
}

// 0x0885f354 state_nibble_flag_test: a1 array number, a2 entry index, a3 mask; v0 1 when a bit
// of the mask is set in the entry.
KIT_BODY(state_nibble_flag_test) {
  KIT_ENTER(state_nibble_flag_test);
  const u32 index = reg(R_A2) & 0xFFFF;
  const u32 at = entry_byte(reg(R_A1) & 0xFF, index);
  u32 set = 0;
  if (at != 0) {
    const u32 bits = (index & 1) != 0 ? reg(R_A3) << 4 : reg(R_A3);
    set = (bits & psp_load_u8(at) & 0xFF) != 0 ? 1 : 0;
  }
  reg(R_V0) = set;
  KIT_RETURN();
}

// 0x0885f434 state_nibble_flags_clear_bit1: flag 2 of every entry of the three arrays is
// cleared. The loop over array 1 starts at 0x0885f5bc; a loop runs t0 = the byte address up to
// t1 = its end.
KIT_ENTRIES(state_nibble_flags_clear_bit1, inner(0x0885f5bc));
KIT_BODY(state_nibble_flags_clear_bit1) {
  KIT_BEGIN(state_nibble_flags_clear_bit1);
  reg(R_T0) = psp_load_u32(GAME_STATE_PTR) + ARRAY_OFFSETS[0];
  reg(R_T1) = reg(R_T0) + (ARRAY_ENTRIES[0] + 1) / 2;
  for (; reg(R_T0) < reg(R_T1); reg(R_T0) += 1) psp_store_u8(reg(R_T0), psp_load_u8(reg(R_T0)) & 0xDD);
  reg(R_T0) = psp_load_u32(GAME_STATE_PTR) + ARRAY_OFFSETS[1];
  reg(R_T1) = reg(R_T0) + ARRAY_ENTRIES[1] / 2;
  KIT_LABEL(0x0885f5bc);
  for (; reg(R_T0) < reg(R_T1); reg(R_T0) += 1) psp_store_u8(reg(R_T0), psp_load_u8(reg(R_T0)) & 0xDD);
  reg(R_T0) = psp_load_u32(GAME_STATE_PTR) + ARRAY_OFFSETS[2];
  reg(R_T1) = reg(R_T0) + ARRAY_ENTRIES[2] / 2;
  for (; reg(R_T0) < reg(R_T1); reg(R_T0) += 1) psp_store_u8(reg(R_T0), psp_load_u8(reg(R_T0)) & 0xDD);
  KIT_RETURN();
  KIT_END();
}

namespace {

}  // namespace

// 0x0885f7d4 data_record10_find: a1 EquipSlotRecord; v0 the index of the first extra record
// keyed by its kind-5 id, -1 when none is or the record is not kind 5.
KIT_BODY(data_record10_find) {
  KIT_ENTER(data_record10_find);
  u32 found = 0xFFFFFFFF;
  if (psp_load_u8(reg(R_A1) + EQUIP_ENTRY_KIND) == 5) {
    const u32 id = psp_load_u16(reg(R_A1) + EQUIP_ENTRY_ID);
    for (u32 i = 0;; ++i) {
      const u32 key = psp_load_u16(DATA_RECORD10 + DATA_RECORD10_SIZE * i + DATA_RECORD10_KEY);
      if (key == DATA_RECORD10_END) break;
      if (key == id) {
        found = i;
        break;
      }
    }
  }
  reg(R_V0) = found;
  KIT_RETURN();
}

// 0x0885f82c data_record10_get: a1 index; v0 the extra record's address.
KIT_BODY(data_record10_get) {
  KIT_ENTER(data_record10_get);
  reg(R_V0) = kit::add(DATA_RECORD10, kit::mul(DATA_RECORD10_SIZE, reg(R_A1)));
  KIT_RETURN();
}

}  // namespace game::eboot
