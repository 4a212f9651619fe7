// The em02 scripted actions 0 to 4: the climb (action 0) and the burst climb (action 2) in the
// forms actions 5 and 6 share, and the three routes: the flight to the target with its landing
// (action 1), the fourteen-step walk (action 3) and the drop with the burst of class-28 task
// objects (action 4). The routes select their step through their step tables, run their steps
// in their frames and end every update that does not finish them with the exit check, which on
// the step area's answer moves the monster to its end point and asks for action (6, 153). Main
// thread only, while em02 holds the monster slot.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em02/monster/em02_scripted_forms.h"
#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace game::em02 {
namespace {

constexpr u32 SCRATCH_FROM = 16, SCRATCH_TO = 32;  // the routes' copies of the two points
constexpr u32 FLIGHT_STEPS = 13, WALK_STEPS = 14, DROP_STEPS = 10;
constexpr u32 PHASE_FLAG = 0x20, FADE_FLAG = 0x8000;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 PHASE_HOLD = 1800;
constexpr u32 END_GROUP = 6, END_ACTION = 153, END_MODE = 4;

inline void put(u32 m, u32 field, f32 x, f32 y, f32 z) {
  psp_store_float(m + field, x);
  psp_store_float(m + field + 4, y);
  psp_store_float(m + field + 8, z);
}
inline f32 y_of(u32 m) { return psp_load_float(m + GAME_ACTOR_POSITION_Y); }
inline f32 ground_of(u32 m) { return psp_load_float(m + GAME_ACTOR_GROUND_HEIGHT); }
inline void set_timer(u32 m, u32 v) { psp_store_u32(m + GAME_ACTOR_STEP_TIMER, v); }
inline void set_phase_flag(u32 m, bool on) {
  const u32 f = psp_load_u32(m + GAME_ACTOR_MOTION_FLAGS);
  psp_store_u32(m + GAME_ACTOR_MOTION_FLAGS, on ? (f | PHASE_FLAG) : (f & ~PHASE_FLAG));
  psp_store_u16(m + GAME_ACTOR_SPEED_COUNT, on ? PHASE_HOLD : 0);
}
inline void angles_along_yaw(u32 m) {
  psp_store_u32(m + EM02_MONSTER_MOVE_ANGLES + 4, psp_load_u32(m + GAME_ACTOR_YAW));
}

// The horizontal distance from the position to the target point on the VFPU, over copies of
// both points in the frame's scratch vectors with their y set to 0.
f32 ground_distance(u32 m) {
  const u32 from = kit::add(reg(R_SP), SCRATCH_FROM), to = kit::add(reg(R_SP), SCRATCH_TO);
  constexpr u32 V_DIFF = 0x00, V_TARGET = 0x01, V_LENGTH = 0x02, VSQRT = 7;
  for (u32 k = 0; k < 16; k += 4) {
    psp_store_u32(from + k, psp_load_u32(m + GAME_ACTOR_POSITION + k));
    psp_store_u32(to + k, psp_load_u32(m + GAME_ACTOR_TARGET_POINT + k));
  }
  psp_store_float(from + 4, 0.0f);
  psp_store_float(to + 4, 0.0f);
  for (u32 k = 0; k < 3; ++k) {
    psp_vfpu_write_reg(V_DIFF + 0x20 * k, psp_load_u32(from + 4 * k));
    psp_vfpu_write_reg(V_TARGET + 0x20 * k, psp_load_u32(to + 4 * k));
  }
  psp_vfpu_vsub(V_DIFF, V_DIFF, V_TARGET, 3);
  psp_vfpu_vdot(V_LENGTH, V_DIFF, V_DIFF, 3);
  psp_vfpu_vunary(VSQRT, V_LENGTH, V_LENGTH, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(V_LENGTH));
}

}  // namespace
}  // namespace game::em02

// The yaw toward the target: +496 = 0, the yaw word = the low 16 bits of yaw_between_points from
// the position to the target point, +504 = 0.
#define EM02_FACE_TARGET(N, WHO)                                                  \
  do {                                                                            \
    psp_store_u32((WHO) + GAME_ACTOR_PITCH, 0);                                   \
    ::kit::reg(R_A0) = (WHO);                                                     \
    ::kit::reg(R_A1) = ::kit::add((WHO), GAME_ACTOR_POSITION);                    \
    ::kit::reg(R_A2) = ::kit::add((WHO), GAME_ACTOR_TARGET_POINT);                \
    KIT_CALL_NOADDR(N, ::game::game_task::yaw_between_points);                    \
    psp_store_u32((WHO) + GAME_ACTOR_YAW, ::kit::reg(R_V0) & 0xFFFF);             \
    psp_store_u32((WHO) + GAME_ACTOR_ROLL, 0);                                    \
  } while (0)

