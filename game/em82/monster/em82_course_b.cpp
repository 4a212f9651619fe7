// The em82 monster's action 6/1, scripted course B: at floor level, placed at fixed points and
// faced toward a sequence of course points while it plays motions, then the wait for progress flag
// 325. Nothing here moves the monster by velocity or clamps it to the floor. Main thread only,
// while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game/em82/monster/em82_action_steps.h"
#include "game/game_task/actor_core/actor_vectors.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em82/globals.h"

namespace game::em82 {
namespace {

using kit::reg;
using namespace steps;
namespace vec = game_task::vec;

constexpr u32 RUN_MARK = 5, STEPS = 9;
constexpr f32 NEAR = 200.0f;
constexpr u32 END_FLAG = 325;

// The course's frame (128 bytes; the description gives the size only): s0 (the monster) +112,
// ra +116.
constexpr u32 COURSE_FRAME = 128, COURSE_S0 = 112, COURSE_RA = 116;

u32 timer() { return psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER); }
void set_timer(u32 t) { psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, t); }
void put(u32 at, f32 x, f32 z) { vec::store3(monster() + at, {x, 0.0f, z}); }
f32 level_distance() {
  vec::Vec3 a = vec::load3(monster() + GAME_ACTOR_POSITION), b = vec::load3(monster() + GAME_ACTOR_TARGET_POINT);
  a.y = 0.0f;
  b.y = 0.0f;
  return vec::distance(a, b);
}
// The timer-or-distance test: the timer down; true once it has run out or the point is within 200.
bool timer_or_near() {
  set_timer(kit::sub(timer(), 1));
  return kit::as_signed(timer()) <= 0 || level_distance() <= NEAR;
}
bool timer_out() {
  set_timer(kit::sub(timer(), 1));
  return kit::as_signed(timer()) <= 0;
}

}  // namespace
}  // namespace game::em82

// Face the course point: +496 := 0, the low half of yaw_between_points, +504 := 0.
#define EM82_FACE_COURSE_B(N)                                                  \
  do {                                                                         \
    psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);                            \
    reg(R_A0) = monster();                                                     \
    reg(R_A1) = kit::add(monster(), GAME_ACTOR_POSITION);                      \
    reg(R_A2) = kit::add(monster(), GAME_ACTOR_TARGET_POINT);                  \
    KIT_CALL_NOADDR(N, game_task::yaw_between_points);                         \
    psp_store_u32(monster() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);             \
    psp_store_u32(monster() + GAME_ACTOR_PITCH + 8, 0);                        \
  } while (0)

namespace game::em82 {

// 0x09d28630 em82_scripted_course_b: a0 the monster. +1204 and +862 := 5, then the step routine
// of the step byte through the step table (0x09d28674 .. 0x09d28a80; 0x09d28764 serves steps 2
// and 3); all leave through 0x09d28abc (ra reloaded) and 0x09d28ac0 (s0 restored, the return).
KIT_ENTRIES(em82_scripted_course_b, inner(0x09d28674), inner(0x09d2870c), inner(0x09d28764), inner(0x09d2889c),
            inner(0x09d28954), inner(0x09d289ac), inner(0x09d28a4c), inner(0x09d28a80), inner(0x09d28abc),
            inner(0x09d28ac0));
constexpr kit::frame_layout EM82_SCRIPTED_COURSE_B_FRAME{COURSE_FRAME, {{R_RA, COURSE_RA}, {R_S0, COURSE_S0}}};
KIT_BODY(em82_scripted_course_b) {
  KIT_BEGIN(em82_scripted_course_b);
  KIT_FRAME_OPEN(EM82_SCRIPTED_COURSE_B_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(monster() + GAME_ACTOR_AREA_POINT_BLOCK, RUN_MARK);
  psp_store_u16(monster() + GAME_ACTOR_SCAN_HOLD, RUN_MARK);
  reg(R_A2) = step();
  if (reg(R_A2) >= STEPS) goto exit;
  KIT_JUMP(psp_load_u32(kit::add(EM82_COURSE_B_STEPS, 4 * reg(R_A2))));

  KIT_LABEL(0x09d28674);  // step 0: placed and faced, motion 1
  set_step(1);
  clear_flag_bit_1();
  psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  put(GAME_ACTOR_POSITION, 11143.0f, 8410.0f);
  put(GAME_ACTOR_TARGET_POINT, 12337.0f, 6924.0f);
  EM82_FACE_COURSE_B(1);
  KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(3, eboot::actor_clear_velocity_acceleration);
  set_timer(150);
  goto exit;

  KIT_LABEL(0x09d2870c);  // step 1
  if (timer_out()) {
    set_step(2);
    EM82_FACE_COURSE_B(4);
    KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, ::kit::reg(R_S0), 3, 0, 0);
    set_timer(180);
  }
  goto exit;

  KIT_LABEL(0x09d28764);  // steps 2 and 3
  if (timer_or_near()) {
    if (step() == 2) {
      put(GAME_ACTOR_TARGET_POINT, 8847.0f, 12034.0f);
      KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, ::kit::reg(R_S0), 104, 0, 0);
    } else if (step() == 3) {
      put(GAME_ACTOR_POSITION, 12337.0f, 6924.0f);
      put(GAME_ACTOR_TARGET_POINT, 9316.0f, 10795.0f);
    }
    set_step(step() + 1);
    EM82_FACE_COURSE_B(7);
    set_timer(300);
  }
  goto exit;

  KIT_LABEL(0x09d2889c);  // step 4
  if (timer_or_near()) {
    set_step(5);
    put(GAME_ACTOR_TARGET_POINT, 8530.0f, 12074.0f);
    KIT_CALL_NOADDR_WITH(8, game_task::actor_set_motion, ::kit::reg(R_S0), 101, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09d28954);  // step 5
  if (layer_ended(0)) {
    set_step(6);
    EM82_FACE_COURSE_B(9);
    KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, ::kit::reg(R_S0), 3, 0, 0);
    set_timer(150);
  }
  goto exit;

  KIT_LABEL(0x09d289ac);  // step 6
  if (timer_or_near()) {
    set_step(7);
    KIT_CALL_NOADDR_WITH(11, game_task::actor_set_motion, ::kit::reg(R_S0), 51, 0, 0);
    set_timer(300);
  }
  goto exit;

  KIT_LABEL(0x09d28a4c);  // step 7
  if (timer_out()) {
    set_step(8);
    KIT_CALL_NOADDR_WITH(12, game_task::actor_set_motion, ::kit::reg(R_S0), 1, 0, 0);
  }
  goto exit;

  KIT_LABEL(0x09d28a80);  // step 8: the wait for progress flag 325, then the end
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = END_FLAG;
  KIT_CALL_NOADDR(13, eboot::progress_flag_test);
  if ((reg(R_V0) & 0xFF) == 1) {
    set_step(STEPS);
    psp_store_u8(monster() + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(monster() + GAME_ACTOR_SCAN_HOLD, 0);
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(14, em82_end_action);
  }
  goto exit;

exit:
  KIT_LABEL(0x09d28abc);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d28ac0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em82
