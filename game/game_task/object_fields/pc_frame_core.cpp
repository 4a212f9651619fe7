// The player character's frame core: the per-frame order of its action, motion and collision
// steps, the actions its timers and its state call for, and the ground keeping with the fall.
// Every path runs on into its closing half, the action-state upkeep, which releases its frame.
// Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/area_manager.h"
#include "game/eboot/camera_session/camera_controller.h"

namespace game::game_task {
namespace {

// Runs one frame of the player character as a fixed chain: selection and state, timers, the
// class's virtual steps, action start and motion, collision, ground contact, the fall and finally
// the upkeep. The steps hand results on through the character's flag words and action pair, which
// are read from memory again after calls because a callee may change them. Paths that find nothing
// to do for the ground jump to the upkeep instead of returning, so the held flag, body collision
// and frame release come at the end of each frame. The upkeep can also be entered by itself, with
// the flag word in v0.
constexpr u32 CORE_FRAME = 80;
// The frame of 80 bytes has the outgoing stack argument at +0, the saved registers at +24 and +28,
// the probe record from +32 and the height results from +48. The ground height fills +72 to +75,
// just below the result at +76, and +79 is the last byte of the frame.
constexpr u32 CORE_HEIGHT_RESULT_A = 48;   // the height test's three results
constexpr u32 CORE_HEIGHT_RESULT_B = 76;
constexpr u32 CORE_HEIGHT_RESULT_C = 79;
constexpr u32 CORE_PROBE_RECORD = 32;      // the collision probe's record
constexpr u32 CORE_GROUND_HEIGHT = 72;     // f32 written by the ground-contact query

constexpr u32 MAIN_QUICK_SELECT_HOLD = 0x2;  // in PLAYER_CHARACTER_MAIN_FLAGS: the selection steps are skipped
// The first, second and fourth are cleared once per frame; 0x20 is cleared before the timers and
// then rebuilt from the neutral flag after the motion steps.
constexpr u32 MAIN_BIT_8 = 0x8, MAIN_BIT_10 = 0x10, MAIN_BIT_20 = 0x20, MAIN_BIT_40 = 0x40;
constexpr u32 ACT_BIT_10 = 0x10;

constexpr f32 FALL_MARGIN = 30.0f;         // this far above the ground the fall starts
constexpr u32 CORE_STACK_ARGUMENT = 0;    // the sound request's ninth argument

constexpr u32 REPORT_PERIODIC = 2;
constexpr u32 REPORT_ROTATING = 11;          // 11 + (frame & 3)
constexpr u32 SOUND_HELD_END = 21;
constexpr u32 BUTTON_R = 0x200;
constexpr f32 BODY_RADIUS = 40.0f;

// The helpers below load the word anew each time, so a change made by a routine called in between
// is neither missed nor overwritten.
u32 flags_of(u32 pc) { return psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS); }
void set_held(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, flags_of(pc) | PLAYER_CHARACTER_MAIN_HELD); }
void clear_held(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, flags_of(pc) & ~PLAYER_CHARACTER_MAIN_HELD); }
void toggle_held(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, flags_of(pc) ^ PLAYER_CHARACTER_MAIN_HELD); }
bool held(u32 pc) { return (flags_of(pc) & PLAYER_CHARACTER_MAIN_HELD) != 0; }

bool is_pair(u32 pc, u32 g, u32 n) {
  return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP) == g && psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER) == n;
}
bool kind_1_or_5(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_KIND) == 1 || psp_load_u8(pc + PLAYER_CHARACTER_KIND) == 5; }
bool flagged(u32 pc) { return (psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0; }

// Whether the state report of frame f is sent, and of which kind (0: none).
u32 report_kind(s32 f, u32 rate) {
  // Every 30th frame sends the periodic report whatever the rate, and it replaces the rotating one
  // due in that frame.
  if (f % 30 == 0) return REPORT_PERIODIC;
  // Rate 0 reports every frame, 1 every fifth and 2 every tenth; other rates leave only the
  // periodic report. At rate 1 the frames 5, 10, 15 and 20 give 12, 13, 14 and 11.
  const bool due = rate == 0 || (rate == 1 && f % 5 == 0) || (rate == 2 && f % 10 == 0);
  return due ? REPORT_ROTATING + (static_cast<u32>(f) & 3) : 0;
}

void clear_bits(u32 address, u32 bits) { psp_store_u32(address, psp_load_u32(address) & ~bits); }

u32 group(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_GROUP); }
u32 number(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_NUMBER); }