// Once layer 0 has run out: the step set to STEP and motion RECORD (BLEND, START) started.
#define EM02_NEXT_AT_END(N, WHO, STEP, RECORD, BLEND, START)                           \
  do {                                                                                 \
    if (!::game::em02::steps::layer0_running(WHO)) {                                   \
      ::game::em02::steps::set_step((WHO), (STEP));                                    \
      KIT_CALL_NOADDR_WITH(N, game_task::actor_set_motion, WHO, RECORD, BLEND, START); \
    }                                                                                  \
  } while (0)

// The exit check from LOAD (a0 = WHO) and QUERY (a0 already the monster): when the step area's
// answer is 1, the monster at (X, 0, Z) facing YAW (CLEAR_STATE: state 0), kind-table motion 1
// and action (6, 153) in mode 4. N numbers calls N0 to N2.
#define EM02_EXIT_CHECK(N, LOAD, QUERY, WHO, X, Z, YAW, CLEAR_STATE)                                                    \
  KIT_LABEL(LOAD);                                                                                                      \
  ::kit::reg(R_A0) = (WHO);                                                                                             \
  KIT_LABEL(QUERY);                                                                                                     \
  KIT_CALL_NOADDR(N##0, ::game::game_task::actor_step_area_query);                                                      \
  if ((::kit::reg(R_V0) & 0xFF) == 1) {                                                                                 \
    ::game::em02::put((WHO), GAME_ACTOR_POSITION, (X), 0.0f, (Z));                                                      \
    psp_store_u32((WHO) + GAME_ACTOR_YAW, (YAW));                                                                       \
    if (CLEAR_STATE) psp_store_u8((WHO) + GAME_ACTOR_GROUND, 0);                                                        \
    KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::actor_set_motion_from_kind_table, WHO, 1, 0, 0);                      \
    MONSTER_CHANGE_ACTION_NOADDR(N##2, WHO, ::game::em02::END_GROUP, ::game::em02::END_ACTION, ::game::em02::END_MODE); \
  }

namespace game::em02 {

// 0x09d24a60 psp_func_09D24A60: a0 the monster; scripted action 0, the climb to 500000.
EM02_ASCEND_ACTION(psp_func_09D24A60, EM02_SCRIPT0_STEPS, 0x09d24aac, 0x09d24ad0, 0x09d24b04, 0x09d24b44,
                   0x09d24b84, 0x09d24bbc, 0x09d24bfc, 0x09d24c00)

// 0x09d251b8 psp_func_09D251B8: a0 the monster; scripted action 2, the burst and the climb to
// 37500.
EM02_BURST_CLIMB_ACTION(psp_func_09D251B8)

// 0x09d24c10 psp_func_09D24C10: a0 the monster; scripted action 1: on the ground at the start
// facing the flight target, 150 updates, the leap of motion 9 on movement programme 0, the rise
// to the target's height, the flight to within 500 of it, the descent and the landing with camera
// event 1, motions 8, 32, 13 (the joint and task effects at frame 102), then action 0/1 once
// progress flag 349 is set. 64-byte frame: ra +12, s1 (the monster) +8, s0 (its own block) +4,
// the scratch vectors +16 and +32, the distance +60.
KIT_ENTRIES(psp_func_09D24C10, inner(0x09d24c5c), inner(0x09d24d14), inner(0x09d24d54), inner(0x09d24d94),
            inner(0x09d24dd8), inner(0x09d24e64), inner(0x09d24f28), inner(0x09d24f74), inner(0x09d24fec),
            inner(0x09d25020), inner(0x09d25054), inner(0x09d25088), inner(0x09d250f8), inner(0x09d25134),
            inner(0x09d25138), inner(0x09d251a4));
// The 64-byte route frame: ra +12, s1 +8, s0 +4.
constexpr kit::frame_layout ROUTE_FRAME{64, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(psp_func_09D24C10) {
  KIT_BEGIN(psp_func_09D24C10);
  KIT_FRAME_OPEN(ROUTE_FRAME);
  hold(reg(R_A0));
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  reg(R_A1) = steps::step_of(reg(R_S1));
  if (reg(R_A1) >= FLIGHT_STEPS) goto exit_check;
  KIT_JUMP(psp_load_u32(kit::add(EM02_SCRIPT1_STEPS, 4 * reg(R_A1))));

  KIT_LABEL(0x09d24c5c);  // step 0: on the ground at the start, facing the flight target
  steps::set_step(reg(R_S1), 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
  put(reg(R_S1), GAME_ACTOR_POSITION, 17300.0f, 0.0f, 31370.0f);
  put(reg(R_S1), GAME_ACTOR_TARGET_POINT, 11980.0f, 5860.0f, 15200.0f);
  EM02_FACE_TARGET(1, reg(R_S1));
  put(reg(R_S1), GAME_ACTOR_TARGET_POINT, 17300.0f, 5860.0f, 31370.0f);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S1), 1, 0, 0);
  set_timer(reg(R_S1), 150);
  KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, reg(R_S1));
  goto exit_check;

  KIT_LABEL(0x09d24d14);  // step 1
  if (steps::timer_out(reg(R_S1))) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, reg(R_S1), 9, 0, 0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, em02_substate_set);
    psp_store_u8(reg(R_S1) + EM02_MONSTER_FLIGHT_MARK, 0);
  }
  goto exit_check;

  KIT_LABEL(0x09d24d54);  // step 2
  EM02_SCRIPT_PASSES(6, reg(R_S1), PROGRAMME_FRAME);
  if (reg(R_V0) != 0) {
    next_step(reg(R_S1));
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, steps::AIRBORNE);
    KIT_CALL_NOADDR_WITH(7, em02_substate_update, reg(R_S1));
  }
  goto exit_check;

  KIT_LABEL(0x09d24d94);  // step 3
  KIT_CALL_NOADDR_WITH(8, em02_substate_update, reg(R_S1));
  if (reg(R_V0) != 0) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, reg(R_S1), 10, 0, 0);
    psp_store_u32(reg(R_S1) + EM02_MONSTER_MOVE_ANGLES, 0);
    angles_along_yaw(reg(R_S1));
    psp_store_u32(reg(R_S1) + EM02_MONSTER_MOVE_ANGLES + 8, 0);
  }
  goto exit_check;

  KIT_LABEL(0x09d24dd8);  // step 4: the rise to the target's height
  set_timer(reg(R_S1), kit::add(psp_load_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER), 1));
  KIT_CALL_NOADDR_WITH(10, em02_table_step, reg(R_S1), CURVE_1);
  psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, y_of(reg(R_S1)) + 20.0f);
  if (y_of(reg(R_S1)) >= psp_load_float(reg(R_S1) + GAME_ACTOR_TARGET_Y)) {
    next_step(reg(R_S1));
    psp_store_u32(reg(R_S1) + EM02_MONSTER_FLIGHT_TURN_STEP, 256);
    put(reg(R_S1), GAME_ACTOR_TARGET_POINT, 11980.0f, 5860.0f, 15200.0f);
    KIT_CALL_NOADDR_WITH(11, eboot::actor_clear_velocity_acceleration, reg(R_S1));
    psp_store_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED, 50.0f);
    set_timer(reg(R_S1), 0);
  }
  goto exit_check;

  KIT_LABEL(0x09d24e64);  // step 5: the flight, turning and pitching toward the target
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(reg(R_S1) + EM02_MONSTER_FLIGHT_TURN_STEP);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(12, game_task::actor_turn_toward_target);
  angles_along_yaw(reg(R_S1));
  psp_store_u32(reg(R_S1) + EM02_MONSTER_MOVE_ANGLES + 8, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_S1), EM02_MONSTER_MOVE_ANGLES);
  guest_regs.f[12] = 0.0f;
  guest_regs.f[13] = 0.0f;
  KIT_CALL_NOADDR(13, game_task::actor_angle_to_point);
  KIT_CALL_NOADDR_WITH(14, ::game::game_task::actor_move_by_velocity, reg(R_S1), ::kit::add((reg(R_S1)), EM02_MONSTER_MOVE_ANGLES));
  psp_store_float(reg(R_SP) + 60, ground_distance(reg(R_S1)));
  if (psp_load_float(reg(R_SP) + 60) <= psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED) * 10.0f) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(15, eboot::actor_clear_velocity_acceleration, reg(R_S1));
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, -10.0f);
  }
  goto exit_check;

  KIT_LABEL(0x09d24f28);  // step 6: the descent
  angles_along_yaw(reg(R_S1));
  KIT_CALL_NOADDR_WITH(16, ::game::game_task::actor_move_by_velocity, reg(R_S1), ::kit::add((reg(R_S1)), EM02_MONSTER_MOVE_ANGLES));
  if (y_of(reg(R_S1)) < ground_of(reg(R_S1)) + 700.0f) {
    next_step(reg(R_S1));
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, -20.0f);
  }
  goto exit_check;

  KIT_LABEL(0x09d24f74);  // step 7: the landing
  angles_along_yaw(reg(R_S1));
  KIT_CALL_NOADDR_WITH(17, ::game::game_task::actor_move_by_velocity, reg(R_S1), ::kit::add((reg(R_S1)), EM02_MONSTER_MOVE_ANGLES));
  if (y_of(reg(R_S1)) <= ground_of(reg(R_S1))) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(18, game_task::actor_set_motion, reg(R_S1), 12, 0, 0);
    psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, ground_of(reg(R_S1)));
    psp_store_u32(reg(R_S1) + GAME_ACTOR_PITCH, 0);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_ROLL, 0);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(19, eboot::camera_shake_from_actor);
  }
  goto exit_check;

  KIT_LABEL(0x09d24fec);  // step 8
  EM02_NEXT_AT_END(20, reg(R_S1), 9, 8, 0, 0);
  goto exit_check;

  KIT_LABEL(0x09d25020);  // step 9
  EM02_NEXT_AT_END(21, reg(R_S1), 10, 32, 0, 0);
  goto exit_check;

  KIT_LABEL(0x09d25054);  // step 10
  EM02_NEXT_AT_END(22, reg(R_S1), 11, 13, 0, 0);
  goto exit_check;

  KIT_LABEL(0x09d25088);  // step 11: the effects at frame 102; runs on into step 12
  EM02_SCRIPT_PASSES(23, reg(R_S1), 102.0f);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(24, em02_spawn_joint_effect);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(25, em02_spawn_task_effect_a);
  }
  if (!steps::layer0_running(reg(R_S1))) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(26, game_task::actor_set_motion, reg(R_S1), 1, 0, 0);
  }

  KIT_LABEL(0x09d250f8);  // step 12
  KIT_CALL_NOADDR_WITH(27, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 349);
  if ((reg(R_V0) & 0xFF) == 1) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(28, em02_action_finish, reg(R_S1));
    goto epilogue;
  }

