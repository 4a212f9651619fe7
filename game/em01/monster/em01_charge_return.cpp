// The em01 airborne charge and return: it remembers its start point, turns until it faces the
// target player (giving up into (2, 1) after 120 frames), winds up for the frames the charge
// needs, charges toward the target point aiming at the player, and from frame 120 of motion 53
// flies back to the start point in 55 frames, then enters (2, 14). Main thread only, while em01
// holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

using namespace steps;

// 160 bytes: the player's position +32, f20 (the distance home in the return) +12, s0 (the actor)
// +20, s1 (the actor's own block) +24, ra +28.
constexpr u32 CHARGE_FRAME = 160, F20_SLOT = 12, CHARGE_S0 = 20, CHARGE_S1 = 24, CHARGE_RA = 28;
// Byte offset in the frame of the target player's position, which step 4 reads back for its
// height.
constexpr u32 PLAYER_VECTOR = 32;

constexpr u32 AIRBORNE = 2;
constexpr u32 TURN_MODE = 2;
constexpr u32 FACING_HALF_WINDOW = 256;
// Counts for the one step timer, whose meaning changes with the step: frames left to finish the
// turn, to hold, to fly home, or to wait before a retry.
constexpr u32 TURN_FRAMES = 120, HOLD_FRAMES = 45, RETURN_FRAMES = 55, RETRY_FRAMES = 300;
constexpr u32 TURNING_MOTION_CODE = 1015;
constexpr u32 TIMED_OUT = 98, WAITING = 99;
constexpr f32 CHARGE_SPEED = 100.0f, CHARGE_ACCELERATION = 10.0f, KEEP_OFF = 300.0f;
constexpr u32 SPEED_ADJUST_BELOW = 5;
constexpr f32 STOP_FRAME = 90.0f, RETURN_FRAME = 120.0f;
constexpr f32 AIM_HEIGHT = -200.0f, AIM_DISTANCE = -300.0f;

// Reads the actor from guest s0 each time, so s0 must keep it from the body's start until the exit
// restores it.
inline u32 m_() { return kit::reg(R_S0); }
inline u32 timer(u32 m) { return psp_load_u32(m + GAME_ACTOR_STEP_TIMER); }
inline void timer(u32 m, u32 t) { psp_store_u32(m + GAME_ACTOR_STEP_TIMER, t); }
// The relative yaw is an unsigned halfword, so small negative angles sit at the top of the range.
// 0 to 256 and 0xFF00 to 0xFFFF count as facing; 0xFEFF, which is -257, does not.
inline bool facing(u32 m) {
  const u32 rel = psp_load_u16(m + GAME_ACTOR_TURN_TARGET);
  return rel <= FACING_HALF_WINDOW || rel >= 0x10000 - FACING_HALF_WINDOW;
}
inline f32 pos(u32 m, u32 k) { return psp_load_float(m + GAME_ACTOR_POSITION + 4 * k); }
inline f32 start(u32 m, u32 k) { return psp_load_float(m + EM01_MONSTER_START_POINT + 4 * k); }
// The horizontal distance to the target point less 300, never below 0.
inline f32 charge_left(u32 m) {
  const f32 dx = pos(m, 0) - psp_load_float(m + GAME_ACTOR_TARGET_POINT);
  const f32 dz = pos(m, 2) - psp_load_float(m + GAME_ACTOR_TARGET_POINT + 8);
  // 500 away leaves 200, and 250 away leaves 0 after the clamp.
  const f32 s = std::sqrt(dx * dx + dz * dz) - KEEP_OFF;
  return s < 0.0f ? 0.0f : s;
}

}  // namespace
}  // namespace game::em01

