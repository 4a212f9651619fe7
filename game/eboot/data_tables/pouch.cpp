// The item pouch in GameState: the slot address every piece of item code uses, the count of an
// item and the two room queries. Searches cover slots 0 to 23; slot 24 is only addressed.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

u32 carry_limit(u32 id) { return psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * id + ITEM_DATA_TABLE_STACK_LIMIT); }

}  // namespace

// 0x08856884 pouch_slot_ptr: a0 GameState, a1 slot; v0 = the slot's address (slot 0 for 25
// and above, and for a negative slot number, which no caller passes: it would lie outside the
// pouch).
KIT_BODY(pouch_slot_ptr) {
  KIT_ENTER(pouch_slot_ptr);
  const u32 slot = reg(R_A1) < POUCH_SLOTS ? reg(R_A1) : 0;
  reg(R_V0) = kit::add(reg(R_A0) + GAME_STATE_POUCH, kit::mul(4, slot));
  KIT_RETURN();
}

// 0x088568ac pouch_count_item: a0 GameState, a1 item; v0 = the count of the first slot holding
// it, 0 when none. Frame: s0 +0, s1 +4, s2 +8, ra +12; the slot test (0x088568d0) has s0 the
// item, s1 the slot, s2 and a0 the GameState.
KIT_ENTRIES(pouch_count_item, inner(0x088568d0));
KIT_BODY(pouch_count_item) {
  KIT_BEGIN(pouch_count_item);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = 0;
  reg(R_S2) = reg(R_A0);
  KIT_LABEL(0x088568d0);
  for (;;) {
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) == reg(R_S0)) {
      reg(R_V0) = kit::sext16(psp_load_u16(reg(R_V0) + 2));
      break;
    }
    reg(R_S1) += 1;
    reg(R_A0) = reg(R_S2);
    if (reg(R_S1) >= POUCH_LIVE_SLOTS) {
      reg(R_V0) = 0;
      break;
    }
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x08856920 pouch_stack_room: a0 GameState, a1 item; v0 = the room left in the first slot
// holding it (its carry limit less its count, unclamped; 255 for an item without a count), or
// the carry limit when no slot holds it. Frame: s0 +0 .. s3 +12, ra +16; the loop (0x0885694c)
// has s0 the slot, s1 the GameState, s2 the item, s3 a1.
KIT_ENTRIES(pouch_stack_room, inner(0x0885694c));
KIT_BODY(pouch_stack_room) {
  KIT_BEGIN(pouch_stack_room);
  kit::frame_open(32);
  kit::save(R_RA, 16);
  for (u32 i = 0; i < 4; ++i) kit::save(R_S0 + i, 4 * i);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 0;
  KIT_LABEL(0x0885694c);
  for (; reg(R_S0) < POUCH_LIVE_SLOTS; reg(R_S0) += 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) != reg(R_S2)) continue;
    reg(R_V0) = carry_limit(reg(R_S2)) == ITEM_DATA_TABLE_SINGLE_PIECE
                    ? ITEM_DATA_TABLE_SINGLE_PIECE
                    : kit::sub(carry_limit(reg(R_S2)), kit::sext16(psp_load_u16(reg(R_V0) + 2)));
    goto done;
  }
  reg(R_V0) = carry_limit(reg(R_S2));
done:
  for (u32 i = 0; i < 4; ++i) kit::restore(R_S0 + i, 4 * i);
  kit::restore(R_RA, 16);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x088569f8 pouch_add_room: a0 GameState, a1 item; v0 = the room in the first slot holding it
// (16-bit; 255 for an item without a count), else its carry limit when a slot of the game's own
// pouch is empty, else -1. Frame: s0 +0 .. s5 +20, ra +24; the loop (0x08856a30) has s0 the
// item, s1 the slot, s2 the empty slots, s3 0, s4 a1, s5 the GameState.
KIT_ENTRIES(pouch_add_room, inner(0x08856a30));
KIT_BODY(pouch_add_room) {
  KIT_BEGIN(pouch_add_room);
  kit::frame_open(32);
  kit::save(R_RA, 24);
  for (u32 i = 0; i < 6; ++i) kit::save(R_S0 + i, 4 * i);
  reg(R_S4) = reg(R_A1);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S5) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  KIT_LABEL(0x08856a30);
  for (; reg(R_S1) < POUCH_LIVE_SLOTS; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) == reg(R_S0)) {
      reg(R_V0) = carry_limit(reg(R_S0)) == ITEM_DATA_TABLE_SINGLE_PIECE
                      ? ITEM_DATA_TABLE_SINGLE_PIECE
                      : kit::sext16(kit::sub(carry_limit(reg(R_S0)), kit::sext16(psp_load_u16(reg(R_V0) + 2))));
      goto done;
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) == 0) reg(R_S2) = kit::sext16(reg(R_S2) + 1);
  }
  reg(R_V0) = reg(R_S2) != 0 ? carry_limit(reg(R_S0)) : 0xFFFFFFFF;
done:
  for (u32 i = 0; i < 6; ++i) kit::restore(R_S0 + i, 4 * i);
  kit::restore(R_RA, 24);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
