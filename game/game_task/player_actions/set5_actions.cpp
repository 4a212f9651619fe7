// Set-5 actions of the player character: the launch arc that lands on the ground height and
// picks its follow-up by the time in the air, the play-until-done of motions 57 and 58, and the
// six-step action whose choice the local player makes and the other players' copies replay.
// Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/work_area.h"
#include "game/game_task/player_actions/action_routine_calls.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/game_task/globals.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

// Runs three character actions as guest routines that take their arguments in registers and keep
// all lasting state in the character's memory. A call does one frame's work: the step byte selects
// the part to run, step 0 sets up the motion and the fields later steps read, and later calls
// advance or hand over to another action through the cx_object calls. The saved registers s0 and
// s1 carry the character and variant across inner calls, so they are loaded before the first one.
// In the six-step action a choice byte links the local player's decision to the branch taken by
// other copies.
f32& fpr(int n) { return guest_regs.f[n]; }
f32 ld(u32 a) { return psp_load_float(a); }

// The arc body uses the whole frame: saved registers at 4 to 15, the rotated movement at 16 to 31
// and the local velocity at 32 to 47.
constexpr u32 ARC_FRAME = 48;
constexpr u32 ARC_MOTION = 56;
constexpr u32 ARC_RISE_FRAMES = 19;
constexpr u32 ARC_VARIANT_1_FALL = 0xBF3A2E8C;  // -0.72727275
constexpr u32 SAVED_LIST_SOFT_LANDING = 42;
constexpr u32 ATTACH_JOINT = 4;

constexpr u32 PLAY_FRAME = 16;

constexpr u32 STEP6_FRAME = 16;
constexpr u32 STEP6_CASES = 6;
constexpr u32 STEP6_COUNT = 60;
constexpr u32 USE_COUNTER_FULL = 7;
constexpr u32 USE_COUNTER_DRAW = 4;
constexpr u32 SAVED_LIST_NO_DRAW = 14;
constexpr u32 NO_LISTED_ITEM = 0xFFFF;
constexpr u32 CHOSE_MOTION_54 = 1, CHOSE_RETURN = 2;

// Reads the step again from memory, so it adds to whatever a preceding call or store left there.
void step_on(u32 pc) { psp_store_u8(pc + PLAYER_CHARACTER_ACTION_STEP, psp_load_u8(pc + PLAYER_CHARACTER_ACTION_STEP) + 1); }

}  // namespace

