// The stored equipment sets of the game state as the lobby's equipment screens use them: the check
// of a set against its main piece's class, putting a set on, stepping a set cursor to the next
// stored set, and whether a piece may go into a set. No state of their own; main thread only,
// while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 NONE = 0xFFFF, SLOTS = 5, SETS = 20, COLOUR_SIZE = 4, MAIN_SLOT = 5;
constexpr u32 MAIN_KIND = 5, MAIN_KIND_MASK = 0x04, OTHER_MAIN_MASK = 0x08;

u32 state() { return psp_load_u32(GAME_STATE_PTR); }
u32 table_entry(u32 index) {
  return kit::add(state() + GAME_STATE_EQUIP_BOX, kit::mul(EQUIP_ENTRY_SIZE, index & 0xFFFF));
}
// The class mask of a set: its main piece's kind picks the usage bit a slot piece needs. A set
// without a main piece has no kind to read and takes the mask of the other main kind.
u32 class_mask(u32 set) {
  const u32 main = psp_load_u16(set + EQUIP_SET_WEAPON);
  if (main == NONE) return OTHER_MAIN_MASK;
  return psp_load_u8(table_entry(main) + EQUIP_ENTRY_KIND) == MAIN_KIND ? MAIN_KIND_MASK : OTHER_MAIN_MASK;
}
// A piece fits when its data record has a bit of the mask; an entry with no data record does not.
bool fits(u32 record, u32 mask) { return record != 0 && (psp_load_u8(record + EQUIP_PIECE_RECORD_FIT) & mask) != 0; }
u32 slot_half(u32 set, u32 i) { return set + EQUIP_SET_ARMOUR + 2 * i; }
u32 worn_copy(u32 i) { return kit::add(state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE, kit::mul(EQUIP_ENTRY_SIZE, i)); }

}  // namespace

// 0x09aec000 equip_set_validate: a1 the set to receive the checked copy (0: none), a2 the set to
// check; v0 1 when every slot piece fits the main piece's class. A 64-byte frame: the local copy
// +0, s0 (a1) +32, s1 (a2) +36, s2 (the class mask) +40, s3 (the result) +44, s4 (the slot or the
// byte) +48, ra +52.
constexpr kit::frame_layout FRAME_OF_EQUIP_SET_VALIDATE{
    64, {{R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_S4, 48}, {R_RA, 52}}};
KIT_ENTRIES(equip_set_validate, inner(0x09aec050), inner(0x09aec074), inner(0x09aec094), inner(0x09aec0cc),
            inner(0x09aec148), inner(0x09aec16c), inner(0x09aec190));