// Group-0 numbers that keep their action when the base class calls for action (0, 8).
bool keeps_action_8(u32 n) {
  // The list holds for group 0 alone; groups 1 and 5 give way to action (0, 8) whatever their
  // number.
  constexpr u32 KEEP[] = {8, 9, 15, 20, 26, 28, 29, 45, 46, 47, 49, 50, 59, 60, 61, 68, 89, 93, 96, 125, 126};
  for (u32 k : KEEP) {
    if (n == k) return true;
  }
  return false;
}

}  // namespace

// 0x09a664f0 pc_frame_core: a0 = the character. The character in s0; the frame holds the height
// test's results at +48, +76, +79, the probe record at +32, the ground height at +72. Every path
// ends with v0 = +1556 in the upkeep entry 0x09a66dd0, which closes the frame. The fall blocks
// 0x09a66d14 (action (2, 36)) and 0x09a66d34 (action (0, 9)) are reached only through the table at
// 0x09c0c100; 0x09a66dcc is the join before the upkeep.
constexpr kit::frame_layout PC_FRAME_CORE_FRAME{CORE_FRAME, {{R_RA, 28}, {R_S0, 24}}};
// The inner addresses must agree with the KIT_LABEL lines in the body, because the fall table
// jumps by address. The resume address is where the last set-action call returns.
KIT_ENTRIES(pc_frame_core, inner(0x09a66d14), inner(0x09a66d34), inner(0x09a66d38), inner(0x09a66d58),
            inner(0x09a66db4), resume(0x09a66dcc), inner(0x09a66dd0));
