// Upkeep of the pouch slot bound to a character's kind-6 equipment: its category, stock,
// capacity and fill, the copy byte, and emptying a slot of the local player's pouch with the
// bound slot repaired afterwards.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/item_data_table.h"

namespace game::eboot {

using kit::reg;

namespace {

// Rederives the fields kept for a character's bound pouch slot and repairs the binding when a
// pouch slot is emptied. Arguments and answers travel in the emulated registers, a0 holding the
// character on entry, and the state lives in guest memory. The emptying routine zeroes the slot
// first and then branches on the item's kind byte. For class 3 it stores a newly selected slot and
// then runs the refresh, which reads that slot number back, so the store must come first. The
// refresh sets or clears the copy byte only for kind-10 characters.
constexpr u32 SKILL_EXTRA_CAPACITY = 170;
constexpr u32 SKILL_BOUND_COPY = 217;
constexpr u32 EQUIP_KIND_BOUND = 6;
constexpr u32 KIND_WIDE_POUCH = 10;  // searches slot 24 too
constexpr u32 ITEM_NOT_COPIED = 128;
constexpr u32 ITEM_CLASS_BOUND = 2;
constexpr u32 ITEM_CLASS_REBOUND = 3;
constexpr u32 CLEAR_REFUSED = 2;
constexpr u32 CLEAR_WAS_EMPTY = 0;
constexpr u32 CLEAR_DONE = 1;

u32 bound_slot(u32 character) { return psp_load_u16(character + PLAYER_CHARACTER_BOUND_SLOT); }

}  // namespace

// 0x088d81e4 player_bound_copy_set
KIT_BODY(player_bound_copy_set) {
  KIT_ENTER(player_bound_copy_set);
  // The slot number is 16 bits wide but the copy is one byte, so 0x0117 is kept as 0x17.
  psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_BOUND_COPY, bound_slot(reg(R_A0)));
  KIT_RETURN();
}

// 0x088d81f0 player_bound_copy_clear
KIT_BODY(player_bound_copy_clear) {
  KIT_ENTER(player_bound_copy_clear);
  psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_BOUND_COPY, NO_POUCH_SLOT);
  KIT_RETURN();
}