KIT_BODY(equip_set_validate) {
  KIT_BEGIN(equip_set_validate);
  KIT_FRAME_OPEN(FRAME_OF_EQUIP_SET_VALIDATE);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  if (reg(R_S0) == 0) goto mask;
  for (u32 k = 0; k < 6; ++k) psp_store_u16(reg(R_SP) + 2 * k, psp_load_u16(reg(R_S1) + 2 * k));
  reg(R_S4) = 0;
  KIT_LABEL(0x09aec050);  // the extra bytes, one at a time
  while (reg(R_S4) < SLOTS * COLOUR_SIZE) {
    psp_store_u8(reg(R_SP) + EQUIP_SET_COLOURS + reg(R_S4), psp_load_u8(reg(R_S1) + EQUIP_SET_COLOURS + reg(R_S4)));
    reg(R_S4) = kit::add(reg(R_S4), 1);
  }
mask:
  KIT_LABEL(0x09aec074);  // the class mask
  reg(R_S2) = class_mask(reg(R_S1));
  KIT_LABEL(0x09aec094);  // the slots
  reg(R_S3) = 1;
  reg(R_S4) = 0;
slot:
  KIT_LABEL(0x09aec0cc);
  if (reg(R_S4) >= SLOTS) goto write;
  if (psp_load_u16(slot_half(reg(R_S1), reg(R_S4))) == NONE) goto next;
  KIT_CALL_NOADDR_WITH(1, eboot::equip_entry_record, psp_load_u32(EQUIPMENT_DATA_PTR),
                       table_entry(psp_load_u16(slot_half(reg(R_S1), reg(R_S4)))));
  if (!fits(reg(R_V0), reg(R_S2))) {
    psp_store_u16(slot_half(reg(R_SP), reg(R_S4)), NONE);
    reg(R_S3) = 0;
  }
next:
  KIT_LABEL(0x09aec148);
  reg(R_S4) = kit::add(reg(R_S4), 1);
  goto slot;
write:
  KIT_LABEL(0x09aec16c);  // the copy goes out whole
  if (reg(R_S0) != 0) {
    for (u32 k = 0; k < 6; ++k) psp_store_u16(reg(R_S0) + 2 * k, psp_load_u16(reg(R_SP) + 2 * k));
    for (u32 b = 0; b < SLOTS * COLOUR_SIZE; ++b)
      psp_store_u8(reg(R_S0) + EQUIP_SET_COLOURS + b, psp_load_u8(reg(R_SP) + EQUIP_SET_COLOURS + b));
  }
  KIT_LABEL(0x09aec190);
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aec1b8 equip_set_apply: a0 handed on to equip_slot_clear, a1 the set to put on. The slot
// loop's head is the entry 0x09aec210. A 16-byte frame: s0 (a0) +0, s1 (the set) +4, s2 (the slot)
// +8, ra +12.
constexpr kit::frame_layout FRAME_OF_EQUIP_SET_APPLY{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(equip_set_apply, inner(0x09aec210));
KIT_BODY(equip_set_apply) {
  KIT_BEGIN(equip_set_apply);
  KIT_FRAME_OPEN(FRAME_OF_EQUIP_SET_APPLY);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u16(reg(R_S1) + EQUIP_SET_WEAPON) != NONE) {
    reg(R_A0) = state();
    reg(R_A1) = psp_load_u16(reg(R_S1) + EQUIP_SET_WEAPON);
    KIT_CALL_NOADDR(1, eboot::equip_slot_assign);
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MAIN_SLOT;
    KIT_CALL_NOADDR(2, armour_in_use_clear);
  }
  reg(R_S2) = 0;
  KIT_LABEL(0x09aec210);  // slot i
  while (reg(R_S2) < SLOTS) {
    if (psp_load_u16(slot_half(reg(R_S1), reg(R_S2))) == NONE) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(3, armour_in_use_clear);
      reg(R_A0) = worn_copy(reg(R_S2));
      reg(R_A1) = 0;
      reg(R_A2) = EQUIP_ENTRY_SIZE;
      KIT_CALL_NOADDR(4, eboot::memset);
    } else {
      reg(R_A0) = state();
      reg(R_A1) = psp_load_u16(slot_half(reg(R_S1), reg(R_S2)));
      KIT_CALL_NOADDR(5, eboot::equip_slot_assign);
      const u32 from = table_entry(psp_load_u16(slot_half(reg(R_S1), reg(R_S2)))), to = worn_copy(reg(R_S2));
      psp_store_u8(to + EQUIP_ENTRY_IN_USE, psp_load_u8(from + EQUIP_ENTRY_IN_USE));
      psp_store_u8(to + EQUIP_ENTRY_KIND, psp_load_u8(from + EQUIP_ENTRY_KIND));
      psp_store_u16(to + EQUIP_ENTRY_ID, psp_load_u16(from + EQUIP_ENTRY_ID));
      psp_store_u16(to + EQUIP_ENTRY_VALUE, psp_load_u16(from + EQUIP_ENTRY_VALUE));
      for (u32 k = 0; k < EQUIP_ENTRY_SLOT_COUNT; ++k)
        psp_store_u16(to + EQUIP_ENTRY_SLOTS + 2 * k, psp_load_u16(from + EQUIP_ENTRY_SLOTS + 2 * k));
    }
    {
      const u32 extra = reg(R_S1) + EQUIP_SET_COLOURS + COLOUR_SIZE * reg(R_S2);
      const u32 worn = kit::add(state() + GAME_STATE_LOCAL_COLOURS, kit::mul(COLOUR_SIZE, reg(R_S2)));
      for (u32 c = 0; c < COLOUR_SIZE; ++c) psp_store_u8(worn + c, psp_load_u8(extra + c));
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aec338 equip_set_cursor_step: a1 the set cursor byte, a2 the signed direction (above 0
// forward); v0 1 when the cursor names a stored set. A leaf: the forward loop 0x09aec34c, the
// backward search 0x09aec3a0 / 0x09aec3a4 and the return 0x09aec3f8 are entries of its own; the
// step count lives in t0.
KIT_ENTRIES(equip_set_cursor_step, inner(0x09aec34c), inner(0x09aec3a0), inner(0x09aec3a4), inner(0x09aec3f8));
KIT_BODY(equip_set_cursor_step) {
  KIT_BEGIN(equip_set_cursor_step);
  reg(R_T0) = 0;
  if (kit::as_signed(reg(R_A2)) <= 0) goto backward;
  KIT_LABEL(0x09aec34c);  // forward
  while (reg(R_T0) < SETS) {
    {
      const u32 next = kit::add(psp_load_u8(reg(R_A1)), 1);
      psp_store_u8(reg(R_A1), next >= SETS ? 0 : next);
    }
    if (psp_load_u16(kit::add(state() + GAME_STATE_EQUIP_SETS, kit::mul(EQUIP_SET_SIZE, psp_load_u8(reg(R_A1))))) != NONE)
      goto found;
    reg(R_T0) = kit::add(reg(R_T0), 1);
  }
  reg(R_V0) = 0;
  goto leave;
backward:
  KIT_LABEL(0x09aec3a0);
  reg(R_V0) = 0;
  KIT_LABEL(0x09aec3a4);  // backward
  while (reg(R_T0) < SETS) {
    {
      const u32 cursor = psp_load_u8(reg(R_A1));
      psp_store_u8(reg(R_A1), cursor > 0 ? kit::sub(cursor, 1) : SETS - 1);
    }
    if (psp_load_u16(kit::add(state() + GAME_STATE_EQUIP_SETS, kit::mul(EQUIP_SET_SIZE, psp_load_u8(reg(R_A1))))) != NONE)
      goto found;
    reg(R_T0) = kit::add(reg(R_T0), 1);
  }
  reg(R_V0) = 0;
  goto leave;
found:
  reg(R_V0) = 1;
leave:
  KIT_LABEL(0x09aec3f8);
  KIT_RETURN();
  KIT_END();
}

// 0x09aec400 equip_piece_fits_set: a1 the set, a2 the table index of the candidate; v0 1 when it
// may go into the set: a main piece unless it is the set's own, a slot piece by the set's class.
// A 16-byte frame: s0 (the set) +0, s1 (the candidate) +4, ra +8.
constexpr kit::frame_layout EQUIP_PIECE_FITS_SET_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_BODY(equip_piece_fits_set) {
  KIT_ENTER(equip_piece_fits_set);
  KIT_FRAME_OPEN(EQUIP_PIECE_FITS_SET_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2) & 0xFFFF;
  if (psp_load_u8(table_entry(reg(R_S1)) + EQUIP_ENTRY_KIND) >= MAIN_KIND) {
    reg(R_V0) = reg(R_S1) != psp_load_u16(reg(R_S0) + EQUIP_SET_WEAPON) ? 1 : 0;
  } else {
    KIT_CALL_NOADDR_WITH(1, eboot::equip_entry_record, psp_load_u32(EQUIPMENT_DATA_PTR), table_entry(reg(R_S1)));
    reg(R_V0) = fits(reg(R_V0), class_mask(reg(R_S0))) ? 1 : 0;
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
