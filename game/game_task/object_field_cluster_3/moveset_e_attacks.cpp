// Move set E's attacks with follow-ups: the first chain on motions 1401, 1402 and 1403, the
// attack on motion 1404 (action 9 after the lead-in 1010) and the attack on motion 1406
// (action 12 after the lead-in 1417), each latching the pending command inside its window and
// offering the cancel window late in its motion. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/moveset_e_steps.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// Set for the lead-in of action 9 and nowhere else in these routines.
constexpr u32 ACTION_FLAG_8 = 0x8;
// Motion 1404's routine compares the command itself; the other two leave that to me_latch.
constexpr u32 COMMAND_TWO = 2;
constexpr u32 EXTRA_EFFECT = 8;  // managed_object_spawn_for_actor of action 8

// The step picks the branch taken on the next frame. Setup has to move it off 0, or the motion and
// its object would be started again on every frame.
inline void me_step(u32 pc, u32 s) { psp_store_u8(pc + PLAYER_CHARACTER_ACTION_STEP, s); }
// Used by the setup of motions 1404 and 1406; motion 1401's setup clears the second byte alone.
inline void me_latches_clear(u32 pc) {
  psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  psp_store_u8(pc + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
}

}  // namespace


// 0x09ba7ef8 moveset_e_motion_1401_action: a0 the character, a1 the variant (0..3: actions 0, 6, 7,
// 8). Motions 1401, 1402, 1403 and 1401 from frame 10; command 2 latched in the window leads to the
// next attack, command 1 to action 2; action 7 adds task object 27 at frame 52. The late frame in
// f20, the character in s0, the variant in s1.
constexpr kit::frame_layout MOVESET_E_MOTION_1401_ACTION_FRAME{
    32, {{kit::float_reg(20), 16}, {R_S0, 20}, {R_S1, 24}, {R_RA, 28}}};
