// The em33 monster's scripted walk, action (6, 1): thirteen steps that place it at stage points,
// walk it toward a point, play a run of motions, emit a class-0x04 object and a task object at
// set moments, and wait in the last step for progress flag 339 before the rest. Main thread only,
// while the em33 overlay is loaded.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "kit_gen/em33.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em33/globals.h"

namespace game::em33 {
namespace {

using kit::reg;

// 64-byte frame: the step-2 scratch +16 (position), +32 (target point), +48 (their difference);
// s0 (the monster) +8, ra +12.
constexpr u32 FRAME = 64, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 POSITION_COPY = 16, POINT_COPY = 32, DIFFERENCE = 48;
constexpr u32 STEP_COUNT = 13;
constexpr u32 HOLD_VALUE = 5;
constexpr u32 WALK_MARK = 2;  // +1397 and +630 while it walks (steps 2 to 4)
constexpr u32 CLEAR_BIT_1 = 0xFFFFFFFD;
constexpr f32 NEAR_ENOUGH = 100.0f;
constexpr f32 RELEASE_FRAME = 90.0f;
constexpr u32 RELEASE_JOINT = 23, RELEASE_A = 8, RELEASE_B = 4;
constexpr u32 BURST_VARIANT = 8, BURST_FRAMES = 90;
constexpr u32 REST_FLAG = 339;
constexpr f32 START_SPOT[3] = {12773.0f, 1200.0f, 3971.0f};
constexpr f32 FIRST_TARGET[3] = {12368.0f, 1240.0f, 4606.0f};
constexpr f32 SECOND_SPOT[3] = {9964.0f, 0.0f, 9481.0f};
constexpr f32 SECOND_TARGET[3] = {9882.0f, 0.0f, 9808.0f};

u32 monster() { return reg(R_S0); }
u32 step() { return psp_load_u8(monster() + GAME_ACTOR_STATE_BYTES); }
void advance() { psp_store_u8(monster() + GAME_ACTOR_STATE_BYTES, kit::add(step(), 1)); }
bool finished() { return (psp_load_u16(monster() + GAME_ACTOR_LAYER_FLAGS) & 1) == 0; }
void put(u32 at, const f32 (&p)[3]) {
  for (u32 i = 0; i < 3; ++i) psp_store_float(at + 4 * i, p[i]);
}
// The step timer counted down; true when it has run out.
bool timer_out() {
  const u32 t = kit::sub(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, t);
  return kit::as_signed(t) <= 0;
}
void walk_marks() {
  psp_store_u8(monster() + GAME_ACTOR_SLOPE_HOLD, WALK_MARK);
  psp_store_u8(monster() + GAME_ACTOR_ENTRY_REFUSED, WALK_MARK);
}
// The horizontal distance to the target point, through the frame's scratch.
f32 distance_left() {
  const u32 sp = reg(R_SP);
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(sp + POSITION_COPY + i, psp_load_float(monster() + GAME_ACTOR_POSITION + i));
    psp_store_float(sp + POINT_COPY + i, psp_load_float(monster() + GAME_ACTOR_TARGET_POINT + i));
    psp_store_float(sp + DIFFERENCE + i, psp_load_float(sp + POINT_COPY + i) - psp_load_float(sp + POSITION_COPY + i));
  }
  psp_store_float(sp + DIFFERENCE + 4, 0.0f);
  const f32 dx = psp_load_float(sp + DIFFERENCE), dz = psp_load_float(sp + DIFFERENCE + 8);
  return game_task::vec::fsqrt(dx * dx + dz * dz);
}

}  // namespace

// Places the monster at SPOT facing TARGET: the rotation words beside the yaw cleared, the yaw
// the low 16 bits of the bearing.
#define EM33_WALK_PLACE(N, SPOT, TARGET)                                   \
  put(monster() + GAME_ACTOR_POSITION, SPOT);                              \
  put(monster() + GAME_ACTOR_TARGET_POINT, TARGET);                        \
  psp_store_u32(monster() + GAME_ACTOR_PITCH, 0);                          \
  reg(R_A0) = monster();                                                   \
  reg(R_A1) = kit::add(monster(), GAME_ACTOR_POSITION);                    \
  reg(R_A2) = kit::add(monster(), GAME_ACTOR_TARGET_POINT);                \
  KIT_CALL_NOADDR(N, game_task::yaw_between_points);                       \
  psp_store_u32(monster() + GAME_ACTOR_YAW, reg(R_V0) & 0xFFFF);           \
  psp_store_u32(monster() + GAME_ACTOR_ROLL, 0)

// 0x09d1d870 em33_scripted_walk: action (6, 1), a0 the monster. The step entries come from the
// overlay's table; every step ends at 0x09d1dd38 (ra reloaded) and 0x09d1dd3c (s0 restored, the
// frame released).
KIT_ENTRIES(em33_scripted_walk, inner(0x09d1d8b4), inner(0x09d1d95c), inner(0x09d1d9b4), inner(0x09d1da5c),
            inner(0x09d1daa0), inner(0x09d1dae4), inner(0x09d1db70), inner(0x09d1dba8), inner(0x09d1dbd8),
            inner(0x09d1dc10), inner(0x09d1dc60), inner(0x09d1dcdc), inner(0x09d1dd10), inner(0x09d1dd38),
            inner(0x09d1dd3c));
