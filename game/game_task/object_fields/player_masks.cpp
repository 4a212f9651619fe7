// The player character's state queries and the two masks rebuilt each frame: the 16-bit
// condition mask that the condition update and other readers test bit by bit, and the effect
// mask that the main executable's effect test reads. The menu asks player_action_locked before
// it takes a selection. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

bool byte_true(u32 v0) { return (v0 & 0xFF) != 0; }
s32 s16_at(u32 address) { return kit::as_signed(kit::sext16(psp_load_u16(address))); }

constexpr u32 KIND_MASK_15 = 6, KIND_TIMER_7 = 7;

// The lock table of action set 2, numbers 27 to 36: code addresses in the overlay's data.
constexpr u32 LOCK_TABLE_FIRST = 27, LOCK_TABLE_COUNT = 10;
constexpr u32 LOCKED_SET = 0, LOCKED_NUMBER = 126;

constexpr u32 SKILL_GATE_A = 175, SKILL_GATE_B = 176;
constexpr u32 SAVE_GATE_A = 41, SAVE_AREA_A = 39, SAVE_AREA_B = 40, SAVE_POUCH_A = 27, SAVE_POUCH_B = 28;
constexpr u32 NO_ITEM = 0xFFFF;

constexpr u32 EFFECT_MASK_IDS = 19;  // ids 0..4 and 7..20; 5 and 6 have no bit

}  // namespace

// 0x09a6c858 object_clear_1368_828: a0 = object. Clears the bytes +1368 and +828.
KIT_BODY(object_clear_1368_828) {
  KIT_ENTER(object_clear_1368_828);
  psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_HOLD_BYTE, 0);
  psp_store_u8(reg(R_A0) + PLAYER_CHARACTER_FOLLOWUP_OPEN, 0);
  KIT_RETURN();
}