exit_check:
  EM02_EXIT_CHECK(29, 0x09d25134, 0x09d25138, reg(R_S1), 11924.4f, 15034.4f, 0x8CF4, false)
epilogue:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d251a4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d25338 psp_func_09D25338: a0 the monster; scripted action 3: at the start facing the
// target, motions 29 (from frame 638), 28, 8, 1, 30, 1, 32 (the phase flag), 35 and 40 paced by
// the timer and the motion ends, the walks on movement programme 4 to within 1000 of the target
// (moved once between), motion 36 on the ground, then at progress flag 350 the end point and
// action 0/1. 96-byte frame: ra +12, s0 (the monster) +8, the scratch vectors +16 and +32.
KIT_ENTRIES(psp_func_09D25338, inner(0x09d2537c), inner(0x09d25408), inner(0x09d2543c), inner(0x09d25470),
            inner(0x09d254a8), inner(0x09d254dc), inner(0x09d25514), inner(0x09d25558), inner(0x09d2558c),
            inner(0x09d255e4), inner(0x09d25698), inner(0x09d25738), inner(0x09d25764), inner(0x09d25794),
            inner(0x09d257cc), inner(0x09d257d0), inner(0x09d25840));
constexpr kit::frame_layout FRAME_OF_PSP_FUNC_09D25338{96, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(psp_func_09D25338) {
  KIT_BEGIN(psp_func_09D25338);
  KIT_FRAME_OPEN(FRAME_OF_PSP_FUNC_09D25338);
  reg(R_S0) = reg(R_A0);
  hold(reg(R_S0));
  reg(R_A1) = steps::step_of(reg(R_S0));
  if (reg(R_A1) >= WALK_STEPS) goto exit_check;
  KIT_JUMP(psp_load_u32(kit::add(EM02_SCRIPT3_STEPS, 4 * reg(R_A1))));

  KIT_LABEL(0x09d2537c);  // step 0: at the start facing the target
  steps::set_step(reg(R_S0), 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  put(reg(R_S0), GAME_ACTOR_POSITION, 15779.0f, 571.0f, 3495.0f);
  put(reg(R_S0), GAME_ACTOR_TARGET_POINT, 9896.0f, 46.0f, 15107.0f);
  EM02_FACE_TARGET(1, reg(R_S0));
  KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S0), 29, 0, 638);
  set_timer(reg(R_S0), 90);
  goto exit_check;

  KIT_LABEL(0x09d25408);  // step 1
  if (steps::timer_out(reg(R_S0))) {
    steps::set_step(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, reg(R_S0), 28, 0, 0);
  }
  goto exit_check;

  KIT_LABEL(0x09d2543c);  // step 2
  EM02_NEXT_AT_END(4, reg(R_S0), 3, 8, 0, 0);
  goto exit_check;

  KIT_LABEL(0x09d25470);  // step 3
  if (!steps::layer0_running(reg(R_S0))) {
    steps::set_step(reg(R_S0), 4);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, reg(R_S0), 1, 18, 0);
    set_timer(reg(R_S0), 30);
  }
  goto exit_check;

  KIT_LABEL(0x09d254a8);  // step 4
  if (steps::timer_out(reg(R_S0))) {
    steps::set_step(reg(R_S0), 5);
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, reg(R_S0), 30, 0, 0);
  }
  goto exit_check;

  KIT_LABEL(0x09d254dc);  // step 5
  if (!steps::layer0_running(reg(R_S0))) {
    steps::set_step(reg(R_S0), 6);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, reg(R_S0), 1, 0, 0);
    set_timer(reg(R_S0), 180);
  }
  goto exit_check;

  KIT_LABEL(0x09d25514);  // step 6
  if (steps::timer_out(reg(R_S0))) {
    steps::set_step(reg(R_S0), 7);
    KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, reg(R_S0), 32, 0, 0);
    set_phase_flag(reg(R_S0), true);
  }
  goto exit_check;

  KIT_LABEL(0x09d25558);  // step 7
  EM02_NEXT_AT_END(9, reg(R_S0), 8, 35, 0, 0);
  goto exit_check;

  KIT_LABEL(0x09d2558c);  // step 8
  if (!steps::layer0_running(reg(R_S0))) {
    steps::set_step(reg(R_S0), 9);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, steps::AIRBORNE);
    KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, reg(R_S0), 40, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 4;
    KIT_CALL_NOADDR(11, em02_substate_set);
    set_phase_flag(reg(R_S0), false);
  }
  goto exit_check;

  KIT_LABEL(0x09d255e4);  // step 9: the first walk; then moved on
  KIT_CALL_NOADDR_WITH(12, em02_substate_update, reg(R_S0));
  if (ground_distance(reg(R_S0)) <= 1000.0f) {
    steps::set_step(reg(R_S0), 10);
    put(reg(R_S0), GAME_ACTOR_POSITION, 12021.0f, 100.0f, 7469.0f);
    EM02_FACE_TARGET(13, reg(R_S0));
  }
  goto exit_check;

  KIT_LABEL(0x09d25698);  // step 10: the second walk; then on the ground
  KIT_CALL_NOADDR_WITH(14, em02_substate_update, reg(R_S0));
  if (ground_distance(reg(R_S0)) <= 1000.0f) {
    steps::set_step(reg(R_S0), 11);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground_of(reg(R_S0)));
    KIT_CALL_NOADDR_WITH(15, game_task::actor_set_motion, reg(R_S0), 36, 0, 0);
  }
  goto exit_check;

  KIT_LABEL(0x09d25738);  // step 11: runs on into step 12
  EM02_NEXT_AT_END(16, reg(R_S0), 12, 1, 0, 0);

  KIT_LABEL(0x09d25764);  // step 12
  KIT_CALL_NOADDR_WITH(17, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 350);
  if ((reg(R_V0) & 0xFF) == 1) next_step(reg(R_S0));
  goto exit_check;

  KIT_LABEL(0x09d25794);  // step 13: the end point, action 0/1
  steps::set_step(reg(R_S0), 14);
  put(reg(R_S0), GAME_ACTOR_POSITION, 10262.0f, 0.0f, 13207.7f);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, 0xFA8C);
  KIT_CALL_NOADDR_WITH(18, em02_action_finish, reg(R_S0));
  goto epilogue;