constexpr kit::frame_layout FRAME_OF_EM33_SCRIPTED_WALK{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em33_scripted_walk) {
  KIT_BEGIN(em33_scripted_walk);
  KIT_FRAME_OPEN(FRAME_OF_EM33_SCRIPTED_WALK);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(monster() + GAME_ACTOR_AREA_POINT_BLOCK, HOLD_VALUE);
  psp_store_u16(monster() + GAME_ACTOR_SCAN_HOLD, HOLD_VALUE);
  if (step() >= STEP_COUNT) goto done;
  KIT_JUMP(psp_load_u32(EM33_WALK_STEPS + 4 * step()));

  KIT_LABEL(0x09d1d8b4);  // step 0: placed at the start spot
  reg(R_A0) = monster();
  KIT_CALL_NOADDR(1, game_task::actor_reset_size_percent);
  advance();
  psp_store_u32(monster() + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(monster() + GAME_ACTOR_COLLISION_FLAGS) & CLEAR_BIT_1);
  psp_store_u8(monster() + GAME_ACTOR_GROUND, 0);
  EM33_WALK_PLACE(2, START_SPOT, FIRST_TARGET);
  KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, monster(), 1, 0, 0);
  psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, 140);
  goto done;

  KIT_LABEL(0x09d1d95c);  // step 1: the wait, then back at the start spot and walking
  if (timer_out()) {
    advance();
    put(monster() + GAME_ACTOR_POSITION, START_SPOT);
    KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, monster(), 9, 0, 0);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, 600);
  }
  goto done;

  KIT_LABEL(0x09d1d9b4);  // step 2: the walk, until near enough or out of time
  walk_marks();
  {
    const bool near = distance_left() <= NEAR_ENOUGH;
    if (timer_out() || near) {
      advance();
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, monster(), 4, 0, 0);
    }
  }
  goto done;

  KIT_LABEL(0x09d1da5c);  // step 3
  walk_marks();
  if (finished()) {
    advance();
    KIT_CALL_NOADDR_WITH(6, game_task::actor_set_motion, monster(), 3, 0, 0);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, 0);
  }
  goto done;

  KIT_LABEL(0x09d1daa0);  // step 4
  walk_marks();
  if (finished()) {
    advance();
    KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, monster(), 18, 0, 0);
  }
  goto done;

  KIT_LABEL(0x09d1dae4);  // step 5: placed at the second spot
  if (finished()) {
    advance();
    EM33_WALK_PLACE(8, SECOND_SPOT, SECOND_TARGET);
    KIT_CALL_NOADDR_WITH(9, game_task::actor_set_motion, monster(), 14, 0, 0);
  }
  goto done;

  KIT_LABEL(0x09d1db70);  // step 6
  if (finished()) {
    advance();
    KIT_CALL_NOADDR_WITH(10, game_task::actor_set_motion, monster(), 9, 0, 0);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, 30);
  }
  goto done;

  KIT_LABEL(0x09d1dba8);  // step 7
  if (timer_out()) {
    advance();
    KIT_CALL_NOADDR_WITH(11, game_task::actor_set_motion, monster(), 5, 0, 0);
  }
  goto done;

  KIT_LABEL(0x09d1dbd8);  // step 8
  if (finished()) {
    advance();
    KIT_CALL_NOADDR_WITH(12, game_task::actor_set_motion, monster(), 38, 0, 0);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, 80);
  }
  goto done;

  KIT_LABEL(0x09d1dc10);  // step 9: motion 39 with its class-0x04 burst
  if (timer_out()) {
    advance();
    KIT_CALL_NOADDR_WITH(13, game_task::actor_set_motion, monster(), 39, 0, 0);
    reg(R_A0) = monster();
    reg(R_A1) = BURST_VARIANT;
    reg(R_A2) = BURST_FRAMES;
    reg(R_A3) = psp_load_u16(monster() + GAME_ACTOR_MOTION_ID);
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(14, game_sub::spawn_class04_timed_on_entity);
  }
  goto done;

  KIT_LABEL(0x09d1dc60);  // step 10: the task object at frame 90
  reg(R_A0) = kit::add(monster(), GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = RELEASE_FRAME;
  KIT_CALL_NOADDR(15, eboot::animation_frame_window_test);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = monster();
    reg(R_A2) = RELEASE_JOINT;
    reg(R_A3) = RELEASE_A;
    reg(R_T0) = RELEASE_B;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    KIT_CALL_NOADDR(16, game_task::spawn_task_object_08);
  }
  if (finished()) {
    advance();
    KIT_CALL_NOADDR_WITH(17, game_task::actor_set_motion, monster(), 3, 0, 0);
  }
  goto done;

  KIT_LABEL(0x09d1dcdc);  // step 11
  if (finished()) {
    advance();
    KIT_CALL_NOADDR_WITH(18, game_task::actor_set_motion, monster(), 1, 0, 0);
  }
  goto done;

  KIT_LABEL(0x09d1dd10);  // step 12: the rest once flag 339 is set
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = REST_FLAG;
  KIT_CALL_NOADDR(19, eboot::progress_flag_test);
  if (reg(R_V0) == 1) {
    reg(R_A0) = monster();
    KIT_CALL_NOADDR(20, em33_return_to_rest);
  }

done:
  KIT_LABEL(0x09d1dd38);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09d1dd3c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em33
