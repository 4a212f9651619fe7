// The player character's hold action, its move 1006 with a gauge cost (displaced in a frame
// window, chained by a buffered cross), the single motion 1411 and the pouch-slot toggle on
// motion 1404. Game thread only.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/pc_action_set.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/item_data_table.h"

namespace game::game_task {
namespace {

constexpr u32 HOLD_ACTOR_FLAGS = 0x2001000;
constexpr u32 MOVE_862_VALUE = 6;
constexpr u32 MOVE_SKILL_FAR = 188;  // the displacement reaches 16 instead of 6
constexpr f32 MOVE_DISPLACEMENT = -6.0f;
constexpr f32 MOVE_FAR_EXTRA = 10.0f;
// The amount travels in a 32-bit guest register, so the negative number is kept as its two's
// complement: 0x100000000 - 75 = 0xFFFFFFB5.
constexpr u32 GAUGE_SPEND = 0xFFFFFFB5u;  // -75

// The motion speed factors of skills 47 to 52, the first the character has; 1.0 without.
constexpr u32 SPEED_SKILL_FIRST = 47;
// Bit patterns instead of decimal literals keep the factors exact. As 1.0 is 0x3F800000, the
// entries for skills 47 to 49 lie above 1.0 and those for 50 to 52 below it. The index is the
// skill number minus SPEED_SKILL_FIRST.
constexpr u32 SPEED_FACTORS[6] = {0x3F969696u, 0x3FAAAAABu, 0x3FC4EC4Fu, 0x3F68BA2Eu, 0x3F555555u, 0x3F44EC4Fu};

}  // namespace

// 0x09bb5dd8 pc_action_hold: a0 the character. 16-byte frame: ra +12, s1 the character +8, s0
// +4 (the hold level across the slot refresh).
KIT_BODY(pc_action_hold) {
  KIT_BEGIN(pc_action_hold);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  // Step 0 starts the motion and returns, so the earliest decision falls on the next call. Every
  // other step value takes the path below.
  if (pc_set::step_of(kit::reg(R_S1)) == 0) {
    pc_set::set_step(kit::reg(R_S1), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1009, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_flags_set, kit::reg(R_S1), HOLD_ACTOR_FLAGS);
    // Only the step timer is cleared. The hold timer and hold level are not reset here, so a hold
    // that was already under way goes on counting.
    psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(4, pc_hold_timer_step, kit::reg(R_S1));
    KIT_FRAME_RETURN();
  }
  KIT_CALL_NOADDR_WITH(5, pc_hold_timer_step, kit::reg(R_S1));
  // The hold timer is stepped for a remote character too, but the command, gauge and level are
  // looked at for the local one alone.
  if (!pc_is_local(kit::reg(R_S1))) KIT_FRAME_RETURN();
  KIT_CALL_NOADDR_WITH(6, object_kind_dispatch, kit::reg(R_S1));
  // Only the low byte of v0 is the answer: a result of 0x100 counts as zero and takes this exit.
  if ((kit::reg(R_V0) & 0xFF) == 0) {
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 9, 4);
    KIT_FRAME_RETURN();
  }
  // While both conditions hold, the next action is asked for on every call. Either a changed
  // command or a gauge at 0 or below counts as a release and falls through to the shot.
  if (psp_load_u32(kit::reg(R_S1) + PLAYER_CHARACTER_HELD_COMMAND) == 2 && pc_set::gauge(kit::reg(R_S1)) > 0) {
    KIT_CALL_NOADDR_WITH(8, pc_next_action_select, kit::reg(R_S1), 0);
    KIT_FRAME_RETURN();
  }
  KIT_CALL_NOADDR_WITH(9, pc_hold_level_compute, kit::reg(R_S1));
  // The level moves to s0 before the refresh because v0 does not survive a call, while an
  // s-register does.
  kit::reg(R_S0) = kit::reg(R_V0) & 0xFF;
  KIT_CALL_NOADDR_WITH(10, pc_item_slot_param_refresh, kit::reg(R_S1));
  // A level of 1 or more requests 0 and level 0 requests 14, so level 3 gives the arguments 1, 0,
  // 4.
  KIT_CALL_NOADDR_WITH(11, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, kit::reg(R_S0) != 0 ? 0 : 14, 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb5f40 pc_action_move_1006: a0 the character, a1 the variant (0, 1 or 2). 16-byte frame:
// ra +12, s1 the character +8, s0 the variant +4.
KIT_BODY(pc_action_move_1006) {
  KIT_BEGIN(pc_action_move_1006);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  // v0 still holds the step at the comparison with 1, since the step 0 branch, whose calls
  // overwrite it, returns on its own.
  kit::reg(R_V0) = pc_set::step_of(kit::reg(R_S1));
  if (kit::reg(R_V0) == 0) {
    // Step 1 stands only for variant 2, which plays the lead-in 1011 first. The other branches
    // overwrite it with 2, and a variant outside 0 to 2 is treated like 0.
    pc_set::set_step(kit::reg(R_S1), 1);
    // The latch must start empty. One left over from an earlier run would request the chain at
    // frame 42 without a new press.
    psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(2, cx_object_set_862, kit::reg(R_S1), MOVE_862_VALUE);
    psp_store_u32(kit::reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(3, object_reset_1556, kit::reg(R_S1));
    psp_store_u16(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_TIMER, 0);
    if (kit::reg(R_S0) == 2) {
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1011, 2, 0);
    } else if (kit::reg(R_S0) == 1) {
      pc_set::set_step(kit::reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1006, 0, 6);
    } else {
      pc_set::set_step(kit::reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1006, 2, 0);
    }
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 0);
    // The cost is taken on entry for each variant, so variant 2 pays before its lead-in has
    // played.
    KIT_CALL_NOADDR_WITH(8, cx_gauge_spend_scaled, kit::reg(R_S1), GAUGE_SPEND);
    KIT_FRAME_RETURN();
  }
  if (kit::reg(R_V0) == 1) {
    // During the lead-in nothing else is examined: no displacement is applied and a cross press is
    // not latched.
    if (pc_set::motion_running(kit::reg(R_S1))) KIT_FRAME_RETURN();
    pc_set::set_step(kit::reg(R_S1), 2);
    // The last argument is the start frame, so after the lead-in 1006 begins right at the lower
    // edge of the displacement window.
    KIT_CALL_NOADDR_WITH(9, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1006, 0, 14);
    KIT_FRAME_RETURN();
  }
  // The end is handled ahead of the locality test, so a remote character leaves the move as well.
  if (!pc_set::motion_running(kit::reg(R_S1))) {
    if (pc_set::trigger_held(kit::reg(R_S1))) {
      KIT_CALL_NOADDR_WITH(10, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 5, 4);
    } else {
      KIT_CALL_NOADDR_WITH(11, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
    }
    KIT_FRAME_RETURN();
  }
  if (!pc_is_local(kit::reg(R_S1))) KIT_FRAME_RETURN();
  // The displacement window [14, 34): (0, 0, d) through the rows +16, +32, +48 (each component
  // the row's dot product with it) moves x and z.
  guest_regs.f[12] = (14.0f); KIT_CALL_NOADDR_WITH(12, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  // Two tests form the half-open window: 14 must be reached and 34 must not be, so frame 14 moves
  // the character and frame 34 does not.
  if ((kit::reg(R_V0) & 0xFF) != 0) {
    // The frame is a float argument that the call macro does not load, so f12 has to be set again
    // right before each test.
    guest_regs.f[12] = (34.0f); KIT_CALL_NOADDR_WITH(13, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((kit::reg(R_V0) & 0xFF) == 0) {
      KIT_CALL_NOADDR_WITH(14, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), MOVE_SKILL_FAR);
      // The distance is added on every call inside the window, not once per move. It is -6, or -6
      // - 10 = -16 with the skill.
      const f32 d = (kit::reg(R_V0) & 0xFF) != 0 ? MOVE_DISPLACEMENT - MOVE_FAR_EXTRA : MOVE_DISPLACEMENT;
      const u32 pc = kit::reg(R_S1);
      // For finite rows the 0.0f products add nothing, so dx is the third component times d: 0.5 *
      // -6 = -3. A NaN or infinity in the first two components would still reach the sum.
      const f32 dx = psp_load_float(pc + PLAYER_CHARACTER_ORIENTATION_ROWS) * 0.0f + psp_load_float(pc + PLAYER_CHARACTER_ORIENTATION_ROWS + 4 * 1) * 0.0f + psp_load_float(pc + PLAYER_CHARACTER_ORIENTATION_ROWS + 4 * 2) * d;
      const f32 dz = psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z) * 0.0f + psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z + 4 * 1) * 0.0f + psp_load_float(pc + PLAYER_CHARACTER_AXIS_Z + 4 * 2) * d;
      // The height between the two stored coordinates is left as it is.
      psp_store_float(pc + PLAYER_CHARACTER_POSITION_QUAD, psp_load_float(pc + PLAYER_CHARACTER_POSITION_QUAD) + dx);
      psp_store_float(pc + PLAYER_CHARACTER_Z, psp_load_float(pc + PLAYER_CHARACTER_Z) + dz);
    }
  }
  // The input window [32, 42): a cross press latches the chain.
  guest_regs.f[12] = (32.0f); KIT_CALL_NOADDR_WITH(15, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  // This window overlaps the displacement, so in frames 32 and 33 the character can be moved and
  // have its cross latched in the same call.
  if ((kit::reg(R_V0) & 0xFF) != 0) {
    guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(16, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((kit::reg(R_V0) & 0xFF) == 0 && pc_set::pressed(kit::reg(R_S1), PLAYER_CHARACTER_PAD_CROSS) &&
        psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
      psp_store_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    }
  }
  // This comes after the latch so that a press in the very call that crosses 42 still chains. If
  // the gauge does not suffice the latch stays set, nothing is requested and the move plays on.
  guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(17, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((kit::reg(R_V0) & 0xFF) != 0 && psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) != 0 &&
      pc_set::gauge_affords(kit::reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(18, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 1, 10, 4);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb62c8 pc_action_motion_1411: a0 the character. 16-byte frame: ra +12, s0 the character +8.
KIT_BODY(pc_action_motion_1411) {
  KIT_BEGIN(pc_action_motion_1411);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  // The motion's end is tested from the second call on, in any non-zero step. Local and remote
  // characters take the same path.
  if (pc_set::step_of(kit::reg(R_S0)) == 0) {
    pc_set::set_step(kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1411, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  } else if (!pc_set::motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The speed factor of skill SPEED_SKILL_FIRST + I when the character has it; the first found ends
// the search.
#define TOGGLE_SPEED_SKILL(n, I)                                                                               \
  KIT_CALL_NOADDR_WITH(n, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SPEED_SKILL_FIRST + (I)); \
  if ((kit::reg(R_V0) & 0xFF) != 0) {                                                                          \
    psp_store_float(kit::reg(R_S0) + PLAYER_CHARACTER_FACTOR_1692, std::bit_cast<f32>(SPEED_FACTORS[I]));      \
    goto speed_set;                                                                                            \
  }

// 0x09bb6358 pc_action_item_slot_toggle: a0 the character. 16-byte frame: ra +12, s0 the
// character +8.
KIT_BODY(pc_action_item_slot_toggle) {
  KIT_BEGIN(pc_action_item_slot_toggle);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  // The slot is changed only in step 0. Later calls just wait for the motion, so one run of the
  // action toggles once.
  if (pc_set::step_of(kit::reg(R_S0)) != 0) {
    if (!pc_set::motion_running(kit::reg(R_S0))) KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
    KIT_FRAME_RETURN();
  }
  pc_set::set_step(kit::reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1404, 4, 0);
  KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  // The default goes in before the search, otherwise a character with none of the six skills would
  // keep the factor of an earlier run.
  psp_store_float(kit::reg(R_S0) + PLAYER_CHARACTER_FACTOR_1692, 1.0f);
  // The order of these lines is the priority: with skills 47 and 52 the first match jumps to
  // speed_set and 52 is not looked up. The first argument numbers the call and must stay unique in
  // the body.
  TOGGLE_SPEED_SKILL(4, 0)
  TOGGLE_SPEED_SKILL(5, 1)
  TOGGLE_SPEED_SKILL(6, 2)
  TOGGLE_SPEED_SKILL(7, 3)
  TOGGLE_SPEED_SKILL(8, 4)
  TOGGLE_SPEED_SKILL(9, 5)
speed_set:
  kit::reg(R_V0) = pc_set::pouch_item(psp_load_u16(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT));
  // An empty slot or an unselectable item drops the selection but leaves the category byte alone,
  // unlike the last branch, which zeroes it.
  if (kit::reg(R_V0) == 0 || kit::reg(R_V0) == pc_set::ITEM_NOT_SELECTABLE) {
    KIT_CALL_NOADDR_WITH(10, eboot::player_item_slot_clear, kit::reg(R_S0));
  } else if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_COPY) == NO_POUCH_SLOT) {
    KIT_CALL_NOADDR_WITH(11, eboot::player_item_slot_select, kit::reg(R_S0));
    // The copy is read again after the select call. Before it the byte was NO_POUCH_SLOT, which is
    // no pouch index.
    const u32 item = pc_set::pouch_item(psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_COPY));
    // The table field has 16 bits and the character's has 8, so 0xFF85 is stored as 0x85.
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY,
                 psp_load_u16(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + ITEM_DATA_TABLE_CATEGORY) & 0xFF);
  } else {
    // A slot was already selected, so the same action now drops it and clears its category.
    KIT_CALL_NOADDR_WITH(12, eboot::player_item_slot_clear, kit::reg(R_S0));
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_BOUND_CATEGORY, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