// 0x09a6d0f0 player_flush_pending_marker: a0 = player. Makes the marker object when the pending
// marker is positive, then clears it in every case. The player in s0.
constexpr kit::frame_layout PLAYER_FLUSH_PENDING_MARKER_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_flush_pending_marker) {
  KIT_BEGIN(player_flush_pending_marker);
  KIT_FRAME_OPEN(PLAYER_FLUSH_PENDING_MARKER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (s16_at(reg(R_S0) + PLAYER_CHARACTER_STATE_GAUGE) > 0) {
    reg(R_A0) = 0;  // the byte the new object keeps
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, game_sub::spawn_class1b_on_entity);
  }
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_STATE_GAUGE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6d128 player_in_pair_2_22_or_24: a0 = player. v0 = 1 when the action pair is (2, 22) or (2,
// 24). The player in s0.
constexpr kit::frame_layout PLAYER_IN_PAIR_2_22_OR_24_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_in_pair_2_22_or_24) {
  KIT_BEGIN(player_in_pair_2_22_or_24);
  KIT_FRAME_OPEN(PLAYER_IN_PAIR_2_22_OR_24_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 2;
  reg(R_A2) = 22;
  KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
  if (byte_true(reg(R_V0))) {
    reg(R_V0) = 1;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    reg(R_A2) = 24;
    KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
    reg(R_V0) = byte_true(reg(R_V0)) ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6d180 player_hold_flags_test: a0 = player. v0 = 1 while either hold timer runs or the
// action flag 0x10 is set.
KIT_BODY(player_hold_flags_test) {
  KIT_ENTER(player_hold_flags_test);
  const u32 pc = reg(R_A0);
  reg(R_V0) = psp_load_u16(pc + PLAYER_CHARACTER_ACTION_TIMER) != 0 || psp_load_u16(pc + PLAYER_CHARACTER_HALF_1568) != 0 ||
                      (word(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_HOLD) != 0
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x09a6d1b8 player_skill_gate_test: a0 = player. v0 = 1 when a skill or saved id opens one of
// three gates and its condition holds (the pairs (0, 74) / (0, 96), the area kind test, a listed
// pouch item), else 0. The player in s0.
constexpr kit::frame_layout PLAYER_SKILL_GATE_TEST_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_BODY(player_skill_gate_test) {
  KIT_BEGIN(player_skill_gate_test);
  KIT_FRAME_OPEN(PLAYER_SKILL_GATE_TEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = SKILL_GATE_A;
  KIT_CALL_NOADDR(1, eboot::player_skill_list_contains);
  if (reg(R_V0) != 0) goto pair_gate;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SKILL_GATE_B;
  KIT_CALL_NOADDR(2, eboot::player_skill_list_contains);
  if (reg(R_V0) != 0) goto pair_gate;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SAVE_GATE_A;
  KIT_CALL_NOADDR(3, eboot::player_save_list_contains);
  if (reg(R_V0) == 0) goto area_gate;
pair_gate:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 74;
  KIT_CALL_NOADDR(4, eboot::actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) == 1) goto yes;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 96;
  KIT_CALL_NOADDR(5, eboot::actor_byte_pair_equals);
  if ((reg(R_V0) & 0xFF) == 1) goto yes;
area_gate:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SAVE_AREA_A;
  KIT_CALL_NOADDR(6, eboot::player_save_list_contains);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SAVE_AREA_B;
    KIT_CALL_NOADDR(7, eboot::player_save_list_contains);
    if (reg(R_V0) == 0) goto pouch_gate;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(8, eboot::player_area_kind_test);
  if (reg(R_V0) == 1) goto yes;
pouch_gate:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SAVE_POUCH_A;
  KIT_CALL_NOADDR(9, eboot::player_save_list_contains);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SAVE_POUCH_B;
    KIT_CALL_NOADDR(10, eboot::player_save_list_contains);
    if (reg(R_V0) == 0) goto no;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, pouch_last_item_of_set);
  reg(R_V0) = (reg(R_V0) & 0xFFFF) != NO_ITEM ? 1 : 0;
  goto out;
yes:
  reg(R_V0) = 1;
  goto out;
no:
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6e5a8 player_action_locked: a0 = player. v0 = 1 while the player may not start a new
// action: a lock timer or pending marker (either sign), a locking entry of the set-2 table, or the
// pair (0, 126). No frame. Entries: 0x09a6e5f8 the table dispatch (a0 the player, its pair in
// set 2 with a number 27..36), 0x09a6e608 the table's "locked" case, 0x09a6e610 the final pair
// test (a0 the player, a1 its action set) and 0x09a6e62c the shared return of v0.
KIT_ENTRIES(player_action_locked, inner(0x09a6e5f8), inner(0x09a6e608), inner(0x09a6e610), inner(0x09a6e62c));
KIT_BODY(player_action_locked) {
  KIT_BEGIN(player_action_locked);
  reg(R_V0) = 1;
  if (psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_STATE_GAUGE_BLOCK) != 0 || psp_load_u16(reg(R_A0) + PLAYER_CHARACTER_STATE_GAUGE) != 0) goto done;
  reg(R_A1) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_GROUP);
  if (reg(R_A1) != 2 || kit::sub(psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER), LOCK_TABLE_FIRST) >= LOCK_TABLE_COUNT) {
    goto final_test;
  }
  KIT_LABEL(0x09a6e5f8);
  KIT_JUMP(word(LOCK_TABLE + 4 * kit::sub(psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER), LOCK_TABLE_FIRST)));
  KIT_LABEL(0x09a6e608);
  reg(R_V0) = 1;
  goto done;
final_test:
  KIT_LABEL(0x09a6e610);
  reg(R_V0) = reg(R_A1) == LOCKED_SET && psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_NUMBER) == LOCKED_NUMBER ? 1 : 0;
done:
  KIT_LABEL(0x09a6e62c);
  KIT_RETURN();
  KIT_END();
}

// 0x09a6e090 player_condition_mask_update: a0 = player. Local player only: rebuilds the condition
// mask, bit by bit (0 to 12, then 15, 14, 13). The player in s0, the mask in s1.
constexpr kit::frame_layout PLAYER_CONDITION_MASK_UPDATE_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(player_condition_mask_update) {
  KIT_BEGIN(player_condition_mask_update);
  if (!pc_is_local(reg(R_A0))) KIT_RETURN();
  KIT_FRAME_OPEN(PLAYER_CONDITION_MASK_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POISON_COUNT) != 0 ? 0x1 : 0;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 21;
  KIT_CALL_NOADDR(1, eboot::actor_byte_pair_equals);
  if (byte_true(reg(R_V0))) reg(R_S1) |= 0x2;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 22;
  KIT_CALL_NOADDR(2, eboot::actor_byte_pair_equals);
  if (byte_true(reg(R_V0))) {
    reg(R_S1) |= 0x4;
  } else {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    reg(R_A2) = 24;
    KIT_CALL_NOADDR(3, eboot::actor_byte_pair_equals);
    if (byte_true(reg(R_V0))) reg(R_S1) |= 0x4;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 19;
  KIT_CALL_NOADDR(4, eboot::actor_byte_pair_equals);
  if (byte_true(reg(R_V0))) reg(R_S1) |= 0x8;
  {
    const u32 pc = reg(R_S0);
    const u32 kind = psp_load_u8(pc + PLAYER_CHARACTER_KIND);
    if (kit::as_signed(kit::add(kit::sext8(psp_load_u8(pc + PLAYER_CHARACTER_MODIFIER_A)), kit::sext8(psp_load_u8(pc + PLAYER_CHARACTER_BONUS_A)))) > 0 ||
        (kind == KIND_TIMER_7 && psp_load_u16(pc + PLAYER_CHARACTER_KIND7_SWITCH) != 0)) {
      reg(R_S1) |= 0x10;
    }
    if (kit::as_signed(kit::add(kit::sext8(psp_load_u8(pc + PLAYER_CHARACTER_MODIFIER_B)), kit::sext8(psp_load_u8(pc + PLAYER_CHARACTER_BONUS_B)))) > 0) {
      reg(R_S1) |= 0x20;
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, player_action_locked);
  {
    const u32 pc = reg(R_S0);
    u32 mask = reg(R_S1);
    if (reg(R_V0) == 1) mask |= 0x40;
    if (psp_load_u16(pc + PLAYER_CHARACTER_AREA_TIMER_A) != 0) mask |= 0x80;
    if (psp_load_u16(pc + PLAYER_CHARACTER_AREA_TIMER_B) != 0) mask |= 0x100;
    if (s16_at(pc + PLAYER_CHARACTER_STATUS_D_TIMER) > 0) mask |= 0x200;
    if (psp_load_u16(pc + PLAYER_CHARACTER_EFFECT_TIMER_L) != 0) mask |= 0x400;
    if (s16_at(pc + PLAYER_CHARACTER_STUN_TIMER) > 0) mask |= 0x800;
    if (s16_at(pc + PLAYER_CHARACTER_STATUS_F_TIMER) > 0) mask |= 0x1000;
    if (psp_load_u8(pc + PLAYER_CHARACTER_KIND) == KIND_MASK_15 && (word(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_HOLD) != 0) mask |= 0x8000;
    if ((word(pc + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_MASK_14) != 0) mask |= 0x4000;
    if ((word(pc + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_MASK_13) != 0) mask |= 0x2000;
    psp_store_u16(pc + PLAYER_CHARACTER_MIRROR_BITS, mask);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6e2f0 player_effect_mask_update: a0 = player. Local player only: bit k of the effect mask
// for the k-th of the effect ids 0..4, 7..20 whose level is positive. The player in s0, k in s1,
// the mask in s2.
constexpr kit::frame_layout PLAYER_EFFECT_MASK_UPDATE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(player_effect_mask_update) {
  KIT_BEGIN(player_effect_mask_update);
  if (!pc_is_local(reg(R_A0))) KIT_RETURN();
  KIT_FRAME_OPEN(PLAYER_EFFECT_MASK_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = 0;
  for (reg(R_S1) = 0; reg(R_S1) < EFFECT_MASK_IDS; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1) < 5 ? reg(R_S1) : kit::add(reg(R_S1), 2);
    KIT_CALL_NOADDR(1, eboot::object_half_table_test);
    if ((reg(R_V0) & 0xFF) == 1) reg(R_S2) |= kit::sll(1, reg(R_S1));
  }
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STATUS_MASK, reg(R_S2));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