// 0x088d8000 player_bound_slot_refresh
// s0 the character, s1 the bound slot across the calls.
constexpr kit::frame_layout PLAYER_BOUND_SLOT_REFRESH_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
// Writes nothing at all unless the character is local, has kind-6 equipment and has a slot bound;
// the fields then keep their earlier values.
KIT_BODY(player_bound_slot_refresh) {
  KIT_BEGIN(player_bound_slot_refresh);
  KIT_FRAME_OPEN(PLAYER_BOUND_SLOT_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (!player_character_is_local(reg(R_S0))) goto done;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_EQUIP_KIND) != EQUIP_KIND_BOUND) goto done;
  reg(R_S1) = bound_slot(reg(R_S0));
  if (reg(R_S1) == NO_POUCH_SLOT) goto done;
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, pouch_slot_item_data);
  // Stored before the capacity step, which reads this byte back as its column.
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY, psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_CATEGORY));
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, pouch_slot_item_data);
  // A single-piece item gets the marker itself as stock, whatever count the slot holds.
  if (psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_STACK_LIMIT) == ITEM_DATA_TABLE_SINGLE_PIECE) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK, ITEM_DATA_TABLE_SINGLE_PIECE);
  } else {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, pouch_slot_ptr);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK, psp_load_u16(reg(R_V0) + ITEM_STACK_COUNT));
  }
  {
    const u32 id = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_EQUIP_ID);
    const u32 row = psp_load_u8(EQUIP_KIND6_TABLE + EQUIP_KIND6_RECORD_SIZE * id + EQUIP_KIND6_RECORD_CAPACITY_ROW);
    const u32 category = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY);
    // Rows are 32 bytes apart, so row 3 with category 5 reads byte 101 of the table.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CAPACITY, psp_load_u8(CAPACITY_TABLE + 32 * row + category));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SKILL_EXTRA_CAPACITY;
  KIT_CALL_NOADDR(4, player_skill_list_contains);
  // Only the low byte of the answer counts. The sum is stored as a byte, so a capacity of 255
  // becomes 0.
  if ((reg(R_V0) & 0xFF) == 1)
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CAPACITY,
                 psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CAPACITY) + 1);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL, 0);
  // Other kinds leave here with the copy byte untouched.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) != KIND_WIDE_POUCH) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SKILL_BOUND_COPY;
  KIT_CALL_NOADDR(5, player_skill_list_contains);
  if ((reg(R_V0) & 0xFF) == 1) {
    // The slot is read by address here; a number past the pouch reads slot 0, as the slot
    // pointer would, never past the pouch.
    const u32 s = reg(R_S1) < POUCH_SLOTS ? reg(R_S1) : 0;
    const u32 item = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_POUCH + 4 * s);
    if (item != 0 && item != ITEM_NOT_COPIED) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, player_bound_copy_set);
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      // Reads back the byte just written by player_bound_copy_set, so that call has to come first.
      reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_COPY);
      KIT_CALL_NOADDR(7, pouch_slot_item_data);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY, psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_CATEGORY));
      goto done;
    }
  }
  // Reached by a kind-10 character without skill 217, or whose bound slot is empty or holds item
  // 128.
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, player_bound_copy_clear);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d839c pouch_slot_clear_local
// s0 the character, s1 the slot, s2 the emptied item across the calls; v0 the answer.
constexpr kit::frame_layout POUCH_SLOT_CLEAR_LOCAL_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
// Answers 2 when refused, 0 when the slot had no item and 1 when one was removed.
KIT_BODY(pouch_slot_clear_local) {
  KIT_BEGIN(pouch_slot_clear_local);
  KIT_FRAME_OPEN(POUCH_SLOT_CLEAR_LOCAL_FRAME);
  reg(R_S0) = reg(R_A0);
  // Only 16 bits count: 0x10017 means slot 23, while 0xFFFF turns into a huge unsigned number that
  // the range check refuses.
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_V0) = CLEAR_REFUSED;
  if (!player_character_is_local(reg(R_S0))) goto done;
  // Only slots 0 to 23; a negative number is outside the pouch as well.
  if (reg(R_S1) >= POUCH_USED_SLOTS) goto done;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  // The id is saved before it is zeroed, because the class lookups below need it.
  reg(R_S2) = psp_load_u16(reg(R_V0));
  // The count goes before the empty test, so a slot with id 0 and a leftover count of 7 is zeroed
  // too.
  psp_store_u16(reg(R_V0) + 2, 0);
  if (psp_load_u16(reg(R_V0)) == 0) {
    reg(R_V0) = CLEAR_WAS_EMPTY;
    goto done;
  }
  psp_store_u16(reg(R_V0), 0);
  reg(R_V0) = CLEAR_DONE;
  if (psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * reg(R_S2) + ITEM_DATA_TABLE_KIND) == ITEM_CLASS_BOUND) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = bound_slot(reg(R_S0));
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(2, pouch_category_slot_select);
    // Only the low byte decides, so 0x1FF also means that no slot was found.
    if ((reg(R_V0) & 0xFF) == NO_POUCH_SLOT) {
      const u32 kind = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
      reg(R_V0) = CLEAR_DONE;
      if (kind == 9 || kind == KIND_WIDE_POUCH) goto done;
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT, NO_POUCH_SLOT);
    } else {
      reg(R_V0) = CLEAR_DONE;
      // With another slot bound nothing changes. Otherwise the binding stays and only stock,
      // capacity and fill are zeroed; the selected slot is not stored.
      if (bound_slot(reg(R_S0)) != reg(R_S1)) goto done;
    }
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CAPACITY, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL, 0);
    goto done;
  }
  if (psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * reg(R_S2) + ITEM_DATA_TABLE_KIND) == ITEM_CLASS_REBOUND &&
      bound_slot(reg(R_S0)) == reg(R_S1)) {
    // The refresh leaves the copy byte alone for kinds other than 10, so without this call they
    // would keep the old copy.
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, player_bound_copy_clear);
    // From slot 24 forward: first for a kind-10 character, slot 0 for the others.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 24;
    reg(R_A2) = 2;
    KIT_CALL_NOADDR(4, pouch_category_slot_select);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT, reg(R_V0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, player_bound_slot_refresh);
    // The calls above reuse v0, so the answer is set again.
    reg(R_V0) = CLEAR_DONE;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
