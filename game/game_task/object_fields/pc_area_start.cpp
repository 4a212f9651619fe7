// The player character's area start, its override of the base class's reset: the start point
// by the start mode, the vital value and its maximum, the quest fields, the first action and the
// per-start animation and flag state. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/start_placement.h"
#include "game_records/game_task/game_task.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

// Puts the character at its start point and rebuilds its state, along one of four paths picked by
// the start mode byte. Mode 1 keeps the vitals and jumps straight to the common tail; modes 2 and
// 3 meet at new_maximum, and other values take the full area entry of mode 0. Those three paths
// build the maximum first, add the local player's bonuses, and only then copy it to the vitals.
// All paths end in the common tail, which resets the per-start fields and runs the closing steps.
constexpr u32 START_FRAME = 32;
// Offset from sp of the last word in the 32-byte frame, clear of the registers saved at +4, +8 and
// +12.
constexpr u32 START_GROUND_HEIGHT = 28;      // f32 of the ground-contact query

constexpr u32 SAVE_ENTRY_KEEPS_MAX = 47;
// MAX_COUNTDOWN equals DRAIN_RELOAD in pc_area_drain.cpp, so a start that rebuilds the vitals
// grants one full countdown before the counter maximum can drop.
constexpr u32 MAX_BASE = 100, MAX_LIMIT = 150, COUNTER_MAX_BASE = 300, MAX_COUNTDOWN = 10800;
constexpr f32 HIGH_ABOVE_GROUND = 300.0f;
constexpr u32 ACTION_DROPPED_IN = 118;
// In the bound slot field this value means that no pouch slot is bound.
constexpr u32 NO_SLOT = 255;

// Byte, halfword, word and float fields of the character, by offset.
void b0(u32 pc, u32 off) { psp_store_u8(pc + off, 0); }
void h0(u32 pc, u32 off) { psp_store_u16(pc + off, 0); }
void w0(u32 pc, u32 off) { psp_store_u32(pc + off, 0); }
void clear_word_bits(u32 pc, u32 off, u32 bits) { psp_store_u32(pc + off, psp_load_u32(pc + off) & ~bits); }
// Sign-extends the halfword, so a value below zero compares as negative and not as a large number.
s32 s16_of(u32 pc, u32 off) { return kit::as_signed(kit::sext16(psp_load_u16(pc + off))); }

// The maximum's fields a start in modes 0, 2 and 3 sets before the local player's bonuses.
void maximum_reset(u32 pc) {
  psp_store_u16(pc + PLAYER_CHARACTER_HEALTH_MAX, MAX_BASE);
  psp_store_u16(pc + PLAYER_CHARACTER_COUNTER_MAX, COUNTER_MAX_BASE);
  // These four are bytes, while the two timers below are halfwords and need h0 to clear both of
  // their bytes.
  for (u32 off : {PLAYER_CHARACTER_MODIFIER_A, PLAYER_CHARACTER_MODIFIER_B, PLAYER_CHARACTER_BONUS_A,
                  PLAYER_CHARACTER_BONUS_B}) b0(pc, off);
  h0(pc, PLAYER_CHARACTER_BONUS_A_TIMER);
  h0(pc, PLAYER_CHARACTER_BONUS_B_TIMER);
}

// The maximum copied to the vital value and its copies, the counter to its maximum.
void vitals_from_maximum(u32 pc) {
  // Must run after the bonuses and the limit: the three copies take whatever the maximum holds at
  // this moment.
  for (u32 off : {PLAYER_CHARACTER_HEALTH, PLAYER_CHARACTER_HEALTH_HIGH, PLAYER_CHARACTER_BASE_HEALTH_MAX}) psp_store_u16(pc + off, psp_load_u16(pc + PLAYER_CHARACTER_HEALTH_MAX));
  psp_store_u16(pc + PLAYER_CHARACTER_MAX_COUNTDOWN, MAX_COUNTDOWN);
  psp_store_u16(pc + PLAYER_CHARACTER_COUNTER, psp_load_u16(pc + PLAYER_CHARACTER_COUNTER_MAX));
}