exit_check:
  EM02_EXIT_CHECK(19, 0x09d257cc, 0x09d257d0, reg(R_S0), 10262.0f, 13207.7f, 0xFA8C, true)
epilogue:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d25840);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09d25850 psp_func_09D25850: a0 the monster; scripted action 4: at the start facing the
// target, 150 updates, the walk on movement programme 4 for the distance measured at the start,
// the drop from 2000 at the second point, the landing motions, the burst of fifteen class-28
// task objects, then action 0/1 once progress flag 351 is set. 64-byte frame: ra +12, s1 (the
// monster) +8, s0 (its own block) +4, the scratch vectors +16 and +32.
KIT_ENTRIES(psp_func_09D25850, inner(0x09d2589c), inner(0x09d259a0), inner(0x09d259dc), inner(0x09d25a8c),
            inner(0x09d25af8), inner(0x09d25b64), inner(0x09d25b9c), inner(0x09d25bfc), inner(0x09d25c48),
            inner(0x09d25d2c), inner(0x09d25d68), inner(0x09d25d6c), inner(0x09d25ddc));
KIT_BODY(psp_func_09D25850) {
  KIT_BEGIN(psp_func_09D25850);
  KIT_FRAME_OPEN(ROUTE_FRAME);
  hold(reg(R_A0));
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  reg(R_A1) = steps::step_of(reg(R_S1));
  if (reg(R_A1) >= DROP_STEPS) goto exit_check;
  KIT_JUMP(psp_load_u32(kit::add(EM02_SCRIPT4_STEPS, 4 * reg(R_A1))));

  KIT_LABEL(0x09d2589c);  // step 0: at the start facing the target, the walk's distance noted
  steps::set_step(reg(R_S1), 1);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, steps::AIRBORNE);
  put(reg(R_S1), GAME_ACTOR_POSITION, 3038.0f, 4680.0f, 5782.0f);
  put(reg(R_S1), GAME_ACTOR_TARGET_POINT, 14022.0f, 4680.0f, 22144.0f);
  EM02_FACE_TARGET(1, reg(R_S1));
  psp_store_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT, ground_distance(reg(R_S1)));
  KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, reg(R_S1), 40, 0, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(3, em02_substate_set);
  set_timer(reg(R_S1), 150);
  psp_store_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) & ~FADE_FLAG);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(reg(R_S1) + GAME_ACTOR_ENTRY_REFUSED, 2);
  goto exit_check;

  KIT_LABEL(0x09d259a0);  // step 1
  if (steps::timer_out(reg(R_S1))) {
    next_step(reg(R_S1));
    set_timer(reg(R_S1), 150);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS, psp_load_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) | FADE_FLAG);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_SLOPE_HOLD, 0);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ENTRY_REFUSED, 0);
  }
  goto exit_check;

  KIT_LABEL(0x09d259dc);  // step 2: the walk; then the drop from 2000 at the second point
  KIT_CALL_NOADDR_WITH(4, em02_substate_update, reg(R_S1));
  psp_store_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT, psp_load_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT) -
                                                             psp_load_float(reg(R_S1) + GAME_ACTOR_FORWARD_SPEED));
  if (steps::timer_out(reg(R_S1)) || psp_load_float(reg(R_S1) + GAME_ACTOR_APPROACH_LEFT) <= 0.0f) {
    next_step(reg(R_S1));
    put(reg(R_S1), GAME_ACTOR_POSITION, 10463.0f, 2000.0f, 10184.0f);
    psp_store_u32(reg(R_S1) + GAME_ACTOR_YAW, 0x4000);
    psp_store_u8(reg(R_S1) + EM02_MONSTER_FLIGHT_MARK, 0);
    psp_store_u32(reg(R_S1) + EM02_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S1) + EM02_MONSTER_MOVE_ANGLES + 8, 0);
    KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, reg(R_S1));
    psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, -10.0f);
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion_from_kind_table, reg(R_S1), 10, 0, 0);
    set_timer(reg(R_S1), 150);
  }
  goto exit_check;

  KIT_LABEL(0x09d25a8c);  // step 3: the fall
  KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_move_by_velocity, reg(R_S1), ::kit::add((reg(R_S1)), EM02_MONSTER_MOVE_ANGLES));
  if (steps::timer_out(reg(R_S1)) || y_of(reg(R_S1)) < ground_of(reg(R_S1)) + 1500.0f) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, reg(R_S1), 11, 0, 0);
    set_timer(reg(R_S1), 150);
  }
  goto exit_check;

  KIT_LABEL(0x09d25af8);  // step 4: the landing
  KIT_CALL_NOADDR_WITH(9, ::game::game_task::actor_move_by_velocity, reg(R_S1), ::kit::add((reg(R_S1)), EM02_MONSTER_MOVE_ANGLES));
  if (steps::timer_out(reg(R_S1)) || y_of(reg(R_S1)) < ground_of(reg(R_S1))) {
    next_step(reg(R_S1));
    psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, ground_of(reg(R_S1)));
    KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, reg(R_S1), 12, 0, 0);
    KIT_CALL_NOADDR_WITH(11, eboot::actor_clear_velocity_acceleration, reg(R_S1));
    set_timer(reg(R_S1), 90);
  }
  goto exit_check;

  KIT_LABEL(0x09d25b64);  // step 5
  if (!steps::layer0_running(reg(R_S1))) {
    steps::set_step(reg(R_S1), 6);
    KIT_CALL_NOADDR_WITH(12, ::game::game_task::actor_set_motion_from_kind_table, reg(R_S1), 1, 0, 0);
    set_timer(reg(R_S1), 150);
  }
  goto exit_check;

  KIT_LABEL(0x09d25b9c);  // step 6
  reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = 200.0f;
  KIT_CALL_NOADDR(13, eboot::animation_frame_reached_test);
  if (reg(R_V0) != 0) {
    next_step(reg(R_S1));
    set_phase_flag(reg(R_S1), true);
    KIT_CALL_NOADDR_WITH(14, ::game::game_task::actor_set_motion_from_kind_table, reg(R_S1), 30, 0, 0);
    set_timer(reg(R_S1), 150);
  }
  goto exit_check;

  KIT_LABEL(0x09d25bfc);  // step 7
  if (steps::timer_out(reg(R_S1)) || !steps::layer0_running(reg(R_S1))) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(15, ::game::game_task::actor_set_motion_from_kind_table, reg(R_S1), 32, 0, 0);
  }
  goto exit_check;

  KIT_LABEL(0x09d25c48);  // step 8: the burst, one object every tenth counted update
  if (psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_ID) == 1032) {
    reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 60.0f;
    KIT_CALL_NOADDR(16, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 0) goto burst_motion;
  }
  reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER);  // the count before this update
  psp_store_u8(reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, kit::add(reg(R_V1), 1) & 0xFF);
  if (reg(R_V1) % 10 == 0) {
    reg(R_V1) = psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP);  // the object's index
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP, kit::add(reg(R_V1), 1) & 0xFF);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 12;
    reg(R_A3) = reg(R_V1);
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(17, game_task::spawn_task_object_28);
  }
burst_motion:
  if (!steps::layer0_running(reg(R_S1))) KIT_CALL_NOADDR_WITH(18, ::game::game_task::actor_set_motion_from_kind_table, reg(R_S1), 1, 0, 0);
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP) >= 15) {
    next_step(reg(R_S1));
    set_phase_flag(reg(R_S1), false);
  }
  goto exit_check;

  KIT_LABEL(0x09d25d2c);  // step 9
  KIT_CALL_NOADDR_WITH(19, ::game::eboot::progress_flag_test, psp_load_u32(GAME_STATE_PTR), 351);
  if ((reg(R_V0) & 0xFF) == 1) {
    next_step(reg(R_S1));
    KIT_CALL_NOADDR_WITH(20, em02_action_finish, reg(R_S1));
    goto epilogue;
  }

exit_check:
  EM02_EXIT_CHECK(21, 0x09d25d68, 0x09d25d6c, reg(R_S1), 10867.4f, 10184.0f, 0x4000, true)
epilogue:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d25ddc);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em02
