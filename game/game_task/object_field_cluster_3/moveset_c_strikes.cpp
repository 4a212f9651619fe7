// Move set C's strikes: motions 1401, 1402 (with the lead-in 1409 of action 11) and 1412, and
// motions 1406, 1010 (into 1405) and 1411 (with the turning lead-in 1413 of action 19), each with
// its attack objects, camera effects, follow-up windows and chains. Each keeps the character in s0
// and a variant in s1 (its frame layout is assumed, not known from the guest). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_c_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// Direction bits given to cx_object_step_a in a1 by the 1413 lead-in; an answer of 1 chooses the
// turn.
constexpr u32 DIR_RIGHT = 0x800000;
constexpr u32 DIR_LEFT = 0x200000;
// A full turn is 65536 units, and 65536 / 12 = 5461.33 is cut to 5461.
constexpr u32 TWELFTH_TURN = 5461;

inline void mc_step(u32 pc, u32 s) { psp_store_u8(pc + PLAYER_CHARACTER_ACTION_STEP, s); }
inline u32 mc_step_of(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_STEP); }
// The field is 16 bits wide, so only the low half of v is kept.
inline void mc_hold_value(u32 pc, u32 v) { psp_store_u16(pc + PLAYER_CHARACTER_ACTION_TIMER, v); }

}  // namespace


// 0x09ba4618 moveset_c_motion_1401_action: a0 the character; action 0. Motion 1401 with attack
// object 6; the local player's cancel window in [50, 80) and the held chain into action 13
// from frame 72.
KIT_ENTRIES(moveset_c_motion_1401_action);
// Step 0 requests the motion and returns; the frame tests start on a later call. Step 1 then
// repeats until the motion ends or the action changes.
KIT_BODY(moveset_c_motion_1401_action) {
  KIT_BEGIN(moveset_c_motion_1401_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (mc_step_of(kit::reg(R_S0)) == 0) {
    mc_step(kit::reg(R_S0), 1);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1401, 4, 0);
    KIT_CALL_NOADDR_WITH(2, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 6, 0);
    KIT_CALL_NOADDR_WITH(3, cx_object_anim_step, MA_PC, 0, 1, 0);
    mc_hold_value(kit::reg(R_S0), 60);
    goto done;
  }
  // Comes before the other tests because a replaced action must not go on to this one's neutral,
  // window or chain.
  MC_REACTION_CHECK(4, done)
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(5, cx_object_update, MA_PC, 0, 6, 0);
    goto done;
  }
  // A remote character still plays the motion and returns to neutral, but gets no cancel window or
  // chain from here.
  if (!pc_is_local(kit::reg(R_S0))) goto done;
  // The upper bound is open: frame 79.5 is inside, frame 80 is not.
  MC_IN_RANGE(6, 50.0f, 80.0f)
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(7, moveset_c_cancel_window, MA_PC, 1);
  }
  // Not an alternative to the window: in [72, 80) with the button held, both calls are made in one
  // frame, the window first and the change to action 13 after it.
  guest_regs.f[12] = (72.0f); KIT_CALL_NOADDR_WITH(8, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1 && mc_held_follow_up(kit::reg(R_S0))) {
    // The change goes through the character's own vtable: the table's address is read from the
    // character, then the slot from the table. The arguments are group 1, action 13 and mode 0.
    KIT_CALL_TO_NOADDR_WITH(9, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 13, 0);
  }