KIT_BODY(pc_frame_core) {
  KIT_BEGIN(pc_frame_core);
  KIT_FRAME_OPEN(PC_FRAME_CORE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, pc_presence_step, reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, eboot::actor_timer_flags_update, reg(R_S0));
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ITEM_NOTICE, 0);
  clear_bits(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, MAIN_BIT_8);
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & MAIN_QUICK_SELECT_HOLD) == 0) {
    KIT_CALL_NOADDR_WITH(3, pc_quick_select_step, reg(R_S0));
    KIT_CALL_NOADDR_WITH(4, pc_sub_select_step, reg(R_S0));
  }
  // The position is saved before the steps that can move the character, as four raw words, so the
  // bit patterns of the floats stay exact.
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_CORE_PREVIOUS + i, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD + i));
  }
  clear_bits(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_BIT_2);
  // The neutral flag is read again further down for bit 0x20, so what is found there was set by a
  // routine called in this frame.
  clear_bits(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_CHARACTER_MAIN_NEUTRAL_CALM | MAIN_BIT_10);

  // Byte +1653 survives only for the local player in the pairs (0, 9) and (0, 27).
  reg(R_V0) = 0;
  if (pc_is_local(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 9;
    KIT_CALL_NOADDR(5, eboot::actor_byte_pair_equals);
    // The second query must not run after a match, since it would overwrite the answer in v0. A
    // remote character keeps the 0 loaded above and so loses the byte.
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 27;
      KIT_CALL_NOADDR(6, eboot::actor_byte_pair_equals);
    }
  }
  if (reg(R_V0) == 0) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_LEDGE_COUNT, 0);

  KIT_CALL_NOADDR_WITH(7, pc_state_step, reg(R_S0));
  clear_bits(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, MAIN_BIT_20);

  // The two action timers of a living character.
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH))) > 0) {
    // Answer 1 sets action (2, 21) without a further test, while answer 2 sets (2, 22) only when
    // the query on the running action gives zero.
    KIT_CALL_NOADDR_WITH(8, eboot::player_timer_pair_state, reg(R_S0));
    if (reg(R_V0) == 1) {
      KIT_CALL_TO_NOADDR_WITH(9, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S0), 2, 21, 0);
    } else if (reg(R_V0) == 2) {
      KIT_CALL_NOADDR_WITH(10, pc_action_is_2_22_or_24, reg(R_S0));
      if (reg(R_V0) == 0) {
        KIT_CALL_TO_NOADDR_WITH(11, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S0), 2, 22, 0);
      }
    }
  }

  reg(R_A0) = reg(R_S0);
  // The first word of the character is its method table, so each virtual call loads the table and
  // then the slot. a0 is set again every time because the callee may have changed it.
  KIT_CALL_TO_NOADDR(12, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STEP_A));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(13, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STEP_B));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(14, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STEP_C));

  // While this byte is nonzero the whole block is passed over, including the clearing of the
  // started flag, which then waits for a later frame.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FOLLOWUP_OPEN) == 0) {
    KIT_CALL_NOADDR_WITH(15, pc_action_effects_step, reg(R_S0));
    KIT_CALL_NOADDR_WITH(16, pc_action_group_start, reg(R_S0));
    if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_STARTED) {
      // An action set through the handler hub in this frame starts at once.
      KIT_CALL_NOADDR_WITH(17, pc_action_group_start, reg(R_S0));
      // Without this clear the group start would run twice again in the next frame.
      clear_bits(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, PLAYER_CHARACTER_ACT_STARTED);
    }
    KIT_CALL_NOADDR_WITH(18, pc_change_flag_step, reg(R_S0));
    KIT_CALL_NOADDR_WITH(19, eboot::player_yaw_step, reg(R_S0));
    KIT_CALL_NOADDR_WITH(20, eboot::player_motion_state_step, reg(R_S0));
    if (group(reg(R_S0)) != 4) {
      KIT_CALL_NOADDR_WITH(21, eboot::player_push_step, reg(R_S0));
    }
  }
  {
    const u32 flags = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS);
    // Bit 0x20 becomes a copy of the neutral flag, shifted three places up. Clearing the old bit
    // first keeps a value from an earlier step from mixing in.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, (flags & ~MAIN_BIT_20) | ((flags & PLAYER_CHARACTER_MAIN_NEUTRAL_CALM) << 3));
  }

  if (pc_is_local(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + CORE_HEIGHT_RESULT_A;
    reg(R_A2) = reg(R_SP) + CORE_HEIGHT_RESULT_B;
    reg(R_A3) = reg(R_SP) + CORE_HEIGHT_RESULT_C;
    KIT_CALL_NOADDR(22, object_height_test);
    {
      const u32 code = reg(R_V0) & 0xFFFF;
      // Only the low halfword of the answer counts: 30 gives 4, 33 gives 3 and 24 gives 1. Other
      // codes give 0, which makes no selection.
      const u32 tip = code == 30 ? 4 : code == 33 ? 3 : code == 24 ? 1 : 0;
      if (tip != 0) {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = tip;
        KIT_CALL_NOADDR(23, eboot::kind_table_select);
      }
    }
  }

  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) == 0) {
    // This bit lives no longer than the flagged state; it goes in the first frame that finds the
    // flag unset.
    clear_bits(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, ACT_BIT_10);
  }
  KIT_CALL_NOADDR_WITH(24, pc_action_pair_rules, reg(R_S0));
  // The three tests are independent, so one frame can emit several effects, and the halfword is
  // loaded again before each.
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MIRROR_BITS) & 0x200) {
    KIT_CALL_NOADDR_WITH(25, game_sub::flag_effect_emit_a, reg(R_S0));
  }
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MIRROR_BITS) & 0x800) {
    KIT_CALL_NOADDR_WITH(26, game_sub::flag_effect_emit_b, reg(R_S0));
  }
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MIRROR_BITS) & 0x1000) {
    KIT_CALL_NOADDR_WITH(27, game_sub::flag_effect_emit_c, reg(R_S0));
  }

  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PENDING_POSE, 0);
  clear_bits(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, MAIN_BIT_40);
  KIT_CALL_NOADDR_WITH(28, eboot::actor_counter_828_step, reg(R_S0));
  // Action (0, 39) is exempt from the speed rules once its byte 470 is nonzero; at 0 they still
  // apply.
  if (!(group(reg(R_S0)) == 0 && number(reg(R_S0)) == 39 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) != 0)) {
    KIT_CALL_NOADDR_WITH(29, eboot::player_motion_speed_rules, reg(R_S0));
  }
  KIT_CALL_NOADDR_WITH(30, pc_counter_bytes_step, reg(R_S0));

  KIT_CALL_NOADDR_WITH(31, eboot::actor_id666_matches_record, reg(R_S0));
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(32, game_sub::actor_collision_response);
  }

  if (pc_is_local(reg(R_S0)) && group(reg(R_S0)) == 0 &&
      (number(reg(R_S0)) == 1 || number(reg(R_S0)) == 3 || number(reg(R_S0)) == 19) &&
      pc_in_current_area(reg(R_S0))) {
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_SP) + CORE_PROBE_RECORD;
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(33, game_sub::collision_probe_for_actor);
  }
  KIT_CALL_NOADDR_WITH(34, pc_area_object_scan, reg(R_S0));

  if (pc_is_local(reg(R_S0))) {
    reg(R_A0) = psp_load_u32(COLLISION_MAP_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_A3) = reg(R_S0) + PLAYER_CHARACTER_GROUND_CONTACT;
    reg(R_T0) = reg(R_SP) + CORE_GROUND_HEIGHT;
    reg(R_T1) = reg(R_S0) + PLAYER_CHARACTER_GROUND_OUT;
    reg(R_T2) = 0;
    KIT_CALL_NOADDR(35, game_sub::actor_ground_contact_update);
    // The query writes its height to the stack, and only an answer of 1 passes it on. Otherwise
    // the character keeps its last floor height, which the ground keeping below goes on using.
    if (reg(R_V0) == 1) {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT, psp_load_u32(reg(R_SP) + CORE_GROUND_HEIGHT));
    }
  }

  if (pc_in_current_area(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(36, pc_area_point_update, reg(R_S0));
  }
  // The base class calls for action (0, 8) unless the character falls or a veto holds.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GROUND_LOCK) != 0 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) != PLAYER_CHARACTER_FALLING) {
    KIT_CALL_NOADDR_WITH(37, pc_action_veto_test, reg(R_S0));
    if (reg(R_V0) != 1) {
      const u32 g = group(reg(R_S0));
      // Groups other than 0, 1 and 5 keep their action here, so a character in group 2 is not
      // pulled out of it.
      if (g == 5 || g == 1 || (g == 0 && !keeps_action_8(number(reg(R_S0))))) {
        KIT_CALL_TO_NOADDR_WITH(38, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S0), 0, 8, 0);
      }
    }
  }

  // Ground keeping, for the local player only.
  if (!pc_is_local(reg(R_S0)) || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == PLAYER_CHARACTER_FALLING ||
      psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE) != 0 || (group(reg(R_S0)) == 0 && number(reg(R_S0)) == 58) ||
      group(reg(R_S0)) == 4 || !pc_in_current_area(reg(R_S0))) {
    goto upkeep;
  }
  {
    const f32 y = psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y);
    const f32 h = psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT);
    // Below the floor the character is lifted by any distance, above it only a gap under 30 is
    // closed. With the floor at 100, y = 40 and y = 129 both become 100, while y = 130 goes on to
    // the fall.
    if (y < h || y - h < FALL_MARGIN) {
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, h);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
      goto upkeep;
    }
    if (!(y - h >= FALL_MARGIN)) goto upkeep;  // unordered: neither kept nor falling
  }
  // A character without vital value does not start a fall; its height stays as it is.
  if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH))) <= 0) goto upkeep;
  // The state is set before the action is chosen, and no line of this body resets it. While it
  // holds, later frames skip both the ground keeping and the call for action (0, 8).
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, PLAYER_CHARACTER_FALLING);
  if (group(reg(R_S0)) == 5) goto fall_5;
  if (group(reg(R_S0)) == 2) {
    // Numbers 27 to 35 become the indices 0 to 8 of a table of 4-byte addresses; number 30 reads
    // the entry at +12. A smaller number wraps to a huge unsigned value and fails the bound, so it
    // takes action (0, 9) as well.
    reg(R_V0) = kit::sub(number(reg(R_S0)), 27);
    if (reg(R_V0) < 9) KIT_JUMP(psp_load_u32(FALL_TABLE + 4 * reg(R_V0)));
    goto fall_9;
  }
  // Action (0, 126) is the one in group 0 that falls with (2, 36), the same action the table
  // offers to group 2.
  if (group(reg(R_S0)) == 0 && number(reg(R_S0)) == 126) goto fall_36;
  goto fall_9;

  KIT_LABEL(0x09a66d14);  // the table's action (2, 36)
  KIT_CALL_TO_NOADDR_WITH(40, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S0), 2, 36, 0);
  goto upkeep;
  KIT_LABEL(0x09a66d34);  // the table's action (0, 9)
  reg(R_A1) = 0;
