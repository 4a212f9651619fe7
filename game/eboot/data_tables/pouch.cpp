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
constexpr kit::frame_layout POUCH_COUNT_ITEM_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(pouch_count_item, inner(0x088568d0));
KIT_BODY(pouch_count_item) {
  KIT_BEGIN(pouch_count_item);
  KIT_FRAME_OPEN(POUCH_COUNT_ITEM_FRAME);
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
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08856920 pouch_stack_room: a0 GameState, a1 item; v0 = the room left in the first slot
// holding it (its carry limit less its count, unclamped; 255 for an item without a count), or
// the carry limit when no slot holds it. Frame: s0 +0 .. s3 +12, ra +16; the loop (0x0885694c)
// has s0 the slot, s1 the GameState, s2 the item, s3 a1.
constexpr kit::frame_layout POUCH_STACK_ROOM_FRAME{32, {{R_RA, 16}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}}};
KIT_ENTRIES(pouch_stack_room, inner(0x0885694c));
KIT_BODY(pouch_stack_room) {
  KIT_BEGIN(pouch_stack_room);
  KIT_FRAME_OPEN(POUCH_STACK_ROOM_FRAME);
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
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088569f8 pouch_add_room: a0 GameState, a1 item; v0 = the room in the first slot holding it
// (16-bit; 255 for an item without a count), else its carry limit when a slot of the game's own
// pouch is empty, else -1. Frame: s0 +0 .. s5 +20, ra +24; the loop (0x08856a30) has s0 the
// item, s1 the slot, s2 the empty slots, s3 0, s4 a1, s5 the GameState.
constexpr kit::frame_layout POUCH_ADD_ROOM_FRAME{
    32, {{R_RA, 24}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}}};
KIT_ENTRIES(pouch_add_room, inner(0x08856a30));
KIT_BODY(pouch_add_room) {
  KIT_BEGIN(pouch_add_room);
  KIT_FRAME_OPEN(POUCH_ADD_ROOM_FRAME);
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
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