KIT_ENTRIES(moveset_e_motion_1401_action);
// Step 0 starts the motion and its object and leaves. Later frames run the tests in a fixed order:
// latch, end of motion, reaction, follow-up or cancel, object 27. The variant is read on every
// frame, since it picks both the frame limits and the next action.
KIT_BODY(moveset_e_motion_1401_action) {
  KIT_BEGIN(moveset_e_motion_1401_action);
  KIT_FRAME_OPEN(MOVESET_E_MOTION_1401_ACTION_FRAME);
  // The calls below may overwrite a0 and a1, so both arguments are kept in saved registers, after
  // the frame has stored the caller's values.
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP) == 0) {
    me_step(kit::reg(R_S0), 1);
    // Byte 470 is not touched here and keeps its value. As later frames latch only while it is 0,
    // a value left in it counts as a latched command.
    psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    KIT_CALL_NOADDR_WITH(1, cx_object_anim_step, MA_PC, 0, 1, 0);
    if (kit::reg(R_S1) == 0) {
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1401, 4, 0);
      KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 21, 0);
    } else if (kit::reg(R_S1) == 1) {
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, MA_PC, 1402, 2, 0);
      KIT_CALL_NOADDR_WITH(5, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 25, 0);
    } else if (kit::reg(R_S1) == 2) {
      KIT_CALL_NOADDR_WITH(6, eboot::actor_layer_motion_code_set, MA_PC, 1403, 2, 0);
      KIT_CALL_NOADDR_WITH(7, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 26, 0);
    } else {
      // Starting at frame 10 puts the motion at the opening of the latch window [10, 50) at once,
      // and 14 frames instead of 24 before the follow-up at frame 24.
      KIT_CALL_NOADDR_WITH(8, eboot::actor_layer_motion_code_set, MA_PC, 1401, 2, 10);
      KIT_CALL_NOADDR_WITH(9, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 21, 0);
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = EXTRA_EFFECT;
      kit::reg(R_A2) = 1;
      kit::reg(R_A3) = 0;
      KIT_CALL_NOADDR(10, game_sub::managed_object_spawn_for_actor);
    }
    // The setup frame ends here: latching, reaction and follow-up begin on the next frame.
    goto done;
  }
  // End of the cancel window. It lives in f20 because it has to survive the calls between here and
  // its test; f20 is therefore part of the frame layout.
  guest_regs.f[20] = kit::reg(R_S1) == 2 ? 92.0f : 50.0f;
  // The first latched command wins: once the byte is non-zero, later commands in the window are
  // ignored.
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
    if (kit::reg(R_S1) == 2) {
      MC_IN_RANGE(11, 30.0f, 105.0f)
    } else {
      MC_IN_RANGE(12, 10.0f, 50.0f)
    }
    // me_latch stores 1 for command 2 and 2 for command 1; other commands leave the byte at 0.
    if (kit::reg(R_V0) == 1) me_latch(kit::reg(R_S0), true);
  }
  // Comes after the latch and before everything else: on the frame the motion has ended, a command
  // may still be stored, but neither a reaction nor a follow-up is looked at.
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(13, cx_object_update, MA_PC, 0, 6, 0);
    goto done;
  }
  // A reaction ends the frame here, so it takes precedence over the follow-up, the cancel window
  // and object 27.
  ME_PENDING_REACTION(14, done)
  guest_regs.f[12] = (kit::reg(R_S1) == 2 ? 64.0f : (kit::reg(R_S1) == 1 ? 20.0f : 24.0f)); KIT_CALL_NOADDR_WITH(15, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  // The follow-up opens at frame 64 for variant 2, 20 for variant 1 and 24 for the others. A
  // command latched earlier waits for it: latched at 12 in variant 0, it acts at 24.
  if (kit::reg(R_V0) == 1) {
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470);
    // Latch 2 leads on from every variant. Latch 1 does not from variant 2, the last attack of the
    // chain, which falls through to the cancel window instead.
    if (kit::reg(R_V1) == 2 || (kit::reg(R_V1) != 0 && kit::reg(R_S1) != 2)) {
      // Latch 1 continues the chain: variants 0 and 3 go to action 6 (motion 1402), variant 1 to
      // action 7 (motion 1403). Any other non-zero latch gives action 2.
      KIT_CALL_TO_NOADDR_WITH(16, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, kit::reg(R_V1) != 1 ? 2 : (kit::reg(R_S1) == 1 ? 7 : 6), 4);
    } else {
      guest_regs.f[12] = (guest_regs.f[20]); KIT_CALL_NOADDR_WITH(17, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
      // Cancelling is thus possible in [24, 50) for variants 0 and 3, [20, 50) for variant 1 and
      // [64, 92) for variant 2.
      if (kit::reg(R_V0) != 1) {
        KIT_CALL_NOADDR_WITH(18, moveset_e_cancel_window, MA_PC);
      }
    }
  }
  guest_regs.f[12] = (52.0f); KIT_CALL_NOADDR_WITH(19, eboot::animation_frame_window_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  // Reached even on a frame that has just changed the action. No byte records that object 27 was
  // added, so one spawn per motion rests on the window test answering 1 on a single frame.
  if (kit::reg(R_V0) == 1 && kit::reg(R_S1) == 2) {
    KIT_CALL_NOADDR_WITH(20, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 27, 0);
  }
// Every path leaves through here, because the return has to restore the saved registers and the
// stack.
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba8350 moveset_e_motion_1404_action: a0 the character, a1 the variant (0..2: actions 1,
// 9, 10). Motion 1404 with task object 22 (action 9 after the lead-in 1010, action 10 with the
// charge mark); command 2 latched in [20, 60) leads from frame 34 to action 4, else the cancel
// window until frame 60. 16-byte frame: s0 the character +4, s1 the variant +8, ra +12.
KIT_ENTRIES(moveset_e_motion_1404_action);
// Step 0 sets up, step 1 waits for the lead-in to end, step 2 is the attack. The variant matters
// during setup alone; afterwards the step says everything.
KIT_BODY(moveset_e_motion_1404_action) {
  KIT_BEGIN(moveset_e_motion_1404_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (kit::reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(1, cx_object_anim_step, MA_PC, 0, 1, 0);
    me_latches_clear(kit::reg(R_S0));
    if (kit::reg(R_S1) == 0) {
      me_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1404, 2, 0);
      KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 22, 0);
      // Variants 0 and 1 set the timer to 60; variant 2 leaves it as it was.
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 60);
    } else if (kit::reg(R_S1) == 1) {
      // Step 1 holds the attack back: object 22 is added when the lead-in has ended, not here.
      me_step(kit::reg(R_S0), 1);
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | ACTION_FLAG_8);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, MA_PC, 1010, 2, 0);
      psp_store_u16(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 60);
    } else {
      me_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_code_set, MA_PC, 1404, 4, 0);
      KIT_CALL_NOADDR_WITH(6, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 22, 0);
      psp_store_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_QUEST_FLAGS) | MC_MARK_CHARGE);
    }
    goto done;
  }
  // v0 still holds the step, since the calls that could change it are all in the branch above,
  // which leaves.
  if (kit::reg(R_V0) == 1) {
    // While the lead-in runs, commands are not latched and reactions are not checked.
    if (ma_motion_running(kit::reg(R_S0))) goto done;
    me_step(kit::reg(R_S0), 2);
    // After the lead-in the attack starts at frame 8 instead of 0.
    KIT_CALL_NOADDR_WITH(7, eboot::actor_layer_motion_code_set, MA_PC, 1404, 0, 8);
    KIT_CALL_NOADDR_WITH(8, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 22, 0);
    mc_clear_attack_mark(kit::reg(R_S0));
    goto done;
  }
  // me_latch would not do here: it also stores command 1, as 2, and the test below sends any
  // non-zero latch to action 4.
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
    MC_IN_RANGE(9, 20.0f, 60.0f)
    if (kit::reg(R_V0) == 1 && psp_load_u32(kit::reg(R_S0) + PLAYER_CHARACTER_STATE_4384) == COMMAND_TWO) {
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    }
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(10, cx_object_update, MA_PC, 0, 4, 0);
    goto done;
  }
  ME_PENDING_REACTION(11, done)
  guest_regs.f[12] = (34.0f); KIT_CALL_NOADDR_WITH(12, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) != 1) goto done;
  // With nothing latched, the cancel window is open in [34, 60). From frame 60 on nothing can be
  // latched either, and the motion plays to its end.
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
    guest_regs.f[12] = (60.0f); KIT_CALL_NOADDR_WITH(13, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(14, moveset_e_cancel_window, MA_PC);
    }
    goto done;
  }
  KIT_CALL_NOADDR_WITH(15, object_set_4372_and_flag, MA_PC);
  // Action 4 is variant 0 of the motion 1406 routine below.
  KIT_CALL_TO_NOADDR_WITH(16, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 4, 4);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ba87d8 moveset_e_motion_1406_action: a0 the character, a1 the variant (0..2: actions 4,
// 11, 12). Motion 1406 with task object 30 (action 12 after the lead-in 1417 with task object
// 100 from its frame 18); from frame 26 a latched command 2 leads to action 8, command 1 to
// action 2, else the cancel window until frame 60. 16-byte frame: s0 +4, s1 +8, ra +12.
KIT_ENTRIES(moveset_e_motion_1406_action);
// The steps are those of the motion 1404 routine. Byte 470 has two uses: in step 1 it marks that
// object 100 has been added, in step 2 it holds the latched command.
KIT_BODY(moveset_e_motion_1406_action) {
  KIT_BEGIN(moveset_e_motion_1406_action);
  KIT_FRAME_OPEN(MS_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);
  if (kit::reg(R_V0) == 0) {
    me_step(kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, cx_object_anim_step, MA_PC, 0, 1, 0);
    me_latches_clear(kit::reg(R_S0));
    // These variants skip the lead-in and overwrite the step 1 set above with 2; variant 1 starts
    // at frame 8.
    if (kit::reg(R_S1) == 0 || kit::reg(R_S1) == 1) {
      me_step(kit::reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, MA_PC, 1406, 2, kit::reg(R_S1) == 0 ? 0 : 8);
      KIT_CALL_NOADDR_WITH(3, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 30, 0);
    } else {
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, MA_PC, 1417, 2, 0);
    }
    goto done;
  }
  if (kit::reg(R_V0) == 1) {
    if (!ma_motion_running(kit::reg(R_S0))) {
      me_step(kit::reg(R_S0), 2);
      // Without this the lead-in's mark, 1, would be read in step 2 as a latched command 2 and
      // lead to action 8.
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_code_set, MA_PC, 1406, 0, 16);
      goto done;
    }
    guest_regs.f[12] = (18.0f); KIT_CALL_NOADDR_WITH(6, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    // The frame test keeps answering 1 after frame 18, so the byte is what limits object 100 to
    // one.
    if (kit::reg(R_V0) == 1 && psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
      psp_store_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
      KIT_CALL_NOADDR_WITH(7, spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), MA_PC, 100, 0);
    }
    goto done;
  }
  // The latch window and the follow-up both open at frame 26, so a command given inside the window
  // acts on the same frame.
  if (psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
    MC_IN_RANGE(8, 26.0f, 60.0f)
    if (kit::reg(R_V0) == 1) me_latch(kit::reg(R_S0), true);
  }
  if (!ma_motion_running(kit::reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(9, cx_object_update, MA_PC, 0, 6, 0);
    goto done;
  }
  ME_PENDING_REACTION(10, done)
  guest_regs.f[12] = (26.0f); KIT_CALL_NOADDR_WITH(11, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
  if (kit::reg(R_V0) != 1) goto done;
  // Only 1 and 2 lead on here. Any other value goes to the cancel window, open in [26, 60), unlike
  // in the motion 1401 routine, where it gives action 2.
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470);
  if (kit::reg(R_V1) == 1) {
    // Action 8 is variant 3 of the motion 1401 routine, so the two attacks can follow each other.
    KIT_CALL_TO_NOADDR_WITH(12, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 8, 4);
  } else if (kit::reg(R_V1) == 2) {
    KIT_CALL_TO_NOADDR_WITH(13, psp_load_u32(psp_load_u32(MA_PC + GAME_ACTOR_VTABLE) + PLAYER_CHARACTER_VT_SET_ACTION), MA_PC, 1, 2, 4);
  } else {
    guest_regs.f[12] = (60.0f); KIT_CALL_NOADDR_WITH(14, eboot::animation_frame_reached_test, MA_PC + PLAYER_CHARACTER_ANIMATOR, 0);
    if (kit::reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(15, moveset_e_cancel_window, MA_PC);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