fall_9:
  KIT_LABEL(0x09a66d38);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 9;
  reg(R_A3) = 0;
  KIT_CALL_TO_NOADDR(41, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION));
  goto upkeep;
fall_5:
  KIT_LABEL(0x09a66d58);
  // Group 5 stays within its own group and falls with (5, 6).
  KIT_CALL_TO_NOADDR_WITH(39, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), reg(R_S0), 5, 6, 0);
  goto upkeep;
fall_36:
  KIT_LABEL(0x09a66db4);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  reg(R_A2) = 36;
  reg(R_A3) = 0;
  // The call is given its own address because the return lands on the resume entry 0x09a66dcc,
  // which is 8 bytes on, past the call and its delay slot.
  KIT_CALL_TO(0x09a66dc4, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION));
upkeep:
  // The load stands before the label because a jump to 0x09a66dd0 brings the flag word in v0
  // itself.
  reg(R_V0) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS);

  // 0x09a66dd0 pc_action_state_upkeep: v0 = +1556. The flag 0x1000 of +1556 kept in step with
  // the action and the state queries, the body collision step, the periodic state reports and
  // the local player's two effect routines.
  KIT_LABEL(0x09a66dd0);
  // The whole word is written back from v0, so an outdated value on entry would undo flag changes
  // made since it was loaded.
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, reg(R_V0) | PLAYER_CHARACTER_MAIN_UPKEEP);
  KIT_CALL_NOADDR_WITH(101, eboot::actor_vector_to_point, reg(R_S0));
  // Groups 2 and 3 leave the held flag and the hidden flag as they are and go straight to the
  // collision step.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 2 || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 3) {
    goto body_step;
  }
  // The 0 stands for a query that does not hold when the conditions for asking it are not met.
  reg(R_V0) = 0;
  if (flagged(reg(R_S0)) && kind_1_or_5(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(102, pc_state_query_a, reg(R_S0));
  }
  if (reg(R_V0) != 0) {
    // The query holds: the action decides.
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) == 0) {
      const u32 n = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_NUMBER);
      // In group 0 the numbers 27 and 58 drop the held flag, 28 and 103 to 106 leave it and the
      // rest flip it. Outside it, group 6 and the pair (1, 3) leave it and the others flip it.
      if (n == 58 || n == 27) {
        clear_held(reg(R_S0));
      } else if (!(n == 106 || n == 105 || n == 104 || n == 103 || n == 28)) {
        toggle_held(reg(R_S0));
      }
    } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) != 6) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      reg(R_A2) = 3;
      KIT_CALL_NOADDR(103, eboot::actor_byte_pair_equals);
      if (reg(R_V0) == 0) toggle_held(reg(R_S0));
    }
    // This comes after the flip, so a falling character ends up without the held flag even if it
    // was just set.
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE) == PLAYER_CHARACTER_FALLING) clear_held(reg(R_S0));
    reg(R_A0) = psp_load_u32(psp_load_u32(AREA_MANAGER_PTR) + AREA_MANAGER_AREA_OBJECT);
    KIT_CALL_TO_NOADDR(104, psp_load_u32(psp_load_u32(reg(R_A0)) + AREA_OBJECT_VT_ITEM_154));
    // Only the low byte of the answer is valid for the test. Zero ends the held state for this
    // character, with the sound added only where the id matches the record.
    if ((reg(R_V0) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(105, eboot::actor_id666_matches_record, reg(R_S0));
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
        reg(R_A1) = 0;
        reg(R_A2) = SOUND_HELD_END;
        reg(R_A3) = 0;
        reg(R_T0) = 0;
        reg(R_T1) = 0;
        reg(R_T2) = 0;
        reg(R_T3) = 0;
        // The registers a0 to a3 and t0 to t3 carry eight arguments, so the ninth goes to the
        // stack at +0.
        psp_store_u32(reg(R_SP) + CORE_STACK_ARGUMENT, 0);
        KIT_CALL_NOADDR(106, eboot::sound_effect_request);
      }
      KIT_CALL_NOADDR_WITH(107, object_reset_1556, reg(R_S0));
    }
  } else if (flagged(reg(R_S0))) {
    // With this byte at 1 the held flag is neither set nor reset and keeps its last value.
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_FROZEN) != 1) {
      if (is_pair(reg(R_S0), 0, 101) || is_pair(reg(R_S0), 0, 102)) {
        set_held(reg(R_S0));
      } else {
        KIT_CALL_NOADDR_WITH(108, object_reset_1556, reg(R_S0));
      }
    }
  } else {
    KIT_CALL_NOADDR_WITH(109, eboot::action_pair_group_b_test, reg(R_S0));
    if (reg(R_V0) == 1) {
      // The button flips the flag only in a frame where it is newly reported as pressed; without a
      // press the flag stays.
      if (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & BUTTON_R) toggle_held(reg(R_S0));
    } else if (is_pair(reg(R_S0), 0, 101) || is_pair(reg(R_S0), 0, 102)) {
      set_held(reg(R_S0));
    } else {
      KIT_CALL_NOADDR_WITH(110, object_reset_1556, reg(R_S0));
    }
  }
  if (held(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(111, pc_state_query_b, reg(R_S0));
    if ((reg(R_V0) & 0xFF) == 1) {
      // The value lasts while the flag is held; the clear after the body collision removes it in
      // the first frame without the flag, and until then effect routine A is blocked.
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK, 10);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(112, eboot::camera_actor_flags_check);
      if (reg(R_V0) == 1) {
        psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_OBJECT_FLAGS) | PLAYER_CHARACTER_HIDDEN);
      }
    }
  } else if (pc_is_local(reg(R_S0)) || (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_SHOWN)) {
    // A remote character without the shown flag keeps its hidden state even when nothing is held.
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_OBJECT_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_OBJECT_FLAGS) & ~PLAYER_CHARACTER_HIDDEN);
  }