// The turn and the relative yaw's update. Numbers N0, N1.
#define EM01_CHARGE_TURN_AND_MEASURE(N)                                                                                         \
  KIT_CALL_NOADDR_WITH(N##0, game_task::actor_turn_toward_target, m_(), psp_load_u16(m_() + EM01_MONSTER_YAW_STEP), TURN_MODE); \
  KIT_CALL_NOADDR_WITH(N##1, game_task::actor_turn_delta_to_target_player, ::kit::reg(R_S0))

// Face and hold: step 2, motion 53, still, 45 frames. Numbers N0, N1.
#define EM01_FACE_AND_HOLD(N)                                                                    \
  do {                                                                                           \
    set_step(m_(), 2);                                                                           \
    KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 53, 0, 0); \
    KIT_CALL_NOADDR_WITH(N##1, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));      \
    timer(m_(), HOLD_FRAMES);                                                                    \
  } while (0)

namespace game::em01 {

using namespace steps;

// 0x09d217c0 em01_act_charge_and_return: 0x09d21a34 is the join of the wind-up after the
// remaining distance is stored, 0x09d21b24 the frame-120 test that the stop at frame 90 jumps
// to, 0x09d21e2c (em01_restore_exit_f20) the exit and 0x09d21e30 (em01_restore_tail_f20) its
// restores.
KIT_ENTRIES(em01_act_charge_and_return, inner(0x09d21a34), inner(0x09d21b24), inner(0x09d21e2c),
            inner(0x09d21e30));
constexpr kit::frame_layout FRAME_OF_EM01_ACT_CHARGE_AND_RETURN{
    CHARGE_FRAME, {{R_RA, CHARGE_RA}, {R_S1, CHARGE_S1}, {R_S0, CHARGE_S0}, {kit::float_reg(20), F20_SLOT}}};
// A call runs at most one branch, picked by the step number, and progress is kept in the actor
// between calls. The normal path is 0 to 6 in order, without 1 if the actor already faces the
// player; a turn that takes too long goes to 98. Step 6 has no branch, so a call at that step just
// sets the motion speed.
KIT_BODY(em01_act_charge_and_return) {
  KIT_BEGIN(em01_act_charge_and_return);
  KIT_FRAME_OPEN(FRAME_OF_EM01_ACT_CHARGE_AND_RETURN);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  psp_store_float(m_() + GAME_ACTOR_MOTION_SPEED, 1.0f);
  if (step_of(m_()) == 0) {
    psp_store_u8(m_() + GAME_ACTOR_GROUND, AIRBORNE);
    // Taken before step 4 moves the actor, since step 5 measures and steers back to this point.
    for (u32 k = 0; k < 3; ++k) psp_store_float(m_() + EM01_MONSTER_START_POINT + 4 * k, pos(m_(), k));
    psp_store_float(m_() + EM01_MONSTER_START_POINT + 12, 1.0f);
    // Turns first and measures second, so facing() below judges the yaw left after this frame's
    // turn.
    EM01_CHARGE_TURN_AND_MEASURE(1);
    clear_start_bit(m_());
    if (facing(m_())) {
      EM01_FACE_AND_HOLD(2);
    } else {
      set_step(m_(), 1);
      timer(m_(), TURN_FRAMES);
      // A layer 0 already at code 1015 is left as it is instead of being given motion 15 again.
      if (layer_code(m_(), 0) != TURNING_MOTION_CODE) KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 15, 0, 0);
    }
  } else if (step_of(m_()) == 1) {
    KIT_CALL_NOADDR_WITH(4, em01_table_step, ::kit::reg(R_S0), 1);
    // Tested before the turn, so the frame on which the count runs out gives up even if one more
    // turn would have reached the window.
    if (count_ran_out(m_())) {
      // Stored before the action change: if the actor stays in this action, the next call lands in
      // the retry branch with 300 frames to count.
      set_step(m_(), TIMED_OUT);
      timer(m_(), RETRY_FRAMES);
      MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 2, 1, 1);
    } else {
      EM01_CHARGE_TURN_AND_MEASURE(6);
      if (facing(m_())) EM01_FACE_AND_HOLD(7);
    }
  } else if (step_of(m_()) == 2) {
    set_step(m_(), 3);
    KIT_CALL_NOADDR_WITH(80, game_task::actor_turn_toward_target, m_(), psp_load_u16(m_() + EM01_MONSTER_YAW_STEP), TURN_MODE);
  } else if (step_of(m_()) == 3) {
    KIT_CALL_NOADDR_WITH(90, game_task::actor_turn_toward_target, m_(), psp_load_u16(m_() + EM01_MONSTER_YAW_STEP), TURN_MODE);
    psp_store_float(m_() + GAME_ACTOR_TARGET_DISTANCE, charge_left(m_()));
    KIT_LABEL(0x09d21a34);
    psp_store_float(m_() + GAME_ACTOR_FORWARD_SPEED, CHARGE_SPEED);
    psp_store_float(m_() + GAME_ACTOR_ACCELERATION + 8, CHARGE_ACCELERATION);  // forward
    {
      const f32 s = psp_load_float(m_() + GAME_ACTOR_TARGET_DISTANCE);
      // Solves s = 100 x n + 5 x n x n for n, the frames needed from speed 100 when each adds 10.
      // For s = 1500 the root is 200, so n = 10; fractions are cut off.
      const u32 n = kit::trunc_w(
          (std::sqrt(CHARGE_SPEED * CHARGE_SPEED + 2.0f * CHARGE_ACCELERATION * s) - CHARGE_SPEED) /
          CHARGE_ACCELERATION);
      const u32 t = kit::sub(timer(m_()), 1);
      timer(m_(), t);
      // The charge begins once the count is down to n + 1. With n = 10, the count of 45 reaches 11
      // on the 34th call, and step 4 inherits that 11. If n is 43 or more, the first call already
      // leaves, at 44.
      if (!kit::slt(kit::add(n, 1), t)) set_step(m_(), 4);
    }
  } else if (step_of(m_()) == 4) {
    KIT_CALL_NOADDR_WITH(100, game_task::actor_turn_toward_target, m_(), psp_load_u16(m_() + EM01_MONSTER_YAW_STEP), TURN_MODE);
    // While the gate is closed this step does nothing but turn; the movement and both frame tests
    // wait.
    if (gate_open(m_())) {
      EM01_FRAME_REACHED(110, 0, STOP_FRAME);
      // From frame 90 on the movement block is skipped, so this step no longer moves the actor
      // while it waits for frame 120.
      if (reg(R_V0) == 0) {
        {
          const u32 t = timer(m_());
          // Counts of 1 to 4 fit the speed to the distance left. 0 is excluded because t is the
          // divisor below.
          if (kit::slt(t, SPEED_ADJUST_BELOW) && t != 0) {
            psp_store_float(m_() + GAME_ACTOR_ACCELERATION + 8, 0.0f);
            psp_store_float(m_() + GAME_ACTOR_TARGET_DISTANCE, charge_left(m_()));
            timer(m_(), kit::sub(t, 1));
            const f32 g = psp_load_float(m_() + GAME_ACTOR_TARGET_DISTANCE) / static_cast<f32>(kit::as_signed(t));
            const f32 v = psp_load_float(m_() + GAME_ACTOR_FORWARD_SPEED);
            f32 speed;
            // g is the speed that would cover the rest in t frames. With v = 200, g = 150 is taken
            // as it is, g = 180 gives 160, and g = 250 gives 240.
            if (g <= 0.8f * v) {
              speed = g;
            } else if (v < g) {
              speed = v * 1.2f;
            } else {
              speed = v * 0.8f;
            }
            psp_store_float(m_() + GAME_ACTOR_FORWARD_SPEED, speed);
          }
        }
        psp_store_u32(m_() + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m_() + GAME_ACTOR_YAW));
        psp_store_u32(m_() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
        reg(R_A0) = m_();
        reg(R_A1) = kit::add(m_(), EM01_MONSTER_MOVE_ANGLES);
        guest_regs.f[12] = AIM_HEIGHT;
        guest_regs.f[13] = AIM_DISTANCE;
        KIT_CALL_NOADDR(120, game_task::actor_angle_to_target_player);
        KIT_CALL_NOADDR_WITH(130, game_task::actor_move_and_accelerate, ::kit::reg(R_S0), kit::add(m_(), EM01_MONSTER_MOVE_ANGLES));
        reg(R_A0) = m_();
        reg(R_A1) = psp_load_u8(m_() + GAME_ACTOR_TARGET_PLAYER);
        reg(R_A2) = kit::add(reg(R_SP), PLAYER_VECTOR);
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(140, game_task::target_slot_position_get);
        // With no player found the vector holds nothing: only the floor then bounds the height.
        if (reg(R_V0) != 0) {
          const f32 player_y = psp_load_float(kit::add(reg(R_SP), PLAYER_VECTOR + 4));
          // Applied after the move: an actor at height 100 with the player at 150 is put at 150.
          // The floor clamp follows, so it has the last word on the height.
          if (pos(m_(), 1) < player_y) psp_store_float(m_() + GAME_ACTOR_POSITION_Y, player_y);
        }
        EM01_FLOOR_CLAMP(m_());
      }
      KIT_LABEL(0x09d21b24);
      // Reached whether or not the movement block ran; the answer replaces the one from the frame
      // 90 test in v0.
      EM01_FRAME_REACHED(150, 0, RETURN_FRAME);
      if (reg(R_V0) != 0) {
        set_step(m_(), 5);
        KIT_CALL_NOADDR_WITH(160, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
        timer(m_(), RETURN_FRAMES);
      }
    }
  } else if (step_of(m_()) == 5) {
    {
      const f32 dx = pos(m_(), 0) - start(m_(), 0);
      const f32 dy = pos(m_(), 1) - start(m_(), 1);
      const f32 dz = pos(m_(), 2) - start(m_(), 2);
      // Kept in f20, a register preserved across calls, because the yaw call comes before the
      // distance is used.
      guest_regs.f[20] = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    psp_store_u32(m_() + EM01_MONSTER_MOVE_ANGLES, 0);
    reg(R_A0) = m_();
    reg(R_A1) = kit::add(m_(), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(m_(), EM01_MONSTER_START_POINT);
    KIT_CALL_NOADDR(170, game_task::yaw_between_points);
    // Sign-extends the 16-bit yaw: 0xC000 is stored as 0xFFFFC000.
    psp_store_u32(m_() + EM01_MONSTER_MOVE_ANGLES + 4, kit::sext16(reg(R_V0) & 0xFFFF));
    psp_store_u32(m_() + EM01_MONSTER_MOVE_ANGLES + 8, 0);
    // At 0 there are no frames left to divide by, so the speeds stay as they are and no move is
    // made.
    if (timer(m_()) != 0) {
      {
        const u32 t = timer(m_());
        const f32 tf = static_cast<f32>(kit::as_signed(t));
        // Both speeds are worked out again from what is left, not fixed at the start. A distance
        // of 2750 with 55 frames left gives 50; at a count of 1 the vertical speed equals the
        // whole height left.
        psp_store_float(m_() + GAME_ACTOR_FORWARD_SPEED, guest_regs.f[20] / tf);
        psp_store_float(m_() + GAME_ACTOR_VELOCITY + 4, (start(m_(), 1) - pos(m_(), 1)) / tf);
        timer(m_(), kit::sub(t, 1));
      }
      KIT_CALL_NOADDR_WITH(180, game_task::actor_move_by_velocity, ::kit::reg(R_S0), kit::add(m_(), EM01_MONSTER_MOVE_ANGLES));
    }
    // The end of layer 0's motion finishes the return, not the timer. If the motion outlasts the
    // 55 frames, this step makes no further moves until it ends.
    if (!layer_running(m_(), 0)) {
      set_step(m_(), 6);
      KIT_CALL_NOADDR_WITH(190, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(200, em01_enter_action_2_14_or_15, ::kit::reg(R_S0), 0);
    }
  } else if (step_of(m_()) == TIMED_OUT || step_of(m_()) == WAITING) {
    // The count of 300 restarts whether or not the actor is controlled, but the change to (2, 1)
    // is requested just for a controlled one.
    if (count_ran_out(m_())) {
      timer(m_(), RETRY_FRAMES);
      if (psp_load_u8(m_() + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(210, ::kit::reg(R_S0), 2, 1, 1);
    }
  }
  // Reloads ra and falls into the second label, which restores the other saved registers. Code
  // that enters at the second label must already have ra loaded.
  KIT_LABEL(0x09d21e2c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d21e30);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em01
