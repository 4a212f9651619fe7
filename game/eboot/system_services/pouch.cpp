// The saved pouch list of GameState (24 slots {u16 item, s16 count}): add with the item's stack
// limit, count, room, slot clear; the obtained-item mark; and the fixed set of item ids.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/item_stack.h"

namespace game::eboot {
namespace {

constexpr u32 SLOTS = 24;

constexpr u32 ADD_NEW = 0;
constexpr u32 ADD_CHANGED = 1;
constexpr u32 ADD_CUT = 2;
constexpr u32 ADD_AT_LIMIT = 3;
constexpr u32 ADD_EMPTIED = 4;
constexpr u32 ADD_REFUSED = 5;

u32 slot_address(u32 i) { return game_state() + GAME_STATE_SAVED_POUCH + ITEM_STACK_SIZE * i; }
u32 stack_limit(u32 item) {
  return psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + ITEM_DATA_TABLE_STACK_LIMIT);
}

}  // namespace

// 0x0885aca0 item_obtained_mark: a1 = item id; a tail jump into the item code's bit set.
KIT_BODY(item_obtained_mark) {
  KIT_ENTER(item_obtained_mark);
  KIT_TAIL(item_obtained_bit_set);
}

// 0x0885aca8 saved_pouch_add: a1 = item id, a2 = amount (signed); v0 = result code. 32-byte
// frame: ra +24, s5..s0 at +20..+0. s0 the item id, s1 the amount, s2 the limit, s3 the slot
// index, s5 the result; 0x0885ad34 is the new-slot search, 0x0885ada8/0x0885adb0 the update of
// a held item (set-up and search head), 0x0885aea8/0x0885aeac the common return.
constexpr kit::frame_layout SAVED_POUCH_ADD_FRAME{
    32, {{R_RA, 24}, {R_S5, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(saved_pouch_add, inner(0x0885ad34), inner(0x0885ada8), inner(0x0885adb0), inner(0x0885aea8),
            inner(0x0885aeac));
KIT_BODY(saved_pouch_add) {
  KIT_BEGIN(saved_pouch_add);
  KIT_FRAME_OPEN(SAVED_POUCH_ADD_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = stack_limit(reg(R_S0));
  if (reg(R_S2) == ITEM_DATA_TABLE_SINGLE_PIECE) reg(R_S1) = ITEM_DATA_TABLE_SINGLE_PIECE;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, saved_pouch_count);
  if (reg(R_V0) != 0) goto held;
  reg(R_S3) = 0;
  KIT_LABEL(0x0885ad34);  // the first empty slot, taken only for a positive amount
  while (reg(R_S3) < SLOTS && psp_load_u16(slot_address(reg(R_S3))) != 0) reg(R_S3) += 1;
  if (reg(R_S3) >= SLOTS || !kit::slt(0, reg(R_S1))) {
    reg(R_S5) = ADD_REFUSED;
    goto done;
  }
  psp_store_u16(slot_address(reg(R_S3)), static_cast<u16>(reg(R_S0)));
  psp_store_u16(slot_address(reg(R_S3)) + ITEM_STACK_COUNT,
                static_cast<u16>(kit::slt(reg(R_S1), reg(R_S2)) ? reg(R_S1) : reg(R_S2)));
  reg(R_S5) = ADD_NEW;
  goto mark;

held:
  KIT_LABEL(0x0885ada8);
  reg(R_S3) = 0;
  KIT_LABEL(0x0885adb0);
  while (reg(R_S3) < SLOTS && psp_load_u16(slot_address(reg(R_S3))) != reg(R_S0)) reg(R_S3) += 1;
  {
    const u32 slot = slot_address(reg(R_S3));
    const u32 count = kit::sext16(psp_load_u16(slot + ITEM_STACK_COUNT));
    if (kit::slt(0, reg(R_S1)) && !kit::slt(count, reg(R_S2))) {
      psp_store_u16(slot + ITEM_STACK_COUNT, static_cast<u16>(reg(R_S2)));
      reg(R_S5) = ADD_AT_LIMIT;
      goto mark;
    }
    const u32 now = kit::sext16(count + reg(R_S1));
    psp_store_u16(slot + ITEM_STACK_COUNT, static_cast<u16>(now));
    if (kit::slt(0, now)) {
      if (kit::slt(reg(R_S2), now)) {
        psp_store_u16(slot + ITEM_STACK_COUNT, static_cast<u16>(reg(R_S2)));
        reg(R_S5) = ADD_CUT;
      } else {
        reg(R_S5) = ADD_CHANGED;
      }
      goto mark;
    }
  }
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(2, saved_pouch_slot_clear);
  psp_store_u16(slot_address(reg(R_S3)), 0);
  psp_store_u16(slot_address(reg(R_S3)) + ITEM_STACK_COUNT, 0);
  reg(R_S5) = ADD_EMPTIED;
  goto done;

mark:
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, item_obtained_mark);
done:
  KIT_LABEL(0x0885aea8);
  reg(R_V0) = reg(R_S5) & 0xFFFF;
  KIT_LABEL(0x0885aeac);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0885aed0 saved_pouch_count: a1 = item id; v0 = the count of its first slot, 0 when none.
// The search loop 0x0885aee8 keeps the slot index in v1.
KIT_ENTRIES(saved_pouch_count, inner(0x0885aee8));
KIT_BODY(saved_pouch_count) {
  KIT_BEGIN(saved_pouch_count);
  reg(R_V1) = 0;
  for (;;) {
    KIT_LABEL(0x0885aee8);
    if (reg(R_V1) >= SLOTS) break;
    if (psp_load_u16(slot_address(reg(R_V1))) == (reg(R_A1) & 0xFFFF)) {
      reg(R_V0) = kit::sext16(psp_load_u16(slot_address(reg(R_V1)) + ITEM_STACK_COUNT));
      KIT_RETURN();
    }
    reg(R_V1) += 1;
  }
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x0885af28 saved_pouch_room: a1 = item id; v0 = how many more the list takes (s16). The loop
// 0x0885af44 keeps the slot index in v1 and the empty slots seen in t0.
KIT_ENTRIES(saved_pouch_room, inner(0x0885af44));
KIT_BODY(saved_pouch_room) {
  KIT_BEGIN(saved_pouch_room);
  reg(R_V1) = 0;
  reg(R_T0) = 0;
  for (;;) {
    KIT_LABEL(0x0885af44);
    if (reg(R_V1) >= SLOTS) break;
    {
      const u32 item = psp_load_u16(slot_address(reg(R_V1)));
      if (item == (reg(R_A1) & 0xFFFF)) {
        const u32 limit = stack_limit(reg(R_A1) & 0xFFFF);
        reg(R_V0) = limit == ITEM_DATA_TABLE_SINGLE_PIECE
                        ? ITEM_DATA_TABLE_SINGLE_PIECE
                        : kit::sext16(limit - psp_load_u16(slot_address(reg(R_V1)) + ITEM_STACK_COUNT));
        KIT_RETURN();
      }
      if (item == 0) reg(R_T0) += 1;
    }
    reg(R_V1) += 1;
  }
  reg(R_V0) = reg(R_T0) != 0 ? stack_limit(reg(R_A1) & 0xFFFF) : 0xFFFFFFFF;
  KIT_RETURN();
  KIT_END();
}

// 0x0885aff8 saved_pouch_slot_clear: a1 = slot index (s16); v0 = 2 out of range, 0 when the
// slot was empty, 1 when it was emptied.
KIT_BODY(saved_pouch_slot_clear) {
  KIT_ENTER(saved_pouch_slot_clear);
  const u32 index = kit::sext16(reg(R_A1));
  if (index >= SLOTS) {  // unsigned: a negative index is out of range too
    reg(R_V0) = 2;
    KIT_RETURN();
  }
  const u32 slot = slot_address(index);
  psp_store_u16(slot + ITEM_STACK_COUNT, 0);
  if (psp_load_u16(slot) == 0) {
    reg(R_V0) = 0;
  } else {
    psp_store_u16(slot, 0);
    reg(R_V0) = 1;
  }
  KIT_RETURN();
}

// 0x0885b21c item_id_in_fixed_set: a1 = item id; v0 = the id (low 16 bits) when it is one of
// 874, 876-881 or 1116-1139, else -1. Leaf, no frame.
KIT_BODY(item_id_in_fixed_set) {
  KIT_ENTER(item_id_in_fixed_set);
  const u32 id = reg(R_A1) & 0xFFFF;
  const bool listed = id == 874 || (id >= 876 && id <= 881) || (id >= 1116 && id <= 1139);
  reg(R_V0) = listed ? id : 0xFFFFFFFF;
  KIT_RETURN();
}

}  // namespace game::eboot