// 0x09a99828 player_launch_arc_action: a0 = character, a1 = variant (1, or 0 for any other
// value). s1 = character, s0 = the variant, then the light-landing threshold.
constexpr kit::frame_layout PLAYER_LAUNCH_ARC_ACTION_FRAME{ARC_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// The first call only sets up; each later call moves the character one frame, and a landing can be
// found only while it is falling.
KIT_BODY(player_launch_arc_action) {
  KIT_BEGIN(player_launch_arc_action);
  KIT_FRAME_OPEN(PLAYER_LAUNCH_ARC_ACTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_listed_item_refresh);
  // Counts every call, but the setup below resets it, so counting starts with the first moving
  // call. Falling frames are counted a second time further down.
  psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER) + 1);
  if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP, 1);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_FALL_STATE, PLAYER_CHARACTER_FALLING);
    // Variant 1 starts already falling at -10; any other value takes this branch and starts upward
    // at 18.
    if (reg(R_S0) != 1) {
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S1), ARC_MOTION, 0, 0);
      const u32 pc = reg(R_S1);
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY, 0.0f);
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4 * 2, 20.0f);
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4 * 1, 18.0f);
      psp_store_float(pc + PLAYER_CHARACTER_ACCELERATION, 0.0f);
      // Reads back the forward speed stored above, so that store must come first: 20 / 80 gives
      // -0.25 per frame, which uses up the speed in 80 frames. The vertical acceleration is not
      // written in this branch; it is left to the call below.
      psp_store_float(pc + PLAYER_CHARACTER_ACCELERATION + 4 * 2, -(ld(pc + PLAYER_CHARACTER_VELOCITY + 4 * 2) / 80.0f));
      reg(R_A0) = pc;
      reg(R_A1) = ARC_RISE_FRAMES;
      KIT_CALL_NOADDR(3, eboot::actor_vertical_accel_set);
    } else {
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, kit::reg(R_S1), ARC_MOTION, 8, 32);
      const u32 pc = reg(R_S1);
      psp_store_u8(pc + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY, 0.0f);
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4 * 2, 8.0f);
      psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4 * 1, -10.0f);
      psp_store_float(pc + PLAYER_CHARACTER_ACCELERATION, 0.0f);
      psp_store_float(pc + PLAYER_CHARACTER_ACCELERATION + 4 * 2, 0.0f);
      // Stored as raw bits into a float field. The first moving call therefore falls at about
      // -10.73.
      psp_store_u32(pc + PLAYER_CHARACTER_ACCELERATION + 4 * 1, ARC_VARIANT_1_FALL);
    }
    ROUTINE_MOTION_START(5, R_S1, 2);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    goto leave;
  }
  {
    const u32 pc = reg(R_S1), sp = reg(R_SP);
    // Speed changes before position, so the first forward move after the normal launch is 19.75,
    // not 20.
    psp_store_float(pc + PLAYER_CHARACTER_VELOCITY, ld(pc + PLAYER_CHARACTER_VELOCITY) + ld(pc + PLAYER_CHARACTER_ACCELERATION));
    psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4 * 1, ld(pc + PLAYER_CHARACTER_VELOCITY + 4 * 1) + ld(pc + PLAYER_CHARACTER_ACCELERATION + 4 * 1));
    psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4 * 2, ld(pc + PLAYER_CHARACTER_VELOCITY + 4 * 2) + ld(pc + PLAYER_CHARACTER_ACCELERATION + 4 * 2));
    // The sideways and forward speeds stop at zero, so the deceleration can't turn into backward
    // movement. The vertical speed is left unclamped because it has to go negative for a landing.
    if (ld(pc + PLAYER_CHARACTER_VELOCITY) < 0.0f) psp_store_float(pc + PLAYER_CHARACTER_VELOCITY, 0.0f);
    if (ld(pc + PLAYER_CHARACTER_VELOCITY + 4 * 2) < 0.0f) psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4 * 2, 0.0f);
    psp_store_float(sp + 32, ld(pc + PLAYER_CHARACTER_VELOCITY));
    psp_store_float(sp + 36, ld(pc + PLAYER_CHARACTER_VELOCITY + 4 * 1));
    psp_store_float(sp + 40, ld(pc + PLAYER_CHARACTER_VELOCITY + 4 * 2));
    psp_store_u32(sp + 44, 0);
    for (u32 i = 0; i < 12; i += 4) {
      // Turns the local velocity into world movement: each output component is x, y and z times
      // the matching component of the three orientation rows. It reads the stack copy at sp + 32
      // and writes to sp + 16, so no input is overwritten midway.
      psp_store_float(sp + 16 + i, ld(sp + 32) * ld(pc + PLAYER_CHARACTER_ORIENTATION_ROWS + i) + ld(sp + 36) * ld(pc + PLAYER_CHARACTER_ORIENTATION_ROWS + MATRIX4_ROW_1 + i) + ld(sp + 40) * ld(pc + PLAYER_CHARACTER_AXIS_Z + i));
    }
    psp_store_u32(sp + 28, psp_load_u32(sp + 44));
    psp_store_float(pc + PLAYER_CHARACTER_POSITION_QUAD, ld(pc + PLAYER_CHARACTER_POSITION_QUAD) + ld(sp + 16));
    psp_store_float(pc + PLAYER_CHARACTER_Y, ld(pc + PLAYER_CHARACTER_Y) + ld(sp + 20));
    psp_store_float(pc + PLAYER_CHARACTER_Z, ld(pc + PLAYER_CHARACTER_Z) + ld(sp + 24));
    // While rising or level there is no ground test, so a launch from floor height does not land
    // at once.
    if (!(ld(pc + PLAYER_CHARACTER_VELOCITY + 4 * 1) < 0.0f)) goto leave;
    // The second count for a falling frame, made before the ground test so the landing frame has
    // it too. Variant 1 falls from the start, so 25 moving calls give a timer of 50.
    psp_store_u32(pc + PLAYER_CHARACTER_STEP_TIMER, psp_load_u32(pc + PLAYER_CHARACTER_STEP_TIMER) + 1);
    // Touching counts as landing, since equal heights pass; the next line then puts the character
    // exactly on the floor, removing any overshoot.
    if (!(ld(pc + PLAYER_CHARACTER_FLOOR_HEIGHT) >= ld(pc + PLAYER_CHARACTER_Y))) goto leave;
    psp_store_float(pc + PLAYER_CHARACTER_Y, ld(pc + PLAYER_CHARACTER_FLOOR_HEIGHT));
    psp_store_u8(pc + PLAYER_CHARACTER_FALL_STATE, 0);
    psp_store_u8(pc + PLAYER_CHARACTER_SPECIAL_STANCE, 0);
    reg(R_A0) = pc;
  }
  KIT_CALL_NOADDR(6, player_has_skill95_or_listed_item);
  reg(R_V1) = (reg(R_V0) & 0xFF) == 1 ? 60 : 50;  // the hard landing's threshold
  // From here s0 no longer holds the variant. The light threshold sits in a saved register because
  // it must outlast the list lookup, while v1 is used up before that call.
  reg(R_S0) = (reg(R_V0) & 0xFF) == 1 ? 40 : 30;  // the light one's
  if (!kit::slt(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER), reg(R_V1))) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = SAVED_LIST_SOFT_LANDING;
    KIT_CALL_NOADDR(7, eboot::player_save_list_contains);
    // A hard landing goes to its own follow-up only if the saved list lacks entry 42. With the
    // entry, control falls through to the choice below, where a timer this high always gives 7.
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST, 0);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = ATTACH_JOINT;
      KIT_CALL_NOADDR(8, game_sub::managed_object_attach_joint);
      KIT_CALL_NOADDR_WITH(9, cx_object_handler_call, kit::reg(R_S1), 0, 38, 0);
      goto leave;
    }
  }
  // Below the light threshold the number is 8, otherwise 7. A timer of 35 gives 8 when the
  // threshold is 40 and 7 when it is 30.
  KIT_CALL_NOADDR_WITH(10, cx_object_handler_call, kit::reg(R_S1), 5, kit::slt(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER), reg(R_S0)) ? 8 : 7, 2);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a99b40 player_motion57_action: a0 = character, a1 = variant (0: motion 57, else 58);
