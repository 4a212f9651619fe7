// The em75 monster's recovery and timed repeat of group 0, and its side leap and root-motion
// charge of group 1. Each runs once a frame as its action's handler, by the step byte +469. Main
// thread only, while em75 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"

#include "game/em75/actions/action_forms.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_state.h"
#include "game_records/em75/em75_monster.h"

namespace game::em75 {

using kit::reg;
using namespace actions;

namespace {

constexpr u32 HELD_MODE = 4;  // an action change the actor core may hold back

// The side leap's frame: 16 bytes, s0 (the monster) +0, s1 (the side) +4, s2 (the mode) +8, ra +12.
constexpr u32 LEAP_S2_SLOT = 8;
// Angles run 65536 to the turn, so 8192 is 45 degrees and 1638 about 9. Adding HALF_TURN turns the
// heading right round; a difference at or above it counts as the other side.
constexpr u32 EIGHTH_TURN = 8192, LEAP_TURN_STEP = 1638, HALF_TURN = 0x8000;

// The charge's frame: 32 bytes, the root-movement quad +16, s0 (the monster) +0, ra +12.
constexpr u32 CHARGE_FRAME = 32, ROOT_QUAD = 16;
constexpr u32 CHARGE_MOTION_A = 1084;  // layer 0's code while motion 84 plays

// Three angle words with the heading at +4. They are kept apart from the actor's yaw, so the leap
// travels on a fixed heading while the body turns during the flight.
u32 move_angles(u32 m) { return kit::add(m, EM75_MONSTER_MOVE_ANGLES); }
// Tested in each handler's waiting step before an action change is asked for; while the byte is 0
// the handler leaves its step as it is.
bool on_change_gate(u32 m) { return psp_load_u8(m + GAME_ACTOR_CONTROLLED) != 0; }

}  // namespace

// 0x09d26e68 em75_recover: a0 the monster. +975 = 3 on every call; motion 58 on rows 1, then
// motion 59 with 5 % of the maximum hit points back, +1172 filled and the drain bytes cleared,
// then rows 0 and the finish.
KIT_BODY(em75_recover) {
  KIT_BEGIN(em75_recover);
  open_handler();
  // This stands before the step tests, so the byte is renewed on every call, including those at
  // step 3, where no branch below runs.
  KIT_CALL_NOADDR_WITH(1, game_task::actor_set_byte_975, ::kit::reg(R_S0), 3);
  if (step_of(monster()) == 0) {
    start_fields(monster());
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 58, 0, 0);
    // Both calls take 1 here and 0 at the end of step 2. The two pairs belong together: changing
    // one without the other leaves the monster on the wrong rows after the recovery.
    KIT_CALL_NOADDR_WITH(3, game_task::actor_set_1604_from_kind, ::kit::reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_load_kind_params, ::kit::reg(R_S0), 1);
  } else if (step_of(monster()) == 1) {
    if (played_out(monster())) {
      // Moving the step on in the same call makes the hit points, the counter and the clearing
      // below happen once per recovery.
      set_step(monster(), 2);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 59, 0, 0);
      // The maximum is read as a signed 16-bit number and the product is cut toward zero: 1000
      // gives 50, 19 gives 0 (0.95 cut), and 0xFF9C, read as -100, gives -5.
      KIT_CALL_NOADDR_WITH(6, game_task::actor_add_hp_clamped, ::kit::reg(R_S0),
                           kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(
                                    psp_load_u16(monster() + GAME_ACTOR_HIT_POINTS_MAX)))) *
                                0.05f));
      // The amount is the counter's whole limit, not a share as for the hit points, and it is
      // passed as a full 32-bit word.
      KIT_CALL_NOADDR_WITH(7, game_task::actor_add_clamped_1172, ::kit::reg(R_S0),
                           psp_load_u32(monster() + GAME_ACTOR_COUNTER_A_LIMIT));
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(8, game_task::actor_clear_bytes_1324_1352);
    }
  } else if (step_of(monster()) == 2) {
    if (played_out(monster())) {
      set_step(monster(), 3);
      KIT_CALL_NOADDR_WITH(9, game_task::actor_set_1604_from_kind, ::kit::reg(R_S0), 0);
      KIT_CALL_NOADDR_WITH(10, game_task::actor_load_kind_params, ::kit::reg(R_S0), 0);
      KIT_CALL_NOADDR_WITH(11, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// 0x09d27d38 em75_timed_repeat: a0 the monster. Motion 92 with the mode byte 1 and 60 calls, then
// action (0, 25) anew on the first call with +1755 set.
KIT_BODY(em75_timed_repeat) {
  KIT_BEGIN(em75_timed_repeat);
  open_handler();
  if (step_of(monster()) == 0) {
    // The start is written out singly because this action needs the mode byte at 1, where
    // start_fields leaves it at 0.
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, 1);
    clear_start_bit(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 92, 0, 0);
    // The start call does not count itself. The next 59 calls bring the timer to 1 and the 60th to
    // 0, so the wait ends on the 61st call of the action.
    set_timer(monster(), 60);
  } else if (step_of(monster()) == 1) {
    if (count_down(monster())) {
      set_step(monster(), 2);
      // The jump tests the gate in the very call that ends the count. Without it an open gate
      // would be used one frame late.
      goto repeat;
    }
  } else if (step_of(monster()) == 2) {
  repeat:
    if (on_change_gate(monster())) {
      // Step 3 has no branch, so the restart is asked for once. With the gate shut the step stays
      // 2 and the timer is left alone.
      set_step(monster(), 3);
      reg(R_A0) = monster();
      KIT_CALL_NOADDR(2, em75_action_finish_0_25);
    }
  }
  close_handler();
  KIT_RETURN();
  KIT_END();
}

// The side leap's hand-over of modes 1 to 3 (mode 0 and others: none), call N.
#define EM75_LEAP_HAND_OVER(N)                                                               \
  if (reg(R_S2) == 1) {                                                                      \
    MONSTER_CHANGE_ACTION_NOADDR(N##1, ::kit::reg(R_S0), 3,                                  \
                                 psp_load_u8(monster() + EM75_MONSTER_TURN_SIDE) == 0 ? 72u : 102u, \
                                                                                             \
                HELD_MODE);                                                                  \
  } else if (reg(R_S2) == 2) {                                                               \
    MONSTER_CHANGE_ACTION_NOADDR(N##2, ::kit::reg(R_S0), 3, 1, HELD_MODE);                   \
  } else if (reg(R_S2) == 3) {                                                               \
    MONSTER_CHANGE_ACTION_NOADDR(N##3, ::kit::reg(R_S0), 3, 25, HELD_MODE);                  \
  }

// 0x09d29208 em75_side_leap_action: a0 the monster, a1 the side, a2 the mode (0 to 3; mode 3 takes
// the side of the target). Take-off 45 degrees off the facing, the air steps turning between
// frames 40 and 60, the landing motion on the ground, then the finish or the hand-over by mode.
constexpr kit::frame_layout EM75_SIDE_LEAP_ACTION_FRAME{
    FRAME, {{R_RA, RA_SLOT}, {R_S2, LEAP_S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
// The steps go from take-off (0) through wind-up (1), air (2) and landing (3) to the repeated
// hand-over (4). The side in a1 matters at step 0 alone, which stores it in the monster; the mode
// in a2 is read again at steps 3 and 4, so the caller must pass the same mode on every call.
KIT_BODY(em75_side_leap_action) {
  KIT_BEGIN(em75_side_leap_action);
  KIT_FRAME_OPEN(EM75_SIDE_LEAP_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (step_of(monster()) == 0) {
    start_fields(monster());
    {
      const u32 m = monster(), angles = move_angles(m);
      psp_store_u32(angles, 0);
      psp_store_u32(angles + 8, 0);
      // The heading starts from the full 32-bit yaw, whole turns included: yaw 0x10000 on side 0
      // ends as heading 0x12000.
      psp_store_u32(angles + 4, psp_load_u32(m + GAME_ACTOR_YAW));
    }
    reg(R_A0) = monster();
    // The clear has to come before the speeds below, or it would wipe what they set.
    KIT_CALL_NOADDR(1, eboot::actor_clear_velocity_acceleration);
    psp_store_float(monster() + GAME_ACTOR_FORWARD_SPEED, 150.0f);
    psp_store_float(monster() + GAME_ACTOR_LIFT_A, 20.0f);
    psp_store_float(monster() + GAME_ACTOR_ACCELERATION + 4, -5.0f);
    // The low byte alone is kept, so 0x101 is side 1. The later steps read this byte and not a1,
    // which lets mode 3 replace the side.
    psp_store_u8(monster() + EM75_MONSTER_TURN_SIDE, reg(R_S1) & 0xFF);
    if (reg(R_S2) == 3) {
      reg(R_A0) = monster();
      reg(R_A1) = kit::add(monster(), GAME_ACTOR_POSITION);
      reg(R_A2) = kit::add(monster(), GAME_ACTOR_TARGET_POINT);
      KIT_CALL_NOADDR(2, game_task::yaw_between_points);
      psp_store_u16(monster() + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
      // The mask drops whole turns before the sides are compared. Target 0xBFFF less yaw 0x14000
      // leaves 0x7FFF, side 0; target 0xC000 less yaw 0x4000 leaves 0x8000, side 1, so a target
      // exactly behind falls to side 1.
      const u32 d = kit::sub(psp_load_u16(monster() + GAME_ACTOR_TURN_TARGET),
                             psp_load_u32(monster() + GAME_ACTOR_YAW)) & 0xFFFF;
      psp_store_u8(monster() + EM75_MONSTER_TURN_SIDE, d >= HALF_TURN ? 1 : 0);
    }
    if (psp_load_u8(monster() + EM75_MONSTER_TURN_SIDE) == 0) {
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 100, 0, 0);
      const u32 at = move_angles(monster()) + 4;
      psp_store_u32(at, kit::add(psp_load_u32(at), EIGHTH_TURN));
      // The body turns against the side of the heading. The step is stored as 65536 - 1638 = 63898
      // and later added as a plain 32-bit number, so the yaw gains a whole turn with each step
      // back and only its low 16 bits give the direction.
      psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN, kit::neg(LEAP_TURN_STEP) & 0xFFFF);
    } else {
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 117, 0, 0);
      const u32 at = move_angles(monster()) + 4;
      psp_store_u32(at, kit::sub(psp_load_u32(at), EIGHTH_TURN));
      psp_store_u32(monster() + EM75_MONSTER_SCENE_TURN, LEAP_TURN_STEP);
    }
  } else if (step_of(monster()) == 1) {
    EM75_FRAME_WINDOW(5, 40.0f);
    if (reg(R_V0) == 1) {
      set_step(monster(), 2);
      psp_store_u8(monster() + GAME_ACTOR_GROUND, 2);
      // The air step starts within this call, so the first move is made on the frame that ends the
      // wind-up.
      goto in_the_air;
    }
  } else if (step_of(monster()) == 2) {
  in_the_air:
    reg(R_A0) = monster();
    reg(R_A1) = move_angles(monster());
    KIT_CALL_NOADDR(6, game_task::actor_move_and_accelerate);
    // From frame 40 up to, but not including, frame 50 the fixed turn alone is added. At exactly
    // 50 this test fails and the next pair takes over, so no frame adds the turn twice.
    EM75_FRAME_REACHED(7, 40.0f);
    if (reg(R_V0) != 0) {
      EM75_FRAME_REACHED(8, 50.0f);
      if (reg(R_V0) == 0) {
        const u32 m = monster();
        psp_store_u32(m + GAME_ACTOR_YAW,
                      kit::add(psp_load_u32(m + GAME_ACTOR_YAW), psp_load_u32(m + EM75_MONSTER_SCENE_TURN)));
      }
    }
    EM75_FRAME_REACHED(9, 50.0f);
    if (reg(R_V0) != 0) {
      EM75_FRAME_REACHED(10, 60.0f);
      if (reg(R_V0) == 0) {
        reg(R_A0) = monster();
        reg(R_A1) = 3276;
        reg(R_A2) = 1;
        KIT_CALL_NOADDR(11, game_task::actor_turn_toward_target);
        // The yaw is read after the turn call, so that the fixed step is added to whatever yaw the
        // call left. The rate passed to it, 3276, is twice that step.
        const u32 m = monster();
        psp_store_u32(m + GAME_ACTOR_YAW,
                      kit::add(psp_load_u32(m + GAME_ACTOR_YAW), psp_load_u32(m + EM75_MONSTER_SCENE_TURN)));
      }
    }
    {
      const u32 m = monster();
      // Written as a negated comparison so that a NaN height or position counts as still in the
      // air. Equal heights count as on the ground.
      if (!(psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT) >= psp_load_float(m + GAME_ACTOR_POSITION_Y))) goto done;
      // Takes back the acceleration this call's move added: lift 20 falls to 15 and returns to 20.
      // A monster at floor height before frame 60 thus gathers no fall speed while it waits for
      // the landing.
      psp_store_float(m + GAME_ACTOR_LIFT_A,
                      psp_load_float(m + GAME_ACTOR_LIFT_A) - psp_load_float(m + GAME_ACTOR_ACCELERATION + 4));
    }
    EM75_FRAME_REACHED(12, 60.0f);
    if (reg(R_V0) == 1) {
      const u32 m = monster();
      set_step(m, 3);
      psp_store_float(m + GAME_ACTOR_LIFT_A, 0.0f);
      psp_store_float(m + GAME_ACTOR_ACCELERATION + 4, 0.0f);
      psp_store_float(m + GAME_ACTOR_ACCELERATION + 8, -10.0f);
      psp_store_u8(m + GAME_ACTOR_GROUND, 0);
      // The landing motion must match the take-off, 101 after 100 and 118 after 117, hence the
      // stored side.
      if (psp_load_u8(m + EM75_MONSTER_TURN_SIDE) == 0) {
        KIT_CALL_NOADDR_WITH(13, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 101, 0, 0);
      } else {
        KIT_CALL_NOADDR_WITH(14, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 118, 0, 0);
      }
    }
  } else if (step_of(monster()) == 3) {
    // Mode 0 plays the landing to its end, modes 1 to 3 leave at frame 58. Any other mode has no
    // branch and stays at step 3.
    if (reg(R_S2) == 0) {
      if (played_out(monster())) {
        set_step(monster(), 4);
        KIT_CALL_NOADDR_WITH(15, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
      }
    } else if (reg(R_S2) >= 1 && reg(R_S2) <= 3) {
      EM75_FRAME_WINDOW(16, 58.0f);
      if (reg(R_V0) == 1) {
        set_step(monster(), 4);
        EM75_LEAP_HAND_OVER(2);
      }
    }
  } else if (step_of(monster()) == 4) {
    // Repeats the same request on each call with the gate open while the action is still at this
    // step. For mode 0 the hand-over has no branch, so nothing is asked after the finish.
    if (on_change_gate(monster())) {
      EM75_LEAP_HAND_OVER(3);
    }
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d29e90 em75_action_root_motion_charge: a0 the monster. Motion 84 (then 87) charging over the
// distance +1900 by the root movement, the sound byte set while that movement points away from
// the local player, a footstep cue every eighth frame, then action (1, 28).
constexpr kit::frame_layout EM75_ACTION_ROOT_MOTION_CHARGE_FRAME{
    CHARGE_FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
// Step 0 prepares, step 1 makes the objects and runs on into step 2, which moves the monster each
// frame, and step 3 repeats the closing request.
KIT_BODY(em75_action_root_motion_charge) {
  KIT_BEGIN(em75_action_root_motion_charge);
  KIT_FRAME_OPEN(EM75_ACTION_ROOT_MOTION_CHARGE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(monster()) == 0) {
    set_step(monster(), 1);
    psp_store_u8(monster() + GAME_ACTOR_GROUND, 4);
    clear_start_bit(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 84, 0, 0);
    {
      const u32 m = monster();
      // The speeds are zeroed because the charge takes its movement from the motion's root, not
      // from a velocity.
      psp_store_float(m + GAME_ACTOR_VELOCITY, 0.0f);
      psp_store_float(m + GAME_ACTOR_LIFT_A, 0.0f);
      psp_store_float(m + GAME_ACTOR_FORWARD_SPEED, 0.0f);
      psp_store_u8(m + GAME_ACTOR_TURN_STATE, 10);
    }
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(2, eboot::actor_clear_acceleration);
  } else if (step_of(monster()) == 1) {
    // Set before the two objects are made, so later calls enter at step 2 and make no more of
    // them; the jump below still charges in this call.
    set_step(monster(), 2);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = monster();
    reg(R_A2) = 29;
    KIT_CALL_NOADDR(3, game_task::spawn_task_object_em75_a);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(4, em75_spawn_class3d_on_entity);
    goto charge;
  } else if (step_of(monster()) == 2) {
  charge:
    // The motion code keeps the switch to one time: once 87 plays, the code differs from 1084 and
    // the end of 87 does not restart it.
    if (psp_load_u16(monster() + GAME_ACTOR_MOTION_ID) == CHARGE_MOTION_A && played_out(monster())) {
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 87, 0, 0);
    }
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(reg(R_SP), ROOT_QUAD);
    KIT_CALL_NOADDR(6, game_task::actor_root_motion_get);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = kit::add(reg(R_SP), ROOT_QUAD);
    reg(R_A2) = kit::add(monster(), GAME_ACTOR_POSITION);
    KIT_CALL_NOADDR(7, eboot::direction_cosine_to_local_player);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    // The cosine comes back in f0 and is handed on in f12, so no call may be put between the two.
    guest_regs.f[12] = guest_regs.f[0];
    KIT_CALL_NOADDR(8, eboot::sound_level_byte_set);
    reg(R_A0) = monster();
    reg(R_A1) = 64;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(9, game_task::actor_turn_and_walk_distance);
    // Both the walked distance and the motion's end are needed. Until they meet the monster keeps
    // walking, and only the low byte of the result counts, so 0x101 passes and 2 does not.
    if ((reg(R_V0) & 0xFF) == 1 && played_out(monster())) {
      set_step(monster(), 3);
      MONSTER_CHANGE_ACTION_NOADDR(10, ::kit::reg(R_S0), 1, 28, HELD_MODE);
    }
    // The game's own frame counter is used, so the first cue may come up to seven frames into the
    // charge. The test stands outside the end check, and the frame that ends the charge can still
    // give a cue.
    if ((psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 7) == 0) {
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = 5;
      reg(R_A2) = monster();
      KIT_CALL_NOADDR(11, eboot::record_2752_set_from_actor);
      reg(R_A0) = monster();
      reg(R_A1) = 60;
      reg(R_A2) = 33;
      KIT_CALL_NOADDR(12, em75_sound_at_joint);
    }
  } else if (step_of(monster()) == 3) {
    if (on_change_gate(monster())) {
      MONSTER_CHANGE_ACTION_NOADDR(13, ::kit::reg(R_S0), 1, 28, HELD_MODE);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
