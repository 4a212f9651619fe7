// The player character's leaps (action group 2): the two leaps with a hold above the ground, a
// fall, a landing and a closing motion. The third leap, the jump action, is a routine of the
// jump steps. Main thread only, while the task overlay is loaded.
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

// Every call of either leap stores this before it reads the step byte, so the launch, hold,
// landing, wait and closing steps all refresh it. Another value written to the half-word during a
// leap lasts only until the next call. The body stores no other value there, not even when the
// closing motion ends; that branch finishes through cx_object_update and psp_func_09A90C20.
constexpr u32 LOCK_RUNNING = 2;          // PLAYER_CHARACTER_HALF_862 while a leap runs
// Step 0 puts this in the step timer, and step 1 takes one off per call, after the integration.
// The 16 calls that follow the launch count it from 16 down to 0 and each returns before the
// landing test, so the 17th is the first that can land. The hold corrects only the height, not the
// velocity, so gravity keeps adding up: after 16 calls the vertical speed is about -5.33 at
// gravity -1/3 and -4 at -0.25.
constexpr u32 HOLD_CALLS = 16;           // calls held above the ground after the launch
// The same height serves as the lower bound during the hold and as the landing threshold after it.
// With the floor at 10, the hold keeps the character at 73 or more; later, a height of 73 or less
// without upward speed counts as landed and is set straight to 10. A change here therefore moves
// both the hold and the size of that final drop.
constexpr f32 HOLD_HEIGHT = 63.0f;       // over the ground height +716
// The joint is asked for after the launch motion code has been set and before the animation step.
// Its position goes to the stack frame at +16, clear of the outgoing stack word at +0 and of the
// saved registers at +40 and +44. Only its height is used, through lift_to_joint.
constexpr u32 LAUNCH_JOINT = 2;
// This is the last store of the landing call, after the sound, the cue and the landing motion. The
// hold and the calls that are still falling leave the field alone, so it changes in the same call
// that moves the step from 1 to 2.
constexpr u32 MOVEMENT_LANDED = 3;       // PLAYER_CHARACTER_FALL_STATE on landing
// The request also takes the result of model_draw_flags, moved from v0 to a3, so no other call may
// come between the two. The position argument is a pointer to the character's own position, and
// the height has already been set to the floor by then, which places the sound at ground level.
// The ninth argument is the zero word stored at the stack pointer.
constexpr u32 LANDING_SOUND = 66;
// The cue follows the sound request and comes before the landing motion is set. The step byte
// becomes 2 before these calls, so a later call enters the landing step and does not repeat them.
constexpr u32 LANDING_CUE = 2;
// Set when the landing motion has finished, health is 0 or below and the character is not the
// local player. The local player gets cx_object_handler_call with 3 and HANDOVER instead, and that
// branch leaves the step byte at 2. Unless the handler moves the character on, the next call makes
// the same request again, whereas the waiting branch sets its flag once because it also changes
// the step.
constexpr u32 FLAG_WAITING = 0x20000;    // another player's leap waits in step 4
// A call in this step refreshes the lock and returns; nothing in the body leaves the step, so the
// step byte has to be changed from outside the routine. The test for it must stay ahead of the
// closing code, which has no test of its own and takes every value other than 0, 1, 2 and 4.
// Without it a waiting character would run the input window or end the action.
constexpr u32 STEP_WAIT = 4;

// Lifts the height +516 to joint 2's, read from `joint` (a vector on the guest frame).
void lift_to_joint(u32 pc, u32 joint) {
  // The vector is laid out x, y, z as floats, so +4 is the height. For the caller's buffer at
  // stack +16 this reads stack +20.
  const f32 y = psp_load_float(joint + 4);
  // The height is only ever raised: 35 with the joint at 40 becomes 40, while 41 stays 41. x and z
  // are not touched, so the launch does not shift the character sideways to the joint.
  if (psp_load_float(pc + PLAYER_CHARACTER_Y) < y) psp_store_float(pc + PLAYER_CHARACTER_Y, y);
}
// The launch velocity 2 x (D sin yaw, 0, D cos yaw), the yaw's low half read signed.
void launch_velocity(u32 pc, f32 d) {
  // Only the low 16 bits count, whatever the upper half of the loaded word holds: 0x18000 is read
  // as 0x8000, which is -32768, and 0xFFFFC000 as -16384. A quarter turn is 0x4000, so the signed
  // range covers half a turn either way. Without the sign extension, stray upper bits would give a
  // huge angle.
  const f32 theta = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u32(pc + PLAYER_CHARACTER_YAW)))) * vec::ANGLE_UNIT;
  // The x part follows the sine. At yaw 0x4000 the sine is 1, so a D of 11.5 gives 23 and a D of
  // -11.17 gives -22.34. The sign of D decides whether the leap goes with the yaw direction or
  // against it, and the speed is twice its magnitude.
  psp_store_float(pc + PLAYER_CHARACTER_VELOCITY, 2.0f * (d * vec::vsin(theta)));
  // Any vertical speed from before the leap is dropped, and the launch adds none of its own.
  // Height comes from the lift to the joint and then from the hold, while gravity only pulls down.
  // The caller stores gravity after actor_clear_acceleration; in the other order the clearing call
  // would wipe it.
  psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 4, 0.0f);
  // The z part follows the cosine, so at yaw 0 the whole speed lies here: -22.34 for leap_action_a
  // and 23 for leap_action_b. The body writes no velocity after the launch step, so turning the
  // character later in the leap does not bend its path through this code.
  psp_store_float(pc + PLAYER_CHARACTER_VELOCITY + 8, 2.0f * (d * vec::vcos(theta)));
}
// The floor height is read afresh on each use, so the hold and the landing test follow the ground
// as it changes under a moving character. The sum is never stored; a floor that rises during the
// hold lifts the character with it on the next call.
f32 hold_floor(u32 pc) { return psp_load_float(pc + PLAYER_CHARACTER_FLOOR_HEIGHT) + HOLD_HEIGHT; }

}  // namespace

