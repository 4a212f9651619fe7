// The em01 rise-and-glide: motion 52 on sub-state 14 with one emission at frame 90 and a rise
// of 6 a frame from frame 76, motion 56 at 6 up and 12 back from frame 144, then motion 15 at 13
// up until its frame 74 hands over to (2, 14). Every call ends with the height clamp. Main thread
// only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/em01/monster/em01_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"

namespace game::em01 {
namespace {

using namespace steps;

// 16 bytes: s0 (the actor's own block) +4, s1 (the actor) +8, ra +12.
constexpr u32 GLIDE_FRAME = 16, GLIDE_S0 = 4, GLIDE_S1 = 8, GLIDE_RA = 12;
// SWITCH_FRAME, EMIT_AT and CARRY_FROM are frames of motion 52, tested in step 1; HANDOVER_AT is a
// frame of motion 15, tested in step 3.
constexpr f32 SWITCH_FRAME = 144.0f, EMIT_AT = 90.0f, CARRY_FROM = 76.0f, HANDOVER_AT = 74.0f;
// RISE serves twice: as the height added directly by rise() and as the lift speed given to motion
// 56. BACK is negative because it is stored as a forward speed.
constexpr f32 RISE = 6.0f, BACK = -12.0f, CLIMB = 13.0f;
constexpr u32 CLASS11_JOINT = 36, TASK_JOINT = 34, TASK_VARIANT = 2, TASK_ANGLE = 8738;

// Reads s1 afresh on each use. s1 is callee-saved, so it still holds the actor after a guest call,
// while a0 may not.
inline u32 glider() { return kit::reg(R_S1); }
inline f32 height(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
inline void rise(u32 m) { psp_store_float(m + GAME_ACTOR_POSITION_Y, height(m) + RISE); }

// The move angles {0, yaw, 0}.
inline void yaw_angles(u32 m) {
  psp_store_u32(m + EM01_MONSTER_MOVE_ANGLES, 0);
  // The yaw is copied as a raw word. The move calls of steps 2 and 3 read this block, so it has to
  // be filled before either step runs.
  psp_store_u32(m + EM01_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
  psp_store_u32(m + EM01_MONSTER_MOVE_ANGLES + 8, 0);
}

}  // namespace
}  // namespace game::em01

// A layer-0 frame test TEST at FRAME_. N numbers the call.
#define EM01_GLIDE_FRAME(N, TEST, FRAME_)                          \
  do {                                                             \
    reg(R_A0) = kit::add(glider(), GAME_ACTOR_ANIMATOR);           \
    reg(R_A1) = 0;                                                 \
    guest_regs.f[12] = (FRAME_);                                   \
    KIT_CALL_NOADDR(N, eboot::TEST);                               \
  } while (0)

namespace game::em01 {

// 0x09d255e8 em01_action_rise_and_glide: a0 the actor.
constexpr kit::frame_layout FRAME_GLIDE_FRAME_RA_S0_S1{
    GLIDE_FRAME, {{R_RA, GLIDE_RA}, {R_S1, GLIDE_S1}, {R_S0, GLIDE_S0}}};
// One call runs at most one step's branch: the step is compared in an else-if chain, so advancing
// inside a branch takes effect on the next call.
KIT_BODY(em01_action_rise_and_glide) {
  KIT_BEGIN(em01_action_rise_and_glide);
  KIT_FRAME_OPEN(FRAME_GLIDE_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM01_MONSTER_OWN_BLOCK);
  if (step_of(glider()) == 0) {
    begin(glider());
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, glider(), 52, 0, 0);
    reg(R_A0) = glider();
    reg(R_A1) = 14;
    KIT_CALL_NOADDR(2, em01_substate_set);
  } else if (step_of(glider()) == 1) {
    // The switch is tested first, so the call that reaches frame 144 neither emits nor rises by
    // the direct 6.
    EM01_GLIDE_FRAME(3, animation_frame_reached_test, SWITCH_FRAME);
    if (reg(R_V0) != 0) {
      advance(glider());
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, glider(), 56, 4, 0);
      yaw_angles(glider());
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, glider());
      // Both speeds must be stored after the clear above, which would otherwise wipe them.
      psp_store_float(glider() + GAME_ACTOR_LIFT_A, RISE);
      psp_store_float(glider() + GAME_ACTOR_FORWARD_SPEED, BACK);
    } else {
      // The window test passes as frame 90 goes by, giving a single emission, while the reached
      // test below stays true from its frame onwards.
      EM01_GLIDE_FRAME(6, animation_frame_window_test, EMIT_AT);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(7, game_sub::spawn_class11_at_joint, glider(), CLASS11_JOINT, 1, 0);
        KIT_CALL_NOADDR_WITH(8, game_sub::spawn_class11_at_joint, glider(), CLASS11_JOINT, 2, 0);
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = glider();
        reg(R_A2) = TASK_JOINT;
        reg(R_A3) = 0;
        // The spawn takes seven arguments; t0 to t2 carry the fifth to the seventh.
        reg(R_T0) = TASK_VARIANT;
        reg(R_T1) = TASK_ANGLE;
        reg(R_T2) = 0;
        KIT_CALL_NOADDR(9, game_task::spawn_task_object_08);
      }
      // At one frame a call, frames 76 to 143 make 68 rises of 6, or 408 units in all.
      EM01_GLIDE_FRAME(10, animation_frame_reached_test, CARRY_FROM);
      if (reg(R_V0) != 0) {
        psp_store_u8(glider() + GAME_ACTOR_GROUND, 2);
        KIT_CALL_NOADDR_WITH(11, em01_substate_update, glider());
        rise(glider());
      }
    }
  } else if (step_of(glider()) == 2) {
    KIT_CALL_NOADDR_WITH(12, game_task::actor_move_by_velocity, glider(), kit::add(glider(), EM01_MONSTER_MOVE_ANGLES));
    // This 6 comes on top of whatever the velocity move has done to the height.
    rise(glider());
    if (!layer_running(glider(), 0)) {
      advance(glider());
      KIT_CALL_NOADDR_WITH(13, game_task::actor_set_motion, glider(), 15, 8, 52);
      psp_store_u8(glider() + EM01_MONSTER_MOVE_FLAG, 0);
      yaw_angles(glider());
      // Only the lift changes, from 6 to 13; this branch stores no new forward speed. The move has
      // already run, so the new lift first counts on the next call.
      psp_store_float(glider() + GAME_ACTOR_LIFT_A, CLIMB);
    }
  } else if (step_of(glider()) == 3) {
    KIT_CALL_NOADDR_WITH(14, game_task::actor_move_by_velocity, glider(), kit::add(glider(), EM01_MONSTER_MOVE_ANGLES));
    EM01_GLIDE_FRAME(15, animation_frame_window_test, HANDOVER_AT);
    if (reg(R_V0) != 0) {
      advance(glider());
      // The speeds are cleared before the handover so that the next action does not start with the
      // glide's motion.
      KIT_CALL_NOADDR_WITH(16, eboot::actor_clear_velocity_acceleration, glider());
      reg(R_A0) = glider();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(17, em01_enter_action_2_14_or_15);
    }
  }
  // Runs after whichever branch was taken, and also when the step is past 3. With the ground at
  // 100, a height of 94 becomes 100 and one of 106 stays.
  if (height(glider()) < psp_load_float(glider() + GAME_ACTOR_GROUND_HEIGHT)) {
    psp_store_float(glider() + GAME_ACTOR_POSITION_Y, psp_load_float(glider() + GAME_ACTOR_GROUND_HEIGHT));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