// Call it after maximum_reset, which would wipe the two modifiers again and set the maximum back
// to 100.
void bytes_from_game_state(u32 pc) {
  const u32 gs = psp_load_u32(GAME_STATE_PTR);
  psp_store_u8(pc + PLAYER_CHARACTER_MODIFIER_A, psp_load_u8(gs + GAME_STATE_PENDING_EFFECTS));
  psp_store_u8(pc + PLAYER_CHARACTER_MODIFIER_B, psp_load_u8(gs + GAME_STATE_PENDING_EFFECTS + 1));
  // The third byte is signed: 0xF6 is -10 and turns 100 into 90. No limit is applied here; that is
  // left to the skill bonus step.
  psp_store_u16(pc + PLAYER_CHARACTER_HEALTH_MAX, kit::add(psp_load_u16(pc + PLAYER_CHARACTER_HEALTH_MAX), kit::sext8(psp_load_u8(gs + GAME_STATE_PENDING_EFFECTS + 2))));
}

void limit_maximum(u32 pc) {
  // Only the upper end is limited. The comparison is signed, so a maximum below zero stays as it
  // is instead of becoming 150.
  if (s16_of(pc, PLAYER_CHARACTER_HEALTH_MAX) > static_cast<s32>(MAX_LIMIT)) psp_store_u16(pc + PLAYER_CHARACTER_HEALTH_MAX, MAX_LIMIT);
}

bool starts_directly(u32 pc) {
  const u32 gs = psp_load_u32(GAME_STATE_PTR);
  // Only the low byte of the player index selects the record, so 0x0103 reads record 3.
  const u32 index = psp_load_u16(pc + PLAYER_CHARACTER_PLAYER_INDEX) & 0xFF;
  return psp_load_u8(gs + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * index) != 0 || pc_is_local(pc);
}

}  // namespace

// The first-action rule: the pair cleared directly for the local player and for a player whose
// GameState byte is set, else action (4, 5, 2).
#define PC_START_FIRST_ACTION(N)                                 \
  if (starts_directly(reg(R_S0))) {                              \
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP, 0);  \
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER, 0); \
  } else {                                                       \
    KIT_CALL_TO_NOADDR_WITH(N, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S0), 4, 5, 2);                             \
  }

// The local player's counter maximum step, the GameState bytes and the skill bonus.
#define PC_START_LOCAL_MAXIMUM_STEP(N)                                                               \
  reg(R_A0) = reg(R_S0);                                                                             \
  reg(R_A1) = kit::sext16(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PENDING_EFFECT_4)); \
  KIT_CALL_NOADDR(N, cx_counter_max_step);                                                           \
  bytes_from_game_state(reg(R_S0))

// Adds the skill's bonus and limits the sum, which also covers the pending bytes added before it:
// 100 + 30 + 40 = 170 is stored and then cut to 150. N is the number of the call in the body, so
// each use passes its own.
#define PC_START_SKILL_BONUS(N)                                                         \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                           \
  reg(R_A1) = reg(R_S0);                                                                \
  KIT_CALL_NOADDR(N, eboot::skill9_max_bonus);                                          \
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH_MAX, kit::add(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH_MAX), reg(R_V0))); \
  limit_maximum(reg(R_S0))