// The leap with a landing: launch along the facing, 16 calls held at least 63 above the
// ground, the fall, the landing with sound and cue, then the closing motion with its input
// window (health above 0), the hand-over of the local player, or the wait of another player's.
// 48-byte frame: the sound request's stack word at +0, joint 2's position at +16, s0 (the
// character) at +40, ra at +44.
constexpr kit::frame_layout LEAP_BODY_FRAME{48, {{R_RA, 44}, {R_S0, 40}}};
// One body serves both leaps, which differ only in these arguments. A call runs the branch for the
// current step byte and leaves through done, so the frame is closed on every path. LAUNCH is also
// compared with the current motion id: FOLLOW starts only when the launch motion itself has
// finished, and is not restarted once another motion is on. In the closing step the latch byte
// goes in as 0 or 1 and the low byte of the answer replaces it, so input caught in an earlier call
// carries on to the next. Step 0 clears that latch.
#define LEAP_BODY(F, LAUNCH, LAUNCH_Q, COPY_YAW, D, GRAVITY, FOLLOW, LANDING, CLOSE, CLOSE_P, HANDOVER,                                                 \
                  WINDOW, END_BLEND)                                                                                                                    \
  KIT_BODY(F) {                                                                                                                                         \
    KIT_BEGIN(F);                                                                                                                                       \
    KIT_FRAME_OPEN(LEAP_BODY_FRAME);                                                                                                                    \
    reg(R_S0) = reg(R_A0);                                                                                                                              \
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, LOCK_RUNNING);                                                                                 \
    reg(R_V1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP);                                                                                  \
    if (reg(R_V1) == 0) {                                                                                                                               \
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 1);                                                                                        \
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);                                                                                    \
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) & ~PLAYER_CHARACTER_ACT_BIT_10); \
      KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), LAUNCH, 0, LAUNCH_Q);                                                      \
      reg(R_A0) = reg(R_S0);                                                                                                                            \
      reg(R_A1) = reg(R_SP) + 16;                                                                                                                       \
      reg(R_A2) = LAUNCH_JOINT;                                                                                                                         \
      KIT_CALL_NOADDR(2, eboot::model_joint_position_get);                                                                                              \
      lift_to_joint(reg(R_S0), reg(R_SP) + 16);                                                                                                         \
      if (COPY_YAW) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW));                             \
      reg(R_A0) = reg(R_S0);                                                                                                                            \
      reg(R_A1) = 2;                                                                                                                                    \
      reg(R_A2) = 0;                                                                                                                                    \
      reg(R_A3) = 1;                                                                                                                                    \
      KIT_CALL_NOADDR(3, cx_object_anim_step);                                                                                                          \
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_SPECIAL_STANCE, 0);                                                                                     \
      reg(R_A0) = reg(R_S0);                                                                                                                            \
      KIT_CALL_NOADDR(4, eboot::actor_clear_acceleration);                                                                                              \
      launch_velocity(reg(R_S0), (D));                                                                                                                  \
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_ACCELERATION + 4, (GRAVITY));                                                                        \
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, HOLD_CALLS);                                                                               \
      goto done;                                                                                                                                        \
    }                                                                                                                                                   \
    if (reg(R_V1) == 1) {                                                                                                                               \
      if (pc_motion_finished(reg(R_S0)) && psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == (LAUNCH)) {                                          \
        KIT_CALL_NOADDR_WITH(5, eboot::actor_layer_motion_code_set, reg(R_S0), FOLLOW, 0, 0);                                                           \
      }                                                                                                                                                 \
      reg(R_A0) = reg(R_S0);                                                                                                                            \
      KIT_CALL_NOADDR(6, eboot::actor_motion_integrate);                                                                                                \
      if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) >= 1) {                                                                 \
        psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));                     \
        if (psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) < hold_floor(reg(R_S0))) {                                                   \
          psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, hold_floor(reg(R_S0)));                                                       \
        }                                                                                                                                               \
        goto done;                                                                                                                                      \
      }                                                                                                                                                 \
      if (!(psp_load_float(reg(R_S0) + PLAYER_CHARACTER_VELOCITY + 4) <= 0.0f) ||                                                                       \
          !(psp_load_float(reg(R_S0) + PLAYER_CHARACTER_Y) <= hold_floor(reg(R_S0)))) {                                                 \
        goto done;                                                                                                                                      \
      }                                                                                                                                                 \
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 2);                                                                                        \
      psp_store_float(reg(R_S0) + PLAYER_CHARACTER_Y, psp_load_float(reg(R_S0) + PLAYER_CHARACTER_FLOOR_HEIGHT));                       \
      reg(R_A0) = reg(R_S0);                                                                                                                            \
      KIT_CALL_NOADDR(7, eboot::model_draw_flags);                                                                                                      \
      reg(R_A0) = reg(R_S0);                                                                                                                            \
      reg(R_A1) = LANDING_SOUND;                                                                                                                        \
      reg(R_A2) = 0;                                                                                                                                    \
      reg(R_A3) = reg(R_V0);                                                                                                                            \
      reg(R_T0) = 0;                                                                                                                                    \
      reg(R_T1) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;                                                                                           \
      reg(R_T2) = 1;                                                                                                                                    \
      reg(R_T3) = 0;                                                                                                                                    \
      psp_store_u32(reg(R_SP), 0);                                                                                                                      \
      KIT_CALL_NOADDR(8, eboot::actor_sound_request);                                                                                                   \
      reg(R_A0) = reg(R_S0);                                                                                                                            \
      reg(R_A1) = LANDING_CUE;                                                                                                                          \
      KIT_CALL_NOADDR(9, game_sub::psp_func_09C55FA0);                                                                                                  \
      KIT_CALL_NOADDR_WITH(10, eboot::actor_layer_motion_code_set, reg(R_S0), LANDING, 0, 0);                                                           \
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_FALL_STATE, MOVEMENT_LANDED);                                                                           \
      goto done;                                                                                                                                        \
    }                                                                                                                                                   \
    if (reg(R_V1) == 2) {                                                                                                                               \
      if (!pc_motion_finished(reg(R_S0))) goto done;                                                                                                    \
      if (static_cast<s16>(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_HEALTH)) > 0) {                                                                    \
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, 3);                                                                                      \
        KIT_CALL_NOADDR_WITH(11, eboot::actor_layer_motion_code_set, reg(R_S0), CLOSE, CLOSE_P, 0);                                                     \
      } else if (pc_is_local(reg(R_S0))) {                                                                                                              \
        reg(R_A0) = reg(R_S0);                                                                                                                          \
        reg(R_A1) = 3;                                                                                                                                  \
        reg(R_A2) = (HANDOVER);                                                                                                                         \
        reg(R_A3) = 0;                                                                                                                                  \
        KIT_CALL_NOADDR(12, cx_object_handler_call);                                                                                                    \
      } else {                                                                                                                                          \
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_STEP, STEP_WAIT);                                                                              \
        reg(R_A0) = reg(R_S0);                                                                                                                          \
        reg(R_A1) = FLAG_WAITING;                                                                                                                       \
        KIT_CALL_NOADDR(13, eboot::actor_flags_set);                                                                                                    \
      }                                                                                                                                                 \
      goto done;                                                                                                                                        \
    }                                                                                                                                                   \
    if (reg(R_V1) == STEP_WAIT) goto done;                                                                                                              \
    if (!pc_motion_finished(reg(R_S0))) {                                                                                                               \
      reg(R_A0) = reg(R_S0);                                                                                                                            \
      reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) != 0 ? 1 : 0;                                                               \
      guest_regs.f[12] = (WINDOW);                                                                                                                      \
      KIT_CALL_NOADDR(14, followup_latch_window);                                                                                                       \
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, reg(R_V0));                                                                            \
      goto done;                                                                                                                                        \
    }                                                                                                                                                   \
    reg(R_A0) = reg(R_S0);                                                                                                                              \
    reg(R_A1) = 0;                                                                                                                                      \
    reg(R_A2) = (END_BLEND);                                                                                                                            \
    reg(R_A3) = 0;                                                                                                                                      \
    KIT_CALL_NOADDR(15, cx_object_update);                                                                                                              \
    reg(R_A0) = reg(R_S0);                                                                                                                              \
    KIT_CALL_NOADDR(16, psp_func_09A90C20);                                                                                                             \
  done:                                                                                                                                                 \
    KIT_FRAME_RETURN();                                                                                                                                 \
    KIT_END();                                                                                                                                          \
  }

// 0x09a8d730 leap_action_a: a0 = the character. Launch 205 (0, 16) at -11.17 along the facing,
// gravity -1/3, motions 214, 206 and 207 (2, 0); hand-over (3, 1); window frame 92; ends with blend 6.
LEAP_BODY(leap_action_a, 205, 16, false, -11.17f, -0.33333334f, 214, 206, 207, 2, 1, 92.0f, 6)
// 0x09a8dfe0 leap_action_b: a0 = the character. Launch 208 at 11.5 with the yaw copied to +800,
// gravity -0.25, motions 220, 209 and 216; hand-over (3, 2); window frame 76; ends with blend 8.
LEAP_BODY(leap_action_b, 208, 0, true, 11.5f, -0.25f, 220, 209, 216, 0, 2, 76.0f, 8)

}  // namespace game::game_task