// action 5/0 once layer 0 has finished.
constexpr kit::frame_layout PLAYER_MOTION57_ACTION_FRAME{PLAY_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// The variant matters only at step 0, where it picks the motion; later calls just watch the layer
// flag.
KIT_BODY(player_motion57_action) {
  KIT_BEGIN(player_motion57_action);
  KIT_FRAME_OPEN(PLAYER_MOTION57_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, player_listed_item_refresh);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), reg(R_S1) == 0 ? 57 : 58, 0, 0);
    // The finish test is in the other branch, so it first runs on the next call and can't mistake
    // the previous motion's flag for this one's.
    ROUTINE_MOTION_START(3, R_S0, 0);
  } else if ((psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FLAGS) & 1) == 0) {
    KIT_CALL_NOADDR_WITH(4, cx_object_handler_call, kit::reg(R_S0), 5, 0, 2);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a99c18 player_step6_dispatch: a0 = character; +862 = 3, then the case of the step byte
// from the six-word table at 0x09c0c930 (s0 = a0 = character, a2 = the step, a1 = the table,
// v1 = the case), steps 6 and up 0x09a99ea4. The cases: 0x09a99c58 opening, 0x09a99d1c
// choice, 0x09a99e08 wait for frame 114, 0x09a99e4c motion 1; 0x09a99ec4 (ra reloaded) and
// 0x09a99ec8 end the frame.
constexpr kit::frame_layout PLAYER_STEP6_DISPATCH_FRAME{STEP6_FRAME, {{R_RA, 12}, {R_S0, 8}}};
// These addresses match the KIT_LABEL lines in the body one for one; change them together.
KIT_ENTRIES(player_step6_dispatch, inner(0x09a99c58), inner(0x09a99d1c), inner(0x09a99e08), inner(0x09a99e4c),
            inner(0x09a99ea4), inner(0x09a99ec4), inner(0x09a99ec8));
KIT_BODY(player_step6_dispatch) {
  KIT_BEGIN(player_step6_dispatch);
  KIT_FRAME_OPEN(PLAYER_STEP6_DISPATCH_FRAME);
  psp_store_u16(reg(R_A0) + PLAYER_CHARACTER_HALF_862, 3);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = psp_load_u8(reg(R_A0) + PLAYER_CHARACTER_ACTION_STEP);
  // The bound check keeps the table read within its six words; larger steps go straight to the
  // default.
  if (reg(R_A2) < STEP6_CASES) {
    reg(R_A1) = STEP6_TABLE;
    reg(R_V1) = psp_load_u32(STEP6_TABLE + 4 * reg(R_A2));
    KIT_JUMP(reg(R_V1));
  }
  goto step6_default;

  KIT_LABEL(0x09a99c58);  // the opening: motion 51, the count, the use counter
  // Uses the step left in a2 by the dispatch, so it must come before the first call, which may
  // change a2.
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, reg(R_A2) + 1);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, player_listed_item_refresh);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != 51) KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 51, 4, 0);
  // This body sets the byte to 60 and afterwards only tests it for zero, in the choice and in the
  // last step.
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_NO_START_MENU, STEP6_COUNT);
  // A counter already at 7 is held there and starts the timer every time. Below that it goes up by
  // one, and a new value of 4 or more may draw: 2 becomes 3 with no draw, 3 becomes 4 and draws.
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER) >= USE_COUNTER_FULL) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER, USE_COUNTER_FULL);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, player_timer_4340_start);
  } else {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER) + 1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SAVED_LIST_NO_DRAW;
    KIT_CALL_NOADDR(4, eboot::player_save_list_contains);
    if (reg(R_V0) == 0 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER) >= USE_COUNTER_DRAW) {
      reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(5, eboot::random16);
      // An odd draw jumps the counter to full, so the next opening takes the full branch unless
      // the counter is changed in between.
      if ((reg(R_V0) & 1) != 0) {
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER, USE_COUNTER_FULL);
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(6, player_timer_4340_start);
      }
    }
  }
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, STEP6_COUNT);
  // Clears the earlier choice before the choosing step; a leftover 1 or 2 would make a remote copy
  // act before the local player has decided.
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STEP6_CHOICE, 0);
  goto leave;

  KIT_LABEL(0x09a99d1c);  // the choice: the local player decides, the other copies replay it
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, player_listed_item_refresh);
  if (pc_is_local(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, player_pouch_find_listed_item);
    // No listed item found: move on to motion 54 at once. With an item the step stays put until
    // the countdown byte reaches zero, and the choice byte remains 0 meanwhile.
    if ((reg(R_V0) & 0xFFFF) == NO_LISTED_ITEM) {
      step_on(reg(R_S0));
      KIT_CALL_NOADDR_WITH(9, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 54, 4, 0);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STEP6_CHOICE, CHOSE_MOTION_54);
    } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_NO_START_MENU) == 0) {
      KIT_CALL_NOADDR_WITH(10, cx_object_handler_call, kit::reg(R_S0), 5, 0, 0);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_STEP6_CHOICE, CHOSE_RETURN);
    }
  } else if (kit::sext8(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STEP6_CHOICE)) == CHOSE_MOTION_54) {
    step_on(reg(R_S0));
    KIT_CALL_NOADDR_WITH(11, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 54, 4, 0);
  } else if (kit::sext8(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STEP6_CHOICE)) == CHOSE_RETURN) {
    KIT_CALL_NOADDR_WITH(12, cx_object_handler_call, kit::reg(R_S0), 5, 0, 0);
  }
  goto leave;

  KIT_LABEL(0x09a99e08);  // the wait for frame 114 of motion 54
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  fpr(12) = 114.0f;
  KIT_CALL_NOADDR(13, eboot::animation_frame_window_test);
  // The request is cleared only on the call that passes the frame test; the item refresh runs only
  // on those that don't.
  if ((reg(R_V0) & 0xFF) != 0) {
    step_on(reg(R_S0));
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST, 0);
  } else {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(14, player_listed_item_refresh);
  }
  goto leave;

  KIT_LABEL(0x09a99e4c);  // motion 1 once layer 0 has finished; a remote copy steps twice
  if ((psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FLAGS) & 1) != 0) goto leave;
  // No call has been made since the dispatch, so a2 still holds the step. Entered at step 3, this
  // leaves 4 for the local player, and the extra step below makes it 5 for a remote copy.
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, reg(R_A2) + 1);
  KIT_CALL_NOADDR_WITH(15, eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1, kit::neg(6), 0);
  if (!pc_is_local(reg(R_S0))) step_on(reg(R_S0));
  goto leave;

  KIT_LABEL(0x09a99ea4);
step6_default:  // steps 6 and up: back to action number 2 once the countdown has run out
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_NO_START_MENU) == 0) KIT_CALL_NOADDR_WITH(16, cx_object_update, kit::reg(R_S0), 0, 2, 0);
  KIT_LABEL(0x09a99ec4);
leave:
  KIT_FRAME_RELOAD_RA();
  // Entering here skips the reload above, so ra must already be restored; keep the reload ahead of
  // this label and the rest of the frame close after it.
  KIT_LABEL(0x09a99ec8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