// Early exits jump here so that the frame opened at the top is closed on each path.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba47e0 moveset_c_motion_1402_action: a0 the character, a1 the variant (0 action 1, 1
// action 11 with the lead-in 1409 tracked in +470). Motion 1402 with attack object 7; the
// local player's input follow-up in [30, 88) sets the request +1044, which chains into action
// 2 from frame 70 outside the cancel window [80, 120) while the hold byte is clear.
KIT_ENTRIES(moveset_c_motion_1402_action);
// For variant 1, step 0 lasts many calls: the first starts the lead-in, the next ones wait for it
// to end, and only then does the step become 1. Everything below the step 0 block therefore waits
// for motion 1402 itself.
KIT_BODY(moveset_c_motion_1402_action) {
  KIT_BEGIN(moveset_c_motion_1402_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (mc_step_of(kit::reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(1, cx_object_anim_step, MA_PC, 0, 1, 0);
    // Clears the stored follow-up request, so one left by an earlier action cannot trigger the
    // chain at frame 70.
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    if (kit::reg(R_S1) == 0) {
      mc_step(kit::reg(R_S0), 1);
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1402, 4, 0);
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_timer_update, MA_PC, 0);
      KIT_CALL_NOADDR_WITH(4, cx_object_anim_step, MA_PC, 0, 1, 0);
      KIT_CALL_NOADDR_WITH(5, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 7, 0);
      mc_hold_value(kit::reg(R_S0), 27);
    } else if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
      // Marks the lead-in as started. Without it each call would request 1409 again and the motion
      // would never get to its end. The byte must be 0 when action 11 begins, as this handler does
      // not clear it.
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_layer_motion_timer_update, MA_PC, 0);
      KIT_CALL_NOADDR_WITH(7, eboot::actor_layer_motion_code_set, MA_PC, 1409, 4, 0);
      KIT_CALL_NOADDR_WITH(8, cx_object_anim_step, MA_PC, 0, 1, 0);
      // One of the two conditions of mc_held_follow_up; the other is the charge button being held.
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | MC_HELD_FOLLOW_UP);
    } else if (!ma_motion_running(kit::reg(R_S0))) {
      mc_step(kit::reg(R_S0), 1);
      // The last argument is the starting frame. From frame 16, the camera effect at 58 and the
      // follow-up range from 30 still lie ahead.
      KIT_CALL_NOADDR_WITH(9, eboot::actor_layer_motion_code_set, MA_PC, 1402, 0, 16);
      KIT_CALL_NOADDR_WITH(10, eboot::actor_layer_motion_timer_update, MA_PC, 0);
      KIT_CALL_NOADDR_WITH(11, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 7, 0);
    }
    goto done;
  }
  MC_REACTION_CHECK(12, done)
  guest_regs.f[12] = (58.0f); KIT_CALL_NOADDR_WITH(13, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  // Placed before the local-player test, so remote characters raise the camera effect too.
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(14, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 2, MA_PC);
  }
  if (pc_is_local(kit::reg(R_S0))) {
    // The input is only recorded here. A command at frame 35 stores 1, and the change of action
    // waits until frame 70.
    MC_IN_RANGE(15, 30.0f, 88.0f)
    if (kit::reg(R_V0) == 1 && mc_input_follow_up(kit::reg(R_S0))) psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 1);
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(16, cx_object_update, MA_PC, 0, 6, 0);
    goto done;
  }
  // A nonzero hold byte holds back both the cancel window and the chain, while the range above
  // goes on recording requests.
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_HOLD_BYTE) != 0) goto done;
  // Being in this range ends the call, so the chain can run in [70, 80) or from 120 on. A request
  // made at frame 85 thus waits for frame 120 if the motion is still running.
  MC_IN_RANGE(17, 80.0f, 120.0f)
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(18, moveset_c_cancel_window, MA_PC, 2);
    goto done;
  }
  guest_regs.f[12] = (70.0f); KIT_CALL_NOADDR_WITH(19, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1 && psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) != 0) {
    KIT_CALL_TO_NOADDR_WITH(20, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 2, 4);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba4b28 moveset_c_motion_1412_action: a0 the character; action 2. Motion 1412 with attack
// object 33; a follow-up request made during it chains into action 19 at its end, else the
// closing part of the 1402 strike plays (from frame 74), where an input follow-up in [60, 100)
// chains into action 19.
KIT_ENTRIES(moveset_c_motion_1412_action);
// Step 1 plays 1412 and step 2 the tail of 1402. A follow-up is stored during step 1 and used when
// the motion ends, but acted on at once during step 2.
KIT_BODY(moveset_c_motion_1412_action) {
  KIT_BEGIN(moveset_c_motion_1412_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  // The step is kept in v0, which the calls below overwrite, so it must be compared before the
  // first of them.
  kit::reg(R_V0) = mc_step_of(kit::reg(R_S0));
  if (kit::reg(R_V0) == 0) {
    mc_step(kit::reg(R_S0), 1);
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1412, 2, 0);
    KIT_CALL_NOADDR_WITH(2, cx_object_anim_step, MA_PC, 0, 1, 0);
    mc_hold_value(kit::reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 33, 0);
    // The 1402 action chains here because this field is nonzero. Without the reset that same
    // request could count again and lead to action 19 with no new input.
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    goto done;
  }
  if (kit::reg(R_V0) == 1) {
    MC_REACTION_CHECK(4, done)
    if (ma_motion_running(kit::reg(R_S0))) {
      if (pc_is_local(kit::reg(R_S0))) {
        // Input at frame 40 is stored, input at frame 60 is too late. Nothing changes until the
        // motion has ended.
        MC_IN_RANGE(5, 30.0f, 60.0f)
        if (kit::reg(R_V0) == 1 && mc_input_follow_up(kit::reg(R_S0))) psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 1);
      }
      guest_regs.f[12] = (52.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
      if (kit::reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(7, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 2, MA_PC);
      }
    } else if (pc_is_local(kit::reg(R_S0)) && psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER) != 0) {
      // Action 19 is the 1411 handler with variant 1, which begins with the turning lead-in.
      KIT_CALL_TO_NOADDR_WITH(8, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 19, 4);
    } else {
      mc_step(kit::reg(R_S0), 2);
      // Starts past the frame 58 of the 1402 strike and spawns no attack object, so this is only
      // the recovery part of that motion.
      KIT_CALL_NOADDR_WITH(9, eboot::actor_layer_motion_code_set, MA_PC, 1402, 4, 74);
    }
    goto done;
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(10, cx_object_update, MA_PC, 0, 6, 0);
    goto done;
  }
  if (pc_is_local(kit::reg(R_S0))) {
    // The tail starts at frame 74, so the lower bound is already met and the range in effect is 74
    // to 100.
    MC_IN_RANGE(11, 60.0f, 100.0f)
    if (kit::reg(R_V0) == 1 && mc_input_follow_up(kit::reg(R_S0))) {
      KIT_CALL_TO_NOADDR_WITH(12, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 19, 4);
      goto done;
    }
  }
  // Overlaps the follow-up range in [80, 100). The follow-up is tested first and ends the call, so
  // the window opens only when no follow-up was taken. There is no local-player test here.
  MC_IN_RANGE(13, 80.0f, 120.0f)
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(14, moveset_c_cancel_window, MA_PC, 2);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba59e0 moveset_c_motion_1406_action: a0 the character; action 7. Motion 1406 with attack
// objects 10 and, at frame 74, 11; camera effect 2 at frame 80; the cancel window in
// [84, 170) for every character.
KIT_ENTRIES(moveset_c_motion_1406_action);
// After the first call, each call tests the two timed events, then the end of the motion, then the
// cancel window.
KIT_BODY(moveset_c_motion_1406_action) {
  KIT_BEGIN(moveset_c_motion_1406_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (mc_step_of(kit::reg(R_S0)) == 0) {
    mc_step(kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, MA_PC, 1406, 2, 0);
    KIT_CALL_NOADDR_WITH(2, cx_object_anim_step, MA_PC, 0, 1, 0);
    KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 10, 0);
    mc_hold_value(kit::reg(R_S0), 60);
    goto done;
  }
  // The window test serves single events at a frame, the reached test bounds that stay met
  // afterwards. Both events come before the end-of-motion check, so that check cannot skip them.
  guest_regs.f[12] = (74.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(5, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 11, 0);
    // Goes with the second attack object, as in the 1405 action with its object 9. Only bit 0x800
    // is cleared; the other quest flags stay.
    mc_clear_attack_mark(kit::reg(R_S0));
  }
  guest_regs.f[12] = (80.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(7, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 2, MA_PC);
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(8, cx_object_update, MA_PC, 0, 6, 0);
    goto done;
  }
  MC_IN_RANGE(9, 84.0f, 170.0f)
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(10, moveset_c_cancel_window, MA_PC, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba5b78 moveset_c_motion_1010_action: a0 the character; action 8. The lead-in 1010, then
// motion 1405 from its frame 46 with attack object 34 at frame 56; after that the local
// player's held chain into action 14 from frame 80 and the cancel window from frame 88.
KIT_ENTRIES(moveset_c_motion_1010_action);
// The steps run in order: 0 starts the lead-in, 1 waits for its end, 2 plays 1405 until the attack
// object appears, and 3 plays the rest.
KIT_BODY(moveset_c_motion_1010_action) {
  KIT_BEGIN(moveset_c_motion_1010_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V0) = mc_step_of(kit::reg(R_S0));
  if (kit::reg(R_V0) == 0) {
    mc_step(kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, cx_object_anim_step, MA_PC, 0, 1, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_timer_update, MA_PC, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, MA_PC, 1010, 2, 0);
    // The chain at frame 80 asks for this bit through mc_held_follow_up, so setting it leaves the
    // charge button to decide.
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | MC_HELD_FOLLOW_UP);
    psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_BIT_800);
    mc_hold_value(kit::reg(R_S0), 60);
    goto done;
  }
  if (kit::reg(R_V0) == 1) {
    if (!ma_motion_running(kit::reg(R_S0))) {
      mc_step(kit::reg(R_S0), 2);
      // Starts ten frames before attack object 34 is due at frame 56. Attack objects 8 and 9
      // belong to the 1405 action and are not spawned here.
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, MA_PC, 1405, 2, 46);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_timer_update, MA_PC, 0);
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_BIT_800);
    }
    // Must end the call even when 1405 was just requested: the checks below are meant for that
    // motion, not for the lead-in.
    goto done;
  }
  // Only steps 2 and 3 get here, and v0 still holds the step because no call has been made since
  // it was read. Step 3 skips the test, so object 34 is not spawned again.
  if (kit::reg(R_V0) != 3) {
    guest_regs.f[12] = (56.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(7, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 34, 0);
      ma_step_on(kit::reg(R_S0));
      mc_clear_attack_mark(kit::reg(R_S0));
    }
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(8, cx_object_update, MA_PC, 0, 6, 0);
    goto done;
  }
  if (!pc_is_local(kit::reg(R_S0))) goto done;
  guest_regs.f[12] = (80.0f); KIT_CALL_NOADDR_WITH(9, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  // A held button wins over the cancel window: at frame 90 with the button down the action changes
  // to 14 and the window is not opened.
  if (kit::reg(R_V0) == 1 && mc_held_follow_up(kit::reg(R_S0))) {
    KIT_CALL_TO_NOADDR_WITH(10, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 14, 0);
    goto done;
  }
  guest_regs.f[12] = (88.0f); KIT_CALL_NOADDR_WITH(11, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(12, moveset_c_cancel_window, MA_PC, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba5da8 moveset_c_motion_1411_action: a0 the character, a1 the variant (0 action 9, 1
// action 19). Motion 1411 with attack object 32 and camera effect 1 at frame 40; action 19
// first plays the lead-in 1413, turning its target heading a twelfth of a turn toward the
// direction input once, then starts 1411 from frame 32; the cancel window in [102, 132).
KIT_ENTRIES(moveset_c_motion_1411_action);
// Variant 0 goes from step 0 straight to step 2, variant 1 passes through step 1 for the lead-in.
// Both share step 2 with its camera effect and cancel window.
KIT_BODY(moveset_c_motion_1411_action) {
  KIT_BEGIN(moveset_c_motion_1411_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V0) = mc_step_of(kit::reg(R_S0));
  if (kit::reg(R_V0) == 0) {
    mc_step(kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, cx_object_anim_step, MA_PC, 0, 1, 0);
    mc_hold_value(kit::reg(R_S0), 28);
    if (kit::reg(R_S1) == 0) {
      // Replaces the 1 stored above, since variant 0 has no lead-in to wait for.
      mc_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1411, 0, 0);
      KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 32, 0);
      mc_clear_attack_mark(kit::reg(R_S0));
      goto done;
    }
    KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, MA_PC, 1413, 0, 0);
    kit::reg(R_A0) = kit::reg(R_S0);
    // Right is asked first and a yes ends the call, so right wins if both directions are reported.
    // With neither, the target heading is left alone.
    kit::reg(R_A1) = DIR_RIGHT;
    KIT_CALL_NOADDR(5, cx_object_step_a);
    if (kit::reg(R_V0) == 1) {
      // The mask wraps the heading within one turn: from 63000, adding 5461 gives 68461, stored as
      // 2925.
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, kit::add(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW), TWELFTH_TURN) & 0xFFFF);
      goto done;
    }
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = DIR_LEFT;
    KIT_CALL_NOADDR(6, cx_object_step_a);
    if (kit::reg(R_V0) == 1) {
      // Wraps the other way: from 1000, taking away 5461 gives -4461, stored as 61075.
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, kit::sub(psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_YAW), TWELFTH_TURN) & 0xFFFF);
    }
    goto done;
  }
  if (kit::reg(R_V0) == 1) {
    // The turn was chosen once in step 0; this step only waits, so input during the lead-in has no
    // effect on the heading here.
    if (!ma_motion_running(kit::reg(R_S0))) {
      mc_step(kit::reg(R_S0), 2);
      // Starts at frame 32, eight frames before the camera effect at 40, so this variant still
      // raises it in step 2.
      KIT_CALL_NOADDR_WITH(7, eboot::actor_layer_motion_code_set, MA_PC, 1411, 0, 32);
      KIT_CALL_NOADDR_WITH(8, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 32, 0);
    }
    goto done;
  }
  // Only step 2 gets here. The end of the motion is tested first, so on that call neither the
  // camera effect nor the window is looked at.
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(9, cx_object_update, MA_PC, 0, 6, 0);
    goto done;
  }
  guest_regs.f[12] = (40.0f); KIT_CALL_NOADDR_WITH(10, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(11, eboot::record_2752_set_from_actor, psp_load_u32(CAMERA_PTR), 1, MA_PC);
  }
  // Frame 102 is inside and frame 132 is not. There is no local-player test, so the window opens
  // for remote characters too.
  MC_IN_RANGE(12, 102.0f, 132.0f)
  if (kit::reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(13, moveset_c_cancel_window, MA_PC, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