// 0x09a654f0 pc_area_start: a0 = the character. 32-byte frame: s0 (the character) +4, s1 +8 (a
// kept +4410 on the request path), ra +12, the ground height of the mode-1 query at +28.
constexpr kit::frame_layout PC_AREA_START_FRAME{START_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// s0 holds the character for the whole body, because the argument and result registers do not
// survive calls. A value needed after a call has to sit in s0, s1 or the frame, or be loaded
// again.
KIT_BODY(pc_area_start) {
  KIT_BEGIN(pc_area_start);
  KIT_FRAME_OPEN(PC_AREA_START_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::player_base_reset, reg(R_S0));
  // Read after the base reset, so the mode that counts is the one this call leaves behind.
  reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_START_MODE);
  if (reg(R_V1) == 2) goto mode_2;
  if (reg(R_V1) == 3) goto mode_3;
  if (reg(R_V1) != 1) goto mode_0;

  // Mode 1: back to the task's start point.
  KIT_CALL_NOADDR_WITH(2, eboot::character_place_at_start_point, reg(R_S0), psp_load_u32(MESSAGE_BLOCK_PTR) + GAME_TASK_TARGET_X);
  KIT_CALL_NOADDR_WITH(3, pc_start_ground_set, reg(R_S0));
  // Cleared here because this path skips the clear that modes 2 and 3 do at their end.
  b0(reg(R_S0), PLAYER_CHARACTER_START_MODE);
  b0(reg(R_S0), PLAYER_CHARACTER_START_DELAY);
  PC_START_FIRST_ACTION(4);
  if (pc_is_local(reg(R_S0))) {
    // This path calls neither maximum_reset nor vitals_from_maximum, so health carries over. Zero
    // or less is raised to 1, so the local player starts with at least 1.
    if (s16_of(reg(R_S0), PLAYER_CHARACTER_HEALTH) <= 0) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH, 1);
    KIT_CALL_NOADDR(5, eboot::area_byte_41960_get);
    if (reg(R_V0) == 1) {
      reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
      reg(R_A3) = reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT;
      // The query gets the address of the stack word and returns the ground height through it.
      reg(R_T0) = reg(R_SP) + START_GROUND_HEIGHT;
      reg(R_T1) = reg(R_S0) + PLAYER_CHARACTER_GROUND_OUT;
      reg(R_T2) = 0;
      KIT_CALL_NOADDR(6, game_sub::actor_ground_contact_update);
      // The answer is tested first, because the height in the frame is used only when the query
      // answers 1. A character at 1000 over ground at 700 is exactly 300 above it and counts as
      // dropped in.
      if (reg(R_V0) == 1 && psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) - psp_load_float(reg(R_SP) + START_GROUND_HEIGHT) >=
                                HIGH_ABOVE_GROUND) {
        // Only the number changes. The group is still the 0 that the first-action rule wrote for
        // the local player, so the pair becomes (0, 118).
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER, ACTION_DROPPED_IN);
      }
    }
  }
  b0(reg(R_S0), PLAYER_CHARACTER_BYTE_4415);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST) != 0) {
    // Kept in s1 across the action-fields reset and written back afterwards, so the listed item
    // does not depend on what the reset does to it.
    reg(R_S1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_LISTED_ITEM);
    KIT_CALL_NOADDR_WITH(7, pc_action_fields_reset, reg(R_S0));
    // A pending request restarts at 5, whatever its value was before.
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST, 5);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_LISTED_ITEM, reg(R_S1));
    KIT_CALL_TO_NOADDR_WITH(8, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S0), 5, 0, 0);
  } else if (s16_of(reg(R_S0), PLAYER_CHARACTER_STATE_GAUGE) > 0) {
    // A positive state gauge can only get here in mode 1; the other paths set it to zero. Unlike
    // its two neighbours, this branch does not call the action-fields reset.
    KIT_CALL_TO_NOADDR_WITH(9, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S0), 2, 30, 12);
  } else {
    KIT_CALL_NOADDR_WITH(10, pc_action_fields_reset, reg(R_S0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(11, pc_set_neutral_motion_layers);
  }
  // Bit 0x100 is the L trigger. While it is held, main flag 0x1 survives the start; the other
  // modes clear that flag at modes_end without looking at the pad.
  if ((psp_load_u32(PAD_HELD_PTR) & 0x100) == 0) clear_word_bits(reg(R_S0), PLAYER_CHARACTER_MAIN_FLAGS, 0x1);
  w0(reg(R_S0), PLAYER_CHARACTER_CONTACT_BITS);
  // Skips modes_end, which would clear flag 0x1 regardless of the trigger.
  goto common;

mode_2:
  // The zone set picks the entry of the return point table and is used without a range check, so
  // it must be a valid index.
  reg(R_V0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_ZONE_SET);
  KIT_CALL_NOADDR_WITH(12, eboot::character_place_at_start_point, reg(R_S0), kit::add(RETURN_POINTS, kit::mul(START_PLACEMENT_SIZE, reg(R_V0))));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
  // Position and yaw are passed after the placement, so the orientation works from the new start
  // point. Mode 2 makes this call where the other modes call pc_start_ground_set.
  reg(R_A2) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_YAW);
  KIT_CALL_NOADDR(13, eboot::player_start_orient);
  goto new_maximum;
mode_3:
  // Uses the same start point as mode 1, but goes on to rebuild the maximum and the vitals.
  KIT_CALL_NOADDR_WITH(14, eboot::character_place_at_start_point, reg(R_S0), psp_load_u32(MESSAGE_BLOCK_PTR) + GAME_TASK_TARGET_X);
  KIT_CALL_NOADDR_WITH(15, pc_start_ground_set, reg(R_S0));
new_maximum:
  // Copies the float as a raw word, after the placement, so the floor height equals the Y of the
  // new position bit for bit.
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_Y));
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_YAW));
  KIT_CALL_NOADDR_WITH(16, eboot::player_stat_from_equip, reg(R_S0));
  // Overwrites whatever the equipment call left in the maximum's fields, so the order of these two
  // calls matters.
  maximum_reset(reg(R_S0));
  if (pc_is_local(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SAVE_ENTRY_KEEPS_MAX;
    KIT_CALL_NOADDR(17, eboot::player_save_list_contains);
    // The pending bytes and the counter maximum step count only with this save entry. The skill
    // bonus below is added for the local player either way.
    if (reg(R_V0) == 1) {
      PC_START_LOCAL_MAXIMUM_STEP(18);
    }
    PC_START_SKILL_BONUS(19);
  }
  // A remote character skipped the bonuses and gets the plain 100 and 300.
  vitals_from_maximum(reg(R_S0));
  for (u32 off : {PLAYER_CHARACTER_GUARD_TIMER, PLAYER_CHARACTER_AREA_TIMER_A, PLAYER_CHARACTER_AREA_TIMER_B,
                  PLAYER_CHARACTER_EFFECT_TIMER_L, PLAYER_CHARACTER_EFFECT_TIMER_M, PLAYER_CHARACTER_FOLLOW_A,
                  PLAYER_CHARACTER_FOLLOW_B, PLAYER_CHARACTER_ACCUM1_COUNTDOWN, PLAYER_CHARACTER_ACCUM1}) h0(reg(R_S0), off);
  KIT_CALL_NOADDR_WITH(20, object_clear_904_and_flag, reg(R_S0));
  for (u32 off : {PLAYER_CHARACTER_STATUS_D_TIMER, PLAYER_CHARACTER_STATE_GAUGE, PLAYER_CHARACTER_STATE_GAUGE_BLOCK,
                  PLAYER_CHARACTER_FIRST_COUNTER, PLAYER_CHARACTER_SECOND_COUNTER, PLAYER_CHARACTER_MASH_GAUGE,
                  PLAYER_CHARACTER_STUN_TIMER, PLAYER_CHARACTER_STATUS_F_TIMER}) h0(reg(R_S0), off);
  // Only modes 2 and 3 start with a delay; modes 0 and 1 set it to 0.
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_START_DELAY, 20);
  b0(reg(R_S0), PLAYER_CHARACTER_REWOUND);
  clear_word_bits(reg(R_S0), PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_FLAGGED);
  KIT_CALL_NOADDR_WITH(21, pc_bytes_4354_clear, reg(R_S0));
  KIT_CALL_NOADDR_WITH(22, pc_status_timers_clear, reg(R_S0));
  // Tells modes 2 and 3 apart again after their shared part, so the mode byte must not be cleared
  // before this test.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_START_MODE) == 2) {
    KIT_CALL_TO_NOADDR_WITH(23, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S0), 4, 0, 12);
  } else {
    // The pair is cleared before the virtual call, so the action setter finds (0, 0) as the
    // current action and not the one from before the start.
    b0(reg(R_S0), PLAYER_CHARACTER_ACTION_GROUP);
    b0(reg(R_S0), PLAYER_CHARACTER_ACTION_NUMBER);
    KIT_CALL_TO_NOADDR_WITH(24, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S0), 0, 0, 12);
    KIT_CALL_NOADDR_WITH(25, pc_action_fields_reset, reg(R_S0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(26, pc_set_neutral_motion_layers);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = SAVE_ENTRY_KEEPS_MAX;
  KIT_CALL_NOADDR(27, eboot::player_save_list_contains);
  // The counterpart of the test above: without the save entry the local player's pending bytes
  // were not applied, and here five rating bytes of the GameState are cleared. Mode 0 leaves those
  // bytes alone.
  if (reg(R_V0) == 0 && pc_is_local(reg(R_S0))) {
    for (u32 i = 0; i < 5; ++i) psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SHARED_RATING_ADDENDS + i, 0);
  }
  b0(reg(R_S0), PLAYER_CHARACTER_START_MODE);
  goto modes_end;

mode_0:
  // Mode 0 (and any other value, which stays in +676): the area's entry point.
  KIT_CALL_NOADDR_WITH(28, eboot::character_place_at_start_point, reg(R_S0), kit::add(START_PLACEMENTS, START_PLACEMENT_SIZE * psp_load_u16(psp_load_u32(AREA_MANAGER_PTR) +
                                                                            AREA_MANAGER_AREA_NUMBER)));
  KIT_CALL_NOADDR_WITH(29, pc_start_ground_set, reg(R_S0));
  // Copies all 16 bytes of the position after the placement and the ground step, so the entry
  // position records where the character really stands.
  for (u32 i = 0; i < 16; i += 4) psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ENTRY_POSITION + i, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + i));
  maximum_reset(reg(R_S0));
  if (pc_is_local(reg(R_S0))) {
    // Mode 0 applies the pending bytes without asking for the save entry that modes 2 and 3
    // require.
    PC_START_LOCAL_MAXIMUM_STEP(30);
    PC_START_SKILL_BONUS(31);
  }
  vitals_from_maximum(reg(R_S0));
  KIT_CALL_NOADDR_WITH(32, eboot::player_stat_from_equip, reg(R_S0));
  // Fills the gauge after the equipment call, so a gauge maximum changed by that call is the one
  // used here and for the level below.
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX));
  KIT_CALL_NOADDR(33, eboot::equip_value_compute);
  // Keeps the low byte of the result. For kind 10 it is replaced by 3 further down.
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL, reg(R_V0));
  // Also clears the roll countdown, which the matching list of modes 2 and 3 leaves running.
  for (u32 off : {PLAYER_CHARACTER_GUARD_TIMER, PLAYER_CHARACTER_AREA_TIMER_A, PLAYER_CHARACTER_AREA_TIMER_B,
                  PLAYER_CHARACTER_EFFECT_TIMER_M, PLAYER_CHARACTER_FOLLOW_A, PLAYER_CHARACTER_FOLLOW_B,
                  PLAYER_CHARACTER_ROLL_COUNTDOWN, PLAYER_CHARACTER_EFFECT_TIMER_L,
                  PLAYER_CHARACTER_ACCUM1_COUNTDOWN, PLAYER_CHARACTER_ACCUM1}) h0(reg(R_S0), off);
  KIT_CALL_NOADDR_WITH(34, object_clear_904_and_flag, reg(R_S0));
  for (u32 off : {PLAYER_CHARACTER_STATE_GAUGE, PLAYER_CHARACTER_STATE_GAUGE_BLOCK, PLAYER_CHARACTER_STATUS_D_TIMER,
                  PLAYER_CHARACTER_FIRST_COUNTER, PLAYER_CHARACTER_SECOND_COUNTER, PLAYER_CHARACTER_MASH_GAUGE,
                  PLAYER_CHARACTER_STUN_TIMER, PLAYER_CHARACTER_STATUS_F_TIMER}) h0(reg(R_S0), off);
  clear_word_bits(reg(R_S0), PLAYER_CHARACTER_MAIN_FLAGS, 0x2000);
  h0(reg(R_S0), PLAYER_CHARACTER_KIND7_SWITCH);
  h0(reg(R_S0), PLAYER_CHARACTER_KIND7_GAUGE);
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_POWER_FACTOR, 1.0f);
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_RATING_FACTOR, 1.0f);
  b0(reg(R_S0), PLAYER_CHARACTER_FACING_MARK);
  KIT_CALL_NOADDR_WITH(35, pc_pouch_slot_scan, reg(R_S0));
  for (u32 off : {PLAYER_CHARACTER_BYTE_4414, PLAYER_CHARACTER_REWOUND, PLAYER_CHARACTER_USE_COUNTER}) b0(reg(R_S0), off);
  h0(reg(R_S0), PLAYER_CHARACTER_TIMER_T);
  clear_word_bits(reg(R_S0), PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_FLAGGED);
  // The bound capacity is zeroed before the kind 9 branch, which may fill it again; in the other
  // order that value would be lost.
  for (u32 off : {PLAYER_CHARACTER_BOUND_FILL, PLAYER_CHARACTER_BOUND_CAPACITY, PLAYER_CHARACTER_START_DELAY}) b0(reg(R_S0), off);
  clear_word_bits(reg(R_S0), PLAYER_CHARACTER_QUEST_FLAGS, 0x10);
  PC_START_FIRST_ACTION(36);
  b0(reg(R_S0), PLAYER_CHARACTER_BYTE_4415);
  h0(reg(R_S0), PLAYER_CHARACTER_ITEM_IN_USE);
  h0(reg(R_S0), PLAYER_CHARACTER_REQUEST);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | 0x1);
  clear_word_bits(reg(R_S0), PLAYER_CHARACTER_MAIN_FLAGS, 0x10000);
  // Must come before the kind tests, which read fields of the character that this load may set.
  KIT_CALL_NOADDR_WITH(37, pc_kind_bytes_load, reg(R_S0));
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 10) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 24;
    KIT_CALL_NOADDR(38, eboot::pouch_slot_ptr);
    // For kind 10, pouch slot 24 is overwritten with item 128 and a count of 255, whatever it
    // held.
    psp_store_u16(reg(R_V0) + ITEM_STACK_ITEM, 128);
    psp_store_u16(reg(R_V0) + ITEM_STACK_COUNT, 255);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL, 3);
  } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 9) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 170;
    KIT_CALL_NOADDR(39, eboot::player_skill_list_contains);
    {
      constexpr u32 BY_REMAINDER[3] = {5, 2, 3};
      // The row modulo 3 picks 5, 2 or 3, and skill 170 adds one. Row 4 leaves remainder 1 and
      // gives 2, or 3 with the skill.
      const u32 c = kit::add(BY_REMAINDER[psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SEQUENCE_VALUE_ROW) % 3], reg(R_V0) == 1 ? 1 : 0);
      // This stock lasts only until the slot test below, where both branches store it anew; the
      // capacity stays.
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK, c);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CAPACITY, c);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 2;
  KIT_CALL_NOADDR(40, eboot::player_state_value_get);
  // Stored as a halfword and read back for the test, so only the low 16 bits of the result are
  // compared with NO_SLOT.
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT, reg(R_V0));
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT) == NO_SLOT) {
    h0(reg(R_S0), PLAYER_CHARACTER_BOUND_STOCK);
  } else {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT);
    KIT_CALL_NOADDR(41, eboot::pouch_slot_ptr);
    // The stock mirrors the count in the bound pouch slot at the moment of the start.
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK, psp_load_u16(reg(R_V0) + ITEM_STACK_COUNT));
  }
  KIT_CALL_NOADDR_WITH(42, eboot::player_bound_copy_set, reg(R_S0));
  // The default for kinds other than 10, which sends them to the slot clear below.
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 10) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 217;
    KIT_CALL_NOADDR(43, eboot::player_skill_list_contains);
    if (reg(R_V0) == 1) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT);
      KIT_CALL_NOADDR(44, eboot::pouch_slot_ptr);
      reg(R_V0) = psp_load_u16(reg(R_V0));
      // An empty slot (0) and item 128, the one put into slot 24 above, do not count as a bound
      // item. With either of them the item slot is cleared.
      reg(R_V0) = reg(R_V0) != 0 && reg(R_V0) != 128 ? 1 : 0;
    } else {
      reg(R_V0) = 0;
    }
  }
  if (reg(R_V0) == 1) {
    // Runs before the bound copy is read, so the category comes from the copy as the refresh
    // leaves it.
    KIT_CALL_NOADDR_WITH(45, eboot::player_bound_slot_refresh, reg(R_S0));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_COPY);
    KIT_CALL_NOADDR(46, eboot::pouch_slot_ptr);
    // Table entries are 24 bytes long and the category is the first byte, so item 10 is read at
    // offset 240.
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY, psp_load_u8(kit::add(PC_AREA_START_ITEM_TABLE, kit::mul(24, psp_load_u16(reg(R_V0))))));
  } else {
    KIT_CALL_NOADDR_WITH(47, eboot::player_item_slot_clear, reg(R_S0));
  }
  KIT_CALL_NOADDR_WITH(48, pc_bytes_4354_clear, reg(R_S0));
  KIT_CALL_NOADDR_WITH(49, pc_status_timers_clear, reg(R_S0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(50, pc_set_neutral_motion_layers);
modes_end:
  // Reached by modes 0, 2 and 3; mode 1 has its own rule for this flag.
  clear_word_bits(reg(R_S0), PLAYER_CHARACTER_MAIN_FLAGS, 0x1);
  h0(reg(R_S0), PLAYER_CHARACTER_HALF_1568);

common:
  b0(reg(R_S0), PLAYER_CHARACTER_LOOK_FOUND);
  // Mode 1 and mode 0 have not set the target yet. With the target equal to the yaw, no turn is
  // left over from before the start.
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_YAW));
  h0(reg(R_S0), PLAYER_CHARACTER_ROLL_ANGLE);
  h0(reg(R_S0), PLAYER_CHARACTER_TWIST_ANGLE);
  for (u32 off : {PLAYER_CHARACTER_FALL_STATE, PLAYER_CHARACTER_HIT_PENDING, PLAYER_CHARACTER_PERIOD,
                  PLAYER_CHARACTER_SPECIAL_STANCE}) b0(reg(R_S0), off);
  clear_word_bits(reg(R_S0), PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_BIT_2);
  for (u32 off : {GAME_ACTOR_MARKER, PLAYER_CHARACTER_DRAW_ALPHA, PLAYER_CHARACTER_BYTE_1678}) psp_store_u8(reg(R_S0) + off, 255);
  // This bit outlives the clear of 0xA76 below, since that mask does not contain 0x400. It does
  // not contain 0x1 either, so a flag kept by the L trigger in mode 1 survives as well.
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | 0x400);
  for (u32 off : {PLAYER_CHARACTER_BOX_LOCK, PLAYER_CHARACTER_BOX_CURSOR, PLAYER_CHARACTER_PENDING_POSE,
                  PLAYER_CHARACTER_SAME_AREA_MASK, PLAYER_CHARACTER_NO_START_MENU, PLAYER_CHARACTER_MESSAGE_WAIT}) b0(reg(R_S0), off);
  clear_word_bits(reg(R_S0), PLAYER_CHARACTER_ACTION_FLAGS, 0x10);
  h0(reg(R_S0), PLAYER_CHARACTER_ACTION_TIMER);
  w0(reg(R_S0), PLAYER_CHARACTER_LAYER_TIMER);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, 30);
  {
    // The step is per frame, so it halves when the frame rate doubles: 60 frames at 1.0 and 30
    // frames at 2.0 both add up to 60.
    const f32 step = fps60_enabled() ? 1.0f : 2.0f;
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_STEP, step);
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER1_STEP, step);
  }
  clear_word_bits(reg(R_S0), PLAYER_CHARACTER_MAIN_FLAGS, 0xA76);
  b0(reg(R_S0), PLAYER_CHARACTER_ITEM_NOTICE);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_WEIGHT, 1);
  h0(reg(R_S0), PLAYER_CHARACTER_COUNTDOWN_1584);
  for (u32 off : {PLAYER_CHARACTER_ITEM_COOLDOWN, PLAYER_CHARACTER_SELECT_BLOCKED, PLAYER_CHARACTER_COUNTDOWN}) b0(reg(R_S0), off);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_AREA_DRAIN_TIMER, 90);
  psp_store_float(reg(R_S0) + PLAYER_CHARACTER_FACTOR_1692, 1.0f);
  b0(reg(R_S0), PLAYER_CHARACTER_STATUS_ACTIVE);
  KIT_CALL_NOADDR_WITH(51, object_reset_1556, reg(R_S0));
  reg(R_A0) = reg(R_S0);
  // A virtual step that runs on the fields reset above; moved further up, it would still see
  // values from before the start.
  KIT_CALL_TO_NOADDR(52, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STEP_C));
  KIT_CALL_NOADDR_WITH(53, eboot::actor_vector_to_point, reg(R_S0));
  KIT_CALL_NOADDR_WITH(54, pc_area_special_step, reg(R_S0));
  // Cleared after the three calls above, so anything they leave in these words is discarded.
  for (u32 off : {PLAYER_CHARACTER_STATE_4384, PLAYER_CHARACTER_HELD_COMMAND, PLAYER_CHARACTER_COMBO_FRAMES,
                  PLAYER_CHARACTER_COMBO_STATE, PLAYER_CHARACTER_COMBO_PRESSES, PLAYER_CHARACTER_COMBO_HELD_AT_START,
                  PLAYER_CHARACTER_TRIGGER_HOLD}) w0(reg(R_S0), off);
  KIT_CALL_NOADDR_WITH(55, object_set_4372_and_flag, reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