body_step:
  reg(R_A0) = reg(R_S0);
  // The first float argument travels in f12, apart from the character in a0.
  guest_regs.f[12] = BODY_RADIUS;
  KIT_CALL_NOADDR(113, game_sub::collision_body_step);
  // This is tested after the collision step for all groups, so groups 2 and 3, which skipped the
  // block above, are covered too.
  if (!held(reg(R_S0))) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK, 0);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 8) {
    KIT_CALL_NOADDR_WITH(114, pc_kind8_query, reg(R_S0));
    if ((reg(R_V0) & 0xFFFF) == 0) {
      KIT_CALL_NOADDR_WITH(115, pc_bytes_4354_clear, reg(R_S0));
    }
  }
  KIT_CALL_NOADDR_WITH(116, eboot::actor_id666_matches_record, reg(R_S0));
  // The proximity step, the reports and the effects run only for a character whose id matches the
  // record.
  if (reg(R_V0) == 0) goto done;
  KIT_CALL_NOADDR_WITH(117, pc_list_proximity_step, reg(R_S0));
  {
    const u32 f = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER);
    const u32 kind = report_kind(kit::as_signed(f), psp_load_u8(psp_load_u32(NET_OBJECT_PTR)));
    reg(R_A1) = kind;
    // The periodic report passes 0 here and the rotating ones 1. For kind 0 the value is set as
    // well but no call follows.
    reg(R_T0) = kind == REPORT_PERIODIC ? 0 : 1;
  }
  if (reg(R_A1) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_TO_NOADDR(118, psp_load_u32(psp_load_u32(reg(R_S0)) + PLAYER_CHARACTER_VT_STATE_REPORT));
  }
  if (!pc_is_local(reg(R_S0)) || held(reg(R_S0)) || (flags_of(reg(R_S0)) & PLAYER_CHARACTER_MAIN_EFFECTS) == 0) goto done;
  KIT_CALL_NOADDR_WITH(119, eboot::action_pair_group_b_test, reg(R_S0));
  // Action (0, 54) takes effect routine B only while its byte 470 is below 9; from 9 on it goes to
  // the test for routine A. A frame never runs both.
  if (reg(R_V0) == 1 && (!is_pair(reg(R_S0), 0, 54) || psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) < 9)) {
    KIT_CALL_NOADDR_WITH(120, pc_upkeep_effect_b, reg(R_S0));
    goto done;
  }
  if (kind_1_or_5(reg(R_S0)) && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_PAIR_BLOCK) == 0 && flagged(reg(R_S0)) &&
      psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) != 2 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_GROUP) != 6) {
    const u32 camera = psp_load_u32(CAMERA_PTR);
    // One of the three conditions is enough: the automatic turn of the camera state, a view index
    // other than 0, or the game state's byte at 1.
    if (psp_load_u8(camera + (CAMERA_VIEWS + CAMERA_CONTROLLER_STATE + FOLLOW_CAMERA_STATE_AUTO_TURN)) != 0 || psp_load_u8(camera + CAMERA_VIEW_INDEX) != 0 ||
        kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_NO_AUTO_TURN)) == 1) {
      KIT_CALL_NOADDR_WITH(121, pc_upkeep_effect_a, reg(R_S0));
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
